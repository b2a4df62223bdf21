// The folder tree of one item type as the project tree shows it (element "BITreeContent"): folders and item
// entries that refer to items by name.
#ifndef TIRNAK_MODEL_BI_TREENODE_H
#define TIRNAK_MODEL_BI_TREENODE_H

#include "ai_string.h"

class AIXmlDomTag;

enum BITreeNodeType { BITreeNode_Item = 0, BITreeNode_Folder = 1 };

// A node owns its children. All walks are iterative, so a tree of any depth read from a file is safe.
class BITreeNode {
public:
    explicit BITreeNode(int nodeType = BITreeNode_Folder);
    ~BITreeNode();

    // A new last child: empty name, the given type, not frozen.
    BITreeNode* appendChild(int nodeType);
    // Depth first (a child, then inside it, then the next child): the first node below this one bearing the
    // name; null when none (an empty name never matches).
    BITreeNode* findByName(const AIString& name) const;
    // When no node below this one bears the name, appends an item entry with it and answers true; for an empty
    // name, when there is no item entry with an empty name yet. On false nothing is appended.
    bool ensureItemEntry(const AIString& name);
    // Deletes all descendants.
    void clear();
    // The frozen flag of a folder; 0 for an item entry.
    int isFrozenFolder() const { return m_nodeType == BITreeNode_Folder ? m_frozen : 0; }
    // Ignored for an item entry.
    void setFrozen(int frozen);

    // The node after `node` in depth-first order within the subtree of this node; null at its end.
    const BITreeNode* nextInSubtree(const BITreeNode* node) const;
    BITreeNode* nextInSubtree(BITreeNode* node) const;

    // Appends "BITreeContent" with one "BITreeItem" (Type, Name, Frozen of the containing folder) per child,
    // nested. A frozen folder without children also carries its own flag as SelfFrozen, which would otherwise
    // be lost.
    void saveToXml(AIXmlDomTag* element) const;
    // Clears the node (children and own flag) and reads the first "BITreeContent" child, if any. Type "Item"
    // gives an item entry, anything else a folder. A Frozen attribute that is not a number throws
    // AIStringException.
    void openFromXml(const AIXmlDomTag* element);

    BITreeNode* m_firstChild;
    BITreeNode* m_lastChild;
    BITreeNode* m_next; // next sibling
    BITreeNode* m_parent;
    AIString m_name;
    int m_nodeType; // BITreeNodeType
    int m_frozen;

private:
    BITreeNode(const BITreeNode&) = delete;
    BITreeNode& operator=(const BITreeNode&) = delete;
};

#endif
