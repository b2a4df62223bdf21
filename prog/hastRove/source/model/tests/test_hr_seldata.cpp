// hastRove's own diagram item kinds, bound through the program's hooks.
#include "ai_apphooks.h"
#include "ai_xmldom.h"
#include "model/hr_seldata.h"
#include "model/tests/hr_file_fixtures.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <memory>
#include <string>
#include <vector>

// Defines the log function with an empty body, so whatever is logged during these tests is
// dropped.
void aiLog(const char*, ...) {}

using namespace hrtest;

namespace {

// The expected layout of one item kind. The position in each vector is the index into the item's
// privInt, privDouble or privText, so the order matters.
struct Kind {
    int type;
    const char* name;
    std::vector<std::pair<const char*, int>> ints;
    std::vector<std::pair<const char*, double>> doubles;
    std::vector<const char*> texts;
};

// Listed in order of type, so an item's position in the round-trip test equals its type.
// "undefined" is the actual name of the second StdDev integer, with default 1, and goes into the
// file under that name.
const Kind kKinds[] = {
    {0,
     "Line2D",
     {{"LineType", 0}, {"ValX", 0}, {"ValY", 0}, {"LabelX", 0}, {"LabelY", 0}},
     {{"Exergate", 1.0}},
     {"Name1", "Name2", "NameCp", "Filter"}},
    {1, "Mean2D", {{"Type", 0}}, {{"Resol", 0.001}}, {"RefName"}},
    {2, "StdDev", {{"Type", 0}, {"undefined", 1}}, {{"Resol", 0.001}}, {"RefName"}},
    {3, "Line3D", {{"LineType", 0}}, {{"ExergateY", 1.0}, {"ExergateZ", 1.0}}, {"NameX", "NameY", "NameZ"}},
    {4,
     "Area3D",
     {{"DisplType", 0}},
     {{"ExergateY", 1.0}, {"ExergateZ", 1.0}},
     {"AreaName", "NameX", "NameY", "NameZ"}},
};

} // namespace

TEST(HrSelData, FiveKindsWithTheirValuesNamesAndDefaults) {
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.name);
        std::unique_ptr<AiSelDataItem> item(aiCreateSelDataItem(k.type));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->type, k.type);
        EXPECT_STREQ(aiSelDataTypeName(k.type), k.name);
        EXPECT_EQ(aiSelDataTypeFromName(k.name), k.type);
        // The counts are asserted before the loops, because the loops index the item's arrays by
        // the expected sizes.
        ASSERT_EQ(item->privIntCount, static_cast<int>(k.ints.size()));
        ASSERT_EQ(item->privDoubleCount, static_cast<int>(k.doubles.size()));
        ASSERT_EQ(item->privTextCount, static_cast<int>(k.texts.size()));
        for (size_t i = 0; i < k.ints.size(); ++i) {
            EXPECT_STREQ(item->privIntName(static_cast<int>(i)), k.ints[i].first);
            EXPECT_EQ(item->privInt[i], k.ints[i].second);
        }
        for (size_t i = 0; i < k.doubles.size(); ++i) {
            EXPECT_STREQ(item->privDoubleName(static_cast<int>(i)), k.doubles[i].first);
            EXPECT_DOUBLE_EQ(item->privDouble[i], k.doubles[i].second);
        }
        for (size_t i = 0; i < k.texts.size(); ++i)
            EXPECT_STREQ(item->privTextName(static_cast<int>(i)), k.texts[i]);
        // Index 9 is past the longest text list, which has 4 names, and must give a fallback text.
        EXPECT_STREQ(item->privTextName(9), "undefined");
    }
    // Valid types run from 0 to 4, so -1 and 5 test both edges.
    EXPECT_EQ(aiCreateSelDataItem(-1), nullptr);
    EXPECT_EQ(aiCreateSelDataItem(5), nullptr);
    EXPECT_STREQ(aiSelDataTypeName(5), "unknown");
    // A mere prefix of "Line2D" must not match.
    EXPECT_EQ(aiSelDataTypeFromName("Line2"), -1);
    EXPECT_EQ(aiSelDataTypeFromName(nullptr), -1);
    EXPECT_STREQ(aiMeanTypeName(4), "median");
    EXPECT_STREQ(aiMeanTypeName(5), "unknown");
    EXPECT_STREQ(aiCurveTypeName(2), "parab");
    EXPECT_STREQ(aiCurveTypeName(4), "unknown");
}

// Saves, opens and saves again. Equal bytes show that reading lost nothing that writing puts out,
// and the checks at the end rule out that both files lack the same value.
TEST(HrSelData, ProjectWithEveryItemKindWritesReadsAndWritesAgainToTheSameBytes) {
    TempDir dir;
    HrvData first, second;
    fillProject(first);
    AiGlDiagramDef* d = first.newDiagram();
    d->name = "Kinds";
    for (const Kind& k : kKinds)
        d->selData.appendNewItem(k.name, 1, k.type);
    // Differs from the default 1, so a value that was not saved would show up after reading.
    d->selData.item(2)->privInt[1] = 3; // sigma 3, under "undefined"
    d->selData.item(0)->privText[3] = "Span 1";
    AIString error, message;
    ASSERT_TRUE(hrSaveProjectFile(first, dir.file("a.hrb").c_str(), error));
    ASSERT_TRUE(hrOpenProjectFile(second, dir.file("a.hrb").c_str(), message)) << message.text();
    ASSERT_TRUE(hrSaveProjectFile(second, dir.file("b.hrb").c_str(), error));
    EXPECT_EQ(fileBytes(dir.file("a.hrb")), fileBytes(dir.file("b.hrb")));
    EXPECT_NE(projectLines(first).find("undefined='3'"), std::string::npos);
    // The position counts from 0: "Kinds" comes second, after the diagram that fillProject is
    // expected to leave.
    const AiGlDiagramDef* read = second.getDiagramItem(1);
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->selData.count(), 5);
    EXPECT_EQ(read->selData.item(2)->type, HRSelData_StdDev);
    EXPECT_EQ(read->selData.item(2)->privInt[1], 3);
    EXPECT_STREQ(read->selData.item(0)->privText[3].text(), "Span 1");
}
