/*
 * Checks that a recorded text of row numbers becomes one flag per row, where numbers outside the
 * list and other text select nothing.
 */
#include "frame/lv_rowpositions.h"

#include <gtest/gtest.h>

TEST(LvRowPositions, RecordedTextSelectsOnlyRowsOfTheList) {
    const struct {
        const char* text;
        int rows;
        std::vector<bool> selected;
    } cases[] = {
        {"0 2 ", 4, {true, false, true, false}},
        {"0 x 2 -1 17 ", 4, {true, false, true, false}},
        {"3,1;1", 4, {false, true, false, true}},
        {"99999999999999999999 ", 2, {false, false}},
        {"", 2, {false, false}},
        {nullptr, 1, {false}},
        {"0 1", 0, {}},
        {"0", -3, {}},
    };
    // A null text is a valid input here, but must not be streamed into the message.
    for (const auto& c : cases)
        EXPECT_EQ(lvParseRowPositions(c.text, c.rows), c.selected) << (c.text ? c.text : "null") << " / " << c.rows;
}
