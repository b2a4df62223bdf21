// Control points added to a segment after casting: measured in one instrument frame together with the segment's
// existing points, placed into the segment's local frame by the fit of that frame, and added to every state of
// the segment flagged as additional (AddState 1).
#ifndef HASTROVE_MODEL_HR_MANUALCP_H
#define HASTROVE_MODEL_HR_MANUALCP_H

#include <vector>

#include "ai_stringlist.h"
#include "model/cp_system3d.h"
#include "model/hr_records.h"

// The state the measurement refers to: "AsCast" when the segment has one, else the name of its first state (empty
// without states).
AIString hrManualCpStateName(const HRSegment& seg);

// Whether any control point of any state of the segment has this name, both compared trimmed.
bool hrSegmentHasPointName(const HRSegment& seg, const AIString& name);

// The fit items of the existing points: reference = the point in the local frame of the state's start system,
// target = the measured position (stored units, instrument frame). skip[k] leaves point k out; measured and skip
// hold one entry per point of the state.
HRSetOutList hrManualCpFitList(const HRSegment& seg, const HRSegState& state, const std::vector<AiPoint3D>& measured,
                               const std::vector<bool>& skip);

struct HRManualCp {
    AIString Name;
    AiPoint3D Measured; // instrument frame, stored units
};

// Each point, taken into the segment's local frame by the fitted system (the instrument frame in that local frame),
// gets its station between the state's two faces and is appended, in order, to every state of the segment with
// AddState 1, carried semi-locally from the faces into that state's systems. False, nothing added, when the state
// is not one of the segment's.
bool hrAddManualControlPoints(HRSegment& seg, const char* stateName, const CPLocSystem3D& fitted,
                              const std::vector<HRManualCp>& points);

// The names of the segment's additional control points (AddState set in its first state), in list order.
void hrAdditionalCpNames(const HRSegment& seg, AIStringList& names);
// In every state the first additional point named oldName gets newName; a regular point of that name (older
// files may hold one) is never touched. The number of states changed.
int hrRenameAdditionalCp(HRSegment& seg, const char* oldName, const char* newName);
// In every state the first additional point of that name is removed; regular points stay. The number removed.
int hrDeleteAdditionalCp(HRSegment& seg, const char* name);

#endif
