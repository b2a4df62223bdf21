// A double becomes an integer only through these. Casting a NaN, an infinity or a value beyond the target type is
// undefined behaviour, and a number read from a file or made from one (a camera length of 1e308, a zoom of 1e-310)
// can be any of them: the caller says what happens then.
#ifndef VELTRIX_CORE_AI_CHECKEDINT_H
#define VELTRIX_CORE_AI_CHECKEDINT_H

#include <cmath>
#include <limits>
#include <type_traits>

namespace aiCheckedDetail {

// 2^digits: the first value above Int's largest, exact as a double for every integer type.
template <typename Int> constexpr double upperExclusive() {
    return static_cast<double>(std::numeric_limits<Int>::max() / 2 + 1) * 2.0;
}

template <typename Int> constexpr double lowerExclusive() {
    // -2^digits - 1 for a signed type: exact for int, rounds to -2^63 for 64 bits (only INT64_MIN itself is left out)
    return std::is_signed<Int>::value ? -upperExclusive<Int>() - 1.0 : -1.0;
}

} // namespace aiCheckedDetail

// Whether `value` truncated toward zero fits Int; false for NaN and infinities.
template <typename Int> constexpr bool aiFitsInteger(double value) {
    static_assert(std::is_integral<Int>::value, "an integer type");
    return value > aiCheckedDetail::lowerExclusive<Int>() && value < aiCheckedDetail::upperExclusive<Int>();
}

// `value` truncated toward zero into `*out`; on false (NaN, infinite, beyond Int) `*out` is not changed.
template <typename Int> bool aiToInteger(double value, Int* out) {
    if (!aiFitsInteger<Int>(value))
        return false;
    *out = static_cast<Int>(value);
    return true;
}

inline bool aiToInt(double value, int* out) {
    return aiToInteger<int>(value, out);
}

// `value` rounded to the nearest integer (halves away from zero) into `*out`; on false `*out` is not changed.
inline bool aiRoundToInt(double value, int* out) {
    return aiToInteger<int>(std::round(value), out);
}

// `value` truncated toward zero and held within [lo, hi]: an index or a size made from a double. NaN gives `lo`.
template <typename Int> Int aiClampToInteger(double value, Int lo, Int hi) {
    if (!(value > static_cast<double>(lo)))
        return lo;
    if (!(value < static_cast<double>(hi)))
        return hi;
    return static_cast<Int>(value);
}

inline int aiClampToInt(double value, int lo, int hi) {
    return aiClampToInteger<int>(value, lo, hi);
}

// The same, rounded to the nearest integer first: a pixel coordinate made from a projected point.
inline int aiRoundClampToInt(double value, int lo, int hi) {
    return aiClampToInteger<int>(std::round(value), lo, hi);
}

#endif
