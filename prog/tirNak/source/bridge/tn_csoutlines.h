// The outlines (polygons of node names), domains (material areas of outlines) and topology items (centre and
// surface points) of a cross section.
#ifndef TIRNAK_BRIDGE_TN_CSOUTLINES_H
#define TIRNAK_BRIDGE_TN_CSOUTLINES_H

#include "ai_string.h"
#include "bridge/tn_conpoints.h"
#include "model/ai_point2d.h"
#include "tt_ailist.h"

class AIStringList;
class AIXmlDomTag;

struct TNCSNodeListEntry {
    AIString m_name; // a node name (`TNCSNode` in the file)
    AiPoint2D m_pos;
};

// One outline.
class TNCSNodeList {
public:
    TNCSNodeList() : m_countNodes(0), m_nodes(nullptr), m_invalid(1) {}
    TNCSNodeList(const TNCSNodeList& other);
    TNCSNodeList& operator=(const TNCSNodeList& other);
    ~TNCSNodeList() { delete[] m_nodes; }

    // A different count makes new entries; the same count clears every name and position.
    void resize(int n);

    int m_countNodes;
    TNCSNodeListEntry* m_nodes;
    int m_invalid; // 1 while any entry is unresolved
};

class TNOutlines {
public:
    TNOutlines() : m_countNodeLists(0), m_nodeLists(nullptr), m_currentIndex(0) {}
    TNOutlines(const TNOutlines& other);
    TNOutlines& operator=(const TNOutlines& other);
    ~TNOutlines();

    // A new empty outline at the end, made current.
    TNCSNodeList* appendNew();
    // Nothing for an index outside; the current index stays on the list.
    void removeAt(int index);
    // max(n, 0) new outlines.
    void resize(int n);

    // The "TNOutlines" element; nothing for null. A non-numeric count throws AIStringException.
    void openFromXml(const AIXmlDomTag* element);
    void saveToXml(AIXmlDomTag* element) const;

    // Every entry takes the position of its node; returns the count of names not found or starting with '#'.
    int resolveNodes(TNPointTree& positions, AIStringList* log);

    int m_countNodeLists;
    TNCSNodeList** m_nodeLists;
    int m_currentIndex; // kept on 0..count-1 (0 when empty)
};

struct TNCSDomainItem {
    TNCSDomainItem() : m_olIndex(0), m_isCutOut(0) {}

    int m_olIndex;  // index into the outlines; not checked here
    int m_isCutOut; // not 0: the outline is a hole
};

class TNCSCsDomain {
public:
    TNCSCsDomain() : m_outlineCount(0), m_items(nullptr) {}
    TNCSCsDomain(const TNCSCsDomain& other);
    TNCSCsDomain& operator=(const TNCSCsDomain& other);
    ~TNCSCsDomain() { delete[] m_items; }

    // A different count makes new items (0/0); the same count keeps them.
    void resizeItems(int n);

    AIString m_name;
    AIString m_matName;
    int m_outlineCount;
    TNCSDomainItem* m_items;
};

class TNDomains {
public:
    TNDomains() : m_countDomain(0), m_domains(nullptr), m_currentIndex(0) {}
    TNDomains(const TNDomains& other);
    TNDomains& operator=(const TNDomains& other);
    ~TNDomains();

    TNCSCsDomain* appendNew();
    void removeAt(int index);
    void resize(int n);

    // The "TNDomains" element; nothing for null. A non-numeric count or index throws AIStringException.
    void openFromXml(const AIXmlDomTag* element);
    void saveToXml(AIXmlDomTag* element) const;

    int m_countDomain;
    TNCSCsDomain** m_domains;
    int m_currentIndex; // kept on 0..count-1 (0 when empty)
};

enum TNTopoNodeType {
    TNTopoNode_Cent = 0,
    TNTopoNode_F0 = 1,
    TNTopoNode_F1 = 2,
    TNTopoNode_Out0 = 3,
    TNTopoNode_Out1 = 4
};

// "Cent", "F0", "F1", "Out0", "Out1"; "unknown" for any other code.
const char* tnTopoNodeTypeName(int type);

struct TopoNodeItem {
    TopoNodeItem() : m_state(1) {}

    AIString m_name; // a node name
    AIString m_typeName;
    int m_state; // 1 unresolved, 0 resolved
    AiPoint2D m_pos;
};

class TNTopoNode {
public:
    TNTopoNode() : m_valid(0) {}

    TopoNodeItem* appendNew() { return m_items.appendNew(); }

    // The "TNTopoNode" element; nothing for null. The items, or for an element without items its older
    // attributes Cent, Face1 and Face2.
    void openFromXml(const AIXmlDomTag* element);
    // Cent, Face1 and Face2 only for resolved items, then one "TopoNodeItem" per item.
    void saveToXml(AIXmlDomTag* element) const;

    // Every item unresolved at (0,0); not valid.
    void resetPositions();
    // False when an item is unresolved or the defining pair (F0 and F1, else Cent and F0 or F1) coincides.
    bool checkFaces();
    bool getCenter(AiPoint2D& out) const;
    // (F0, F1), or (F0 or F1, Cent); false without such a pair.
    bool getSurfacePositions(AiPoint2D out[2]) const;

    TTAiList<TopoNodeItem> m_items;
    unsigned char m_valid; // the result of the last checkFaces

private:
    // The first item of that type; for the faces only when it is resolved.
    const TopoNodeItem* firstOfType(int type) const;
    const TopoNodeItem* resolvedFace(int type) const;
};

#endif
