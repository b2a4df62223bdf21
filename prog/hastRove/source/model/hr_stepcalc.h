// The corrective action of one side of a build step: where the step's marker and its target are, the joint system
// in which both are shown, and the wedge thicknesses that turn the next segment about its joint so that the marker
// meets the target. Positions are stored coordinates (global minus the offset), lengths in metres.
#ifndef HASTROVE_MODEL_HR_STEPCALC_H
#define HASTROVE_MODEL_HR_STEPCALC_H

#include "model/cp_system3d.h"
#include "model/hr_records.h"

class AIStringList;

// Side 0 works on the joints left of build step k's segment range, side 1 on those right of it.
enum HRActionSide {
    HRActionSide_Left = 0,
    HRActionSide_Right = 1,
};

// ---- marker and target ----

// The "Preview" state names of the build steps after k, in step order; names is emptied first.
void hrLaterPreviewNames(const AComponent& compo, int k, AIStringList& names);
// True when stateName is one of them; otherwise "Invalid state '%s'" is appended to message.
bool hrCheckStepCalcState(const AComponent& compo, int k, const char* stateName, AIString& message);
// The target segment must exist, lie beyond step k's range on the side and carry the state; otherwise one of
// "Unknown segment '%s'", "SegIndex %d out of bounds", "Unknown segment '%s' at state '%s'" is appended.
bool hrCheckStepCalcSegment(const AComponent& compo, int k, int side, const char* segName, const char* stateName,
                            AIString& message);
// The segments beyond step k's range on the side, nearest first; names is emptied first.
void hrStepCalcSegmentNames(const AComponent& compo, int k, int side, AIStringList& names);
// The control points of the segment's state, then the joint-face markers of the component on that segment, each name
// once; names is emptied first. False when the segment or its state is missing.
bool hrStepCalcTargetNames(const AComponent& compo, const HRMarkerArray& markers, const char* segName,
                           const char* stateName, AIStringList& names);

// The position of a marker reference "marker=>stage"; false (pos unchanged) when the marker or stage is unknown.
bool hrStepCalcMarker(const HRMarkerArray& markers, const char* reference, AiPoint3D& pos);
// The target of calc: the control point CpName of segment SegName in state StateName, else the joint-face marker of
// that name on the segment at the stage StateName. False (pos unchanged) with the reasons appended to message.
bool hrStepCalcTarget(const AComponent& compo, const HRMarkerArray& markers, int k, int side, const HRStepCalc& calc,
                      AiPoint3D& pos, AIString& message);

// ---- the joint system in which marker, target and difference are shown ----

// JointSysId -1 is global coordinates; 0 the start of the first segment; i the joint between segments i and i + 1
// (1-based); the number of segments the end of the last one.
struct HRJointSystem {
    bool Active = false;
    CPLocSystem3D Sys;
    AIString Label;
};

// "Global" for -1, the joint's text for 0 .. segments; empty for any other id.
AIString hrJointLabel(const AComponent& compo, int id);
// The SetOut system at the joint with the label and ", axis system based on state 'SetOut'"; "Invalid input!" and
// not active for an unknown id or a segment without SetOut; "Global" and not active for -1.
HRJointSystem hrStepCalcJointSystem(const AComponent& compo, int id);
// "Global", then every joint's label; labels is emptied first.
void hrJointChoiceLabels(const AComponent& compo, AIStringList& labels);
// The id of a label of hrJointChoiceLabels; -1 for any other text.
int hrJointIdFromLabel(const AComponent& compo, const char* label);

// ---- the pre-calculation of the wedges ----

enum HRPreCalcResult {
    HRPreCalc_Done = 0,
    HRPreCalc_UnknownTarget = 1, // target segment unknown, or the bridge segment lacks the step's state
    HRPreCalc_NoEffect = 2,      // the target lies on the wrong side of the joint
    HRPreCalc_ActionFailed = 3,  // no action system carries the marker onto the target
    HRPreCalc_Twist = 4,         // the new joint plane would turn more than 60 degrees
};

// The message box title of a failed pre-calculation.
const char* hrPreCalcTitle(int result);

// The three wedge thicknesses of the definition's main shims (at their ShimOnSeg places on the face) for the action
// system A, given in the face's local coordinates. False, t unchanged, when A's x axis has an x component below
// kHRShimMinNormalX.
bool hrWedgesFromAction(const CPLocSystem3D& A, const HRShimPositions& onSeg, int side, double t[3]);

// Bridge segment s of the component, joint definition def at its start (side 0) or end (side 1), the step's marker
// reference calc and the stored positions of marker and target: the wedge thicknesses into t. On failure t is not
// changed and error holds the message.
HRPreCalcResult hrPreCalculateShims(const AComponent& compo, const HRShimDef& def, int s, int side,
                                    const HRStepCalc& calc, const AiPoint3D& marker, const AiPoint3D& target,
                                    double t[3], AIString& error);

#endif
