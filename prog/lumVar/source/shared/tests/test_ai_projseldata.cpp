/*
 * Checks the diagram items as lumVar creates, stores and names them, without opening an item
 * dialog. Items are made through the creation hook or appended to an AiSelDataAll, turned into XML
 * text and read back by the two helpers, and compared slot by slot. One table of kinds drives both
 * the creation test and the round trip. Prompts are answered by a script that is set up before the
 * call that asks.
 */
#include "ai_apphooks.h"
#include "ai_prompt.h"
#include "ai_xmldom.h"
#include "ai_xmlwrite.h"
#include "diadata_test_support.h"
#include "shared/ai_projseldata.h"
#include "shared/lv_projseldatadialog.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using diaTest::firstElement;
using diaTest::parseXml;
using diaTest::writeXml;

// Saves under a Diagram tag below a nameless root; readSel hands that same tag, the document's
// first element, back to openFromXml.
std::string writeSel(const AiSelDataAll& data) {
    AIXmlDomTag root;
    data.saveToXml(root.addChildTag("Diagram", nullptr));
    return writeXml(&root);
}

// A failed ASSERT here only leaves this helper: the calling test runs on with data unfilled, so
// callers check the count before they use items.
void readSel(const std::string& text, AiSelDataAll& data) {
    std::unique_ptr<AIXmlDomTag> document(parseXml(text));
    ASSERT_TRUE(document);
    data.openFromXml(firstElement(document.get()));
}

// Takes the name getter as a member pointer and puts a blank before each name but the first, so
// two names give "Type undefined" with no blank at either end.
std::string joined(const char* (AiSelDataItem::*name)(int) const, const AiSelDataItem& item, int count) {
    std::string out;
    for (int i = 0; i < count; ++i)
        out += std::string(i ? " " : "") + (item.*name)(i);
    return out;
}

// The base library's project kinds as lumVar's hooks create them: its 2D line names ints 3 and 4 "LocRef" and
// "LabelTxt". Counts, names and defaults of the kinds are tested beside the shared kinds.
struct KindCase {
    int type;
    const char* name;
    const char* intNames;
};

// Rows stand in type order, so a row's index is its type; the round trip relies on this when it
// takes item 2 as the StdDev.
const KindCase kKinds[] = {
    {0, "Line2D", "LineType ValX ValY LocRef LabelTxt"},
    {1, "Mean2D", "Type"},
    {2, "StdDev", "Type undefined"},
    {3, "Line3D", "LineType"},
    {4, "Area3D", "DisplType"},
};

TEST(LumVarSelData, HooksCreateTheKindsWithLumVarsNames) {
    for (const KindCase& k : kKinds) {
        SCOPED_TRACE(k.name);
        std::unique_ptr<AiSelDataItem> item(aiCreateSelDataItem(k.type));
        ASSERT_TRUE(item);
        EXPECT_EQ(item->type, k.type);
        EXPECT_STREQ(aiSelDataTypeName(k.type), k.name);
        EXPECT_EQ(aiSelDataTypeFromName(k.name), k.type);
        EXPECT_EQ(joined(&AiSelDataItem::privIntName, *item, item->privIntCount), k.intNames);
    }
    // 5 is the first number past the table's kinds, and the lower-case name shows that type names
    // are matched with their case.
    EXPECT_EQ(aiCreateSelDataItem(5), nullptr);
    EXPECT_EQ(aiSelDataTypeFromName("line2d"), -1);
}

// Every kind, filled: written, read, written gives the same bytes and the same values.
TEST(LumVarSelData, EachKindRoundTrips) {
    AiSelDataAll data;
    for (const KindCase& k : kKinds) {
        AiSelDataItem* item = data.appendNewItem(k.name, 1, k.type);
        ASSERT_TRUE(item);
        // Each slot gets its own value, so swapped slots would show. A StdDev gets ints 2 and 3,
        // unlike the 0 and 1 it starts with.
        for (int i = 0; i < item->privIntCount; ++i)
            item->privInt[i] = 2 + i;
        for (int i = 0; i < item->privDoubleCount; ++i)
            item->privDouble[i] = 0.5 + i;
        for (int i = 0; i < item->privTextCount; ++i)
            item->privText[i] = (std::string("As cast ") + std::to_string(i)).c_str();
    }
    // Equal text before and after reading would also result if a value were lost in the first
    // writing, so the sigma multiple is checked in the item and in the text as well.
    const std::string first = writeSel(data);
    AiSelDataAll read;
    readSel(first, read);
    ASSERT_EQ(read.count(), 5);
    EXPECT_EQ(writeSel(read), first);
    const AiSelDataItem* stdDev = read.item(2);
    EXPECT_EQ(stdDev->type, LVSelData_StdDev);
    EXPECT_EQ(stdDev->privInt[1], 3) << "the sigma multiple comes back";
    EXPECT_NE(first.find("<PrivInt Type='2' undefined='3'/>"), std::string::npos) << first;
}

// An untouched band is written with all its defaults: type 0, sigma multiple 1 and a resolution of
// 0.001, the double with six decimals.
TEST(LumVarSelData, NewStdDevStoresItsSigmaUnderUndefined) {
    AiSelDataAll data;
    data.appendNewItem("band", 1, LVSelData_StdDev);
    const std::string text = writeSel(data);
    EXPECT_NE(text.find("<PrivInt Type='0' undefined='1'/>"), std::string::npos) << text;
    EXPECT_NE(text.find("<PrivDouble Resol='0.001000'/>"), std::string::npos) << text;
}

TEST(LumVarSelData, ReadingKeepsDefaultsAndSkipsForeignValues) {
    // The line leaves out ValY and its double, the Line3D has an AreaName that its kind doesn't
    // know and lacks NameY, and the last entry has a type that is no kind.
    const std::string text = "<Diagram>\n"
                             "<AiSelDataAll>\n"
                             "<SelData Name='line' Type='Line2D' Group='0'>\n"
                             "<ParamData VisState='1'>\n"
                             "<AiSelDataItem>\n"
                             "<PrivInt LineType='2' ValX='8'/>\n"
                             "<PrivDouble/>\n"
                             "<PrivString Name1='As cast'/>\n"
                             "</AiSelDataItem>\n"
                             "</ParamData>\n"
                             "</SelData>\n"
                             "<SelData Name='l3' Type='Line3D' Group='0'>\n"
                             "<ParamData VisState='1'>\n"
                             "<AiSelDataItem>\n"
                             "<PrivInt/>\n"
                             "<PrivDouble/>\n"
                             "<PrivString AreaName='A' NameX='x' NameZ='z'/>\n"
                             "</AiSelDataItem>\n"
                             "</ParamData>\n"
                             "</SelData>\n"
                             "<SelData Name='odd' Type='StDe2D' Group='0'/>\n"
                             "</AiSelDataAll>\n"
                             "</Diagram>\n";
    AiSelDataAll data;
    readSel(text, data);
    ASSERT_EQ(data.count(), 2) << "an unknown type is dropped";
    const AiSelDataItem* line = data.item(0);
    EXPECT_EQ(line->privInt[0], 2);
    EXPECT_EQ(line->privInt[1], 8);
    // ValY is missing from the text and the PrivDouble tag is empty, so both values are those the
    // new item started with.
    EXPECT_EQ(line->privInt[2], 0);
    EXPECT_DOUBLE_EQ(line->privDouble[0], 1.0);
    EXPECT_STREQ(line->privText[0].text(), "As cast");
    const AiSelDataItem* line3d = data.item(1);
    // Texts are matched by attribute name, not by position: AreaName comes first in the text, yet
    // NameX fills slot 0. The missing NameY leaves slot 1 empty instead of moving NameZ up.
    EXPECT_STREQ(line3d->privText[0].text(), "x");
    EXPECT_EQ(line3d->privText[1].getLength(), 0);
    EXPECT_STREQ(line3d->privText[2].text(), "z");
    EXPECT_EQ(line3d->privText[3].getLength(), 0) << "a fourth text is not read";
    EXPECT_EQ(writeSel(data).find("AreaName"), std::string::npos);
}

// ADD_FAILURE doesn't end the test, so the checks after an unexpected prompt still run and report.
void failOnPrompt(const char* text) {
    ADD_FAILURE() << text;
}

// A diagram of kind 1 is given the 2D kinds to choose from and one of kind 2 the 3D kinds. The
// result code is used only in the rows without a chosen text, which stand for a refused dialog.
TEST(LumVarSelData, ChoosingTheKindOfANewItem) {
    struct Case {
        int diagramKind;
        int result;
        const char* chosen;
        bool accepted;
        int type;
    };
    const Case cases[] = {
        {1, 5100, "Mean2D", true, 1}, {1, 5100, "StdDev", true, 2},  {2, 5100, "Line3D", true, 3},
        {2, 5100, "Area3D", true, 4}, {1, 5101, nullptr, false, 99}, {2, 5101, nullptr, false, 99},
    };
    for (const Case& c : cases) {
        AiPromptScript script(failOnPrompt);
        if (c.chosen)
            script.answerText(AiPrompt_Choice, c.chosen);
        else
            script.answer(AiPrompt_Choice, c.result);
        // 99 is no item type, so finding it afterwards proves that a refused choice leaves the
        // caller's variable alone.
        int type = 99;
        EXPECT_EQ(aiChooseSelDataItemType(&type, c.diagramKind), c.accepted);
        EXPECT_EQ(type, c.type);
        // No answer may be left over, and exactly one caption must have been noted: the choice is
        // asked once.
        EXPECT_EQ(script.remaining(), 0);
        ASSERT_EQ(script.captions().count(-1), 1);
        EXPECT_STREQ(script.captions().head->text.text(), "Choose Type");
    }
    // This script holds no answers, since these diagram kinds must be refused before a prompt
    // appears.
    AiPromptScript script(failOnPrompt);
    for (int diagramKind : {0, 3, -1}) {
        int type = 99;
        EXPECT_FALSE(aiChooseSelDataItemType(&type, diagramKind));
        EXPECT_EQ(type, 99);
    }
    EXPECT_EQ(script.shown().count(-1), 0) << "no dialog for a diagram without item kinds";
}

} // namespace

namespace {

// For a line, text 0 is the series, text 1 the one it is compared with, text 2 the control point,
// and ints 1 and 2 the x and y values. A single blank counts as no text: "Setting out" with " "
// gets no "comp." part, and a Line3D whose z series is " " becomes "Undefined". For a band, int 0
// gives the "const" and int 1 the 2 in "std.dev. 2 const of M1".
TEST(LumVarSelData, DefaultItemNames) {
    struct Case {
        int type;
        const char* texts[4];
        int int0, int1, int2;
        const char* name;
    };
    const Case cases[] = {
        {LVSelData_Line2D, {"As cast", "Casting curve", "", ""}, 0, 0, 3, "As cast comp. Casting curve (sta,z)"},
        {LVSelData_Line2D, {"Setting out", " ", "", ""}, 0, 8, 4, "Setting out (StaSegI,len)"},
        {LVSelData_Line2D, {"As cast", "", "CP 3", ""}, 0, 1, 2, "As cast CP CP 3 (x,y)"},
        {LVSelData_Line2D, {"", "", "", ""}, 0, 0, 0, " (sta,sta)"},
        {LVSelData_Mean2D, {"L1", "", "", ""}, 1, 0, 0, "mean linear of L1"},
        {LVSelData_Mean2D, {"", "", "", ""}, 4, 0, 0, "median of "},
        {LVSelData_StdDev, {"M1", "", "", ""}, 0, 2, 0, "std.dev. 2 const of M1"},
        {LVSelData_Line3D, {"x", "y", "z", ""}, 0, 0, 0, "z"},
        {LVSelData_Line3D, {"x", "y", " ", ""}, 0, 0, 0, "Undefined"},
        {LVSelData_Area3D, {"area", "x", "y", "zz"}, 0, 0, 0, "zz"},
    };
    for (const Case& c : cases) {
        std::unique_ptr<AiSelDataItem> item(aiCreateSelDataItem(c.type));
        // Texts and ints are set alike for every kind, also where the kind names fewer of them, as
        // Mean2D does with its single int.
        for (int i = 0; i < 4; ++i)
            item->privText[i] = c.texts[i];
        item->privInt[0] = c.int0;
        item->privInt[1] = c.int1;
        item->privInt[2] = c.int2;
        EXPECT_STREQ(aiProjDefaultItemName(*item).text(), c.name);
    }
}

} // namespace
