/*
 * Places a bulkhead at one joint of an already cast segment. The definition names a segment and a
 * station side; from these come the joint, its frame and its topology points. cyBHAlignmentChoices
 * lists what can be chosen at that joint and corrects choices that are no longer possible.
 * cyComputeBHAlignment then resolves translation and rotation from points expressed in the joint's
 * frame, stores them in the definition and, with those values, fills the points of a joint
 * bulkhead and the system and points of a mould. The alignment has to be resolved before points or
 * system are derived, as both read the stored values.
 */
#include "setup/cy_bhbysegcore.h"

#include "model/cy_gridvec3core.h"
#include "model/cy_segqueries.h"
#include "model/cy_segstate.h"
#include "model/cy_settings.h"

#include <algorithm>
#include <cmath>
#include <vector>

// Returns the first segment in list order whose tag equals the text and whose state is at least
// minState; null entries in the list are passed over.
FinSegment* cyFindSegmentByLabel(const char* text, const FinSegmentList* segments, int minState) {
    if (!text || !*text || !segments)
        return nullptr;
    for (FinSegment* segment : *segments)
        if (segment && segment->m_state >= minState && cySegmentTag(segment) == text)
            return segment;
    return nullptr;
}

// The comparison is with the fixed English text, so a translated entry would be looked up as a
// segment label.
bool cyBHSegNameIsNone(const AIString& segName) {
    return segName.isBlank() || segName == "No Segment";
}

// segDir 1 means the joint at the higher station and 0 the one at the lower, whichever way the
// segment runs. With start 100 and end 103, segDir 1 gives the end joint; with start 103 and end
// 100 it gives the start joint. Equal stations count as the end not being higher.
bool cyBHChoosesEndJoint(const FinSegment& segment, int segDir) {
    const bool endIsHigher = segment.m_stationEnd > segment.m_stationStart;
    return endIsHigher ? segDir == 1 : segDir == 0;
}

// The start joint's system is turned and the end joint's is not, so coordinates in this frame must
// not be mixed with ones taken directly in m_sysACStart.
CPLocSystem3D cyBHJointFrame(const FinSegment& segment, bool endJoint) {
    return endJoint ? segment.m_sysACEnd : cpTurnedSystem(segment.m_sysACStart);
}

// The reference points into the segment and is valid as long as the segment is.
const CYTopoHintList& cyBHJointPoints(const FinSegment& segment, bool endJoint) {
    return endJoint ? segment.m_topoHintsEnd : segment.m_topoHintsStart;
}

// The order matches segDir: item 0 is the lower station, item 1 the higher. Stations 103 and 100
// give "Sta 100.0" and "Sta 103.0"; without a segment two general texts hold the places.
void cyBHStationItems(const FinSegment* segment, AIStringList& items) {
    items.clear();
    if (!segment) {
        items.append("Lower station", 0);
        items.append("Higher station", 0);
        return;
    }
    const double lower = std::min(segment->m_stationStart, segment->m_stationEnd);
    const double higher = std::max(segment->m_stationStart, segment->m_stationEnd);
    AIString text;
    text.appendFormat("Sta %.1lf", lower);
    items.append(text, 0);
    text.clear();
    text.appendFormat("Sta %.1lf", higher);
    items.append(text, 0);
}

namespace {

bool hasJointPoint(const CYTopoHintList& points, int kind) {
    AiPoint3D unused;
    return cyFindJointPointGlobal(points, kind, unused);
}

// A name that is not in the list gives way to the first one, or to an empty text when the list has
// none.
void keepChoiceInList(AIString& choice, const AIStringList& names) {
    if (names.find(choice))
        return;
    if (names.first())
        choice = names.first()->text;
    else
        choice.clear();
}

// A control point of the segment with the sub-segment it belongs to.
struct BHCpEntry {
    int m_subIndex;
    // Points into the segment's own list, so the entries are good only while the segment's control
    // points stay unchanged.
    const ControlPoint3D* m_cp;
};

// Every control point not skipped, sub-segment by sub-segment; reversed by (sub-segment, SegPos) when the end
// joint is chosen, or the start joint with ResortCP, so that the points run away from the chosen joint.
std::vector<BHCpEntry> orderedControlPoints(const FinSegment& segment, bool endJoint, int resortCP) {
    std::vector<BHCpEntry> list;
    for (int i = 0; i < segment.countSub(); ++i)
        for (const ControlPoint3D& cp : segment.sub(i).m_cps)
            if (!cp.m_posRealSkipped)
                list.push_back({i, &cp});
    const bool reverse = resortCP == 0 ? endJoint : !endJoint;
    // The stable sort keeps points of equal sub-segment and SegPos in their stored order: a (0,
    // 0), b (0, 0), c (1, 1) becomes c, a, b. Without reversal the list is not sorted at all and
    // keeps the stored order.
    if (list.size() > 1 && reverse)
        std::stable_sort(list.begin(), list.end(), [](const BHCpEntry& a, const BHCpEntry& b) {
            if (a.m_subIndex != b.m_subIndex)
                return a.m_subIndex > b.m_subIndex;
            return a.m_cp->m_segPos > b.m_cp->m_segPos;
        });
    return list;
}

// Returns the first entry of that name, as a pointer into the vector, which must not change while
// it is used.
const BHCpEntry* findEntry(const std::vector<BHCpEntry>& list, const AIString& name) {
    for (const BHCpEntry& entry : list)
        if (entry.m_cp->m_name == name)
            return &entry;
    return nullptr;
}

// Where a joint point is missing the result says so as it does for a control point.
void appendUnknown(AIString& text, const char* name, bool trailingBlank) {
    // The trailing blank parts this text from a second one when both rotation points are missing.
    text.appendFormat(trailingBlank ? "unknown cp '%s' " : "unknown cp '%s'", name);
}

// What the resolving steps share about one joint: the segment, the joint's frame and its topology
// points. It holds pointers and is meant to live no longer than one computation.
struct JointContext {
    const FinSegment* m_segment;
    CPLocSystem3D m_frame;
    const CYTopoHintList* m_jointPoints;

    AiPoint3D cpInFrame(const ControlPoint3D& cp) const {
        // m_posReal is in the casting system, so it goes to global coordinates first and from
        // there into the joint's frame.
        return cpGlobalToLocal(cpLocalToGlobal(cp.m_posReal, m_segment->m_sysCastAC), m_frame);
    }
    // Leaves out untouched when the joint has no point of this kind.
    bool jointPointInFrame(int kind, AiPoint3D& out) const {
        AiPoint3D global;
        if (!cyFindJointPointGlobal(*m_jointPoints, kind, global))
            return false;
        out = cpGlobalToLocal(global, m_frame);
        return true;
    }
};

// Takes the shift from a named control point or from the joint's Cent point. When the point is
// missing, it returns before the status and the shift are written.
void resolveTranslation(CYJointBHAlign& align, const JointContext& joint, const std::vector<BHCpEntry>& cps,
                        CYSettings* settings, CYBHAlignResult& result) {
    if (align.m_transActive == CYBHPlaneMode_Inactive) {
        result.m_transStatus = CYBHAlign_Unused;
        result.m_transText.append("unused");
        return;
    }
    AiPoint3D p;
    if (align.m_transActive == CYBHPlaneMode_ByCp) {
        const BHCpEntry* entry = findEntry(cps, align.m_cpTransName);
        if (!entry) {
            appendUnknown(result.m_transText, align.m_cpTransName.text(), false);
            return;
        }
        p = joint.cpInFrame(*entry->m_cp);
    } else if (!joint.jointPointInFrame(CYJointPoint_Cent, p)) {
        appendUnknown(result.m_transText, "Cent", false);
        return;
    }
    // The x coordinate is dropped: the shift stays in the plane of the frame's y and z axes.
    align.m_y = p.y;
    align.m_z = p.z;
    result.m_transStatus = CYBHAlign_Resolved;
    // Without settings the text has no numbers in it; the stored shift is the same.
    AIString y = settings ? settings->formatLength(align.m_y) : "";
    AIString z = settings ? settings->formatLength(align.m_z) : "";
    result.m_transText.appendFormat(" vector y %s z %s", y.text(), z.text());
}

// Takes the angle of the line through two points, seen in the joint's y-z plane. When a point is
// missing or the two coincide, m_rotRad is not written and the text tells why.
void resolveRotation(CYJointBHAlign& align, const JointContext& joint, const std::vector<BHCpEntry>& cps,
                     CYBHAlignResult& result) {
    if (align.m_rotType == CYJointBHRotType_None) {
        result.m_rotStatus = CYBHAlign_Unused;
        result.m_rotText.append("unused");
        return;
    }
    AiPoint3D a, b;
    bool foundA, foundB;
    const char* nameA;
    const char* nameB;
    if (align.m_rotType == CYJointBHRotType_Rotate) {
        nameA = align.m_cpRotName1.text();
        nameB = align.m_cpRotName2.text();
        const BHCpEntry* ea = findEntry(cps, align.m_cpRotName1);
        const BHCpEntry* eb = findEntry(cps, align.m_cpRotName2);
        foundA = ea != nullptr;
        foundB = eb != nullptr;
        if (ea)
            a = joint.cpInFrame(*ea->m_cp);
        if (eb)
            b = joint.cpInFrame(*eb->m_cp);
    } else {
        // AlignToFront and ByCSSurface take the joint's topology points; a joint without them is unresolved.
        nameA = "F0";
        nameB = "F1";
        foundA = joint.jointPointInFrame(CYJointPoint_F0, a);
        foundB = joint.jointPointInFrame(CYJointPoint_F1, b);
    }
    if (!foundA)
        appendUnknown(result.m_rotText, nameA, true);
    if (!foundB)
        appendUnknown(result.m_rotText, nameB, false);
    // The return comes after both tests, so the text can name both missing points.
    if (!foundA || !foundB)
        return;
    double dy = b.y - a.y;
    double dz = b.z - a.z;
    // Turning the line to positive y makes the order of the two points irrelevant and keeps the
    // angle within 90 degrees either way. For a line with dy of exactly 0 the order still decides
    // the sign.
    if (dy < 0.0) {
        dy = -dy;
        dz = -dz;
    }
    const double len2 = dy * dy + dz * dz;
    // Compares the squared length, so points that nearly coincide are turned away before the
    // division by the length.
    if (len2 < kCyBHMinRotDist2) {
        result.m_rotText.append("singularity, same points");
        return;
    }
    // Kept in radians; the text alone is in degrees. From a (4, 3) to b (0, 0) the differences -4
    // and -3 become 4 and 3, and asin(3 / 5) gives 36.870 degrees.
    align.m_rotRad = cpAsin(dz / std::sqrt(len2));
    result.m_rotStatus = CYBHAlign_Resolved;
    result.m_rotText.appendFormat(" %.3lf Deg", align.m_rotRad * 180.0 / kCpPi);
}

// Replaces the old points with the control points in the order of cps, each taken into the joint's
// frame and then through the alignment, which must have been resolved before.
void fillBulkheadPoints(NamedPointList& points, const JointContext& joint, const std::vector<BHCpEntry>& cps,
                        const CYJointBHAlign& align) {
    points.clear();
    for (const BHCpEntry& entry : cps) {
        AiPoint3D p;
        align.apply(p, joint.cpInFrame(*entry.m_cp));
        points.append(entry.m_cp->m_name, p);
    }
}

// The mould's bulkhead system: the chosen joint's frame placed in the yard, then moved and turned by the
// alignment, so that the points stored relative to it stand where the joint's points stood.
CPLocSystem3D mouldSystemAtJoint(const FinSegment& segment, bool endJoint, const CYJointBHAlign& align) {
    CPLocSystem3D sys;
    // A segment of the mould "Local" gets no yard system; the default one is the starting point
    // then.
    if (segment.m_mouldName != "Local")
        sys = cpTurnedSystem(endJoint ? segment.yardSystemForDownCast() : segment.yardSystemForUpCast());
    // The shift runs along the axes as they are before the turn. After the turn the same m_y and
    // m_z would lead to another origin.
    if (align.usesTranslation()) {
        cpVecAddScaledTo(sys.origin, sys.dirY, align.m_y);
        cpVecAddScaledTo(sys.origin, sys.dirZ, align.m_z);
    }
    if (align.hasRotation()) {
        // Taken before either axis changes, so that both turn about the same vector.
        const AiPoint3D x = cpVecCross(sys.dirY, sys.dirZ);
        sys.dirY = cpVecRotateAboutAxis(sys.dirY, x, align.m_rotRad);
        sys.dirZ = cpVecRotateAboutAxis(sys.dirZ, x, align.m_rotRad);
    }
    return sys;
}

} // namespace

// Also changes def: a surface choice whose points the joint lacks goes back to none or inactive,
// and control point names that are not on offer are replaced. Without a segment, or with one that
// has no sub-segments, the lists end up empty and def is left alone.
void cyBHAlignmentChoices(const FinSegment* segment, CYBulkheadBySeg& def, AIStringList& rotTypes,
                          AIStringList& transTypes, AIStringList& cpNames) {
    rotTypes.clear();
    transTypes.clear();
    cpNames.clear();
    if (!segment || segment->countSub() <= 0)
        return;
    const bool endJoint = cyBHChoosesEndJoint(*segment, def.m_segDir);
    const CYTopoHintList& jointPoints = cyBHJointPoints(*segment, endJoint);
    CYJointBHAlign& align = def.m_jointBHAlign;

    rotTypes.append(cyJointBHRotTypeText(CYJointBHRotType_None), 0);
    rotTypes.append(cyJointBHRotTypeText(CYJointBHRotType_Rotate), 0);
    // The surface rotation needs both F0 and F1, since resolveRotation draws its line through
    // them.
    if (hasJointPoint(jointPoints, CYJointPoint_F0) && hasJointPoint(jointPoints, CYJointPoint_F1))
        rotTypes.append(cyJointBHRotTypeText(CYJointBHRotType_ByCSSurface), 0);
    else if (align.m_rotType == CYJointBHRotType_ByCSSurface)
        align.m_rotType = CYJointBHRotType_None;

    transTypes.append(cyBHPlaneModeText(CYBHPlaneMode_Inactive), 0);
    transTypes.append(cyBHPlaneModeText(CYBHPlaneMode_ByCp), 0);
    if (hasJointPoint(jointPoints, CYJointPoint_Cent))
        transTypes.append(cyBHPlaneModeText(CYBHPlaneMode_ByCSSurface), 0);
    else if (align.m_transActive == CYBHPlaneMode_ByCSSurface)
        align.m_transActive = CYBHPlaneMode_Inactive;

    // The points on offer lie on the joint itself: with three sub-segments the end joint takes
    // sub(2) and SegPos 1, the start joint sub(0) and SegPos 0.
    const FinSegSub& sub = segment->sub(endJoint ? segment->countSub() - 1 : 0);
    const int segPos = endJoint ? 1 : 0;
    for (const ControlPoint3D& cp : sub.m_cps)
        if (cp.m_segPos == segPos && !cp.m_posRealSkipped)
            cpNames.append(cp.m_name, 0);

    // Must follow the filling of cpNames. After a change to the other joint, the old names are
    // typically not in the new list and are replaced here.
    keepChoiceInList(align.m_cpRotName1, cpNames);
    keepChoiceInList(align.m_cpRotName2, cpNames);
    keepChoiceInList(align.m_cpTransName, cpNames);
}

// def is both input and output: the name text, shift and angle are written back to it. The joint
// bulkhead and the mould are optional; with both null the call just resolves the alignment and its
// texts.
CYBHAlignResult cyComputeBHAlignment(CYBulkheadBySeg& def, const FinSegmentList* segments, CYSettings* settings,
                                     CYJointBulkhead* jointBulkhead, CYMould* mould) {
    CYBHAlignResult result;
    result.m_rotText = "Rotation: ";
    result.m_transText = "Translation: ";
    // Returns before the targets are touched, so without a segment name the bulkhead or mould
    // keeps its present points and system.
    if (cyBHSegNameIsNone(def.m_segName)) {
        result.m_rotStatus = CYBHAlign_Unused;
        result.m_transStatus = CYBHAlign_Unused;
        result.m_rotText.append("unused");
        result.m_transText.append("unused");
        return result;
    }
    const FinSegment* segment = cyFindSegmentByLabel(def.m_segName.text(), segments, FinSegState_AsCast);
    if (!segment) {
        result.m_rotText.append("unknown segment");
        result.m_transText.append("unknown segment");
        return result;
    }
    const bool endJoint = cyBHChoosesEndJoint(*segment, def.m_segDir);
    const JointContext joint{segment, cyBHJointFrame(*segment, endJoint), &cyBHJointPoints(*segment, endJoint)};
    const std::vector<BHCpEntry> cps = orderedControlPoints(*segment, endJoint, def.m_resortCP);

    AIString station;
    cyFormatNumber(endJoint ? segment->m_stationEnd : segment->m_stationStart, 1, station);
    // Rebuilt at each run from the label and the chosen joint's station to one decimal, so it
    // follows a change of segDir.
    def.m_segNameText = def.m_segName;
    def.m_segNameText.append(" St: ");
    def.m_segNameText.append(station);

    CYJointBHAlign& align = def.m_jointBHAlign;
    // Both steps write to align, which the point lists and the mould system below read.
    resolveTranslation(align, joint, cps, settings, result);
    resolveRotation(align, joint, cps, result);

    if (jointBulkhead)
        fillBulkheadPoints(jointBulkhead->m_points, joint, cps, align);
    if (mould) {
        // A long-line mould receives the result in m_secBHSys and m_secBHPoints, a short-line one
        // in m_bhSys and m_mouldPoints. System and points are replaced together because the points
        // are relative to the system.
        const bool longLine = mould->m_longLineCast != CYLongLineKind_ShortLine;
        (longLine ? mould->m_secBHSys : mould->m_bhSys) = mouldSystemAtJoint(*segment, endJoint, align);
        fillBulkheadPoints(longLine ? mould->m_secBHPoints : mould->m_mouldPoints, joint, cps, align);
    }
    return result;
}
