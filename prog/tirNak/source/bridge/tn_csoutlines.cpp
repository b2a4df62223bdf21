/*
 * Keeps the outlines of a cross section as lists of node names, the domains that combine outlines
 * by index with a material name, and the topology nodes with their centre and surface items.
 * Outlines and domains are loaded from XML, edited through a current index that follows insertions
 * and removals, and written back. Only names are stored for outlines: their coordinates come from
 * the tree of placed control points, which must be filled before TNOutlines::resolveNodes runs.
 * Topology nodes go through reset, placing and checkFaces before their centre and surface
 * positions are of use.
 */
#include "bridge/tn_csoutlines.h"

#include "ai_stringlist.h"
#include "ai_xmldom.h"
#include "model/ai_ownedarray.h"
#include "model/tn_xmlcount.h"

namespace {

// Reading and writing share these tags, so changing one makes existing files unreadable.
const char* const kNodeListTag = "TNCSNodeList";
const char* const kNodeTag = "TNCSNode";
const char* const kDomainTag = "TNCSCsDomain";
const char* const kDomainItemTag = "Item";
const char* const kTopoItemTag = "TopoNodeItem";

// Two positions closer than this are one point (squared metres, as the distance reports it).
const double kSamePoint = 1e-20;

// The attributes that name the first centre and surface items, in written order, with their types.
struct TopoAttribute {
    const char* name;
    int type;
};
// The attributes count faces from one and the types from zero: Face1 is F0 and Face2 is F1. Both
// openFromXml and saveToXml of TNTopoNode walk this table.
const TopoAttribute kTopoAttributes[] = {{"Cent", TNTopoNode_Cent}, {"Face1", TNTopoNode_F0}, {"Face2", TNTopoNode_F1}};

// An absent index keeps the current one; either way it ends on the list.
int readCurrentIndex(const AIXmlDomTag* element, int count, int current) {
    element->getAttribute(current, "CurrentIndex");
    return aiClampIndex(current, count);
}

} // namespace

// Delegating to the default constructor gives the members a defined start, which the assignment
// needs because it resizes what is already there.
TNCSNodeList::TNCSNodeList(const TNCSNodeList& other) : TNCSNodeList() {
    *this = other;
}

TNCSNodeList& TNCSNodeList::operator=(const TNCSNodeList& other) {
    // Without this test, resize would blank the entries of a list assigned to itself before they
    // could be copied.
    if (this == &other)
        return *this;
    resize(other.m_countNodes);
    for (int i = 0; i < m_countNodes; ++i)
        m_nodes[i] = other.m_nodes[i];
    m_invalid = other.m_invalid;
    return *this;
}

// When the array is kept, its entries are set back to their defaults, so no name or position from
// an earlier content survives a resize.
void TNCSNodeList::resize(int n) {
    if (aiReallocItems(m_nodes, m_countNodes, n))
        return;
    for (int i = 0; i < m_countNodes; ++i)
        m_nodes[i] = TNCSNodeListEntry();
}

TNOutlines::TNOutlines(const TNOutlines& other) : TNOutlines() {
    *this = other;
}

TNOutlines& TNOutlines::operator=(const TNOutlines& other) {
    if (this != &other) {
        aiCopyOwned(m_nodeLists, m_countNodeLists, other.m_nodeLists, other.m_countNodeLists);
        m_currentIndex = other.m_currentIndex;
    }
    return *this;
}

TNOutlines::~TNOutlines() {
    aiClearOwned(m_nodeLists, m_countNodeLists);
}

// The new list becomes the current one. The returned pointer stays owned by this object and must
// not be deleted by the caller.
TNCSNodeList* TNOutlines::appendNew() {
    m_currentIndex = aiInsertOwned(m_nodeLists, m_countNodeLists, -1, new TNCSNodeList);
    return m_nodeLists[m_currentIndex];
}

// The current index is touched only when something was removed. With three lists and index 2,
// removing the last one leaves index 1.
void TNOutlines::removeAt(int index) {
    if (aiRemoveOwned(m_nodeLists, m_countNodeLists, index))
        m_currentIndex = aiClampIndex(m_currentIndex, m_countNodeLists);
}

void TNOutlines::resize(int n) {
    aiRemakeOwned(m_nodeLists, m_countNodeLists, n, [](int) { return new TNCSNodeList; });
}

void TNOutlines::openFromXml(const AIXmlDomTag* element) {
    if (!element)
        return;
    // The lists must exist before the current index is read, because that index is limited by
    // their count.
    resize(aiReadChildCount(element, "CountNodeLists", kNodeListTag));
    m_currentIndex = readCurrentIndex(element, m_countNodeLists, m_currentIndex);
    int i = 0;
    // The loop stops at whichever ends first, the tags or the lists, so a count that disagrees
    // with the tags cannot lead past the array. Lists without a tag stay empty.
    for (AIXmlDomTag* child = element->findChildTag(kNodeListTag, nullptr); child && i < m_countNodeLists;
         child = element->findChildTag(kNodeListTag, child), ++i) {
        TNCSNodeList& outline = *m_nodeLists[i];
        outline.resize(aiReadChildCount(child, "CountNodes", kNodeTag));
        int k = 0;
        for (AIXmlDomTag* node = child->findChildTag(kNodeTag, nullptr); node && k < outline.m_countNodes;
             node = child->findChildTag(kNodeTag, node), ++k)
            outline.m_nodes[k].m_name = node->getAttribute("Name");
    }
}

// Positions and the invalid flag are left out, since resolveNodes derives them again from the
// names.
void TNOutlines::saveToXml(AIXmlDomTag* element) const {
    if (!element)
        return;
    element->addAttribute("CountNodeLists", m_countNodeLists);
    element->addAttribute("CurrentIndex", m_currentIndex);
    for (int i = 0; i < m_countNodeLists; ++i) {
        const TNCSNodeList& outline = *m_nodeLists[i];
        AIXmlDomTag* child = element->addChildTag(kNodeListTag, nullptr);
        child->addAttribute("CountNodes", outline.m_countNodes);
        for (int k = 0; k < outline.m_countNodes; ++k)
            child->addChildTag(kNodeTag, nullptr)->addAttribute("Name", outline.m_nodes[k].m_name.text());
    }
}

int TNOutlines::resolveNodes(TNPointTree& positions, AIStringList* log) {
    int sum = 0;
    for (int i = 0; i < m_countNodeLists; ++i) {
        TNCSNodeList& outline = *m_nodeLists[i];
        // An outline counts as invalid until each of its names was found. One with no nodes has no
        // errors and ends up valid.
        outline.m_invalid = 1;
        int errors = 0;
        for (int k = 0; k < outline.m_countNodes; ++k) {
            TNCSNodeListEntry& entry = outline.m_nodes[k];
            AIString message;
            // Tested before the lookup, because the tree does hold nodes under '#' and their name,
            // but with a position that lacks their centre of gravity. Such a name would otherwise
            // be found and give wrong coordinates.
            if (tnStartsWithHash(entry.m_name)) {
                message.appendFormat("Not allowed name item %s, starting with '#'", entry.m_name.text());
            } else if (const AiPoint2D* p = positions.getObjectByLabel(entry.m_name)) {
                entry.m_pos = *p;
                continue;
            } else {
                message.appendFormat("Unknown item %s, not found in tree!", entry.m_name.text());
            }
            // Counting goes on after a bad name, so one run reports them all. With only A in the
            // tree, the names A, #S and X give two errors, and the two refused entries keep the
            // position they had.
            ++errors;
            if (log)
                log->append(message, -1);
        }
        if (errors == 0)
            outline.m_invalid = 0;
        // Written for outlines without errors too, so a log that is not empty does not mean
        // failure; the returned sum tells that.
        if (log)
            log->appendNew()->text.appendFormat("item %d/%d resolved with %d errors", i + 1, m_countNodeLists, errors);
        sum += errors;
    }
    return sum;
}

TNCSCsDomain::TNCSCsDomain(const TNCSCsDomain& other) : TNCSCsDomain() {
    *this = other;
}

TNCSCsDomain& TNCSCsDomain::operator=(const TNCSCsDomain& other) {
    if (this == &other)
        return *this;
    m_name = other.m_name;
    m_matName = other.m_matName;
    resizeItems(other.m_outlineCount);
    for (int i = 0; i < m_outlineCount; ++i)
        m_items[i] = other.m_items[i];
    return *this;
}

// Unlike TNCSNodeList::resize, nothing is set back here. The assignment operator overwrites each
// item anyway.
void TNCSCsDomain::resizeItems(int n) {
    aiReallocItems(m_items, m_outlineCount, n);
}

TNDomains::TNDomains(const TNDomains& other) : TNDomains() {
    *this = other;
}

TNDomains& TNDomains::operator=(const TNDomains& other) {
    if (this != &other) {
        aiCopyOwned(m_domains, m_countDomain, other.m_domains, other.m_countDomain);
        m_currentIndex = other.m_currentIndex;
    }
    return *this;
}

TNDomains::~TNDomains() {
    aiClearOwned(m_domains, m_countDomain);
}

// Works like TNOutlines::appendNew: the place where the domain landed becomes the current index,
// and the domain stays owned here.
TNCSCsDomain* TNDomains::appendNew() {
    m_currentIndex = aiInsertOwned(m_domains, m_countDomain, -1, new TNCSCsDomain);
    return m_domains[m_currentIndex];
}

void TNDomains::removeAt(int index) {
    if (aiRemoveOwned(m_domains, m_countDomain, index))
        m_currentIndex = aiClampIndex(m_currentIndex, m_countDomain);
}

void TNDomains::resize(int n) {
    aiRemakeOwned(m_domains, m_countDomain, n, [](int) { return new TNCSCsDomain; });
}

// Takes the same steps as TNOutlines::openFromXml: count, then index, then the children up to that
// count. A null element leaves the present domains as they are.
void TNDomains::openFromXml(const AIXmlDomTag* element) {
    if (!element)
        return;
    resize(aiReadChildCount(element, "CountDomain", kDomainTag));
    m_currentIndex = readCurrentIndex(element, m_countDomain, m_currentIndex);
    int i = 0;
    for (AIXmlDomTag* child = element->findChildTag(kDomainTag, nullptr); child && i < m_countDomain;
         child = element->findChildTag(kDomainTag, child), ++i) {
        TNCSCsDomain& domain = *m_domains[i];
        domain.m_name = child->getAttribute("Name");
        domain.m_matName = child->getAttribute("MatName");
        domain.resizeItems(aiReadChildCount(child, "OutlineCount", kDomainItemTag));
        int k = 0;
        for (AIXmlDomTag* item = child->findChildTag(kDomainItemTag, nullptr); item && k < domain.m_outlineCount;
             item = child->findChildTag(kDomainItemTag, item), ++k) {
            // Both values are read into the item in place, so an absent attribute leaves what the
            // item already held.
            item->getAttribute(domain.m_items[k].m_olIndex, "OLIndex");
            item->getAttribute(domain.m_items[k].m_isCutOut, "IsCutOut");
        }
    }
}

// The item count is written beside the items, and openFromXml reads it back to size the array
// before it fills it.
void TNDomains::saveToXml(AIXmlDomTag* element) const {
    if (!element)
        return;
    element->addAttribute("CountDomain", m_countDomain);
    element->addAttribute("CurrentIndex", m_currentIndex);
    for (int i = 0; i < m_countDomain; ++i) {
        const TNCSCsDomain& domain = *m_domains[i];
        AIXmlDomTag* child = element->addChildTag(kDomainTag, nullptr);
        child->addAttribute("Name", domain.m_name.text());
        child->addAttribute("MatName", domain.m_matName.text());
        child->addAttribute("OutlineCount", domain.m_outlineCount);
        for (int k = 0; k < domain.m_outlineCount; ++k) {
            AIXmlDomTag* item = child->addChildTag(kDomainItemTag, nullptr);
            item->addAttribute("OLIndex", domain.m_items[k].m_olIndex);
            item->addAttribute("IsCutOut", domain.m_items[k].m_isCutOut);
        }
    }
}

// These texts are more than labels: they are stored in the XML as TypeName, and firstOfType finds
// items by comparing them. A changed text would no longer match items from existing files.
const char* tnTopoNodeTypeName(int type) {
    switch (type) {
        case TNTopoNode_Cent:
            return "Cent";
        case TNTopoNode_F0:
            return "F0";
        case TNTopoNode_F1:
            return "F1";
        case TNTopoNode_Out0:
            return "Out0";
        case TNTopoNode_Out1:
            return "Out1";
        default:
            return "unknown";
    }
}

// Reads the items of any type from child tags. An element of null changes nothing, while an
// element without items leaves the node empty. The node is not valid afterwards until checkFaces
// accepts it.
void TNTopoNode::openFromXml(const AIXmlDomTag* element) {
    if (!element)
        return;
    m_items.clear();
    m_valid = 0;
    for (AIXmlDomTag* child = element->findChildTag(kTopoItemTag, nullptr); child;
         child = element->findChildTag(kTopoItemTag, child)) {
        TopoNodeItem* item = appendNew();
        item->m_typeName = child->getAttribute("TypeName");
        item->m_name = child->getAttribute("Name");
    }
    // saveToXml writes attributes as well as child tags, so reading both would enter the centre
    // and faces twice.
    if (!m_items.isEmpty())
        return;
    // the older form of the element names the items in attributes
    for (const TopoAttribute& attribute : kTopoAttributes) {
        // A blank attribute makes no item. Cent="K1" and Face2="K2" give two items, of types Cent
        // and F1.
        const AIString name(element->getAttribute(attribute.name));
        if (name.isBlank())
            continue;
        TopoNodeItem* item = appendNew();
        item->m_typeName = tnTopoNodeTypeName(attribute.type);
        item->m_name = name;
    }
}

void TNTopoNode::saveToXml(AIXmlDomTag* element) const {
    if (!element)
        return;
    for (const TopoAttribute& attribute : kTopoAttributes) {
        const TopoNodeItem* item = firstOfType(attribute.type);
        // An attribute is written only for an item that was resolved. The child tags below carry
        // each item whatever its state, so an unresolved name is not lost on saving.
        if (item && item->m_state == 0)
            element->addAttribute(attribute.name, item->m_name.text());
    }
    for (const TopoNodeItem& item : m_items) {
        AIXmlDomTag* child = element->addChildTag(kTopoItemTag, nullptr);
        child->addAttribute("TypeName", item.m_typeName.text());
        child->addAttribute("Name", item.m_name.text());
    }
}

// The first match in list order wins, and later items of the same type are not looked at. The
// pointer leads into m_items, so it should not be kept across a change of the items.
const TopoNodeItem* TNTopoNode::firstOfType(int type) const {
    const char* typeName = tnTopoNodeTypeName(type);
    for (const TopoNodeItem& item : m_items)
        if (item.m_typeName == typeName)
            return &item;
    return nullptr;
}

// Serves the centre as well as the faces. If the first item of the type is unresolved the answer
// is null, even when a later one of that type is resolved.
const TopoNodeItem* TNTopoNode::resolvedFace(int type) const {
    const TopoNodeItem* item = firstOfType(type);
    return item && item->m_state == 0 ? item : nullptr;
}

// State 1 marks an item as unresolved, and checkFaces refuses the node as long as one item has it.
void TNTopoNode::resetPositions() {
    for (TopoNodeItem& item : m_items) {
        item.m_state = 1;
        item.m_pos = AiPoint2D();
    }
    m_valid = 0;
}

// Decides whether the resolved items can be used together, and m_valid matches the returned value.
// One unresolved item of any type is enough to refuse, including Out0 and Out1.
bool TNTopoNode::checkFaces() {
    m_valid = 0;
    for (const TopoNodeItem& item : m_items)
        if (item.m_state == 1)
            return false;
    const TopoNodeItem* f0 = resolvedFace(TNTopoNode_F0);
    const TopoNodeItem* f1 = resolvedFace(TNTopoNode_F1);
    const TopoNodeItem* a = nullptr;
    const TopoNodeItem* b = nullptr;
    if (f0 && f1) {
        a = f0;
        b = f1;
    } else {
        const TopoNodeItem* centre = resolvedFace(TNTopoNode_Cent);
        // With fewer than two of the three points there is no pair to compare, so the node is
        // accepted. A node with only a centre is valid here, though getSurfacePositions gives
        // nothing for it.
        if (!centre || (!f0 && !f1)) {
            m_valid = 1;
            return true;
        }
        a = centre;
        b = f0 ? f0 : f1;
    }
    // Two points in the same place would give no direction across the part, so the pair is
    // refused.
    if (a->m_pos.distanceTo(b->m_pos) < kSamePoint)
        return false;
    m_valid = 1;
    return true;
}

// The output is written only on success; on false the caller's point keeps its value.
bool TNTopoNode::getCenter(AiPoint2D& out) const {
    const TopoNodeItem* centre = resolvedFace(TNTopoNode_Cent);
    if (!centre)
        return false;
    out = centre->m_pos;
    return true;
}

// With both faces, the order is F0, then F1. With one face, that face comes first and the centre
// second, even if the face is F1: a centre at (0,0) and F1 at (0,0.2) give (0,0.2) and (0,0).
// Callers must not take index 1 for F1. On false, nothing is written.
bool TNTopoNode::getSurfacePositions(AiPoint2D out[2]) const {
    const TopoNodeItem* f0 = resolvedFace(TNTopoNode_F0);
    const TopoNodeItem* f1 = resolvedFace(TNTopoNode_F1);
    if (f0 && f1) {
        out[0] = f0->m_pos;
        out[1] = f1->m_pos;
        return true;
    }
    const TopoNodeItem* centre = resolvedFace(TNTopoNode_Cent);
    if (!centre || (!f0 && !f1))
        return false;
    out[0] = (f0 ? f0 : f1)->m_pos;
    out[1] = centre->m_pos;
    return true;
}
