// Where the nodes of XML trees live. Deleting a tree gives each of its nodes back here, so a tree holds only nodes
// made here: one with an allocation of its own, or one cut from the blocks of a tree builder, so that a parsed
// document costs few allocations. What is made here is stamped: a node built in such room knows it, and a node on
// the stack, a member of another object or one built in the caller's own room does not.
#ifndef VELTRIX_CORE_AI_XMLNODEALLOC_H
#define VELTRIX_CORE_AI_XMLNODEALLOC_H

#include <cstddef>

// Room of `size` bytes for one node, an allocation of its own; throws std::bad_alloc.
void* aiXmlNodeAllocate(size_t size);

// Gives back the room of a node made here, after its life ended (or when its constructor threw); null is nothing.
void aiXmlNodeFree(void* node) noexcept;

// For a node's constructor, with the node's address: true when the node is built in room just made here on this
// thread (each room answers true once), false for any other place.
bool aiXmlNodeClaim(const void* node) noexcept;

// Gives back the rooms of many nodes whose lives ended, as deleting a subtree does: a run of nodes cut from one
// block goes back with one count.
class AIXmlNodeRelease {
public:
    AIXmlNodeRelease() = default;
    AIXmlNodeRelease(const AIXmlNodeRelease&) = delete;
    AIXmlNodeRelease& operator=(const AIXmlNodeRelease&) = delete;
    ~AIXmlNodeRelease() { flush(); }

    void add(void* node) noexcept;

private:
    void flush() noexcept;

    void* m_block = nullptr;
    size_t m_count = 0;
};

// The blocks a tree builder cuts its nodes from. A block goes when its last node is given back and its builder is
// done with it, so that any node can still be deleted on its own, moved into another tree, or deleted on another
// thread than its neighbours.
class AIXmlNodeBlocks {
public:
    AIXmlNodeBlocks() = default;
    AIXmlNodeBlocks(const AIXmlNodeBlocks&) = delete;
    AIXmlNodeBlocks& operator=(const AIXmlNodeBlocks&) = delete;
    ~AIXmlNodeBlocks();

    // Room of `size` bytes for one node, stamped as aiXmlNodeAllocate's: cut from the current block, or an
    // allocation of its own when it is too large for a block. Throws std::bad_alloc.
    void* cut(size_t size);
    // The same room unstamped, for a builder that builds a node there at once and stamps it itself: the stamp's
    // hand-over through the thread's waiting rooms is the dearest part of cutting a node.
    void* cutUnclaimed(size_t size);

private:
    void* cutRoom(size_t size, bool stamp);

    void* m_block = nullptr; // the block being cut
};

#endif
