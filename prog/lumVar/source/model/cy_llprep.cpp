/*
 * Works out what a sequence's bulkhead alignment comes to at a segment joint, puts alignments into
 * words, and handles the names of long-line preparations. The joint queries supply the frame,
 * hints and control points that cyEvaluateJointBHAlign takes. It evaluates the translation and
 * then the rotation, independently of one another, with the numbers going into the alignment and
 * the texts and states into the evaluation record. cyJointBHAlignText computes nothing and prints
 * the numbers the alignment holds at that moment.
 */
#include "model/cy_llprep.h"

#include "model/cy_segqueries.h"
#include "model/cy_settings.h"

#include <cmath>

CPLocSystem3D cyJointFrame(const FinSegment& segment, int jointSide) {
    return jointSide == 0 ? segment.m_sysCCStart : cpTurnedSystem(segment.m_sysCCEnd);
}

const CYTopoHintList& cyJointHints(const FinSegment& segment, int jointSide) {
    return jointSide == 0 ? segment.m_topoHintsStart : segment.m_topoHintsEnd;
}

void cyJointControlPoints(NamedPointList& out, const FinSegment& segment, int jointSide) {
    out.clear();
    // With no sub-segments the end side would ask for sub-segment -1.
    if (segment.countSub() <= 0)
        return;
    const FinSegSub& sub = segment.sub(jointSide == 0 ? 0 : segment.countSub() - 1);
    // The side number is compared with SegPos directly, so it must be exactly 0 or 1 here, whereas
    // cyJointFrame takes anything but 0 as the end.
    for (const ControlPoint3D& cp : sub.m_cps)
        if (cp.m_segPos == jointSide)
            out.append(cp.m_name, cp.m_posGlobal);
}

namespace {

// The formatted length kept apart: the settings' scratch text holds only the last one.
AIString lengthText(CYSettings& settings, double metres) {
    return AIString(settings.formatLength(metres));
}

// The global position of a control point of the joint; false when there is none of that name.
bool jointCp(const NamedPointList& cps, const AIString& name, AiPoint3D& out) {
    const CYNamedPoint* point = cps.find(name);
    if (point)
        out = point->m_pos;
    return point != nullptr;
}

void evaluateTranslation(CYJointAlignEval& out, CYJointBHAlign& align, const NamedPointList& jointCps,
                         const CYTopoHintList& jointHints, const CPLocSystem3D& frame, CYSettings& settings) {
    AiPoint3D point;
    bool found = false;
    switch (align.m_transActive) {
        case CYBHPlaneMode_Inactive:
            out.m_transStatus = CYAlignEval_Unused;
            out.m_transText.append("unused");
            return;
        case CYBHPlaneMode_ByCp:
            found = jointCp(jointCps, align.m_cpTransName, point);
            if (!found)
                out.m_transText.appendFormat("unknown cp '%s'", align.m_cpTransName.text());
            break;
        case CYBHPlaneMode_ByCSSurface:
            found = cyFindJointPointGlobal(jointHints, CYJointPoint_Cent, point);
            break;
        default:
            break;
    }
    // The state was set to Failed before the call, so leaving here reports the failure and keeps
    // the old y and z.
    if (!found)
        return;
    const AiPoint3D local = cpGlobalToLocal(point, frame);
    align.m_y = local.y;
    align.m_z = local.z;
    out.m_transStatus = CYAlignEval_Computed;
    const AIString y = lengthText(settings, align.m_y);
    const AIString z = lengthText(settings, align.m_z);
    out.m_transText.appendFormat(" vector y %s z %s", y.text(), z.text());
}

void evaluateRotation(CYJointAlignEval& out, CYJointBHAlign& align, const NamedPointList& jointCps,
                      const CYTopoHintList& jointHints, const CPLocSystem3D& frame) {
    AiPoint3D p1, p2;
    bool found1 = false, found2 = false;
    switch (align.m_rotType) {
        case CYJointBHRotType_None:
            out.m_rotStatus = CYAlignEval_Unused;
            out.m_rotText.append("unused");
            return;
        case CYJointBHRotType_Rotate:
            found1 = jointCp(jointCps, align.m_cpRotName1, p1);
            found2 = jointCp(jointCps, align.m_cpRotName2, p2);
            // Both names are looked up before either is reported, so two unknown points show up in
            // one pass.
            if (!found1)
                out.m_rotText.appendFormat("unknown cp '%s' ", align.m_cpRotName1.text());
            if (!found2)
                out.m_rotText.appendFormat("unknown cp '%s'", align.m_cpRotName2.text());
            break;
        case CYJointBHRotType_AlignToFront:
        case CYJointBHRotType_ByCSSurface:
            found1 = cyFindJointPointGlobal(jointHints, CYJointPoint_F0, p1);
            found2 = cyFindJointPointGlobal(jointHints, CYJointPoint_F1, p2);
            break;
        default:
            break;
    }
    if (!found1 || !found2)
        return;
    const AiPoint3D l1 = cpGlobalToLocal(p1, frame);
    const AiPoint3D l2 = cpGlobalToLocal(p2, frame);
    double dy = l2.y - l1.y;
    double dz = l2.z - l1.z;
    // The direction is taken towards positive y, so the order of the two points does not matter.
    if (dy < 0.0) {
        // Points (y 2, z 1) and (y 0, z 0) give dy -2 and dz -1, flipped to 2 and 1: asin(1 / sqrt
        // 5), about 26.565 degrees, as in the other order.
        dy = -dy;
        dz = -dz;
    }
    const double squared = dy * dy + dz * dz;
    // Compared squared: 1e-10 is a distance of 0.01 mm in the y-z plane. Points that differ in
    // local x alone also end here, and the division below cannot be by zero.
    if (squared < kCyAlignSamePoints) {
        out.m_rotText.append("singularity, same points");
        return;
    }
    // dy is not negative here, so the arc sine covers the whole range from -90 to 90 degrees;
    // radians are stored, degrees shown.
    align.m_rotRad = std::asin(dz / std::sqrt(squared));
    out.m_rotStatus = CYAlignEval_Computed;
    out.m_rotText.appendFormat(" %.3lf Deg", align.m_rotRad * 180.0 / kCpPi);
}

} // namespace

void cyEvaluateJointBHAlign(CYJointAlignEval& out, CYJointBHAlign& align, const NamedPointList& jointCps,
                            const CYTopoHintList& jointHints, const CPLocSystem3D& frame, CYSettings& settings) {
    out.m_rotText = "Rotation: ";
    out.m_transText = "Translation: ";
    // Failed comes first, so the two evaluators need to set a state only on success or when the
    // part is unused.
    out.m_rotStatus = CYAlignEval_Failed;
    out.m_transStatus = CYAlignEval_Failed;
    evaluateTranslation(out, align, jointCps, jointHints, frame, settings);
    evaluateRotation(out, align, jointCps, jointHints, frame);
}

void cyJointBHAlignText(AIString& text, const CYJointBHAlign& align, CYSettings& settings) {
    text.appendFormat("Rotation type '%s' ", cyJointBHRotTypeText(align.m_rotType));
    if (align.m_rotType == CYJointBHRotType_Rotate)
        text.appendFormat("cp1 '%s', cp2 '%s' ", align.m_cpRotName1.text(), align.m_cpRotName2.text());
    // The angle is the stored one, printed even if the last evaluation failed.
    if (align.m_rotType != CYJointBHRotType_None)
        text.appendFormat(" %.3lf Deg ", align.m_rotRad * 180.0 / kCpPi);
    text.appendFormat("Translation type '%s' ", cyBHPlaneModeText(align.m_transActive));
    if (align.m_transActive == CYBHPlaneMode_ByCp)
        text.appendFormat("cp '%s' ", align.m_cpTransName.text());
    if (align.m_transActive != CYBHPlaneMode_Inactive) {
        const AIString unit = cyUnitsLabel(settings.TypeOfUnits);
        const AIString y = lengthText(settings, align.m_y);
        const AIString z = lengthText(settings, align.m_z);
        text.appendFormat(" vector y %s %s z %s %s", y.text(), unit.text(), z.text(), unit.text());
    }
}

AIString cyDefaultLLPrepName(const AIStringList& usedNames) {
    AIString name("DefLLPrep");
    for (int n = 1; usedNames.find(name); ++n) {
        // Rebuilt from the bare name so that suffixes do not pile up: with "DefLLPrep" and
        // "DefLLPrep (1)" taken, the result is "DefLLPrep (2)".
        name = "DefLLPrep";
        name.appendFormat(" (%d)", n);
    }
    return name;
}

void cyLLPrepUsedNames(const BridgeInfo& bridge, const char* edited, AIStringList& prepNames, AIStringList& seqNames) {
    // Counts as already skipped when edited is null, so no name is compared with null below.
    bool editedSkipped = edited == nullptr;
    for (const CYLongLinePrep& prep : bridge.m_longLinePreps) {
        if (!editedSkipped && prep.m_name == edited) {
            editedSkipped = true;
            // The sequence names of the edited preparation are left out together with its own
            // name.
            continue;
        }
        prepNames.append(prep.m_name, 0);
        for (const CastSeqInfo& seq : prep.m_sequences)
            seqNames.append(seq.m_name, 0);
    }
}
