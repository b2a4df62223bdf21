/*
 * Keeps the data of one bridge segment and moves it between memory and XML. BISegments holds the
 * values of the whole segment and a list of sub-segments, and each sub-segment holds one point
 * list per point kind. Loading and saving pass down that chain, and the segment type decides which
 * parameters are read or written. Formulas travel as text only, so their state and value must be
 * worked out again after a load. syncWithCS matches the point lists to the named cross section by
 * point name, and the renames set on used faces then supply the connection point names.
 */
#include "bridge/bisegments.h"

#include "ai_stringlist.h"
#include "ai_xmldom.h"
#include "bridge/bicrosssec.h"
#include "model/tirnak_project.h"
#include "model/tn_log.h"
#include "model/tn_xmlcount.h"

namespace {

// Each table is indexed by the enum value, so the order of its entries is part of the meaning. The
// Xml tables hold the words stored in files: changing an entry makes existing files fall back to
// value 0 when read. The Display tables can differ freely, as "MatchSta" and "Match Start" do.
const char* const kSegmentTypeXml[] = {"PreCast", "InSitu", "AirGap", "WetJoint"};
const char* const kSegmentTypeDisplay[] = {"Precast Segment", "Cast in-situ", "AirGap", "WetJoint"};
const char* const kPrecastTypeXml[] = {"Base", "MatchSta", "MatchEnd", "MatchAll", "MatchAuto"};
const char* const kPrecastTypeDisplay[] = {"Base Segment", "Match Start", "Match End", "Match Both", "Match Auto"};
const char* const kSegCenterXml[] = {"Secant", "Tangent", "OnSOL"};
const char* const kSegCenterDisplay[] = {"Default (secant)", "Tangent to SOL", "On SOL"};
// Picked by a list's m_kind, while kArrayTags is picked by the list's slot in
// BiSubSegItem::m_points. The two numbers differ for the SP list, which sits in slot 3 but has
// kind 5.
const char* const kPointTags[] = {"BiSegCPData", "BiSegXPData", "BiSegRPData", "BiSegSPData", "BiSegTPData"};
const char* const kArrayTags[] = {"BiSegCpDataArray", "BiSegXpDataArray", "BiSegRpDataArray", "BiSegSpDataArray",
                                  "BiSegTpDataArray"};
const char* const kFacePrefix[] = {"Start", "End"};

// N comes from the table itself, so the range check follows when an entry is added. A value
// outside the table gives the first name: 7 in a table of four gives entry 0.
template <int N> const char* nameOf(const char* const (&names)[N], int value) {
    return (value >= 0 && value < N) ? names[value] : names[0];
}

// The reverse of nameOf. A null name skips the loop and ends at 0, just as an unknown name does,
// so callers cannot tell "absent" from the first value. Where that matters, openFromXml tests the
// attribute first.
template <int N> int valueOf(const char* const (&names)[N], const char* name) {
    for (int i = 0; name && i < N; ++i)
        if (isEqualText(names[i], name, 5000))
            return i;
    return 0;
}

// Joins face prefix and field: face 1 with "Dist" gives "EndDist". The face indexes the table
// unchecked and must be 0 or 1. The result is a temporary, so its text() may be used only within
// the same full expression, as the calls below do.
AIString attributeName(int face, const char* field) {
    AIString name(kFacePrefix[face]);
    name.append(field);
    return name;
}

// A text attribute: absent gives an empty text.
void readText(const AIXmlDomTag* element, const char* name, AIString& out) {
    out = element->getAttribute(name);
}

// A formula text attribute: absent keeps the formula.
void readFormula(const AIXmlDomTag* element, const char* name, TNFormula& out) {
    // Only the text is replaced. m_state and m_value still belong to the earlier text until the
    // formula is resolved again.
    if (const char* text = element->getAttribute(name))
        out.m_text = text;
}

void writeFormula(AIXmlDomTag* element, const char* name, const TNFormula& formula) {
    // State and value are not stored, since they can be derived again from the text.
    element->addAttribute(name, formula.m_text.text());
}

void copyFormula(TNFormula& to, const TNFormula& from) {
    to.m_text = from.m_text;
    to.m_state = from.m_state;
    to.m_value = from.m_value;
}

// A formula that starts resolved at 0.
TNFormula zeroFormula(const char* text) {
    TNFormula f(text);
    f.m_state = TNParam_Ok;
    return f;
}

// Walks the cross-section nodes flagged for this kind in step with the list. Order counts as well
// as content: a list A, B against flagged nodes B, A is not the same.
bool sameNames(const BiSegPointDataArray& points, const TNConPoints& cs, int kind) {
    int k = 0;
    for (int i = 0; i < cs.m_countNodes; ++i) {
        if (!tnConPointKindFlag(cs.m_nodes[i], kind))
            continue;
        if (k >= points.m_count || points.m_points[k].m_name != cs.m_nodes[i].m_name)
            return false;
        ++k;
    }
    // Catches points left over at the end of the list, for instance A, B, C when only A and B are
    // still flagged.
    return k == points.m_count;
}

} // namespace

const char* tnSegmentTypeXmlName(int type) {
    return nameOf(kSegmentTypeXml, type);
}
const char* tnSegmentTypeDisplayName(int type) {
    return nameOf(kSegmentTypeDisplay, type);
}
const char* tnPrecastTypeXmlName(int type) {
    return nameOf(kPrecastTypeXml, type);
}
const char* tnPrecastTypeDisplayName(int type) {
    return nameOf(kPrecastTypeDisplay, type);
}
const char* tnSegCenterTypeXmlName(int type) {
    return nameOf(kSegCenterXml, type);
}
const char* tnSegCenterTypeDisplayName(int type) {
    return nameOf(kSegCenterDisplay, type);
}
int tnSegmentTypeFromXmlName(const char* name) {
    return valueOf(kSegmentTypeXml, name);
}
int tnPrecastTypeFromXmlName(const char* name) {
    return valueOf(kPrecastTypeXml, name);
}
int tnSegCenterTypeFromXmlName(const char* name) {
    return valueOf(kSegCenterXml, name);
}
// Searches the display names, unlike tnSegmentTypeFromXmlName: "Cast in-situ" gives 1 here, but
// the file word "InSitu" gives 0.
int tnSegmentTypeFromName(const char* name) {
    return valueOf(kSegmentTypeDisplay, name);
}
int tnSegmentTypeFromInt(int type) {
    return (type >= 1 && type <= 3) ? type : 0;
}
// The argument is a slot in BiSubSegItem::m_points, not a list's m_kind. The SP list is therefore
// reached with 3; passing its m_kind of 5 would select CP.
int tnSegPointKind(int kind) {
    return (kind >= 1 && kind <= 4) ? kind : 0;
}

// ---- BiSegPointDataArray -------------------------------------------------------------------------------------

BiSegPointDataArray::BiSegPointDataArray(const BiSegPointDataArray& other)
    : m_count(0), m_points(nullptr), m_kind(other.m_kind) {
    *this = other;
}

// m_kind is deliberately not copied, because it belongs to the slot the list sits in and governs
// its tags and stored attributes.
BiSegPointDataArray& BiSegPointDataArray::operator=(const BiSegPointDataArray& other) {
    if (this == &other)
        return *this;
    // The copy is complete before the old array is deleted, so an exception from the allocation or
    // from copying a point leaves this list as it was.
    BiSegPointData* copy = other.m_count > 0 ? new BiSegPointData[other.m_count] : nullptr;
    for (int i = 0; i < other.m_count; ++i)
        copy[i] = other.m_points[i];
    delete[] m_points;
    m_points = copy;
    m_count = other.m_count;
    return *this;
}

// Does not keep existing points, even when n equals the current count. Pointers obtained from
// find() are invalid afterwards.
void BiSegPointDataArray::resize(int n) {
    if (n < 0)
        n = 0;
    delete[] m_points;
    m_points = n > 0 ? new BiSegPointData[n] : nullptr;
    m_count = n;
}

const char* BiSegPointDataArray::elementTag() const {
    return (m_kind >= 0 && m_kind < 5) ? kPointTags[m_kind] : "unknown";
}

// A null element, meaning the array tag is absent, leaves the list as it is. Otherwise the old
// points are dropped and as many default points as will be read are created first, so attributes
// that are absent meet the defaults of BiSegFaceData.
void BiSegPointDataArray::openFromXml(const AIXmlDomTag* element) {
    if (!element)
        return;
    const char* tag = elementTag();
    resize(aiReadChildCount(element, "Count", tag));
    aiReadItemTags(element, tag, m_points, m_count, [this](const AIXmlDomTag& entry, BiSegPointData& point) {
        const AIXmlDomTag* child = &entry;
        readText(child, "Name", point.m_name);
        for (int face = 0; face < 2; ++face) {
            BiSegFaceData& f = point.m_face[face];
            child->getAttribute(f.m_used, attributeName(face, "Used").text());
            // For CP the Dist text is taken as it comes, so an absent attribute does not keep the
            // default "0.0". The other branch does keep it.
            if (m_kind == 0) {
                child->getAttribute(f.m_isDef, attributeName(face, "IsDef").text());
                f.m_dist.m_text = child->getAttribute(attributeName(face, "Dist").text());
            } else if (storesDistances()) {
                // SP files written before SP distances were kept have neither: the defaults stay.
                child->getAttribute(f.m_isDef, attributeName(face, "IsDef").text());
                if (const char* dist = child->getAttribute(attributeName(face, "Dist").text()))
                    f.m_dist.m_text = dist;
            }
            readText(child, attributeName(face, "ReName").text(), f.m_reName);
        }
    });
}

// Must write what openFromXml reads under the same names. XP, RP and TP faces carry just Used and
// ReName, so distances held by those lists do not survive a save and load.
void BiSegPointDataArray::saveToXml(AIXmlDomTag* element) const {
    element->addAttribute("Count", m_count);
    aiWriteItemTags(element, elementTag(), m_points, m_count, [this](AIXmlDomTag& entry, const BiSegPointData& point) {
        AIXmlDomTag* child = &entry;
        child->addAttribute("Name", point.m_name.text());
        for (int face = 0; face < 2; ++face) {
            const BiSegFaceData& f = point.m_face[face];
            child->addAttribute(attributeName(face, "Used").text(), f.m_used);
            if (storesDistances()) {
                child->addAttribute(attributeName(face, "IsDef").text(), f.m_isDef);
                child->addAttribute(attributeName(face, "Dist").text(), f.m_dist.m_text.text());
            }
            child->addAttribute(attributeName(face, "ReName").text(), f.m_reName.text());
        }
    });
}

// Returns the first match as a pointer into this list's own array. It can be written through, and
// it stays valid until the list is resized or assigned.
BiSegPointData* BiSegPointDataArray::find(const AIString& name) const {
    for (int i = 0; i < m_count; ++i)
        if (m_points[i].m_name == name)
            return &m_points[i];
    return nullptr;
}

// Searches point by point, start face before end face, and the first face with the name settles
// the answer. `pointName` may be null and is written only when the result is true.
bool BiSegPointDataArray::findByReName(const AIString& reName, AIString* pointName) const {
    for (int i = 0; i < m_count; ++i)
        for (int face = 0; face < 2; ++face) {
            const BiSegFaceData& f = m_points[i].m_face[face];
            if (f.m_reName != reName)
                continue;
            if (!f.m_used)
                return false;
            if (pointName)
                *pointName = m_points[i].m_name;
            return true;
        }
    return false;
}

// ---- BiSubSegItem --------------------------------------------------------------------------------------------

BiSubSegItem::BiSubSegItem() : m_lengthString("1.0"), m_isVariableLength(0) {
    // The SP slot is left out on purpose and keeps the default kind 5. storesDistances() tests for
    // that value, so giving it kind 3 would stop its distances from being saved and would change
    // its element tag.
    m_points[TNPointKind_CP].m_kind = TNPointKind_CP;
    m_points[TNPointKind_XP].m_kind = TNPointKind_XP;
    m_points[TNPointKind_RP].m_kind = TNPointKind_RP;
    m_points[TNPointKind_TP].m_kind = TNPointKind_TP;
}

BiSubSegItem& BiSubSegItem::operator=(const BiSubSegItem& other) {
    if (this == &other)
        return *this;
    m_name = other.m_name;
    copyFormula(m_lengthString, other.m_lengthString);
    m_isVariableLength = other.m_isVariableLength;
    // Assigns slot by slot, and each list keeps its own kind.
    for (int k = 0; k < TNPointKindCount; ++k)
        m_points[k] = other.m_points[k];
    return *this;
}

// Resizing to 0 empties the lists but leaves their kinds, so the item can be filled again without
// being constructed anew.
void BiSubSegItem::reset() {
    m_name.clear();
    m_lengthString = TNFormula("1.0");
    m_isVariableLength = 0;
    for (BiSegPointDataArray& points : m_points)
        points.resize(0);
}

// Rebuilds the lists from the cross section while keeping the user's face data for points that
// still exist. With points A, B and flagged nodes C, A the list becomes C, A: A keeps its data, C
// is new, B is dropped and the result is 1. Removed or reordered points are not counted, so 0 can
// also follow a rebuild.
int BiSubSegItem::syncWithCS(TirNakProject* project) {
    ProjBaseItem* item = project ? project->getBaseItem(ProjBaseItem_CrossSec, m_name) : nullptr;
    if (!item) {
        aiLogMessage(TNLogLevel_Error, "BiSubSegItem::syncWithCS unable to find CrossSec '%s'", m_name.text());
        return -1;
    }
    if (!item->m_biCrossSec) {
        aiLogMessage(TNLogLevel_Error, "BiSubSegItem::syncWithCS !biCS internal error");
        return -1;
    }
    const TNConPoints& cs = item->m_biCrossSec->m_csContPoints;
    bool current = true;
    // All kinds are compared before anything is changed, so a sub-segment that is up to date is
    // left without any reallocation.
    for (int k = 0; k < TNPointKindCount && current; ++k)
        current = sameNames(m_points[k], cs, k);
    if (current)
        return 0;
    int added = 0;
    for (int k = 0; k < TNPointKindCount; ++k) {
        BiSegPointDataArray rebuilt;
        rebuilt.m_kind = m_points[k].m_kind;
        int n = 0;
        // Counted with the same test as the filling loop below, which keeps j within the new
        // array. Each kind is tested separately, so a node flagged for several kinds enters
        // several lists.
        for (int i = 0; i < cs.m_countNodes; ++i)
            n += tnConPointKindFlag(cs.m_nodes[i], k) ? 1 : 0;
        rebuilt.resize(n);
        int j = 0;
        for (int i = 0; i < cs.m_countNodes; ++i) {
            const TNConPointNode& node = cs.m_nodes[i];
            if (!tnConPointKindFlag(node, k))
                continue;
            BiSegPointData& point = rebuilt.m_points[j++];
            // The old list is still in place here, as it is replaced only after the loop. Matching
            // is by name alone, so a point renamed in the cross section counts as a new one and
            // starts with unused faces.
            if (const BiSegPointData* old = m_points[k].find(node.m_name)) {
                point = *old;
                continue;
            }
            point.m_name = node.m_name;
            ++added;
        }
        m_points[k] = rebuilt;
    }
    return added;
}

// ---- BISubSegList --------------------------------------------------------------------------------------------

void BISubSegList::openFromXml(const AIXmlDomTag* element) {
    // Sizing the list first gives every element its defaults. The loop below stops at the count or
    // at the last child, whichever comes first, so children beyond a smaller stored count are
    // ignored.
    resize(aiReadChildCount(element, "CountSubSegItem", "BiSubSegItem"));
    int i = 0;
    for (AIXmlDomTag* child = element->findChildTag("BiSubSegItem", nullptr); child && i < m_count;
         child = element->findChildTag("BiSubSegItem", child), ++i) {
        BiSubSegItem& item = *m_items[i];
        readText(child, "Name", item.m_name);
        item.m_lengthString.m_text = child->getAttribute("LengthString");
        child->getAttribute(item.m_isVariableLength, "IsVariableLength");
        // The array tag is chosen by slot. A missing one hands null to the point list, which then
        // stays empty.
        for (int k = 0; k < TNPointKindCount; ++k)
            item.m_points[k].openFromXml(child->findChildTag(kArrayTags[k], nullptr));
    }
}

void BISubSegList::saveToXml(AIXmlDomTag* element) const {
    element->addAttribute("CountSubSegItem", m_count);
    for (int i = 0; i < m_count; ++i) {
        const BiSubSegItem& item = *m_items[i];
        AIXmlDomTag* child = element->addChildTag("BiSubSegItem", nullptr);
        child->addAttribute("Name", item.m_name.text());
        child->addAttribute("LengthString", item.m_lengthString.m_text.text());
        child->addAttribute("IsVariableLength", item.m_isVariableLength);
        for (int k = 0; k < TNPointKindCount; ++k)
            item.m_points[k].saveToXml(child->addChildTag(kArrayTags[k], nullptr));
    }
}

// Without the self check, resize could discard the very elements about to be copied. Elements are
// copied by value, so the two lists share no sub-segment.
void BISubSegList::copyFrom(const BISubSegList& other) {
    if (this == &other)
        return;
    resize(other.m_count);
    for (int i = 0; i < m_count; ++i)
        *m_items[i] = *other.m_items[i];
    m_currentIndex = other.m_currentIndex;
}

void BISubSegList::setPointsUsed(int kind, int value, int index) {
    kind = tnSegPointKind(kind);
    for (int i = 0; i < m_count; ++i) {
        if (index != -1 && i != index)
            continue;
        BiSegPointDataArray& points = m_items[i]->m_points[kind];
        for (int p = 0; p < points.m_count; ++p)
            for (BiSegFaceData& face : points.m_points[p].m_face)
                face.m_used = value;
    }
}

// Builds each name from point name, label and a number that differs for every face position along
// the segment: sub-segment 0 gets 1 and 2, sub-segment 1 gets 3 and 4. Point "A" with label "x" on
// the end face of sub-segment 1 becomes "Ax4". The number follows the position in the list, so
// names already given do not change when sub-segments are moved.
void BISubSegList::setPointRenames(int kind, bool onlyUnnamed, int index, const AIString& label) {
    kind = tnSegPointKind(kind);
    for (int i = 0; i < m_count; ++i) {
        if (index != -1 && i != index)
            continue;
        BiSegPointDataArray& points = m_items[i]->m_points[kind];
        for (int p = 0; p < points.m_count; ++p)
            for (int face = 0; face < 2; ++face) {
                BiSegFaceData& f = points.m_points[p].m_face[face];
                if (!f.m_used || (onlyUnnamed && !f.m_reName.isBlank()))
                    continue;
                f.m_reName = points.m_points[p].m_name;
                if (!label.isBlank())
                    f.m_reName.append(label);
                f.m_reName.appendFormat("%d", 2 * i + face + 1);
            }
    }
}

// ---- BISegments ----------------------------------------------------------------------------------------------

BISegments::BISegments()
    : m_segmentType(TNSegmentType_PreCast), m_precastType(TNPrecastType_Base), m_valid(0), m_defCPDistance("0.1"),
      m_defSPDistance("0.1"), m_isLongLine(0), m_entireLength(zeroFormula("0")),
      m_segCenterType(TNSegCenterType_Secant), m_isVariableLength(0), m_xpZOffset(zeroFormula("0")), m_addAirGapRP(0),
      m_rpYOffset(zeroFormula("0")), m_rpZOffset(zeroFormula("0")), m_jointAngleElevType(TNJointElevType_Vertical) {
    for (int face = 0; face < 2; ++face) {
        m_bulkHeadDeg[face] = TNFormula("0.0");
        m_bulkHeadRef[face] = TNBulkHeadRef_SegCL;
        m_jointElevDeg[face] = TNFormula("0.0");
        m_jointPlanDeg[face] = TNFormula("0.0");
    }
}

// Fields are copied one by one, so a new field must be added here as well as in saveToXml and
// openFromXml. Parameters that do not apply to the current type are copied too.
BISegments& BISegments::operator=(const BISegments& other) {
    if (this == &other)
        return *this;
    m_segmentType = other.m_segmentType;
    m_precastType = other.m_precastType;
    m_valid = other.m_valid;
    m_subSegs.copyFrom(other.m_subSegs);
    // A match-auto segment keeps its bulkhead texts and references: they count as 0 only while it is match auto
    // (bulkHeadDeg, bulkHeadRef), and come back when the user turns it into another type.
    copyFormula(m_defCPDistance, other.m_defCPDistance);
    copyFormula(m_defSPDistance, other.m_defSPDistance);
    for (int face = 0; face < 2; ++face) {
        copyFormula(m_bulkHeadDeg[face], other.m_bulkHeadDeg[face]);
        m_bulkHeadRef[face] = other.m_bulkHeadRef[face];
        copyFormula(m_jointElevDeg[face], other.m_jointElevDeg[face]);
        copyFormula(m_jointPlanDeg[face], other.m_jointPlanDeg[face]);
    }
    m_isLongLine = other.m_isLongLine;
    copyFormula(m_entireLength, other.m_entireLength);
    m_segCenterType = other.m_segCenterType;
    m_isVariableLength = other.m_isVariableLength;
    copyFormula(m_xpZOffset, other.m_xpZOffset);
    m_addAirGapRP = other.m_addAirGapRP;
    copyFormula(m_rpYOffset, other.m_rpYOffset);
    copyFormula(m_rpZOffset, other.m_rpZOffset);
    m_wetJointCS = other.m_wetJointCS;
    m_jointAngleElevType = other.m_jointAngleElevType;
    return *this;
}

// The segment type goes on the element itself and the parameters into a "Params" child. Parameters
// specific to other types are not written: an air gap that still holds bulkhead angles loses them
// through a save and load.
void BISegments::saveToXml(AIXmlDomTag* element) const {
    if (!element)
        return;
    element->addAttribute("SegmentType", tnSegmentTypeXmlName(m_segmentType));
    m_subSegs.saveToXml(element);
    AIXmlDomTag* params = element->addChildTag("Params", nullptr);
    params->addAttribute("PrecastType", tnPrecastTypeXmlName(m_precastType));
    writeFormula(params, "DefCPDistance", m_defCPDistance);
    writeFormula(params, "DefSPDistance", m_defSPDistance);
    writeFormula(params, "EntireLength", m_entireLength);
    writeFormula(params, "XpZOffset", m_xpZOffset);
    params->addAttribute("SegCenterType", tnSegCenterTypeXmlName(m_segCenterType));
    const int type = m_segmentType;
    if (type == TNSegmentType_WetJoint)
        params->addAttribute("WetJointCS", m_wetJointCS.text());
    if (type == TNSegmentType_WetJoint || type == TNSegmentType_AirGap)
        params->addAttribute("IsVariableLength", m_isVariableLength);
    if (type == TNSegmentType_AirGap) {
        params->addAttribute("AddAirGapRP", m_addAirGapRP);
        writeFormula(params, "RpYOffset", m_rpYOffset);
        writeFormula(params, "RpZOffset", m_rpZOffset);
    }
    if (type == TNSegmentType_PreCast) {
        writeFormula(params, "BulkHeadDegStart", m_bulkHeadDeg[0]);
        writeFormula(params, "BulkHeadDegEnd", m_bulkHeadDeg[1]);
        params->addAttribute("BulkHeadRefStart", m_bulkHeadRef[0] == TNBulkHeadRef_SOL ? "SOL" : "SegCL");
        params->addAttribute("BulkHeadRefEnd", m_bulkHeadRef[1] == TNBulkHeadRef_SOL ? "SOL" : "SegCL");
        params->addAttribute("IsLongLine", m_isLongLine);
    }
    if (type == TNSegmentType_InSitu) {
        writeFormula(params, "JointElevDegStart", m_jointElevDeg[0]);
        writeFormula(params, "JointElevDegEnd", m_jointElevDeg[1]);
        writeFormula(params, "JointPlanDegStart", m_jointPlanDeg[0]);
        writeFormula(params, "JointPlanDegEnd", m_jointPlanDeg[1]);
        params->addAttribute("JointAngleElevType",
                             m_jointAngleElevType == TNJointElevType_Perpendicular ? "Perpendicular" : "Vertical");
    }
}

// The type is read first because it decides which parameters are looked for. An absent SegmentType
// gives precast instead of keeping the current type. Without a "Params" child the sub-segments are
// still loaded and the parameters stay unchanged.
void BISegments::openFromXml(const AIXmlDomTag* element) {
    if (!element)
        return;
    m_segmentType = tnSegmentTypeFromXmlName(element->getAttribute("SegmentType"));
    m_subSegs.openFromXml(element);
    const AIXmlDomTag* params = element->findChildTag("Params", nullptr);
    if (!params)
        return;
    // Tested for presence first, since converting a null text would reset the type to 0.
    if (const char* text = params->getAttribute("PrecastType"))
        m_precastType = tnPrecastTypeFromXmlName(text);
    readFormula(params, "DefCPDistance", m_defCPDistance);
    readFormula(params, "DefSPDistance", m_defSPDistance);
    readFormula(params, "EntireLength", m_entireLength);
    readFormula(params, "XpZOffset", m_xpZOffset);
    if (const char* text = params->getAttribute("SegCenterType"))
        m_segCenterType = tnSegCenterTypeFromXmlName(text);
    // Only a segment cast in situ can lie on the axis line.
    if (m_segmentType != TNSegmentType_InSitu && m_segCenterType >= TNSegCenterType_OnSOL)
        m_segCenterType = TNSegCenterType_Secant;
    const int type = m_segmentType;
    if (type == TNSegmentType_WetJoint)
        readText(params, "WetJointCS", m_wetJointCS);
    if (type == TNSegmentType_WetJoint || type == TNSegmentType_AirGap)
        params->getAttribute(m_isVariableLength, "IsVariableLength");
    if (type == TNSegmentType_AirGap) {
        params->getAttribute(m_addAirGapRP, "AddAirGapRP");
        readFormula(params, "RpYOffset", m_rpYOffset);
        readFormula(params, "RpZOffset", m_rpZOffset);
    }
    if (type == TNSegmentType_PreCast) {
        readFormula(params, "BulkHeadDegStart", m_bulkHeadDeg[0]);
        readFormula(params, "BulkHeadDegEnd", m_bulkHeadDeg[1]);
        static const char* const refs[] = {"BulkHeadRefStart", "BulkHeadRefEnd"};
        // Any text other than "SOL" counts as SegCL; an absent attribute keeps the present
        // reference.
        for (int face = 0; face < 2; ++face)
            if (const char* text = params->getAttribute(refs[face]))
                m_bulkHeadRef[face] = isEqualText(text, "SOL", 5000) ? TNBulkHeadRef_SOL : TNBulkHeadRef_SegCL;
        params->getAttribute(m_isLongLine, "IsLongLine");
    }
    if (type == TNSegmentType_InSitu) {
        readFormula(params, "JointElevDegStart", m_jointElevDeg[0]);
        readFormula(params, "JointElevDegEnd", m_jointElevDeg[1]);
        readFormula(params, "JointPlanDegStart", m_jointPlanDeg[0]);
        readFormula(params, "JointPlanDegEnd", m_jointPlanDeg[1]);
        if (const char* text = params->getAttribute("JointAngleElevType"))
            m_jointAngleElevType =
                isEqualText(text, "Perpendicular", 5000) ? TNJointElevType_Perpendicular : TNJointElevType_Vertical;
    }
}

int BISegments::syncAllWithCS(TirNakProject* project) {
    int sum = 0;
    for (int i = 0; i < m_subSegs.m_count; ++i)
        sum += m_subSegs.m_items[i]->syncWithCS(project);
    return sum;
}

void BISegments::appendConnectionPointNames(AIStringList* list) const {
    if (!list)
        return;
    list->append("DEF_START", -1);
    list->append("DEF_END", -1);
    // Air gaps and wet joints offer just the two end names, even if they hold sub-segments.
    if (m_segmentType == TNSegmentType_AirGap || m_segmentType == TNSegmentType_WetJoint)
        return;
    // Joints lie between neighbours, so n sub-segments give n - 1 names: three give DEF_MID1 and
    // DEF_MID2, and one gives none.
    for (int k = 1; k < m_subSegs.m_count; ++k) {
        AIString name;
        name.appendFormat("%s%d", "DEF_MID", k);
        list->append(name.text(), -1);
    }
    for (int i = 0; i < m_subSegs.m_count; ++i) {
        const BiSegPointDataArray& points = m_subSegs.m_items[i]->m_points[TNPointKind_XP];
        for (int p = 0; p < points.m_count; ++p)
            for (const BiSegFaceData& face : points.m_points[p].m_face)
                if (face.m_used && !face.m_reName.isBlank())
                    list->append(face.m_reName.text(), -1);
    }
}

// Both tests are needed: m_precastType keeps its value when the segment is turned into another
// type, where it has no meaning.
bool BISegments::isMatchAuto() const {
    return m_segmentType == TNSegmentType_PreCast && m_precastType == TNPrecastType_MatchAuto;
}

// Use this instead of m_bulkHeadDeg, which may still hold an angle for a match-auto segment. Any
// non-zero face means the end. The value is returned without looking at the formula's state, so
// the formulas have to be resolved beforehand.
double BISegments::bulkHeadDeg(int face) const {
    return isMatchAuto() ? 0.0 : m_bulkHeadDeg[face ? 1 : 0].m_value;
}

int BISegments::bulkHeadRef(int face) const {
    return isMatchAuto() ? TNBulkHeadRef_SegCL : m_bulkHeadRef[face ? 1 : 0];
}

// `z` is written only when the result is true, so the caller's value survives a wrong type or an
// unresolved offset.
bool BISegments::getConnectionPointHeight(double& z) const {
    if (m_segmentType != TNSegmentType_AirGap && m_segmentType != TNSegmentType_WetJoint)
        return false;
    if (m_xpZOffset.m_state != TNParam_Ok)
        return false;
    z = m_xpZOffset.m_value;
    return true;
}
