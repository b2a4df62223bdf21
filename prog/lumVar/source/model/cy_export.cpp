/*
 * Builds the XML export of a bridge model and saves it as a container file. Each bridge's casting
 * sequences are formed into components, ranges of positions that get merged, absorbed or joined;
 * those that qualify become Bridge elements holding Segment elements. A segment not yet cast is
 * written from a temporary copy that counts as cast as set out, so the model stays unchanged. One
 * ExportFramePair passes through a bridge's segments in writing order and carries the displacement
 * taken at a both-match segment on to later ones. Saving builds the tree in memory before the file
 * is opened, and commits last.
 */
#include "model/cy_export.h"

#include "ai_container.h"
#include "ai_progress.h"
#include "ai_stringlist.h"
#include "ai_xml.h"
#include "ai_xmldom.h"
#include "ai_xmlstreamwriter.h"
#include "ai_xmlwrite.h"
#include "model/castyardlog.h"
#include "model/cy_bridge.h"
#include "model/cy_cumuldata.h"
#include "model/cy_lvbfile.h"
#include "model/cy_projectxml.h"
#include "model/cy_recordxml.h"
#include "model/cy_segstate.h"
#include "model/cy_transfer.h"
#include "model/cy_xmlpoint.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_map>
#include <vector>

// ---- frame pair -------------------------------------------------------------------------------------------------

void ExportFramePair::reset() {
    // With m_set at 0 both move methods return their input unchanged, so the zero systems put here
    // are not used for any conversion until a new pair is stored.
    m_from = cyZeroSystem();
    m_to = cyZeroSystem();
    m_set = 0;
}

// Keeps the point's coordinates relative to m_from and reads them again relative to m_to. With
// equal axes and origins at x = 10 and x = 12, a point at x = 15 has the local value 5 and lands
// at 17.
AiPoint3D ExportFramePair::movePoint(const AiPoint3D& p) const {
    return m_set ? cpLocalToGlobal(cpGlobalToLocal(p, m_from), m_to) : p;
}

// The counterpart of movePoint for a whole system; points and joint systems of one segment must go
// through the same pair, or the outlines would no longer fit their joints.
CPLocSystem3D ExportFramePair::moveSystem(const CPLocSystem3D& sys) const {
    return m_set ? cpRebaseSystem(sys, m_from, m_to) : sys;
}

// ---- forming the components -------------------------------------------------------------------------------------

namespace {

// The bridge's segments by position (null where none), so that every lookup below is direct.
typedef std::vector<const FinSegment*> SegmentsByPos;

// The index in the result equals the position in m_segInfos. Null entries are pushed as well,
// because leaving them out would shift every later position.
SegmentsByPos segmentsByPosition(const BridgeInfo& bridge) {
    SegmentsByPos segs;
    segs.reserve(bridge.m_segInfos.count());
    for (const BridgeSegInfo& info : bridge.m_segInfos)
        segs.push_back(info.m_finSegment);
    return segs;
}

// Gives null both for a position outside the bridge and for one without a segment, so callers need
// a single test. The unset value -1 is covered too.
const FinSegment* segAt(const SegmentsByPos& segs, int pos) {
    return pos >= 0 && pos < static_cast<int>(segs.size()) ? segs[pos] : nullptr;
}

// Bridge "B" and sequence "S" give the name "B - S". The sequence name is also kept alone, so that
// joining components can append it without repeating the bridge. The range stays unset until
// addPosition is called.
ExportComponent* newComponent(ExportComponentList& list, const AIString& bridge, const AIString& seqName, int anchor) {
    ExportComponent* c = list.appendNew();
    c->m_name = bridge;
    c->m_name.append(" - ");
    c->m_name.append(seqName.text());
    c->m_seqName = seqName;
    c->m_anchor = anchor;
    return c;
}

// Widens the range to include the position; a negative end means not set yet. Since minimum and
// maximum are taken, a sequence may run either way: 7, 6, 5 gives 5 to 7.
void addPosition(ExportComponent& c, const SegmentsByPos& segs, int pos) {
    c.m_first = c.m_first < 0 ? pos : std::min(c.m_first, pos);
    c.m_last = c.m_last < 0 ? pos : std::max(c.m_last, pos);
    const FinSegment* seg = segAt(segs, pos);
    if (seg)
        c.m_hasSegment = 1;
    // One position that is empty or not yet cast makes the whole component incomplete, and later
    // positions do not set the flag again.
    if (!seg || seg->m_state < FinSegState_AsCast)
        c.m_complete = 0;
}

void appendName(AIString& text, const AIString& name) {
    text.append(", ");
    text.append(name.text());
}

// The long-line preparation sequences, cut where a position jumps by two or more.
void addPrepComponents(const BridgeInfo& bridge, const SegmentsByPos& segs, ExportComponentList& list) {
    for (const CastSeqInfo& seq : bridge.m_castSeqs[CastSeqKind_LLPrep]) {
        if (seq.m_indexList.isEmpty())
            continue;
        // Starting prev at the first position makes the first difference 0, so the loop cannot cut
        // before anything has been added.
        int prev = seq.m_indexList.first()->item;
        ExportComponent* current = newComponent(list, bridge.m_name, seq.m_name, prev);
        int cut = 0;
        for (int pos : seq.m_indexList) {
            // The positions 3, 4, 5, 8, 9 are cut at 8, since 8 - 5 = 3: the first component
            // covers 3 to 5 and the second, with "_1" added to its name, covers 8 to 9. The
            // absolute value makes descending sequences cut the same way.
            if (std::abs(pos - prev) >= 2) {
                AIString name(seq.m_name);
                name.appendFormat("_%d", ++cut);
                current = newComponent(list, bridge.m_name, name, prev);
            }
            addPosition(*current, segs, pos);
            prev = pos;
        }
    }
}

// Components sharing an end become one; the emptied ones leave the list.
void joinSharedEnds(ExportComponentList& list) {
    for (auto* x = list.first(); x; x = x->next) {
        ExportComponent& X = x->item;
        for (auto* y = x->next; y; y = y->next) {
            // A component emptied by an earlier merge has nothing left to compare, so the rest of
            // the inner loop is dropped for it.
            if (X.m_first < 0 || X.m_last < 0)
                break;
            ExportComponent& Y = y->item;
            if (Y.m_first < 0 && Y.m_last < 0)
                continue;
            // Only equal opposite ends count: 1 to 4 and 4 to 7 become 1 to 7, while 1 to 4 and 5
            // to 7 stay apart here. X takes the outer limits, so the order of the two in the list
            // does not matter for the range.
            if (X.m_last == Y.m_first || X.m_first == Y.m_last) {
                X.m_last = std::max(X.m_last, Y.m_last);
                X.m_first = std::min(X.m_first, Y.m_first);
                X.m_hasSegment |= Y.m_hasSegment;
                appendName(X.m_name, Y.m_seqName);
                appendName(X.m_seqName, Y.m_seqName);
                // Both ends at -1 mark Y as emptied. It stays in the list while the loops still
                // walk it and is left out when the list is rebuilt below.
                Y.m_first = Y.m_last = -1;
            }
        }
    }
    ExportComponentList kept;
    for (const ExportComponent& c : list)
        if (c.m_first >= 0 || c.m_last >= 0)
            kept.append(c);
    list.swap(kept);
}

// A castable sequence extends the component whose anchor is the sequence's first position, and
// otherwise starts a new one. With a component anchored at 4 that covers 4 to 6, the sequence 4,
// 3, 2 widens it to 2 to 6. New components are anchored in the same way, so a later sequence with
// the same start joins them too.
void addCastableComponents(const BridgeInfo& bridge, const SegmentsByPos& segs, ExportComponentList& list) {
    for (const CastSeqInfo& seq : bridge.m_castSeqs[CastSeqKind_Def]) {
        if (seq.m_indexList.isEmpty())
            continue;
        const int first = seq.m_indexList.first()->item;
        ExportComponent* target = nullptr;
        for (ExportComponent& c : list)
            if (c.m_anchor == first) {
                target = &c;
                break;
            }
        if (target)
            appendName(target->m_name, seq.m_name);
        else
            target = newComponent(list, bridge.m_name, seq.m_name, first);
        // There is no cut at jumps here: the sequence 1, 2, 5 gives the range 1 to 5, although 3
        // and 4 were not checked by addPosition. Code that walks a range must therefore test each
        // position itself.
        for (int pos : seq.m_indexList)
            addPosition(*target, segs, pos);
    }
}

// Clearing m_complete keeps the component out of further joins, and m_absorbed keeps it out of the
// export even when all components are asked for. Its positions are then written by the component
// that took it in.
void absorb(ExportComponent& absorbed) {
    absorbed.m_complete = 0;
    absorbed.m_absorbed = 1;
}

// A both-match segment takes in the complete components on either side of it.
void absorbBothMatchNeighbours(const SegmentsByPos& segs, ExportComponentList& list) {
    for (ExportComponent& E : list) {
        if (!E.m_complete)
            continue;
        // The test is made on the segment at the anchor, not on the ends of the range, so it stays
        // the same while E grows.
        const FinSegment* anchor = segAt(segs, E.m_anchor);
        if (!anchor || !anchor->hasBothNeighbourSegs())
            continue;
        for (ExportComponent& F : list) {
            if (!F.m_complete || &F == &E)
                continue;
            // E is widened at once, and later F are compared with the new range. With E at 5 to 5,
            // an F of 1 to 4 gives 1 to 5, and an F of 6 to 9 met afterwards gives 1 to 9. The
            // name of a component in front is put before E's name, that of one behind after it.
            if (F.m_last == E.m_first - 1) {
                absorb(F);
                E.m_first = F.m_first;
                AIString name(F.m_name);
                appendName(name, E.m_name);
                E.m_name = name;
            } else if (F.m_first == E.m_last + 1) {
                absorb(F);
                E.m_last = F.m_last;
                appendName(E.m_name, F.m_name);
            }
        }
    }
}

// Both positions must hold a segment, and a long-line mark on either of the two is enough.
bool longLineJoint(const SegmentsByPos& segs, int a, int b) {
    const FinSegment* sa = segAt(segs, a);
    const FinSegment* sb = segAt(segs, b);
    return sa && sb && (sa->m_longLinePrep || sb->m_longLinePrep);
}

// Complete components that meet at a long-line segment become one, pass by pass until a pass joins nothing.
void joinThroughLongLine(const SegmentsByPos& segs, ExportComponentList& list) {
    // A component that has grown may now touch one that was passed over earlier, hence the
    // repeated passes. Each joining pass absorbs at least one component, so the list count is a
    // sufficient upper limit.
    for (int pass = 0; pass < list.count(); ++pass) {
        bool joined = false;
        for (ExportComponent& F : list) {
            for (ExportComponent& C : list) {
                if (!F.m_complete || !C.m_complete || &F == &C)
                    continue;
                bool applied = false;
                // With F at 5 to 8 and C at 1 to 4, the joint is between 5 and 4; if either
                // segment is marked, F becomes 1 to 8 and C is absorbed. The other branch handles
                // C lying directly behind F.
                if (F.m_first == C.m_last + 1 && longLineJoint(segs, F.m_first, C.m_last)) {
                    F.m_first = C.m_first;
                    applied = true;
                } else if (F.m_last + 1 == C.m_first && longLineJoint(segs, F.m_last, C.m_first)) {
                    F.m_last = C.m_last;
                    applied = true;
                }
                if (applied) {
                    absorb(C);
                    AIString name(C.m_name);
                    appendName(name, F.m_name);
                    F.m_name = name;
                    joined = true;
                }
            }
        }
        if (!joined)
            break;
    }
}

} // namespace

namespace {

// The order of the steps matters. Castable sequences look for anchors among the preparation
// components, so these must exist and be merged first; the last two steps test m_complete, which
// is settled only when every sequence has added its positions. The list is cleared first because
// callers reuse one list for several bridges.
void formComponents(const BridgeInfo& bridge, const SegmentsByPos& segs, ExportComponentList& list) {
    list.clear();
    addPrepComponents(bridge, segs, list);
    joinSharedEnds(list);
    addCastableComponents(bridge, segs, list);
    absorbBothMatchNeighbours(segs, list);
    joinThroughLongLine(segs, list);
}

} // namespace

void cyFormExportComponents(const BridgeInfo& bridge, ExportComponentList& list) {
    formComponents(bridge, segmentsByPosition(bridge), list);
}

// A component without a segment is left out in either mode. An incomplete one is written only on
// request, and an absorbed one not even then, as its positions would appear twice.
bool cyIsExportComponentWritten(const ExportComponent& component, unsigned char allComponents) {
    return component.m_hasSegment && (component.m_complete || (allComponents && !component.m_absorbed));
}

// The result is the number of components that would be written, not of the segments in them. It
// uses the same forming and the same test as the export, so the two agree.
int cyCountExportSegments(const CYCumulData& model, unsigned char allComponents) {
    int count = 0;
    ExportComponentList list;
    for (const BridgeInfo& bridge : model.m_bridges) {
        formComponents(bridge, segmentsByPosition(bridge), list);
        for (const ExportComponent& c : list)
            if (cyIsExportComponentWritten(c, allComponents))
                ++count;
    }
    return count;
}

// ---- segments ---------------------------------------------------------------------------------------------------

namespace {

// Everything that follows from the setting out once the segment counts as cast as set out.
void castAsSetOut(FinSegment& seg) {
    seg.m_state = FinSegState_AsCast;
    seg.m_sysCastAC = seg.m_sysCastSO;
    seg.m_sysACStart = seg.m_sysSOStart;
    seg.m_sysACEnd = seg.m_sysSOEnd;
    for (int i = 0; i < seg.countSub(); ++i)
        for (ControlPoint3D& cp : seg.sub(i).m_cps)
            cp.m_posReal = cp.m_posLocal2;
    // The ideal positions are global and the real ones are local to the casting system, hence the
    // conversion. The writers turn them back with throughAsCast.
    for (CpPosGlobPoint& gp : seg.m_cpPosGlobPointAll)
        gp.m_posReal = cpGlobalToLocal(gp.idealPosWithPrecamber(), seg.m_sysCastAC);
    for (CpPosGlobLines& line : seg.m_cpPosGlobLinesAll) {
        line.m_posReal1 = cpGlobalToLocal(line.idealPosWithPrecamber(0), seg.m_sysCastAC);
        line.m_posReal2 = cpGlobalToLocal(line.idealPosWithPrecamber(1), seg.m_sysCastAC);
    }
    for (CpPosTargLines& line : seg.m_cpPosTargLinesAll) {
        line.m_posReal1 = line.m_posIdeal1PC;
        seg.setTargetLinePipe(line);
    }
}

AiPoint3D throughAsCast(const FinSegment& seg, const AiPoint3D& local) {
    return cpLocalToGlobal(local, seg.m_sysCastAC);
}

void writeSystemElem(AIXmlDomTag* parent, const char* name, const CPLocSystem3D& sys) {
    cyWriteDirYZXml(parent->addChildTag(name, nullptr), sys);
}

// Writes nothing when the segment has no bridge entry or the entry yields no precamber data, so a
// reader of the export must expect these elements to be absent.
void writePrecamber(AIXmlDomTag* element, const BridgeSegInfo* info) {
    CYPrecamberData data;
    if (!info || !info->getPrecamberData(data))
        return;
    AIXmlDomTag* tag = element->addChildTag("PreCamberGlobStart", nullptr);
    cyWriteVecXml(tag, data.m_vecSt);
    tag->addAttribute("alf", data.m_alfDegSt, 1);
    tag = element->addChildTag("PreCamberPivStart", nullptr);
    tag->addAttribute("y", data.m_pivYSt, 1);
    tag->addAttribute("z", data.m_pivZSt, 1);
    tag = element->addChildTag("PreCamberGlobEnd", nullptr);
    cyWriteVecXml(tag, data.m_vecEn);
    tag->addAttribute("alf", data.m_alfDegEn, 1);
    tag = element->addChildTag("PreCamberPivEnd", nullptr);
    tag->addAttribute("y", data.m_pivYEn, 1);
    tag->addAttribute("z", data.m_pivZEn, 1);
}

void writeControlPoints(AIXmlDomTag* element, const FinSegment& seg, const ExportFramePair& pair) {
    AIXmlDomTag* list = element->addChildTag("CpPoints", nullptr);
    // The joint systems are taken from the end of the segment for the two down types and from the
    // start for the others. Both the cast and the casting-curve system must come from the same
    // side, or the transfer of joint points below would mix two joints.
    const bool down = seg.m_type == FinSegType_BaseDown || seg.m_type == FinSegType_BuiltDown;
    const CPLocSystem3D& jointAC = down ? seg.m_sysACEnd : seg.m_sysACStart;
    const CPLocSystem3D& jointCC = down ? seg.m_sysCCEnd : seg.m_sysCCStart;
    for (int i = 0; i < seg.countSub(); ++i)
        for (const ControlPoint3D& cp : seg.sub(i).m_cps) {
            if (cp.m_posRealSkipped)
                continue;
            const AiPoint3D cast = throughAsCast(seg, cp.m_posReal);
            AIXmlDomTag* tag = list->addChildTag("CpPoint", nullptr);
            tag->addAttribute("Name", cp.m_name.text());
            tag->addAttribute("Station", cp.m_station, 1);
            cyWriteVecXml(tag, pair.movePoint(cast));
            // A point marked for joint 1 is expressed relative to the cast joint and placed at the
            // same spot relative to the casting-curve joint. Other points go straight from the
            // casting system into its casting-curve counterpart. The frame pair is not applied to
            // the UCC values.
            const AiPoint3D ucc = cp.m_jointMarker == CYJointMarker_Joint1
                                      ? cpLocalToGlobal(cpGlobalToLocal(cast, jointAC), jointCC)
                                      : cpLocalToGlobal(cp.m_posReal, seg.m_sysCastCC);
            cyWriteXyzXml(tag, "UCC", ucc);
        }
}

// Real positions are local and pass through the casting system; the ideal and precamber values of
// global points and lines are written as stored. No frame pair is applied to anything here.
void writeGlobalItems(AIXmlDomTag* element, const FinSegment& seg) {
    AIXmlDomTag* list = element->addChildTag("GlobalPoints", nullptr);
    for (const CpPosGlobPoint& gp : seg.m_cpPosGlobPointAll) {
        if (gp.m_posRealSkipped)
            continue;
        AIXmlDomTag* tag = list->addChildTag("GlobalPoint", nullptr);
        tag->addAttribute("Name", gp.m_name.text());
        cyWriteVecXml(tag, throughAsCast(seg, gp.m_posReal));
        cyWriteXyzXml(tag, "Precamber", gp.m_precamber);
        cyWriteXyzXml(tag, "PosIdeal", gp.m_posIdeal);
    }
    list = element->addChildTag("GlobalLines", nullptr);
    for (const CpPosGlobLines& line : seg.m_cpPosGlobLinesAll) {
        if (line.m_posRealSkipped)
            continue;
        AIXmlDomTag* tag = list->addChildTag("GlobalLine", nullptr);
        tag->addAttribute("Name", line.m_name.text());
        tag->addAttribute("PipeName", line.m_pipeName.text());
        cyWriteXyzXml(tag, "Pos1", throughAsCast(seg, line.m_posReal1));
        cyWriteXyzXml(tag, "Pos2", throughAsCast(seg, line.m_posReal2));
        cyWriteXyzXml(tag, "Pipe1", throughAsCast(seg, line.m_pipeReal1));
        cyWriteXyzXml(tag, "Pipe2", throughAsCast(seg, line.m_pipeReal2));
        cyWriteXyzXml(tag, "Pos1Ideal", line.m_posIdeal1);
        cyWriteXyzXml(tag, "Pos2Ideal", line.m_posIdeal2);
        cyWriteXyzXml(tag, "Pipe1Ideal", line.m_pipeIdeal1);
        cyWriteXyzXml(tag, "Pipe2Ideal", line.m_pipeIdeal2);
        cyWriteXyzXml(tag, "Precamber1", line.m_precamber1);
        cyWriteXyzXml(tag, "Precamber2", line.m_precamber2);
    }
    list = element->addChildTag("TargetLines", nullptr);
    for (const CpPosTargLines& line : seg.m_cpPosTargLinesAll) {
        if (line.m_posRealSkipped)
            continue;
        AIXmlDomTag* tag = list->addChildTag("TargetLine", nullptr);
        tag->addAttribute("Name", line.m_name.text());
        tag->addAttribute("PipeName", line.m_pipeName.text());
        // For target lines the ideal positions are local as well, so they go through the casting
        // system like the real ones. The second point is the pipe position.
        cyWriteXyzXml(tag, "Pos1Ideal", throughAsCast(seg, line.m_posIdeal1PC));
        cyWriteXyzXml(tag, "Pos1", throughAsCast(seg, line.m_posReal1));
        cyWriteXyzXml(tag, "Pos2Ideal", throughAsCast(seg, line.m_pipeIdeal1));
        cyWriteXyzXml(tag, "Pos2", throughAsCast(seg, line.m_pipeReal1));
    }
}

// The outline pairs of every sub-segment; place gives a point's position (sub-segment, end side, point).
template <typename Place> void writeOutlines(AIXmlDomTag* element, const FinSegment& seg, Place place) {
    for (int i = 0; i < seg.countSub(); ++i) {
        const FinSegSub& sub = seg.sub(i);
        // Start and end outlines are paired by their order, so a sub-segment with unequal numbers
        // of outlines is left out whole. Below, a pair of outlines is left out alone when it has
        // fewer than two points or unequal point counts.
        if (sub.m_outlineSt.count() != sub.m_outlineEn.count())
            continue;
        AIXmlDomTag* tag = element->addChildTag("SubSegment", nullptr);
        tag->addAttribute("StationSt", sub.m_stationSt, 1);
        tag->addAttribute("StationEn", sub.m_stationEn, 1);
        for (auto *st = sub.m_outlineSt.first(), *en = sub.m_outlineEn.first(); st && en;
             st = st->next, en = en->next) {
            if (st->item.count() <= 1 || st->item.count() != en->item.count())
                continue;
            AIXmlDomTag* boundary = tag->addChildTag("Boundary", nullptr);
            for (auto *p = st->item.first(), *q = en->item.first(); p && q; p = p->next, q = q->next)
                cyWriteVecPairXml(boundary->addChildTag("PosStEn", nullptr), place(i, 0, p->item),
                                  place(i, 1, q->item));
        }
    }
}

} // namespace

void FinSegment::assumeCastAsSetOut(const FinSegment& source) {
    assign(source);
    castAsSetOut(*this);
}

void FinSegment::writeExportSubSegments(AIXmlDomTag* element, const ExportFramePair& pair) const {
    if (!element)
        return;
    const int last = countSub() - 1;
    writeOutlines(element, *this, [&](int i, int side, const AiPoint3D& p) {
        // The outer faces follow their joints, everything inside the casting system.
        const int which = (side == 0 && i == 0) ? 1 : (side == 1 && i == last) ? 2 : 0;
        return pair.movePoint(globalPointOfState(p, FinSegState_AsCast, which));
    });
}

// Places the outlines by m_segSystem alone, without the joint distinction and without the frame
// pair.
void FinSegment::writeExportSubSegmentsUCC(AIXmlDomTag* element) const {
    if (!element)
        return;
    writeOutlines(element, *this, [&](int, int, const AiPoint3D& p) { return cpLocalToGlobal(p, m_segSystem); });
}

// The pair is both input and output: this segment is written with the pair left by the ones before
// it, and a both-match segment then replaces it for those that follow. Segments must therefore be
// passed in writing order.
void cyWriteExportSegmentData(AIXmlDomTag* element, const FinSegment& segment, ExportFramePair& pair) {
    if (!element)
        return;
    writeControlPoints(element, segment, pair);
    segment.writeExportSubSegments(element->addChildTag("Outlines", nullptr), pair);
    segment.writeExportSubSegmentsUCC(element->addChildTag("OutlinesUCC", nullptr));
    writeSystemElem(element, "SysStart", pair.moveSystem(segment.m_sysACStart));
    writeSystemElem(element, "SysEnd", pair.moveSystem(segment.m_sysACEnd));
    if (segment.hasBothNeighbourSegs()) {
        // Moved with the old pair, so it has to be computed before the pair is overwritten. The
        // new pair leads from the set-out end to this end, which already contains any earlier
        // displacement.
        const CPLocSystem3D castEnd = pair.moveSystem(segment.m_sysACEnd);
        pair.m_from = segment.m_sysSOEnd;
        pair.m_to = castEnd;
        pair.m_set = 1;
    }
    writeGlobalItems(element, segment);
}

// Gives a segment that has only its casting curve a provisional cast state. If the preceding
// segment is past that state, it is taken as cast as set out and this segment is set out against
// it; otherwise the casting curve itself stands in for the setting out. The work is done on
// copies, so neither segment changes.
void cyWriteExportSegmentUCC(AIXmlDomTag* element, const FinSegment& segment, ExportFramePair& pair) {
    FinSegment provisional(segment.m_length, segment.countSub(), segment.m_segIndex);
    const FinSegment* pre = segment.m_finSegPre;
    if (pre && pre->m_state > FinSegState_CastingCurve) {
        FinSegment preCopy(pre->m_length, pre->countSub(), pre->m_segIndex);
        preCopy.assumeCastAsSetOut(*pre);
        FinSegment setOut(segment.m_length, segment.countSub(), segment.m_segIndex);
        setOut.assign(segment);
        // The link to the copied predecessor must be in place before computeSettingOut, which is
        // to work from the assumed cast and not from the model's own segment.
        setOut.m_finSegPre = &preCopy;
        setOut.computeSettingOut();
        provisional.assumeCastAsSetOut(setOut);
        provisional.m_finSegPre = segment.m_finSegPre; // the copies go out of scope here
    } else {
        provisional.assign(segment);
        // castAsSetOut reads the set-out fields, so the casting-curve systems and the local
        // control points are put there first.
        provisional.m_sysCastSO = segment.m_sysCastCC;
        provisional.m_sysSOStart = segment.m_sysCCStart;
        provisional.m_sysSOEnd = segment.m_sysCCEnd;
        for (int i = 0; i < provisional.countSub(); ++i)
            for (ControlPoint3D& cp : provisional.sub(i).m_cps)
                cp.m_posLocal2 = cp.m_posLocal;
        castAsSetOut(provisional);
    }
    cyWriteExportSegmentData(element, provisional, pair);
}

namespace {

// info: the bridge segment whose precamber the segment carries, null for none.
void writeSegment(AIXmlDomTag* element, const FinSegment& segment, const BridgeSegInfo* info, ExportFramePair& pair) {
    element->addAttribute("Name", segment.m_name.text());
    element->addAttribute("PrelimState", segment.m_state < FinSegState_AsCast ? 1 : 0);
    element->addAttribute("StationSt", segment.m_stationStart, 1);
    element->addAttribute("StationEn", segment.m_stationEnd, 1);
    writeSystemElem(element, "SysStartUCC", segment.m_sysCCStart);
    writeSystemElem(element, "SysEndUCC", segment.m_sysCCEnd);
    cyWriteAxisSystemXml(segment.m_axisSystemStart, element, "AxisSystemStart");
    cyWriteAxisSystemXml(segment.m_axisSystemEnd, element, "AxisSystemEnd");
    cyWriteTopoHintsXml(&segment, element);
    writePrecamber(element, info);
    if (segment.m_state >= FinSegState_AsCast) {
        cyWriteExportSegmentData(element, segment, pair);
    } else if (segment.m_state == FinSegState_CastingCurve) {
        cyWriteExportSegmentUCC(element, segment, pair);
    } else {
        FinSegment provisional(segment.m_length, segment.countSub(), segment.m_segIndex);
        provisional.assumeCastAsSetOut(segment);
        cyWriteExportSegmentData(element, provisional, pair);
    }
}

// The bridge segment of each segment, the first bridge holding it winning.
typedef std::unordered_map<const FinSegment*, const BridgeSegInfo*> SegInfoIndex;

// emplace does not replace an existing key, which is what lets the first bridge win. The index
// holds pointers into the model, so it is valid only while the bridges and their segment lists
// stay unchanged.
SegInfoIndex segInfoIndex(const CYCumulData& model) {
    SegInfoIndex index;
    for (const BridgeInfo& bridge : model.m_bridges)
        for (const BridgeSegInfo& info : bridge.m_segInfos)
            if (info.m_finSegment)
                index.emplace(info.m_finSegment, &info);
    return index;
}

} // namespace

// For a single segment the entry is looked up in the model directly; the whole export uses the
// prepared index instead. A null element writes nothing and leaves the pair alone.
void cyWriteExportSegment(AIXmlDomTag* element, const FinSegment& segment, const CYCumulData& model,
                          ExportFramePair& pair) {
    if (element)
        writeSegment(element, segment, model.findSegInfo(&segment), pair);
}

namespace {

// The label of the castable or long-line preparation sequence that holds the position, as the casting-sequence
// dialog offers it; empty when none does.
AIString sequenceLabelAt(const BridgeInfo& bridge, int pos) {
    // Castable sequences are searched before the preparation ones, so a position held by both
    // kinds gets the castable label.
    for (int kind : {CastSeqKind_Def, CastSeqKind_LLPrep})
        for (const CastSeqInfo& seq : bridge.m_castSeqs[kind])
            for (int p : seq.m_indexList)
                if (p == pos) {
                    AIString label(bridge.m_name);
                    label.append(": ");
                    label.append(seq.m_name.text());
                    return label;
                }
    return AIString();
}

// Adds one line per position, ended by a line break, so repeated calls build up a list. The advice
// to choose a sequence is added only when some sequence holds the position.
void appendMissingPosition(AIString& error, const BridgeInfo& bridge, const ExportComponent& c, int pos) {
    error.appendFormat("Bridge '%s', component '%s': no segment at position %d", bridge.m_name.text(), c.m_name.text(),
                       pos);
    const AIString label = sequenceLabelAt(bridge, pos);
    if (!label.isEmpty())
        error.appendFormat("; choose the casting sequence '%s' first", label.text());
    error.append("\n");
}

} // namespace

// Returns true when something is missing. Lines are appended to error, which is not cleared first.
// Components are formed and selected as in the export, so the positions reported here are those
// the export would skip.
bool cyFindMissingExportPositions(const CYCumulData& model, unsigned char allComponents, AIString& error) {
    bool missing = false;
    ExportComponentList list;
    for (const BridgeInfo& bridge : model.m_bridges) {
        const SegmentsByPos segs = segmentsByPosition(bridge);
        formComponents(bridge, segs, list);
        for (const ExportComponent& c : list) {
            if (!cyIsExportComponentWritten(c, allComponents))
                continue;
            for (int pos = c.m_first; pos <= c.m_last; ++pos)
                if (!segAt(segs, pos)) {
                    missing = true;
                    appendMissingPosition(error, bridge, c, pos);
                }
        }
    }
    return missing;
}

// False means either that a position had no segment, in which case the remaining ones are still
// written, or that the progress stopped the work and the tree is unfinished. The caller has to ask
// the progress which it was.
bool cyWriteExportToHastRove(const CYCumulData& model, AIXmlDomTag* root, unsigned char allComponents, AIString* error,
                             AIProgress* progress) {
    if (!root)
        return false;
    root->addAttribute("ProjName", model.m_projName.text());
    root->addAttribute("UCC", 1);
    root->addAttribute("TransferVersion", "TazuTransV003");
    root->addAttribute("LumVarGUIVersion", cyGetProgramVersion());
    root->addAttribute("LumVarDataVersion", cyGetDataVersion());
    bool complete = true;
    ExportComponentList list;
    ExportFramePair pair;
    const SegInfoIndex infos = segInfoIndex(model);
    long long positions = 0;
    // The total counts the positions of all bridges, including those in no written component, so
    // the count of positions done can end below it.
    for (const BridgeInfo& bridge : model.m_bridges)
        positions += static_cast<long long>(bridge.m_segInfos.count());
    long long done = 0;
    for (const BridgeInfo& bridge : model.m_bridges) {
        const SegmentsByPos segs = segmentsByPosition(bridge);
        formComponents(bridge, segs, list);
        // Reset per bridge and not per component: a displacement taken in one component still
        // applies to the next ones of the same bridge, but must not reach another bridge.
        pair.reset();
        for (const ExportComponent& c : list) {
            if (!cyIsExportComponentWritten(c, allComponents))
                continue;
            AIXmlDomTag* component = root->addChildTag("Bridge", nullptr);
            component->addAttribute("Name", c.m_name.text());
            for (int pos = c.m_first; pos <= c.m_last; ++pos) {
                if (!aiProgressAdvance(progress, ++done, positions))
                    return false;
                const FinSegment* seg = segAt(segs, pos);
                if (!seg) {
                    // Skip only this position: the rest of the bridge is still worth having on site.
                    complete = false;
                    if (error)
                        appendMissingPosition(*error, bridge, c, pos);
                    continue;
                }
                // A range can contain segments that are not yet cast, for example at positions its
                // sequences did not list; without allComponents these are passed over and do not
                // count as missing.
                if (seg->m_state < FinSegState_AsCast && !allComponents)
                    continue;
                const auto info = infos.find(seg);
                writeSegment(component->addChildTag("Segment", nullptr), *seg,
                             info != infos.end() ? info->second : nullptr, pair);
            }
        }
    }
    return complete;
}

namespace {

// The element and its children, the children of its children each written whole: the segments of a component are
// written one by one, each after a call of the progress. False when the progress stopped the writing.
bool copyByParts(AIXmlStreamWriter& xml, const AIXmlDomTag* element, int depth, AIProgress* progress, long long& done,
                 long long total) {
    // Called with depth 2 for the root: components arrive with 1 and are opened and closed here,
    // segments arrive with 0 and are copied whole. When the progress stops the copying, the open
    // elements are not closed, so the output is unusable and must be dropped.
    if (depth == 0 || element->m_type != AIXML_DOM_TAG_NODE) {
        xml.copy(element);
        return aiProgressAdvance(progress, ++done, total);
    }
    xml.startElement(element->name.text());
    const AIXmlAttributes& attributes = element->attributes;
    for (int i = 0; i < attributes.getCount(); i++)
        xml.attribute(attributes.getName(i), attributes.getValue(i));
    for (const AIXmlDomTag* child = element->firstChild; child; child = child->nextSibling)
        if (!copyByParts(xml, child, depth - 1, progress, done, total))
            return false;
    xml.endElement();
    return true;
}

// The export tree straight into the container file; false, with the error, when it could not be serialised, and
// false with nothing in error when the progress stopped it.
bool writeExportTree(const AIXmlDomTag* root, AILineSink& sink, AIString& error, AIProgress* progress) {
    // Counts the grandchildren of the root, the parts that copyByParts reports one by one: two
    // components with 3 and 4 segments give 7.
    long long total = 0;
    for (const AIXmlDomTag* component = root->firstChild; component; component = component->nextSibling)
        for (const AIXmlDomTag* segment = component->firstChild; segment; segment = segment->nextSibling)
            ++total;
    long long done = 0;
    try {
        AIXmlStreamWriter xml(sink);
        if (!copyByParts(xml, root, 2, progress, done, total))
            return false;
        xml.flush();
        return true;
    } catch (const AIXmlException&) {
        cyLogXmlError(nullptr, "Exception when writing to AIStringContainer");
    } catch (...) {
        cyLogXmlError(nullptr, "Unknown Exception when writing to AIStringContainer");
    }
    error.append("AiFrame::saveAssembleControl error: the export could not be serialised");
    return false;
}

} // namespace

// Returns true only after a successful commit. A stop by the progress returns false without adding
// to error, so callers can tell it from a failure; reason is set only when the commit reports an
// error.
bool cySaveAssemblyControlFile(const CYCumulData& model, const char* path, unsigned char allComponents, AIString& error,
                               AIString* reason, AIProgress* progress) {
    AIXmlDomTag document;
    AIXmlDomTag* root = document.addChildTag(kCyExportRoot, nullptr);
    AIString skipped;
    if (!aiProgressStep(progress, "Writing the segments"))
        return false;
    // False can mean stopped or incomplete. The cancel test has to come first, or a stop by the
    // user would be reported as a failed export.
    const bool whole = cyWriteExportToHastRove(model, root, allComponents, &skipped, progress);
    // Stopped before the file is made: nothing to tell, nothing on disk changed.
    if (aiProgressCancelled(progress))
        return false;
    if (!whole) {
        // A truncated export would pass for a whole one on site: the previous file stays instead.
        cyLog("AiFrame::saveAssembleControl error: %s", skipped.text());
        error.append(skipped.text());
        return false;
    }
    if (!aiProgressStep(progress, "Writing the file"))
        return false;
    // Written beside the target and renamed over it only when whole: a stopped or failed write leaves the previous
    // file as it was.
    AiContFileWriter file(kCyExportContainerTag, kCyExportKey, kCyContSaveName);
    // A failed open skips the writing and goes on to commit, whose text then decides the result. A
    // false from writeExportTree returns before commit, with error filled only if serialising
    // failed.
    if (file.open(path) && !writeExportTree(root, file, error, progress))
        return false;
    // The last point at which the save can be given up; after it the commit replaces the previous
    // file.
    if (!aiProgressFinishing(progress))
        return false;
    const AIString saveError = file.commit();
    if (!saveError.isBlank()) {
        cyLog("AiFrame::saveAssembleControl error: %s", saveError.text());
        error.append(saveError.text());
        if (reason)
            *reason = file.reason();
        return false;
    }
    return true;
}
