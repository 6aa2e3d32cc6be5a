#pragma once
// Reads a whole text as a number, the way settings, tags and script arguments are written:
//
//   engine::data::ParseWhole<int>("42");      // 42
//   engine::data::ParseWhole<float>("1.5");   // 1.5f
//   engine::data::ParseWhole<int>("4x");      // nothing: a partial text is not a number
//
// - Nothing for an empty text, a partial one, leading blanks or a sign '+', and a value out of
//   the type's range.
// - Decimal only; floating-point texts are read in the C locale whatever the process's locale.
#include <charconv>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine::data {

namespace detail {
// Decimal text in the classic locale; nothing unless the whole text is read.
std::optional<long double> ParseWholeFloating(std::string_view text);
} // namespace detail

template <class T> std::optional<T> ParseWhole(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    if constexpr (std::is_floating_point_v<T>) {
        const std::optional<long double> value = detail::ParseWholeFloating(text);
        if (!value || *value > static_cast<long double>(std::numeric_limits<T>::max()) ||
            *value < -static_cast<long double>(std::numeric_limits<T>::max())) {
            return std::nullopt;
        }
        return static_cast<T>(*value);
    } else {
        T value{};
        const char* end = text.data() + text.size();
        const auto [ptr, ec] = std::from_chars(text.data(), end, value);
        if (ec != std::errc() || ptr != end) {
            return std::nullopt;
        }
        return value;
    }
}

} // namespace engine::data
