/*
 * Exercises the material and tendon property items: default rows, calculation, reading from XML,
 * writing, reporting and copying. Each test puts items into a local project and reaches their rows
 * through one helper that hides which of the two types the item holds, so both run through the
 * same checks. Formulas are text until a calculation fills in values and states, which is why the
 * project is calculated before a value or a report is checked. The project's own parameter values
 * must be valid before an item can be calculated, and some cases switch that flag off to reach the
 * error path.
 */
#include "ai_report.h"
#include "model/baseitem_material.h"
#include "model/baseitem_tendonprop.h"
#include "model/tests/tn_itemtest.h"
#include "model/tests/tn_logcapture.h"
#include "model/tests/tn_xmltest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tnitem;

namespace {

// Holds the three texts of a row and leaves out its calculated value and state, so comparisons do
// not depend on whether the item has been calculated. EXPECT_EQ on vectors of rows needs the
// equality operator.
struct RowView {
    std::string name;
    std::string comment;
    std::string formula;
    bool operator==(const RowView& o) const { return name == o.name && comment == o.comment && formula == o.formula; }
};

// Copies the rows in table order up to m_countParams, so a comparison also fails when rows are
// swapped or their number changes.
std::vector<RowView> rows(const TNParamTable& table) {
    std::vector<RowView> out;
    for (int i = 0; i < table.m_countParams; ++i)
        out.push_back({table.m_params[i].m_name.text(), table.m_params[i].m_comment.text(),
                       table.m_params[i].m_formula.m_text.text()});
    return out;
}

// The data table of the item type: material or tendon property.
TNParamTable& table(ProjBaseItem* item) {
    // The item must be a material or a tendon property, because whatever is not a material is read
    // through m_biTendonProp. The result is a reference, so tests that assign through it change
    // the item's own rows.
    return item->m_biMaterial ? item->m_biMaterial->m_paramTable : item->m_biTendonProp->m_paramTable;
}

} // namespace

// Pins down the default rows of both types, their calculated values and the lookup of row names
// and comments by index.
TEST(BaseItemMaterial, DefaultsAndNames) {
    TirNakProject project;
    ProjBaseItem* material = add(project, ProjBaseItem_Material, "M");
    ProjBaseItem* tendon = add(project, ProjBaseItem_TendonProp, "T");
    EXPECT_EQ(rows(table(material)),
              (std::vector<RowView>{{"Density", "[kg/m3]", "7856.0"}, {"EModulus", "Young's Modulus [Pa]", "2.15E5"}}));
    EXPECT_EQ(rows(table(tendon)), (std::vector<RowView>{{"DuctDiameter", "[m](internal only)", "0.05"},
                                                         {"FrictionCoeff", "[-]", "0.001"},
                                                         {"WobbleFactor", "(internal only)", "0.7"},
                                                         {"AnchorageSlip", "", "23.58"}}));
    // A new tendon property refers to no material.
    EXPECT_TRUE(tendon->m_biTendonProp->m_matName.isEmpty());

    // Calculates both items; until then the formulas are text without a checked value.
    project.preCalcProject(true);
    EXPECT_EQ(material->m_validState, BIValidState_Valid);
    EXPECT_EQ(tendon->m_validState, BIValidState_Valid);
    // The enumerators are used as row indexes, so their order must match the default rows:
    // MatProb_EModulus has to pick the row whose text 2.15E5 gives 215000.
    EXPECT_EQ(table(material).m_params[MatProb_Density].m_formula.m_value, 7856.0);
    EXPECT_EQ(table(material).m_params[MatProb_EModulus].m_formula.m_value, 215000.0);
    EXPECT_EQ(table(tendon).m_params[TendonPropParam_AnchorageSlip].m_formula.m_value, 23.58);
    // The local values hold the project values and the rows.
    EXPECT_EQ(keys(material->m_biMaterial->m_localParamTree), (std::vector<std::string>{"Density", "EModulus"}));

    struct Name {
        int index;
        const char* matName;
        const char* matComment;
        const char* tendonName;
        const char* tendonComment;
    };
    // Probes both ends of the range. A material has rows 0 and 1, so index 2 is already unknown
    // for it while a tendon property still answers up to 3. Row 3 has an empty comment, which must
    // come back as empty and not as "unknown".
    const Name names[] = {{-1, "unknown", "unknown", "unknown", "unknown"},
                          {0, "Density", "[kg/m3]", "DuctDiameter", "[m](internal only)"},
                          {1, "EModulus", "Young's Modulus [Pa]", "FrictionCoeff", "[-]"},
                          {2, "unknown", "unknown", "WobbleFactor", "(internal only)"},
                          {3, "unknown", "unknown", "AnchorageSlip", ""},
                          {4, "unknown", "unknown", "unknown", "unknown"}};
    for (const Name& n : names) {
        EXPECT_STREQ(tnMaterialParamName(n.index), n.matName);
        EXPECT_STREQ(tnMaterialParamComment(n.index), n.matComment);
        EXPECT_STREQ(tnTendonPropParamName(n.index), n.tendonName);
        EXPECT_STREQ(tnTendonPropParamComment(n.index), n.tendonComment);
    }
}

// Calculates single items against a project that has one parameter, rho = 2.5. The item is added
// after the project calculation and then calculated directly, so each case controls exactly what
// the item sees.
TEST(BaseItemMaterial, Calculation) {
    struct Case {
        const char* title;
        int type;
        const char* density; // first row
        const char* second;  // second row
        // The two formulas replace the default texts of rows 0 and 1; further tendon rows keep
        // their defaults.
        bool projectValid;
        // Compared with m_validState: 1 in the cases that calculate, 0 in those that fail.
        int state;
        double firstValue;
        // Names expected in m_dependParams afterwards; empty when the calculation fails.
        std::vector<std::string> usedParams;
        const char* log;
    };
    // With "EModulus / 100" above "2000" the first row gives 2000 / 100 = 20, so a row may use one
    // further down. "rho * 2" gives 2.5 * 2 = 5 from the project. When the project values are not
    // valid, even the plain formula "1" leaves the value at 0, and the message names the class
    // that gave up.
    const Case cases[] = {
        {"first row uses the later one",
         ProjBaseItem_Material,
         "EModulus / 100",
         "2000",
         true,
         1,
         20.0,
         {"EModulus"},
         nullptr},
        {"project parameter", ProjBaseItem_Material, "rho * 2", "2000", true, 1, 5.0, {"rho"}, nullptr},
        {"rows in a circle",
         ProjBaseItem_Material,
         "EModulus",
         "Density",
         true,
         0,
         0.0,
         {},
         "BIMaterial::buildContent !m_localParamTree.m_validParamValueTree"},
        {"unknown name",
         ProjBaseItem_TendonProp,
         "nothing",
         "1",
         true,
         0,
         0.0,
         {},
         "BITendonProp::buildContent !m_localParamTree.m_validParamValueTree"},
        {"project values not valid",
         ProjBaseItem_Material,
         "1",
         "2",
         false,
         0,
         0.0,
         {},
         "BIMaterial::buildContent invalid project m_tirNakParamTrees"},
        {"project values not valid, tendon",
         ProjBaseItem_TendonProp,
         "1",
         "2",
         false,
         0,
         0.0,
         {},
         "BITendonProp::buildContent invalid project m_tirNakParamTrees"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        TirNakProject project;
        addParams(project, "P", {{"rho", "2.5"}});
        project.preCalcProject(true);
        // The flag is set by hand after the project calculation, so the invalid cases need no
        // broken parameter.
        project.m_paramTrees.m_validParamValueTree = c.projectValid;
        ProjBaseItem* item = add(project, c.type, "I");
        table(item).m_params[0].m_formula.m_text = c.density;
        table(item).m_params[1].m_formula.m_text = c.second;
        // This entry appears in none of the expected sets, so the calculation has to empty the old
        // set even when it fails.
        item->m_dependParams.insertItem("stale", 1);
        // Capturing starts right before the calculation, which keeps messages from the setup out
        // of the count.
        TNLogCapture log;
        item->preCalc(&project);
        EXPECT_EQ(item->m_validState, c.state);
        EXPECT_EQ(table(item).m_params[0].m_formula.m_value, c.firstValue);
        EXPECT_EQ(keys(item->m_dependParams), c.usedParams);
        // A null log means the messages are not checked for that case.
        if (c.log) {
            EXPECT_EQ(log.count(TNLogLevel_Error), 1);
            EXPECT_TRUE(log.contains(c.log));
        }
    }

    // Frozen: state and content stay, the skip is logged as information.
    TirNakProject project;
    // The project is calculated before the item exists, so the item is still in its initial state
    // when it is frozen.
    project.preCalcProject(true);
    ProjBaseItem* item = add(project, ProjBaseItem_TendonProp, "T");
    item->m_frozen = true;
    TNLogCapture log;
    item->preCalc(&project);
    // Outdated and TNParam_UnknownErr are what an item has before its first calculation; finding
    // them here shows that nothing was calculated.
    EXPECT_EQ(item->m_validState, BIValidState_Outdated);
    EXPECT_EQ(table(item).m_params[0].m_formula.m_state, TNParam_UnknownErr);
    // Has to be an assertion that stops the test, since the next lines read the first entry.
    ASSERT_EQ(log.m_lines.size(), 1u);
    EXPECT_EQ(log.m_lines[0].level, TNLogLevel_Info);
    EXPECT_EQ(log.m_lines[0].text, "Frozen Item 'T', calculation skipped!");
}

// Reading fills the fixed rows by name, not by position. File rows with another name are dropped,
// and rows the file does not mention keep their formula and comment.
TEST(BaseItemMaterial, ReadingMatchesRowsByName) {
    struct Case {
        const char* title;
        int type;
        const char* xml;
        std::vector<RowView> expected;
        // Null when the material name is not checked, as for materials, which have none.
        const char* matName;
    };
    // In the first case the file holds EModulus, Other and Density; the result is still two rows
    // with Density first, so neither CountParams='3' nor the file order shapes the table. The
    // tendon cases separate a missing MiscParam, which leaves "Steel" alone, from a MiscParam
    // without MatName, which clears it.
    const Case cases[] = {
        {"reordered rows and an extra one",
         ProjBaseItem_Material,
         "<Material Name='M'><TNParamTable CountParams='3'><TNParam Name='EModulus' Formula='3E5' Comment='E'/>"
         "<TNParam Name='Other' Formula='1' Comment=''/><TNParam Name='Density' Formula='2400' Comment='d'/>"
         "</TNParamTable></Material>",
         {{"Density", "d", "2400"}, {"EModulus", "E", "3E5"}},
         nullptr},
        {"no table keeps the defaults",
         ProjBaseItem_Material,
         "<Material Name='M'/>",
         {{"Density", "[kg/m3]", "7856.0"}, {"EModulus", "Young's Modulus [Pa]", "2.15E5"}},
         nullptr},
        {"tendon without MiscParam keeps the material name",
         ProjBaseItem_TendonProp,
         "<TendonProp Name='T'><TNParamTable CountParams='1'><TNParam Name='AnchorageSlip' Formula='6' "
         "Comment='mm'/></TNParamTable></TendonProp>",
         {{"DuctDiameter", "[m](internal only)", "0.05"},
          {"FrictionCoeff", "[-]", "0.001"},
          {"WobbleFactor", "(internal only)", "0.7"},
          {"AnchorageSlip", "mm", "6"}},
         "Steel"},
        {"MiscParam without MatName empties it",
         ProjBaseItem_TendonProp,
         "<TendonProp><MiscParam/></TendonProp>",
         {{"DuctDiameter", "[m](internal only)", "0.05"},
          {"FrictionCoeff", "[-]", "0.001"},
          {"WobbleFactor", "(internal only)", "0.7"},
          {"AnchorageSlip", "", "23.58"}},
         ""},
        {"MatName",
         ProjBaseItem_TendonProp,
         "<TendonProp><MiscParam MatName='Y1860'/></TendonProp>",
         {{"DuctDiameter", "[m](internal only)", "0.05"},
          {"FrictionCoeff", "[-]", "0.001"},
          {"WobbleFactor", "(internal only)", "0.7"},
          {"AnchorageSlip", "", "23.58"}},
         "Y1860"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        TirNakProject project;
        ProjBaseItem* item = add(project, c.type, "I");
        // Presetting a name makes "left alone" distinguishable from "emptied".
        if (item->m_biTendonProp)
            item->m_biTendonProp->m_matName = "Steel";
        tnxml::Tree tree = tnxml::parse(c.xml);
        item->openFromXml(tnxml::first(tree));
        EXPECT_EQ(rows(table(item)), c.expected);
        // After reading, the rows count as not calculated, whatever their formula is.
        for (int i = 0; i < table(item).m_countParams; ++i)
            EXPECT_EQ(table(item).m_params[i].m_formula.m_state, TNParam_UnknownErr);
        if (c.matName) {
            EXPECT_STREQ(item->m_biTendonProp->m_matName.text(), c.matName);
        }
    }
}

TEST(BaseItemMaterial, WritingAndReport) {
    TirNakProject project;
    ProjBaseItem* tendon = add(project, ProjBaseItem_TendonProp, "T");
    // The angle brackets check that attribute values are escaped on writing; they come out as &lt;
    // and &gt; below.
    tendon->m_biTendonProp->m_matName = "Y<1860>";
    tnxml::Doc doc("TendonProp");
    // Writes the tendon part alone, so the element carries the table and MiscParam but no item
    // name.
    tendon->m_biTendonProp->saveToXml(doc.element);
    EXPECT_EQ(flat(doc.text()), "<TendonProp><TNParamTable CountParams='4'><TNParam Name='DuctDiameter' Formula='0.05' "
                                "Comment='[m](internal only)'/><TNParam Name='FrictionCoeff' Formula='0.001' "
                                "Comment='[-]'/><TNParam Name='WobbleFactor' Formula='0.7' Comment='(internal only)'/>"
                                "<TNParam Name='AnchorageSlip' Formula='23.58' Comment=''/></TNParamTable><MiscParam "
                                "MatName='Y&lt;1860&gt;'/></TendonProp>");

    ProjBaseItem* material = add(project, ProjBaseItem_Material, "M");
    // An incomplete formula, so that the report has to show ErrFormula in the value column while
    // the formula text stays as typed.
    table(material).m_params[1].m_formula.m_text = "Density*";
    // One decimal place, hence the value 7856.0 in the first line.
    project.m_projSetting.m_reportFormat = TNNumberFormat(1, 0);
    project.preCalcProject(true);
    AiReport report;
    material->buildReport(&report, &project.m_projSetting);
    AIStringList text;
    report.toTextLines(&text);
    EXPECT_EQ(lines(text),
              (std::vector<std::string>{"No\tName\tFormula\tValue\tComment", "1\tDensity\t7856.0\t7856.0\t[kg/m3]",
                                        "2\tEModulus\tDensity*\tErrFormula\tYoung's Modulus [Pa]"}));
    // The table is the last thing the item adds to the report.
    const AiReportTable& t = report.m_items.last()->item.m_table;
    const int widths[] = {6, 30, 30, 16, 30};
    // Same order as the heading: No has 2, Value has 1, and the text columns have 0.
    const int aligns[] = {2, 0, 0, 1, 0};
    for (int c = 0; c < 5; ++c) {
        EXPECT_EQ(t.m_columns[c].m_width, widths[c]);
        EXPECT_EQ(t.m_columns[c].m_align, aligns[c]);
    }

    // Copies take the table and the material name.
    ProjBaseItem* other = add(project, ProjBaseItem_TendonProp, "U");
    *other = *tendon;
    EXPECT_STREQ(other->m_biTendonProp->m_matName.text(), "Y<1860>");
    EXPECT_EQ(rows(table(other)), rows(table(tendon)));
}
