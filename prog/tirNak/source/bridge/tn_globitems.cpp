// Global points, global lines and target lines of a bridge placed into its segment sketches, and the tendons of
// its groups added to the bridge sketch.
#include "ai_stringlist.h"
#include "bridge/bibridges.h"
#include "bridge/biseggroup.h"
#include "model/tirnak_project.h"
#include "model/tn_log.h"
#include "model/tn_projsetting.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {

// Resolves the formulas of a bridge's global items and writes the items into the sketches of the
// segments they name. resolve must run first, as buildGlobalItemsToSketch reads the coordinate
// values and the reference system it leaves behind. The segment sketches must already have their
// names and face points, because items are located by name and a target line starts at a
// setting-out point of the sketch. Items go into two parallel sets of lists, design and
// precambered positions. addGroupTendons works apart from this and gathers a group's tendon
// polylines into the bridge sketch.
const double kPi = 3.141592653589793;

} // namespace

// Goes through all formulas even after one fails and adds up their results; a total of zero makes
// the items valid. The reference system is built in either case.
int BridgeGlobItems::resolve(TNValueTree* values, AIStringList* log, TNNameSet* usedNames) {
    TNResolveCount count;
    // Every coordinate is a place: one that comes to no place a bridge stands at is an error of its formula.
    auto place = [&](TNFormula& formula, const char* prefix, int kind, int i) {
        count.add(formula.resolvePlace(values, log, prefix, usedNames, tnGlobCoordinateTag(kind),
                                       tnGlobCoordinateAttribute(kind, i)));
    };
    for (BridgeGlobItem& item : m_globPoints)
        for (int i = 0; i < 3; ++i)
            place(item.m_point[i], "BridgeGlobItems global point ", 0, i);
    // Six coordinates are two end points of three each. A target line has only three, because its
    // other end is a setting-out point of the segment.
    for (BridgeGlobItem& item : m_globLines)
        for (int i = 0; i < 6; ++i)
            place(item.m_point[i], "BridgeGlobItems global line ", 1, i);
    for (BridgeGlobItem& item : m_targLines)
        for (int i = 0; i < 3; ++i)
            place(item.m_point[i], "BridgeGlobItems target line ", 2, i);
    for (int i = 0; i < 3; ++i) {
        place(m_refPos[i], "BridgeGlobItems RefPos ", 3, i);
        count.add(m_refAng[i].resolve(values, log, "BridgeGlobItems RefAng ", usedNames));
    }
    m_valid = count.total() == 0;

    // The angles are applied in a fixed order, first around Z, then in the plane of Y and Z, then
    // around Y; another order would give another system when several are set.
    m_refSys.m_origin.set(m_refPos[0].m_value, m_refPos[1].m_value, m_refPos[2].m_value);
    m_refSys.setByDirX(AiPoint3D(1.0, 0.0, 0.0));
    if (m_refAng[0].m_value != 0.0)
        m_refSys.rotateAroundZ(m_refAng[0].m_value);
    if (m_refAng[1].m_value != 0.0) {
        // Turns Y and Z in their own plane by an angle given in degrees. At 90 the new Y is the
        // old Z and the new Z is the old Y reversed.
        const double b = m_refAng[1].m_value * kPi / 180.0;
        const AiPoint3D y = m_refSys.getDirY();
        const AiPoint3D z = m_refSys.getDirZ();
        m_refSys.setDirYZ(y * std::cos(b) + z * std::sin(b), z * std::cos(b) - y * std::sin(b));
    }
    if (m_refAng[2].m_value != 0.0)
        m_refSys.rotateAroundY(m_refAng[2].m_value);
    return count.total();
}

namespace {

// Groups by name and, built when first asked, the segments of a group by name; the first of a name wins.
class SketchNameIndex {
public:
    explicit SketchNameIndex(BridgeSketch3D& sketch)
        : m_sketch(sketch), m_segments(static_cast<size_t>(sketch.m_maxSegGroup > 0 ? sketch.m_maxSegGroup : 0)) {
        // With groups named A, B, A the tree takes A = 2, then B = 1, and then overwrites A with
        // 0.
        for (int g = sketch.m_maxSegGroup - 1; g >= 0; --g)
            put(m_groups, sketch.m_segGroupSketches[g].m_name, g);
    }
    SegGroupSketch3D* group(const AIString& name) {
        const int g = find(m_groups, name);
        return g < 0 ? nullptr : &m_sketch.m_segGroupSketches[g];
    }
    // The group must be an element of this sketch's array, since its index is a pointer
    // difference. The trees store positions by name, so groups and segments must not be renamed or
    // resized while the index is in use.
    SegmentSketch3D* segment(SegGroupSketch3D* group, const AIString& name) {
        const size_t g = static_cast<size_t>(group - m_sketch.m_segGroupSketches);
        std::unique_ptr<TTAIBinTree<AIString, int>>& tree = m_segments[g];
        if (!tree) {
            tree.reset(new TTAIBinTree<AIString, int>);
            for (int s = group->m_maxSegment - 1; s >= 0; --s)
                put(*tree, group->m_segmentSketches[s].m_name, s);
        }
        const int s = find(*tree, name);
        return s < 0 ? nullptr : &group->m_segmentSketches[s];
    }

private:
    // Filled from the back so that the first of equal names stays.
    static void put(TTAIBinTree<AIString, int>& tree, const AIString& name, int index) {
        // Empty names are neither stored nor looked up, so an item that names no group or segment
        // is reported as not found instead of meeting an unnamed one.
        if (name.isEmpty())
            return;
        if (int* slot = tree.getObjectByLabel(name))
            *slot = index;
        else
            tree.insertItem(name, index);
    }
    static int find(TTAIBinTree<AIString, int>& tree, const AIString& name) {
        const int* slot = name.isEmpty() ? nullptr : tree.getObjectByLabel(name);
        return slot ? *slot : -1;
    }

    BridgeSketch3D& m_sketch;
    TTAIBinTree<AIString, int> m_groups;
    std::vector<std::unique_ptr<TTAIBinTree<AIString, int>>> m_segments;
};

// A point given in the reference system, in the coordinates of the sketch.
AiPoint3D refPoint(const AiSys3D& sys, const TNFormula* f, const TNProjSetting* settings) {
    // Reads three consecutive formulas from f, which is why a line's second end is passed as
    // m_point + 3.
    AiPoint3D p = sys.localToGlobal(sys.getDirX(), AiPoint3D(f[0].m_value, f[1].m_value, f[2].m_value));
    if (settings)
        settings->subtractBasis3D(p);
    return p;
}

AIString suffixed(const AIString& name, const char* suffix) {
    AIString out(name);
    out.append(suffix);
    return out;
}

// The setting-out point of that name in the segment: sub-segments in order, start face before end face.
const AiNamedPoint3D* findSetOutPoint(const SegmentSketch3D& segment, const AIString& name) {
    // The result points into the sketch's own list and holds only while that list is unchanged.
    for (int j = 0; j < segment.m_countSubSegs; ++j)
        for (int f = 0; f < 2; ++f)
            for (const AiNamedPoint3D& p : segment.m_subSegs[j].m_facePoints[f][3])
                if (p.m_name == name)
                    return &p;
    return nullptr;
}

} // namespace

int BIBridges::buildGlobalItemsToSketch(const TNProjSetting* settings) {
    BridgeSketch3D& sketch = m_bridgeSketch3D;
    for (int g = 0; g < sketch.m_maxSegGroup; ++g)
        for (int s = 0; s < sketch.m_segGroupSketches[g].m_maxSegment; ++s) {
            SegmentSketch3D& segment = sketch.m_segGroupSketches[g].m_segmentSketches[s];
            for (int k = 0; k < SketchGlobalListCount; ++k) {
                // Emptied before anything is placed, so that a second build does not add the items
                // twice.
                segment.m_globalItems[k].clear();
                segment.m_preCamberGlobalItems[k].clear();
            }
        }
    SketchNameIndex index(sketch);
    const AiSys3D& ref = m_globItems.m_refSys;
    const bool preCamber = m_considerPreCamber != 0;
    const bool inputWithPrecamber = m_globItems.m_inputWithPrecamber == 1;
    int errors = 0;

    // The segment an item names; null after a logged error.
    auto locate = [&](const BridgeGlobItem& item, const char* kind) -> SegmentSketch3D* {
        // A missing group or segment counts as one error and skips that item alone; the remaining
        // items are still placed.
        SegGroupSketch3D* group = index.group(item.m_group);
        if (!group) {
            aiLogMessage(TNLogLevel_Error,
                         "Error: BIBridges::buildGlobalItemsToSketch unable to find group '%s' needed with %s '%s'",
                         item.m_group.text(), kind, item.m_name.text());
            ++errors;
            return nullptr;
        }
        SegmentSketch3D* segment = index.segment(group, item.m_segment);
        if (!segment) {
            aiLogMessage(TNLogLevel_Error,
                         "Error: BIBridges::buildGlobalItemsToSketch unable to find segment '%s' of group '%s' needed "
                         "with %s '%s'",
                         item.m_segment.text(), item.m_group.text(), kind, item.m_name.text());
            ++errors;
        }
        return segment;
    };
    // A point as given, into the design (p) and precambered (q) forms.
    auto place = [&](const SegmentSketch3D& segment, const AiPoint3D& given, AiPoint3D& p, AiPoint3D& q) {
        // With a displacement of 0.05 at a given height of 10.00, input that includes the
        // pre-camber gives 9.95 for the design and 10.00 precambered; other input gives 10.00 and
        // 10.05. The displacement is read at the given point in both cases.
        p = given;
        q = given;
        if (!preCamber)
            return;
        if (inputWithPrecamber)
            p -= segment.getPreCamberDisp(p);
        else
            q += segment.getPreCamberDisp(q);
    };

    for (const BridgeGlobItem& item : m_globItems.m_globPoints) {
        SegmentSketch3D* segment = locate(item, "global point");
        if (!segment)
            continue;
        AiPoint3D p, q;
        place(*segment, refPoint(ref, item.m_point, settings), p, q);
        segment->m_globalItems[0].append(AiNamedPoint3D(p, item.m_name));
        segment->m_preCamberGlobalItems[0].append(AiNamedPoint3D(q, item.m_name));
    }
    for (const BridgeGlobItem& item : m_globItems.m_globLines) {
        SegmentSketch3D* segment = locate(item, "global line");
        if (!segment)
            continue;
        AiPoint3D p[2], q[2];
        place(*segment, refPoint(ref, item.m_point, settings), p[0], q[0]);
        place(*segment, refPoint(ref, item.m_point + 3, settings), p[1], q[1]);
        // The two ends are appended one after the other as name_1 and name_2, so each line takes
        // two neighbouring entries of the list.
        const AIString names[2] = {suffixed(item.m_name, "_1"), suffixed(item.m_name, "_2")};
        for (int i = 0; i < 2; ++i) {
            segment->m_globalItems[1].append(AiNamedPoint3D(p[i], names[i]));
            segment->m_preCamberGlobalItems[1].append(AiNamedPoint3D(q[i], names[i]));
        }
    }
    for (const BridgeGlobItem& item : m_globItems.m_targLines) {
        SegmentSketch3D* segment = locate(item, "target line");
        if (!segment)
            continue;
        const AiNamedPoint3D* sp = findSetOutPoint(*segment, item.m_spName);
        if (!sp) {
            aiLogMessage(TNLogLevel_Error,
                         "Error: BIBridges::buildGlobalItemsToSketch unable to find setOutPoint '%s' of segment '%s' "
                         "of group '%s' needed with target line '%s'",
                         item.m_spName.text(), item.m_segment.text(), item.m_group.text(), item.m_name.text());
            ++errors;
            continue;
        }
        // The sketch's point counts as the precambered position, so the design position is found
        // by taking the displacement off, whatever m_inputWithPrecamber says. The target t goes
        // unchanged into both lists.
        const AiPoint3D sPrecambered = *sp;
        AiPoint3D s = sPrecambered;
        const AiPoint3D t = refPoint(ref, item.m_point, settings);
        if (preCamber)
            s -= segment->getPreCamberDisp(sPrecambered);
        const AIString names[2] = {suffixed(item.m_name, "_1"), suffixed(item.m_name, "_2")};
        segment->m_globalItems[2].append(AiNamedPoint3D(s, names[0]));
        segment->m_globalItems[2].append(AiNamedPoint3D(t, names[1]));
        segment->m_preCamberGlobalItems[2].append(AiNamedPoint3D(sPrecambered, names[0]));
        segment->m_preCamberGlobalItems[2].append(AiNamedPoint3D(t, names[1]));
    }
    return errors;
}

int BIBridges::addGroupTendons(TirNakProject* project, SegGroupSketch3D* groupSketch, int groupIndex) {
    // Emptied because the loop below renames what it finds: entries left from an earlier build
    // would get the group name twice.
    groupSketch->m_polylines.clear();
    ProjBaseItem* item = project ? project->getBaseItem(ProjBaseItem_SegGroup, groupSketch->m_refName) : nullptr;
    if (!item || !item->m_biSegGroup) {
        aiLogMessage(TNLogLevel_Error, "Error: addGroupTendons !segGroupBaseItem with name '%s'",
                     groupSketch->m_refName.text());
        return 1;
    }
    const TendonContent& tendons = item->m_biSegGroup->m_tendonContent;
    int errors = tendons.m_intern.buildSketch3DTendonsIntern(groupSketch, nullptr);
    errors += tendons.m_extern.buildSketch3DTendonsExtern(groupSketch, nullptr);
    // The prefix keeps equal tendon names of different groups apart: T1 of group G1 becomes G1|T1.
    // The entries are changed in place, so the group's own list carries the new names too.
    // Polylines are passed on even when the builders report errors. The bridge list is only
    // appended to here.
    for (AiNamedChain3D& polyline : groupSketch->m_polylines) {
        AIString name(groupSketch->m_name);
        name.append("|");
        name.append(polyline.m_name);
        polyline.m_name = name;
        polyline.m_startFace.m_group = groupIndex;
        polyline.m_endFace.m_group = groupIndex;
        m_bridgeSketch3D.m_polylines.append(polyline);
    }
    return errors;
}
