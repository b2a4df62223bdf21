#include "model/cy_cellnumber.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace {

// White space as the C locale knows it.
bool isCWhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

} // namespace

bool cyReadCellNumber(const char* text, double* value) {
    if (!value)
        return false;
    if (!text)
        return false;
    const char* p = text;
    while (isCWhiteSpace(*p))
        ++p;
    // from_chars reads the C notation whatever the process locale, but takes no plus sign.
    const char* start = p;
    if (*start == '+' && start[1] != '-' && start[1] != '+')
        ++start;
    const char* end = p + std::strlen(p);
    double v = 0.0;
    const std::from_chars_result result = std::from_chars(start, end, v, std::chars_format::general);
    if (result.ec != std::errc() || !std::isfinite(v))
        return false;
    *value = v;
    return result.ptr == end;
}
