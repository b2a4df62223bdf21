/*
 * Works out the wedge thicknesses that bring a build step's marker onto its target, and supplies
 * the names, checks and joint labels for that input. The list functions offer names that the
 * checks and hrStepCalcTarget then resolve: first the state, then the segment, then the point. The
 * caller passes the two positions found to hrPreCalculateShims, which views them from the joint
 * face, obtains an action system and lets hrWedgesFromAction turn its plane into three
 * thicknesses. No data is kept between calls, so each function looks its segments and states up
 * again by name.
 */
#include "model/hr_stepcalc.h"

#include <algorithm>

#include "ai_stringlist.h"
#include "model/hr_action.h"
#include "model/hr_shims.h"

namespace {

const char kSetOut[] = "SetOut";
const char kUnknownTarget[] = "Internal error 'targSegIndex < 0'";

// Null for an index outside the step list; the callers then treat no segment as lying beyond the
// step.
const HRBuildStep* stepAt(const AComponent& compo, int k) {
    return k >= 0 && k < static_cast<int>(compo.BuildSteps.size()) ? &compo.BuildSteps[static_cast<size_t>(k)]
                                                                   : nullptr;
}

// The component has to match as well as the segment, because segments of two components may share
// a name.
bool isJointFaceMarkerOn(const HRMarker& m, const AComponent& compo, const char* segName) {
    return m.Type == HRMarkerType_JointFace && m.Compo == compo.Name.text() && m.Seg == segName;
}

} // namespace

// ---- marker and target -------------------------------------------------------------------------------------------

void hrLaterPreviewNames(const AComponent& compo, int k, AIStringList& names) {
    names.clear();
    // The clamp keeps j from starting below 0 when k is less than -1. With five steps and k = 2
    // the states of steps 3 and 4 are listed; for the last step the list stays empty, and
    // hrCheckStepCalcState then refuses whatever name it is given.
    for (int j = std::max(k + 1, 0); j < static_cast<int>(compo.BuildSteps.size()); ++j)
        names.append(compo.stepStateName("Preview", j), -1);
}

bool hrCheckStepCalcState(const AComponent& compo, int k, const char* stateName, AIString& message) {
    AIStringList names;
    hrLaterPreviewNames(compo, k, names);
    if (stateName && names.find(AIString(stateName)))
        return true;
    message.appendFormat("Invalid state '%s'", stateName ? stateName : "");
    return false;
}

bool hrCheckStepCalcSegment(const AComponent& compo, int k, int side, const char* segName, const char* stateName,
                            AIString& message) {
    const int g = compo.findSegment(segName);
    if (g < 0) {
        message.appendFormat("Unknown segment '%s'", segName ? segName : "");
        return false;
    }
    const HRBuildStep* step = stepAt(compo, k);
    // With a step range of SegA = 2 to SegB = 4, the left side accepts indices 0 and 1 and the
    // right side 5 and up. Segments inside the range are refused on both sides. Without a valid
    // step nothing counts as beyond, so that case also ends in the out-of-bounds message.
    const bool beyond = step && (side == HRActionSide_Right ? g > step->SegB : g < step->SegA);
    if (!beyond) {
        message.appendFormat("SegIndex %d out of bounds", g);
        return false;
    }
    if (!compo.segment(g)->findSegState(stateName)) {
        message.appendFormat("Unknown segment '%s' at state '%s'", segName, stateName ? stateName : "");
        return false;
    }
    return true;
}

void hrStepCalcSegmentNames(const AComponent& compo, int k, int side, AIStringList& names) {
    names.clear();
    const HRBuildStep* step = stepAt(compo, k);
    if (!step)
        return;
    if (side == HRActionSide_Right) {
        // Counting up from SegB + 1 puts the segment next to the joint first.
        for (int i = std::max(step->SegB + 1, 0); i < compo.segmentCount(); ++i)
            names.append(compo.segment(i)->Name, -1);
    } else {
        // Counting down gives the same nearest-first order on the left: SegA = 3 lists 2, 1, 0.
        // The minimum keeps the start inside the component when SegA exceeds the segment count.
        for (int i = std::min(step->SegA, compo.segmentCount()) - 1; i >= 0; --i)
            names.append(compo.segment(i)->Name, -1);
    }
}

bool hrStepCalcTargetNames(const AComponent& compo, const HRMarkerArray& markers, const char* segName,
                           const char* stateName, AIStringList& names) {
    names.clear();
    const HRSegment* seg = compo.segment(compo.findSegment(segName));
    const HRSegState* state = seg ? seg->findSegState(stateName) : nullptr;
    if (!state)
        return false;
    // Points go in before markers, so a name borne by both appears once, at the point's place.
    // hrStepCalcTarget resolves such a name to the point as well.
    auto addOnce = [&names](const AIString& name) {
        if (!names.find(name))
            names.append(name, -1);
    };
    for (const HRSegPoint& p : state->Points)
        addOnce(p.Name);
    for (int i = 0; i < markers.count(); ++i)
        if (isJointFaceMarkerOn(*markers.at(i), compo, segName))
            addOnce(markers.at(i)->Name);
    return true;
}

bool hrStepCalcMarker(const HRMarkerArray& markers, const char* reference, AiPoint3D& pos) {
    HRMarkerRef ref;
    ref.split(reference);
    return markers.stagePosition(ref.MarkerName.text(), ref.StageName.text(), pos);
}

bool hrStepCalcTarget(const AComponent& compo, const HRMarkerArray& markers, int k, int side, const HRStepCalc& calc,
                      AiPoint3D& pos, AIString& message) {
    // The || stops at the first refusal, so message receives one reason, and the segment is not
    // examined for a state that was already refused.
    if (!hrCheckStepCalcState(compo, k, calc.StateName.text(), message) ||
        !hrCheckStepCalcSegment(compo, k, side, calc.SegName.text(), calc.StateName.text(), message))
        return false;
    const HRSegment* seg = compo.segment(compo.findSegment(calc.SegName.text()));
    const HRSegState* state = seg ? seg->findSegState(calc.StateName.text()) : nullptr;
    if (!state) {
        message.append("internal error");
        return false;
    }
    // Control points take precedence: a joint-face marker of the same name is reached only when
    // the state has no such point.
    if (state->findPointPos(calc.CpName.text(), pos))
        return true;
    for (int i = 0; i < markers.count(); ++i) {
        const HRMarker& m = *markers.at(i);
        if (!isJointFaceMarkerOn(m, compo, calc.SegName.text()) || !(m.Name == calc.CpName))
            continue;
        // A marker of the right name but without this stage does not end the search; a later one
        // may still have it. pos is written only once a stage is found.
        if (const HRMarkerStage* stage = m.findStage(calc.StateName.text())) {
            pos = stage->Pos;
            return true;
        }
    }
    message.appendFormat("Invalid CPoint '%s'", calc.CpName.text());
    return false;
}

// ---- joint system ------------------------------------------------------------------------------------------------

AIString hrJointLabel(const AComponent& compo, int id) {
    AIString label;
    // For three segments the ids are 0 for the start of the first, 1 and 2 for the inner joints
    // and 3 for the end of the last. The n > 0 tests keep an empty component from asking for a
    // segment at id 0 or at id n.
    const int n = compo.segmentCount();
    if (id == -1) {
        label = "Global";
    } else if (n > 0 && id == 0) {
        const HRSegment* s = compo.segment(0);
        label.appendFormat("Start of seg.1: '%s', station %.2lf", s->Name.text(), s->StationSt);
    } else if (id > 0 && id < n) {
        const HRSegment* a = compo.segment(id - 1);
        const HRSegment* b = compo.segment(id);
        // The id equals the 1-based number of the segment left of the joint, and the station shown
        // is that segment's end.
        label.appendFormat("Betw. seg.%d: '%s' and seg.%d: '%s', station %.2lf", id, a->Name.text(), id + 1,
                           b->Name.text(), a->StationEn);
    } else if (n > 0 && id == n) {
        const HRSegment* s = compo.segment(n - 1);
        label.appendFormat("End of seg.%d: '%s', station %.2lf", n, s->Name.text(), s->StationEn);
    }
    return label;
}

HRJointSystem hrStepCalcJointSystem(const AComponent& compo, int id) {
    HRJointSystem joint;
    joint.Label = hrJointLabel(compo, id);
    if (id == -1)
        return joint;
    CPLocSystem3D start, end;
    // An empty label marks an id out of range, so the label has to be made before this lookup.
    // Except at id 0, the joint is the end of the segment to its left: id 2 uses segment index 1
    // and its end system.
    const HRSegment* seg = joint.Label.isEmpty() ? nullptr : compo.segment(id == 0 ? 0 : id - 1);
    if (!seg || !seg->getStateSystems(kSetOut, start, end)) {
        joint.Label = "Invalid input!";
        return joint;
    }
    joint.Sys = id == 0 ? start : end;
    joint.Active = true;
    joint.Label.appendFormat(", axis system based on state '%s'", kSetOut);
    return joint;
}

void hrJointChoiceLabels(const AComponent& compo, AIStringList& labels) {
    labels.clear();
    // The upper bound is inclusive because the end of the last segment has the segment count as
    // its id. Each id travels as the item's tag, from which hrJointIdFromLabel reads it back.
    for (int id = -1; id <= compo.segmentCount(); ++id) {
        const AIString label = hrJointLabel(compo, id);
        if (!label.isEmpty())
            labels.append(label, id);
    }
}

int hrJointIdFromLabel(const AComponent& compo, const char* label) {
    AIStringList labels;
    hrJointChoiceLabels(compo, labels);
    // The text is compared with freshly made labels, so one kept from before a segment was renamed
    // or its station changed no longer matches. The -1 returned then is also the id of "Global".
    const AIStringListItem* item = label ? labels.find(AIString(label)) : nullptr;
    return item ? item->tag : -1;
}

// ---- pre-calculation ---------------------------------------------------------------------------------------------

const char* hrPreCalcTitle(int result) {
    switch (result) {
        case HRPreCalc_UnknownTarget:
            return "Internal error";
        case HRPreCalc_NoEffect:
            return "Action without Effect";
        case HRPreCalc_ActionFailed:
        case HRPreCalc_Twist:
            return "Error when Calculating Action System";
        default:
            return "";
    }
}

bool hrWedgesFromAction(const CPLocSystem3D& A, const HRShimPositions& onSeg, int side, double t[3]) {
    AiPoint3D X = cpVecCross(A.dirY, A.dirZ);
    cpVecNormalize(X);
    // X.x is the cosine of the angle between the plane's normal and the face's x axis, and 0.5 is
    // the cosine of 60 degrees. The test also keeps the division below away from zero and runs
    // before t is written.
    if (X.x < kHRShimMinNormalX)
        return false;
    const double d = cpVecDot(X, A.origin);
    const AiPoint3D* face[3] = {&onSeg.Pos0St, &onSeg.Pos1St, &onSeg.Pos2St};
    for (int i = 0; i < 3; ++i) {
        // Where the new joint plane crosses the line through shim i along x: the wedge, pointing away from the
        // bridge segment's face on either side.
        const double x = (d - X.y * face[i]->y - X.z * face[i]->z) / X.x;
        // With X = (0.8, 0, 0.6), the origin at zero and a shim at z = 0.1, x is -0.06 / 0.8 =
        // -0.075: a thickness of 0.075 on the left side and -0.075 on the right.
        t[i] = side == HRActionSide_Left ? -x : x;
    }
    return true;
}

HRPreCalcResult hrPreCalculateShims(const AComponent& compo, const HRShimDef& def, int s, int side,
                                    const HRStepCalc& calc, const AiPoint3D& marker, const AiPoint3D& target,
                                    double t[3], AIString& error) {
    const int g = compo.findSegment(calc.SegName.text());
    if (g < 0) {
        error = kUnknownTarget;
        return HRPreCalc_UnknownTarget;
    }
    // The target's segment has to lie beyond the joint, since only that part turns with the
    // wedges. A target on the bridge segment itself, g == s, is refused too.
    if (side == HRActionSide_Left ? !(g < s) : !(g > s)) {
        error = "Action on this segment will not move target position!\nChoose another segment to calculate action!";
        return HRPreCalc_NoEffect;
    }
    const HRSegment* bridge = compo.segment(s);
    const HRSegState* state = bridge ? bridge->findSegState(calc.StateName.text()) : nullptr;
    if (!state) {
        error = kUnknownTarget;
        return HRPreCalc_UnknownTarget;
    }
    // The joint face of the bridge segment in the target's state; the shim system is stored in its coordinates.
    const CPLocSystem3D& F = side == HRActionSide_Left ? state->SysStart : state->SysEnd;
    const CPLocSystem3D H = cpComposeSystems(def.LocSystem3D, F);
    AIString message;
    // The marker is taken relative to the bare face F, the target relative to the present shim
    // system H. The action thus stands for the whole new joint plane and replaces the present
    // shims, so the wedges are full thicknesses from the face, not additions.
    const CPLocSystem3D A = calcActionSystem(cpGlobalToLocal(marker, F), cpGlobalToLocal(target, H), message);
    // Failure shows only as text in message; A must not be used then.
    if (!message.isBlank()) {
        error = message;
        return HRPreCalc_ActionFailed;
    }
    if (!hrWedgesFromAction(A, def.ShimOnSeg, side, t)) {
        error = "Needed action would cause plane twist of more than 60 degrees!";
        error.append("\nAlter current segment, marker or target!");
        return HRPreCalc_Twist;
    }
    return HRPreCalc_Done;
}
