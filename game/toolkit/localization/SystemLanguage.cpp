/*
 * Maps locale names to language values, and those values to their names. DeviceLanguage picks one
 * environment variable and hands its text to LanguageFromLocaleName, which looks up the leading
 * letters in a fixed table.
 */
#include "game/toolkit/localization/SystemLanguage.h"

#include "engine/data/Record.h"

#include <cctype>
#include <cstdlib>

namespace VARN::Toolkit::Localization {

std::string LanguageName(SystemLanguage language) {
    std::string_view n = engine::data::EnumName(language);
    return n.empty() ? std::string("Unknown") : std::string(n);
}

SystemLanguage LanguageFromLocaleName(std::string_view name) {
    std::string code;
    // Collects the letters before the first other character, in lower case: "pt-BR" gives "pt".
    // The region is dropped, so "zh_TW" gives Chinese, not ChineseTraditional.
    for (char c : name) {
        // The cast is needed because isalpha and tolower are undefined for negative char values
        // other than EOF.
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            break;
        }
        code.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    using L = SystemLanguage;
    // Several codes may share a language: nb, nn and no all give Norwegian.
    static constexpr std::pair<const char*, L> kCodes[] = {
        {"af", L::Afrikaans},     {"ar", L::Arabic},     {"eu", L::Basque},        {"be", L::Belarusian},
        {"bg", L::Bulgarian},     {"ca", L::Catalan},    {"zh", L::Chinese},       {"cs", L::Czech},
        {"da", L::Danish},        {"nl", L::Dutch},      {"en", L::English},       {"et", L::Estonian},
        {"fo", L::Faroese},       {"fi", L::Finnish},    {"fr", L::French},        {"de", L::German},
        {"el", L::Greek},         {"he", L::Hebrew},     {"hi", L::Hindi},         {"hu", L::Hungarian},
        {"is", L::Icelandic},     {"id", L::Indonesian}, {"it", L::Italian},       {"ja", L::Japanese},
        {"ko", L::Korean},        {"lv", L::Latvian},    {"lt", L::Lithuanian},    {"nb", L::Norwegian},
        {"nn", L::Norwegian},     {"no", L::Norwegian},  {"pl", L::Polish},        {"pt", L::Portuguese},
        {"ro", L::Romanian},      {"ru", L::Russian},    {"sh", L::SerboCroatian}, {"hr", L::SerboCroatian},
        {"sr", L::SerboCroatian}, {"sk", L::Slovak},     {"sl", L::Slovenian},     {"es", L::Spanish},
        {"sv", L::Swedish},       {"th", L::Thai},       {"tr", L::Turkish},       {"uk", L::Ukrainian},
        {"vi", L::Vietnamese},
    };
    for (const auto& [c, lang] : kCodes) {
        // The whole code must match, so a name such as "C" ends as Unknown.
        if (code == c) {
            return lang;
        }
    }
    return L::Unknown;
}

SystemLanguage DeviceLanguage() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(var);
        // The first variable that is set and not empty decides, even if its value is not
        // recognised: with LC_ALL=C the result is Unknown whatever LANG says.
        if (value && *value) {
            return LanguageFromLocaleName(value);
        }
    }
    return SystemLanguage::Unknown;
}

} // namespace VARN::Toolkit::Localization
