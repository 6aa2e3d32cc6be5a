/*
 * Expands numbered placeholders in a single left-to-right pass, so braces inside an inserted
 * argument are never expanded again.
 */
#include "game/toolkit/ui/TextFormat.h"

#include <charconv>
#include <vector>

namespace VARN::Toolkit::UI {

std::string FormatIndexed(std::string_view format, std::initializer_list<std::string_view> args) {
    const std::vector<std::string_view> list(args);
    std::string out;
    out.reserve(format.size() + 16);
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        // Doubled braces are tested before placeholders, so "{{0}}" gives "{0}" and not the first
        // argument.
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            out.push_back(c);
            ++i;
            continue;
        }
        if (c == '{') {
            const size_t close = format.find('}', i);
            if (close != std::string_view::npos) {
                size_t index = 0;
                const char* b = format.data() + i + 1;
                const char* e = format.data() + close;
                auto res = std::from_chars(b, e, index);
                // The number must fill the whole span between the braces. "{0:x}" stops at the
                // colon, so its opening brace is copied as plain text and the scan goes on from
                // there.
                if (res.ec == std::errc() && res.ptr == e && b != e && index < list.size()) {
                    out.append(list[index]);
                    i = close;
                    continue;
                }
            }
        }
        out.push_back(c);
    }
    return out;
}

} // namespace VARN::Toolkit::UI
