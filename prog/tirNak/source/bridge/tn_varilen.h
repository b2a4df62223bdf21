// Stretches of the bridge between fixed joints whose variable sub-segments change length until the stretch fits,
// and the build groups of stretches that are iterated together.
#ifndef TIRNAK_BRIDGE_TN_VARILEN_H
#define TIRNAK_BRIDGE_TN_VARILEN_H

#include "bridge/tn_bridgebuild.h"

#include <memory>
#include <vector>

enum VariItemType {
    VariItem_BuldUp = 0,  // the sub-segments at and after the split
    VariItem_BuldDown = 1 // the sub-segments before the split
};
// "BuldUp", "BuldDown", "unknown" for any other value.
const char* variItemTypeName(int type);

// The part of one block inside a stretch.
struct VariItem {
    VariItem(BridgeSegBlockInfo* aBlock = nullptr, const BridgeJointRef& aSplit = BridgeJointRef(), int aType = 0)
        : block(aBlock), split(aSplit), type(aType) {}
    // Whether sub-segment (seg, sub) of the block lies in this part.
    bool holds(int seg, int sub) const;
    // Calls f(segment, sub-segment index) for every sub-segment of the part, in block order.
    template <class F> void forEachSub(F f) const;
    bool splitAtStart() const { return split == BridgeJointRef(0, 0); }
    bool splitAtEnd() const { return split == block->lastJointIndex(); }

    BridgeSegBlockInfo* block;
    BridgeJointRef split;
    int type;
};

class VariLenGroup {
public:
    VariLenGroup() : mode(0), countVar(0), countSub(0), value(1.0), sumVarOrig(0.0), gap(0.0) {}

    bool bothFixed() const { return start.isFixed && end.isFixed; }
    // False for a stretch of no sub-segment: no items, or only the empty ends of blocks.
    bool coversSubSegment() const;
    // Sums counts and original lengths over the parts, marks their sub-segments as owned by this group and
    // resets the correction.
    void count();
    void resetValue() { value = mode == 1 ? 0.0 : 1.0; }
    // The length still missing between the last two items (positive: too short); 0 unless both ends are fixed.
    void measureGap();
    void applyCorrection();
    // The joint before the last item takes the last item's first joint, so the remaining gap closes there.
    void linkEnd();
    void logLengths() const;

    int mode; // 0 proportional, 1 absolute
    int countVar;
    int countSub;
    double value; // factor (proportional) or addition (absolute)
    double sumVarOrig;
    BridgeJointPos start;
    BridgeJointPos end;
    double gap;
    std::vector<VariItem> items;
};

struct BuildGroup {
    BuildGroup() : valid(true) {}
    std::vector<std::unique_ptr<VariLenGroup>> groups;
    bool valid;
};

template <class F> void VariItem::forEachSub(F f) const {
    for (int i = 0; i < block->segmentCount(); ++i) {
        BridgeSegmentInfo& seg = block->segments[static_cast<size_t>(i)];
        for (int j = 0; j < seg.m_countSub; ++j)
            if (holds(i, j))
                f(seg, j);
    }
}

#endif
