/*
 * Checks the entries that describe what a view shows, and the list that owns them. Entries come
 * from a factory that sets the counts, names and defaults of their kind; the list adds, finds,
 * hides and removes them and moves them to and from XML. The document test writes a list, compares
 * the exact text, reads it into an empty list and writes it again, so both directions are held to
 * the same format. Reading incomplete elements starts from a filled list to tell apart what is
 * reset and what is kept.
 */
#include "model/ai_seldata.h"
#include "model/tests/tn_xmltest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The list writes its own element below a given parent, so a root element has to exist first.
std::string write(const AiSelDataAll& list) {
    tnxml::Doc doc("ViewGl3D");
    list.saveToXml(doc.element);
    return doc.text();
}

// Hands over the root element, not the list's own one: openFromXml looks for AiSelDataAll inside
// it and has to cope with its absence.
void read(AiSelDataAll& list, const std::string& itemXml) {
    tnxml::Tree doc = tnxml::parse(itemXml);
    list.openFromXml(tnxml::first(doc));
}

std::vector<std::string> entryNames(const AiSelDataAll& list) {
    std::vector<std::string> out;
    for (int i = 0; i < list.m_count; ++i)
        out.push_back(list.m_items[i]->m_name.text());
    return out;
}

} // namespace

TEST(AiSelDataItem, KindsHaveTheirCountsDefaultsAndNames) {
    struct Case {
        int kind;
        const char* tag;
        int ints, doubles, strings;
        int lastIntIndex;
        const char* lastIntName;
        int lastIntDefault;
        const char* firstDoubleName;
        double firstDoubleDefault;
        const char* lastStringName;
    };
    // The int index is not the last one in each row. For AxisSideOffset2D it is 0, and for
    // Bridge3D it is 4, a flag that counts and defaults to 1 although its name is "undefined".
    // Kinds with no ints or doubles still have a readable slot 0 holding 0.
    const Case cases[] = {
        {0, "CrossSec2D", 9, 1, 1, 8, "ShowTopoHints", 1, "SymbolSize", 1.0, "CSName"},
        {1, "AxisPlan2D", 6, 2, 1, 5, "ShowStationPonts", 1, "ErrKneeLine", 0.01, "AxName"},
        {3, "AxisSideOffset2D", 6, 2, 1, 0, "ShowPolyLine", 0, "ErrKneeLine", 0.01, "AxName"},
        {6, "AxisSideElevat2D", 3, 2, 1, 2, "ShowStation", 1, "Resolution", 0.1, "AxSubName"},
        {7, "AxisParam2D", 3, 0, 1, 0, "ShowPolyLine", 1, "undefined", 0.0, "AxParamName"},
        {8, "Drawings2D", 0, 0, 1, 0, "undefined", 0, "undefined", 0.0, "DrawingsName"},
        {9, "Axis3D", 5, 2, 1, 4, "ShowStationNames", 1, "Resolution", 1.0, "AxName"},
        {10, "Segment3D", 12, 1, 1, 11, "ShowSegSys", 0, "LengthBulkHead", 1.0, "SegmentName"},
        {11, "SegGroup3D", 13, 1, 1, 12, "ShowSegSys", 1, "LengthBulkHead", 1.0, "SegGroupName"},
        {12, "Bridge3D", 14, 1, 1, 4, "undefined", 1, "LengthBulkHead", 1.0, "BridgeName"},
        {13, "TableLine", 2, 0, 4, 1, "ShowPoints", 1, "undefined", 0.0, "SourceZ"},
        {14, "TableLabel", 2, 1, 6, 1, "ShowText", 1, "SymbolSize", 0.0, "SourceZ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        std::unique_ptr<AiSelDataItem> item(aiCreateSelDataItem(c.kind));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->m_kind, c.kind);
        EXPECT_STREQ(aiSelDataTypeName(c.kind), c.tag);
        EXPECT_EQ(aiSelDataTypeFromName(c.tag), c.kind);
        EXPECT_EQ(item->m_countPrivInt, c.ints);
        EXPECT_EQ(item->m_countPrivDouble, c.doubles);
        EXPECT_EQ(item->m_countPrivString, c.strings);
        EXPECT_STREQ(item->privIntName(c.lastIntIndex), c.lastIntName);
        EXPECT_EQ(item->m_privInt[c.lastIntIndex], c.lastIntDefault);
        EXPECT_STREQ(item->privDoubleName(0), c.firstDoubleName);
        EXPECT_EQ(item->m_privDouble[0], c.firstDoubleDefault);
        EXPECT_STREQ(item->privStringName(c.strings - 1), c.lastStringName);
        // The int count is one past the last valid index and -1 is below the first; both must give
        // the placeholder name instead of reading outside the name table.
        EXPECT_STREQ(item->privIntName(c.ints), "undefined");
        EXPECT_STREQ(item->privStringName(-1), "undefined");
    }
    // 14 is the highest kind in the table above, so 15 and -1 are the nearest values outside the
    // range.
    EXPECT_EQ(aiCreateSelDataItem(15), nullptr);
    EXPECT_EQ(aiCreateSelDataItem(-1), nullptr);
    EXPECT_STREQ(aiSelDataTypeName(15), "unknown");
    // The lookup is exact in case and blanks. "unknown" is what an invalid kind is called, and it
    // must not lead back to a kind.
    for (const char* text : {"", "segment3D", "Segment3D ", "unknown"})
        EXPECT_EQ(aiSelDataTypeFromName(text), -1) << text;
    EXPECT_EQ(aiSelDataTypeFromName(nullptr), -1);
}

TEST(AiSelDataItem, CopyAndDrawPasses) {
    std::unique_ptr<AiSelDataItem> source(aiCreateSelDataItem(AiSelDataType_Bridge3D));
    source->m_name = "B";
    source->m_pickNumber = 4;
    // Index 13 is the last of the 14 Bridge3D ints, so its arrival in the copy shows that the
    // values are not limited by the copy's own count of 0.
    source->m_privInt[13] = 7;
    source->m_privString[0] = "Bridge|x";
    AiSelDataItem copy; // a plain working copy keeps its zero counts
    copy = *source;
    EXPECT_EQ(copy.m_kind, AiSelDataType_Bridge3D);
    // The pick number 4 stays behind: it belongs to the place of an entry in its list, not to its
    // settings.
    EXPECT_EQ(copy.m_pickNumber, 0);
    EXPECT_EQ(copy.m_privInt[13], 7);
    EXPECT_STREQ(copy.m_privString[0].text(), "Bridge|x");
    EXPECT_EQ(copy.m_countPrivInt, 0);
    EXPECT_STREQ(copy.privIntName(0), "undefined");

    struct Case {
        int view, flash, hidden;
        bool normal, flashPass, shown;
    };
    // View state 1 or 2 draws in the normal pass and flash state 1 in the flash pass, so an entry
    // can be in both. Flash state 2 alone counts as shown but is drawn in neither pass. The
    // group's hiding overrides both states.
    const Case cases[] = {{1, 0, 0, true, false, true}, {0, 1, 0, false, true, true},   {0, 0, 0, false, false, false},
                          {2, 1, 0, true, true, true},  {1, 1, 1, false, false, false}, {0, 2, 0, false, false, true}};
    for (const Case& c : cases) {
        AiSelDataItem item;
        item.m_viewState = c.view;
        item.m_flashState = c.flash;
        item.m_hiddenByGroup = static_cast<unsigned char>(c.hidden);
        EXPECT_EQ(item.isDrawnInPass(false), c.normal) << c.view << c.flash << c.hidden;
        EXPECT_EQ(item.isDrawnInPass(true), c.flashPass) << c.view << c.flash << c.hidden;
        EXPECT_EQ(item.isShown(), c.shown) << c.view << c.flash << c.hidden;
    }
}

TEST(AiSelDataAll, EntryOperations) {
    AiSelDataAll list;
    // An unknown kind must not leave an empty slot behind, hence the check of the count after the
    // null result.
    EXPECT_EQ(list.appendNewItem("x", 1, 15), nullptr);
    EXPECT_EQ(list.m_count, 0);

    AiSelDataItem* a = list.appendNewItem("A", 0, AiSelDataType_Axis3D);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->m_viewState, 0);
    EXPECT_EQ(a->m_used, 1);
    EXPECT_EQ(list.addEntry("  ", AiSelDataType_Axis3D), nullptr);
    // Cleared by hand so that the next call can be seen to set it again.
    a->m_used = 0;
    EXPECT_EQ(list.addEntry("A", AiSelDataType_Axis3D), nullptr); // exists: marked used instead
    EXPECT_EQ(a->m_used, 1);
    AiSelDataItem* b = list.addEntry("B", AiSelDataType_Segment3D);
    ASSERT_NE(b, nullptr);
    // addEntry takes no view state and makes the new entry visible, while appendNewItem above kept
    // the 0 it was given.
    EXPECT_EQ(b->m_viewState, 1);
    list.addEntry("C", AiSelDataType_TableLine);

    EXPECT_FALSE(list.isNameFree("A"));
    // A blank name is reported as taken, in line with addEntry refusing it.
    EXPECT_FALSE(list.isNameFree(" "));
    EXPECT_TRUE(list.isNameFree("D"));
    EXPECT_EQ(list.findItemByName("B"), b);
    EXPECT_EQ(list.findItemByName(""), nullptr);

    // Numbering follows the list order and starts at 1: A gets 1, B gets 2 and C gets 3. That
    // leaves 0 to mean no entry, and 4 is already past the end.
    list.assignPickNames();
    EXPECT_EQ(list.getItemByPickName(1), a);
    EXPECT_EQ(list.getItemByPickName(3)->m_pickNumber, 3);
    EXPECT_EQ(list.getItemByPickName(0), nullptr);
    EXPECT_EQ(list.getItemByPickName(4), nullptr);

    b->m_group = 2;
    // The list passes the flag on to the entries of that group; A is not in group 2 and keeps its
    // 0.
    list.setGroupHidden(2, 1);
    EXPECT_EQ(b->m_hiddenByGroup, 1);
    EXPECT_EQ(a->m_hiddenByGroup, 0);

    AiSelDataAll other;
    // An entry of another list is refused, because removal goes by membership in this list and not
    // by how the entry looks.
    AiSelDataItem* stranger = other.appendNewItem("S", 1, AiSelDataType_Axis3D);
    EXPECT_FALSE(list.removeItem(stranger));
    EXPECT_FALSE(list.removeItem(nullptr));
    EXPECT_TRUE(list.removeItem(b));
    // Removing the middle entry closes the gap and keeps the order of the others.
    EXPECT_EQ(entryNames(list), (std::vector<std::string>{"A", "C"}));

    struct Case {
        std::vector<int> used;
        std::vector<std::string> kept;
    };
    // With the flags 1, 0, 1, 0 the entries e0 and e2 stay, in their old order. The other two rows
    // remove everything and nothing.
    const std::vector<Case> cases = {
        {{1, 0, 1, 0}, {"e0", "e2"}}, {{0, 0, 0, 0}, {}}, {{1, 1, 1, 1}, {"e0", "e1", "e2", "e3"}}};
    for (const Case& c : cases) {
        AiSelDataAll l;
        for (size_t i = 0; i < c.used.size(); ++i)
            l.appendNewItem(("e" + std::to_string(i)).c_str(), 1, AiSelDataType_Drawings2D)->m_used =
                static_cast<unsigned char>(c.used[i]);
        l.removeUnused();
        EXPECT_EQ(entryNames(l), c.kept);
        // When no entry survives, the item array itself is released and the pointer becomes null.
        EXPECT_EQ(l.m_items == nullptr, c.kept.empty());
    }
    // Clearing all flags and then removing the unused is how outdated entries are dropped. Callers
    // mark what still exists in between, for example through addEntry; here nothing is marked, so
    // the list ends up empty.
    list.setUsedFlags(0);
    list.removeUnused();
    EXPECT_EQ(list.m_count, 0);
}

TEST(AiSelDataAll, CopyIsDeepAndKeepsNoProject) {
    AiSelDataAll source;
    source.m_dimension = 2;
    source.m_varIndex = 3;
    source.m_baseName = "Bridge";
    source.m_groupNames[1] = "Second";
    source.m_groupHidden[0] = 1;
    source.m_project = reinterpret_cast<TirNakProject*>(&source); // any non-null pointer
    AiSelDataItem* entry = source.appendNewItem("T", 1, AiSelDataType_TableLabel);
    entry->m_privString[5] = "Z";
    entry->m_privDouble[0] = 2.5;
    source.assignPickNames();

    AiSelDataAll copy;
    // The target starts with an entry of its own, which the assignment has to replace: the count
    // afterwards is 1, not 2.
    copy.appendNewItem("old", 1, AiSelDataType_Axis3D);
    copy = source;
    EXPECT_EQ(copy.m_dimension, 2);
    EXPECT_EQ(copy.m_varIndex, 3);
    EXPECT_STREQ(copy.m_baseName.text(), "Bridge");
    EXPECT_STREQ(copy.m_groupNames[1].text(), "Second");
    EXPECT_EQ(copy.m_groupHidden[0], 1);
    // The project is a link to the surroundings of the source list, so an assigned list has to be
    // given its own.
    EXPECT_EQ(copy.m_project, nullptr);
    ASSERT_EQ(copy.m_count, 1);
    AiSelDataItem* copied = copy.m_items[0];
    EXPECT_NE(copied, entry);
    EXPECT_EQ(copied->m_kind, AiSelDataType_TableLabel);
    // Unlike the plain working copy of an item, an entry copied with its list has the full counts
    // of its kind. Without them its values would have no names to be saved under.
    EXPECT_EQ(copied->m_countPrivString, 6);
    EXPECT_STREQ(copied->m_privString[5].text(), "Z");
    EXPECT_EQ(copied->m_privDouble[0], 2.5);
    // The source entry had been given number 1. A copied list needs its own assignPickNames before
    // entries can be found by pick number.
    EXPECT_EQ(copied->m_pickNumber, 0);

    AiSelDataAll constructed(source);
    EXPECT_EQ(constructed.m_count, 1);
    // Source and target are the same object here. Clearing the target before reading the source
    // would destroy the entries about to be copied.
    const AiSelDataAll& same = copy;
    copy = same; // self-assignment keeps the entries
    EXPECT_EQ(copy.m_count, 1);
}

TEST(AiSelDataAll, Document) {
    AiSelDataAll list;
    list.m_groupNames[0] = "Main";
    // An empty name leaves out the attribute Name1 altogether, while HideGroup1 is still written.
    list.m_groupNames[1] = "";
    list.m_groupHidden[1] = 1;
    list.m_varIndex = 0;
    AiSelDataItem* bridge = list.appendNewItem("B1", 1, AiSelDataType_Bridge3D);
    // This is the Bridge3D flag named "undefined". Its default is 1, so a 0 after the round trip
    // proves that it is really written and read under that name.
    bridge->m_privInt[4] = 0;
    bridge->m_privString[0] = "B1";
    AiSelDataItem* label = list.appendNewItem("L", 0, AiSelDataType_TableLabel);
    label->m_group = 2;
    label->m_privString[2] = "shown";
    // A kind without ints and doubles still writes empty PrivInt and PrivDouble elements, so the
    // structure is the same for each kind.
    list.appendNewItem("D", 1, AiSelDataType_Drawings2D)->m_fixedByBaseItem = 1;

    const std::string text = write(list);
    // Pins the attribute order, the indentation and the six decimals of real numbers. The empty
    // base name does not appear at all.
    EXPECT_EQ(text,
              "<ViewGl3D>\n"
              "    <AiSelDataAll VarIndex='0'>\n"
              "        <GroupNames Name0='Main' HideGroup0='0' HideGroup1='1' Name2='Group 2' HideGroup2='0'/>\n"
              "        <SelData Name='B1' Type='Bridge3D' FixedByBaseItem='0' Group='0'>\n"
              "            <ParamData VisState='1' FlashState='0' ColR='0.200000' ColG='0.400000' ColB='0.700000' "
              "LineWidth='1.000000' LineType='0' epsLeg='1'>\n"
              "                <Bridge3D>\n"
              "                    <PrivInt ShowSurface='1' ShowCP='1' ShowXP='1' ShowRP='1' undefined='0' ShowTP='1' "
              "ShowGP='1' ShowTH='0' ShowBulkHead='1' ShowCentLine='1' ShowTendonLine='1' ShowTdCut='1' "
              "ShowCrossSec='1' ShowSegSys='0'/>\n"
              "                    <PrivDouble LengthBulkHead='1.000000'/>\n"
              "                    <PrivString BridgeName='B1'/>\n"
              "                </Bridge3D>\n"
              "            </ParamData>\n"
              "        </SelData>\n"
              "        <SelData Name='L' Type='TableLabel' FixedByBaseItem='0' Group='2'>\n"
              "            <ParamData VisState='0' FlashState='0' ColR='0.200000' ColG='0.400000' ColB='0.700000' "
              "LineWidth='1.000000' LineType='0' epsLeg='1'>\n"
              "                <TableLabel>\n"
              "                    <PrivInt ShowLine='1' ShowText='1'/>\n"
              "                    <PrivDouble SymbolSize='0.000000'/>\n"
              "                    <PrivString TableName='' LabelSrc='' LabelDispl='shown' SourceX='' SourceY='' "
              "SourceZ=''/>\n"
              "                </TableLabel>\n"
              "            </ParamData>\n"
              "        </SelData>\n"
              "        <SelData Name='D' Type='Drawings2D' FixedByBaseItem='1' Group='0'>\n"
              "            <ParamData VisState='1' FlashState='0' ColR='0.200000' ColG='0.400000' ColB='0.700000' "
              "LineWidth='1.000000' LineType='0' epsLeg='1'>\n"
              "                <Drawings2D>\n"
              "                    <PrivInt/>\n"
              "                    <PrivDouble/>\n"
              "                    <PrivString DrawingsName=''/>\n"
              "                </Drawings2D>\n"
              "            </ParamData>\n"
              "        </SelData>\n"
              "    </AiSelDataAll>\n"
              "</ViewGl3D>\n");

    // The empty group name was not written: reading keeps the default, everything else comes back.
    AiSelDataAll back;
    read(back, text);
    std::string expected = text;
    const std::string hidden1 = "HideGroup1=";
    // The second writing differs from the first in one place: group 1 now has its default name,
    // which goes directly before its hide flag.
    expected.insert(expected.find(hidden1), "Name1='Group 1' ");
    EXPECT_EQ(write(back), expected);
    EXPECT_EQ(back.m_groupHidden[1], 1);
    EXPECT_EQ(back.m_items[0]->m_privInt[4], 0);
    // The six written decimals are enough for 0.2 to become the very same float again, so an exact
    // comparison is possible.
    EXPECT_EQ(back.m_items[0]->m_colour[0], 0.2f);
    // Entries that were read count as used, so a removeUnused directly after loading would keep
    // them.
    for (int i = 0; i < back.m_count; ++i)
        EXPECT_EQ(back.m_items[i]->m_used, 1);
}

TEST(AiSelDataAll, ReadingIncompleteElements) {
    // Previous values show what reading leaves alone.
    auto prepared = [](AiSelDataAll& list) {
        list.m_baseName = "before";
        list.m_varIndex = 5;
        list.m_groupNames[0] = "G";
        list.appendNewItem("stale", 1, AiSelDataType_Axis3D);
    };

    AiSelDataAll missing;
    prepared(missing);
    // Without the AiSelDataAll element the old entry is still removed, but the names and the index
    // stay as they were.
    read(missing, "<ViewGl2D><Perspect2D/></ViewGl2D>");
    EXPECT_EQ(missing.m_count, 0);
    EXPECT_STREQ(missing.m_baseName.text(), "before");
    EXPECT_EQ(missing.m_varIndex, 5);
    EXPECT_STREQ(missing.m_groupNames[0].text(), "G");

    AiSelDataAll partial;
    prepared(partial);
    // Entries without a name or with an unknown kind are skipped. Two entries with the same name
    // are both kept, since reading does not refuse duplicates the way addEntry does.
    read(partial, "<ViewGl2D><AiSelDataAll>"
                  "<SelData Name='plain' Type='Segment3D' Group='1'/>"
                  "<SelData Type='Segment3D'/>"
                  "<SelData Name='bad kind' Type='Segment4D'/>"
                  "<SelData Name='dup' Type='Axis3D'><ParamData VisState='1'><Axis3D><PrivInt ShowStationSys='1'/>"
                  "</Axis3D></ParamData></SelData>"
                  "<SelData Name='dup' Type='Axis3D'><ParamData><Segment3D/></ParamData></SelData>"
                  "</AiSelDataAll></ViewGl2D>");
    EXPECT_TRUE(partial.m_baseName.isEmpty()); // BIBaseName absent: empty
    EXPECT_EQ(partial.m_varIndex, 5);
    EXPECT_STREQ(partial.m_groupNames[0].text(), "G");
    EXPECT_EQ(entryNames(partial), (std::vector<std::string>{"plain", "dup", "dup"}));
    const AiSelDataItem* plain = partial.m_items[0];
    EXPECT_EQ(plain->m_viewState, 0); // no ParamData: invisible with the kind's defaults
    EXPECT_EQ(plain->m_group, 1);
    EXPECT_EQ(plain->m_privInt[1], 1);
    EXPECT_EQ(plain->m_privDouble[0], 1.0);
    EXPECT_EQ(partial.m_items[1]->m_viewState, 1);
    // Index 3 is ShowStationSys, with the default 0. The 1 therefore comes from the document, and
    // the second "dup" below shows the default.
    EXPECT_EQ(partial.m_items[1]->m_privInt[3], 1);
    EXPECT_EQ(partial.m_items[1]->m_privInt[4], 1); // absent: default
    EXPECT_EQ(partial.m_items[2]->m_privInt[3], 0); // kind element of another kind is not read
}

TEST(AiSelDataAll, ColoursOutsideTheFloatRangeAreClamped) {
    AiSelDataAll list;
    // 1e300 fits into a double but lies far beyond the float maximum of about 3.4e38, and
    // converting such a value directly is undefined in C++. 0.5 is exact in both types and passes
    // unchanged.
    read(list, "<ViewGl2D><AiSelDataAll><SelData Name='c' Type='Axis3D'>"
               "<ParamData ColR='1e300' ColG='-1e300' ColB='0.5'/></SelData></AiSelDataAll></ViewGl2D>");
    ASSERT_EQ(list.m_count, 1);
    EXPECT_GT(list.m_items[0]->m_colour[0], 1e38f);
    EXPECT_LT(list.m_items[0]->m_colour[1], -1e38f);
    EXPECT_EQ(list.m_items[0]->m_colour[2], 0.5f);
}
