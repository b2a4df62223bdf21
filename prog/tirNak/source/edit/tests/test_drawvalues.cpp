// The "Val" column of a drawings entry for every kind of entry and draw item, the whole number of a draw
// parameter value, and the text a changed value is written back as.
#include "edit/ai_drawvalues.h"
#include "model/baseitem_drawitem.h"
#include "model/bidrawings.h"
#include "model/proj_baseitem.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>

namespace {

// The kind is stored as a plain number with no check, so a test can also ask for a kind the code
// has no name for, such as 7.
std::unique_ptr<ProjBaseItem> drawItemOfKind(int kind) {
    std::unique_ptr<ProjBaseItem> item(createProjBaseItem(ProjBaseItem_DrawItem));
    item->m_biDrawItem->m_kind = kind;
    return item;
}

} // namespace

TEST(DrawAtomValText, EveryCase) {
    std::unique_ptr<ProjBaseItem> sketch = drawItemOfKind(TNDrawItemType_CSSketch);
    std::unique_ptr<ProjBaseItem> cpList = drawItemOfKind(TNDrawItemType_CSCpList);
    std::unique_ptr<ProjBaseItem> segment = drawItemOfKind(TNDrawItemType_Segment);
    std::unique_ptr<ProjBaseItem> component = drawItemOfKind(TNDrawItemType_Component);
    std::unique_ptr<ProjBaseItem> unknown = drawItemOfKind(7);
    std::unique_ptr<ProjBaseItem> params(createProjBaseItem(ProjBaseItem_Params)); // an item without draw data

    struct Case {
        const ProjBaseItem* item;
        const char* drawItem;
        const char* var1;
        const char* var2;
        const char* var3;
        const char* expected;
    };
    // The rows pin the order of the decisions. A blank name wins even without an item, then an
    // item that is missing or has no draw data is an invalid name, then the kind is checked, and
    // Var1 counts only for the two sketch kinds. Var1 is compared as text: "0" gives the segment
    // form, while "00" gives the station form although it is zero as a number.
    const Case cases[] = {
        {nullptr, "", "0", "G|S", "1", "Not yet defined"},
        {nullptr, " \t", "", "", "", "Not yet defined"},
        {nullptr, "DI", "0", "", "", "ERROR: Invalid name 'DI'"},
        {params.get(), "P", "", "", "", "ERROR: Invalid name 'P'"},
        {segment.get(), "DI", "0", "G|S", "1", "ERROR: Unhandled type 'Segment'"},
        {component.get(), "DI", "1", "12", "", "ERROR: Unhandled type 'Component'"},
        {unknown.get(), "DI", "1", "12", "", "ERROR: Unhandled type 'unknown'"},
        {sketch.get(), "DI", "0", "G1|S2", "1", "Segment='G1|S2' StartEnd='1'"},
        {cpList.get(), "DI", "0", "G1|S2", "", "Segment='G1|S2' StartEnd=''"},
        {sketch.get(), "DI", "1", "105.5", "1", "Station='105.5'"},
        {sketch.get(), "DI", "", "105.5", "", "Station='105.5'"}, // an empty Var1 is the station form too
        {cpList.get(), "DI", "00", "7", "", "Station='7'"},
    };
    for (const Case& c : cases) {
        AIString texts[DrawAtom_FieldCount];
        texts[DrawAtom_DrawItem] = c.drawItem;
        texts[DrawAtom_Var1] = c.var1;
        texts[DrawAtom_Var2] = c.var2;
        texts[DrawAtom_Var3] = c.var3;
        // The old content shows that the function replaces the text and does not append to it.
        AIString out("left over");
        aiDrawAtomValText(&out, c.item, texts);
        EXPECT_STREQ(out.text(), c.expected) << c.drawItem << " " << c.var1;
    }
}

TEST(DrawParamInt, CutsTowardsZeroAndStaysInRange) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double value;
        int expected;
    };
    // Converting a double outside the int range is undefined in C++, so the limits have to be
    // applied before the cast. NaN compares false with both limits and needs a case of its own,
    // here 0. 2147483647.9 lies above INT_MAX, yet cutting and limiting both end at 2147483647.
    const Case cases[] = {{0.0, 0},
                          {2.7, 2},
                          {-2.7, -2},
                          {1.0, 1},
                          {nan, 0},
                          {inf, INT_MAX},
                          {-inf, INT_MIN},
                          {1e12, INT_MAX},
                          {-1e12, INT_MIN},
                          {2147483647.9, INT_MAX},
                          {-2147483648.0, INT_MIN}};
    for (const Case& c : cases)
        EXPECT_EQ(aiDrawParamInt(c.value), c.expected) << c.value;
}

TEST(ExactNumberText, ReadsBackAsTheSameDouble) {
    struct Case {
        double value;
        const char* expected;
    };
    // One third needs its 17 digits here, while 0.01 and 2.5 stay short because trailing zeros are
    // dropped. 0.1 + 0.2 is a different double from 0.3, so a text rounded to "0.3" would read
    // back as another value.
    const Case cases[] = {{0.0, "0"},
                          {0.01, "0.01"},
                          {2.5, "2.5"},
                          {-12.25, "-12.25"},
                          {1e20, "1e+20"},
                          {1.0 / 3.0, "0.33333333333333331"},
                          {0.1 + 0.2, "0.30000000000000004"}};
    for (const Case& c : cases) {
        const AIString text = aiExactNumberText(c.value);
        EXPECT_STREQ(text.text(), c.expected);
        // The comparison is exact on purpose, as a tolerance would hide a lost last digit.
        EXPECT_EQ(strtod(text.text(), nullptr), c.value) << text.text();
    }
}
