/*
 * Looks up keys and fills numbered placeholders in a single pass over the text. A lookup gives a
 * string to show in every case, while formatting gives up at the first malformed part and discards
 * what it has built so far.
 */
#include "game/toolkit/localization/LocalizationUtils.h"

namespace VARN::Toolkit::LocalizationUtils {

std::string Localize(const Localization::LocaleDef* locale, const std::string& key) {
    if (key.empty()) {
        return {};
    }
    if (!locale) {
        return "#####";
    }
    if (const std::string* text = locale->keys.Find(key)) {
        return *text;
    }
    return "#" + key + "#";
}

std::optional<std::string> Format(const std::string& text, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '{') {
            if (i + 1 < text.size() && text[i + 1] == '{') {
                out.push_back('{');
                ++i;
                continue;
            }
            size_t close = text.find('}', i + 1);
            // Rejects an unclosed or empty placeholder and one longer than 9 characters: for
            // {123456789} close - i is 10, which still passes. The limit also keeps the index
            // small enough not to overflow.
            if (close == std::string::npos || close == i + 1 || close - i > 10) {
                return std::nullopt;
            }
            size_t index = 0;
            for (size_t k = i + 1; k < close; ++k) {
                if (text[k] < '0' || text[k] > '9') {
                    return std::nullopt;
                }
                index = index * 10 + static_cast<size_t>(text[k] - '0');
            }
            if (index >= args.size()) {
                return std::nullopt;
            }
            // The argument is copied as it is; braces inside it are not read as placeholders.
            out += args[index];
            i = close;
        } else if (c == '}') {
            if (i + 1 < text.size() && text[i + 1] == '}') {
                out.push_back('}');
                ++i;
                continue;
            }
            // Only an unpaired closing brace gets here, since a placeholder skips past its own.
            return std::nullopt;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

} // namespace VARN::Toolkit::LocalizationUtils
