/*
 * Checks parameter items: how their rows are calculated, how they enter the project's values under
 * an optional prefix, and how they are reported, stored and copied. A calculation sets the state
 * of each row, and entering the values relies on those states, so the tests calculate first and
 * may then overwrite the states to reach a particular error. Inside an item the rows call each
 * other by plain name; the prefix is added for the names seen by the project.
 */
#include "ai_report.h"
#include "model/tests/tn_itemtest.h"
#include "model/tests/tn_logcapture.h"
#include "model/tests/tn_xmltest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tnitem;

namespace {

std::vector<std::string> reportLines(const AiReport& report) {
    AIStringList out;
    report.toTextLines(&out);
    return lines(out);
}

} // namespace

// Calls appendParamsToParamValueTree on a local value tree, so the returned flag, the names
// entered and the message can be checked without the rest of the project calculation.
TEST(BaseItemParams, PreNameAndRowsEnterTheProjectValues) {
    struct Case {
        const char* title;
        const char* preName;
        Rows rows;
        // May be shorter than the rows; those without an entry keep their calculated state.
        std::vector<int> states; // set after the calculation when given
        bool ok;
        std::vector<std::string> names;
        const char* log;
    };
    const int ok = TNParam_Ok, error = TNParam_ErrFormula, ambigous = TNParam_AmbigousName,
              missing = TNParam_MissVarInFormula, unknown = TNParam_UnknownErr;
    // With the prefix G_, the formula "L*3" still uses the bare name L, while the names entered
    // are G_L and G_M. Blanks and tabs around the prefix are cut, so a blank prefix equals none. A
    // prefix must itself be usable as a name, which rules out "1x" and the function name "sin". In
    // the formula error case G_L has already been entered when G_M fails, so a failure does not
    // undo earlier rows.
    const std::vector<Case> cases = {
        {"prefix", "G_", {{"L", "2"}, {"M", "L*3"}}, {}, true, {"G_L", "G_M"}, nullptr},
        {"prefix trimmed", "  G_\t", {{"L", "2"}}, {}, true, {"G_L"}, nullptr},
        {"no prefix", "", {{"L", "2"}}, {}, true, {"L"}, nullptr},
        {"blank prefix", "   ", {{"L", "2"}}, {}, true, {"L"}, nullptr},
        {"prefix not a name", "1x", {{"L", "2"}}, {}, false, {}, "item 'P' invalid preName '1x'"},
        {"prefix is a function name", "sin", {{"L", "2"}}, {}, false, {}, "item 'P' invalid preName 'sin'"},
        {"formula error",
         "G_",
         {{"L", "2"}, {"M", "3"}},
         {ok, error},
         false,
         {"G_L"},
         "item 'P' formula error with param name 'G_M'"},
        {"invalid row name", "", {{"L", "2"}}, {ambigous}, false, {}, "item 'P' invalid param name 'L'"},
        {"missing variable", "", {{"L", "2"}}, {missing}, false, {}, "item 'P' unknown error with param name 'L'"},
        {"not resolved", "", {{"L", "2"}}, {unknown}, false, {}, "item 'P' unknown error with param name 'L'"},
        {"already present", "", {{"pre", "2"}}, {}, false, {"pre"}, "item 'P' ambigous param name 'pre'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        TirNakProject project;
        ProjBaseItem* item = addParams(project, "P", c.rows, c.preName);
        item->preCalc(&project);
        // Must follow preCalc, which sets the states itself. The formulas in these cases are fine,
        // so the error states are forced by hand.
        for (size_t i = 0; i < c.states.size(); ++i)
            item->m_biParams->m_paramTable.m_params[i].m_formula.m_state = c.states[i];
        TNValueTree values;
        // This case needs a name taken before the rows arrive; it is recognised by its title.
        if (std::string(c.title) == "already present")
            values.insertItem("pre", AiValue(AiValue_Float, 1, 0));
        TNLogCapture log;
        EXPECT_EQ(item->m_biParams->appendParamsToParamValueTree(&values, item->m_name), c.ok);
        if (c.ok) {
            EXPECT_EQ(keys(values), c.names);
            EXPECT_TRUE(log.m_lines.empty());
        } else {
            if (std::string(c.title) != "already present") {
                EXPECT_EQ(keys(values), c.names);
            }
            // A failure writes exactly one message, and success, checked above, writes none.
            ASSERT_EQ(log.m_lines.size(), 1u);
            EXPECT_EQ(log.m_lines[0].level, TNLogLevel_Error);
            EXPECT_EQ(log.m_lines[0].text, std::string("BIParams::appendParamsToParamValueTree ") + c.log);
        }
    }
}

TEST(BaseItemParams, Calculation) {
    TirNakProject project;
    TNLogCapture log;
    // Rows in any order; a name of another parameters item is not visible.
    ProjBaseItem* first = addParams(project, "P1", {{"b", "a*2"}, {"a", "3"}});
    ProjBaseItem* second = addParams(project, "P2", {{"c", "a + 1"}});
    first->m_dependParams.insertItem("kept", 1);
    first->preCalc(&project);
    second->preCalc(&project);
    EXPECT_EQ(first->m_validState, BIValidState_Valid);
    EXPECT_EQ(first->m_biParams->m_paramTable.m_params[0].m_formula.m_value, 6.0);
    EXPECT_EQ(keys(first->m_dependParams), std::vector<std::string>{"kept"}); // dependency sets untouched
    EXPECT_EQ(second->m_validState, BIValidState_Error);
    EXPECT_EQ(second->m_biParams->m_paramTable.m_params[0].m_formula.m_state, TNParam_MissVarInFormula);

    // A frozen item keeps its rows; valid rows still enter the project values.
    first->m_biParams->m_paramTable.m_params[1].m_formula.m_text = "100";
    // Row a now reads "100", but freezing keeps the value 3 calculated before the change.
    first->m_frozen = true;
    first->preCalc(&project);
    EXPECT_TRUE(log.contains("Frozen Item 'P1', calculation skipped!"));
    EXPECT_EQ(first->m_validState, BIValidState_Valid);
    // P2 has a row that could not be calculated and so cannot enter the project values; it is
    // removed so that the rebuild can succeed with P1 alone.
    project.removeItem(second);
    project.rebuildParamTrees();
    EXPECT_TRUE(project.m_paramTrees.m_validParamValueTree);
    // 3 and not 100: the rebuild takes the value of the last calculation, not the edited text.
    EXPECT_EQ(project.m_paramTrees.getObjectByLabel("a")->m_float, 3.0);
}

// Reports one item three times: with a comment and a bad prefix, with a good prefix and no
// comment, and with a blank prefix.
TEST(BaseItemParams, Report) {
    TirNakProject project;
    // Two decimal places, so 1.5 is shown as 1.50.
    project.m_projSetting.m_reportFormat = TNNumberFormat(2, 0);
    // The prefix is trimmed and marked as an error in the report, yet the complete names are still
    // built from it, as in 1xL.
    ProjBaseItem* item = addParams(project, "P", {{"L", "1.5"}, {"M", "L*"}}, " 1x ");
    item->m_comment = "note";
    item->m_biParams->m_paramTable.m_params[0].m_comment = "length";
    item->preCalc(&project);
    AiReport report;
    item->buildReport(&report, &project.m_projSetting);
    EXPECT_EQ(reportLines(report),
              (std::vector<std::string>{"Comment:", "note", "PreName: ERROR with Name!!: 1x",
                                        "No\tName\tFormula\tValue\tComplete name\tComment",
                                        "1\tL\t1.5\t1.50\t1xL\tlength", "2\tM\tL*\tErrFormula\t1xM\t"}));
    const AiReportTable& table = report.m_items.last()->item.m_table;
    // One column more than a material's table, for the complete name, with a narrower name column.
    const int widths[] = {6, 10, 30, 16, 20, 30};
    const int aligns[] = {2, 0, 0, 1, 0, 0};
    for (int c = 0; c < 6; ++c) {
        EXPECT_EQ(table.m_columns[c].m_width, widths[c]);
        EXPECT_EQ(table.m_columns[c].m_align, aligns[c]);
    }

    // Each further report goes into a new AiReport because its first line is the one checked.
    // Without a comment the prefix line moves to the top; with a blank prefix that line goes too
    // and the table heading comes first.
    AiReport plain;
    item->m_biParams->m_preName = "G_";
    item->m_comment.clear();
    item->buildReport(&plain, &project.m_projSetting);
    EXPECT_EQ(reportLines(plain)[0], "PreName: G_");
    item->m_biParams->m_preName = " ";
    AiReport none;
    item->buildReport(&none, &project.m_projSetting);
    EXPECT_EQ(reportLines(none)[0], "No\tName\tFormula\tValue\tComplete name\tComment");
}

TEST(BaseItemParams, Xml) {
    TirNakProject project;
    ProjBaseItem* item = addParams(project, "P", {{"L", "1"}}, "G_");
    tnxml::Doc doc("Params");
    // Written through the item, so its name, report flag and window data surround the prefix and
    // the table.
    item->saveToXml(doc.element);
    EXPECT_EQ(flat(doc.text()),
              "<Params Name='P' ReportActive='1' PreName='G_'><Apperance SizeX='-1' SizeY='-1' PosX='-1' "
              "PosY='-1' SashPos='-1' IsIcon='0' IsShown='0'/><TNParamTable CountParams='1'><TNParam "
              "Name='L' Formula='1' Comment=''/></TNParamTable></Params>");

    // PreName absent gives an empty prefix; a missing table keeps the rows.
    tnxml::Tree tree = tnxml::parse("<Params Name='Q'/>");
    // Reading also renames the item from P to Q, which the copy below relies on.
    item->openFromXml(tnxml::first(tree));
    EXPECT_TRUE(item->m_biParams->m_preName.isEmpty());
    EXPECT_EQ(item->m_biParams->m_paramTable.m_countParams, 1);

    // Copies take PreName and table, not the name.
    ProjBaseItem* other = addParams(project, "O", {{"A", "1"}, {"B", "2"}}, "X_");
    *item = *other;
    // Still the name read from the XML, although the source of the copy is called O.
    EXPECT_STREQ(item->m_name.text(), "Q");
    EXPECT_STREQ(item->m_biParams->m_preName.text(), "X_");
    // The row count follows the source, from one row to two.
    EXPECT_EQ(item->m_biParams->m_paramTable.m_countParams, 2);
}
