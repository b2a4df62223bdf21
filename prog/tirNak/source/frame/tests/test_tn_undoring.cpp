/*
 * Checks the undo ring: records fill its slots in turn, the oldest are lost beyond 127 steps, and
 * the position wraps at kUndoSlots.
 */
#include "frame/tn_undoring.h"

#include <gtest/gtest.h>

#include <string>

TEST(TNUndoRing, KeepsAtMost127StepsAndRedoesWhatWasUndone) {
    TNUndoRing ring;
    for (int i = 0; i < 130; ++i)
        ring.append(AIString(std::to_string(i).c_str()));
    EXPECT_EQ(ring.available(), 127);
    EXPECT_EQ(ring.position(), 130 % kUndoSlots);
    // The position is the next slot to write; the undo slot lies one before it and holds the last
    // text, "129".
    EXPECT_STREQ(ring.slotText(ring.undoSlot()).text(), "129");

    for (int i = 0; i < 127; ++i) {
        // Each step back is paired with a pushed inverse, which is what stepForward uses up later.
        ASSERT_TRUE(ring.stepBack());
        ring.pushRedo(AIString("inverse"));
    }
    EXPECT_FALSE(ring.stepBack());
    EXPECT_EQ(ring.available(), 0);
    EXPECT_EQ(ring.redoCount(), 127);
    EXPECT_EQ(ring.position(), (130 - 127) % kUndoSlots);

    EXPECT_TRUE(ring.stepForward());
    EXPECT_EQ(ring.available(), 1);
    EXPECT_EQ(ring.redoCount(), 126);

    // Any new record ends the redo records.
    ring.append(AIString("new"));
    EXPECT_EQ(ring.redoCount(), 0);
    EXPECT_FALSE(ring.stepForward());

    ring.clear();
    EXPECT_EQ(ring.available(), 0);
    EXPECT_EQ(ring.position(), 0);
    EXPECT_TRUE(ring.slotText(0).isEmpty());
}

TEST(TNUndoRing, UndoAtSlotZeroWrapsToTheLastSlot) {
    TNUndoRing ring;
    for (int i = 0; i < kUndoSlots; ++i)
        ring.append(AIString("x"));
    EXPECT_EQ(ring.position(), 0);
    EXPECT_EQ(ring.undoSlot(), kUndoSlots - 1);
}
