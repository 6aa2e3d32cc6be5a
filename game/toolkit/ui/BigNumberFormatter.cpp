/*
 * Formats numbers by turning them into decimal digit strings, so that scaling by thousands,
 * truncating and rounding act on digits and not on binary fractions. Both public functions reject
 * non-finite input, convert with FromDouble and finish in Format, which rounds and groups.
 * FormatNumber also scales large values down and appends a suffix. The helpers count on Decimal
 * being trimmed, with no zeros at either end.
 */
#include "game/toolkit/ui/BigNumberFormatter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace VARN::Toolkit::UI {

namespace {

// A decimal number: digit i of `digits` stands for 10^(lead - i). Zero has no digits.
// Dividing by 1000 and truncating are exact here, as the formatting rules expect; binary
// floating point would turn 1000^11 into 999.99...Q.
struct Decimal {
    bool negative = false;
    std::string digits;
    int lead = 0;

    bool zero() const { return digits.empty(); }

    // Restores the trimmed form after each edit. Dropping a leading zero lowers lead, so "0123"
    // with lead 3 becomes "123" with lead 2, the same value. Zero also loses its sign.
    void Trim() {
        while (!digits.empty() && digits.back() == '0') {
            digits.pop_back();
        }
        size_t first = digits.find_first_not_of('0');
        if (first == std::string::npos) {
            digits.clear();
            negative = false;
            lead = 0;
            return;
        }
        digits.erase(0, first);
        lead -= static_cast<int>(first);
    }

    // Keeps the digits of powers >= `lowest` power, dropping the rest.
    void TruncateBelow(int lowest) {
        // Count of digits from power lead down to lowest: 1234.5 has lead 3, so lowest 0 keeps 4.
        const int keep = lead - lowest + 1;
        if (keep <= 0) {
            digits.clear();
        } else if (static_cast<size_t>(keep) < digits.size()) {
            digits.resize(static_cast<size_t>(keep));
        }
        Trim();
    }

    // Rounds half away from zero at power `lowest`.
    void RoundAt(int lowest) {
        const int keep = lead - lowest + 1;
        // keep == 0 goes on, because the first digit can still round up into a new one: 0.6 at
        // power 0 becomes 1.
        if (keep < 0 || static_cast<size_t>(keep) >= digits.size()) {
            return;
        }
        const bool up = digits[static_cast<size_t>(keep)] >= '5';
        digits.resize(static_cast<size_t>(keep));
        if (up) {
            // Carries through nines. 999.6 at power 0 keeps "999", turns it into "000", then gains
            // a leading 1 and lead 3, giving 1000.
            int i = keep - 1;
            while (i >= 0 && digits[static_cast<size_t>(i)] == '9') {
                digits[static_cast<size_t>(i)] = '0';
                --i;
            }
            if (i < 0) {
                digits.insert(digits.begin(), '1');
                ++lead;
            } else {
                ++digits[static_cast<size_t>(i)];
            }
        }
        Trim();
    }
};

// 15 significant digits, the precision a double carries into decimal arithmetic.
Decimal FromDouble(double x) {
    Decimal d;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", x);
    const char* p = buf;
    if (*p == '-') {
        d.negative = true;
        ++p;
    }
    // Collects the mantissa digits and skips the separator; the exponent is the power of the first
    // digit. 1234.5 prints as 1.23450000000000e+03, giving "12345" with lead 3.
    for (; *p && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9') {
            d.digits.push_back(*p);
        }
    }
    d.lead = *p == 'e' ? std::atoi(p + 1) : 0;
    d.Trim();
    return d;
}

// Compares magnitudes.
int CompareAbs(const Decimal& a, const Decimal& b) {
    if (a.zero() || b.zero()) {
        return a.zero() == b.zero() ? 0 : a.zero() ? -1 : 1;
    }
    if (a.lead != b.lead) {
        return a.lead < b.lead ? -1 : 1;
    }
    // With equal leads and trimmed digits, text order is numeric order: "12" sorts before "123",
    // as 1.2 is below 1.23.
    const int c = a.digits.compare(b.digits);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

bool Less(const Decimal& a, const Decimal& b) {
    if (a.negative != b.negative) {
        return a.negative && !(a.zero() && b.zero());
    }
    const int c = CompareAbs(a, b);
    return a.negative ? c > 0 : c < 0;
}

std::string Format(Decimal d, int decimals) {
    d.RoundAt(-decimals);
    std::string whole;
    // Starts at power 0 or higher, so a value below 1 still prints a leading 0; powers without a
    // stored digit print as 0.
    for (int power = std::max(d.lead, 0); power >= 0; --power) {
        const int i = d.lead - power;
        whole.push_back(i >= 0 && static_cast<size_t>(i) < d.digits.size() ? d.digits[static_cast<size_t>(i)]
                                                                           : '0');
    }
    std::string out;
    if (d.negative && !d.zero()) {
        out.push_back('-');
    }
    for (size_t i = 0; i < whole.size(); ++i) {
        out.push_back(whole[i]);
        const size_t left = whole.size() - i - 1;
        // A comma follows when a multiple of three digits remains: 1234567 becomes 1,234,567.
        if (left > 0 && left % 3 == 0) {
            out.push_back(',');
        }
    }
    std::string fraction;
    for (int power = -1; power >= -decimals; --power) {
        const int i = d.lead - power;
        fraction.push_back(
            i >= 0 && static_cast<size_t>(i) < d.digits.size() ? d.digits[static_cast<size_t>(i)] : '0');
    }
    // `decimals` is an upper limit, since trailing zeros are dropped along with a point that has
    // nothing after it.
    while (!fraction.empty() && fraction.back() == '0') {
        fraction.pop_back();
    }
    if (!fraction.empty()) {
        out += '.';
        out += fraction;
    }
    return out;
}

} // namespace

std::string FormatGrouped(long double value, int decimals) {
    if (!std::isfinite(value)) {
        return "?";
    }
    return Format(FromDouble(static_cast<double>(value)), std::clamp(decimals, 0, 15));
}

std::string BigNumberFormatter::FormatNumber(double number, int precision, double minValue) {
    if (!std::isfinite(number)) {
        return "?";
    }
    // The negated test also catches NaN. A minimum of at least 1 keeps zero and negative values
    // out of the scaling loop, where zero would never end it.
    if (!(minValue >= 1.0) || !std::isfinite(minValue)) {
        minValue = 1000.0;
    }
    const int decimals = std::clamp(precision, 0, 15);
    Decimal value = FromDouble(number);
    const Decimal min = FromDouble(minValue);
    // Without precision, small values are cut and not rounded: 12.9 gives 12.
    if (precision <= 0 && Less(value, min)) {
        value.TruncateBelow(0);
    }
    if (Less(value, min)) {
        return Format(value, decimals);
    }
    int scale = 0;
    while (!Less(value, min)) {
        // Lowering lead by 3 divides by 1000 exactly. With minimum 1000, 1234567 passes 1234.567
        // and stops at 1.234567 with scale 2, selecting the second suffix.
        value.lead -= 3;
        ++scale;
    }
    std::string suffix;
    if (scale > 0) {
        const int count = static_cast<int>(std::strlen(suffixes));
        // Scales beyond the suffix table show "?" and never index past its end.
        suffix = scale <= count ? std::string(1, suffixes[scale - 1]) : std::string("?");
    }
    if (precision > 0) {
        if (!value.zero()) {
            // Here precision counts significant digits and cuts the rest: 1.234567 at precision 3
            // becomes 1.23, and 123.4567 becomes 123.
            value.TruncateBelow(value.lead + 1 - precision);
        }
    } else {
        value.TruncateBelow(0);
    }
    return Format(value, decimals) + suffix;
}

} // namespace VARN::Toolkit::UI
