/*
 * Checks the list of diagram data items: its XML form, its look-ups by name, pick number and
 * group, and its copying. Most of the storage tests build one sample list, write it to a DOM tree
 * and compare the text, or parse text back into a list. A small project stub supplies display
 * names that differ from the item names, so that the look-ups using one or the other can be told
 * apart. The remaining tests follow the used flags, which are cleared, set again by name and then
 * decide which items are removed.
 */
#include "ai_glbaseproject.h"
#include "ai_glseldata.h"
#include "diadata_test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using diaTest::firstElement;
using diaTest::kArea3D;
using diaTest::kLine2D;
using diaTest::kPlain;
using diaTest::parseXml;
using diaTest::writeXml;

// The data go under a Diagram element, the parent that the reader is handed again in readSel.
std::string writeSel(const AiSelDataAll& data) {
    AIXmlDomTag root;
    data.saveToXml(root.addChildTag("Diagram", nullptr));
    return writeXml(&root);
}

// A failed ASSERT leaves just this helper; the calling test goes on with data unchanged. An
// exception from openFromXml passes through to the caller, and the unique_ptr still frees the
// document.
void readSel(const std::string& text, AiSelDataAll& data) {
    std::unique_ptr<AIXmlDomTag> document(parseXml(text));
    ASSERT_TRUE(document);
    data.openFromXml(firstElement(document.get()));
}

// A project whose display names differ from the item names, to tell the two look-ups apart.
class PrefixProject : public AiGlBaseProject {
public:
    void getItemNames(AIStringList*, int) override {}
    void getControlPointNames(AIStringList*) override {}
    void setModified(bool modified, int) override { this->modified = modified; }
    AiGlDiagramDef* findDiagram(int) override { return nullptr; }
    AiGlDiagramDef* findDiagramAlt(int id, int) override { return findDiagram(id); }
    // The result points to one member that the next call overwrites, so its text has to be used or
    // copied before that.
    AIString* displayName(const AIString& name) override {
        m_shown = "shown:";
        m_shown.append(name);
        return &m_shown;
    }
    bool modified = false;

private:
    AIString m_shown;
};

// Three items of different kinds: a line in group 2 with nearly all values set, an area with one
// private number, and a plain item with visibility 0. The tests below rely on this order, on the
// groups and on the values left at their defaults, such as green 0.4 and blue 0.7.
AiSelDataAll filledData() {
    AiSelDataAll data;
    data.biBaseName = "Bridge A";
    data.varIndex = 2;
    // Left empty on purpose for the layout test: the writer omits an empty group name, while group
    // 0 keeps its default name and is written.
    data.groupNames[1] = "";
    data.groupNames[2] = "Survey";
    data.groupHidden[0] = 1;
    data.groupHidden[2] = 1;
    data.filterEnabled = 1;
    data.countActive = 2;
    data.filterText = "Key1 1 Key2 0";
    // The byte \xe4 lies outside ASCII and has to come through writing and reading unchanged.
    AiSelDataItem* line = data.appendNewItem("curve \xe4", 1, kLine2D);
    line->flashState = 1;
    line->colour[0] = 0.25f;
    line->group = 2;
    line->lineWidth = 2.5;
    line->lineType = 3;
    line->legend = 0;
    line->privInt[1] = 7;
    line->privDouble[0] = -1.25;
    line->privText[0] = "Segment 12";
    AiSelDataItem* area = data.appendNewItem("area", 2, kArea3D);
    area->privInt[0] = 1;
    data.appendNewItem("plain", 0, kPlain);
    return data;
}

TEST(AiSelDataAll, ConstructionDefaults) {
    AiSelDataAll data;
    EXPECT_STREQ(data.groupNames[0].text(), "Group 0");
    EXPECT_STREQ(data.groupNames[2].text(), "Group 2");
    EXPECT_EQ(data.varIndex, -1);
    EXPECT_EQ(data.count(), 0);
    EXPECT_EQ(data.project, nullptr);
    // A base item, not one made for a kind, answers "undefined" for the name of a private number.
    AiSelDataItem item;
    EXPECT_EQ(item.visState, 1);
    EXPECT_FLOAT_EQ(item.colour[1], 0.4f);
    EXPECT_EQ(item.legend, 1);
    EXPECT_STREQ(item.privIntName(3), "undefined");
}

TEST(AiSelDataAll, WritesTheStoredLayout) {
    const std::string text = writeSel(filledData());
    const char* const expected[] = {
        "<AiSelDataAll BIBaseName='Bridge A' VarIndex='2' HideGroup0='1' HideGroup1='0' HideGroup2='1'>",
        "<GroupNames Name0='Group 0' Name2='Survey'/>",
        "<SelData Name='curve \xe4' Type='Line2D' Group='2'>",
        ("<ParamData VisState='1' FlashState='1' Legende='0' ColR='0.250000' ColG='0.400000' "
         "ColB='0.700000' LineWidth='2.500000' LineType='3'>"),
        "<PrivInt ShowPoints='1' Smooth='7'/>",
        "<PrivDouble Offset='-1.250000'/>",
        "<PrivString Source='Segment 12'/>",
        "<SelData Name='area' Type='Area3D' Group='0'>",
        "<PrivInt DisplType='1'/>",
        "<PrivDouble/>",
        "<PrivString/>",
        "<Filter CountActive='2'>",
        "Key1 1",
    };
    size_t at = 0;
    // Each search starts where the previous part was found, so the parts must appear in this
    // order. That is what ties the empty PrivDouble and PrivString to the area and not to the line
    // before it.
    for (const char* part : expected) {
        const size_t found = text.find(part, at);
        ASSERT_NE(found, std::string::npos) << part << "\nin\n" << text;
        at = found;
    }
    EXPECT_EQ(text.find("Name1="), std::string::npos);
    AiSelDataAll read;
    readSel(text, read);
    EXPECT_STREQ(read.groupNames[1].text(), "Group 1") << "an empty group name is not written";

    AiSelDataAll noFilter = filledData();
    // The filter text and active count are still set, so the switch alone suppresses the element.
    // A base name of one blank counts as empty.
    noFilter.filterEnabled = 0;
    noFilter.biBaseName = " ";
    const std::string plain = writeSel(noFilter);
    EXPECT_EQ(plain.find("<Filter"), std::string::npos);
    EXPECT_EQ(plain.find("BIBaseName"), std::string::npos);
}

// Write, read, write: the same bytes.
TEST(AiSelDataAll, RoundTripKeepsItemsGroupsAndFilter) {
    AiSelDataAll original = filledData();
    // An empty name would be read back as "Group 1" and then written, so the second text would
    // differ from the first.
    original.groupNames[1] = "Fresh";
    const std::string first = writeSel(original);
    AiSelDataAll read;
    // Without it the second write would leave out the Filter element, although its text and count
    // have been read.
    read.filterEnabled = 1; // the program's setting, not read from the file
    readSel(first, read);
    EXPECT_EQ(writeSel(read), first);
    ASSERT_EQ(read.count(), 3);
    EXPECT_EQ(read.groupHidden[0], 1);
    EXPECT_EQ(read.groupHidden[2], 1);
    EXPECT_STREQ(read.filterText.text(), "Key1 1 Key2 0");
    EXPECT_EQ(read.countActive, 2);
    const AiSelDataItem* line = read.item(0);
    EXPECT_STREQ(line->name().text(), "curve \xe4");
    EXPECT_EQ(line->type, kLine2D);
    EXPECT_FLOAT_EQ(line->colour[0], 0.25f);
    EXPECT_EQ(line->privInt[1], 7);
    EXPECT_STREQ(line->privText[0].text(), "Segment 12");
    // Reading marks an item as used, so it survives a removal of unused items until the flags are
    // cleared.
    EXPECT_TRUE(line->used);
    EXPECT_EQ(read.item(2)->visState, 0);
}

TEST(AiSelDataAll, ReaderSkipsAndFallsBack) {
    struct Case {
        const char* name;
        const char* xml;
        int count;
        int visState;
        const char* firstText;
    };
    // The expected visibility is 0 wherever VisState is absent, unlike the 1 of a newly
    // constructed item. In the first case two of three entries are dropped and the good one after
    // them is still read. The last two cases show the order of the text look-up: first the kind's
    // own attribute name, then the base name.
    const Case cases[] = {
        {"unknown type and missing name skipped",
         "<D><AiSelDataAll><SelData Name=\"a\" Type=\"Bogus\"/><SelData Type=\"Line2D\"/>"
         "<SelData Name=\"b\" Type=\"Line2D\"><ParamData VisState=\"3\"/></SelData></AiSelDataAll></D>",
         1, 3, ""},
        {"no ParamData keeps visibility 0", "<D><AiSelDataAll><SelData Name=\"b\" Type=\"Plain\"/></AiSelDataAll></D>",
         1, 0, ""},
        {"text under the base name",
         "<D><AiSelDataAll><SelData Name=\"b\" Type=\"Line2D\"><ParamData><AiSelDataItem><PrivString "
         "undefined=\"old\"/></AiSelDataItem></ParamData></SelData></AiSelDataAll></D>",
         1, 0, "old"},
        {"own name before the base name",
         "<D><AiSelDataAll><SelData Name=\"b\" Type=\"Line2D\"><ParamData><AiSelDataItem><PrivString "
         "Source=\"new\" undefined=\"old\"/></AiSelDataItem></ParamData></SelData></AiSelDataAll></D>",
         1, 0, "new"},
        {"no element", "<D><Other/></D>", 0, 0, ""},
    };
    for (const Case& c : cases) {
        AiSelDataAll data;
        // Reading replaces the list: this item must be gone even when the document has no matching
        // element and the count ends at 0.
        data.appendNewItem("stale", 1, kPlain);
        readSel(c.xml, data);
        ASSERT_EQ(data.count(), c.count) << c.name;
        if (c.count) {
            EXPECT_EQ(data.item(0)->visState, c.visState) << c.name;
            EXPECT_STREQ(data.item(0)->privText[0].text(), c.firstText) << c.name;
        }
    }
    // A kind without private texts never takes the base-name text.
    AiSelDataAll data;
    readSel("<D><AiSelDataAll><SelData Name=\"b\" Type=\"Area3D\"><ParamData><AiSelDataItem><PrivString "
            "undefined=\"old\"/></AiSelDataItem></ParamData></SelData></AiSelDataAll></D>",
            data);
    EXPECT_TRUE(data.item(0)->privText[0].isEmpty());
    // A null element is accepted and empties the list, as a missing AiSelDataAll element does.
    data.openFromXml(nullptr);
    EXPECT_EQ(data.count(), 0);
}

// The item b is already in the list when its LineWidth fails to convert, hence 2 and not 1. After
// the exception a caller holds a partly read list, whose last item may lack its values.
TEST(AiSelDataAll, NonNumberThrowsKeepingItemsReadBefore) {
    AiSelDataAll data;
    EXPECT_THROW(readSel("<D><AiSelDataAll><SelData Name=\"a\" Type=\"Plain\"/><SelData Name=\"b\" Type=\"Plain\">"
                         "<ParamData LineWidth=\"thick\"/></SelData></AiSelDataAll></D>",
                         data),
                 AIStringException);
    EXPECT_EQ(data.count(), 2);
}

// Both ways of adding answer null for a type outside the known range and append nothing, so
// callers have to test the result.
TEST(AiSelDataAll, ItemsOfUnknownTypesAreNotCreated) {
    AiSelDataAll data;
    EXPECT_EQ(data.appendNewItem("x", 1, 99), nullptr);
    EXPECT_EQ(data.addNameOrMarkUsed("x", -1), nullptr);
    EXPECT_EQ(data.count(), 0);
}

TEST(AiSelDataAll, NamesAndUsedFlags) {
    AiSelDataAll data;
    data.filterText = "Key 1";
    data.countActive = 1;
    // A name of blanks only is refused. Null therefore has two meanings here: nothing was added,
    // or the name existed and was marked.
    EXPECT_EQ(data.addNameOrMarkUsed(" ", kPlain), nullptr);
    AiSelDataItem* a = data.addNameOrMarkUsed("a", kPlain);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->visState, 1);
    AiSelDataItem* b = data.addNameOrMarkUsed("b", kLine2D);
    // The order matters: clear all flags, mark the names still in use, then remove the rest. Here
    // only a is marked again, so b goes.
    data.setUsedFlags(false);
    EXPECT_EQ(data.addNameOrMarkUsed("a", kPlain), nullptr) << "existing: only marked used";
    EXPECT_TRUE(a->used);
    EXPECT_FALSE(b->used);
    EXPECT_EQ(data.count(), 2);

    data.removeUnusedItems();
    ASSERT_EQ(data.count(), 1);
    // The surviving item is the same object, not a copy, so pointers to it stay valid over the
    // removal.
    EXPECT_EQ(data.item(0), a);
    EXPECT_TRUE(data.isNameFree("b"));
    EXPECT_FALSE(data.isNameFree("a"));
    // An empty name is reported as taken, although no item has it.
    EXPECT_FALSE(data.isNameFree(""));

    // Nothing used: the items go, the filter stays.
    data.setUsedFlags(false);
    data.removeUnusedItems();
    EXPECT_EQ(data.count(), 0);
    EXPECT_STREQ(data.filterText.text(), "Key 1");
    EXPECT_EQ(data.countActive, 1);

    // Removing the last item singly keeps the filter too; it takes clear() to drop the filter text
    // and count.
    AiSelDataItem* only = data.appendNewItem("only", 1, kPlain);
    EXPECT_TRUE(data.removeItem(only));
    EXPECT_STREQ(data.filterText.text(), "Key 1");
    EXPECT_FALSE(data.removeItem(nullptr));
    // An item that is not in the list is refused, as null is.
    AiSelDataItem stranger;
    EXPECT_FALSE(data.removeItem(&stranger));

    data.clear();
    EXPECT_TRUE(data.filterText.isEmpty());
    EXPECT_EQ(data.countActive, 0);
}

// The name index answers as a scan from the front would, across appends, renames and removals.
TEST(AiSelDataAll, NameLookupsFollowRenamesAndRemovals) {
    AiSelDataAll data;
    // Appending does not demand unique names. With twins, the earlier one in the list answers for
    // the name.
    AiSelDataItem* first = data.appendNewItem("twin", 1, kPlain);
    AiSelDataItem* second = data.appendNewItem("twin", 1, kPlain);
    data.appendNewItem("", 1, kPlain);
    EXPECT_FALSE(data.isNameFree("twin"));
    data.setUsedFlags(false);
    data.addNameOrMarkUsed("twin", kPlain);
    EXPECT_TRUE(first->used);
    EXPECT_FALSE(second->used);

    // The rename goes through the item, without a call on the list, yet the next look-up must see
    // it: "twin" now leads to the second item and "renamed" to the first.
    first->setName("renamed");
    data.setUsedFlags(false);
    EXPECT_EQ(data.addNameOrMarkUsed("twin", kPlain), nullptr);
    EXPECT_TRUE(second->used);
    EXPECT_EQ(data.addNameOrMarkUsed("renamed", kPlain), nullptr);
    EXPECT_TRUE(first->used);

    // The list now holds the second twin at 0 and the item with the empty name at 1, which is the
    // source of the assignment that follows.
    data.removeItem(first);
    EXPECT_TRUE(data.isNameFree("renamed"));
    *second = *data.item(1); // assignment renames to the empty name
    EXPECT_TRUE(data.isNameFree("twin"));
    // No item is called "twin" any more, so a new one is created and returned instead of null.
    EXPECT_NE(data.addNameOrMarkUsed("twin", kPlain), nullptr);
}

TEST(AiSelDataAll, FindItemByNameComparesDisplayNames) {
    AiSelDataAll data;
    data.appendNewItem("a", 1, kPlain);
    EXPECT_EQ(data.findItemByName("a"), data.item(0));
    PrefixProject project;
    // Until here the item names were compared directly. With a project set, "a" is compared as
    // "shown:a", so the bare name no longer matches.
    data.project = &project;
    EXPECT_EQ(data.findItemByName("a"), nullptr);
    EXPECT_EQ(data.findItemByName("shown:a"), data.item(0));
    EXPECT_FALSE(data.isNameFree("a")) << "item names, not display names";
    EXPECT_EQ(data.findItemByName(nullptr), nullptr);
}

TEST(AiGlBaseProject, DisplayNameAnswersOneBuffer) {
    // Undoes the stub's override by calling the base version, which answers the name without a
    // prefix.
    struct Plain : PrefixProject {
        AIString* displayName(const AIString& name) override { return AiGlBaseProject::displayName(name); }
    } project;
    AIString* empty = project.displayName(AIString());
    EXPECT_TRUE(empty->isEmpty());
    AIString* a = project.displayName("a");
    // Both calls return the same address: the second result has replaced the text of the first.
    EXPECT_EQ(a, empty);
    EXPECT_STREQ(a->text(), "a");
    AIString out;
    EXPECT_FALSE(project.getFilterKeys(&out));
    EXPECT_FALSE(project.getProjLineData(nullptr, nullptr, nullptr));
}

TEST(AiSelDataAll, PicksGroupsAndPasses) {
    AiSelDataAll data = filledData();
    // Pick names count from 1 in list order, so three items take 1 to 3, while 0 and 4 find
    // nothing.
    data.assignPickNames();
    EXPECT_EQ(data.getItemByPickName(1), data.item(0));
    EXPECT_EQ(data.getItemByPickName(3), data.item(2));
    EXPECT_EQ(data.getItemByPickName(0), nullptr);
    EXPECT_EQ(data.getItemByPickName(4), nullptr);
    // The line is the one item in group 2. The area stays visible although filledData set
    // groupHidden[0] directly: writing the array does not reach the items, setGroupHidden does.
    data.setGroupHidden(2, true);
    EXPECT_TRUE(data.item(0)->hiddenByGroup);
    EXPECT_FALSE(data.item(1)->hiddenByGroup);

    struct Case {
        int visState, flashState;
        bool hidden, normal, flash, shown;
    };
    // With flash state 1 an item moves from the normal pass to the flash pass, even at visibility
    // 0. Flash state 2 with visibility 0 is drawn in neither pass but still counts as shown. A
    // hidden group overrules both states.
    const Case cases[] = {
        {1, 0, false, true, false, true},  {0, 1, false, false, true, true},   {0, 2, false, false, false, true},
        {2, 1, true, false, false, false}, {0, 0, false, false, false, false},
    };
    for (const Case& c : cases) {
        AiSelDataItem item;
        item.visState = c.visState;
        item.flashState = c.flashState;
        item.hiddenByGroup = c.hidden;
        EXPECT_EQ(item.isDrawnInPass(false), c.normal);
        EXPECT_EQ(item.isDrawnInPass(true), c.flash);
        EXPECT_EQ(item.isShown(), c.shown);
    }
}

TEST(AiSelDataAll, AssignmentRecreatesItems) {
    AiSelDataAll source = filledData();
    PrefixProject project;
    source.project = &project;
    // Two values with opposite fates: the pick name starts again at 0 in the copy, while the used
    // flag is carried over.
    source.item(0)->pickName = 5;
    source.item(0)->used = false;
    AiSelDataAll copy;
    copy.appendNewItem("old", 1, kPlain);
    copy = source;
    EXPECT_EQ(copy.project, nullptr);
    ASSERT_EQ(copy.count(), 3);
    // The items are created anew, so the lists share no item. The count of private texts shows
    // that each kept its kind: 1 for the line, 0 for the area.
    EXPECT_NE(copy.item(0), source.item(0));
    EXPECT_EQ(copy.item(0)->pickName, 0);
    EXPECT_FALSE(copy.item(0)->used);
    EXPECT_EQ(copy.item(0)->privTextCount, 1);
    EXPECT_EQ(copy.item(1)->privTextCount, 0);
    // Both lists need the filter switched on for their texts to match; the copy's switch is set
    // here and not expected from the assignment.
    copy.filterEnabled = 1;
    EXPECT_EQ(writeSel(copy), writeSel(source));

    // The caller owns what createCopy returns, hence the unique_ptr.
    std::unique_ptr<AiSelDataItem> clone(source.item(0)->createCopy());
    EXPECT_STREQ(clone->name().text(), "curve \xe4");
    EXPECT_EQ(clone->privInt[1], 7);
}

} // namespace

namespace {

// The filter's key lines, separated by line feeds, as a plain diagram file keeps them.
TEST(AiSelDataAll, FilterKeyLinesSurviveAPlainFile) {
    AiSelDataAll data;
    data.filterEnabled = 1;
    data.countActive = 1;
    // The line feeds between the keys separate the entries and must survive the file. The one at
    // the end does not come back, as the expected text shows.
    data.filterText = "_DiaFilterKey_FilterRange\nStation\n_DiaFilterKey_FilterActive\n1\n12.500000\n400.000000\n";
    AIXmlDomTag root;
    data.saveToXml(root.addChildTag("Diagram", nullptr));
    const std::string path = testing::TempDir() + "seldata_filter.xml";
    ASSERT_TRUE(writeAIXmlDomObjectToFile(&root, path.c_str(), nullptr, diaTest::quiet, nullptr));
    std::unique_ptr<AIXmlDomTag> document(parseAIXmlDomFileDefault(path.c_str(), diaTest::quiet, nullptr));
    ASSERT_TRUE(document);
    AiSelDataAll read;
    read.openFromXml(firstElement(document.get()));
    EXPECT_STREQ(read.filterText.text(),
                 "_DiaFilterKey_FilterRange\nStation\n_DiaFilterKey_FilterActive\n1\n12.500000\n400.000000");
}

} // namespace
