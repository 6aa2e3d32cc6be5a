#pragma once
// The platform's language values, and the language the device is set to.
//
//   SystemLanguage lang = DeviceLanguage();   // Unknown when it cannot be told
//   EnumName(SystemLanguage::French);         // "French" (how locale files name it)
#include <array>
#include <string>
#include <string_view>
#include <utility>

namespace VARN::Toolkit::Localization {

enum class SystemLanguage {
    Unknown,
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    ChineseSimplified,
    ChineseTraditional,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hindi,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
};

constexpr auto EnumEntries(SystemLanguage) {
    using L = SystemLanguage;
    return std::array{
        std::pair{L::Unknown, "Unknown"},
        std::pair{L::Afrikaans, "Afrikaans"},
        std::pair{L::Arabic, "Arabic"},
        std::pair{L::Basque, "Basque"},
        std::pair{L::Belarusian, "Belarusian"},
        std::pair{L::Bulgarian, "Bulgarian"},
        std::pair{L::Catalan, "Catalan"},
        std::pair{L::Chinese, "Chinese"},
        std::pair{L::ChineseSimplified, "ChineseSimplified"},
        std::pair{L::ChineseTraditional, "ChineseTraditional"},
        std::pair{L::Czech, "Czech"},
        std::pair{L::Danish, "Danish"},
        std::pair{L::Dutch, "Dutch"},
        std::pair{L::English, "English"},
        std::pair{L::Estonian, "Estonian"},
        std::pair{L::Faroese, "Faroese"},
        std::pair{L::Finnish, "Finnish"},
        std::pair{L::French, "French"},
        std::pair{L::German, "German"},
        std::pair{L::Greek, "Greek"},
        std::pair{L::Hebrew, "Hebrew"},
        std::pair{L::Hindi, "Hindi"},
        std::pair{L::Hungarian, "Hungarian"},
        std::pair{L::Icelandic, "Icelandic"},
        std::pair{L::Indonesian, "Indonesian"},
        std::pair{L::Italian, "Italian"},
        std::pair{L::Japanese, "Japanese"},
        std::pair{L::Korean, "Korean"},
        std::pair{L::Latvian, "Latvian"},
        std::pair{L::Lithuanian, "Lithuanian"},
        std::pair{L::Norwegian, "Norwegian"},
        std::pair{L::Polish, "Polish"},
        std::pair{L::Portuguese, "Portuguese"},
        std::pair{L::Romanian, "Romanian"},
        std::pair{L::Russian, "Russian"},
        std::pair{L::SerboCroatian, "SerboCroatian"},
        std::pair{L::Slovak, "Slovak"},
        std::pair{L::Slovenian, "Slovenian"},
        std::pair{L::Spanish, "Spanish"},
        std::pair{L::Swedish, "Swedish"},
        std::pair{L::Thai, "Thai"},
        std::pair{L::Turkish, "Turkish"},
        std::pair{L::Ukrainian, "Ukrainian"},
        std::pair{L::Vietnamese, "Vietnamese"},
    };
}

// "French" for SystemLanguage::French; "Unknown" for values without a name.
std::string LanguageName(SystemLanguage language);

// Language of a locale name such as "fr_FR.UTF-8", "pt-BR" or "en"; Unknown when not recognised.
SystemLanguage LanguageFromLocaleName(std::string_view localeName);

// The device's language (on desktop: LC_ALL, LC_MESSAGES, then LANG); Unknown when unset.
SystemLanguage DeviceLanguage();

} // namespace VARN::Toolkit::Localization
