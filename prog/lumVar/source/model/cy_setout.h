// Setting out a segment in its mould: the records of the setting-out pane's joint distances and mould choice that
// go with the segment's own setting-out operations (cy_finsegment.h, built in cy_setout.cpp).
#ifndef LUMVAR_MODEL_CY_SETOUT_H
#define LUMVAR_MODEL_CY_SETOUT_H

#include "model/cy_finsegment.h"

// The hint names whose joint distances setOutJointPoints gives, in its order.
constexpr int kCySetOutJointPointCount = 3;
extern const char* const kCySetOutJointPointNames[kCySetOutJointPointCount]; // "Out0", "Out1", "Cent"

// Distance between the same hint at the start and at the end joint (metres).
struct CYSetOutJointPoint {
    bool m_valid = false;
    double m_distIdeal = 0.0;     // casting-curve joints
    double m_distSetOut = 0.0;    // setting-out joints
    double m_distDiff = 0.0;      // set out minus ideal
    double m_distCorrected = 0.0; // setting-out joints with the correction applied
};

// The setting-out pane's mould choice for a base segment.
struct CYSegMouldSetting {
    int m_bulkheadChoice = 0; // 0 cast down, 1 cast up
    AIString m_longLineMouldText;
};

// The segment's cast direction from the choice; a long-line segment also takes the mould name and the fixed type
// of its face (UpFace when cast down, else DownFace). Nothing for null.
void cySetSegmentMould(const CYSegMouldSetting& setting, FinSegment* segment);

#endif
