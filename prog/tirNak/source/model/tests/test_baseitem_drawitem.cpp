/*
 * Checks drawing items, whose kind decides which named parameter rows they hold. Defaults create
 * the rows for a kind, reading lays the stored formulas over those defaults, and the calculation
 * resolves the rows as local parameters on top of the project's. Kind and rows are separate
 * members, so code that changes one must also set the other. The name tables are covered as well,
 * since the file format and the lookups by name rest on them.
 */
#include "model/baseitem_drawitem.h"
#include "model/tests/tn_itemtest.h"
#include "model/tests/tn_logcapture.h"
#include "model/tests/tn_xmltest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tnitem;

namespace {

// The table order is kept, so comparisons with this list check the order of the rows as well as
// their names.
std::vector<std::string> rowNames(const TNParamTable& table) {
    std::vector<std::string> out;
    for (int i = 0; i < table.m_countParams; ++i)
        out.push_back(table.m_params[i].m_name.text());
    return out;
}

// These nine rows close the list of every kind tested; kinds 2 and 3 and the unknown kind 7 have
// nothing else.
const std::vector<std::string> kCommon = {"TextSize",  "CtrlPoints", "XPoints", "RepPoints", "TendonPoints",
                                          "DefPoints", "TendonCut",  "CG",      "ViewDir"};

// The argument is taken by value, so the common rows are appended to a private copy.
std::vector<std::string> withCommon(std::vector<std::string> first) {
    first.insert(first.end(), kCommon.begin(), kCommon.end());
    return first;
}

} // namespace

TEST(BaseItemDrawItem, DefaultRowsByKind) {
    struct Case {
        int kind;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {0, withCommon({"OrigX", "OrigY", "FlipX", "AxisCut"})},
        {1, withCommon({"FlipX", "Spacing", "RowHeight", "HeaderLines", "ColumnLines", "CountDigits", "AxisCut"})},
        {2, kCommon},
        {3, kCommon},
        {7, kCommon},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        TNParamTable table;
        // Three rows exist beforehand, so the defaults have to replace the old contents and not
        // append to them.
        table.resize(3);
        table.setDrawItemDefaults(c.kind);
        EXPECT_EQ(rowNames(table), c.names);
        for (int i = 0; i < table.m_countParams; ++i) {
            EXPECT_TRUE(table.m_params[i].m_comment.isEmpty());
            // The rows carry formula text only; nothing has been evaluated yet.
            EXPECT_EQ(table.m_params[i].m_formula.m_state, TNParam_UnknownErr);
        }
    }
    TNParamTable table;
    table.setDrawItemDefaults(1);
    // The formulas follow the row order of kind 1: seven rows of its own, then the nine common
    // ones. So 20.0 belongs to Spacing, 3 to CountDigits and 0.01 to TextSize.
    const char* formulas[] = {"0", "20.0", "1.0", "0", "0", "3", "0", "0.01", "1", "1", "1", "1", "0", "1", "1", "0"};
    for (int i = 0; i < 16; ++i)
        EXPECT_STREQ(table.m_params[i].m_formula.m_text.text(), formulas[i]) << i;

    // A new item is a cross-section drawing with its rows.
    TirNakProject project;
    ProjBaseItem* item = add(project, ProjBaseItem_DrawItem, "D");
    EXPECT_EQ(item->m_biDrawItem->m_kind, 0);
    EXPECT_EQ(rowNames(item->m_biDrawItem->m_paramTable), cases[0].names);
}

TEST(BaseItemDrawItem, Names) {
    struct Kind {
        int kind;
        const char* file;
        const char* display;
    };
    // The valid kinds are 0 to 3, and the neighbours -1 and 4 give "unknown" in both tables. The
    // short name is the one stored in the DrawItemType attribute, so it has to stay stable for
    // existing files.
    const Kind kinds[] = {{-1, "unknown", "unknown"},
                          {0, "CSSketch", "Cross-section Drawing"},
                          {1, "CSCpList", "Cross-section CP Table"},
                          {2, "Segment", "Segment"},
                          {3, "Component", "Component"},
                          {4, "unknown", "unknown"}};
    for (const Kind& k : kinds) {
        EXPECT_STREQ(tnDrawItemTypeName(k.kind), k.file);
        EXPECT_STREQ(tnDrawItemDisplayName(k.kind), k.display);
    }
    struct Display {
        const char* name;
        int kind;
    };
    // The search is case-sensitive and falls back to 0 for null, empty or unmatched names. A
    // result of 0 therefore does not prove that the name was found.
    const Display displays[] = {{nullptr, 0},
                                {"Cross-section Drawing", 0},
                                {"Cross-section CP Table", 1},
                                {"Segment", 2},
                                {"Component", 3},
                                {"segment", 0},
                                {"", 0}};
    for (const Display& d : displays)
        EXPECT_EQ(tnDrawItemTypeByDisplayName(d.name), d.kind) << (d.name ? d.name : "null");

    // The position in this array is the parameter's index, and both lookups are checked against
    // it. Inserting a name in the middle would shift all later indices.
    const char* params[] = {"OrigX",     "OrigY",       "TextSize",    "Spacing",     "RowHeight",    "FlipX",
                            "DefPoints", "CtrlPoints",  "XPoints",     "RepPoints",   "TendonPoints", "TendonCut",
                            "AxisCut",   "HeaderLines", "ColumnLines", "CountDigits", "CG",           "ViewDir"};
    for (int i = 0; i < 18; ++i) {
        EXPECT_STREQ(tnDrawParamName(i), params[i]);
        EXPECT_EQ(tnDrawParamIndex(params[i]), i);
    }
    EXPECT_STREQ(tnDrawParamName(18), "unknown");
    EXPECT_STREQ(tnDrawParamName(-1), "unknown");
    // An unmatched or null name gives 0, which is also the index of OrigX, so callers cannot tell
    // the two apart from the result.
    EXPECT_EQ(tnDrawParamIndex("viewdir"), 0);
    EXPECT_EQ(tnDrawParamIndex(nullptr), 0);
}

TEST(BaseItemDrawItem, AddDefParam) {
    BIDrawItem data;
    TNLogCapture log;
    // The name is trimmed before it is stored, which is why the later "Extra" counts as a
    // duplicate.
    EXPECT_TRUE(data.addDefParam("  Extra ", "1+1", "c"));
    EXPECT_FALSE(data.addDefParam(nullptr, "1", nullptr));
    EXPECT_FALSE(data.addDefParam("Extra", "2", nullptr));
    EXPECT_TRUE(log.contains("BIDrawItem addDefParam ambigous instance of 'Extra'"));
    // Only the duplicate is logged as an error; the null name is refused without one.
    EXPECT_EQ(log.count(TNLogLevel_Error), 1);
    EXPECT_TRUE(data.addDefParam("Other", "2", nullptr));
    EXPECT_EQ(rowNames(data.m_paramTable), (std::vector<std::string>{"Extra", "Other"}));
    // The refused duplicate must not have overwritten the first formula with 2.
    EXPECT_STREQ(data.m_paramTable.m_params[0].m_formula.m_text.text(), "1+1");
    EXPECT_STREQ(data.m_paramTable.m_params[0].m_comment.text(), "c");
    EXPECT_TRUE(data.m_paramTable.m_params[1].m_comment.isEmpty());
}

TEST(BaseItemDrawItem, Reading) {
    struct Case {
        const char* title;
        const char* xml;
        int kind;
        const char* spacing; // formula of Spacing, null when the kind has none
        const char* origX;
    };
    // Stored rows count only if the kind has them: OrigX is dropped from a CSCpList, while Spacing
    // replaces its default formula. Type names are case-sensitive, so 'csCpList' falls back to
    // kind 0, as a missing type does. There OrigX is "0.0" by default, or 2 if the file gives it.
    const Case cases[] = {
        {"table with only Spacing and a foreign OrigX",
         "<DrawItem DrawItemType='CSCpList'><TNParamTable CountParams='2'><TNParam Name='Spacing' "
         "Formula='TextSize*30' "
         "Comment='w'/><TNParam Name='OrigX' Formula='5' Comment=''/></TNParamTable></DrawItem>",
         1, "TextSize*30", nullptr},
        {"type in other letter case", "<DrawItem DrawItemType='csCpList'/>", 0, nullptr, "0.0"},
        {"no type, old file without ViewDir",
         "<DrawItem><TNParamTable CountParams='1'><TNParam Name='OrigX' Formula='2' Comment=''/></TNParamTable>"
         "</DrawItem>",
         0, nullptr, "2"},
        {"component", "<DrawItem DrawItemType='Component'/>", 3, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        TirNakProject project;
        ProjBaseItem* item = add(project, ProjBaseItem_DrawItem, "D");
        // The table starts with the rows of kind 1, so any row that reading fails to clear would
        // show up in the other kinds, such as Spacing in the component.
        item->m_biDrawItem->m_paramTable.setDrawItemDefaults(1);
        tnxml::Tree tree = tnxml::parse(c.xml);
        item->m_biDrawItem->openFromXml(tnxml::first(tree));
        const BIDrawItem& data = *item->m_biDrawItem;
        EXPECT_EQ(data.m_kind, c.kind);
        TNParamTable defaults;
        defaults.setDrawItemDefaults(c.kind);
        // Whatever the file contains, the rows end up being those of the kind, in their default
        // order.
        EXPECT_EQ(rowNames(data.m_paramTable), rowNames(defaults));
        TNParam* spacing = data.m_paramTable.findParam("Spacing");
        TNParam* origX = data.m_paramTable.findParam("OrigX");
        EXPECT_EQ(spacing != nullptr, c.spacing != nullptr);
        EXPECT_EQ(origX != nullptr, c.origX != nullptr);
        if (spacing) {
            EXPECT_STREQ(spacing->m_formula.m_text.text(), c.spacing);
            EXPECT_STREQ(spacing->m_comment.text(), "w");
        }
        if (origX) {
            EXPECT_STREQ(origX->m_formula.m_text.text(), c.origX);
        }
        // No case stores ViewDir, so it has to come from the defaults, and as a common row it
        // exists for each kind.
        EXPECT_STREQ(data.m_paramTable.findParam("ViewDir")->m_formula.m_text.text(), "0");
    }
}

TEST(BaseItemDrawItem, WritingAndCalculation) {
    TirNakProject project;
    addParams(project, "P", {{"h", "0.02"}});
    ProjBaseItem* item = add(project, ProjBaseItem_DrawItem, "D");
    BIDrawItem& data = *item->m_biDrawItem;
    // Setting the kind does not rebuild the rows, so the defaults for the same kind are loaded
    // next.
    data.m_kind = 1;
    data.m_paramTable.setDrawItemDefaults(1);
    data.m_paramTable.findParam("TextSize")->m_formula.m_text = "h";
    // Spacing refers to TextSize, which stands further down in the table and refers to the project
    // parameter h. The result is 0.02 * 1000 = 20, whatever the row order.
    data.m_paramTable.findParam("Spacing")->m_formula.m_text = "TextSize * 1000";

    tnxml::Doc doc("DrawItem");
    data.saveToXml(doc.element);
    std::string text = flat(doc.text());
    EXPECT_EQ(text.find("<DrawItem DrawItemType='CSCpList'><TNParamTable CountParams='16'><TNParam Name='FlipX' "
                        "Formula='0' Comment=''/><TNParam Name='Spacing' Formula='TextSize * 1000' Comment=''/>"),
              0u)
        << text;

    TNLogCapture log;
    project.preCalcProject(true);
    EXPECT_EQ(item->m_validState, BIValidState_Valid);
    EXPECT_DOUBLE_EQ(data.m_paramTable.findParam("Spacing")->m_formula.m_value, 20.0);
    // Only names used in formulas are listed: TextSize from the item's own rows and h from the
    // project.
    EXPECT_EQ(keys(item->m_dependParams), (std::vector<std::string>{"TextSize", "h"}));

    // One unknown name in any row is enough to invalidate the whole local tree and put the item
    // into the error state.
    data.m_paramTable.findParam("CG")->m_formula.m_text = "unknown + 1";
    item->preCalc(&project);
    EXPECT_EQ(item->m_validState, BIValidState_Error);
    EXPECT_TRUE(log.contains("BIDrawItem::buildContent !m_localParamTree.m_validParamValueTree"));
    EXPECT_FALSE(data.m_localParamTree.m_validParamValueTree);

    // The CG formula is still broken, so a real calculation would give the error state again. The
    // state is set to valid by hand, and its staying valid proves that a frozen item is skipped.
    item->m_frozen = true;
    item->m_validState = BIValidState_Valid;
    item->preCalc(&project);
    EXPECT_EQ(item->m_validState, BIValidState_Valid);
    EXPECT_TRUE(log.contains("Frozen Item 'D', calculation skipped!"));

    // Copies take kind and rows.
    ProjBaseItem* other = add(project, ProjBaseItem_DrawItem, "E");
    *other = *item;
    // The target was created as kind 0 with 13 rows, so the assignment must replace both its kind
    // and its rows to reach the 16 of kind 1.
    EXPECT_EQ(other->m_biDrawItem->m_kind, 1);
    EXPECT_EQ(rowNames(other->m_biDrawItem->m_paramTable), rowNames(data.m_paramTable));
}
