/*
 * Reads the bridges of a transfer document into the project, compares two bridge lists, and writes
 * axis systems and topo hints back to XML. A read runs from the project's entry point through the
 * check of base tag and version down to bridges, groups, segments and sub-segments, filling a
 * separate CYTransferData. The project takes this over by a swap after the whole document has been
 * accepted. A refusal travels up as a return value, a malformed value as an exception caught in
 * cyReadTransferData.
 */
#include "model/cy_transfer.h"

#include "ai_progress.h"
#include "ai_xmldom.h"
#include "model/castyardlog.h"
#include "model/cy_cumuldata.h"
#include "model/cy_segstate.h"
#include "model/cy_xmlpoint.h"

#include <climits>
#include <cstdarg>
#include <cstdio>

namespace {

// Segments read between two calls of the read's progress.
constexpr long long kSegmentsBetweenProgress = 64;

// A value that is no number throws naming the element and the attribute.
template <class T> void readNumber(const AIXmlDomTag* tag, const char* attr, T& value) {
    tag->getAttribute(value, attr);
}

// A missing attribute leaves the value as it was, so the caller's preset stands.
void readText(const AIXmlDomTag* tag, const char* attr, AIString& value) {
    if (const char* text = tag->getAttribute(attr))
        value = text;
}

// Any finite number is taken; a coordinate beyond kAiMaxFileCoordinate refuses the document, naming it.
void readXYZ(const AIXmlDomTag* tag, AiPoint3D& p, const char* x = "X", const char* y = "Y", const char* z = "Z") {
    cyXmlGetCoordinate(tag, x, p.x);
    cyXmlGetCoordinate(tag, y, p.y);
    cyXmlGetCoordinate(tag, z, p.z);
}

// Takes the first child of that name. Without one, p is unchanged; several callers ignore the
// result and rely on that.
bool readChildXYZ(const AIXmlDomTag* parent, const char* name, AiPoint3D& p) {
    const AIXmlDomTag* child = parent->findChildTag(name, nullptr);
    if (!child)
        return false;
    readXYZ(child, p);
    return true;
}

// A null parent counts as an empty list, which lets callers pass the result of findChildTag
// straight in. The callback cannot end the loop: a return inside it just skips to the next child.
// Loops that must stop early are therefore written out by hand.
template <class F> void forEachChild(const AIXmlDomTag* parent, const char* name, F f) {
    if (!parent)
        return;
    for (AIXmlDomTag* child = parent->findChildTag(name, nullptr); child; child = parent->findChildTag(name, child))
        f(child);
}

void readNamedPoint(NamedPointList& list, const AIXmlDomTag* tag) {
    CYNamedPoint* point = list.appendNew();
    // Zeroed before the read, so the new entry starts from a defined position.
    point->m_pos = AiPoint3D(0.0, 0.0, 0.0);
    readXYZ(tag, point->m_pos);
    readText(tag, "Name", point->m_name);
}

// A template because global and target lines are separate types that keep their ends in different
// fields; the caller says where the two ends go.
template <class Line> void readLine(Line& line, const AIXmlDomTag* tag, AiPoint3D& p1, AiPoint3D& p2) {
    readText(tag, "Name", line.m_name);
    readXYZ(tag, p1, "P1X", "P1Y", "P1Z");
    readXYZ(tag, p2, "P2X", "P2Y", "P2Z");
}

// Adds one sequence to the bridge's TransDef list, its name joined from group and sequence name.
// The offset is the number of segments the bridge had before this group, which turns the group's
// own indices into bridge-wide ones.
void readCastingSequence(BridgeInfo& bridge, const AIXmlDomTag* seqTag, const AIString& groupName, int offset) {
    AIString seqName;
    readText(seqTag, "Name", seqName);
    CastSeqInfo* seq = bridge.m_castSeqs[CastSeqKind_TransDef].appendNew();
    seq->m_name = cyJoinWithColon(groupName.text(), seqName.text());
    seq->m_isCastUp = 1;
    seq->m_isMatchBoth = 0;
    readNumber(seqTag, "IsMatchBoth", seq->m_isMatchBoth);
    forEachChild(seqTag, "Segment", [&](const AIXmlDomTag* segTag) {
        int index = -1;
        readNumber(segTag, "Index", index);
        // With 12 segments in earlier groups, index 3 becomes position 15. The sum is formed in 64
        // bits so that a huge index is caught by the test below instead of overflowing int. A
        // refused index is logged and left out; the rest of the sequence is still read.
        const long long position = static_cast<long long>(offset) + index;
        if (index < 0 || position > INT_MAX) {
            cyLog("CYCumulData::getSegFromTransferFile Error in CastSeqIndexList: index %d", index);
            return;
        }
        seq->m_indexList.append(static_cast<int>(position));
    });
    // Must follow the loop, since the index list is complete only here; the 1 set above is a
    // starting value.
    seq->updateCastUp();
}

} // namespace

// Always returns false, so that a check can report and fail in one return statement. The text is
// added behind what error already holds, and a message longer than 1023 bytes is cut.
bool cyAppendErrorText(AIString& error, const char* format, ...) {
    char buffer[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof(buffer), format, args);
    va_end(args);
    buffer[sizeof(buffer) - 1] = '\0';
    error.append(buffer);
    return false;
}

// A null element gives false and leaves the system alone. A missing child keeps the vector the
// system already had.
bool cyReadTransferSystem(CPLocSystem3D& system, const AIXmlDomTag* element) {
    if (!element)
        return false;
    readChildXYZ(element, "Pos", system.origin);
    readChildXYZ(element, "DirY", system.dirY);
    readChildXYZ(element, "DirZ", system.dirZ);
    // The document gives Y and Z directions but no X, and they need not be exact unit vectors at
    // right angles. This has to run after both are in.
    system.orthonormalize();
    return true;
}

bool cyReadTransferDirYZ(CYAxisSystemRec& axis, const AIXmlDomTag* element) {
    if (!element)
        return false;
    // The element's presence alone marks the axis as defined, even if a direction is missing. The
    // directions stay as read, with no orthonormalizing; cyWriteAxisSystemXml later goes by this
    // flag.
    axis.m_defined = 1;
    readChildXYZ(element, "DirY", axis.m_dirY);
    readChildXYZ(element, "DirZ", axis.m_dirZ);
    return true;
}

// Returns -1 for a missing element and 0 otherwise, also when the element holds no hint at all.
int cyReadTransferTopoHints(NamedPointList& list, const AIXmlDomTag* element) {
    if (!element)
        return -1;
    forEachChild(element, "TopoHintPos", [&](const AIXmlDomTag* tag) { readNamedPoint(list, tag); });
    // The count covers the whole list, so entries present before the call also keep the older form
    // from being read.
    if (list.count() > 0)
        return 0;
    // The older form: a centre and a pair of flange points.
    AiPoint3D p(0.0, 0.0, 0.0);
    if (readChildXYZ(element, "Cent", p))
        list.append(AIString("Cent"), p);
    AiPoint3D f0(0.0, 0.0, 0.0), f1(0.0, 0.0, 0.0);
    const AIXmlDomTag* tagF0 = element->findChildTag("F0", nullptr);
    const AIXmlDomTag* tagF1 = element->findChildTag("F1", nullptr);
    // Flange points are taken as a pair: with just F0 or just F1 present, neither is added.
    if (tagF0 && tagF1) {
        readXYZ(tagF0, f0);
        readXYZ(tagF1, f1);
        list.append(AIString("F0"), f0);
        list.append(AIString("F1"), f1);
    }
    return 0;
}

// Fills the ideal positions of the segment's points and lines. A missing list element is passed on
// as null and adds nothing; segmentTag itself must not be null.
void cyReadTransferGlobalItems(BridgeSegInfo& segment, const AIXmlDomTag* segmentTag) {
    forEachChild(segmentTag->findChildTag("GlobalPointList", nullptr), "GlobalPoint", [&](const AIXmlDomTag* tag) {
        CpPosGlobPoint* point = segment.m_globPoints.appendNew();
        readText(tag, "Name", point->m_name);
        readXYZ(tag, point->m_posIdeal);
    });
    forEachChild(segmentTag->findChildTag("GlobalLinesList", nullptr), "GlobalLine", [&](const AIXmlDomTag* tag) {
        CpPosGlobLines* line = segment.m_globLines.appendNew();
        readLine(*line, tag, line->m_posIdeal1, line->m_posIdeal2);
    });
    forEachChild(segmentTag->findChildTag("TargetLinesList", nullptr), "TargetLine", [&](const AIXmlDomTag* tag) {
        CpPosTargLines* line = segment.m_targLines.appendNew();
        // The transfer's first end lands in PosIdeal1a until the segment is built.
        readLine(*line, tag, line->m_posIdeal1a, line->m_posIdeal2);
    });
}

// Reads one end of a sub-segment: end 0 fills the start fields, any other value the end fields.
// False means the element was missing and the entry is untouched.
bool cyReadTransferSubSeg(BridgeSubSegInfo& entry, int end, const AIXmlDomTag* element) {
    if (!element)
        return false;
    cyXmlGetCoordinate(element, "Station", end == 0 ? entry.m_stationSt : entry.m_stationEn);
    readChildXYZ(element, "PreCamber", end == 0 ? entry.m_precamberSt : entry.m_precamberEn);
    NamedPointList& cps = end == 0 ? entry.m_cpNamesSt : entry.m_cpNamesEn;
    forEachChild(element, "ControlPoints", [&](const AIXmlDomTag* list) {
        forEachChild(list, "CP", [&](const AIXmlDomTag* cp) { readNamedPoint(cps, cp); });
    });
    CYOutline& outline = end == 0 ? entry.m_outlineSt : entry.m_outlineEn;
    forEachChild(element, "CrossSec", [&](const AIXmlDomTag* section) {
        forEachChild(section, "Outline", [&](const AIXmlDomTag* outlineTag) {
            // Each Outline element becomes a leg of its own. Legs from several CrossSec elements
            // gather in the same outline, in document order.
            CYPolyline* leg = outline.appendNew();
            forEachChild(outlineTag, "Pos", [&](const AIXmlDomTag* pos) {
                AiPoint3D* p = leg->append(AiPoint3D(0.0, 0.0, 0.0));
                readXYZ(pos, *p);
            });
        });
    });
    return true;
}

bool BridgeSegInfo::readFromTransfer(const AIXmlDomTag* segmentTag, AIString* error) {
    // Having nothing to read is no refusal, hence true for a null tag.
    if (!segmentTag)
        return true;
    int countSub = -1;
    readNumber(segmentTag, "CountSub", countSub);
    // Read ahead of the other attributes because the refusal below names the segment.
    readText(segmentTag, "Name", m_name);
    // The limit is tested before allocSubSegments, so an absurd count in the document refuses it
    // without reserving memory.
    if (countSub > kCyMaxTransferSubSegs) {
        cyLog("CYCumulData::getSegFromTransferFile segment '%s': CountSub %d above %d", m_name.text(), countSub,
              kCyMaxTransferSubSegs);
        if (error)
            cyAppendErrorText(*error, "Segment '%s': CountSub %d is above %d", m_name.text(), countSub,
                              kCyMaxTransferSubSegs);
        return false;
    }
    allocSubSegments(countSub);
    readText(segmentTag, "BaseName", m_baseName);
    readText(segmentTag, "TypeName", m_typeName);
    readNumber(segmentTag, "IsLongLine", m_isLongLine);
    cyReadTransferSystem(m_systemStart, segmentTag->findChildTag("SystemStart", nullptr));
    cyReadTransferSystem(m_systemEnd, segmentTag->findChildTag("SystemEnd", nullptr));
    cyReadTransferDirYZ(m_axisSystemStart, segmentTag->findChildTag("AxisSystemStart", nullptr));
    cyReadTransferDirYZ(m_axisSystemEnd, segmentTag->findChildTag("AxisSystemEnd", nullptr));
    cyReadTransferTopoHints(m_topoHintStart, segmentTag->findChildTag("TopoHintStart", nullptr));
    cyReadTransferTopoHints(m_topoHintEnd, segmentTag->findChildTag("TopoHintEnd", nullptr));
    cyReadTransferGlobalItems(*this, segmentTag);
    if (const AIXmlDomTag* rot = segmentTag->findChildTag("PreCamRotStart", nullptr)) {
        cyXmlGetCoordinate(rot, "pivY", m_preCamPivYSt);
        cyXmlGetCoordinate(rot, "pivZ", m_preCamPivZSt);
        readNumber(rot, "AlfDeg", m_preCamAlfDegSt);
    }
    if (const AIXmlDomTag* rot = segmentTag->findChildTag("PreCamRotEnd", nullptr)) {
        cyXmlGetCoordinate(rot, "pivY", m_preCamPivYEn);
        cyXmlGetCoordinate(rot, "pivZ", m_preCamPivZEn);
        readNumber(rot, "AlfDeg", m_preCamAlfDegEn);
    }
    int i = 0;
    forEachChild(segmentTag, "SubSeg", [&](const AIXmlDomTag* subTag) {
        // Elements beyond the allocated count are passed over: CountSub 3 with five SubSeg
        // children reads the first three. With fewer children than CountSub, the remaining
        // sub-segments stay as allocated.
        if (i < m_countSub) {
            cyReadTransferSubSeg(m_subSegs[i], 0, subTag->findChildTag("Start", nullptr));
            cyReadTransferSubSeg(m_subSegs[i], 1, subTag->findChildTag("End", nullptr));
        }
        ++i;
    });
    return true;
}

// Bridges are appended while reading, so after a refusal or an exception the list may hold a
// half-read bridge. Callers must read into a list they can throw away. A null baseTag is accepted
// and adds nothing.
int cyReadTransferBridges(TTAiList<BridgeInfo>& bridges, const AIXmlDomTag* baseTag, AIString* error,
                          AIProgress* progress) {
    if (!baseTag)
        return CYTransferRead_Ok;
    // A large bridge's segments read for seconds after the parse: Cancel is answered among them.
    long long total = 0;
    // This extra pass over the document just finds the total for the progress, so it is skipped
    // when there is none.
    if (progress)
        for (AIXmlDomTag* bridgeTag = baseTag->findChildTag("Bridge", nullptr); bridgeTag;
             bridgeTag = baseTag->findChildTag("Bridge", bridgeTag))
            for (AIXmlDomTag* groupTag = bridgeTag->findChildTag("Group", nullptr); groupTag;
                 groupTag = bridgeTag->findChildTag("Group", groupTag))
                forEachChild(groupTag, "Segment", [&](const AIXmlDomTag*) { ++total; });
    long long read = 0;
    for (AIXmlDomTag* bridgeTag = baseTag->findChildTag("Bridge", nullptr); bridgeTag;
         bridgeTag = baseTag->findChildTag("Bridge", bridgeTag)) {
        BridgeInfo* bridge = bridges.appendNew();
        readText(bridgeTag, "Name", bridge->m_name);
        // Set before the read as the value for a bridge that does not state its own.
        bridge->m_considerPreCamber = 2;
        readNumber(bridgeTag, "ConsiderPreCamber", bridge->m_considerPreCamber);
        // Counts the bridge's segments across its groups and starts again at 0 for the next
        // bridge.
        int offset = 0;
        for (AIXmlDomTag* groupTag = bridgeTag->findChildTag("Group", nullptr); groupTag;
             groupTag = bridgeTag->findChildTag("Group", groupTag)) {
            AIString groupName;
            readText(groupTag, "Name", groupName);
            // Sequences must be read before the group's segments: offset still points at the
            // group's first segment here. After the loop below it would be too high by the size of
            // the group.
            forEachChild(groupTag, "CastingSequence",
                         [&](const AIXmlDomTag* seqTag) { readCastingSequence(*bridge, seqTag, groupName, offset); });
            for (AIXmlDomTag* segTag = groupTag->findChildTag("Segment", nullptr); segTag;
                 segTag = groupTag->findChildTag("Segment", segTag)) {
                BridgeSegInfo* segment = bridge->m_segInfos.appendNew();
                if (!segment->readFromTransfer(segTag, error))
                    return CYTransferRead_Refused;
                // The name belongs to the group element, so readFromTransfer does not see it;
                // isCompatibleSegInfo compares it later.
                segment->m_groupName = groupName;
                // Stops at INT_MAX instead of overflowing; readCastingSequence then rejects
                // indices that would go beyond it.
                if (offset < INT_MAX)
                    ++offset;
                // Asked after segments 64, 128, 192 and so on. A cancelled read ends like a
                // refused document, so its partial result is dropped the same way.
                if (++read % kSegmentsBetweenProgress == 0 && !aiProgressAdvance(progress, read, total))
                    return CYTransferRead_Refused;
            }
        }
        // Waits until all groups are in, because sequences and segments of the bridge are spread
        // over them.
        bridge->deriveCastSeqLists();
    }
    return CYTransferRead_Ok;
}

namespace {

const char* const kTransferVersions[] = {"TazuTransV001", "TazuTransV002", "TazuTransV003", "TazuTransV004"};

bool isAcceptedVersion(const char* version) {
    for (const char* accepted : kTransferVersions)
        if (isEqualText(version, accepted, kCyKeywordCompareBytes))
            return true;
    return false;
}

} // namespace

// Checks the base tag, then the version, and reads bridges only after both pass. On refusal, data
// may be partly filled and must not be used. The reason is set for refusals that arise while
// reading bridges; a missing base tag or a wrong version goes to the log.
int cyReadTransferData(CYTransferData& data, const AIXmlDomTag* tag, AIString* reason, AIProgress* progress) {
    const AIXmlDomTag* baseTag = tag ? tag->findChildTag("TransferBaseTag", nullptr) : nullptr;
    if (!baseTag) {
        cyLog("CYCumulData::getSegFromTransferFile !transferBaseTag");
        return CYTransferRead_Refused;
    }
    const char* version = baseTag->getAttribute("TransferVersion");
    if (!version || !isAcceptedVersion(version)) {
        cyLog("CYCumulData::getSegFromTransferFile Invalid TransferData Version");
        return CYTransferRead_Refused;
    }
    try {
        // Numbers and coordinates that cannot be taken throw from deep inside the read, so one
        // handler here covers all levels below.
        if (cyReadTransferBridges(data.bridges, baseTag, reason, progress) != CYTransferRead_Ok)
            return CYTransferRead_Refused;
    } catch (const AIStringException& e) {
        cyLog("CYCumulData::getSegFromTransferFile %s", e.getMessage());
        // Replaces the text, unlike the CountSub refusal, which appends to it.
        if (reason)
            *reason = e.getMessage();
        return CYTransferRead_Refused;
    }
    data.projName = baseTag->getAttribute("ProjName");
    data.transferText = baseTag->getAttribute("TransferText");
    data.tirNakVersion = baseTag->getAttribute("TirNakVersion");
    data.version = version;
    return CYTransferRead_Ok;
}

int CYCumulData::getSegFromTransferFile(AIXmlDomTag* tag, AIString* reason, AIProgress* progress) {
    // Read into a list of our own: a refused document leaves the project as it was.
    CYTransferData data;
    if (cyReadTransferData(data, tag, reason, progress) != CYTransferRead_Ok)
        return CYTransferRead_Refused;
    takeTransferData(data);
    return CYTransferRead_Ok;
}

// Replaces the project's bridges by those in data. The caller's data holds the former bridges
// afterwards, so it is used up by the call.
void CYCumulData::takeTransferData(CYTransferData& data) {
    // Cleared first, since the current bridge and the selected sequence refer to bridges that are
    // about to leave.
    m_currentBridge = nullptr;
    m_castSeqName.clear();
    m_stationMarks.clear();
    clearFormerSegments();
    for (BridgeInfo& bridge : m_bridges)
        for (BridgeSegInfo& info : bridge.m_segInfos)
            info.m_finSegment = nullptr;
    // Swapping avoids copying the bridges; the old ones are destroyed with data, for
    // getSegFromTransferFile on its return. The view is refreshed after this so that it meets the
    // new list.
    m_bridges.swap(data.bridges);
    // The mould view keeps the long-line preparations of the bridges it draws.
    if (m_glMould)
        m_glMould->refreshView();
    m_projName = data.projName;
    m_transferText = data.transferText;
    m_tirNakVersion = data.tirNakVersion;
    m_transferVersion = data.version;
}

namespace {

// Name, direction, both-match flag and index list must agree. The first difference ends the check
// and is the one reported.
bool isCompatibleCastInfo(AIString& error, const CastSeqInfo& itA, const CastSeqInfo& itB) {
    if (!(itA.m_name == itB.m_name))
        return cyAppendErrorText(error, "isCompatibleCastInfo: itA.m_name != itB.m_name");
    if (itA.m_isCastUp != itB.m_isCastUp)
        return cyAppendErrorText(error, "isCompatibleCastInfo: itA.m_isCastUp != itB.m_isCastUp");
    if (itA.m_isMatchBoth != itB.m_isMatchBoth)
        return cyAppendErrorText(error, "isCompatibleCastInfo: itA.m_isMatchBoth != itB.m_isMatchBoth");
    // Unequal counts make same false, and the loop is not entered. Order matters: 1, 2, 3 and 3,
    // 2, 1 do not match.
    bool same = itA.m_indexList.count() == itB.m_indexList.count();
    for (auto a = itA.m_indexList.first(), b = itB.m_indexList.first(); same && a && b; a = a->next, b = b->next)
        same = a->item == b->item;
    if (!same)
        return cyAppendErrorText(error, "isCompatibleCastInfo: itA.m_indexList != itB.m_indexList");
    return true;
}

// Compares the four names and no geometry, so segments whose systems, stations or control points
// differ still count as compatible.
bool isCompatibleSegInfo(AIString& error, const BridgeSegInfo& segDataA, const BridgeSegInfo& segDataB) {
    if (!(segDataA.m_name == segDataB.m_name))
        return cyAppendErrorText(error, "isCompatibleSegInfo: segDataA.m_name != segDataB.m_name");
    if (!(segDataA.m_baseName == segDataB.m_baseName))
        return cyAppendErrorText(error, "isCompatibleSegInfo: segDataA.m_baseName != segDataB.m_baseName");
    if (!(segDataA.m_typeName == segDataB.m_typeName))
        return cyAppendErrorText(error, "isCompatibleSegInfo: segDataA.m_typeName != segDataB.m_typeName");
    if (!(segDataA.m_groupName == segDataB.m_groupName))
        return cyAppendErrorText(error, "isCompatibleSegInfo: segDataA.m_groupName != segDataB.m_groupName");
    return true;
}

bool isCompatibleBridge(AIString& error, const BridgeInfo& a, const BridgeInfo& b) {
    // Equal counts are required first, because the paired loop stops at the end of the shorter
    // list and would miss the surplus.
    if (a.m_segInfos.count() != b.m_segInfos.count())
        return cyAppendErrorText(error, "isCompatibleSegInfoList: segInfoListA.size() != segInfoListB.size()");
    for (auto sa = a.m_segInfos.first(), sb = b.m_segInfos.first(); sa && sb; sa = sa->next, sb = sb->next)
        if (!isCompatibleSegInfo(error, sa->item, sb->item))
            return false;
    // Goes through the sequence lists of every kind, those read from the document as well as the
    // others. Within a kind, sequences are paired by position, not by name.
    for (int kind = 0; kind < kCastSeqKindCount; ++kind) {
        if (a.m_castSeqs[kind].count() != b.m_castSeqs[kind].count())
            return cyAppendErrorText(error, "castInfoListA.size() != castInfoListB.size()");
        for (auto ca = a.m_castSeqs[kind].first(), cb = b.m_castSeqs[kind].first(); ca && cb;
             ca = ca->next, cb = cb->next)
            if (!isCompatibleCastInfo(error, ca->item, cb->item))
                return false;
    }
    return true;
}

} // namespace

// Bridges are compared pairwise in list order, so the same bridges in another order can fail. Two
// empty lists are compatible. On false, error has gained the message for the first difference
// found.
bool isCompatibleBridgeInfoList(AIString& error, const TTAiList<BridgeInfo>& listA, const TTAiList<BridgeInfo>& listB) {
    if (listA.count() != listB.count())
        return cyAppendErrorText(error, "bridgeInfoListA.size() != bridgeInfoListB.size()");
    for (auto a = listA.first(), b = listB.first(); a && b; a = a->next, b = b->next)
        if (!isCompatibleBridge(error, a->item, b->item))
            return false;
    return true;
}

namespace {

void addXYZLower(AIXmlDomTag* tag, const AiPoint3D& p) {
    tag->addAttribute("x", p.x, -1);
    tag->addAttribute("y", p.y, -1);
    tag->addAttribute("z", p.z, -1);
}

} // namespace

bool cyWriteAxisSystemXml(const CYAxisSystemRec& axis, AIXmlDomTag* parent, const char* name) {
    // Nothing is added to the parent for an undefined axis system, so an absent element stands for
    // an undefined one, as in cyReadTransferDirYZ.
    if (!parent || !axis.m_defined)
        return false;
    AIXmlDomTag* tag = parent->addChildTag(name, nullptr);
    addXYZLower(tag->addChildTag("DirY", nullptr), axis.m_dirY);
    addXYZLower(tag->addChildTag("DirZ", nullptr), axis.m_dirZ);
    return true;
}

int cyWriteTopoHintsXml(const FinSegment* segment, AIXmlDomTag* parent) {
    // Needs a segment that is at least as cast, since the as-cast systems are used below;
    // otherwise -1 and nothing is written.
    if (!segment || !parent || segment->m_state < FinSegState_AsCast)
        return -1;
    for (int end = 0; end < 2; ++end) {
        // Both end elements are written even when an end has no hints.
        AIXmlDomTag* tag = parent->addChildTag(end == 0 ? "TopoHintStart" : "TopoHintEnd", nullptr);
        const CYTopoHintList& hints = end == 0 ? segment->m_topoHintsStart : segment->m_topoHintsEnd;
        const CPLocSystem3D& curve = end == 0 ? segment->m_sysCCStart : segment->m_sysCCEnd;
        const CPLocSystem3D& asCast = end == 0 ? segment->m_sysACStart : segment->m_sysACEnd;
        for (const CYTopoHint& hint : hints) {
            AIXmlDomTag* pos = tag->addChildTag("TopoHintPos", nullptr);
            pos->addAttribute("Name", hint.m_name.text());
            // Each hint keeps its place relative to the segment end while the end moves from its
            // curve to its as-cast system. With equal axes, a curve origin at x = 10, an as-cast
            // origin at 10.1 and a hint at 12, the local x is 2 and the written x is 12.1.
            addXYZLower(pos, cpLocalToGlobal(cpGlobalToLocal(hint.m_posGlobal, curve), asCast));
        }
    }
    return 0;
}
