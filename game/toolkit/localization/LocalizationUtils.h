#pragma once
// The lookup rule, and {0}-style formatting of looked-up texts.
//
//   Localize(&fr, "play")     -> "Jouer"
//   Localize(&fr, "nope")     -> "#nope#"     (a missing key stays visible on screen)
//   Localize(nullptr, "play") -> "#####"      (no locale)
//   Localize(&fr, "")         -> ""
#include "game/toolkit/localization/LocaleDef.h"

#include <optional>
#include <string>
#include <vector>

namespace VARN::Toolkit::LocalizationUtils {

std::string Localize(const Localization::LocaleDef* locale, const std::string& key);

// Replaces {0}, {1}... by the arguments ("{{" and "}}" stand for braces). Nothing when a
// placeholder is malformed or names a missing argument.
std::optional<std::string> Format(const std::string& text, const std::vector<std::string>& args);

} // namespace VARN::Toolkit::LocalizationUtils
