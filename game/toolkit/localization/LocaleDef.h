#pragma once
// Locale tables: one LocaleDef per language, a LocalesList whose first locale is the default.
//
// A locale file is JSON:
//   {"language": "French", "languageCode": "FR",
//    "keys": {"keys": ["play", ...], "values": ["Jouer", ...]}}
// and the list file names the locale files, default first: {"locales": ["en.json", "fr.json"]}.
//
//   LocalesList list;
//   LoadLocalesList(HORDE_CONTENT_DIR "/locales", "locales.json", list);   // false: nothing usable
//
// Table problems are warnings naming the key and what is shown instead: a key without text or a
// text without key (the arrays differ in length), a key listed twice (the first text is kept), a
// key of the default locale missing from another (shown as "#key#"). A file that is not JSON or
// of the wrong shape is an error and the locale is left out of the list. Errors are logged, or
// appended to `errors` (file, JSON path, message) when it is given, as a content check does.
#include "engine/data/Record.h"
#include "game/toolkit/localization/SystemLanguage.h"
#include "game/toolkit/storage/SerializableDictionary.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace VARN::Toolkit::Localization {

using KeysDic = horde::SerializableDictionary<std::string, std::string>;

struct LocaleDef {
    SystemLanguage language = SystemLanguage::Unknown;
    std::string languageCode;
    KeysDic keys;
};

struct LocalesList {
    std::vector<LocaleDef> locales;
};

// Builds a locale from the text of its file (`file` names it in messages). Nothing when the text
// is not a usable locale (error logged); table problems are warnings and the rest is kept.
std::optional<LocaleDef> ParseLocale(std::string_view text, const std::string& file,
                                     engine::data::LoadErrors* errors = nullptr);

// Loads the list file from `folder` and every locale it names, in order. Warns about keys of the
// default locale missing from the others. False (error logged) when no locale could be loaded.
bool LoadLocalesList(const std::string& folder, const std::string& listFile, LocalesList& out,
                     engine::data::LoadErrors* errors = nullptr);

} // namespace VARN::Toolkit::Localization
