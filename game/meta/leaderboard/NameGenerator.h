#pragma once
// Names for the invented rows of the leaderboard.
//
//   GetRandomName(rng);            // 4 to 8 letters, consonant-vowel alternation: "Kabiru"
//   names.GetName(NameSex::Male, rng);   // a neutral or male name of the table
#include "game/toolkit/random/Random.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace horde {

std::string GetRandomName(VARN::Toolkit::Random& random);

enum class NameSex { Male = 0, Female = 1, Neutral = 2 };
constexpr auto EnumEntries(NameSex) {
    return std::array{std::pair{NameSex::Male, "Male"}, std::pair{NameSex::Female, "Female"},
                      std::pair{NameSex::Neutral, "Neutral"}};
}

struct NameDef {
    std::string name;
    NameSex sex = NameSex::Neutral;
};
template <class V> void visit(NameDef& r, V& v) {
    v("name", r.name);
    v("sex", r.sex);
}

// A table of first names (authored; the leaderboard uses generated names instead).
struct NamesDef {
    std::vector<NameDef> names;
    std::string fallbackName = "Sam";

    // Neutral names and those of `skinSex`; every name when `skinSex` is Neutral.
    std::vector<const NameDef*> GetNames(NameSex skinSex) const;
    // One of GetNames, uniformly; with none, the warning "No name for sex <sex> found" and
    // fallbackName.
    std::string GetName(NameSex skinSex, VARN::Toolkit::Random& random) const;
    static bool IsValidSkinForName(NameSex skinSex, NameSex nameSex);
};
template <class V> void visit(NamesDef& r, V& v) {
    v("names", r.names);
    v("fallbackName", r.fallbackName);
}

} // namespace horde
