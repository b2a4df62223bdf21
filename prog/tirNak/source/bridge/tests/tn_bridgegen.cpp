/*
 * Builds a bridge project in memory through the project's own items, for callers that need a model
 * of a chosen size. Items refer to each other by name ("CS", "SMS", "GS", "P1"), so the names
 * written in one helper have to match those used in another. The work goes in stages with a
 * recalculation between them, because later stages read point lists and sketches that earlier
 * calculations produced. tnGenBridgeItems runs the stages up to the placed groups,
 * tnGenCompleteFromSketch adds what needs the built bridge sketch, and tnGenBridgeProject chains
 * both.
 */
#include "bridge/tests/tn_bridgegen.h"

#include "axis/biaxis.h"
#include "bridge/baseitem_bridges.h"
#include "bridge/bibridges.h"
#include "bridge/bicrosssec.h"
#include "bridge/biseggroup.h"
#include "bridge/bisegments.h"
#include "model/tirnak_project.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

namespace {

const double kStartStation = 100.0; // the bridge starts this far along the axis
const double kPi = 3.141592653589793;

ProjBaseItem* addItem(TirNakProject& project, int type, const std::string& name) {
    ProjBaseItem* item = project.appendProjItem(type);
    item->m_name = name.c_str();
    return item;
}

// Formulas hold text, so values pass through here with six decimals: 2.5 becomes "2.500000", and
// anything below half a millionth becomes zero.
std::string number(double v) {
    char text[64];
    snprintf(text, sizeof text, "%.6f", v);
    return text;
}

void setFormula(TNFormula& formula, double v) {
    formula.m_text = number(v).c_str();
}

// Line, clothoid, arc, clothoid, line in plan through one knee; a constant grade of 1 %.
void addAxis(TirNakProject& project, double bridgeLength) {
    BIAxis& axis = *addItem(project, ProjBaseItem_Axis, "Axis")->m_biAxis;
    // Free length is added for both ends of the bridge. A bridge of 300 gives length 500, knees at
    // x = 0, 250 and 600, and the lower radius limit of 150; from a bridge length of 300 upwards
    // the radius grows with it.
    const double length = bridgeLength + 2 * kStartStation;
    const double radius = std::max(150.0, bridgeLength / 2);
    BIAxisPlanKnees& knees = axis.m_planView.m_knees;
    knees.setCountNodes(3);
    const double x[3] = {0.0, length / 2, length + 100.0};
    const double y[3] = {0.0, 0.0, 0.1 * length};
    for (int i = 0; i < 3; ++i) {
        BIAxisPlanNode& n = knees.m_nodes[i];
        n.m_fx.m_text = number(x[i]).c_str();
        n.m_fy.m_text = number(y[i]).c_str();
        // Only the middle knee is rounded; the two end nodes carry zeros because the line just
        // starts and stops there.
        n.m_a1.m_text = i == 1 ? number(radius / 2).c_str() : "0";
        n.m_r.m_text = i == 1 ? number(radius).c_str() : "0";
        n.m_a2.m_text = i == 1 ? number(radius / 2).c_str() : "0";
    }
    axis.m_shearPlan.setCountNodes(2);
    axis.m_shearPlan.m_nodes[0].m_station.m_text = "0";
    axis.m_shearPlan.m_nodes[0].m_height.m_text = "50";
    // The second height node lies at twice the length so that the profile outruns the plan line.
    // With length 500 it is at station 1000 and height 60, while the plan polygon is only about
    // 604 long.
    axis.m_shearPlan.m_nodes[1].m_station.m_text = number(2 * length).c_str();
    axis.m_shearPlan.m_nodes[1].m_height.m_text = number(50 + 0.02 * length).c_str();
    axis.m_stationData.m_offset.m_text = "0";
}

// addSegments names the project items with this and addGroup names the group entries, which is
// what keeps the two in step. The default branch serves the base type.
const char* segmentName(int precastType) {
    switch (precastType) {
        case TNPrecastType_MatchStart:
            return "SMS";
        case TNPrecastType_MatchEnd:
            return "SME";
        default:
            return "SB";
    }
}

void addSegments(TirNakProject& project, double length) {
    // One item per type is enough for a bridge of any size, since all segments have the same
    // length and group entries repeat these three names.
    for (int type : {TNPrecastType_Base, TNPrecastType_MatchStart, TNPrecastType_MatchEnd}) {
        BISegments& seg = *addItem(project, ProjBaseItem_Segments, segmentName(type))->m_biSegments;
        seg.m_precastType = type;
        BiSubSegItem* sub = seg.m_subSegs.insertNew(-1);
        // Must equal the name that tnGenCrossSection gives its item.
        sub->m_name = "CS";
        sub->m_lengthString.m_text = number(length).c_str();
    }
}

// B as the setting-out point "SP" of every segment's start face and as its report point "RP" at the end face, once
// the sections are through; when asked, A and B as control points on both faces.
void usePoints(TirNakProject& project, bool controlPoints) {
    for (TNProjItemNode* node = project.m_itemLists[ProjBaseItem_Segments].m_head; node; node = node->m_next) {
        // Relies on addSegments having put a sub-segment into each item; index 0 is read without a
        // check.
        BiSubSegItem* sub = node->m_item->m_biSegments->m_subSegs.m_items[0];
        if (controlPoints)
            for (const char* name : {"A", "B"})
                if (BiSegPointData* p = sub->m_points[TNPointKind_CP].find(AIString(name)))
                    for (int face = 0; face < 2; ++face) {
                        p->m_face[face].m_used = 1;
                        p->m_face[face].m_reName = (std::string("CP") + name + (face ? "e" : "s")).c_str();
                    }
        // The index i selects both the point kind and the face: 0 is SP on the start face, 1 is RP
        // on the end face.
        const int kinds[2] = {TNPointKind_SP, TNPointKind_RP};
        const char* names[2] = {"SP", "RP"};
        for (int i = 0; i < 2; ++i)
            if (BiSegPointData* b = sub->m_points[kinds[i]].find(AIString("B"))) {
                b->m_face[i].m_used = 1;
                b->m_face[i].m_reName = names[i];
            }
    }
}

// Match-end segments, the base, match-start segments; published at its start as "GS".
ProjBaseItem* addGroup(TirNakProject& project, int size) {
    ProjBaseItem* item = addItem(project, ProjBaseItem_SegGroup, "G" + std::to_string(size));
    SegGroupItemList& group = *item->m_biSegGroup;
    // The base sits in the middle, or just before it for even sizes. Size 25 gives base 12 with
    // twelve segments on either side; size 2 gives base 0 followed by one match-start segment;
    // size 1 is the base alone.
    const int base = (size - 1) / 2;
    for (int i = 0; i < size; ++i) {
        SegGroupItem* entry = group.insertNew(-1);
        const int type = i < base ? TNPrecastType_MatchEnd : i == base ? TNPrecastType_Base : TNPrecastType_MatchStart;
        entry->m_name = segmentName(type);
        // Only the first entry publishes a point. The bridge connections in tnGenBridgeItems look
        // for it under the name "GS".
        if (i == 0) {
            entry->m_xpName = "DEF_START";
            entry->m_xpReName = "GS";
        }
    }
    return item;
}

// The first tendon point of a face of a segment of the group sketch; empty when there is none.
AIString tendonPoint(const SegGroupSketch3D& sketch, int segment, int face, int which) {
    // Also catches a sketch without segments, where callers pass -1 as the last index.
    if (segment < 0 || segment >= sketch.m_maxSegment || sketch.m_segmentSketches[segment].m_countSubSegs < 1)
        return AIString();
    const SegmentSketch3D& seg = sketch.m_segmentSketches[segment];
    // The start face belongs to the first sub-segment and the end face to the last, which differ
    // when a segment has several.
    const SubSegSketch3D& sub = seg.m_subSegs[face == 0 ? 0 : seg.m_countSubSegs - 1];
    int i = 0;
    // The parameter which counts from 0 in list order; the group tendon asks for 0 and the bridge
    // tendon for 1.
    for (const AiNamedPoint3D& p : sub.m_facePoints[face][SketchPointKindCount - 1])
        if (i++ == which)
            return p.m_name;
    return AIString();
}

// An empty name is still written, so such a point holds just the prefix.
void setTendonPoints(AiTendon* tendon, const std::string& prefix, const AIString* names, int count) {
    tendon->resizePoints(count);
    for (int j = 0; j < count; ++j) {
        AIString name(prefix.c_str());
        name.append(names[j]);
        tendon->m_points[j].m_name = name;
        tendon->m_points[j].m_offset.m_text = "0";
    }
}

// Internal: through C of the group's first, middle and last segment.
void addGroupTendon(SegGroupItemList& group) {
    const SegGroupSketch3D& sketch = group.m_segGroupSketch3D;
    // Size 25 uses segments 0, 12 and 24. The last name is taken at the end face, so the tendon
    // spans the full group even when it has one segment.
    const int last = sketch.m_maxSegment - 1;
    const AIString names[3] = {tendonPoint(sketch, 0, 0, 0), tendonPoint(sketch, last / 2, 0, 0),
                               tendonPoint(sketch, last, 1, 0)};
    AiTendon* tendon = group.m_tendonContent.m_intern.insertNewTendon(-1);
    tendon->m_name = "TI";
    setTendonPoints(tendon, "", names, 3);
}

// External: through D of the group's first and last segment.
void addBridgeTendon(BIBridges& bridge, const BridgesSegGroupItem& entry, const SegGroupSketch3D& sketch) {
    const int last = sketch.m_maxSegment - 1;
    const AIString names[2] = {tendonPoint(sketch, 0, 0, 1), tendonPoint(sketch, last, 1, 1)};
    AiTendon* tendon = bridge.m_tendonContent.m_extern.insertNewTendon(-1);
    tendon->m_name = "TE_";
    tendon->m_name.append(entry.m_name);
    // Several bridge entries can share one group item and thus its point names; the entry name in
    // front, as in "G_1|", tells them apart.
    setTendonPoints(tendon, std::string(entry.m_name.text()) + "|", names, 2);
}

BridgeGlobItem* appendGlobItem(BridgeGlobItemList& list, const std::string& name, const SegGroupSketch3D& group,
                               const SegmentSketch3D& segment) {
    BridgeGlobItem* item = list.appendNew();
    item->m_name = name.c_str();
    item->m_group = group.m_name;
    item->m_segment = segment.m_name;
    return item;
}

// Writes three consecutive formulas from the given pointer, so the caller can pass an offset to
// fill a second point of the same item.
void setPoint(TNFormula* formulas, const AiPoint3D& p) {
    setFormula(formulas[0], p.x);
    setFormula(formulas[1], p.y);
    setFormula(formulas[2], p.z);
}

void addGlobalItems(BIBridges& bridge) {
    BridgeGlobItems& items = bridge.m_globItems;
    // Emptying the lists first lets a repeated call replace the items instead of doubling them.
    items.m_globPoints.clear();
    items.m_globLines.clear();
    items.m_targLines.clear();
    const BridgeSketch3D& sketch = bridge.m_bridgeSketch3D;
    for (int g = 0; g < sketch.m_maxSegGroup; ++g) {
        const SegGroupSketch3D& group = sketch.m_segGroupSketches[g];
        for (int s = 0; s < group.m_maxSegment; ++s) {
            const SegmentSketch3D& segment = group.m_segmentSketches[s];
            // Without a sub-segment there is no face point to measure from.
            if (segment.m_countSubSegs < 1)
                continue;
            const SubSegSketch3D& first = segment.m_subSegs[0];
            const SubSegSketch3D& last = segment.m_subSegs[segment.m_countSubSegs - 1];
            const std::string base = std::string(group.m_name.text()) + "_" + std::to_string(s);
            // The weights put the points at a quarter and three quarters of the way between the
            // face points, raised by 0.5. For a straight segment of length 3 that is 0.75 and 2.25
            // from the start.
            setPoint(appendGlobItem(items.m_globPoints, base + "a", group, segment)->m_point,
                     first.m_facePoint[0] * 0.75 + last.m_facePoint[1] * 0.25 + AiPoint3D(0, 0, 0.5));
            setPoint(appendGlobItem(items.m_globPoints, base + "b", group, segment)->m_point,
                     first.m_facePoint[0] * 0.25 + last.m_facePoint[1] * 0.75 + AiPoint3D(0, 0, 0.5));
        }
        if (group.m_maxSegment < 1 || group.m_segmentSketches[0].m_countSubSegs < 1)
            continue;
        const SegmentSketch3D& segment = group.m_segmentSketches[0];
        const AiPoint3D p = segment.m_subSegs[0].m_facePoint[0];
        BridgeGlobItem* line =
            appendGlobItem(items.m_globLines, std::string(group.m_name.text()) + "_L", group, segment);
        setPoint(line->m_point, p + AiPoint3D(0, 0, 1));
        // The line's second point starts at the fourth formula; the line is vertical, from 1 to 3
        // above the face point.
        setPoint(line->m_point + 3, p + AiPoint3D(0, 0, 3));
        BridgeGlobItem* target =
            appendGlobItem(items.m_targLines, std::string(group.m_name.text()) + "_T", group, segment);
        const AiNamedPoint3DList& sp = segment.m_subSegs[0].m_facePoints[0][3];
        // With no point in the list, m_spName is left as appendNew made it.
        if (sp.count() > 0)
            target->m_spName = sp.first()->item.m_name;
        setPoint(target->m_point, p + AiPoint3D(10, 5, 2));
    }
    for (int i = 0; i < 3; ++i) {
        items.m_refPos[i].m_text = "0";
        items.m_refAng[i].m_text = "0";
    }
    items.m_inputWithPrecamber = 0;
}

// A sag along the bridge, a small cross fall, and face turns at some joints.
void fillPreCamber(BIBridges& bridge) {
    // Comes before the row count is read, because the rows have to follow the current sketch.
    bridge.syncPreCamber(bridge.m_bridgeSketch3D);
    BridgePreCamber& pc = bridge.m_preCamber;
    const int n = pc.m_count;
    for (int i = 0; i < n; ++i) {
        TNFormula* f = pc.m_rows[i].m_formula;
        // Runs from 0 at the first row to 1 at the last; a single row gets 0 instead of a division
        // by zero. With 101 rows, row 50 has s = 0.5 and the sag reaches its full 0.02.
        const double s = n > 1 ? static_cast<double>(i) / (n - 1) : 0.0;
        setFormula(f[0], 0.0);
        setFormula(f[1], 0.002 * s);
        setFormula(f[2], 0.02 * std::sin(kPi * s));
        // Hits rows 5, 15, 25 and so on, while the next line hits 2, 7, 12; no row gets both
        // turns.
        setFormula(f[3], i % 10 == 5 ? 0.01 : 0.0);
        setFormula(f[4], i % 5 == 2 ? 0.002 : 0.0);
        setFormula(f[5], 0.0);
    }
    for (int i = 0; i < 3; ++i)
        pc.m_factor[i].m_text = "1";
    for (int i = 0; i < 2; ++i) {
        pc.m_centOffset[i].m_text = "0";
        pc.m_pivotPreCa[i].m_text = "0";
    }
}

} // namespace

ProjBaseItem* tnGenCrossSection(TirNakProject& project) {
    ProjBaseItem* item = addItem(project, ProjBaseItem_CrossSec, "CS");
    BICrossSec& cs = *item->m_biCrossSec;
    cs.m_csContPoints.resizeNodes(4);
    const char* names[4] = {"A", "B", "C", "D"};
    const char* fy[4] = {"-3", "3", "2", "-2"};
    const char* fz[4] = {"0", "0", "-2", "-2"};
    for (int i = 0; i < 4; ++i) {
        TNConPointNode& node = cs.m_csContPoints.m_nodes[i];
        node.m_name = names[i];
        node.m_fy.m_text = fy[i];
        node.m_fz.m_text = fz[i];
        node.m_alph.m_text = "0";
        node.m_cp = 1;
    }
    cs.m_csContPoints.m_nodes[0].m_xp = 1;
    // usePoints later searches for B under both of these kinds, and tendonPoint depends on C and D
    // being the tendon points, in this order.
    cs.m_csContPoints.m_nodes[1].m_rp = 1;
    cs.m_csContPoints.m_nodes[1].m_sp = 1;
    cs.m_csContPoints.m_nodes[2].m_tp = 1;
    cs.m_csContPoints.m_nodes[3].m_tp = 1;
    TNCSNodeList* outline = cs.m_csOutlines.appendNew();
    // Four corners need five nodes: index 4 wraps round to A and closes the outline.
    outline->resize(5);
    for (int i = 0; i < 5; ++i)
        outline->m_nodes[i].m_name = names[i % 4];
    return item;
}

ProjBaseItem* tnGenBridgeItems(TirNakProject& project, const TNBridgeGenLayout& layout) {
    // Zero or negative counts are raised to one, which also keeps the division below valid.
    const int n = std::max(layout.segments, 1);
    const int size = std::max(layout.groupSize, 1);
    // Rounds up, so a remainder gets its own shorter group: 110 segments in groups of 25 make five
    // groups, the last with 10.
    const int groups = (n + size - 1) / size;
    addItem(project, ProjBaseItem_Params, "Params");
    addAxis(project, n * layout.segmentLength);
    tnGenCrossSection(project);
    addSegments(project, layout.segmentLength);
    // Keyed by group size, so equal groups share one item. At most two sizes occur, the full one
    // and the remainder.
    std::map<int, ProjBaseItem*> groupItems;
    for (int g = 0; g < groups; ++g) {
        const int k = std::min(size, n - g * size);
        if (!groupItems.count(k))
            groupItems[k] = addGroup(project, k);
    }
    // usePoints needs the point lists of the sub-segments, and a point it does not find is skipped
    // silently.
    project.preCalcProject(true);
    usePoints(project, layout.controlPoints);
    project.preCalcProject(true);
    for (auto& g : groupItems) {
        SegGroupItemList& group = *g.second->m_biSegGroup;
        group.setPointsUsed(0, 1, -1);
        group.setPointRenames(0, true, -1, project.m_projSetting.m_pointLabels);
    }
    // The tendon helpers below read point names from the group sketches, so these must be up to
    // date first.
    project.preCalcProject(true);

    BIAxis& axis = *project.getBaseItem(ProjBaseItem_Axis, AIString("Axis"))->m_biAxis;
    axis.m_stationData.m_stationPositions.resize(groups);
    ProjBaseItem* item = addItem(project, ProjBaseItem_Bridges, "Bridge");
    BIBridges& bridge = *item->m_biBridges;
    bridge.m_axisName = "Axis";
    bridge.m_considerPreCamber = layout.preCamber ? 1 : 0;
    bridge.m_preCamber.m_transRot = layout.transRot;
    for (int g = 0; g < groups; ++g) {
        const int k = std::min(size, n - g * size);
        const std::string station = "P" + std::to_string(g + 1);
        TNParam& pos = axis.m_stationData.m_stationPositions.m_params[g];
        pos.m_name = station.c_str();
        // Uses size rather than k because every group before this one is full. With size 25 and
        // length 3, the second group starts at 100 + 75 = 175.
        pos.m_formula.m_text = number(kStartStation + g * size * layout.segmentLength).c_str();
        BridgesSegGroupItem* entry = bridge.m_segGroupList.insertNew(-1);
        entry->m_name = ("G_" + std::to_string(g + 1)).c_str();
        entry->m_refName = groupItems[k]->m_name;
        BridgeConnectInfo con;
        con.m_axisRefPosName = station.c_str();
        con.m_segGConPoiName = "GS";
        entry->m_connections.push_back(con);
        if (layout.tendons)
            addBridgeTendon(bridge, *entry, groupItems[k]->m_biSegGroup->m_segGroupSketch3D);
    }
    // Runs over the group items, not the bridge entries, so a shared group gets its internal
    // tendon once.
    if (layout.tendons)
        for (auto& g : groupItems)
            addGroupTendon(*g.second->m_biSegGroup);
    return item;
}

bool tnGenCompleteFromSketch(TirNakProject& project, ProjBaseItem* item, const TNBridgeGenLayout& layout) {
    if (!item || !item->m_biBridges)
        return false;
    BIBridges& bridge = *item->m_biBridges;
    const BridgeSketch3D& sketch = bridge.m_bridgeSketch3D;
    int segments = 0;
    for (int g = 0; g < sketch.m_maxSegGroup; ++g)
        segments += sketch.m_segGroupSketches[g].m_maxSegment;
    // Stops before anything is changed when the bridge has not been calculated or came out empty.
    if (segments < 1)
        return false;
    if (layout.preCamber)
        fillPreCamber(bridge);
    if (layout.globalItems)
        addGlobalItems(bridge);
    // Only marks the item; the caller still has to recalculate the project, as tnGenBridgeProject
    // does.
    item->setRecalc(true);
    return true;
}

// The first calculation builds the sketch that the completion step reads. If that step reports
// failure, the second is left out and the bridge item is returned all the same.
ProjBaseItem* tnGenBridgeProject(TirNakProject& project, const TNBridgeGenLayout& layout) {
    ProjBaseItem* bridge = tnGenBridgeItems(project, layout);
    project.preCalcProject(true);
    if (tnGenCompleteFromSketch(project, bridge, layout))
        project.preCalcProject(true);
    return bridge;
}
