// Locale keys: every label of the interface and every tutorial message, in every locale.
#include "game/core/conformance/ConformanceChecks.h"

namespace horde::conformance {

using engine::data::Json;

namespace {

struct KeyUse {
    std::string key;
    std::string file;
    std::string path;
};

bool BoolField(const engine::data::ComponentDef& c, std::string_view name) {
    if (!c.fields.is_object()) {
        return false;
    }
    auto it = c.fields.find(std::string(name));
    return it != c.fields.end() && it->is_boolean() && it->get<bool>();
}

std::vector<KeyUse> KeysInUse(const CheckedContent& content) {
    std::vector<KeyUse> uses;
    if (content.ui) {
        for (const std::string& id : content.ui->Ids()) {
            const engine::data::Template* t = content.ui->Find(id);
            ForEachComponent(*t, [&](const engine::data::NodeDef&, const engine::data::ComponentDef& c,
                                     const std::string& path) {
                if (c.type == "LocalizedText" || c.type == "UILocalizedText") {
                    uses.push_back({StringField(c, "key"), t->file(), path + "/fields/key"});
                } else if (c.type == "UIIncrementableCounter" && BoolField(c, "localized")) {
                    uses.push_back({StringField(c, "strFormat"), t->file(), path + "/fields/strFormat"});
                }
            });
        }
    }
    // The tutorial's messages are keys (TA_SET_MSG).
    if (content.tuto && content.tuto->json.is_object() && content.tuto->json.contains("steps") &&
        content.tuto->json["steps"].is_array()) {
        const Json& steps = content.tuto->json["steps"];
        for (size_t si = 0; si < steps.size(); ++si) {
            if (!steps[si].is_object()) {
                continue;
            }
            for (const char* list : {"startActions"}) {
                auto it = steps[si].find(list);
                if (it == steps[si].end() || !it->is_array()) {
                    continue;
                }
                for (size_t ai = 0; ai < it->size(); ++ai) {
                    const Json& a = (*it)[ai];
                    // A hostile file may hold any type here: compare only a string.
                    if (a.is_object() && a.contains("action") && a["action"] == "TA_SET_MSG" &&
                        a.contains("actionData") && a["actionData"].is_string()) {
                        uses.push_back({a["actionData"].get<std::string>(), content.tuto->file,
                                        "/steps/" + std::to_string(si) + "/" + list + "/" +
                                            std::to_string(ai) + "/actionData"});
                    }
                }
            }
        }
    }
    return uses;
}

} // namespace

void CheckLocaleKeys(const CheckedContent& content, LoadErrors& errors) {
    if (content.locales.empty()) {
        return;
    }
    for (const KeyUse& use : KeysInUse(content)) {
        if (use.key.empty()) {
            continue; // an empty key shows nothing, by design
        }
        std::string missing;
        for (const CheckedContent::Locale& locale : content.locales) {
            if (locale.keys.find(use.key) == locale.keys.end()) {
                const std::string name = locale.file.substr(locale.file.find_last_of("/\\") + 1);
                missing += (missing.empty() ? "" : ", ") + name;
            }
        }
        if (!missing.empty()) {
            errors.push_back(
                {use.file, use.path, "locale key \"" + use.key + "\" is missing from " + missing});
        }
    }
}

} // namespace horde::conformance
