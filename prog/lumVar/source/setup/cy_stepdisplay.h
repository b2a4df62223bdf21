// How the as-cast step shows the points of a segment: the planned (ideal) and measured (real) display forms, the
// order of the control-point rows of a segment cast upwards, and the precamber lines of the step's information
// text, which the setting-out and alignment panes write as well. Headless; lengths in metres until formatted.
#ifndef LUMVAR_SETUP_CY_STEPDISPLAY_H
#define LUMVAR_SETUP_CY_STEPDISPLAY_H

#include "model/cy_aligneval.h"

#include <vector>

class CYSettings;

// The frames of a step table. A stored point carries the segment alignment; the tables show it without, and in
// mould input in the survey station's frame: planned positions with the mould system before casting, measured
// ones with the system after casting.
struct CYStepDisplay {
    // Planned position as shown, before the unit conversion.
    AiPoint3D ideal(const AiPoint3D& p) const;
    // Measured position as shown, before the unit conversion: the point itself in Absolute input, its deviation
    // from the planned one's display form in Offset input.
    AiPoint3D real(const AiPoint3D& measured, const AiPoint3D& planned) const;
    // A measured position carried like a planned one (without the Offset deviation).
    AiPoint3D realPosition(const AiPoint3D& measured) const;
    // The inverse of real: the values read from a row (metres, a deviation in Offset input) back to the stored
    // position, given the planned point they were shown against.
    AiPoint3D measuredPosition(const AiPoint3D& shown, const AiPoint3D& planned) const;

    CYSegAlignment m_align;
    bool m_inMould = false;
    CPLocSystem3D m_measSysPre;
    CPLocSystem3D m_measSysPost;
    int m_typeOfInMeas = 1; // 0 "Offset", 1 "Absolute"
};

// The small turns (degrees) that carry system B's axes onto A's: x turns y towards x, y turns z towards x, z turns
// y towards z. Zero for equal systems; each sine is clamped, so no axis pair ever gives a NaN.
AiPoint3D angleDiffs(const CPLocSystem3D& a, const CPLocSystem3D& b);

// Every control point of the segment, sub-segment by sub-segment in list order; cast upwards the later
// sub-segments first and, within one, End before Start (equal keys keep their order). The list is emptied first.
void cyBuildStepCpRows(CYJointList& rows, const FinSegTrunc& segment, bool castUp);
// The conjugate points: CpPosPreSegAll, then with longLine the long-line ones; cast upwards sorted by segment,
// sub-segment and position, all descending (stable). The records stay the segment's.
void cyBuildStepConjRows(std::vector<CpPosPreSeg*>& rows, FinSegTrunc& segment, bool longLine, bool castUp);

// The precamber of a segment's start and end station: for each, "Precamber at station <st> XYZ: x | y | z Rotation
// alf (Deg), locY, locZ: a | y | z" and a line end. values: alf (degrees), locY, locZ, X, Y, Z of the start, then of
// the end; every number with the settings' decimals.
void appendPrecamberLines(AIString& text, const double values[12], const char* stationStart, const char* stationEnd,
                          CYSettings* settings);
// The twelve values in that order from a segment's precamber record.
void cyPrecamberValues(const CYPrecamberData& data, double values[12]);

#endif
