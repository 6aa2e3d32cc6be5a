#include "engine/data/NumberText.h"

#include <locale>
#include <sstream>

namespace engine::data::detail {

std::optional<long double> ParseWholeFloating(std::string_view text) {
    // Not from_chars, which older standard libraries lack for floating point, and not strtod,
    // which follows the process's decimal separator.
    const char first = text.front();
    if (!(first == '-' || first == '.' || (first >= '0' && first <= '9')) ||
        text.find_first_of("xXpP") != std::string_view::npos) {
        return std::nullopt;
    }
    std::istringstream in{std::string(text)};
    in.imbue(std::locale::classic());
    long double value = 0;
    in >> value;
    if (in.fail() || in.peek() != std::char_traits<char>::eof()) {
        return std::nullopt;
    }
    return value;
}

} // namespace engine::data::detail
