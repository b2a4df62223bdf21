// Number settings of a hastRove project: decimals, the unit of shown lengths and the global offset between stored
// and global coordinates (stored = global - offset).
#ifndef HASTROVE_MODEL_HR_SETTINGS_H
#define HASTROVE_MODEL_HR_SETTINGS_H

#include "ai_glpoints.h"
#include "ai_string.h"

class GuiRelTestEngIFA;

enum HRUnits {
    HRUnits_Metres = 0,
    HRUnits_Millimetres = 1,
};

class HRSettings {
public:
    // Stored point to what the user sees: (p + offset) x f, f = 1000 for millimetres, else 1.
    AiPoint3D toDisplay(const AiPoint3D& p) const;
    AiPoint3D fromDisplay(const AiPoint3D& p) const;
    // The same without the offset: vectors and differences.
    AiPoint3D toDisplayUnits(const AiPoint3D& v) const;
    AiPoint3D fromDisplayUnits(const AiPoint3D& v) const;
    double toDisplayUnits(double v) const;
    double fromDisplayUnits(double v) const;

    // The number as text with NumberOfDigits decimals (at most 40); with 0 or fewer the value truncated toward zero,
    // whatever its size. Returned by value: two numbers in one line never share a buffer.
    AIString formatNumber(double value) const;
    AIString formatLength(double value) const;
    // "[m]", "[mm]" or "undefined".
    const char* unitsLabel() const;

    int NumberOfDigits = 4;
    int TypeOfUnits = HRUnits_Metres;
    int GlobalOffsetFlag = 0;
    GuiRelTestEngIFA* RelTestEngine = nullptr; // set by the main window, not owned
    AiPoint3D GlobalOffset;
};

#endif
