/*
 * Turns a text of decimal row positions into one flag per row.
 */
#include "frame/lv_rowpositions.h"

#include <cstdlib>

std::vector<bool> lvParseRowPositions(const char* text, int rowCount) {
    std::vector<bool> selected(rowCount > 0 ? rowCount : 0, false);
    const char* p = text;
    while (p && *p) {
        char* end = nullptr;
        const long n = std::strtol(p, &end, 10);
        // No number starts here: one character is skipped, or the loop would never advance.
        if (end == p) {
            ++p;
            continue;
        }
        if (n >= 0 && n < rowCount)
            selected[n] = true;
        p = end;
    }
    return selected;
}
