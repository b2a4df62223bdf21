#include "ai_xmlnodealloc.h"

#include "ai_xmldom.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Parsed nodes are cut from blocks of this size; a node too large for a block gets one of its own.
constexpr size_t kNodeBlockSize = size_t(64) << 10;

// A block of cut nodes. It goes when its last node is given back and its builder is done with it.
struct NodeBlock {
    std::atomic<size_t> live; // nodes in the block not given back yet, plus the builder's hold while it fills it
    size_t used;              // the builder's alone, as is `cut`
    size_t cut;               // nodes cut from the block so far
};

// The builder holds a block with more counts than it can have nodes (each takes more than a byte), and gives back
// those it did not cut when it lets go: cutting a node needs no atomic operation.
constexpr size_t kBuilderHold = kNodeBlockSize;

// Each node's room begins with this header: giving a node back finds its block there without reading the node,
// whose life has ended.
struct NodeHeader {
    NodeBlock* block; // null for a node of its own allocation
};

constexpr size_t kNodeAlign = alignof(AIXmlDomTag);

constexpr size_t roundUp(size_t n) {
    return (n + kNodeAlign - 1) / kNodeAlign * kNodeAlign;
}

constexpr size_t kHeaderSize = roundUp(sizeof(NodeHeader));
static_assert(alignof(NodeHeader) <= kNodeAlign && alignof(NodeBlock) <= kNodeAlign, "headers keep nodes aligned");

NodeHeader* headerOf(void* node) {
    return reinterpret_cast<NodeHeader*>(static_cast<char*>(node) - kHeaderSize);
}

void releaseBlock(NodeBlock* block, size_t count) {
    if (block->live.fetch_sub(count, std::memory_order_acq_rel) == count)
        free(block);
}

// Rooms made on this thread whose node is not built yet: the stamp is handed from the room to the node built in
// it. More than one may wait, since a new-expression makes its room before its arguments make theirs
// (`new AIXmlDomTag(type, parent->addChildTag(...))`); the nesting is shallow. A room beyond those kept here is not
// stamped: its node is refused where it would be linked, and never given back wrongly.
constexpr int kMaxWaiting = 16;
struct WaitingRooms {
    const void* at[kMaxWaiting];
    int count;
};
thread_local WaitingRooms t_waiting;

void markMade(const void* node) {
    if (t_waiting.count < kMaxWaiting)
        t_waiting.at[t_waiting.count++] = node;
}

bool takeWaiting(const void* node) {
    for (int i = t_waiting.count - 1; i >= 0; i--) {
        if (t_waiting.at[i] == node) {
            t_waiting.at[i] = t_waiting.at[--t_waiting.count];
            return true;
        }
    }
    return false;
}

void* allocateRoom(size_t size, bool stamp) {
    void* room = malloc(kHeaderSize + size);
    if (!room)
        throw std::bad_alloc();
    static_cast<NodeHeader*>(room)->block = nullptr;
    void* node = static_cast<char*>(room) + kHeaderSize;
    if (stamp)
        markMade(node);
    return node;
}

} // namespace

void* aiXmlNodeAllocate(size_t size) {
    return allocateRoom(size, true);
}

void aiXmlNodeFree(void* node) noexcept {
    if (!node)
        return;
    takeWaiting(node); // a room whose node was never built
    AIXmlNodeRelease().add(node);
}

bool aiXmlNodeClaim(const void* node) noexcept {
    return takeWaiting(node);
}

void AIXmlNodeRelease::add(void* node) noexcept {
    NodeHeader* header = headerOf(node);
    if (!header->block) {
        free(header);
        return;
    }
    if (header->block != m_block) {
        flush();
        m_block = header->block;
    }
    m_count++;
}

void AIXmlNodeRelease::flush() noexcept {
    if (m_block)
        releaseBlock(static_cast<NodeBlock*>(m_block), m_count);
    m_block = nullptr;
    m_count = 0;
}

AIXmlNodeBlocks::~AIXmlNodeBlocks() {
    if (m_block) {
        NodeBlock* block = static_cast<NodeBlock*>(m_block);
        releaseBlock(block, kBuilderHold - block->cut);
    }
}

void* AIXmlNodeBlocks::cut(size_t size) {
    return cutRoom(size, true);
}

void* AIXmlNodeBlocks::cutUnclaimed(size_t size) {
    return cutRoom(size, false);
}

void* AIXmlNodeBlocks::cutRoom(size_t size, bool stamp) {
    const size_t need = kHeaderSize + roundUp(size);
    if (need > kNodeBlockSize / 4)
        return allocateRoom(size, stamp);
    NodeBlock* block = static_cast<NodeBlock*>(m_block);
    if (!block || block->used + need > kNodeBlockSize) {
        void* room = malloc(kNodeBlockSize);
        if (!room)
            throw std::bad_alloc();
        NodeBlock* fresh = new (room) NodeBlock{{kBuilderHold}, roundUp(sizeof(NodeBlock)), 0};
        if (block)
            releaseBlock(block, kBuilderHold - block->cut);
        m_block = block = fresh;
    }
    char* at = reinterpret_cast<char*>(block) + block->used;
    reinterpret_cast<NodeHeader*>(at)->block = block;
    block->used += need;
    block->cut++;
    void* node = at + kHeaderSize;
    if (stamp)
        markMade(node);
    return node;
}
