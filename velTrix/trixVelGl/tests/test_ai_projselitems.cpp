// The project diagram item kinds that lumVar and hastRove share, created with each program's names of a 2D line's
// ints 3 and 4.
#include "ai_projselitems.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Calls the given name getter for indices 0 to count - 1 and puts one space between the results,
// so a single comparison checks spelling, order and number of names. The getter must return a
// non-null string for each of these indices, since the result is appended to a std::string. A
// count of 0 gives an empty string.
std::string joined(const char* (AiSelDataItem::*name)(int) const, const AiSelDataItem& item, int count) {
    std::string out;
    for (int i = 0; i < count; ++i)
        out += std::string(i ? " " : "") + (item.*name)(i);
    return out;
}

// Creates an item from each row and compares it with the expected values. The two Line2D rows
// differ only in their labels, which must turn up as ints 3 and 4. The other kinds get "a" and
// "b", which must not appear among their names.
TEST(ProjSelItems, KindsHaveTheirCountsNamesAndDefaults) {
    struct Case {
        int type;
        AiLine2DLabelNames labels;
        int ints, doubles, texts;
        const char* intNames;
        const char* doubleNames;
        const char* textNames;
        // Checked for kinds with a single int too, so privInt[1] has to be readable and
        // initialised whatever privIntCount says.
        int int1;       // default of the second int
        double double0; // default of the first double
        double double1;
    };
    const Case cases[] = {
        {AiProjSelItem_Line2D,
         {"LocRef", "LabelTxt"},
         5,
         1,
         4,
         "LineType ValX ValY LocRef LabelTxt",
         "Exergate",
         "Name1 Name2 NameCp Filter",
         0,
         1.0,
         0.0},
        {AiProjSelItem_Line2D,
         {"LabelX", "LabelY"},
         5,
         1,
         4,
         "LineType ValX ValY LabelX LabelY",
         "Exergate",
         "Name1 Name2 NameCp Filter",
         0,
         1.0,
         0.0},
        {AiProjSelItem_Mean2D, {"a", "b"}, 1, 1, 1, "Type", "Resol", "RefName", 0, 0.001, 0.0},
        {AiProjSelItem_StdDev, {"a", "b"}, 2, 1, 1, "Type undefined", "Resol", "RefName", 1, 0.001, 0.0},
        {AiProjSelItem_Line3D,
         {"a", "b"},
         1,
         2,
         3,
         "LineType",
         "ExergateY ExergateZ",
         "NameX NameY NameZ",
         0,
         1.0,
         1.0},
        {AiProjSelItem_Area3D,
         {"a", "b"},
         1,
         2,
         4,
         "DisplType",
         "ExergateY ExergateZ",
         "AreaName NameX NameY NameZ",
         0,
         1.0,
         1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.intNames);
        // The caller owns the new item, so it is held in a unique_ptr for the length of the row.
        std::unique_ptr<AiSelDataItem> item(aiNewProjSelItem(c.type, c.labels));
        ASSERT_TRUE(item);
        EXPECT_EQ(item->type, c.type);
        // Number to name and back must return the same kind.
        EXPECT_EQ(aiProjSelItemTypeFromName(aiProjSelItemTypeName(c.type)), c.type);
        EXPECT_EQ(item->privIntCount, c.ints);
        EXPECT_EQ(item->privDoubleCount, c.doubles);
        EXPECT_EQ(item->privTextCount, c.texts);
        EXPECT_EQ(joined(&AiSelDataItem::privIntName, *item, c.ints), c.intNames);
        EXPECT_EQ(joined(&AiSelDataItem::privDoubleName, *item, c.doubles), c.doubleNames);
        EXPECT_EQ(joined(&AiSelDataItem::privTextName, *item, c.texts), c.textNames);
        // Valid indices end at count - 1, so the count itself is the first one outside. StdDev
        // already answers "undefined" at index 1, inside its count of 2: that int exists and
        // defaults to 1 but has no name.
        EXPECT_STREQ(item->privIntName(c.ints), "undefined");
        EXPECT_STREQ(item->privDoubleName(-1), "undefined");
        EXPECT_STREQ(item->privTextName(c.texts), "undefined");
        EXPECT_EQ(item->privInt[0], 0);
        EXPECT_EQ(item->privInt[1], c.int1);
        EXPECT_DOUBLE_EQ(item->privDouble[0], c.double0);
        EXPECT_DOUBLE_EQ(item->privDouble[1], c.double1);
        for (int i = 0; i < c.texts; ++i)
            EXPECT_EQ(item->privText[i].getLength(), 0);
    }
}

TEST(ProjSelItems, NamesAndNumbersOutsideTheKinds) {
    const AiLine2DLabelNames labels = {"LocRef", "LabelTxt"};
    EXPECT_EQ(aiNewProjSelItem(5, labels), nullptr);
    EXPECT_EQ(aiNewProjSelItem(-1, labels), nullptr);
    EXPECT_STREQ(aiProjSelItemTypeName(5), "unknown");
    EXPECT_STREQ(aiProjSelItemTypeName(-1), "unknown");
    // Matching is exact: other case, a trailing space or a mere prefix gives -1. So does
    // "unknown", the name returned for numbers outside the kinds.
    for (const char* text : {"StDe2D", "line2d", "Line2D ", "Line", "", "unknown"})
        EXPECT_EQ(aiProjSelItemTypeFromName(text), -1) << text;
    EXPECT_EQ(aiProjSelItemTypeFromName(nullptr), -1);

    const char* const means[] = {"mean const", "mean linear", "mean parab", "mean cubic", "median", "unknown"};
    const char* const curves[] = {"const", "linear", "parab", "cubic", "unknown"};
    // The last round, i = 5, is already past the five named types and expects the fallback.
    for (int i = 0; i < 6; ++i)
        EXPECT_STREQ(aiMeanTypeName(i), means[i]);
    for (int i = 0; i < 5; ++i)
        EXPECT_STREQ(aiCurveTypeName(i), curves[i]);
    EXPECT_STREQ(aiMeanTypeName(-1), "unknown");
    EXPECT_STREQ(aiCurveTypeName(-1), "unknown");
}

} // namespace
