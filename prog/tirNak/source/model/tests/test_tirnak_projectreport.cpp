#include "ai_report.h"
#include "model/tests/tn_reportchapter.h"
#include "model/tirnak_project.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Reports one line naming itself and the report format it was given.
class ReportingItem : public ProjBaseItem {
public:
    ReportingItem(int type, const char* name, int reportActive, int state) : ProjBaseItem(type) {
        m_name = name;
        m_reportActive = reportActive;
        m_validState = state;
    }
    // The decimals are taken from the settings passed in, so the expected text also shows that the
    // project hands its own format on: TNNumberFormat(2, 0) ends up as "(2 decimals)".
    void buildReport(AiReport* report, const TNProjSetting* settings) override {
        AIString text("content of ");
        text.append(m_name);
        text.appendFormat(" (%d decimals)", settings->m_reportFormat.m_decimals);
        report->appendText(text);
    }
};

void addItem(TirNakProject& project, int type, const char* name, int reportActive = 1, int state = BIValidState_Valid) {
    project.m_itemLists[type].append(new ReportingItem(type, name, reportActive, state));
}

} // namespace

TEST(TirNakProjectReport, SettingsThenReportedItemsByType) {
    TirNakProject project;
    project.m_projSetting.m_reportFormat = TNNumberFormat(2, 0);
    addItem(project, ProjBaseItem_Params, "P1");
    addItem(project, ProjBaseItem_Params, "P2", 0); // left out, the heading stays
    addItem(project, ProjBaseItem_Material, "M1");  // no report group: always reported
    addItem(project, ProjBaseItem_Transfer, "T1");  // its group switched off
    addItem(project, ProjBaseItem_ViewGl2D, "D1");  // diagrams are never reported
    // Switching a group off drops its whole section: the expected lines hold neither a Transfer
    // heading nor T1.
    project.m_projSetting.m_reportGroups[TNReportGroup_Transfer] = 0;

    AiReport report;
    project.buildReport(&report);
    EXPECT_EQ(tnTest::taggedReportLines(report),
              (std::vector<std::string>{"0 Project settings", "0 Params", "1 P1", "content of P1 (2 decimals)",
                                        "0 Material", "1 M1", "content of M1 (2 decimals)"}));
}

// A reported item that is not valid says so at its heading; valid items and items left out of the report do not,
// and only the reported ones are named for the question before the report.
TEST(TirNakProjectReport, ItemsThatAreNotValidAreMarked) {
    TirNakProject project;
    addItem(project, ProjBaseItem_Params, "P1");
    addItem(project, ProjBaseItem_Params, "P2", 1, BIValidState_Outdated);
    addItem(project, ProjBaseItem_Params, "P3", 0, BIValidState_Error);      // not reported
    addItem(project, ProjBaseItem_Material, "M1", 1, BIValidState_Error);    // no report group
    addItem(project, ProjBaseItem_Transfer, "T1", 1, BIValidState_Outdated); // its group switched off
    addItem(project, ProjBaseItem_ViewGl2D, "D1", 1, BIValidState_Outdated); // diagrams are never reported
    project.m_projSetting.m_reportGroups[TNReportGroup_Transfer] = 0;
    project.m_projSetting.m_reportFormat = TNNumberFormat(1, 0);

    AiReport report;
    project.buildReport(&report);
    EXPECT_EQ(tnTest::taggedReportLines(report),
              (std::vector<std::string>{
                  "0 Project settings", "0 Params", "1 P1", "content of P1 (1 decimals)",
                  "1 P2 - OUTDATED, not the accepted design",
                  "Changed since its last calculation: what follows is the old result (Calculate > Update).",
                  "content of P2 (1 decimals)", "0 Material", "1 M1 - IN ERROR, not the accepted design",
                  "Its calculation failed: what follows is no valid result (see the Error tab).",
                  "content of M1 (1 decimals)"}));
    // Names are grouped by state, outdated ones first. T1 and D1 are outdated and P3 is in error
    // too, but they are not in the report and so are not named.
    EXPECT_STREQ(project.invalidReportText().text(),
                 "Outdated: 'P2' (Calculate > Update). In error: 'M1' (see the Error tab).");

    // Mending the two named items is enough to empty the text, although P3, T1 and D1 keep their
    // states.
    for (const char* name : {"P2", "M1"})
        project.getBaseItemByName(AIString(name))->m_validState = BIValidState_Valid;
    EXPECT_STREQ(project.invalidReportText().text(), "");
}

TEST(TirNakProjectReport, SettingsPart) {
    struct Case {
        const char* title;
        const char* comment;
        int onInput;
        std::vector<std::string> lines;
    };
    // A comment of one blank counts as no comment. In the second case the basis texts are set but
    // stay out because onInput is 0. In the third, "100.5" is printed as 100.500 with three
    // decimals, while "12,5" with its comma gives 0.000; the Text row still shows it as typed.
    const std::vector<Case> cases = {
        {"nothing to tell", " ", 0, {"0 Project settings"}},
        {"comment, basis off", "About it", 0, {"0 Project settings", "2 Comment:", "About it"}},
        {"basis subtracted",
         "",
         1,
         {"0 Project settings", "2 Basis coordinates", "Basis coordinates are subtracted from input (axes)",
          "0 \tX\tY\tZ", "Text\t100.5\t12,5\t", "Value\t100.500\t0.000\t0.000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        TirNakProject project;
        project.m_projComment = c.comment;
        TNProjSetting& s = project.m_projSetting;
        s.m_reportFormat = TNNumberFormat(3, 0);
        s.m_basisOnInput = c.onInput;
        s.m_basisText[0] = "100.5";
        s.m_basisText[1] = "12,5";
        // Turns the texts into the numbers of the Value row, so it has to follow the assignments
        // above.
        s.parseBasis();
        AiReport report;
        project.buildSettingsReport(&report);
        EXPECT_EQ(tnTest::taggedReportLines(report), c.lines);
    }

    // The basis table's layout.
    TirNakProject project;
    project.m_projSetting.m_basisOnInput = 1;
    AiReport report;
    project.buildSettingsReport(&report);
    // The basis table is the last thing the settings part writes, so it is found as the last
    // report item.
    const AiReportTable& table = report.m_items.last()->item.m_table;
    ASSERT_EQ(table.m_columnCount, 4);
    // The label column and the three axis columns add up to 10 + 3 * 30 = 100.
    const int widths[4] = {10, 30, 30, 30};
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(table.m_columns[c].m_width, widths[c]);
        EXPECT_EQ(table.m_columns[c].m_align, 0);
    }
}
