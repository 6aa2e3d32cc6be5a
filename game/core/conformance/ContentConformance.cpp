#include "game/core/conformance/ContentConformance.h"

#include "game/core/ContentLoader.h"
#include "game/core/conformance/ConformanceChecks.h"

#include <array>
#include <filesystem>
#include <system_error>

namespace horde {

namespace fs = std::filesystem;
using engine::data::Json;
using engine::data::LoadErrors;

namespace {

// Errors of these reads belong to the loaders that own the files; the checks only skip what
// did not load.
CheckedContent::Controller ReadController(const std::string& file) {
    CheckedContent::Controller c{file, nullptr};
    std::error_code ec;
    if (!fs::exists(file, ec)) {
        return c;
    }
    LoadErrors ignored;
    if (auto json = engine::data::ReadJsonFile(file, ignored)) {
        c.controller = engine::anim::AnimatorController::Load(*json, file, ignored);
    }
    return c;
}

std::optional<CheckedContent::JsonFile> ReadJson(const std::string& file) {
    std::error_code ec;
    if (!fs::exists(file, ec)) {
        return std::nullopt;
    }
    LoadErrors ignored;
    auto json = engine::data::ReadJsonFile(file, ignored);
    if (!json) {
        return std::nullopt;
    }
    return CheckedContent::JsonFile{file, std::move(*json)};
}

// A locale file's keys: {"keys": {"keys": [...], "values": [...]}}.
std::optional<CheckedContent::Locale> ReadLocale(const std::string& file) {
    auto j = ReadJson(file);
    if (!j || !j->json.is_object()) {
        return std::nullopt;
    }
    CheckedContent::Locale locale{file, {}};
    const Json* table = j->json.contains("keys") ? &j->json["keys"] : nullptr;
    if (table != nullptr && table->is_object() && table->contains("keys") && (*table)["keys"].is_array()) {
        for (const Json& k : (*table)["keys"]) {
            if (k.is_string()) {
                locale.keys.insert(k.get<std::string>());
            }
        }
    }
    return locale;
}

// The file stems of a folder's PNG pictures; nullopt without the folder.
std::optional<std::set<std::string, std::less<>>> PictureNames(const std::string& folder) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        return std::nullopt;
    }
    std::set<std::string, std::less<>> names;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() == ".png") {
            names.insert(it->path().stem().string());
        }
    }
    return names;
}

constexpr std::array kChecks{
    ContentCheck{"animators of the player", conformance::CheckPlayerAnimators},
    ContentCheck{"animators of the weapons", conformance::CheckWeaponAnimators},
    ContentCheck{"animator of the zombies", conformance::CheckZombieAnimator},
    ContentCheck{"templates named by content", conformance::CheckTemplateNames},
    ContentCheck{"sprites", conformance::CheckSprites},
    ContentCheck{"textures", conformance::CheckTextures},
    ContentCheck{"locale keys", conformance::CheckLocaleKeys},
    ContentCheck{"spawn flows", conformance::CheckSpawnFlows},
    ContentCheck{"spawn zone filters", conformance::CheckZoneFilters},
    ContentCheck{"wave goals", conformance::CheckWaveGoals},
    ContentCheck{"sounds", conformance::CheckSounds},
};

} // namespace

CheckedContent::CheckedContent(const GameContent& g, std::string d) : game(g), dir(std::move(d)) {
    arms = ReadController(File("player/arms.json"));
    body = ReadController(File("player/body.json"));
    zombies = ReadController(File("zombies/zombie_animator.json"));
    std::error_code ec;
    sprites = PictureNames(File("sprites"));
    textures = PictureNames(File("textures"));
    if (auto list = ReadJson(File("locales/locales.json")); list && list->json.is_object() &&
                                                            list->json.contains("locales") &&
                                                            list->json["locales"].is_array()) {
        for (const Json& name : list->json["locales"]) {
            if (!name.is_string()) {
                continue;
            }
            if (auto locale = ReadLocale(File("locales/" + name.get<std::string>()))) {
                locales.push_back(std::move(*locale));
            }
        }
    }
    if (fs::is_directory(File("ui"), ec)) {
        ui = std::make_unique<engine::data::TemplateLibrary>(uiRegistry_);
        LoadErrors ignored;
        for (const std::string& f : engine::data::JsonFilesIn(File("ui"))) {
            ui->AddFile(f, ignored);
        }
    }
    tuto = ReadJson(File("tuto/tuto.json"));
    for (const char* name : {"weapons", "activables", "perks", "rarities"}) {
        if (auto j = ReadJson(File(std::string("items/") + name + ".json"))) {
            items.push_back(std::move(*j));
        }
    }
}

CheckedContent::~CheckedContent() = default;

std::string CheckedContent::File(std::string_view relative) const {
    return (fs::path(dir) / relative).string();
}

std::span<const ContentCheck> ContentChecks() {
    return kChecks;
}

void CheckContent(const GameContent& game, const std::string& dir, LoadErrors& errors) {
    const CheckedContent content(game, dir);
    for (const ContentCheck& check : ContentChecks()) {
        check.run(content, errors);
    }
}

namespace conformance {

namespace {
void WalkNode(const engine::data::NodeDef& node, const std::string& path,
              const std::function<void(const engine::data::NodeDef&, const engine::data::ComponentDef&,
                                       const std::string&)>& fn) {
    for (size_t i = 0; i < node.components.size(); ++i) {
        fn(node, node.components[i], path + "/components/" + std::to_string(i));
    }
    for (size_t i = 0; i < node.children.size(); ++i) {
        WalkNode(node.children[i], path + "/children/" + std::to_string(i), fn);
    }
}
} // namespace

void ForEachComponent(const engine::data::Template& t,
                      const std::function<void(const engine::data::NodeDef&,
                                               const engine::data::ComponentDef&, const std::string&)>& fn) {
    WalkNode(t.root(), "/root", fn);
}

std::string StringField(const engine::data::ComponentDef& c, std::string_view name) {
    if (!c.fields.is_object()) {
        return {};
    }
    auto it = c.fields.find(std::string(name));
    return it != c.fields.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::string Quoted(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

bool RootHas(const engine::data::Template& t, std::string_view type) {
    for (const auto& c : t.root().components) {
        if (c.type == type) {
            return true;
        }
    }
    return false;
}

} // namespace conformance

} // namespace horde
