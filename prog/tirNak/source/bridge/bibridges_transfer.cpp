// The per-bridge content of transfer files: for the casting yard, positions local to each segment's start face;
// for in-situ assembly, runs of consecutive segments in global positions.
#include "ai_progress.h"
#include "ai_stringlist.h"
#include "ai_xmldom.h"
#include "bridge/bibridges.h"
#include "model/bitransfer.h"
#include "model/tn_log.h"
#include "model/tn_numberformat.h"
#include "model/tn_projsetting.h"

#include <set>
#include <string>
#include <unordered_set>

namespace {

// writeTopoHints() walks this table, so its order is the order of the typed hints in the file,
// whatever order the hint list has. A further type only needs a further entry here.
const char* const kHintTypes[] = {"Cent", "F0", "F1"};

// A face system made orthonormal keeping its z direction, with its x direction at hand.
struct FaceFrame {
    // The x direction is taken after the system is made orthonormal, so that it belongs to the
    // corrected axes. It is kept because local() hands it over with every point.
    explicit FaceFrame(const AiSys3D& face) : sys(face) {
        sys.orthonormalizeByZ();
        dirX = sys.getDirX();
    }
    AiPoint3D local(const AiPoint3D& p) const { return sys.globalToLocal(dirX, p); }

    // Open to callers, who write this corrected system to the file, so that the positions and the
    // system they refer to agree.
    AiSys3D sys;
    AiPoint3D dirX;
};

// Coordinates as attributes, by the transfer number format; the attribute names differ between the variants.
class CoordWriter {
public:
    // Keeps the reference and the three name pointers without copying, so the format and the names
    // must outlive the writer. Both exports pass string literals and the format held by the
    // settings.
    CoordWriter(const TNNumberFormat& format, const char* x, const char* y, const char* z)
        : m_format(format), m_x(x), m_y(y), m_z(z) {}

    // Takes the attribute name from the caller and so goes past the variant's x, y, z names.
    // Stations, angles and line ends are written this way, still in the one number format.
    void number(AIXmlDomTag* tag, const char* name, double value) const {
        tnAddNumberAttribute(tag, name, value, m_format);
    }
    void xyz(AIXmlDomTag* tag, const AiPoint3D& p) const {
        number(tag, m_x, p.x);
        number(tag, m_y, p.y);
        number(tag, m_z, p.z);
    }
    AIXmlDomTag* child(AIXmlDomTag* parent, const char* element, const AiPoint3D& p) const {
        AIXmlDomTag* tag = parent->addChildTag(element, nullptr);
        xyz(tag, p);
        return tag;
    }
    // Hands back the new element so that the caller can add to it, as writeFacePoints() does with
    // the station.
    AIXmlDomTag* named(AIXmlDomTag* parent, const char* element, const AIString& name, const AiPoint3D& p) const {
        AIXmlDomTag* tag = parent->addChildTag(element, nullptr);
        tag->addAttribute("Name", name.text());
        xyz(tag, p);
        return tag;
    }
    // Pos, DirY, DirZ (the origin only when asked).
    void system(AIXmlDomTag* parent, const char* element, const AiSys3D& sys) const {
        // The x direction is left out: callers pass an orthonormalised system, where the other two
        // directions fix its axis.
        AIXmlDomTag* tag = parent->addChildTag(element, nullptr);
        child(tag, "Pos", sys.m_origin);
        child(tag, "DirY", sys.getDirY());
        child(tag, "DirZ", sys.getDirZ());
    }
    // For systems without a position. The vectors go out as passed in, neither normalised here nor
    // turned into a segment's local system.
    void directions(AIXmlDomTag* parent, const char* element, const AiPoint3D& dirY, const AiPoint3D& dirZ) const {
        AIXmlDomTag* tag = parent->addChildTag(element, nullptr);
        child(tag, "DirY", dirY);
        child(tag, "DirZ", dirZ);
    }

private:
    const TNNumberFormat& m_format;
    const char* m_x;
    const char* m_y;
    const char* m_z;
};

// Every hint as "TopoHintPos", then those named exactly "Cent", "F0", "F1" again under their type's name.
template <class Map>
void writeTopoHints(const CoordWriter& w, AIXmlDomTag* parent, const char* element, const AiNamedPoint3DList& hints,
                    Map map) {
    // Written for an empty hint list too. The map decides the coordinates: the casting yard passes
    // the change to the start system, in-situ assembly the identity.
    AIXmlDomTag* tag = parent->addChildTag(element, nullptr);
    for (const AiNamedPoint3D& hint : hints)
        w.named(tag, "TopoHintPos", hint.m_name, map(hint));
    // A hint named "F0" appears twice, once as TopoHintPos with its name and once as an F0 element
    // without one, while "F0a" appears only the first way. Two hints of the same type give two
    // elements.
    for (const char* type : kHintTypes)
        for (const AiNamedPoint3D& hint : hints)
            if (hint.m_name == type)
                w.child(tag, type, map(hint));
}

// Points taken two at a time; a pair whose names agree without their last two characters is one line.
void writeLinePairs(const CoordWriter& w, AIXmlDomTag* segment, const char* listName, const char* element,
                    const AiNamedPoint3DList& points, const FaceFrame& frame) {
    // Without points there is no list element at all, whereas a list whose pairs all fail the name
    // test still leaves an empty one.
    if (points.isEmpty())
        return;
    AIXmlDomTag* list = segment->addChildTag(listName, nullptr);
    // Steps on by two nodes whether the pair matched or not, so the pairing rests on position
    // alone. With L1_a, L2_a, L2_b the first pair is dropped, as L1 and L2 differ, and L2_b is
    // left without a partner and ends the loop. The last point of an odd list is never written.
    for (auto node = points.first(); node && node->next; node = node->next->next) {
        AIString first = node->item.m_name;
        AIString second = node->next->item.m_name;
        // "L1_a" and "L1_b" both become "L1", which is then the name of the line. The cuts work on
        // copies, so the points keep their full names.
        first.cutRight(2);
        second.cutRight(2);
        if (!(first == second))
            continue;
        AIXmlDomTag* tag = list->addChildTag(element, nullptr);
        tag->addAttribute("Name", first.text());
        const AiPoint3D p1 = frame.local(node->item);
        const AiPoint3D p2 = frame.local(node->next->item);
        w.number(tag, "P1X", p1.x);
        w.number(tag, "P1Y", p1.y);
        w.number(tag, "P1Z", p1.z);
        w.number(tag, "P2X", p2.x);
        w.number(tag, "P2Y", p2.y);
        w.number(tag, "P2Z", p2.z);
    }
}

// The frame is the segment's start frame for both faces, so the positions under End are seen from
// the start face too. The pre-camber vector does not pass through the frame but goes out as
// stored.
void writeSubSegFace(const CoordWriter& w, AIXmlDomTag* subTag, const SubSegSketch3D& sub, int face,
                     const FaceFrame& frame) {
    AIXmlDomTag* tag = subTag->addChildTag(face == SketchFace_Start ? "Start" : "End", nullptr);
    w.child(tag, "PreCamber", sub.m_preCamberVec[face]);
    w.number(tag, "Station", sub.m_station[face]);
    // Kind 0 holds the points that the in-situ file calls CpPoint. The other kinds do not go into
    // the casting yard file.
    const AiNamedPoint3DList& cps = sub.m_facePoints[face][0];
    AIXmlDomTag* cpTag = tag->addChildTag("ControlPoints", nullptr);
    cpTag->addAttribute("Count", cps.count());
    for (const AiNamedPoint3D& cp : cps)
        w.named(cpTag, "CP", cp.m_name, frame.local(cp));
    AIXmlDomTag* section = tag->addChildTag("CrossSec", nullptr);
    for (int o = 0; o < sub.m_countOutlines; ++o) {
        AIXmlDomTag* outline = section->addChildTag("Outline", nullptr);
        const SketchOutline3D& line = sub.m_outlines[o];
        // Each edge holds one point per face, so the outlines under Start and End have the same
        // number of positions in the same order and can be joined one to one.
        for (int e = 0; e < line.m_countEdges; ++e)
            w.child(outline, "Pos", frame.local(line.m_edges[e].m_point[face]));
    }
}

// The content of an exported segment, all positions in its orthonormalised start system.
void writeLumVarSegment(const CoordWriter& w, AIXmlDomTag* tag, const SegmentSketch3D& seg) {
    // The two systems are written as they stand in the sketch, not in local coordinates, so a
    // reader can carry the local positions back. The end frame serves only for this; no point is
    // turned into it.
    const FaceFrame start(seg.m_faceSys[SketchFace_Start]);
    const FaceFrame end(seg.m_faceSys[SketchFace_End]);
    w.system(tag, "SystemStart", start.sys);
    w.system(tag, "SystemEnd", end.sys);
    w.directions(tag, "AxisSystemStart", seg.m_axisDirY[SketchFace_Start], seg.m_axisDirZ[SketchFace_Start]);
    w.directions(tag, "AxisSystemEnd", seg.m_axisDirY[SketchFace_End], seg.m_axisDirZ[SketchFace_End]);
    // Captures the start frame by reference, so it must not outlive this function.
    // writeTopoHints() uses it only during the call.
    auto local = [&start](const AiPoint3D& p) { return start.local(p); };
    writeTopoHints(w, tag, "TopoHintStart", seg.m_topoHints[SketchFace_Start], local);
    writeTopoHints(w, tag, "TopoHintEnd", seg.m_topoHints[SketchFace_End], local);
    // Item list 0 holds single points, while lists 1 and 2 hold line ends two by two for
    // writeLinePairs(). An empty list gives no element in any of the three cases.
    if (!seg.m_globalItems[0].isEmpty()) {
        AIXmlDomTag* list = tag->addChildTag("GlobalPointList", nullptr);
        for (const AiNamedPoint3D& p : seg.m_globalItems[0])
            w.named(list, "GlobalPoint", p.m_name, start.local(p));
    }
    writeLinePairs(w, tag, "GlobalLinesList", "GlobalLine", seg.m_globalItems[1], start);
    writeLinePairs(w, tag, "TargetLinesList", "TargetLine", seg.m_globalItems[2], start);
    for (int face = SketchFace_Start; face <= SketchFace_End; ++face) {
        AIXmlDomTag* rot = tag->addChildTag(face == SketchFace_Start ? "PreCamRotStart" : "PreCamRotEnd", nullptr);
        // The pivot has two coordinates of its own: its x goes out as pivY and its y as pivZ.
        w.number(rot, "pivY", seg.m_pivot[face].x);
        w.number(rot, "pivZ", seg.m_pivot[face].y);
        w.number(rot, "AlfDeg", seg.m_rotAngle[face]);
    }
    tag->addAttribute("CountSub", seg.m_countSubSegs);
    for (int s = 0; s < seg.m_countSubSegs; ++s) {
        AIXmlDomTag* subTag = tag->addChildTag("SubSeg", nullptr);
        writeSubSegFace(w, subTag, seg.m_subSegs[s], SketchFace_Start, start);
        writeSubSegFace(w, subTag, seg.m_subSegs[s], SketchFace_End, start);
    }
}

// A sequence of one segment cast against a bulkhead at neither face needs both neighbours cast before it.
bool isMatchBoth(const BridgeCastSeq& seq, const SegGroupSketch3D& group) {
    if (seq.m_indices.size() != 1)
        return false;
    const int index = seq.m_indices[0];
    // The index comes from the sequence and not from the sketch, so it is checked before the array
    // is read. An index outside the group simply does not count as match-both.
    if (index < 0 || index >= group.m_maxSegment)
        return false;
    const SegmentSketch3D& seg = group.m_segmentSketches[index];
    // Flag 1 on one face is enough to rule it out. A sequence {3} with flags 0 and 0 qualifies,
    // and the callers then look for segments 2 and 4; with flags 1 and 0 it does not.
    return seg.m_faceFlag[SketchFace_Start] != 1 && seg.m_faceFlag[SketchFace_End] != 1;
}

// Counts the sequences that exist in this bridge and are selected, so a selection naming an
// unknown sequence adds nothing. Both exports only ask whether the result is zero: then there is
// nothing to write, which is a success and not an error.
int countSelectedCastSeqs(const BridgesSegGroupList& groups, const AIString& bridgeName,
                          const TNCastSeqSelectionIndex& selection) {
    int count = 0;
    for (int i = 0; i < groups.m_count; ++i) {
        const BridgesSegGroupItem& entry = *groups.m_items[i];
        if (!selection.hasGroup(bridgeName, entry.m_name))
            continue;
        for (const BridgeCastSeq& seq : entry.m_castSeqs)
            count += selection.hasCastSeq(bridgeName, entry.m_name, seq.m_name) ? 1 : 0;
    }
    return count;
}

// How far the export of a bridge is, in the segments of its groups, told before each group.
class GroupProgress {
public:
    // The total covers all groups of the sketch, selected or not, so begin() has to be called for
    // each group in turn, before any of them is skipped.
    GroupProgress(AIProgress* progress, const BridgeSketch3D& sketch) : m_progress(progress) {
        for (int i = 0; i < sketch.m_maxSegGroup; ++i)
            m_total += sketch.m_segGroupSketches[i].m_maxSegment;
    }
    // The groups before this one are done; false when the watcher stopped the export.
    bool begin(const SegGroupSketch3D& group) {
        // Reports the count before the group's own segments are added: groups of 10, 20 and 5
        // segments are told as 0, 10 and 30 of 35.
        const bool goOn = aiProgressAdvance(m_progress, m_done, m_total);
        m_done += group.m_maxSegment;
        return goOn;
    }

private:
    AIProgress* m_progress;
    long long m_done = 0;
    long long m_total = 0;
};

// The exported indices of a group and the neighbours its match-both sequences need.
struct GroupExport {
    // Only asked for membership, so it needs no order. The neighbours are kept ordered and without
    // duplicates: match-both sequences {2} and {4} both need 3, which is then checked once.
    std::unordered_set<int> exported;
    std::set<int> neighbours;
    bool lacksNeighbour() const {
        for (int n : neighbours)
            if (!exported.count(n))
                return true;
        return false;
    }
};

} // namespace

// Writes one Bridge element with its selected groups. False means a null parent, differing group
// counts, a stop by the watcher or a match-both sequence without its neighbours. Except for the
// null parent, the Bridge element as far as written then stays under the parent.
bool BIBridges::makeTransferXmlLumVar(AIXmlDomTag* parent, const TNProjSetting& settings, const AIString& bridgeName,
                                      const TNBridgeCastSeqTripleList& selection, const AIStringList& longLineNames,
                                      AIProgress* progress) const {
    if (!parent)
        return false;
    const TNCastSeqSelectionIndex selected(selection, &bridgeName);
    // Tested before the Bridge element is added, so a bridge outside the selection leaves no trace
    // in the file.
    if (countSelectedCastSeqs(m_segGroupList, bridgeName, selected) < 1)
        return true;
    AIXmlDomTag* bridgeTag = parent->addChildTag("Bridge", nullptr);
    bridgeTag->addAttribute("Name", bridgeName.text());
    bridgeTag->addAttribute("ConsiderPreCamber", m_considerPreCamber);
    // The loop below pairs list entry i with sketch group i. With different counts the pairs would
    // not belong together, or one array would be read past its end.
    if (m_bridgeSketch3D.m_maxSegGroup != m_segGroupList.m_count) {
        aiLogMessage(TNLogLevel_Error,
                     "Error: BIBridges::makeTransferXmlLumVar m_bridgeSketch3D.m_maxSegGroup != "
                     "m_segGroupList.m_count with bridge '%s'",
                     bridgeName.text());
        return false;
    }
    // Long lines are matched by base name, so every segment sharing that base name gets the mark.
    // The set holds its own copies of the texts.
    std::unordered_set<std::string> longLines;
    for (const AIStringListItem* line = longLineNames.first(); line; line = line->next)
        longLines.insert(line->text.text());
    const CoordWriter w(settings.m_transferFormat, "X", "Y", "Z");
    GroupProgress done(progress, m_bridgeSketch3D);
    int countGroups = 0;
    for (int i = 0; i < m_segGroupList.m_count; ++i) {
        const BridgesSegGroupItem& entry = *m_segGroupList.m_items[i];
        const SegGroupSketch3D& group = m_bridgeSketch3D.m_segGroupSketches[i];
        // Comes before the selection test so that groups which are skipped count as done too.
        if (!done.begin(group))
            return false;
        if (!selected.hasGroup(bridgeName, entry.m_name))
            continue;
        AIXmlDomTag* groupTag = bridgeTag->addChildTag("Group", nullptr);
        groupTag->addAttribute("Name", group.m_name.text());
        ++countGroups;
        GroupExport ex;
        int countSeqs = 0;
        for (const BridgeCastSeq& seq : entry.m_castSeqs) {
            if (!selected.hasCastSeq(bridgeName, entry.m_name, seq.m_name))
                continue;
            AIXmlDomTag* seqTag = groupTag->addChildTag("CastingSequence", nullptr);
            seqTag->addAttribute("Name", seq.m_name.text());
            seqTag->addAttribute("CountSeg", static_cast<int>(seq.m_indices.size()));
            // These are zero-based positions within the group, the same order in which the group's
            // own Segment elements are written further down.
            for (int index : seq.m_indices) {
                seqTag->addChildTag("Segment", nullptr)->addAttribute("Index", index);
                ex.exported.insert(index);
            }
            // The neighbours are only noted here, because the sequence that exports them may come
            // later in the list.
            if (isMatchBoth(seq, group)) {
                seqTag->addAttribute("IsMatchBoth", "1");
                ex.neighbours.insert(seq.m_indices[0] - 1);
                ex.neighbours.insert(seq.m_indices[0] + 1);
            }
            ++countSeqs;
        }
        groupTag->addAttribute("CountCastingSeq", countSeqs);
        // With sequences {1}, {0} and {2}, where 1 is match-both, it is known only now that 0 and
        // 2 are there. The test asks whether they are exported, not in which order they are cast.
        if (ex.lacksNeighbour()) {
            aiLogMessage(TNLogLevel_Error,
                         "Error: BIBridges::makeTransferXmlLumVar MatchBoth casting sequence can not be exported "
                         "without neighbouring casting sequences, bridge '%s'",
                         bridgeName.text());
            return false;
        }
        // Every segment of the group gets an element, so that the Index values of the sequences
        // hold as positions. Those not exported carry just their names and the long-line mark.
        for (int j = 0; j < group.m_maxSegment; ++j) {
            const SegmentSketch3D& seg = group.m_segmentSketches[j];
            AIXmlDomTag* segTag = groupTag->addChildTag("Segment", nullptr);
            segTag->addAttribute("Name", seg.m_name.text());
            segTag->addAttribute("BaseName", seg.m_baseName.text());
            segTag->addAttribute("TypeName", seg.m_typeName.text());
            if (longLines.count(seg.m_baseName.text()))
                segTag->addAttribute("IsLongLine", "1");
            if (ex.exported.count(j))
                writeLumVarSegment(w, segTag, seg);
        }
    }
    // The number of "Group" elements written, so that the count tells the truth.
    bridgeTag->addAttribute("CountGroups", countGroups);
    return true;
}

// There is no element for the whole bridge here: each run of segments becomes a Bridge element
// directly under root. The group counts are compared before anything is written, but a stop by the
// watcher leaves the runs of earlier groups in place.
bool BIBridges::makeTransferXmlHastRove(AIXmlDomTag* root, const TNProjSetting& settings, const AIString& bridgeName,
                                        const TNBridgeCastSeqTripleList& selection, AIProgress* progress) const {
    if (!root)
        return false;
    const TNCastSeqSelectionIndex selected(selection, &bridgeName);
    if (countSelectedCastSeqs(m_segGroupList, bridgeName, selected) < 1)
        return true;
    if (m_bridgeSketch3D.m_maxSegGroup != m_segGroupList.m_count) {
        aiLogMessage(TNLogLevel_Error,
                     "Error: BIBridges::makeTransferXmlHastRove m_bridgeSketch3D.m_maxSegGroup != "
                     "m_segGroupList.m_count with bridge '%s'",
                     bridgeName.text());
        return false;
    }
    GroupProgress done(progress, m_bridgeSketch3D);
    for (int i = 0; i < m_segGroupList.m_count; ++i) {
        const BridgesSegGroupItem& entry = *m_segGroupList.m_items[i];
        if (!done.begin(m_bridgeSketch3D.m_segGroupSketches[i]))
            return false;
        // The group writer only logs a missing neighbour and has no failing path, so nothing but
        // the watcher ends this loop early.
        if (selected.hasGroup(bridgeName, entry.m_name))
            makeTransferXmlInSituGroup(entry, root, m_bridgeSketch3D.m_segGroupSketches[i], bridgeName, selected,
                                       settings);
    }
    return true;
}

namespace {

// Points of one kind of every face of every sub-segment, start face before end face, with the face's station.
void writeFacePoints(const CoordWriter& w, AIXmlDomTag* segTag, const SegmentSketch3D& seg, const char* listName,
                     const char* element, int kind) {
    // Sub-segments are not merged: points on the end face of one and on the start face of the next
    // both go out, even where they coincide.
    AIXmlDomTag* list = segTag->addChildTag(listName, nullptr);
    for (int s = 0; s < seg.m_countSubSegs; ++s) {
        const SubSegSketch3D& sub = seg.m_subSegs[s];
        for (int face = SketchFace_Start; face <= SketchFace_End; ++face)
            for (const AiNamedPoint3D& p : sub.m_facePoints[face][kind])
                w.number(w.named(list, element, p.m_name, p), "Station", sub.m_station[face]);
    }
}

void writeInSituSegment(const CoordWriter& w, AIXmlDomTag* parent, const SegmentSketch3D& seg) {
    AIXmlDomTag* tag = parent->addChildTag("Segment", nullptr);
    tag->addAttribute("Name", seg.m_name.text());
    tag->addAttribute("BaseName", seg.m_baseName.text());
    tag->addAttribute("TypeName", seg.m_typeName.text());
    // This is -1 for a segment without sub-segments. The stations are then 0 and the pre-camber
    // vectors default points, and the array is not read.
    const int last = seg.m_countSubSegs - 1;
    // The segment reaches from the start of its first sub-segment to the end of its last:
    // sub-segments with stations 0 to 5 and 5 to 12 give 0 and 12.
    w.number(tag, "StationSt", last >= 0 ? seg.m_subSegs[0].m_station[SketchFace_Start] : 0.0);
    w.number(tag, "StationEn", last >= 0 ? seg.m_subSegs[last].m_station[SketchFace_End] : 0.0);
    w.system(tag, "SysStart", FaceFrame(seg.m_faceSys[SketchFace_Start]).sys);
    w.system(tag, "SysEnd", FaceFrame(seg.m_faceSys[SketchFace_End]).sys);
    w.directions(tag, "AxisSystemStart", seg.m_axisDirY[SketchFace_Start], seg.m_axisDirZ[SketchFace_Start]);
    w.directions(tag, "AxisSystemEnd", seg.m_axisDirY[SketchFace_End], seg.m_axisDirZ[SketchFace_End]);
    // The identity, so that writeTopoHints() leaves the hints in global coordinates.
    auto global = [](const AiPoint3D& p) { return p; };
    writeTopoHints(w, tag, "TopoHintStart", seg.m_topoHints[SketchFace_Start], global);
    writeTopoHints(w, tag, "TopoHintEnd", seg.m_topoHints[SketchFace_End], global);
    w.child(tag, "PreCamberGlobStart", last >= 0 ? seg.m_subSegs[0].m_preCamberVec[SketchFace_Start] : AiPoint3D());
    w.child(tag, "PreCamberGlobEnd", last >= 0 ? seg.m_subSegs[last].m_preCamberVec[SketchFace_End] : AiPoint3D());
    // The last argument picks the kind of point within m_facePoints, 0 for CpPoint and 3 for
    // SpPoint.
    writeFacePoints(w, tag, seg, "CpPoints", "CpPoint", 0);
    writeFacePoints(w, tag, seg, "SpPoints", "SpPoint", 3);
    AIXmlDomTag* outlines = tag->addChildTag("Outlines", nullptr);
    for (int s = 0; s < seg.m_countSubSegs; ++s) {
        const SubSegSketch3D& sub = seg.m_subSegs[s];
        AIXmlDomTag* subTag = outlines->addChildTag("SubSegment", nullptr);
        w.number(subTag, "StationSt", sub.m_station[SketchFace_Start]);
        w.number(subTag, "StationEn", sub.m_station[SketchFace_End]);
        for (int o = 0; o < sub.m_countOutlines; ++o) {
            AIXmlDomTag* boundary = subTag->addChildTag("Boundary", nullptr);
            const SketchOutline3D& line = sub.m_outlines[o];
            for (int e = 0; e < line.m_countEdges; ++e) {
                // One element carries both ends of the edge, whereas the casting yard file lists
                // the outlines of the two faces apart. The names are fixed here, as the writer's
                // x, y, z cannot tell start from end.
                AIXmlDomTag* edge = boundary->addChildTag("PosStEn", nullptr);
                const SketchEdge3D& ed = line.m_edges[e];
                w.number(edge, "xSt", ed.m_point[SketchFace_Start].x);
                w.number(edge, "ySt", ed.m_point[SketchFace_Start].y);
                w.number(edge, "zSt", ed.m_point[SketchFace_Start].z);
                w.number(edge, "xEn", ed.m_point[SketchFace_End].x);
                w.number(edge, "yEn", ed.m_point[SketchFace_End].y);
                w.number(edge, "zEn", ed.m_point[SketchFace_End].z);
            }
        }
    }
}

} // namespace

// Gathers the selected indices of all sequences first and then cuts them into runs, so a run may
// span several sequences and their order has no influence.
bool BIBridges::makeTransferXmlInSituGroup(const BridgesSegGroupItem& entry, AIXmlDomTag* root,
                                           const SegGroupSketch3D& group, const AIString& bridgeName,
                                           const TNCastSeqSelectionIndex& selection,
                                           const TNProjSetting& settings) const {
    GroupExport ex;
    for (const BridgeCastSeq& seq : entry.m_castSeqs) {
        if (!selection.hasCastSeq(bridgeName, entry.m_name, seq.m_name))
            continue;
        for (int index : seq.m_indices)
            ex.exported.insert(index);
        if (isMatchBoth(seq, group)) {
            ex.neighbours.insert(seq.m_indices[0] - 1);
            ex.neighbours.insert(seq.m_indices[0] + 1);
        }
    }
    // A missing neighbour is only logged, once for each, and the export goes on, while the casting
    // yard variant refuses the bridge.
    for (int n : ex.neighbours)
        if (!ex.exported.count(n))
            aiLogMessage(TNLogLevel_Info,
                         "Info-Warning: BIBridges::makeTransferXml MatchBoth casting sequence can not be exported "
                         "without neighbouring casting sequences, bridge '%s'",
                         bridgeName.text());
    const CoordWriter w(settings.m_transferFormat, "x", "y", "z");
    int j = 0;
    // With 0, 1, 4, 5 and 6 exported out of 8 segments, two runs come out: 0 to 1 and 4 to 6. A
    // run that reaches the last segment is ended by the test against m_maxSegment.
    while (j < group.m_maxSegment) {
        if (!ex.exported.count(j)) {
            ++j;
            continue;
        }
        // After the inner loop j stands one past the run, so the run is first up to but not
        // including j.
        const int first = j;
        while (j < group.m_maxSegment && ex.exported.count(j))
            ++j;
        AIXmlDomTag* run = root->addChildTag("Bridge", nullptr);
        AIString name = bridgeName;
        name.append("-");
        name.append(group.m_name);
        // The first index tells the runs of a group apart: bridge B, group G and a run from 4 give
        // B-G-Seg4. The number is the zero-based position, not a segment name.
        name.appendFormat("-Seg%d", first);
        run->addAttribute("Name", name.text());
        run->addAttribute("ConsiderPreCamber", m_considerPreCamber);
        for (int k = first; k < j; ++k)
            writeInSituSegment(w, run, group.m_segmentSketches[k]);
    }
    return true;
}
