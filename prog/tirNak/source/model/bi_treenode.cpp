/*
 * Keeps a tree of folders and item entries, linked by first child, last child, next sibling and
 * parent, and converts it to and from nested XML elements. Searches go through nextInSubtree,
 * which climbs back over the parent links instead of recursing; saving and reading climb the same
 * way, moving a tree node and an XML element in step. A folder's frozen flag is stored on its
 * children, so an empty folder needs an attribute of its own.
 */
#include "model/bi_treenode.h"

#include "ai_xmldom.h"

namespace {

const char* typeText(int nodeType) {
    switch (nodeType) {
        case BITreeNode_Item:
            return "Item";
        case BITreeNode_Folder:
            return "Folder";
        default:
            return "unknown";
    }
}

} // namespace

BITreeNode::BITreeNode(int nodeType)
    : m_firstChild(nullptr), m_lastChild(nullptr), m_next(nullptr), m_parent(nullptr), m_nodeType(nodeType),
      m_frozen(0) {}

BITreeNode::~BITreeNode() {
    clear();
}

BITreeNode* BITreeNode::appendChild(int nodeType) {
    BITreeNode* child = new BITreeNode(nodeType);
    child->m_parent = this;
    if (m_lastChild)
        m_lastChild->m_next = child;
    else
        m_firstChild = child;
    m_lastChild = child;
    return child;
}

// Each node taken off the pending chain hands its children to the chain first, so it dies childless and no
// destructor recurses.
void BITreeNode::clear() {
    // With children A (holding A1, A2) and B, taking A links A2 to B and puts A1 in front, so the
    // nodes die in the order A, A1, A2, B.
    BITreeNode* pending = m_firstChild;
    m_firstChild = nullptr;
    m_lastChild = nullptr;
    while (pending) {
        BITreeNode* node = pending;
        pending = node->m_next;
        if (node->m_firstChild) {
            node->m_lastChild->m_next = pending;
            pending = node->m_firstChild;
            // Cleared so that the destructor, which calls clear again, finds nothing to delete;
            // the children now belong to the pending chain.
            node->m_firstChild = nullptr;
            node->m_lastChild = nullptr;
        }
        delete node;
    }
}

void BITreeNode::setFrozen(int frozen) {
    if (m_nodeType == BITreeNode_Folder)
        m_frozen = frozen;
}

const BITreeNode* BITreeNode::nextInSubtree(const BITreeNode* node) const {
    if (!node)
        return nullptr;
    if (node->m_firstChild)
        return node->m_firstChild;
    // Climbs until an ancestor has a next sibling: after the last entry of a folder comes the node
    // following that folder. Stopping at this node keeps the walk from running on into its own
    // siblings.
    while (node && node != this) {
        if (node->m_next)
            return node->m_next;
        node = node->m_parent;
    }
    return nullptr;
}

BITreeNode* BITreeNode::nextInSubtree(BITreeNode* node) const {
    // The cast to const selects the other overload; without it this method would call itself
    // endlessly.
    return const_cast<BITreeNode*>(nextInSubtree(static_cast<const BITreeNode*>(node)));
}

BITreeNode* BITreeNode::findByName(const AIString& name) const {
    // Starting from this node yields its first child, so its own name is not compared.
    for (const BITreeNode* node = nextInSubtree(this); node; node = nextInSubtree(node))
        if (node->m_name == name)
            return const_cast<BITreeNode*>(node);
    return nullptr;
}

// A folder bearing the name counts as well as an item entry, and then no entry is added.
bool BITreeNode::ensureItemEntry(const AIString& name) {
    if (findByName(name))
        return false;
    // No name equals an empty one, so an unnamed item would get one more entry at every reading of the project.
    if (name.getLength() == 0)
        for (const BITreeNode* node = nextInSubtree(this); node; node = nextInSubtree(node))
            if (node->m_nodeType == BITreeNode_Item && node->m_name.getLength() == 0)
                return false;
    appendChild(BITreeNode_Item)->m_name = name;
    return true;
}

void BITreeNode::saveToXml(AIXmlDomTag* element) const {
    AIXmlDomTag* content = element->addChildTag("BITreeContent", nullptr);
    // With children the flag is written as Frozen on each of them, so SelfFrozen is needed only
    // when there are none.
    if (m_nodeType == BITreeNode_Folder && m_frozen && !m_firstChild)
        content->addAttribute("SelfFrozen", m_frozen);

    // `parentTag` is always the element of node->m_parent.
    AIXmlDomTag* parentTag = content;
    const BITreeNode* node = m_firstChild;
    while (node) {
        AIXmlDomTag* tag = parentTag->addChildTag("BITreeItem", nullptr);
        tag->addAttribute("Type", typeText(node->m_nodeType));
        tag->addAttribute("Name", node->m_name.text());
        // The containing folder's flag rides on each of its children.
        if (node->m_parent->m_nodeType == BITreeNode_Folder)
            tag->addAttribute("Frozen", node->m_parent->m_frozen);
        if (node->m_nodeType == BITreeNode_Folder && node->m_frozen && !node->m_firstChild)
            tag->addAttribute("SelfFrozen", node->m_frozen);
        if (node->m_firstChild) {
            parentTag = tag;
            node = node->m_firstChild;
            continue;
        }
        for (;;) {
            if (node->m_next) {
                node = node->m_next;
                break;
            }
            // The last sibling is done, so node and parentTag go up one level together. Reaching
            // this node ends the walk before parentTag would rise above the content element.
            node = node->m_parent;
            if (node == this) {
                node = nullptr;
                break;
            }
            parentTag = parentTag->parent;
        }
    }
}

void BITreeNode::openFromXml(const AIXmlDomTag* element) {
    clear();
    // clear removes only the descendants, so the flag is reset here; name and type of this node
    // stay.
    m_frozen = 0;
    const AIXmlDomTag* content = element ? element->findChildTag("BITreeContent", nullptr) : nullptr;
    if (!content)
        return;
    if (content->getAttribute("SelfFrozen")) {
        int frozen = 0;
        content->getAttribute(frozen, "SelfFrozen");
        setFrozen(frozen);
    }

    // `parentNode` is always the node of tag->parent.
    BITreeNode* parentNode = this;
    AIXmlDomTag* tag = content->findChildTag("BITreeItem", nullptr);
    while (tag) {
        const char* type = tag->getAttribute("Type");
        BITreeNode* node =
            parentNode->appendChild(isEqualText(type, "Item", 5000) ? BITreeNode_Item : BITreeNode_Folder);
        node->m_name = tag->getAttribute("Name");
        // Sets the flag of the containing folder, so when siblings differ the last one read
        // decides. A missing attribute leaves the flag alone.
        if (tag->getAttribute("Frozen")) {
            int frozen = 0;
            tag->getAttribute(frozen, "Frozen");
            parentNode->setFrozen(frozen);
        }
        if (tag->getAttribute("SelfFrozen")) {
            int frozen = 0;
            tag->getAttribute(frozen, "SelfFrozen");
            // Done before the children are read, so a Frozen attribute on one of them overrides
            // it.
            node->setFrozen(frozen);
        }
        if (AIXmlDomTag* child = tag->findChildTag("BITreeItem", nullptr)) {
            parentNode = node;
            tag = child;
            continue;
        }
        for (;;) {
            if (AIXmlDomTag* sibling = tag->parent->findChildTag("BITreeItem", tag)) {
                tag = sibling;
                break;
            }
            // No sibling is left, so go up one level. The test against content comes before
            // parentNode moves, which keeps parentNode from climbing past this node.
            tag = tag->parent;
            if (tag == content) {
                tag = nullptr;
                break;
            }
            parentNode = parentNode->m_parent;
        }
    }
}
