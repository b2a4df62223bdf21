/*
 * Resolves tables of named formulas, where rows may refer to each other or to values of a
 * surrounding tree, and checks the results, logs and usage counts. Recursive resolution repeats
 * passes over the rows that still miss a variable, and each row that succeeds becomes visible to
 * the rows after it. It ends when nothing is missing, when a pass has errors, or when a pass
 * leaves as many rows missing as the one before. The other way of resolving makes rows see only
 * the project's values. Storage as XML, the report table and the log output are checked on the
 * same small tables.
 */
#include "model/tn_paramtable.h"

#include "ai_report.h"
#include "ai_stringlist.h"
#include "ai_xmldom.h"
#include "model/tests/tn_itemtest.h"
#include "model/tests/tn_logcapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct ParamRow {
    const char* name;
    const char* formula;
};

// Sizes the table first, then fills names and formula texts by index; states and values stay as
// the resize left them.
void fillParamTable(TNParamTable& table, const std::vector<ParamRow>& rows) {
    table.resize(static_cast<int>(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i) {
        table.m_params[i].m_name = rows[i].name;
        table.m_params[i].m_formula.m_text = rows[i].formula;
    }
}

// Looks for a part of a line, so callers need not spell out prefixes or the rest of the message.
bool logHas(const AIStringList& list, const std::string& part) {
    for (const std::string& line : tnitem::lines(list))
        if (line.find(part) != std::string::npos)
            return true;
    return false;
}

std::vector<std::pair<std::string, int>> nameCounts(TNNameSet& names) {
    std::vector<std::pair<std::string, int>> out;
    // The list must be built before it is walked from its head. The pairs come out in its order,
    // which makes two sets comparable as plain vectors.
    names.makeOrderedList();
    for (auto* item = names.listHead; item; item = item->next)
        out.push_back({item->node->key.text(), item->node->value});
    return out;
}

} // namespace

TEST(TNParamTable, RecursiveResolution) {
    const int ok = TNParam_Ok, error = TNParam_ErrFormula, ambigous = TNParam_AmbigousName,
              missing = TNParam_MissVarInFormula;
    struct Case {
        const char* title;
        std::vector<ParamRow> rows;
        int result;
        std::vector<int> states;
        std::vector<double> values;
        const char* logged;
    };
    const std::vector<Case> cases = {
        {"later row used above",
         {{"b", "a*2"}, {"a", "3"}},
         0,
         {ok, ok},
         {6, 3},
         "TNParamTable::resolveFormulasRecursive recursive missing var 1, resolve loop 1/10000"},
        {"cycle", {{"a", "b"}, {"b", "a"}}, 1, {missing, missing}, {0, 0}, "MissVarInFormula"},
        {"truly missing", {{"a", "1"}, {"b", "nowhere"}}, 1, {ok, missing}, {1, 0}, "missing variable 'nowhere'"},
        {"reserved name",
         {{"true", "1"}, {"x", "2"}},
         1,
         {ambigous, ok},
         {1, 2},
         "Param 'true': invalid or ambigous name"},
        {"name with digit first", {{"2x", "1"}}, 1, {ambigous}, {1}, "invalid or ambigous name"},
        {"name used twice", {{"a", "1"}, {"a", "2"}}, 1, {ok, ambigous}, {1, 2}, "Param 'a': invalid or ambigous name"},
        {"text result", {{"s", "\"t\""}}, 1, {error}, {0}, "Param 's': Result is no float!"},
        {"blank formula", {{"z", " "}, {"y", "z + 1"}}, 0, {ok, ok}, {0, 1}, ""},
    };
    // The result is not the number of missing rows. In the cycle both rows stay missing, the
    // second pass finds two again as the first did, and the result is 1. A row with a bad or
    // repeated name is marked ambigous but still evaluated, which is why the second "a" has the
    // value 2.
    for (const Case& c : cases) {
        TNParamTable table;
        fillParamTable(table, c.rows);
        AIStringList log;
        TNValueTree target;
        EXPECT_EQ(table.resolveFormulasRecursive(&target, &log, true, nullptr), c.result) << c.title;
        for (int i = 0; i < table.m_countParams; ++i) {
            EXPECT_EQ(table.m_params[i].m_formula.m_state, c.states[i]) << c.title << " row " << i;
            EXPECT_EQ(table.m_params[i].m_formula.m_value, c.values[i]) << c.title << " row " << i;
        }
        // An empty expectation only means that the case makes no claim about the log.
        if (*c.logged) {
            EXPECT_TRUE(logHas(log, c.logged)) << c.title;
        }
    }
}

TEST(TNParamTable, ResolvedRowsEnterTheTargetTree) {
    TNParamTable table;
    fillParamTable(table, {{"b", "a*2 + base"}, {"a", "3"}});
    TNValueTree target;
    target.insertItem("base", AiValue(AiValue_Float, 100, 0));
    TNNameSet used;
    // In the first pass b fails on a, then a becomes 3; in the second, b is 3 * 2 + 100 = 106. The
    // failed try counted no name, so a and base are each used once.
    EXPECT_EQ(table.resolveFormulasRecursive(&target, nullptr, true, &used), 0);
    ASSERT_NE(target.getObjectByLabel("b"), nullptr);
    EXPECT_EQ(target.getObjectByLabel("b")->m_type, AiValue_Float);
    EXPECT_EQ(target.getObjectByLabel("b")->m_float, 106);
    EXPECT_EQ(*used.getObjectByLabel("a"), 1);
    EXPECT_EQ(*used.getObjectByLabel("base"), 1);
    // Without mark-all, only rows still missing a variable are resolved again.
    table.m_params[1].m_formula.m_text = "4";
    EXPECT_EQ(table.resolveFormulasRecursive(nullptr, nullptr, false, nullptr), 0);
    EXPECT_EQ(table.m_params[1].m_formula.m_value, 3);
}

// Rows waiting for a variable are not evaluated again until it exists; results, logs and counts must be
// exactly those of evaluating every waiting row in every pass.
TEST(TNParamTable, RecursiveResolutionEqualsPlainPasses) {
    // The rows mix a chain written in an awkward order, a pair that refers to itself in a circle,
    // and r9, which waits for a name that no row defines. The passes leave 8, 7, 5, 4 and again 4
    // rows missing, so the fifth is the last.
    std::vector<ParamRow> rows = {
        {"r0", "r5 + r1"},      {"r1", "r2 * 2"}, {"r2", "r3 + x"},   {"r3", "1"},        {"bad", "r3 + r9 + r0"},
        {"r5", "r1 + r6 + r2"}, {"r6", "r3"},     {"loopA", "loopB"}, {"loopB", "loopA"}, {"r9", "r8"},
    };
    TNParamTable cached;
    fillParamTable(cached, rows);
    // Copied before anything is resolved, so both tables start from the same rows. Each also gets
    // its own tree, log and name set.
    TNParamTable plain(cached);
    TNValueTree targetCached, targetPlain;
    targetCached.insertItem("x", AiValue(AiValue_Float, 0.5, 0));
    targetPlain.insertItem("x", AiValue(AiValue_Float, 0.5, 0));
    AIStringList logCached, logPlain;
    TNNameSet usedCached, usedPlain;

    int result = cached.resolveFormulasRecursive(&targetCached, &logCached, true, &usedCached);

    // Puts every row into the state that the loop below selects, as the mark-all flag does for the
    // other table.
    plain.setAllStates(TNParam_MissVarInFormula);
    int expected = -1;
    // Starting last at -1 keeps the first pass from looking like one without progress, since a
    // count of missing rows is never negative.
    for (int pass = 1, last = -1; expected < 0; ++pass) {
        // Only rows still missing a variable are taken; those already solved keep their values in
        // the tree. Errors are tested before missing rows, so one error ends the loop even when
        // other rows are waiting.
        TNResolveCount count =
            plain.resolveRowsWithState(&targetPlain, &logPlain, TNParam_MissVarInFormula, &usedPlain);
        if (count.m_errors > 0)
            expected = count.m_errors;
        else if (count.m_missing == 0)
            expected = 0;
        else if (count.m_missing == last)
            expected = 1;
        else {
            last = count.m_missing;
            AIString line;
            // The wording must match the library's own line, because the two logs are compared
            // line by line below. The last pass writes no such line.
            line.appendFormat("TNParamTable::resolveFormulasRecursive recursive missing var %d, resolve loop %d/10000",
                              count.m_missing, pass);
            logPlain.append(line, -1);
        }
    }
    EXPECT_EQ(result, expected);
    EXPECT_EQ(result, 1);
    for (int i = 0; i < cached.m_countParams; ++i) {
        EXPECT_EQ(cached.m_params[i].m_formula.m_state, plain.m_params[i].m_formula.m_state) << i;
        EXPECT_EQ(cached.m_params[i].m_formula.m_value, plain.m_params[i].m_formula.m_value) << i;
    }
    // r3 = 1, r2 = 1 + 0.5 = 1.5, r1 = 3, r6 = 1, r5 = 3 + 1 + 1.5 = 5.5, and so r0 = 5.5 + 3 =
    // 8.5.
    EXPECT_EQ(cached.m_params[0].m_formula.m_value, 8.5);
    EXPECT_EQ(*usedCached.getObjectByLabel("r3"), 7); // r2 and r6 once, bad in each of the five passes
    EXPECT_EQ(tnitem::lines(logCached), tnitem::lines(logPlain));
    EXPECT_EQ(nameCounts(usedCached), nameCounts(usedPlain));
    EXPECT_EQ(targetCached.count, targetPlain.count);
}

TEST(TNParamTable, LongReverseChainResolvesInOnePassPerRow) {
    const int n = 300;
    TNParamTable table;
    table.resize(n);
    // Every row needs the one after it, the worst order for passes from top to bottom: each pass
    // solves just one row, beginning with the last.
    for (int i = 0; i < n; ++i) {
        table.m_params[i].m_name.appendFormat("p%d", i);
        if (i == n - 1)
            table.m_params[i].m_formula.m_text = "1";
        else
            table.m_params[i].m_formula.m_text.appendFormat("p%d + 1", i + 1);
    }
    AIStringList log;
    EXPECT_EQ(table.resolveFormulasRecursive(nullptr, &log, true, nullptr), 0);
    EXPECT_EQ(table.m_params[0].m_formula.m_value, n);
    // 300 rows take 300 passes. The first 299 leave something missing and log a line; the last one
    // finishes without logging.
    EXPECT_TRUE(logHas(log, "resolve loop 299/10000"));
    EXPECT_FALSE(logHas(log, "resolve loop 300/10000"));
}

TEST(TNParamTable, ResolveToValueTree) {
    TNValueTree project;
    project.insertItem("P", AiValue(AiValue_Float, 10, 0));
    TNParamTable table;
    // Row a is solved, yet b, which names it, must still fail, and c appears twice to show which
    // of the two is kept.
    fillParamTable(table, {{"a", "P + 1"}, {"b", "a"}, {"c", "P * 2"}, {"c", "3"}, {"d", "1/0"}});
    TNValueTree target;
    target.insertItem("stale", AiValue());
    AIStringList log;
    TNNameSet used;
    // b cannot see a (rows do not see each other): missing counts 1 + 1, c twice 1, d 1 + 1.
    EXPECT_EQ(table.resolveToValueTree(&target, &project, &log, &used), 5);
    // The target is emptied first, so entries from an earlier run do not survive.
    EXPECT_EQ(target.getObjectByLabel("stale"), nullptr);
    EXPECT_EQ(target.getObjectByLabel("a")->m_float, 11);
    // The first c, 10 * 2 = 20, stays in the tree; the second is marked ambigous and does not
    // replace it.
    EXPECT_EQ(target.getObjectByLabel("c")->m_float, 20);
    EXPECT_EQ(table.m_params[1].m_formula.m_state, TNParam_MissVarInFormula);
    EXPECT_EQ(table.m_params[3].m_formula.m_state, TNParam_AmbigousName);
    EXPECT_EQ(table.m_params[4].m_formula.m_state, TNParam_ErrFormula);
    EXPECT_TRUE(logHas(log, "Param 'c': ambigous name"));
    // P is used by a and by the first c.
    EXPECT_EQ(*used.getObjectByLabel("P"), 2);

    TNParamTable fine;
    fillParamTable(fine, {{"x", "P"}, {"y", ""}});
    EXPECT_EQ(fine.resolveToValueTree(&target, &project, nullptr, nullptr), 0);
    // Only x and y remain from this call: the blank formula also enters the tree, and the entries
    // of the call before are gone.
    EXPECT_EQ(target.count, 2);
}

TEST(TNParamTable, Xml) {
    TNParamTable table;
    fillParamTable(table, {{"a", "1 + 2"}, {"b", "a<2"}});
    table.m_params[1].m_comment = "with \"quotes\" & <tags>";
    // Set to Ok so that the check after reading back can show that the state is not stored: a
    // table that was read has to be resolved again.
    table.m_params[0].m_formula.m_state = TNParam_Ok;
    AIXmlDomTag root;
    AIXmlDomTag* element = root.addChildTag("TNParamTable", nullptr);
    table.saveToXml(element);
    ASSERT_STREQ(element->getAttribute("CountParams"), "2");
    AIXmlDomTag* first = element->findChildTag("TNParam", nullptr);
    // The order of the attributes is part of the expected file format, not only their presence.
    EXPECT_STREQ(first->attributes.getName(0), "Name");
    EXPECT_STREQ(first->attributes.getName(1), "Formula");
    EXPECT_STREQ(first->attributes.getName(2), "Comment");

    TNParamTable back;
    back.openFromXml(element);
    ASSERT_EQ(back.m_countParams, 2);
    EXPECT_STREQ(back.m_params[1].m_formula.m_text.text(), "a<2");
    EXPECT_STREQ(back.m_params[1].m_comment.text(), "with \"quotes\" & <tags>");
    EXPECT_EQ(back.m_params[0].m_formula.m_state, TNParam_UnknownErr);

    struct Case {
        const char* count; // null: no attribute
        int children;
        int rows;
    } cases[] = {
        {"2", 3, 2},          // surplus children are ignored
        {nullptr, 2, 0},      // no CountParams: an empty table
        {"-5", 1, 0},         //
        {"1000000000", 1, 1}, // a count from the file is cut to the children present
    };
    for (const Case& c : cases) {
        AIXmlDomTag doc;
        AIXmlDomTag* e = doc.addChildTag("TNParamTable", nullptr);
        if (c.count)
            e->addAttribute("CountParams", c.count);
        // The children are identical because only their number matters against the declared count.
        for (int i = 0; i < c.children; ++i)
            e->addChildTag("TNParam", nullptr)->addAttribute("Name", "n");
        TNParamTable t;
        t.openFromXml(e);
        EXPECT_EQ(t.m_countParams, c.rows) << (c.count ? c.count : "none");
    }
    AIXmlDomTag doc;
    AIXmlDomTag* bad = doc.addChildTag("TNParamTable", nullptr);
    bad->addAttribute("CountParams", "many");
    // A count that is no number raises an exception, unlike the numbers out of range above, which
    // are cut.
    EXPECT_THROW(back.openFromXml(bad), AIStringException);
}

TEST(TNParamTable, ReportAndLog) {
    TNParamTable table;
    fillParamTable(table, {{"a", "1/3"}, {"b", "zz"}});
    table.resolveFormulasRecursive(nullptr, nullptr, true, nullptr);
    // Overwrites the missing state with a number that has no name, so that report and log both
    // have to show "undefined".
    table.m_params[1].m_formula.m_state = 7;

    AiReport report;
    TNNumberFormat format(2, TNNumberFormat_Fixed);
    table.buildReport(&report, &format);
    // A second call appends another table instead of replacing the first. Without a format the
    // value has six digits, 0.333333, instead of two decimals.
    table.buildReport(&report, nullptr);
    ASSERT_EQ(report.m_items.count(), 2);
    const AiReportTable& t = report.m_items.first()->item.m_table;
    EXPECT_EQ(report.m_items.first()->item.m_kind, AiReportItem_Table);
    ASSERT_EQ(t.m_columnCount, 4);
    ASSERT_EQ(t.m_rowCount, 2);
    const char* titles[] = {"No", "Name", "Formula", "Value"};
    const int widths[] = {6, 10, 30, 16};
    const int aligns[] = {2, 0, 0, 1};
    for (int c = 0; c < 4; ++c) {
        EXPECT_STREQ(t.m_columns[c].m_caption.text(), titles[c]);
        EXPECT_EQ(t.m_columns[c].m_width, widths[c]);
        EXPECT_EQ(t.m_columns[c].m_align, aligns[c]);
    }
    const char* row0[] = {"1", "a", "1/3", "0.33"};
    const char* row1[] = {"2", "b", "zz", "undefined"};
    for (int c = 0; c < 4; ++c) {
        EXPECT_STREQ(t.cell(0, c)->m_text.text(), row0[c]);
        EXPECT_STREQ(t.cell(1, c)->m_text.text(), row1[c]);
    }
    EXPECT_STREQ(report.m_items.last()->item.m_table.cell(0, 3)->m_text.text(), "0.333333");

    TNLogCapture capture;
    table.logParamTable("Params");
    // One heading and one line for each of the two rows. The lines count rows from 0, while the
    // report's "No" column starts at 1.
    ASSERT_EQ(capture.m_lines.size(), 3u);
    EXPECT_EQ(capture.m_lines[0].text, "TNParamTable::logParamTable name 'Params' count 2");
    EXPECT_EQ(capture.m_lines[1].text, "0 'a' Ok 0.333333 1/3");
    EXPECT_EQ(capture.m_lines[2].text, "1 'b' undefined 0 zz");
    EXPECT_EQ(capture.count(TNLogLevel_Info), 3);
}
