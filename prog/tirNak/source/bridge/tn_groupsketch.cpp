// The segment-group sketch of the bridge build: every sub-segment's sections at its two joints carried into 3D.
#include "bridge/tn_groupsketch.h"

#include "ai_bintree.h"
#include "axis/biaxis.h"
#include "bridge/bibridges.h"
#include "bridge/bicrosssec.h"
#include "bridge/bisegblock.h"
#include "bridge/biseggroup.h"
#include "bridge/bisegments.h"
#include "bridge/tn_bridgebuild.h"
#include "model/ai_sys3d.h"
#include "model/sketch3d.h"
#include "model/tn_log.h"

#include <cmath>
#include <memory>

// Builds the 3D sketch of one segment group from joints that finalizeSystems has already settled.
// buildSegGroupSketch walks blocks, segments and sub-segments in order, takes the cross section at
// the stations of both joints, stretches the outer faces and hands the pair to buildCSForSketch3D.
// That function joins the two sections point by point and then places named points on the faces:
// first those the sub-segment sets back from the face, then those the group takes over, which
// reuse the set-back positions. A mismatch or a failed evaluation returns false up the chain and
// leaves the sketch partly filled.
int tnNamedPoints3DFrom2D(AiNamedPoint3DList* target, const AiNamedPoint2DList& points, const AiSys3D& sys) {
    if (!target)
        return -1;
    target->clear();
    for (const AiNamedPoint2D& p : points)
        target->append(AiNamedPoint3D(sys.getPointInPlaneYZ(p.x, p.y), p.m_name));
    return 0;
}

namespace {

// Below this a face and the chord are taken as perpendicular to each other and the direction stays.
const double kMinFaceDot = 1e-10;

// Lengthens the face's Y and Z until their parts along the reference directions are 1, so that a
// section drawn square to the reference keeps its size when seen along it. With Y turned by 60
// degrees the dot product is 0.5 and Y gets the length 2. The directions are no longer unit
// vectors afterwards, so this belongs on working copies, not on joint systems.
void stretchFace(AiSys3D& face, const AiSys3D& reference) {
    const double dy = face.getDirY().dot(reference.getDirY());
    const double dz = face.getDirZ().dot(reference.getDirZ());
    AiPoint3D y = face.getDirY();
    AiPoint3D z = face.getDirZ();
    if (std::fabs(dy) > kMinFaceDot)
        y = y * (1.0 / dy);
    if (std::fabs(dz) > kMinFaceDot)
        z = z * (1.0 / dz);
    face.setDirYZ(y, z);
}

} // namespace

// Changes only the start face of the first sub-segment and the end face of the last; with n = 1
// both belong to the same one. The inner joints already have the directions of the segment's chord
// from finalizeSegment and need no stretch.
void tnPrepareSketchFaces(AiSys3D& s, AiSys3D& e, int u, int n, bool isPlanAxis) {
    if (u != 0 && u != n - 1)
        return;
    // The chord must be complete before either face changes, as its reference Z comes from the
    // unstretched e.
    AiPoint3D d = e.m_origin - s.m_origin;
    aiNormalize3D(d);
    AiSys3D chord;
    if (isPlanAxis)
        chord.setByDirX(d);
    else
        chord.setByDirXAndRef(d, e.getDirZ());
    if (u == 0)
        stretchFace(s, chord);
    if (u == n - 1)
        stretchFace(e, chord);
}

namespace {

typedef TTAIBinTree<AIString, AiPoint3D> NamedPointTree;

bool warn(const char* text) {
    aiLogMessage(TNLogLevel_Warning, "Warning: BIBridges::buildCSForSketch3D %s", text);
    return false;
}

// Point i of a start chain and point i of the matching end chain become one edge, so both sections
// need equally many chains and equally many points in each pair. Two chains of 4 points give 4
// edges. A mismatch stops at once, with the outlines before it already written.
bool placeOutlines(SubSegSketch3D& sketch, const AiPointChainList& startChains, const AiPointChainList& endChains,
                   const AiSys3D& s, const AiSys3D& e) {
    if (startChains.count() != endChains.count())
        return warn("pcList2DS.size() != pcList2DE.size()");
    sketch.resizeOutlines(startChains.count());
    auto end = endChains.begin();
    int k = 0;
    for (const AiPointChain& chainS : startChains) {
        if (!(end != endChains.end()))
            return warn("!pc2DE");
        const AiPointChain& chainE = *end;
        if (chainS.count() != chainE.count())
            return warn("pc2DS->imax() != pc2DE->imax()");
        SketchOutline3D& outline = sketch.m_outlines[k++];
        // Without a point array on either side the outline stays empty, even though the counts
        // agree.
        const int n = chainS.m_points2D && chainE.m_points2D ? chainS.count() : 0;
        outline.resize(n);
        for (int i = 0; i < n; ++i) {
            outline.m_edges[i].m_point[SketchFace_Start] =
                s.getPointInPlaneYZ(chainS.m_points2D[i].x, chainS.m_points2D[i].y);
            outline.m_edges[i].m_point[SketchFace_End] =
                e.getPointInPlaneYZ(chainE.m_points2D[i].x, chainE.m_points2D[i].y);
        }
        ++end;
    }
    return true;
}

// The lists are walked in step, so equal names must also come in the same order. A start point
// without a partner, or with a partner of another name, fails the build; points left over at the
// end face make no line.
bool placeNamedPairs(SubSegSketch3D& sketch, const AiNamedPoint2DList& startPoints, const AiNamedPoint2DList& endPoints,
                     const AiSys3D& s, const AiSys3D& e) {
    auto end = endPoints.begin();
    for (const AiNamedPoint2D& p : startPoints) {
        if (!(end != endPoints.end()))
            return warn("!npE");
        if (!(p.m_name == end->m_name))
            return warn("npS->m_name != npE->m_name");
        AiNamedLine3D* line = sketch.m_lines.appendNew();
        line->m_name = p.m_name;
        line->m_start = s.getPointInPlaneYZ(p.x, p.y);
        line->m_end = e.getPointInPlaneYZ(end->x, end->y);
        ++end;
    }
    return true;
}

// Points the sub-segment places itself, set back from the face along the chord by their distance; the trees
// remember them by section point for the report and tendon points on the same node.
void placeInsetPoints(SubSegSketch3D& sketch, int kind, const AiNamedPoint2DList* sections[2], const AiSys3D* faces[2],
                      const BiSubSegItem& subSeg, NamedPointTree trees[2]) {
    for (int face = 0; face < 2; ++face) {
        const AiSys3D& sys = *faces[face];
        // The sign takes both faces into the sub-segment: a distance of 0.3 moves a start point by
        // +0.3 along the face's X and an end point by -0.3.
        const double sign = face == 0 ? 1.0 : -1.0;
        for (const AiNamedPoint2D& node : *sections[face]) {
            const BiSegPointData* entry = subSeg.m_points[kind].find(node.m_name);
            // The default-distance flag only says where the distance came from: its value is resolved either way.
            if (!entry || !entry->m_face[face].m_used)
                continue;
            const BiSegFaceData& data = entry->m_face[face];
            const AiPoint3D at = sys.getPointInPlaneYZ(node.x, node.y) + sys.getDirX() * (sign * data.m_dist.m_value);
            // Stored under the node's name even when the new name is blank, so that group points
            // on that node still follow the distance.
            trees[face].insertItem(node.m_name, at);
            if (!data.m_reName.isBlank())
                sketch.m_facePoints[face][kind].append(AiNamedPoint3D(at, data.m_reName));
        }
    }
}

// The name the group gives a point of the segment: through the block's pairs for a block member; null when the
// group does not take it.
const AIString* groupName(const SegGroupItem& entry, const SegBlockSegItem* member, int kind, const AIString& name) {
    // For a block member the name passes two lookups: R1 of the segment may become B1 through the
    // block's pair, and the group's record of B1 then gives the published name. A missing pair, or
    // a record that is missing, unused or blank in its new name, gives null. The result points
    // into the record and is not a copy.
    const bool report = kind == TNPointKind_RP;
    const AIString* inGroup = &name;
    if (member) {
        const SegBlockPointPair* pair = (report ? member->m_rpPairs : member->m_tpPairs).find(name);
        if (!pair)
            return nullptr;
        inGroup = &pair->m_reName;
    }
    const SegGroupPointRecord* record = (report ? entry.m_rpRecords : entry.m_tpRecords).find(*inGroup);
    return record && record->m_used && !record->m_reName.isBlank() ? &record->m_reName : nullptr;
}

void placeGroupPoints(SubSegSketch3D& sketch, int kind, const AiNamedPoint2DList* sections[2], const AiSys3D* faces[2],
                      const BiSubSegItem& subSeg, const SegGroupItem& entry, const SegBlockSegItem* member,
                      NamedPointTree trees[2]) {
    for (int face = 0; face < 2; ++face)
        for (const AiNamedPoint2D& node : *sections[face]) {
            const BiSegPointData* point = subSeg.m_points[kind].find(node.m_name);
            if (!point || !point->m_face[face].m_used)
                continue;
            const AIString* name = groupName(entry, member, kind, point->m_face[face].m_reName);
            if (!name)
                continue;
            // If a CP or SP on this node was set back by 0.3 on the same face, the group's point
            // lands there too; otherwise it lies on the face itself.
            const AiPoint3D* inset = trees[face].getObjectByLabel(node.m_name);
            const AiPoint3D at = inset ? *inset : faces[face]->getPointInPlaneYZ(node.x, node.y);
            sketch.m_facePoints[face][kind].append(AiNamedPoint3D(at, *name));
        }
}

// The connection point the group entry publishes, found on this sub-segment or at its default joints.
void placeConnectionPoint(SubSegSketch3D& sketch, const AiNamedPoint2DList* sections[2], const AiSys3D* faces[2],
                          const BiSubSegItem& subSeg, const SegGroupItem& entry, const SegBlockSegItem* member, int u,
                          int n) {
    if (entry.m_xpName.isEmpty() || entry.m_xpReName.isEmpty())
        return;
    const AIString* search = &entry.m_xpName;
    // The entry may know the point by the block's name, while the sub-segment's points carry the
    // segment's, so the name is translated back before the search.
    if (member && member->m_xpReName == *search)
        search = &member->m_xpName;
    const int kind = TNPointKind_XP;
    for (int face = 0; face < 2; ++face)
        for (const AiNamedPoint2D& node : *sections[face]) {
            const BiSegPointData* point = subSeg.m_points[kind].find(node.m_name);
            if (!point || !point->m_face[face].m_used || !(point->m_face[face].m_reName == *search))
                continue;
            sketch.m_facePoints[face][kind].append(
                AiNamedPoint3D(faces[face]->getPointInPlaneYZ(node.x, node.y), entry.m_xpReName));
            if (face == 1)
                return;
        }
    // DEF_MID with a number u is the start joint of sub-segment u, from 1 on: DEF_MID2 lies
    // between the second and the third sub-segment. DEF_START and DEF_END are the outer joints of
    // the segment. These points sit at the joint's origin and need no node in the section.
    AIString mid;
    mid.appendFormat("%s%d", "DEF_MID", u);
    if (u == 0 && *search == "DEF_START")
        sketch.m_facePoints[0][kind].append(AiNamedPoint3D(faces[0]->m_origin, entry.m_xpReName));
    else if (u == n - 1 && *search == "DEF_END")
        sketch.m_facePoints[1][kind].append(AiNamedPoint3D(faces[1]->m_origin, entry.m_xpReName));
    else if (u >= 1 && *search == mid)
        sketch.m_facePoints[0][kind].append(AiNamedPoint3D(faces[0]->m_origin, entry.m_xpReName));
}

} // namespace

// The sketch must be cleared by the caller, since lines and face points are appended. faceCP may
// be null, and so may either of its entries, for faces that collect no topology points. A null
// subSeg ends the work after the lines, and a null entry leaves out the group's points; both count
// as success.
bool buildCSForSketch3D(SubSegSketch3D& sketch, const TNCrossSecAtStation& atStart, const TNCrossSecAtStation& atEnd,
                        const AiSys3D& s, const AiSys3D& e, const SegGroupItem* entry, const BiSubSegItem* subSeg,
                        const SegBlockSegItem* member, int u, int n, AiNamedPoint3DList* const faceCP[2]) {
    sketch.m_facePoint[SketchFace_Start] = s.m_origin;
    sketch.m_facePoint[SketchFace_End] = e.m_origin;
    if (!placeOutlines(sketch, atStart.m_chains, atEnd.m_chains, s, e))
        return false;
    if (faceCP) {
        tnNamedPoints3DFrom2D(faceCP[0], atStart.m_topoPoints, s);
        tnNamedPoints3DFrom2D(faceCP[1], atEnd.m_topoPoints, e);
    }
    if (!placeNamedPairs(sketch, atStart.m_allPoints, atEnd.m_allPoints, s, e))
        return false;
    if (!subSeg)
        return true;
    const AiSys3D* faces[2] = {&s, &e};
    NamedPointTree trees[2];
    // These two kinds must come before RP and TP, as they fill the trees that placeGroupPoints
    // reads.
    for (int kind : {TNPointKind_CP, TNPointKind_SP}) {
        const AiNamedPoint2DList* sections[2] = {&atStart.m_kindPoints[kind], &atEnd.m_kindPoints[kind]};
        placeInsetPoints(sketch, kind, sections, faces, *subSeg, trees);
    }
    if (!entry)
        return true;
    for (int kind : {TNPointKind_RP, TNPointKind_TP}) {
        const AiNamedPoint2DList* sections[2] = {&atStart.m_kindPoints[kind], &atEnd.m_kindPoints[kind]};
        placeGroupPoints(sketch, kind, sections, faces, *subSeg, *entry, member, trees);
    }
    const AiNamedPoint2DList* xp[2] = {&atStart.m_kindPoints[TNPointKind_XP], &atEnd.m_kindPoints[TNPointKind_XP]};
    placeConnectionPoint(sketch, xp, faces, *subSeg, *entry, member, u, n);
    return true;
}

// ---- the group ------------------------------------------------------------------------------------------------

namespace {

bool sketchError(const char* text) {
    aiLogMessage(TNLogLevel_Error, "Error: BridgeGroupInfo::buildSegGroupSketch %s", text);
    return false;
}

// The section of a sub-segment at a joint's station.
bool sectionAt(BICrossSec& cs, TirNakProject* project, const BIAxis* axis, double station, TNCrossSecAtStation& out) {
    // A fresh tree for each evaluation, so that no value of another station can reach the
    // section's formulas.
    TNValueTree values;
    if (!axis || !axis->makeStationParamValueTree(&values, station))
        return sketchError("!biAxis->makeStationParamValueTree");
    if (cs.buildCrossSecAtStation(out, project, &values) != 0)
        return sketchError("error when cs->buildCrossSecAtStation start");
    return true;
}

// Same station to the bit: only then is a section evaluated there the same.
bool sameStation(double a, double b) {
    // The sign test tells 0.0 from -0.0, which compare equal but can give different results in a
    // formula such as 1/x. A station that is not a number equals nothing and is evaluated again.
    return a == b && std::signbit(a) == std::signbit(b);
}

// The small triangle that stands for an air gap, tip on the centre line; with its report point when it has one.
void airGapSection(const BISegments* data, TNCrossSecAtStation& out) {
    AiPoint2DList points;
    // Four points on a circle of radius 1 around (0, 1): the angles 0, 120, 240 and 360 degrees
    // give (0, 0), (0.866, 1.5), (-0.866, 1.5) and, up to rounding, (0, 0) again, which closes the
    // triangle.
    for (int j = 0; j <= 3; ++j) {
        const double a = j / 3.0 * 2.0 * 3.14159265358979323846;
        points.append(AiPoint2D(std::sin(a), 1.0 - std::cos(a)));
    }
    out.m_chains.appendChain2D(points);
    if (data && data->m_addAirGapRP)
        out.m_kindPoints[TNPointKind_RP].append(
            AiNamedPoint2D(AiPoint2D(data->m_rpYOffset.m_value, data->m_rpZOffset.m_value), AIString("RP")));
}

} // namespace

bool BridgeGroupInfo::buildSegGroupSketch(TirNakProject* project, BIAxis* axis) {
    if (!sketch)
        return sketchError("!segGroupSketch");
    // Counted over all blocks first, because the sketch holds the group's segments in one row; k
    // runs on across block borders.
    int total = 0;
    for (const BridgeSegBlockInfo& block : blocks)
        total += block.segmentCount();
    sketch->clear();
    sketch->resize(total);
    // A sub-segment's section at its end is the next one's at its start when both take the same cross section at
    // the same station: it is kept instead of evaluated again (the formulas make it the costliest step of a build).
    std::unique_ptr<TNCrossSecAtStation> keptEnd;
    const BICrossSec* keptCrossSec = nullptr;
    double keptStation = 0.0;
    int k = 0;
    for (size_t b = 0; b < blocks.size(); ++b) {
        // Blocks and group items correspond by index; a block beyond the last item has no entry,
        // and the group publishes none of its points.
        const SegGroupItem* entry =
            segGroup && static_cast<int>(b) < segGroup->m_count ? segGroup->m_items[static_cast<int>(b)] : nullptr;
        for (BridgeSegmentInfo& seg : blocks[b].segments) {
            SegmentSketch3D& segSketch = sketch->m_segmentSketches[k++];
            segSketch.resizeSubSegs(seg.m_countSub);
            segSketch.m_faceSys[SketchFace_Start] = seg.joints.front().sys;
            segSketch.m_faceSys[SketchFace_End] = seg.joints.back().sys;
            const BISegments* data = seg.m_biSegments;
            segSketch.m_typeName = data ? tnSegmentTypeXmlName(data->m_segmentType) : "";
            if (data && data->m_segmentType == TNSegmentType_PreCast) {
                if (seg.hasBulkheadAtStart()) {
                    segSketch.m_faceFlag[SketchFace_Start] = 1;
                    segSketch.m_bulkPoint[SketchFace_Start] = seg.joints.front().sys.m_origin;
                    // The bulkhead directions point into the segment: along X at the start and
                    // against it at the end.
                    segSketch.m_bulkDir[SketchFace_Start] = seg.joints.front().sys.getDirX();
                }
                if (seg.hasBulkheadAtEnd()) {
                    segSketch.m_faceFlag[SketchFace_End] = 1;
                    segSketch.m_bulkPoint[SketchFace_End] = seg.joints.back().sys.m_origin;
                    segSketch.m_bulkDir[SketchFace_End] = seg.joints.back().sys.getDirX() * -1.0;
                }
            }
            for (int u = 0; u < seg.m_countSub; ++u) {
                BridgeSubSegInfo& sub = seg.subs[static_cast<size_t>(u)];
                SubSegSketch3D& subSketch = segSketch.m_subSegs[u];
                subSketch.clear();
                // Copies, because the stretching below must not reach the joint systems, which the
                // neighbouring sub-segment reads as well.
                AiSys3D s = seg.joints[static_cast<size_t>(u)].sys;
                AiSys3D e = seg.joints[static_cast<size_t>(u) + 1].sys;
                const double startStation = seg.joints[static_cast<size_t>(u)].station;
                const double endStation = seg.joints[static_cast<size_t>(u) + 1].station;
                // The end joint of one sub-segment is the start joint of the next, so three
                // sub-segments of one cross section need four evaluations instead of six. A
                // section can also carry over a segment or block border when the stations are
                // equal.
                const bool startKept =
                    keptEnd && sub.crossSec && keptCrossSec == sub.crossSec && sameStation(keptStation, startStation);
                std::unique_ptr<TNCrossSecAtStation> startSection(startKept ? keptEnd.release()
                                                                            : new TNCrossSecAtStation);
                // Drops a section that did not match. keptCrossSec and keptStation may keep old
                // values, since keptEnd is tested first; after an air gap it is empty and the next
                // start is evaluated anew.
                keptEnd.reset();
                std::unique_ptr<TNCrossSecAtStation> endSection(new TNCrossSecAtStation);
                TNCrossSecAtStation& atStart = *startSection;
                TNCrossSecAtStation& atEnd = *endSection;
                bool ok = false;
                if (sub.crossSec) {
                    // The kept section was the cross section's last evaluation, so skipping it leaves the cross
                    // section's state at a station as a new evaluation would.
                    if ((!startKept && !sectionAt(*sub.crossSec, project, axis, startStation, atStart)) ||
                        !sectionAt(*sub.crossSec, project, axis, endStation, atEnd))
                        return false;
                    // Inner faces pass null, for which tnNamedPoints3DFrom2D does nothing and
                    // returns -1.
                    AiNamedPoint3DList* faceCP[2] = {u == 0 ? &segSketch.m_topoHints[SketchFace_Start] : nullptr,
                                                     u == seg.m_countSub - 1 ? &segSketch.m_topoHints[SketchFace_End]
                                                                             : nullptr};
                    if (seg.isOnSolInSitu()) {
                        // The faces lie in the axis's normal planes: stretched against the axis systems there.
                        if (u == 0)
                            stretchFace(s, seg.startAxisSys);
                        if (u == seg.m_countSub - 1)
                            stretchFace(e, seg.endAxisSys);
                    } else {
                        tnPrepareSketchFaces(s, e, u, seg.m_countSub, isPlanAxis);
                    }
                    ok = buildCSForSketch3D(subSketch, atStart, atEnd, s, e, entry, sub.subSeg, seg.blockItem, u,
                                            seg.m_countSub, faceCP);
                } else {
                    // Only an AirGap may lack a cross section. It gets the same triangle at both
                    // joints, so the outline checks hold.
                    if (!(sub.name == "AirGap"))
                        return sketchError("!cs and not an AirGap!");
                    airGapSection(data, atStart);
                    airGapSection(data, atEnd);
                    tnPrepareSketchFaces(s, e, u, seg.m_countSub, isPlanAxis);
                    ok = buildCSForSketch3D(subSketch, atStart, atEnd, s, e, entry, sub.subSeg, seg.blockItem, u,
                                            seg.m_countSub, nullptr);
                }
                if (!ok)
                    return false;
                if (sub.crossSec) {
                    keptEnd = std::move(endSection);
                    keptCrossSec = sub.crossSec;
                    keptStation = endStation;
                }
                subSketch.m_station[SketchFace_Start] = startStation;
                subSketch.m_station[SketchFace_End] = endStation;
                subSketch.m_name = sub.name;
            }
        }
    }
    // Names go by position over the whole group: with blocks of 2 and 3 segments, index 2 names
    // the first segment of the second block. The counts must therefore agree exactly. On a
    // difference the geometry is already built, but the result is false and the segments get no
    // names, by which the global items look them up.
    const std::vector<BridgeSegRename>* renames = groupEntry ? &groupEntry->m_segRenames : nullptr;
    if (!renames || static_cast<int>(renames->size()) != sketch->m_maxSegment) {
        aiLogMessage(TNLogLevel_Error,
                     "Error: BridgeGroupInfo::buildSegGroupSketch segGroupItem->m_segmentList.size() != "
                     "segGroupSketch.m_maxSegment, no valid segment names!");
        return false;
    }
    for (int i = 0; i < sketch->m_maxSegment; ++i) {
        sketch->m_segmentSketches[i].m_name = (*renames)[static_cast<size_t>(i)].m_name;
        sketch->m_segmentSketches[i].m_baseName = (*renames)[static_cast<size_t>(i)].m_refName;
    }
    return true;
}
