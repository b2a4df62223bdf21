/*
 * Checks the behaviour that project items of different types share: creation from a type number,
 * reading and writing of the XML element, assignment, the frozen state, the comment in reports and
 * the record of dependencies. Items come from createProjBaseItem and are used through the base
 * class. The XML tests hand a small element to openFromXml or saveToXml and compare the fields or
 * the written text. Log messages are checked through a TNLogCapture that lives in the same scope
 * as the call, so the capture has to be created before the call.
 */
#include "ai_report.h"
#include "model/ai_seldata.h"
#include "model/ai_viewparam.h"
#include "model/proj_baseitem.h"
#include "model/tests/tn_logcapture.h"
#include "model/tests/tn_xmltest.h"
#include "model/tn_dependref.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The factory returns a raw pointer that its caller has to delete. The alias does this at the end
// of the scope, also when an ASSERT leaves the test early.
typedef std::unique_ptr<ProjBaseItem> Item;

} // namespace

// Runs through the whole range of type numbers, then tries the number just below and the number
// just above it.
TEST(ProjBaseItem, FactoryMakesEveryTypeOutdatedWithItsDiagramRecords) {
    for (int type = 0; type < ProjBaseItem_Max; ++type) {
        SCOPED_TRACE(tnItemTypeTag(type));
        Item item(createProjBaseItem(type));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->m_itemType, type);
        EXPECT_EQ(item->m_validState, BIValidState_Outdated);
        EXPECT_TRUE(item->getRecalc());
        EXPECT_FALSE(item->m_frozen);
        EXPECT_EQ(item->m_reportActive, 1);
        // Diagram records exist for the two view types alone. Both have selection data, but the 2D
        // type adds m_perspect2D and the 3D type m_viewParam3D, so code for general items has to
        // expect null in all three.
        const bool is2D = type == ProjBaseItem_ViewGl2D;
        const bool is3D = type == ProjBaseItem_ViewGl3D;
        EXPECT_EQ(item->m_selData != nullptr, is2D || is3D);
        EXPECT_EQ(item->m_perspect2D != nullptr, is2D);
        EXPECT_EQ(item->m_viewParam3D != nullptr, is3D);
        if (item->m_selData) {
            // The stored dimension is 1 for a 2D diagram and 2 for a 3D diagram, not 2 and 3.
            EXPECT_EQ(item->m_selData->m_dimension, is2D ? 1 : 2);
        }
    }
    for (int type : {-1, static_cast<int>(ProjBaseItem_Max)}) {
        // A new capture for each number lets the count of exactly one line hold for each bad call
        // by itself.
        TNLogCapture log;
        EXPECT_EQ(createProjBaseItem(type), nullptr);
        ASSERT_EQ(log.m_lines.size(), 1u);
        EXPECT_EQ(log.m_lines[0].level, TNLogLevel_Error);
        EXPECT_EQ(log.m_lines[0].text,
                  "Error: createProjBaseItem: severe programmer error!!! Please inform programmer!");
    }
}

// The tag and the folder name of a type can differ, as for type 1 with "Axis" and "Axes" or type
// 13 with "ViewGl2D" and "Diagrams2D". Numbers outside the range get fixed fallback texts instead
// of null.
TEST(ProjBaseItem, TypeNames) {
    struct Case {
        int value;
        const char* tag;
        const char* folder;
    };
    const Case cases[] = {{0, "Params", "Params"},           {1, "Axis", "Axes"},
                          {5, "Segments", "Segments"},       {12, "Drawings", "Drawings"},
                          {13, "ViewGl2D", "Diagrams2D"},    {14, "ViewGl3D", "Diagrams3D"},
                          {15, "undefined", "UnknownTheme"}, {-1, "undefined", "UnknownTheme"}};
    for (const Case& c : cases) {
        EXPECT_STREQ(tnItemTypeTag(c.value), c.tag) << c.value;
        EXPECT_STREQ(tnItemFolderName(c.value), c.folder) << c.value;
    }
    // The last entry is the answer for level 4, which is one past the four named levels.
    const char* const levels[] = {"Segment", "SegBlock", "SegGroup", "Bridge", "undefined"};
    for (int level = 0; level < 5; ++level)
        EXPECT_STREQ(tnSegmentLevelName(level), levels[level]);
    EXPECT_STREQ(tnSegmentLevelName(-1), "undefined");
}

// Absent parts are handled in different ways. A missing Name gives "unknownProjBaseItem", while an
// empty one stays empty. A missing Comment clears the old comment. Missing ReportActive and window
// attributes leave the fields as they were, so SizeX stays 7 when the element sets IsShown alone.
TEST(ProjBaseItem, ReadsItemElement) {
    struct Case {
        const char* title;
        const char* xml;
        const char* name;
        const char* comment;
        int reportActive;
        int sizeX;
        int isShown;
    };
    // The item starts with report flag 0 and SizeX 7 to show what absent attributes keep.
    const Case cases[] = {
        {"all parts",
         "<Axis Name='A1' ReportActive='1'><Comment><![CDATA[two\nlines]]></Comment>"
         "<Apperance SizeX='300' SizeY='200' PosX='1' PosY='2' SashPos='50' IsIcon='1' IsShown='1'/></Axis>",
         "A1", "two\nlines", 1, 300, 1},
        {"no name, nothing else", "<Axis/>", "unknownProjBaseItem", "", 0, 7, 0},
        {"empty name stays empty", "<Axis Name=''/>", "", "", 0, 7, 0},
        {"empty comment element", "<Axis Name='A'><Comment></Comment></Axis>", "A", "", 0, 7, 0},
        {"comment as plain text", "<Axis Name='A'><Comment>plain</Comment></Axis>", "A", "", 0, 7, 0},
        {"partial window state", "<Axis Name='A'><Apperance IsShown='1'/></Axis>", "A", "", 0, 7, 1},
        {"unknown children ignored", "<Axis Name='A'><Whatever x='y'/><Comment><![CDATA[c]]></Comment></Axis>", "A",
         "c", 0, 7, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        tnxml::Tree doc = tnxml::parse(c.xml);
        ASSERT_NE(tnxml::first(doc), nullptr);
        Item item(createProjBaseItem(ProjBaseItem_Axis));
        item->m_reportActive = 0;
        // With an old comment in place, the empty text expected for "<Axis/>" proves that reading
        // clears it.
        item->m_comment = "old";
        item->m_apperance.m_sizeX = 7;
        item->openFromXml(tnxml::first(doc));
        EXPECT_STREQ(item->m_name.text(), c.name);
        EXPECT_STREQ(item->m_comment.text(), c.comment);
        EXPECT_EQ(item->m_reportActive, c.reportActive);
        EXPECT_EQ(item->m_apperance.m_sizeX, c.sizeX);
        EXPECT_EQ(item->m_apperance.m_isShown, c.isShown);
    }
}

// Pins the complete text of an element, and with it the order: name and report flag as attributes,
// then comment, window state and the content of the type.
TEST(ProjBaseItem, WritesItemElementInOrder) {
    Item item(createProjBaseItem(ProjBaseItem_Material));
    item->m_name = "Concrete";
    item->m_reportActive = 0;
    // The sequence "]]>" would end the CDATA section too early. The writer puts
    // AiXmlCDataEnd_EscapeSeq in its place, and the reader turns that back.
    item->m_comment = "a ]]> inside";
    // Setting one size leaves the other window fields at their fresh values, -1 for sizes and
    // positions and 0 for the two flags.
    item->m_apperance.m_sizeX = 10;
    tnxml::Doc doc("Material");
    item->saveToXml(doc.element);
    EXPECT_EQ(doc.text(), "<Material Name='Concrete' ReportActive='0'>\n"
                          "    <Comment>\n"
                          "        <![CDATA[a AiXmlCDataEnd_EscapeSeq inside]]>\n"
                          "    </Comment>\n"
                          "    <Apperance SizeX='10' SizeY='-1' PosX='-1' PosY='-1' SashPos='-1' IsIcon='0' "
                          "IsShown='0'/>\n"
                          "    <TNParamTable CountParams='2'>\n"
                          "        <TNParam Name='Density' Formula='7856.0' Comment='[kg/m3]'/>\n"
                          "        <TNParam Name='EModulus' Formula='2.15E5' Comment='Young&apos;s Modulus [Pa]'/>\n"
                          "    </TNParamTable>\n"
                          "</Material>\n");

    // The comment survives a write and a read unchanged; a blank comment is not written at all.
    tnxml::Tree back = tnxml::parse(doc.text());
    // Reading into a second item makes sure that the comment comes from the XML and not from the
    // item that wrote it.
    Item read(createProjBaseItem(ProjBaseItem_Material));
    read->openFromXml(tnxml::first(back));
    EXPECT_STREQ(read->m_comment.text(), "a ]]> inside");

    item->m_comment = " \t ";
    tnxml::Doc blank("Material");
    item->saveToXml(blank.element);
    // The search text includes the angle bracket because the parameters below carry Comment
    // attributes, which would match the bare word.
    EXPECT_EQ(blank.text().find("<Comment"), std::string::npos);
}

// Name, frozen flag and valid state stay with the target. The source is frozen and Valid, yet the
// target ends unfrozen and Outdated, so a clone still has to be calculated.
TEST(ProjBaseItem, AssignmentCopiesContentButNotIdentity) {
    Item source(createProjBaseItem(ProjBaseItem_ViewGl3D));
    source->m_name = "Source";
    source->m_comment = "copied";
    source->m_reportActive = 0;
    source->m_frozen = true;
    source->m_validState = BIValidState_Valid;
    source->m_selData->appendNewItem("Bridge 1", 1, AiSelDataType_Bridge3D);
    source->m_viewParam3D->m_centre.set(1, 2, 3);

    Item target(createProjBaseItem(ProjBaseItem_ViewGl3D));
    target->m_name = "Target";
    *target = *source;
    EXPECT_STREQ(target->m_name.text(), "Target");
    EXPECT_STREQ(target->m_comment.text(), "copied");
    EXPECT_EQ(target->m_reportActive, 0);
    EXPECT_FALSE(target->m_frozen);
    EXPECT_EQ(target->m_validState, BIValidState_Outdated);
    EXPECT_EQ(target->m_viewParam3D->m_centre, AiPoint3D(1, 2, 3));
    // The check has to stop the test on failure, since entry 0 is accessed next.
    ASSERT_EQ(target->m_selData->m_count, 1);

    // An independent copy: changing the clone leaves the source alone.
    target->m_selData->m_items[0]->m_name = "changed";
    target->m_selData->appendNewItem("more", 1, AiSelDataType_Axis3D);
    // The two checks cover two levels of copying: shared entries would show the changed name here,
    // and a shared list would show a count of 2 in the next line.
    EXPECT_STREQ(source->m_selData->m_items[0]->m_name.text(), "Bridge 1");
    EXPECT_EQ(source->m_selData->m_count, 1);
}

// The return value tells the caller whether to leave out the calculation. An unfrozen item gives
// false and logs nothing, a frozen one gives true and one info line with its name.
TEST(ProjBaseItem, FrozenCalculationIsSkippedWithMessage) {
    Item item(createProjBaseItem(ProjBaseItem_Params));
    item->m_name = "P";
    {
        // The block ends this capture before the second one is installed, so the later count of
        // one line starts from nothing.
        TNLogCapture log;
        EXPECT_FALSE(item->skipFrozenCalc());
        EXPECT_TRUE(log.m_lines.empty());
    }
    item->m_frozen = true;
    TNLogCapture log;
    EXPECT_TRUE(item->skipFrozenCalc());
    ASSERT_EQ(log.m_lines.size(), 1u);
    EXPECT_EQ(log.m_lines[0].level, TNLogLevel_Info);
    EXPECT_EQ(log.m_lines[0].text, "Frozen Item 'P', calculation skipped!");
}

// A comment of blanks adds nothing, not even the heading. Any visible text adds two entries, a
// level 2 heading and the comment itself.
TEST(ProjBaseItem, CommentInReport) {
    Item item(createProjBaseItem(ProjBaseItem_Params));
    AiReport report;
    item->m_comment = "  ";
    item->appendCommentToReport(&report);
    EXPECT_EQ(report.m_items.count(), 0);
    item->m_comment = "note";
    item->appendCommentToReport(&report);
    ASSERT_EQ(report.m_items.count(), 2);
    EXPECT_EQ(report.m_items.first()->item.m_kind, AiReportItem_Heading);
    EXPECT_EQ(report.m_items.first()->item.m_level, 2);
    EXPECT_STREQ(report.m_items.first()->item.m_text.text(), "Comment:");
    EXPECT_STREQ(report.m_items.last()->item.m_text.text(), "note");
}

// A TNDependRef writes into the sets of the item given to set(). Without an item, names are
// dropped and there is no parameter set to return.
TEST(TNDependRef, EntersNamesOnlyWhenSet) {
    Item item(createProjBaseItem(ProjBaseItem_CrossSec));
    TNDependRef ref;
    ref.addItemName("Axis1"); // unset: ignored
    EXPECT_EQ(ref.getParamNameSet(), nullptr);

    ref.set(item.get());
    // The set returned is the item's own and not a copy, so names entered through it land in the
    // item.
    EXPECT_EQ(ref.getParamNameSet(), &item->m_dependParams);
    for (const char* name : {"Axis1", "", "  ", "Axis1", "Axis2"})
        ref.addItemName(name);
    // Five calls leave two names: the empty and the blank name are skipped, and the second "Axis1"
    // adds no entry.
    EXPECT_EQ(item->m_dependItems.count, 2);
    ASSERT_NE(item->m_dependItems.getObjectByLabel("Axis2"), nullptr);
    EXPECT_EQ(*item->m_dependItems.getObjectByLabel("Axis2"), 0);

    // The other two sets are filled directly, so that clearAll has something to remove from each
    // of the three.
    item->m_dependVars.insertItem("v", 0);
    aiCountName(&item->m_dependParams, "p");
    ref.clearAll();
    EXPECT_EQ(item->m_dependItems.count + item->m_dependVars.count + item->m_dependParams.count, 0);
}
