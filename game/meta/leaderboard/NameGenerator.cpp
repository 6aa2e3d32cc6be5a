/*
 * Produces names either letter by letter or from an authored table filtered by sex. The two ways
 * are independent, but both draw from the caller's generator, so the same seed and call order
 * repeat the same names.
 */
#include "game/meta/leaderboard/NameGenerator.h"

#include "engine/data/Record.h"
#include "engine/log/Log.h"

#include <cctype>
#include <string_view>

namespace horde {

std::string GetRandomName(VARN::Toolkit::Random& random) {
    static constexpr std::string_view kConsonants = "zrtpqsdfghjklmwxcvbn";
    static constexpr std::string_view kVowels = "aeiouy";
    const int n = random.Next(4, 9);
    std::string name;
    name.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        // Even positions take consonants, so five letters run consonant, vowel, consonant, vowel,
        // consonant.
        const std::string_view letters = i % 2 == 0 ? kConsonants : kVowels;
        name.push_back(letters[static_cast<size_t>(random.Next(static_cast<int>(letters.size())))]);
    }
    // The length is at least 4, so the first letter exists; toupper requires a value in unsigned
    // char range.
    name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}

bool NamesDef::IsValidSkinForName(NameSex skinSex, NameSex nameSex) {
    return skinSex == NameSex::Neutral || nameSex == NameSex::Neutral || nameSex == skinSex;
}

std::vector<const NameDef*> NamesDef::GetNames(NameSex skinSex) const {
    std::vector<const NameDef*> out;
    for (const NameDef& n : names) {
        if (IsValidSkinForName(skinSex, n.sex)) {
            // Points into `names`, so the result is valid only until that table changes.
            out.push_back(&n);
        }
    }
    return out;
}

std::string NamesDef::GetName(NameSex skinSex, VARN::Toolkit::Random& random) const {
    const auto candidates = GetNames(skinSex);
    // Handled before the draw, since an empty list has no valid index.
    if (candidates.empty()) {
        engine::Log::Warning("No name for sex " + std::string(engine::data::EnumName(skinSex)) + " found");
        return fallbackName;
    }
    return candidates[static_cast<size_t>(random.Next(static_cast<int>(candidates.size())))]->name;
}

} // namespace horde
