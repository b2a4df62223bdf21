/*
 * Pins the mapping between the eight fit modes, their texts and the skip flags of the axes, in
 * both directions, and the flags that joint kind texts give. An unknown fit mode text counts as
 * fit all, while an unknown joint kind skips the whole row.
 */
#include "fit/cy_fitmodes.h"

#include "model/cy_settings.h"

#include <gtest/gtest.h>

TEST(CYFitModes, SkipFlagsBothWays) {
    struct Case {
        int mode;
        const char* text;
        bool x, y, z;
    } cases[] = {
        {0, "fit all", false, false, false}, {1, "skip all", true, true, true},  {2, "skip y,z", false, true, true},
        {3, "skip x,z", true, false, true},  {4, "skip x,y", true, true, false}, {5, "skip z", false, false, true},
        {6, "skip y", false, true, false},   {7, "skip x", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_STREQ(cyFitModeText(c.mode), c.text);
        EXPECT_EQ(cyFitModeSkipsX(c.mode), c.x);
        EXPECT_EQ(cyFitModeSkipsY(c.mode), c.y);
        EXPECT_EQ(cyFitModeSkipsZ(c.mode), c.z);
        CYSkipFlags flags;
        // Filled with 9 so that a flag the call fails to write shows up, also where 0 is expected.
        flags.x = flags.y = flags.z = 9;
        cyFitModeToSkipFlags(c.mode, flags);
        EXPECT_EQ(flags.x, c.x);
        EXPECT_EQ(flags.y, c.y);
        EXPECT_EQ(flags.z, c.z);
        EXPECT_EQ(cySkipFlagsToFitMode(c.x, c.y, c.z), c.mode);
        EXPECT_EQ(cyFitModeFromText(c.text), c.mode);
    }
    // The nearest values outside 0 to 7 skip no axis and change no flag.
    for (int mode : {-1, 8}) {
        EXPECT_FALSE(cyFitModeSkipsX(mode) || cyFitModeSkipsY(mode) || cyFitModeSkipsZ(mode));
        CYSkipFlags flags;
        flags.y = 1;
        cyFitModeToSkipFlags(mode, flags);
        EXPECT_EQ(flags.x, 0);
        EXPECT_EQ(flags.y, 1); // left as it was
    }
}

TEST(CYFitModes, TextsThatAreNoFitModeFitAll) {
    // The match is exact: a trailing blank, a capital or a doubled blank already makes it no mode
    // text.
    for (const char* text : {"skip x ", "Skip x", "skip  x", "", "undefined"})
        EXPECT_EQ(cyFitModeFromText(text), 0) << text;
    EXPECT_EQ(cyFitModeFromText(nullptr), 0);
}

TEST(CYFitModes, JointKinds) {
    struct Case {
        const char* text;
        bool skipped;
    } cases[] = {{"Start", false}, {"End", false}, {"Free", false}, {"Skipped", true},
                 {"start", true},  {"", true},     {nullptr, true}};
    for (const Case& c : cases) {
        CYSkipFlags flags;
        cyJointKindToSkipFlags(c.text, flags);
        EXPECT_EQ(flags.x, c.skipped);
        EXPECT_EQ(flags.y, c.skipped);
        EXPECT_EQ(flags.z, c.skipped);
    }
}
