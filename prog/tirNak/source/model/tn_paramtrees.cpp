/*
 * Copies, swaps, logs and compares the value trees that formulas read, and runs the shared
 * calculation of a local table over the project values. A copy unhooks the target's nodes into a
 * queue, refills them from the source in the same order, allocates what is short and deletes what
 * is left over. tnResolveLocalParams starts from such a copy, resolves the table into it and then
 * sets the validity flag that copyFrom and diff go by.
 */
#include "model/tn_paramtrees.h"

#include "model/tn_log.h"
#include "model/tn_paramtable.h"

#include <utility>

namespace {

typedef TNValueTree::Node ValueNode;

// Queues every node of the subtree in pre-order, linked through the right pointers. A copy taken in the same
// order gives each node back its former place when the shapes agree, so keys and values land where they were.
struct FreeQueue {
    ValueNode* head = nullptr;
    ValueNode* tail = nullptr;
};

// Both child pointers are saved before they are cleared, since the right one becomes the queue
// link. Root B with children A and C is queued as B, A, C; only left subtrees recurse.
void queueNodes(ValueNode* node, FreeQueue& queue) {
    while (node) {
        ValueNode* left = node->left;
        ValueNode* right = node->right;
        node->left = nullptr;
        node->right = nullptr;
        if (queue.tail)
            queue.tail->right = node;
        else
            queue.head = node;
        queue.tail = node;
        queueNodes(left, queue);
        node = right;
    }
}

void deleteFreeNodes(ValueNode*& free) {
    while (free) {
        ValueNode* next = free->right;
        delete free;
        free = next;
    }
}

// Pops the queue's head, or allocates once the queue is empty. queueNodes has already cleared the
// left pointer, so clearing the link leaves a leaf. An equal key is not assigned again, which
// saves the text copies when both trees hold the same names.
ValueNode* takeNode(ValueNode*& free, const ValueNode* from) {
    ValueNode* node = free;
    if (!node)
        return new ValueNode(from->key, from->value, from->balance);
    free = node->right;
    node->right = nullptr;
    if (!(node->key == from->key))
        node->key = from->key;
    node->value = from->value;
    node->balance = from->balance;
    return node;
}

// Each copy is linked in before its children, so the partial tree is whole when an assignment throws.
void copyReusing(const ValueNode* from, ValueNode** to, ValueNode*& free) {
    while (from) {
        *to = takeNode(free, from);
        copyReusing(from->left, &(*to)->left, free);
        from = from->right;
        to = &(*to)->right;
    }
}

} // namespace

void TirNakParamTrees::copyFrom(const TirNakParamTrees& other) {
    if (this == &other)
        return;
    clearOrderedList();
    FreeQueue queue;
    queueNodes(root, queue);
    ValueNode* free = queue.head;
    // From here the nodes hang on the queue alone and the tree is empty, which is also the result
    // when the other tree is invalid.
    root = nullptr;
    count = 0;
    m_validParamValueTree = other.m_validParamValueTree;
    if (other.m_validParamValueTree) {
        try {
            copyReusing(other.root, &root, free);
        } catch (...) {
            // Nodes not yet reused belong to no tree, so clearing the partial copy would not reach
            // them.
            deleteFreeNodes(free);
            clearAndInvalidate();
            throw;
        }
        count = other.count;
    }
    deleteFreeNodes(free);
}

void TirNakParamTrees::swapWith(TirNakParamTrees& other) {
    // The list fields move together with the root, so that each tree's list state stays with its
    // own entries.
    std::swap(root, other.root);
    std::swap(existsFlag, other.existsFlag);
    std::swap(listValid, other.listValid);
    std::swap(listHead, other.listHead);
    std::swap(listCursor, other.listCursor);
    std::swap(count, other.count);
    std::swap(m_validParamValueTree, other.m_validParamValueTree);
}

void TirNakParamTrees::logInfo(const char* title) const {
    aiLogMessage(TNLogLevel_Info, "TirNakParamTrees::logInfo name %s count %d valid %d", title ? title : "", count,
                 m_validParamValueTree ? 1 : 0);
    int index = 0;
    tnForEachInOrder(*this, [&index](const AIString& name, const AiValue& value) {
        aiLogMessage(TNLogLevel_Info, "%d '%s' %lg", index++, name.text(), value.m_float);
    });
}

void TNChangeRecord::diff(const TirNakParamTrees& newTree, const TirNakParamTrees& oldTree) {
    m_changedParams.clear();
    if (oldTree.m_validParamValueTree && newTree.m_validParamValueTree) {
        tnForEachInOrder(oldTree, [this, &newTree](const AIString& name, const AiValue& value) {
            const AiValue* now = nullptr;
            for (const ValueNode* node = newTree.root; node && !now; node = name < node->key ? node->left : node->right)
                if (name == node->key)
                    now = &node->value;
            // Old a=1, b=2 against new a=1, b=3, c=4 records only b; the walk goes over the old
            // tree, so the added c is not seen.
            if (!now || !(*now == value))
                m_changedParams.insertItem(name, 0);
        });
        return;
    }
    const TirNakParamTrees* valid = oldTree.m_validParamValueTree   ? &oldTree
                                    : newTree.m_validParamValueTree ? &newTree
                                                                    : nullptr;
    if (valid)
        tnForEachInOrder(*valid, [this](const AIString& name, const AiValue&) { m_changedParams.insertItem(name, 0); });
}

int tnResolveLocalParams(TNParamTable& table, TirNakParamTrees& local, const TirNakParamTrees& projectValues,
                         AIStringList* log, TNNameSet* usedNames) {
    local.copyFrom(projectValues);
    int result = table.resolveFormulasRecursive(&local, log, true, usedNames);
    // Replaces the validity taken over from the project values. An invalid project leaves the copy
    // empty, yet a table that resolves without its values still gives a valid local tree.
    local.m_validParamValueTree = result == 0;
    return result;
}
