#pragma once
// Short forms of large numbers: 1 234 567 -> "1.2M" (precision 2), 15 300 -> "15K".
//
//   std::string s = BigNumberFormatter::FormatNumber(1234567, 2, 1000);   // "1.2M"
//
// Numbers below `minValue` are written in full with grouped thousands ("12,345"); larger ones
// are divided by 1000 until below `minValue` and get the suffix of that power (K, M, G, T, P,
// E, Z, Y, R, Q; "?" past Q), keeping `precision` significant digits by truncation (0: an
// integer). Separators are "," for thousands and "." for decimals. A non-finite number gives
// "?"; a `minValue` below 1 is read as 1000.
#include <cstdint>
#include <string>

namespace VARN::Toolkit::UI {

struct BigNumberFormatter {
    static constexpr const char* suffixes = "KMGTPEZYRQ";

    struct Args {
        int bigNumberPrecision = 0;
        double bigNumberMinValue = 1000.0;
    };

    static std::string FormatNumber(double number, int precision, double minValue);
    static std::string FormatNumber(double number, const Args& args) {
        return FormatNumber(number, args.bigNumberPrecision, args.bigNumberMinValue);
    }
};

template <class V> void visit(BigNumberFormatter::Args& r, V& v) {
    v("bigNumberPrecision", r.bigNumberPrecision);
    v("bigNumberMinValue", r.bigNumberMinValue);
}

// Configuration asset of a counter's number format.
struct BigNumberFormatterDef {
    bool useBigNumberFormatter = false;
    BigNumberFormatter::Args args;
};

template <class V> void visit(BigNumberFormatterDef& r, V& v) {
    v("useBigNumberFormatter", r.useBigNumberFormatter);
    v("args", r.args);
}

// "#,0" with up to `decimals` optional decimals: grouped thousands, rounding half away from
// zero, trailing decimal zeros dropped.
std::string FormatGrouped(long double value, int decimals);

} // namespace VARN::Toolkit::UI
