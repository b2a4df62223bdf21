// Evaluating how a segment lies in its mould: the cross-fall rotation and translation of the segment alignment, the
// joint-bulkhead alignment of a segment cast without conjugate segment, the ordered control-point list the
// alignment indices point into, and the long-line bulkhead system. Each evaluation gives a one-line text and a
// state; failures are texts with state CYAlignState_Error, never messages. Lengths in metres, angles in radians.
#ifndef LUMVAR_MODEL_CY_ALIGNEVAL_H
#define LUMVAR_MODEL_CY_ALIGNEVAL_H

#include "model/cy_cumuldata.h"
#include "model/cy_equipment.h"
#include "model/cy_finsegment.h"

class CYSettings;

// State of an evaluation; it picks the colour of the result field.
enum CYAlignState {
    CYAlignState_Valid = 0,
    CYAlignState_Unused = 1,
    CYAlignState_Error = 2,
};

// Two points closer than this (squared, m^2) define no direction.
constexpr double kCyAlignMinDist2 = 1e-10;
// "AlignToFront" needs the joint frame's normal to have at least this x part (unit-free).
constexpr double kCyAlignToFrontMinNx = 0.1;
// "AlignToFront" turns the joint bulkhead by at most this angle (radians, 80 degrees).
constexpr double kCyAlignToFrontMaxRad = 1.3962634015954636;

// One entry of the alignment's control-point list: a control point of a segment and its sub-segment (from 0). The
// list does not own the control points.
struct CYJointListEntry {
    int m_subIndex = 0;
    ControlPoint3D* m_cp = nullptr;
};
typedef TTAiList<CYJointListEntry> CYJointList;

// A control point at the joint opposite the bulkhead with its y and z in the bulkhead-side joint frame.
struct CYJointMouldCp {
    AIString m_name;
    double m_y = 0.0;
    double m_z = 0.0;
};
typedef TTAiList<CYJointMouldCp> CYJointMouldCpList;

// The remembered choices of the alignment step: cross-fall point names 1 and 2, translation point name, then the
// cross-fall and translation modes (the model keeps them as m_maskNames and m_maskOptions).
struct CYAlignMask {
    AIString m_names[kCyMaskNameCount];
    int m_modes[kCyMaskOptionCount] = {0, 0};
};

// The casting-yard equipment a segment names.
struct CYYardRefs {
    AIString m_mouldName = "Local";
    AIString m_surveName = "Casting Yard";
    AIString m_jointBHName = "Primitive";
    int m_secBHFixedSys = CYFixedSys_None;
    AiPoint3D m_secBHFixedDir;
};

// Every control point of the segment, sub-segment by sub-segment in list order; for an up-cast segment sorted by
// sub-segment and then SegPos, both descending (the bulkhead end first). The list is emptied first.
void cyBuildJointList(CYJointList& list, const FinSegTrunc& segment, bool upCast);
// The three point choices of the alignment (cross-fall 1, 2, translation) resolved against the list's points at the
// bulkhead (kind 2): each index becomes the list index of the point of that name. A text naming no such point
// falls back to the first of them, index and name, and without any to -1 and an empty text, so that "ByCp" then
// reports invalid data instead of using a point the user was never offered.
void cyResolvePointChoices(const CYJointList& list, AIString texts[kCyMaskNameCount], int indices[kCyMaskNameCount]);
// "Sub %d Name %s Align %s" of an entry.
AIString cyJointListLabel(const CYJointListEntry& entry);

// Describes the cross-fall rotation of the alignment and, with compute, sets its RotRad from the two points. False
// (nothing written) without segment; false when the mode is inactive or a point is missing or the points coincide.
bool alignmentRotationText(const FinSegTrunc* segment, const CYJointList& list, AIString& text, bool compute,
                           CYSegAlignment& align, int& state);
// Describes and always computes the translation (Y, Z); Y and Z become 0 when the point is missing. False (nothing
// written) without segment.
bool alignmentTranslationText(const FinSegTrunc* segment, const CYJointList& list, AIString& text, bool compute,
                              CYSegAlignment& align, int& state, CYSettings& settings);
// Y, Z and RotRad of the joint-bulkhead alignment for the rotation types None, Rotate and ByCSSurface and its
// translation (AlignToFront is left to cyEvaluateJointBHAlign). On false the title and the appended text say why;
// the numbers stay 0 or as computed so far.
bool cyComputeJointBHAlign(AIString& title, AIString& text, CYJointBHAlign& align, const CYJointMouldCpList& mouldCps,
                           const CYTopoHintList& jointPoints);
// The whole joint-bulkhead evaluation of the alignment step for the working copy: text and state (Unused without
// segment, with a conjugate segment or with nothing active). The alignment's numbers are set as computed.
int cyEvaluateJointBHAlign(AIString& text, CYJointBHAlign& align, const FinSegTrunc* segment,
                           const CYSegAlignment& segAlign, bool longLineSecBH, const AIString& jointBHName,
                           const CYJointMouldCpList& mouldCps, CYSettings& settings);
// The joint points (kind 1) of the list for a segment without conjugate segment, in the bulkhead-side joint frame of
// state SettingOutConf. The list is emptied first.
void cyCollectJointMouldCps(CYJointMouldCpList& out, const CYJointList& list, const FinSegTrunc& segment);

// The frame a segment alignment moves the identity to: shifted by (Y, Z) when the translation is active, then its
// axes turned about x by RotRad when the rotation is active.
CPLocSystem3D cySegAlignSystem(const CYSegAlignment& align);

// The system of the bulkhead a long-line segment is cast against, in the yard: from the conjugate segment's yard
// system when there is one, else from the long-line mould's fixed bulkhead with the joint-bulkhead alignment taken
// off. False, out unchanged, for a reference that is no long-line mould and for a conjugate segment cast "Local".
bool cyLongLineBulkheadSystem(CPLocSystem3D& out, const CYMouldRef& ref, const FinSegTrunc& segment,
                              const CYJointBHAlign& align);

// Blank or "Primitive": no joint bulkhead of the casting yard.
bool cyIsNoJointBulkhead(const AIString& name);
// " (active survey = '<name>')".
AIString cyActiveSurveyText(const AIString& name);
// The line's two points, with a guide pipe moved apart along the line: the start by its first length back, the end
// by its second length on. Without guide pipe, or for a line of no length, the points are copied unchanged.
void extendLineByGuidePipe(AiPoint3D& outStart, AiPoint3D& outEnd, const AiPoint3D& start, const AiPoint3D& end,
                           const CYGuidePipe* pipe);
CYTopoHintList cyCopyJointPoints(const CYTopoHintList& points);

#endif
