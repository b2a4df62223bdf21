// Small helpers shared by the axis geometry sources.
#ifndef TIRNAK_AXIS_AXIS_UTIL_H
#define TIRNAK_AXIS_AXIS_UTIL_H

#include "ai_checkedint.h"
#include "ai_string.h"
#include "ai_xmldom.h"
#include "model/tn_xmlcount.h"

#include <cmath>

// A count of sample points from a computed number: truncated (or rounded) and limited to lo..hi; a NaN gives
// lo. Geometry from the file can make the number huge or not a number at all.
inline int aiLimitedCount(double value, int lo, int hi, bool round) {
    if (!(value == value))
        return lo;
    if (round)
        value = std::floor(value + 0.5);
    return aiClampToInt(value, lo, hi);
}

// "<owner> node <i> <field>: " - how a formula of a node names itself in the log.
inline AIString aiNodeFormulaPrefix(const char* owner, int node, const char* field) {
    AIString prefix;
    prefix.appendFormat("%s node %d %s: ", owner, node + 1, field);
    return prefix;
}

#endif
