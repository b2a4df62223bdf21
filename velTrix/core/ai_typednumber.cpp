/*
 * Rewrites commas as points in a copy and leaves the parsing to aiReadWholeDouble; ints take the
 * same path first.
 */
#include "ai_typednumber.h"

#include "ai_checkedint.h"
#include "ai_string.h"

#include <cmath>
#include <string>

bool aiReadTypedDouble(const char* text, double* value) {
    if (!text || !value)
        return false;
    std::string point(text);
    int separators = 0;
    for (char& c : point) {
        if (c == ',')
            c = '.';
        // Sees a comma already rewritten, so "1.2,5" counts two.
        if (c == '.')
            ++separators;
    }
    // A second separator would end the number early and leave its leading part.
    if (separators > 1)
        return false;
    return aiReadWholeDouble(point.c_str(), value);
}

bool aiReadTypedInt(const char* text, int* value) {
    double v = 0.0;
    // 12.5 differs from its floor 12 and is refused.
    if (!value || !aiReadTypedDouble(text, &v) || v != std::floor(v))
        return false;
    return aiToInt(v, value);
}
