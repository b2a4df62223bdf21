// Sorted map of the library: a height-balanced (AVL) binary search tree with an in-order list of its nodes.
// Keys are compared only with == and < of their type. Entries are never removed one by one.
#ifndef VELTRIX_CORE_AI_BINTREE_H
#define VELTRIX_CORE_AI_BINTREE_H

#include <algorithm>
#include <utility>

template <class K, class V> class TTAIBinTreeNode {
public:
    TTAIBinTreeNode(const K& aKey, const V& aValue, int aBalance)
        : left(nullptr), right(nullptr), value(aValue), key(aKey), balance(aBalance) {}

    TTAIBinTreeNode* left;
    TTAIBinTreeNode* right;
    V value;
    K key;
    int balance; // height(right) - height(left)
};

template <class K, class V> class TTAIBinTreeListItem {
public:
    TTAIBinTreeListItem() : node(nullptr), next(nullptr) {}

    TTAIBinTreeNode<K, V>* node;
    TTAIBinTreeListItem* next;
};

template <class K, class V> class TTAIBinTree {
public:
    typedef TTAIBinTreeNode<K, V> Node;
    typedef TTAIBinTreeListItem<K, V> ListItem;

    TTAIBinTree() : root(nullptr), existsFlag(0), listValid(0), listHead(nullptr), listCursor(nullptr), count(0) {}

    // Deep copy of the nodes, shape and balances kept; the ordered list is not copied.
    TTAIBinTree(const TTAIBinTree& other)
        : root(nullptr), existsFlag(0), listValid(0), listHead(nullptr), listCursor(nullptr), count(0) {
        try {
            copyNodes(other.root, &root);
        } catch (...) {
            clear();
            throw;
        }
        count = other.count;
    }

    TTAIBinTree& operator=(const TTAIBinTree& other) {
        if (this != &other) {
            TTAIBinTree copy(other); // a failing copy leaves this tree as it was
            swapWith(copy);
        }
        return *this;
    }

    virtual ~TTAIBinTree() { clear(); }

    // Inserts a copy of the pair; false (and nothing changed) when the key is present already.
    bool insertItem(const K& key, const V& value) {
        if (!root) {
            root = new Node(key, value, 0);
            // A list built while the tree was empty would otherwise stay "valid" and show no entries.
            clearOrderedList();
            count = 1;
            return true;
        }
        insertBelow(root, key, value);
        if (existsFlag) {
            existsFlag = 0;
            return false;
        }
        if (root->balance > 1)
            repairRightHeavy(&root);
        else if (root->balance < -1)
            repairLeftHeavy(&root);
        clearOrderedList();
        count++;
        return true;
    }

    V* getObjectByLabel(const K& key) {
        Node* node = root;
        while (node) {
            if (key == node->key)
                return &node->value;
            node = key < node->key ? node->left : node->right;
        }
        return nullptr;
    }

    void clear() {
        clearOrderedList();
        deleteNodes(root);
        root = nullptr;
        count = 0;
    }

    // Builds the list of nodes in ascending key order unless it is valid; always puts the cursor at its head.
    void makeOrderedList() {
        if (listValid != 1) {
            clearOrderedList();
            appendInOrder(root);
            listValid = 1;
        }
        listCursor = listHead;
    }

    void clearOrderedList() {
        while (listHead) {
            ListItem* next = listHead->next;
            delete listHead;
            listHead = next;
        }
        listCursor = nullptr;
        listValid = 0;
    }

    Node* root;
    int existsFlag;
    int listValid;
    ListItem* listHead;
    ListItem* listCursor; // while the list is built: its last entry
    int count;

private:
    // Returns 1 when the subtree's height grew.
    int insertBelow(Node* node, const K& key, const V& value) {
        if (key == node->key) {
            existsFlag = 1;
            return 0;
        }
        const int side = key < node->key ? -1 : 1;
        Node** link = side < 0 ? &node->left : &node->right;
        if (!*link) {
            *link = new Node(key, value, 0);
            node->balance += side;
            Node* other = side < 0 ? node->right : node->left;
            return other ? 0 : 1;
        }
        int grew = insertBelow(*link, key, value);
        if ((*link)->balance == 2) {
            repairRightHeavy(link);
            return 0;
        }
        if ((*link)->balance == -2) {
            repairLeftHeavy(link);
            return 0;
        }
        node->balance += side * grew;
        return (node->balance != 0 && (node->balance > 0) == (side > 0)) ? grew : 0;
    }

    static void rotateLeft(Node** link) {
        Node* p = *link;
        Node* r = p->right;
        p->right = r->left;
        r->left = p;
        p->balance = p->balance - 1 - std::max(r->balance, 0);
        r->balance = r->balance - 1 + std::min(p->balance, 0);
        *link = r;
    }

    static void rotateRight(Node** link) {
        Node* p = *link;
        Node* l = p->left;
        p->left = l->right;
        l->right = p;
        p->balance = p->balance + 1 - std::min(l->balance, 0);
        l->balance = l->balance + 1 + std::max(p->balance, 0);
        *link = l;
    }

    static void repairRightHeavy(Node** link) {
        Node* r = (*link)->right;
        if (r->balance <= 0 && r->left)
            rotateRight(&(*link)->right);
        rotateLeft(link);
    }

    static void repairLeftHeavy(Node** link) {
        Node* l = (*link)->left;
        if (l->balance >= 0 && l->right)
            rotateLeft(&(*link)->left);
        rotateRight(link);
    }

    // Recursion depth is the tree height, which the balance keeps logarithmic.
    static void deleteNodes(Node* node) {
        while (node) {
            deleteNodes(node->left);
            Node* right = node->right;
            delete node;
            node = right;
        }
    }

    // Each copy is linked in before its children are copied, so a throwing copy leaves nothing unowned.
    static void copyNodes(const Node* from, Node** to) {
        while (from) {
            *to = new Node(from->key, from->value, from->balance);
            copyNodes(from->left, &(*to)->left);
            from = from->right;
            to = &(*to)->right;
        }
    }

    void appendInOrder(Node* node) {
        while (node) {
            appendInOrder(node->left);
            ListItem* item = new ListItem;
            item->node = node;
            if (listCursor)
                listCursor->next = item;
            else
                listHead = item;
            listCursor = item;
            node = node->right;
        }
    }

    void swapWith(TTAIBinTree& other) {
        std::swap(root, other.root);
        std::swap(existsFlag, other.existsFlag);
        std::swap(listValid, other.listValid);
        std::swap(listHead, other.listHead);
        std::swap(listCursor, other.listCursor);
        std::swap(count, other.count);
    }
};

#endif
