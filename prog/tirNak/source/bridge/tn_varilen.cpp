// The fit of variable lengths: the chain of all blocks is cut at the fixed joints into stretches, stretches that
// influence each other form a build group, and each build group is placed pass by pass, correcting the variable
// sub-segments until every stretch fixed at both ends closes its gap.
#include "bridge/tn_varilen.h"

#include "bridge/bisegments.h"
#include "model/tn_log.h"

#include <algorithm>
#include <cmath>

const char* variItemTypeName(int type) {
    switch (type) {
        case VariItem_BuldUp:
            return "BuldUp";
        case VariItem_BuldDown:
            return "BuldDown";
        default:
            return "unknown";
    }
}

// Two items split at the same joint divide a block without gap or overlap: with the split at
// (0,2), BuldDown holds sub-segments 0 and 1 of segment 0, and BuldUp holds those from 2 on. An
// item of another type holds nothing.
bool VariItem::holds(int seg, int sub) const {
    const BridgeJointRef at(seg, sub);
    if (type == VariItem_BuldUp)
        return !(at < split);
    if (type == VariItem_BuldDown)
        return at < split;
    return false;
}

// ---- one stretch ----------------------------------------------------------------------------------------------

bool VariLenGroup::coversSubSegment() const {
    // Only one or two items can cover nothing: a BuldDown split at its block's start, a BuldUp
    // split at its block's end, or the two in the order up, down. A longer list has whole blocks
    // in between and counts as covering.
    if (items.empty())
        return false;
    const VariItem& first = items[0];
    if (items.size() == 1) {
        if (first.type == VariItem_BuldDown && first.splitAtStart())
            return false;
        if (first.type == VariItem_BuldUp && first.splitAtEnd())
            return false;
    }
    if (items.size() == 2 && first.type == VariItem_BuldUp && first.splitAtEnd() &&
        items[1].type == VariItem_BuldDown && items[1].splitAtStart())
        return false;
    return true;
}

// Besides counting, this gives each sub-segment a pointer back to its stretch, from which
// setPassLengths reads mode and value. It must therefore run when the stretch is complete and at
// its final address. The counters start from zero, so a repeated call gives the same figures.
void VariLenGroup::count() {
    countSub = 0;
    countVar = 0;
    sumVarOrig = 0.0;
    for (const VariItem& item : items)
        item.forEachSub([this](BridgeSegmentInfo& seg, int j) {
            BridgeSubSegInfo& sub = seg.subs[static_cast<size_t>(j)];
            ++countSub;
            sub.variGroup = this;
            if (sub.isVar) {
                ++countVar;
                sumVarOrig += sub.origLength;
            }
        });
    resetValue();
}

// The gap is signed and taken along the x direction of the joint ahead, so a sideways offset does
// not count. With the joint behind at x = 10.0, the one ahead at 10.3 and that direction along x,
// it is 0.3, and the variable lengths must grow. A stretch not fixed at both ends keeps 0 and so
// never holds up convergence.
void VariLenGroup::measureGap() {
    gap = 0.0;
    const size_t n = items.size();
    if (!bothFixed() || n < 2)
        return;
    const BridgeJointPos& next = items[n - 1].block->firstJoint();
    const BridgeJointPos& prev = items[n - 2].block->lastJoint();
    gap = (next.sys.m_origin - prev.sys.m_origin).dot(next.sys.getDirX());
}

void VariLenGroup::applyCorrection() {
    if (!bothFixed())
        return;
    // Mode 1 keeps an addend for each variable sub-segment: a gap of 0.3 over three of them raises
    // it by 0.1. Mode 0 keeps a factor on the original lengths: with a sum of 30, a factor of 1
    // and a gap of 0.3 it becomes 30.3 / 30 = 1.01. The lower bounds prevent a division by zero
    // when nothing is variable.
    if (mode == 1)
        value += gap / std::max(countVar, 1);
    else if (mode == 0)
        value = (sumVarOrig * value + gap) / std::max(sumVarOrig, 1e-10);
}

// Overwrites the joint behind the gap with the one ahead, so that both blocks share exactly one
// system. After this measureGap would find nothing left, so it belongs after the fit.
void VariLenGroup::linkEnd() {
    const size_t n = items.size();
    if (!bothFixed() || n < 2)
        return;
    items[n - 2].block->lastJoint() = items[n - 1].block->firstJoint();
}

void VariLenGroup::logLengths() const {
    for (const VariItem& item : items)
        item.forEachSub([&item](BridgeSegmentInfo& seg, int j) {
            const BridgeSubSegInfo& sub = seg.subs[static_cast<size_t>(j)];
            aiLogMessage(TNLogLevel_Info, "gr %2d seg %2d sub %2d orig %lg cur %lg isVar %d", item.block->groupIndex,
                         seg.segIndex, j, sub.origLength, sub.curLength, sub.isVar);
        });
}

// ---- collecting the stretches ---------------------------------------------------------------------------------

namespace {

// Used by close() to see whether joining two stretches would leave anything to correct.
bool anyVariable(const VariLenGroup& a, const VariLenGroup& b) {
    bool found = false;
    for (const VariLenGroup* g : {&a, &b})
        for (const VariItem& item : g->items)
            item.forEachSub([&found](BridgeSegmentInfo& seg, int j) {
                if (seg.subs[static_cast<size_t>(j)].isVar)
                    found = true;
            });
    return found;
}

// Whether the stretch w, separate from the one closed before it (q), still belongs to the same build group: it
// starts in a block that the stretch before it also places, without tangents in between.
bool continuesBuildGroup(const VariLenGroup& q, const VariLenGroup& w) {
    // The caller must pass a stretch with at least one item, as the first is read unchecked.
    const VariItem& first = w.items[0];
    if (first.block->hasTangent)
        return false;
    const BridgeJointRef last = first.block->lastJointIndex();
    // A split strictly inside the block means that the fixed joint divides it: the stretch before
    // ends in the same block that this one starts in.
    if (BridgeJointRef(0, 0) < first.split && first.split < last)
        return true;
    // The stretch starts at the very end of its block and goes on into a tangent block.
    if (first.split == last && w.items.size() > 1 && w.items[1].block->hasTangent)
        return true;
    // The stretch starts with its whole block, and the one before consists of a tangent block and
    // one more item.
    return first.splitAtStart() && q.items.size() == 2 && q.items[0].block->hasTangent;
}

// The walk over all blocks: w is the stretch being collected, q the one closed last, b the build group it went to.
class VariCollector {
public:
    VariCollector(std::vector<std::unique_ptr<BuildGroup>>& buildGroups, int mode)
        : m_buildGroups(buildGroups), m_mode(mode), m_q(nullptr), m_b(nullptr) {
        empty();
    }

    void addBlock(BridgeSegBlockInfo& block) {
        // One tangent segment is enough to mark the whole block. The flag must be set before
        // close() runs, because continuesBuildGroup reads it.
        block.hasTangent = 0;
        for (const BridgeSegmentInfo& seg : block.segments)
            if (seg.m_biSegments && seg.m_biSegments->m_segCenterType == TNSegCenterType_Tangent)
                block.hasTangent = 1;
        // A block enters as built up from its first joint, thus held entirely, until a fixed joint
        // in it changes the item.
        m_w.items.push_back(VariItem(&block, BridgeJointRef(0, 0), VariItem_BuldUp));
        for (int l = 0; l < block.segmentCount(); ++l) {
            BridgeSegmentInfo& seg = block.segments[static_cast<size_t>(l)];
            // The bound is inclusive, as a segment has one joint more than sub-segments.
            for (int m = 0; m <= seg.m_countSub; ++m) {
                BridgeJointPos& joint = seg.joints[static_cast<size_t>(m)];
                if (!joint.isFixed)
                    continue;
                // A fixed joint ends one stretch and starts the next in the same block. For a
                // single segment of four sub-segments with joint 2 fixed, the item becomes
                // BuldDown split at (0,2) and holds 0 and 1; the new BuldUp item with the same
                // split holds 2 and 3.
                m_w.items.back().type = VariItem_BuldDown;
                m_w.items.back().split = BridgeJointRef(l, m);
                m_w.end = joint;
                close();
                m_w.items.push_back(VariItem(&block, BridgeJointRef(l, m), VariItem_BuldUp));
                // The start is set only after close(), which empties the collected stretch.
                m_w.start = joint;
                // From here on only the copies in the stretches' start and end carry the fixed
                // mark. The blocks can therefore be collected just once: a second walk would find
                // no fixed joints.
                joint.isFixed = 0;
            }
        }
    }

    void close() {
        if (!m_q || !m_b) {
            // With no stretch to continue, one that covers no sub-segment is dropped, for example
            // when the very first joint is fixed.
            if (m_w.coversSubSegment()) {
                m_b = newBuildGroup();
                m_q = append(*m_b);
            } else {
                m_q = nullptr;
                m_b = nullptr;
            }
        } else if (!m_w.items.empty()) {
            // A fixed joint between the two always separates them. Without one they are still kept
            // apart if joining would give a stretch fixed at both ends with no variable
            // sub-segment, whose gap could never be closed.
            const bool separate = m_q->end.isFixed || m_w.start.isFixed ||
                                  (m_q->start.isFixed && m_w.end.isFixed && !anyVariable(*m_q, m_w));
            if (separate) {
                if (!continuesBuildGroup(*m_q, m_w))
                    m_b = newBuildGroup();
                // A stretch that starts at the last joint of its block is kept here although it
                // covers nothing yet: it carries the fixed start over to the next bridge group,
                // whose items may then be joined to it.
                m_q = append(*m_b);
            } else {
                // A stretch interrupted only by the end of a bridge group goes on.
                m_q->items.insert(m_q->items.end(), m_w.items.begin(), m_w.items.end());
                // The start stays that of the first part, so a start fixed in one bridge group and
                // an end fixed in the next make one stretch fixed at both ends.
                m_q->end = m_w.end;
            }
        }
        empty();
    }

private:
    void empty() {
        m_w = VariLenGroup();
        m_w.mode = m_mode;
    }
    // Build groups and stretches are held by pointer, so m_b, m_q and the sub-segments' back
    // pointers stay good while the vectors grow.
    BuildGroup* newBuildGroup() {
        m_buildGroups.push_back(std::unique_ptr<BuildGroup>(new BuildGroup));
        return m_buildGroups.back().get();
    }
    VariLenGroup* append(BuildGroup& b) {
        b.groups.push_back(std::unique_ptr<VariLenGroup>(new VariLenGroup(m_w)));
        return b.groups.back().get();
    }

    std::vector<std::unique_ptr<BuildGroup>>& m_buildGroups;
    int m_mode;
    VariLenGroup m_w;
    VariLenGroup* m_q;
    BuildGroup* m_b;
};

} // namespace

// Closing after each bridge group does not have to end the stretch, as close() may join the next
// one to it. The items point into the groups' block lists, which must not be rearranged
// afterwards.
void BridgeInfoData::collectVariGroups() {
    VariCollector collector(buildGroups, variLenType);
    for (BridgeGroupInfo& group : groups) {
        for (BridgeSegBlockInfo& block : group.blocks)
            collector.addBlock(block);
        collector.close();
    }
    // Counted only now, because close() may still add items to a stretch already stored.
    for (const std::unique_ptr<BuildGroup>& b : buildGroups)
        for (const std::unique_ptr<VariLenGroup>& g : b->groups)
            g->count();
}

void BridgeInfoData::logAllBuildVariGroup() const {
    aiLogMessage(TNLogLevel_Info, "Info: BridgeInfoData::logAllBuildVariGroup");
    aiLogMessage(TNLogLevel_Info, "Info: first index: BuildGroup, VariLenGroup");
    const int count = static_cast<int>(buildGroups.size());
    for (int b = 0; b < count; ++b) {
        aiLogMessage(TNLogLevel_Info, "BG %d/%d", b, count);
        const BuildGroup& bg = *buildGroups[static_cast<size_t>(b)];
        for (size_t v = 0; v < bg.groups.size(); ++v) {
            const VariLenGroup& g = *bg.groups[v];
            // isToIter is 1 for a stretch fixed at both ends, the only kind whose gap is measured
            // and corrected.
            aiLogMessage(TNLogLevel_Info, "VG %d countSub %d countVar %d isToIter %d", static_cast<int>(v), g.countSub,
                         g.countVar, g.bothFixed() ? 1 : 0);
            for (size_t i = 0; i < g.items.size(); ++i) {
                const VariItem& item = g.items[i];
                aiLogMessage(TNLogLevel_Info,
                             "BG %3d VG %3d segBlockInVG %3d is gr %3d segIndex %3d subIndex %d type %s", b,
                             static_cast<int>(v), static_cast<int>(i), item.block->groupIndex, item.split.seg,
                             item.split.joint, variItemTypeName(item.type));
            }
        }
    }
}

// Looks for stretches the fit cannot solve. A hit marks both the build group and the whole bridge
// but does not end the search, so that one run logs all of them.
void BridgeInfoData::setVariValidStateToBuildGroup() {
    for (size_t b = 0; b < buildGroups.size(); ++b) {
        BuildGroup& bg = *buildGroups[b];
        for (size_t v = 0; v < bg.groups.size(); ++v) {
            const VariLenGroup& g = *bg.groups[v];
            auto fail = [&](const char* text) {
                aiLogMessage(TNLogLevel_Error, "Error: BridgeInfoData::setVariValidStateToBuildGroup: %s BG %d VG %d",
                             text, static_cast<int>(b), static_cast<int>(v));
                bg.valid = false;
                m_isValid = false;
            };
            // With both ends fixed and no variable length, no correction could change the gap.
            if (g.bothFixed() && g.countVar <= 0)
                fail("VariGroup contains no variItem!");
            const size_t n = g.items.size();
            if (n == 2 && g.items[0].block->hasTangent && g.items[1].block->hasTangent)
                fail("VariGroup contains only two tangent items!!");
            if (n >= 2) {
                const VariItem& a = g.items[0];
                const VariItem& c = g.items[1];
                // The split tests leave out a tangent block of which this stretch holds nothing:
                // one split at its end in first place, or at its start in second.
                if ((a.block->hasTangent && !a.splitAtEnd() && c.block->isOnSol()) ||
                    (c.block->hasTangent && !c.splitAtStart() && a.block->isOnSol()))
                    fail("VariGroup contains 'onSol' next to tangent!!");
            }
        }
    }
}

// The order matters: the checks need the collected and counted stretches, and the fit reads the
// valid flag they set. The answer is true in any case; the outcome is in m_isValid.
bool BridgeInfoData::setSystems() {
    collectVariGroups();
    logAllBuildVariGroup();
    setVariValidStateToBuildGroup();
    buildByBuildGroup();
    return true;
}

// ---- the fit --------------------------------------------------------------------------------------------------

void BridgeInfoData::setPassLengths(BuildGroup& buildGroup) {
    for (const std::unique_ptr<VariLenGroup>& g : buildGroup.groups)
        for (const VariItem& item : g->items)
            item.forEachSub([](BridgeSegmentInfo& seg, int j) {
                BridgeSubSegInfo& sub = seg.subs[static_cast<size_t>(j)];
                // Each pass starts again from the original length, since the stretch's value is
                // the total correction and not an increment. An original length of 10 becomes 10 *
                // 1.01 = 10.1 in mode 0, or 10 + 0.1 = 10.1 in mode 1.
                sub.curLength = sub.origLength;
                if (!sub.isVar || !sub.variGroup)
                    return;
                if (sub.variGroup->mode == 0)
                    sub.curLength = sub.origLength * sub.variGroup->value;
                else if (sub.variGroup->mode == 1)
                    sub.curLength = sub.origLength + sub.variGroup->value;
            });
}

// Tangent blocks at a fixed end are placed ahead of the stretches, because fromFirstItem and
// fromLastItem build nothing for a tangent block and just return its joint.
void BridgeInfoData::placeTangentEnds(BuildGroup& buildGroup) {
    for (const std::unique_ptr<VariLenGroup>& g : buildGroup.groups) {
        const size_t n = g->items.size();
        if (n == 0)
            continue;
        const VariItem& last = g->items[n - 1];
        // The split must lie beyond the block's start, else no part of the block belongs to this
        // stretch.
        if (g->end.isFixed && BridgeJointRef(0, 0) < last.split && last.block->hasTangent) {
            // The split joint is the fixed one the stretch ends at.
            if (BridgeJointPos* joint = last.block->jointAt(last.split))
                *joint = g->end;
            last.block->tangentToStart(last.split);
            // The neighbour takes over the new joint, so that both blocks meet in the same system.
            if (n > 1)
                g->items[n - 2].block->lastJoint() = last.block->firstJoint();
        }
        const VariItem& first = g->items[0];
        // The mirror case: the block runs from the fixed start to its end and hands its last joint
        // to the block after it.
        if (g->start.isFixed && first.split < first.block->lastJointIndex() && first.block->hasTangent) {
            if (BridgeJointPos* joint = first.block->jointAt(first.split))
                *joint = g->start;
            first.block->tangentToEnd(first.split);
            if (n > 1)
                g->items[1].block->firstJoint() = first.block->lastJoint();
        }
    }
}

namespace {

// The first block of a stretch fixed at its start: built up from there when the stretch holds all of it, else
// already placed by the stretch before.
BridgeJointPos fromFirstItem(const VariLenGroup& group) {
    const VariItem& item = group.items.front();
    BridgeSegBlockInfo& block = *item.block;
    // A block split further in was placed by the stretch before it in the same pass, through the
    // fixed joint, so the stretches must be built in their stored order.
    if (item.splitAtStart() && !block.hasTangent && !(block.lastJointIndex() == BridgeJointRef(0, 0)))
        return block.buildUpFrom(group.start);
    return block.lastJoint();
}

// The last block of a stretch fixed at its end: down from the end, or through the fixed joint inside it.
BridgeJointPos fromLastItem(const VariLenGroup& group) {
    const VariItem& item = group.items.back();
    BridgeSegBlockInfo& block = *item.block;
    // With the split at the block's start nothing of the block belongs to this stretch, and its
    // first joint is returned as it stands.
    if (!item.splitAtStart() && !block.hasTangent) {
        if (item.splitAtEnd())
            block.buildDownFrom(group.end);
        else
            block.buildThroughFixed(group.end, item.split);
    }
    return block.firstJoint();
}

} // namespace

// Works from the fixed end towards the open one. With both ends fixed it works from both sides and
// leaves the mismatch between the last two blocks, where measureGap looks for it.
void BridgeInfoData::buildByVariLenGroup(VariLenGroup& group) {
    const int n = static_cast<int>(group.items.size());
    if (n == 0)
        return;
    const bool startFixed = group.start.isFixed != 0;
    const bool endFixed = group.end.isFixed != 0;
    if (!startFixed && endFixed) {
        BridgeJointPos p = fromLastItem(group);
        for (int k = n - 2; k >= 0; --k)
            p = group.items[static_cast<size_t>(k)].block->buildDownFrom(p);
    } else if (startFixed && !endFixed) {
        BridgeJointPos p = fromFirstItem(group);
        for (int k = 1; k < n; ++k)
            p = group.items[static_cast<size_t>(k)].block->buildUpFrom(p);
    } else if (!startFixed) {
        aiLogMessage(TNLogLevel_Error,
                     "Error: BridgeInfoData::buildByVariLenGroup nowhere to fix group to, both ends are undefined!");
        m_isValid = false;
    } else if (n <= 1) {
        aiLogMessage(TNLogLevel_Info,
                     "BridgeInfoData::buildByVariLenGroup countVariSegBlockInfo <= 1 when both ends are fixed!!");
    } else {
        BridgeJointPos p = fromFirstItem(group);
        const BridgeJointPos e = fromLastItem(group);
        // With five items, block 0 comes from the start and block 4 from the end, blocks 1 and 2
        // are built up, and block 3 is set between p and e. With three items the loop does not run
        // and block 1 is the one in between; with two there is none, and the gap lies directly
        // between them.
        for (int k = 1; k <= n - 3; ++k)
            p = group.items[static_cast<size_t>(k)].block->buildUpFrom(p);
        if (n > 2)
            group.items[static_cast<size_t>(n - 2)].block->buildEntireBetween(p, e);
    }
}

// An invalid group still gets one pass, so that its joints are placed, but no further corrections.
void BridgeInfoData::runBuildGroup(BuildGroup& buildGroup) {
    const int maxPass = buildGroup.valid ? maxIter : 0;
    if (!buildGroup.valid)
        aiLogMessage(TNLogLevel_Error,
                     "Info on Error: BridgeInfoData::buildByBuildGroup Invalid VariGroup contains no variItem! maxIter "
                     "is reset to %d",
                     0);
    for (int pass = 1;; ++pass) {
        aiLogMessage(TNLogLevel_Info, "buildByBuildGroup iter %d/%d", pass, maxPass);
        // The lengths come first, as they carry the correction found in the pass before.
        setPassLengths(buildGroup);
        placeTangentEnds(buildGroup);
        aiLogMessage(TNLogLevel_Info, "BridgeInfoData::buildByBuildGroup LenInfo");
        for (const std::unique_ptr<VariLenGroup>& g : buildGroup.groups)
            buildByVariLenGroup(*g);
        double maxErr = 0.0;
        for (const std::unique_ptr<VariLenGroup>& g : buildGroup.groups) {
            g->measureGap();
            const double err = std::fabs(g->gap);
            aiLogMessage(TNLogLevel_Info, "absErr %lg", err);
            g->logLengths();
            if (!(err <= maxErr)) // a NaN gap stays the largest
                maxErr = err;
        }
        // The comparison is strict, so with a limit of 0 even an exact fit does not count as
        // converged and runs through all passes.
        const bool converged = maxErr < limitErr;
        if (!converged)
            for (const std::unique_ptr<VariLenGroup>& g : buildGroup.groups)
                g->applyCorrection();
        // Tested after the placing, so with a maxIter of 10 up to eleven passes are placed, the
        // last one with the tenth correction.
        if (pass > maxPass) {
            aiLogMessage(TNLogLevel_Error,
                         "Error: BridgeInfoData::buildByBuildGroup iCount(%d) > maxIter(%d), limitErr %lg", pass,
                         maxPass, limitErr);
            // Gaps still open: the joints do not fit their fixed stations, so no transfer may take them. A gap
            // closed exactly counts as closed whatever the limit.
            if (buildGroup.valid && !converged && maxErr != 0.0) {
                buildGroup.valid = false;
                m_isValid = false;
            }
            return;
        }
        if (converged)
            return;
    }
}

// The joints are linked only when all build groups are fitted, since linking overwrites the joints
// that the gaps are measured from.
void BridgeInfoData::buildByBuildGroup() {
    for (const std::unique_ptr<BuildGroup>& b : buildGroups)
        runBuildGroup(*b);
    if (!linkSys)
        return;
    for (const std::unique_ptr<BuildGroup>& b : buildGroups)
        for (const std::unique_ptr<VariLenGroup>& g : b->groups)
            g->linkEnd();
}
