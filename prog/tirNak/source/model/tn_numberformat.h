// The number and angle formats through which tirNak prints values.
#ifndef TIRNAK_MODEL_TN_NUMBERFORMAT_H
#define TIRNAK_MODEL_TN_NUMBERFORMAT_H

#include "ai_string.h"

enum TNNumberFormatKind { TNNumberFormat_Fixed = 0, TNNumberFormat_Scientific = 1, TNNumberFormat_Automatic = 2 };

class TNNumberFormat {
public:
    TNNumberFormat() : m_decimals(5), m_format(TNNumberFormat_Fixed) {}
    TNNumberFormat(int decimals, int format) : m_decimals(decimals), m_format(format) {}
    void setDefault() {
        m_decimals = 5;
        m_format = TNNumberFormat_Fixed;
    }

    int m_decimals;
    int m_format; // 0 fixed, 1 scientific, any other automatic
};

enum TNAngleUnit { TNAngleUnit_Degree = 0, TNAngleUnit_Gon = 1, TNAngleUnit_Radiant = 2 };

const char* tnNumberFormatName(int format);
const char* tnAngleUnitName(int unit);
// The index of "degree", "gon" or "radiant"; 0 for any other text or none.
int tnAngleUnitFromName(const char* name);

// "%.*lf", "%.*lE" or "%.*lG" with the decimals clamped to 0..16. The text is always whole, however long.
AIString tnFormatNumber(double value, const TNNumberFormat& format);
// The same text into `buffer` without allocating; the length written, or -1 when the text does not fit (nothing
// usable is in the buffer then).
int tnFormatNumberTo(char* buffer, int size, double value, const TNNumberFormat& format);
// Radians as gon or radiant through tnFormatNumber, or as degrees, minutes and truncated seconds
// ("270\xB0" "0'0''"); a value that is not finite is printed as a number.
AIString tnFormatAngle(double radians, const TNNumberFormat& format, int unit);

#endif
