/*
 * Prints numbers and angles as text. tnFormatNumberTo writes into a caller's buffer and reports
 * text that does not fit; tnFormatNumber tries it on a stack buffer and allocates for longer text.
 * Both use the same pattern and clamped decimals, so their texts agree. tnFormatAngle brings
 * degrees and gon into one turn first, but prints radiant values unreduced.
 */
#include "model/tn_numberformat.h"

#include "ai_checkedint.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

const double kPi = 3.141592653589793;

} // namespace

const char* tnNumberFormatName(int format) {
    switch (format) {
        case TNNumberFormat_Fixed:
            return "default (e.g. 432.300)";
        case TNNumberFormat_Scientific:
            return "scient. (e.g. 3.2E+011)";
        case TNNumberFormat_Automatic:
            return "automatic";
        default:
            return "unknown";
    }
}

const char* tnAngleUnitName(int unit) {
    switch (unit) {
        case TNAngleUnit_Degree:
            return "degree";
        case TNAngleUnit_Gon:
            return "gon";
        case TNAngleUnit_Radiant:
            return "radiant";
        default:
            return "unknown";
    }
}

int tnAngleUnitFromName(const char* name) {
    if (!name)
        return TNAngleUnit_Degree;
    // Relies on the units being numbered without gaps from Degree to Radiant; the comparison is
    // exact, including case.
    for (int unit = TNAngleUnit_Degree; unit <= TNAngleUnit_Radiant; ++unit)
        if (std::strcmp(name, tnAngleUnitName(unit)) == 0)
            return unit;
    return TNAngleUnit_Degree;
}

namespace {

int clampedDecimals(const TNNumberFormat& format) {
    // snprintf treats a negative precision as none given and would print six decimals, hence the
    // lower bound.
    return format.m_decimals < 0 ? 0 : (format.m_decimals > 16 ? 16 : format.m_decimals);
}

const char* formatPattern(const TNNumberFormat& format) {
    return format.m_format == TNNumberFormat_Fixed        ? "%.*lf"
           : format.m_format == TNNumberFormat_Scientific ? "%.*lE"
                                                          : "%.*lG";
}

} // namespace

int tnFormatNumberTo(char* buffer, int size, double value, const TNNumberFormat& format) {
    if (!buffer || size <= 0)
        return -1;
    const int n =
        std::snprintf(buffer, static_cast<size_t>(size), formatPattern(format), clampedDecimals(format), value);
    // snprintf returns the full length without the terminator, so n == size is already cut: 128
    // bytes hold at most 127 characters.
    return (n < 0 || n >= size) ? -1 : n;
}

AIString tnFormatNumber(double value, const TNNumberFormat& format) {
    // Fixed format of large magnitudes runs past 300 characters: measure first, never cut a number.
    char buffer[128];
    AIString text;
    const int n = tnFormatNumberTo(buffer, sizeof(buffer), value, format);
    if (n >= 0) {
        text.append(buffer, n);
        return text;
    }
    // A null buffer of size 0 just measures. 1e300 with 5 decimals needs 301 + 1 + 5 = 307
    // characters, plus the terminator added below.
    const int needed = std::snprintf(nullptr, 0, formatPattern(format), clampedDecimals(format), value);
    if (needed < 0)
        return text;
    std::vector<char> big(static_cast<size_t>(needed) + 1);
    std::snprintf(big.data(), big.size(), formatPattern(format), clampedDecimals(format), value);
    text.append(big.data(), needed);
    return text;
}

AIString tnFormatAngle(double radians, const TNNumberFormat& format, int unit) {
    if (unit == TNAngleUnit_Radiant || !std::isfinite(radians))
        return tnFormatNumber(radians, format);
    if (unit == TNAngleUnit_Gon) {
        // fmod keeps the sign of the angle, so a negative one needs a full turn added: -pi/2 gives
        // -100, then 300 gon.
        double g = std::fmod(radians * 200.0 / kPi, 400.0);
        if (g < 0)
            g += 400.0;
        return tnFormatNumber(g, format);
    }
    double d = std::fmod(radians * 180.0 / kPi, 360.0);
    if (d < 0)
        d += 360.0;
    const double degrees = std::floor(d);
    // For d = 10.2578125, m is 15.46875, so 15 minutes; 0.46875 * 60 = 28.125 is cut to 28
    // seconds. `format` plays no part in this output.
    const double m = (d - degrees) * 60.0;
    const double minutes = std::floor(m);
    const double seconds = std::floor((m - minutes) * 60.0);
    AIString text;
    text.appendFormat("%d\xB0%d'%d''", aiClampToInt(degrees, 0, 360), aiClampToInt(minutes, 0, 60),
                      aiClampToInt(seconds, 0, 60));
    return text;
}
