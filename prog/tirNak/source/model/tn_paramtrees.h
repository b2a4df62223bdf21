// The project parameter values with their validity, and the record of what changed in a recalculation.
#ifndef TIRNAK_MODEL_TN_PARAMTREES_H
#define TIRNAK_MODEL_TN_PARAMTREES_H

#include "ai_stringlist.h"
#include "model/ai_value.h"

class TNParamTable;

// A value tree that formulas see, with the flag telling whether it was built completely.
class TirNakParamTrees : public TNValueTree {
public:
    TirNakParamTrees() : m_validParamValueTree(false) {}

    // Frees all entries; not valid.
    void clearAndInvalidate() {
        clear();
        m_validParamValueTree = false;
    }

    // Empties this tree and takes over the other's validity and, only when the other is valid, a copy of all
    // its entries in the same shape. Items copy the project values once per calculation, so the nodes this
    // tree already holds are reused instead of freed and allocated again.
    void copyFrom(const TirNakParamTrees& other);

    // Exchanges the contents and flags of two trees without copying entries.
    void swapWith(TirNakParamTrees& other);

    // Logs "TirNakParamTrees::logInfo name %s count %d valid %d", then "%d '%s' %lg" per entry in key order.
    void logInfo(const char* title) const;

    bool m_validParamValueTree;
};

// Changed parameter names and altered item names of the last recalculation or edit.
class TNChangeRecord {
public:
    // Refills the changed parameters from two states of the project values: with both valid, the names of
    // the old tree that are gone or hold another value; with one valid, every name of that one; else none.
    void diff(const TirNakParamTrees& newTree, const TirNakParamTrees& oldTree);

    TNNameSet m_changedParams;
    AIStringList m_alteredItems;
};

// Calls visit(key, value) for every entry in ascending key order, without touching the tree's ordered list.
template <class K, class V, class F> void tnForEachInOrder(const TTAIBinTreeNode<K, V>* node, F&& visit) {
    while (node) {
        tnForEachInOrder(node->left, visit);
        visit(node->key, node->value);
        node = node->right;
    }
}
template <class K, class V, class F> void tnForEachInOrder(const TTAIBinTree<K, V>& tree, F&& visit) {
    tnForEachInOrder<K, V>(tree.root, visit);
}

// True when the tree holds the key.
template <class K, class V> bool tnTreeContains(const TTAIBinTree<K, V>& tree, const K& key) {
    for (const TTAIBinTreeNode<K, V>* node = tree.root; node; node = key < node->key ? node->left : node->right)
        if (key == node->key)
            return true;
    return false;
}

// The calculation shared by the items that hold a table of formulas over the project values: the local tree
// becomes a copy of the project values, then the table is resolved into it recursively (every row marked
// missing first, the names used counted in `usedNames`). The local tree is valid when every row resolved;
// returns the result of the recursive resolution (0 on success).
int tnResolveLocalParams(TNParamTable& table, TirNakParamTrees& local, const TirNakParamTrees& projectValues,
                         AIStringList* log, TNNameSet* usedNames);

#endif
