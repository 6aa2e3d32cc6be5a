#pragma once
// Indexed placeholders in display strings: FormatIndexed("{0}/{1}", {"3", "10"}) -> "3/10".
// "{{" and "}}" write single braces; a placeholder with no matching argument, or malformed,
// stays as written.
#include <initializer_list>
#include <string>
#include <string_view>

namespace VARN::Toolkit::UI {

std::string FormatIndexed(std::string_view format, std::initializer_list<std::string_view> args);

} // namespace VARN::Toolkit::UI
