#include "game/toolkit/localization/LocaleDef.h"

#include "engine/data/Record.h"
#include "engine/log/Log.h"
#include "engine/storage/AtomicFile.h"

namespace VARN::Toolkit::Localization {

namespace {

// Limit of 8 MiB, applied to the list file and to each locale file separately.
constexpr size_t kMaxLocaleBytes = 8u * 1024u * 1024u;

// The file as written, before the table is checked.
struct RawKeys {
    // Parallel arrays: keys[i] belongs to values[i]. Their lengths may still differ here;
    // ParseLocale pairs them up.
    std::vector<std::string> keys;
    std::vector<std::string> values;
};
// The quoted names are the JSON field names, so changing one changes the file format.
template <class V> void visit(RawKeys& r, V& v) {
    v("keys", r.keys);
    v("values", r.values);
}
struct RawLocale {
    SystemLanguage language = SystemLanguage::Unknown;
    std::string languageCode;
    RawKeys keys;
};
template <class V> void visit(RawLocale& r, V& v) {
    v("language", r.language);
    v("languageCode", r.languageCode);
    v("keys", r.keys);
}
struct RawList {
    std::vector<std::string> locales;
};
template <class V> void visit(RawList& r, V& v) {
    v("locales", r.locales);
}

// To the caller's list when there is one, else to the log.
void Report(const engine::data::LoadErrors& errors, engine::data::LoadErrors* out) {
    for (const auto& e : errors) {
        if (out != nullptr) {
            out->push_back(e);
        } else {
            engine::Log::Error("Locale file " + e.ToString());
        }
    }
}

} // namespace

std::optional<LocaleDef> ParseLocale(std::string_view text, const std::string& file,
                                     engine::data::LoadErrors* reported) {
    engine::data::LoadErrors errors;
    auto json = engine::data::ParseJson(text, file, errors);
    if (!json) {
        Report(errors, reported);
        return std::nullopt;
    }
    RawLocale raw = engine::data::Load<RawLocale>(*json, file, errors, engine::data::Strictness::Strict);
    if (!errors.empty()) {
        Report(errors, reported);
        return std::nullopt;
    }
    LocaleDef def;
    def.language = raw.language;
    def.languageCode = raw.languageCode;
    const size_t n = std::min(raw.keys.keys.size(), raw.keys.values.size());
    for (size_t i = 0; i < raw.keys.keys.size(); ++i) {
        const std::string& key = raw.keys.keys[i];
        if (i >= n) {
            engine::Log::Warning("Locale " + file + ": key \"" + key + "\" has no text; it shows as #" + key +
                                 "#");
            continue;
        }
        if (key.empty()) {
            engine::Log::Warning("Locale " + file + ": empty key at entry " + std::to_string(i) +
                                 " ignored; empty keys show as empty text");
            continue;
        }
        if (!def.keys.Add(key, raw.keys.values[i])) {
            engine::Log::Warning("Locale " + file + ": key \"" + key +
                                 "\" is listed twice; keeping its first text \"" + *def.keys.Find(key) +
                                 "\"");
        }
    }
    if (raw.keys.values.size() > n) {
        engine::Log::Warning("Locale " + file + ": " + std::to_string(raw.keys.values.size() - n) +
                             " texts have no key and are ignored");
    }
    return def;
}

bool LoadLocalesList(const std::string& folder, const std::string& listFile, LocalesList& out,
                     engine::data::LoadErrors* reported) {
    out.locales.clear();
    auto fail = [reported](const std::string& path, const std::string& why) {
        Report({{path, "", why}}, reported);
    };
    auto readText = [&fail](const std::string& path, std::string& text) {
        std::string error;
        auto status = engine::ReadFileBounded(path, kMaxLocaleBytes, text, error);
        if (status != engine::ReadStatus::Ok) {
            fail(path, "cannot read the locale file: " +
                           (status == engine::ReadStatus::Missing ? std::string("no such file") : error));
            return false;
        }
        return true;
    };
    std::string text;
    const std::string listPath = folder + "/" + listFile;
    if (!readText(listPath, text)) {
        return false;
    }
    engine::data::LoadErrors errors;
    auto json = engine::data::ParseJson(text, listPath, errors);
    RawList list;
    if (json) {
        list = engine::data::Load<RawList>(*json, listPath, errors, engine::data::Strictness::Strict);
    }
    if (!errors.empty()) {
        Report(errors, reported);
        return false;
    }
    for (const std::string& name : list.locales) {
        const std::string path = folder + "/" + name;
        if (!readText(path, text)) {
            continue;
        }
        if (auto locale = ParseLocale(text, path, reported)) {
            out.locales.push_back(std::move(*locale));
        }
    }
    if (out.locales.empty()) {
        fail(listPath, "no locale could be loaded");
        return false;
    }
    const LocaleDef& def = out.locales.front();
    for (size_t i = 1; i < out.locales.size(); ++i) {
        for (const auto& [key, value] : def.keys) {
            if (!out.locales[i].keys.Contains(key)) {
                engine::Log::Warning("Locale " + LanguageName(out.locales[i].language) + " has no key \"" +
                                     key + "\"; it shows as #" + key + "#");
            }
        }
    }
    return true;
}

} // namespace VARN::Toolkit::Localization
