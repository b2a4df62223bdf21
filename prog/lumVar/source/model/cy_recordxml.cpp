/*
 * Moves the model's small records between memory and XML: placement systems, vectors, named
 * points, control points, bulkhead segments and alert tolerances. Read and write functions come
 * mostly in pairs that share tag and attribute names, so a name changed in one must change in the
 * other. Readers fill an object the caller owns, and a missing element leaves it as it came in, so
 * defaults belong in it beforehand. List readers append and do not clear. Bad counts are raised as
 * AIStringException, and cyReadNamingElement puts the element's name in front as the exception
 * passes through.
 */
#include "model/cy_recordxml.h"

#include "ai_xmldom.h"
#include "ai_xmlwrite.h"
#include "model/cy_xmlpoint.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

// ---- attribute helpers ------------------------------------------------------------------------------------------

void cyXmlGetText(const AIXmlDomTag* element, const char* attr, AIString& value) {
    // A missing element or attribute leaves value alone, so the caller's default survives. An
    // attribute that is present but empty still overwrites it.
    if (!element)
        return;
    if (const char* text = element->getAttribute(attr))
        value = text;
}

void cyXmlGetTextOrEmpty(const AIXmlDomTag* element, const char* attr, AIString& value) {
    // Clearing first keeps a reused string from holding the text of an earlier record. A missing
    // attribute and an empty one give the same result here.
    value.clear();
    cyXmlGetText(element, attr, value);
}

void cyWriteValXml(AIXmlDomTag* parent, const char* name, int value) {
    // The number goes into a child tag of its own, in the attribute "val", which is where the
    // cyReadValXml overloads look for it.
    if (parent)
        parent->addChildTag(name, nullptr)->addAttribute("val", value);
}

void cyWriteValXml(AIXmlDomTag* parent, const char* name, double value) {
    if (parent)
        parent->addChildTag(name, nullptr)->addAttribute("val", value, 1);
}

void cyReadValXml(const AIXmlDomTag* parent, const char* name, int& value) {
    // With no parent or no such child, value is not touched.
    if (const AIXmlDomTag* tag = parent ? parent->findChildTag(name, nullptr) : nullptr)
        cyXmlGetInt(tag, "val", value);
}

void cyReadValXml(const AIXmlDomTag* parent, const char* name, double& value) {
    if (const AIXmlDomTag* tag = parent ? parent->findChildTag(name, nullptr) : nullptr)
        cyXmlGetDouble(tag, "val", value);
}

void cyReadLengthValXml(const AIXmlDomTag* parent, const char* name, double& value) {
    // Same layout as the double overload of cyReadValXml, but the text is parsed by
    // cyXmlGetCoordinate instead of cyXmlGetDouble.
    if (const AIXmlDomTag* tag = parent ? parent->findChildTag(name, nullptr) : nullptr)
        cyXmlGetCoordinate(tag, "val", value);
}

int cyReadCountXml(const AIXmlDomTag* element, const char* attr, int limit) {
    int count = 0;
    if (!element)
        return 0;
    cyXmlGetInt(element, attr, count);
    // The limit itself is still accepted: with limit 100, a count of 100 is returned and 101
    // throws.
    if (count > limit) {
        char message[300];
        // The precision limits keep the text inside the buffer: 45 fixed characters, 120 and 60
        // for the names and at most 11 for each number make 247.
        std::snprintf(message, sizeof(message), "element '%.120s' attribute '%.60s': %d is above the limit %d",
                      element->name.text(), attr, count, limit);
        throw AIStringException(message);
    }
    return count;
}

// Runs read and, if it throws AIStringException, throws again with the element's name in front.
// Nested calls thus build a path from the outside in: a failure in B inside A arrives as "element
// 'A': element 'B': reason". Other exception types pass through unchanged.
void cyReadNamingElement(const AIXmlDomTag* element, const std::function<void()>& read) {
    try {
        read();
    } catch (const AIStringException& e) {
        // A message that begins with this element names it already.
        char own[140];
        std::snprintf(own, sizeof(own), "element '%.120s'", element ? element->name.text() : "");
        // The closing quote is part of the compared text, so 'Seg' does not match a message about
        // 'Segment'. Both sides cut names at 120 characters, so a long name still matches. The
        // bare throw passes the original exception on.
        if (!element || std::strncmp(e.getMessage(), own, std::strlen(own)) == 0)
            throw;
        char message[512];
        std::snprintf(message, sizeof(message), "element '%.120s': %.380s", element->name.text(), e.getMessage());
        throw AIStringException(message);
    }
}

// Builds a sorted list of name and tag pairs, so that find can search by halves instead of walking
// the siblings. The names are views into the tags' own strings, so the tree must outlive the index
// and its tags must not be renamed or removed meanwhile. A null parent gives an empty index.
CYXmlChildIndex::CYXmlChildIndex(const AIXmlDomTag* parent) {
    for (const AIXmlDomTag* child = parent ? parent->firstChild : nullptr; child; child = child->nextSibling)
        if (child->m_type == AIXML_DOM_TAG_NODE)
            m_children.emplace_back(std::string_view(child->name.text(), static_cast<size_t>(child->name.getLength())),
                                    child);
    // Stable: of several children of one name the first stays in front, and is the one kept.
    const auto byName = [](const auto& a, const auto& b) { return a.first < b.first; };
    std::stable_sort(m_children.begin(), m_children.end(), byName);
    // unique drops only neighbours that are equal, so it depends on the sort above. Children b1,
    // a, b2, where both b's share a name, sort to a, b1, b2 and end as a, b1.
    m_children.erase(std::unique(m_children.begin(), m_children.end(),
                                 [](const auto& a, const auto& b) { return a.first == b.first; }),
                     m_children.end());
}

const AIXmlDomTag* CYXmlChildIndex::find(const char* name) const {
    if (!name)
        return nullptr;
    const std::string_view key(name);
    // lower_bound needs the order set up by the constructor, with the same comparison. It returns
    // the first entry not less than the key, which may be the end or a different name, hence both
    // tests below.
    const auto found = std::lower_bound(m_children.begin(), m_children.end(), key,
                                        [](const auto& entry, std::string_view k) { return entry.first < k; });
    return found != m_children.end() && found->first == key ? found->second : nullptr;
}

// ---- systems and vectors ----------------------------------------------------------------------------------------

void cyWriteSystemXml(AIXmlDomTag* element, const CPLocSystem3D& sys) {
    if (!element)
        return;
    cyWriteXyzXml(element, "SysPos", sys.origin);
    cyWriteXyzXml(element, "SysY", sys.dirY);
    cyWriteXyzXml(element, "SysZ", sys.dirZ);
}

AIXmlDomTag* cyWriteSystemElemXml(AIXmlDomTag* parent, const char* name, const CPLocSystem3D& sys) {
    if (!parent)
        return nullptr;
    // The new tag is returned so that the caller can add more to it.
    AIXmlDomTag* tag = parent->addChildTag(name, nullptr);
    cyWriteSystemXml(tag, sys);
    return tag;
}

// Keeps the axes exactly as read when they are already orthonormal within kCyReadOrthoTolerance,
// so that rounding in orthonormalize does not alter good values. If one component of either axis
// is off by more than that, the corrected system is used.
void cyOrthonormalizeRead(CPLocSystem3D& sys) {
    CPLocSystem3D normal = sys;
    normal.orthonormalize();
    const AiPoint3D* a[2] = {&sys.dirY, &sys.dirZ};
    const AiPoint3D* b[2] = {&normal.dirY, &normal.dirZ};
    for (int i = 0; i < 2; ++i)
        if (std::fabs(a[i]->x - b[i]->x) > kCyReadOrthoTolerance ||
            std::fabs(a[i]->y - b[i]->y) > kCyReadOrthoTolerance ||
            std::fabs(a[i]->z - b[i]->z) > kCyReadOrthoTolerance ||
            // NaN never compares: take the library's result
            !(a[i]->x == a[i]->x && a[i]->y == a[i]->y && a[i]->z == a[i]->z)) {
            // The system is replaced whole, not axis by axis, because a corrected axis beside an
            // uncorrected one need not be perpendicular.
            sys = normal;
            return;
        }
}

void cyReadSystemXml(const AIXmlDomTag* element, CPLocSystem3D& sys) {
    if (!element)
        return;
    cyReadXyzChildXml(element, "SysPos", sys.origin);
    cyReadXyzChildXml(element, "SysY", sys.dirY);
    cyReadXyzChildXml(element, "SysZ", sys.dirZ);
    // Must come after both axes are read, since they are checked against each other.
    cyOrthonormalizeRead(sys);
}

bool cyReadSystemElemXml(const AIXmlDomTag* parent, const char* name, CPLocSystem3D& sys) {
    // The result tells the caller whether the tag was there; on false, sys is unchanged.
    const AIXmlDomTag* tag = parent ? parent->findChildTag(name, nullptr) : nullptr;
    if (!tag)
        return false;
    cyReadSystemXml(tag, sys);
    return true;
}

void cyWriteDirYZXml(AIXmlDomTag* element, const CPLocSystem3D& sys) {
    if (!element)
        return;
    // The same three vectors as cyWriteSystemXml but under other names, so cyReadSystemXml does
    // not find them.
    cyWriteXyzXml(element, "Pos", sys.origin);
    cyWriteXyzXml(element, "DirY", sys.dirY);
    cyWriteXyzXml(element, "DirZ", sys.dirZ);
}

void cyWriteVecXml(AIXmlDomTag* element, const AiPoint3D& v) {
    if (!element)
        return;
    // The components become attributes of element itself, not of a child tag.
    element->addAttribute("x", v.x, 1);
    element->addAttribute("y", v.y, 1);
    element->addAttribute("z", v.z, 1);
}

void cyWriteVecPairXml(AIXmlDomTag* element, const AiPoint3D& st, const AiPoint3D& en) {
    if (!element)
        return;
    // Two points share one element, told apart by the suffixes St and En.
    element->addAttribute("xSt", st.x, 1);
    element->addAttribute("ySt", st.y, 1);
    element->addAttribute("zSt", st.z, 1);
    element->addAttribute("xEn", en.x, 1);
    element->addAttribute("yEn", en.y, 1);
    element->addAttribute("zEn", en.z, 1);
}

// ---- point and control-point lists ------------------------------------------------------------------------------

void cyWriteNamedPointsXml(AIXmlDomTag* parent, const char* name, const NamedPointList& points) {
    if (!parent)
        return;
    for (const CYNamedPoint& point : points) {
        AIXmlDomTag* tag = parent->addChildTag(name, nullptr);
        tag->addAttribute("Name", point.m_name.text());
        cyWriteVecXml(tag, point.m_pos);
    }
}

void cyReadNamedPointsXml(const AIXmlDomTag* parent, const char* name, NamedPointList& points) {
    if (!parent)
        return;
    // Passing the last tag found back to findChildTag moves on to the next one of that name.
    // Points are appended in that order, and repeated names are all kept.
    for (AIXmlDomTag* tag = parent->findChildTag(name, nullptr); tag; tag = parent->findChildTag(name, tag)) {
        // A new point for each tag, so that a missing Name cannot carry over from the tag before.
        CYNamedPoint point;
        cyXmlGetText(tag, "Name", point.m_name);
        cyReadXyzXml(tag, point.m_pos);
        points.append(point);
    }
}

void cyWriteCpPosJointBHXml(AIXmlStreamWriter& xml, const CpPosJointBHList& list) {
    for (const CpPosJointBH& rec : list) {
        // The attributes must be written before the position elements, because they belong to the
        // start tag, and each startElement needs its endElement.
        xml.startElement("CpPosJointBH");
        xml.attribute("Name", rec.m_name);
        xml.attribute("PosRealSkipped", rec.m_posRealSkipped);
        cyWriteXyzXml(xml, "PosIdeal", rec.m_posIdeal);
        cyWriteXyzXml(xml, "PosReal", rec.m_posReal);
        xml.endElement();
    }
}

void cyReadCpPosJointBHXml(const AIXmlDomTag* element, CpPosJointBHList& list) {
    if (!element)
        return;
    for (AIXmlDomTag* tag = element->findChildTag("CpPosJointBH", nullptr); tag;
         tag = element->findChildTag("CpPosJointBH", tag)) {
        // Declared inside the loop so that each record starts from its defaults.
        CpPosJointBH rec;
        cyXmlGetText(tag, "Name", rec.m_name);
        cyXmlGetInt(tag, "PosRealSkipped", rec.m_posRealSkipped);
        cyReadXyzChildXml(tag, "PosIdeal", rec.m_posIdeal);
        cyReadXyzChildXml(tag, "PosReal", rec.m_posReal);
        list.append(rec);
    }
}

void cyWriteAddPointsXml(AIXmlStreamWriter& xml, const CpAddPointAll& list) {
    for (const CpAddPoint& rec : list) {
        xml.startElement("CpAddPoint");
        xml.attribute("Name", rec.m_name);
        xml.attribute("LinkName", rec.m_linkName);
        xml.attribute("SegPos", rec.m_segPos);
        cyWriteXyzXml(xml, "PosIdeal", rec.m_posIdeal);
        xml.endElement();
    }
}

void cyReadAddPointsXml(const AIXmlDomTag* element, CpAddPointAll& list) {
    if (!element)
        return;
    for (AIXmlDomTag* tag = element->findChildTag("CpAddPoint", nullptr); tag;
         tag = element->findChildTag("CpAddPoint", tag)) {
        CpAddPoint rec;
        cyXmlGetText(tag, "Name", rec.m_name);
        cyXmlGetText(tag, "LinkName", rec.m_linkName);
        int segPos = 0;
        cyXmlGetInt(tag, "SegPos", segPos);
        // Only 0 and 1 reach the record: a stored 2 or -1 becomes 0.
        rec.m_segPos = segPos == 1 ? 1 : 0;
        cyReadXyzChildXml(tag, "PosIdeal", rec.m_posIdeal);
        list.append(rec);
    }
}

// ---- equipment records ------------------------------------------------------------------------------------------

void cyWriteJointBHAlignXml(AIXmlDomTag* parent, const CYJointBHAlign& align) {
    if (!parent)
        return;
    // The adapter lets the overload that takes a writer fill a DOM tree, so the record's layout is
    // written down in one place.
    AIXmlTreeWriter xml(parent);
    cyWriteJointBHAlignXml(xml, align);
}

bool cyReadJointBHAlignXml(const AIXmlDomTag* parent, CYJointBHAlign& align) {
    // A missing JointBHAlign child is passed on as null, which gives false and leaves align
    // unchanged.
    return cyReadJointBHAlignFromXml(parent ? parent->findChildTag("JointBHAlign", nullptr) : nullptr, align);
}

bool cyReadJointBHAlignFromXml(const AIXmlDomTag* tag, CYJointBHAlign& align) {
    if (!tag)
        return false;
    // The rotation type is stored as text and converted only when present, so a missing attribute
    // keeps the type already in align.
    if (const char* text = tag->getAttribute("RotType"))
        align.m_rotType = cyJointBHRotTypeFromText(text);
    cyXmlGetInt(tag, "TransActive", align.m_transActive);
    cyXmlGetText(tag, "CPTransName", align.m_cpTransName);
    cyXmlGetText(tag, "CPRotName1", align.m_cpRotName1);
    cyXmlGetText(tag, "CPRotName2", align.m_cpRotName2);
    cyXmlGetCoordinate(tag, "Y", align.m_y);
    cyXmlGetCoordinate(tag, "Z", align.m_z);
    cyXmlGetDouble(tag, "RotRad", align.m_rotRad);
    return true;
}

void cyWriteBulkheadBySegXml(AIXmlDomTag* element, const CYBulkheadBySeg& bhs) {
    if (!element)
        return;
    element->addAttribute("SegName", bhs.m_segName.text());
    element->addAttribute("SegNameText", bhs.m_segNameText.text());
    element->addAttribute("SegDir", bhs.m_segDir);
    element->addAttribute("ResortCP", bhs.m_resortCP);
    element->addAttribute("CCType", bhs.m_ccType);
    // The alignment becomes a child tag, while the segment's own values are attributes.
    cyWriteJointBHAlignXml(element, bhs.m_jointBHAlign);
}

void cyReadBulkheadBySegXml(const AIXmlDomTag* element, CYBulkheadBySeg& bhs) {
    if (!element)
        return;
    cyXmlGetText(element, "SegName", bhs.m_segName);
    cyXmlGetText(element, "SegNameText", bhs.m_segNameText);
    cyXmlGetInt(element, "SegDir", bhs.m_segDir);
    cyXmlGetInt(element, "ResortCP", bhs.m_resortCP);
    cyXmlGetInt(element, "CCType", bhs.m_ccType);
    // The result is ignored on purpose of layout: a segment without a JointBHAlign child is
    // accepted and keeps the alignment it came with.
    cyReadJointBHAlignXml(element, bhs.m_jointBHAlign);
}

void cyWriteNameLeaderCommentXml(AIXmlDomTag* element, const NameLeaderComment& rec) {
    if (!element)
        return;
    AIXmlTreeWriter xml(element);
    cyWriteNameLeaderCommentXml(xml, rec);
}

void cyReadNameLeaderCommentXml(const AIXmlDomTag* element, NameLeaderComment& rec) {
    if (!element)
        return;
    // Unlike the other records here, a missing text empties the field instead of keeping the old
    // one.
    cyXmlGetTextOrEmpty(element, "Name", rec.m_name);
    cyXmlGetTextOrEmpty(element, "Leader", rec.m_leader);
    cyXmlGetTextOrEmpty(element, "Comment", rec.m_comment);
}

// ---- alert tolerances -------------------------------------------------------------------------------------------

namespace {

// Ties a child tag's name to the index in the tolerance array where that group's values begin. The
// rest of the group must follow without gaps, since both loops address first + i.
struct ToleranceGroup {
    const char* name;
    int first;
};
// Writer and reader both walk this table, so a group added here is handled by both. The names are
// part of the file format.
const ToleranceGroup kToleranceGroups[] = {
    {"DiscrMould", CYAlert_DiscrMould},     {"RigidMould", CYAlert_RigidMould}, {"DiscrSecConj", CYAlert_DiscrSecConj},
    {"RigidSecConj", CYAlert_RigidSecConj}, {"BaseMatch", CYAlert_BaseMatch},   {"GlobalPos", CYAlert_GlobalPos},
};
// The order here fixes the order in the array: "x" is at first, "d" at first + 3.
const char* const kGroupAttrs[kCyToleranceGroupSize] = {"x", "y", "z", "d"};

} // namespace

void cyWriteAlertTolerancesXml(const double values[kCyAlertToleranceCount], AIXmlDomTag* parent) {
    if (!parent)
        return;
    // FactorWarn is an attribute of AlertLevel; the ValOI values and each group get a child tag of
    // their own.
    AIXmlDomTag* tag = parent->addChildTag("AlertLevel", nullptr);
    tag->addAttribute("FactorWarn", values[CYAlert_FactorWarn], 1);
    AIXmlDomTag* valOI = tag->addChildTag("ValOI", nullptr);
    for (int i = 0; i < kCyValOICount; ++i)
        valOI->addAttribute(cyAlertValueName(i), values[CYAlert_ValOI + i], 1);
    for (const ToleranceGroup& group : kToleranceGroups) {
        AIXmlDomTag* child = tag->addChildTag(group.name, nullptr);
        for (int i = 0; i < kCyToleranceGroupSize; ++i)
            child->addAttribute(kGroupAttrs[i], values[group.first + i], 1);
    }
}

void cyReadAlertTolerancesXml(double values[kCyAlertToleranceCount], const AIXmlDomTag* element) {
    // Expects the element that contains AlertLevel, not AlertLevel itself. The caller's array is
    // filled in place, so it should hold the defaults before the call.
    const AIXmlDomTag* tag = element ? element->findChildTag("AlertLevel", nullptr) : nullptr;
    if (!tag)
        return;
    cyXmlGetDouble(tag, "FactorWarn", values[CYAlert_FactorWarn]);
    if (const AIXmlDomTag* valOI = tag->findChildTag("ValOI", nullptr))
        for (int i = 0; i < kCyValOICount; ++i)
            cyXmlGetDouble(valOI, cyAlertValueName(i), values[CYAlert_ValOI + i]);
    // A group whose tag is missing is skipped and its four values stay as they were.
    for (const ToleranceGroup& group : kToleranceGroups)
        if (const AIXmlDomTag* child = tag->findChildTag(group.name, nullptr))
            for (int i = 0; i < kCyToleranceGroupSize; ++i)
                cyXmlGetDouble(child, kGroupAttrs[i], values[group.first + i]);
}
