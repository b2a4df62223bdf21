// The report points dialog over a generated bridge of 6 segments in two groups, in real windows under Xvfb.
#include "ai_grid.h"
#include "ai_valuectrls.h"
#include "bridge/baseitem_bridges.h"
#include "bridge/bibridges.h"
#include "bridge/tests/tn_bridgegen.h"
#include "edit/ai_reportpoints.h"
#include "frame/tests/tn_frame_fixture.h"
#include "gui_harness.h"
#include "model/tests/tn_logcapture.h"
#include "model/tirnak_project.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace {

// Tests the report points table along two paths: through the real modal dialog, driven by scripted
// steps, and through its static helpers buildLines and fillTable, which need no open dialog. The
// fixture generates a new bridge for every test, and its open helper plays the steps and then
// presses OK. The last applied filter lives in static state that outlasts a dialog and a test, so
// SetUp clears it to keep the tests independent of their order.
typedef std::vector<std::string> Cells;

wxTextCtrl* filterCtrl(AiEditShowReportPoints& dialog) {
    return dialog.findLabelCtrl("String_Key");
}

class ReportPointsTest : public ::testing::Test {
protected:
    void SetUp() override {
        TNBridgeGenLayout layout;
        layout.segments = 6;
        layout.groupSize = 3;
        m_item = tnGenBridgeProject(m_project, layout);
        ASSERT_NE(m_item, nullptr);
        // A complete build is a precondition for the table: with the state set to None, buildLines
        // gives a message in place of the segments.
        ASSERT_EQ(m_item->m_biBridges->m_buildState, BIBridgesBuildState_Complete);
        AiEditShowReportPoints::rememberedFilter().clear();
    }

    // Opens the dialog, runs the steps on it and closes it with OK.
    void open(const std::vector<guiTest::Step>& steps) {
        // The steps are copied so that the OK press can be added at the end; callers leave the
        // dialog open and must not close it themselves.
        std::vector<guiTest::Step> all = steps;
        all.push_back([](wxDialog& d) { guiTest::pressButton(&d, wxID_OK); });
        bool shown = false;
        guiTest::driveModal(all, [&] { shown = aiShowReportPoints(guiTest::hostFrame(), m_item, "Report positions"); });
        EXPECT_TRUE(shown);
    }

    // Members are destroyed in reverse order, so the log capture, declared first, outlives the
    // project.
    TNLogCapture m_log;
    TirNakProject m_project;
    ProjBaseItem* m_item = nullptr;
};

TEST_F(ReportPointsTest, ApplyFillsTheTableFromTheBridge) {
    open({[](wxDialog& d) {
              AiEditShowReportPoints& dialog = static_cast<AiEditShowReportPoints&>(d);
              AiGrid* grid = dialog.getGrid();
              // Before the first Apply the grid has a blank 3 by 3 start size; opening the dialog
              // computes nothing.
              EXPECT_EQ(grid->GetNumberRows(), 3);
              EXPECT_EQ(tnTest::row(grid, 0), (Cells{"", "", ""}));
              guiTest::setText(filterCtrl(dialog), "*");
              guiTest::pressButton(&d, AiEditShowReportPoints_Apply);
              // Eight rows are the bridge name line, the header line and one line for each of the
              // 6 segments. Seven columns are SegGroup and SegName plus five for one point:
              // RpName, station, x, y and z.
              ASSERT_EQ(grid->GetNumberRows(), 8);
              ASSERT_EQ(grid->GetNumberCols(), 7);
              EXPECT_EQ(tnTest::row(grid, 0), (Cells{"BridgeName", "Bridge", "", "", "", "", ""}));
              EXPECT_EQ(tnTest::row(grid, 1), (Cells{"SegGroup", "SegName", "RpName", "station", "x", "y", "z"}));
              // regex_match must cover the whole cell, so 12.50000 passes while 12.5 or an empty
              // cell fails.
              const std::regex fixed5("-?[0-9]+\\.[0-9]{5}");
              for (int r = 2; r < 8; ++r) {
                  EXPECT_EQ(grid->GetCellValue(r, 2), "RP");
                  for (int c = 3; c < 7; ++c)
                      EXPECT_TRUE(std::regex_match(grid->GetCellValue(r, c).ToStdString(), fixed5))
                          << r << "," << c << ": " << grid->GetCellValue(r, c);
              }
              guiTest::saveScreenshot(&d, "tirnak_report_points.png");
          },
          // A blank filter lists what "*" lists; a filter matching nothing leaves the two first lines.
          [](wxDialog& d) {
              AiEditShowReportPoints& dialog = static_cast<AiEditShowReportPoints&>(d);
              guiTest::setText(filterCtrl(dialog), "");
              guiTest::pressButton(&d, AiEditShowReportPoints_Apply);
              EXPECT_EQ(dialog.getGrid()->GetNumberRows(), 8);
              guiTest::setText(filterCtrl(dialog), "nothing*");
              guiTest::pressButton(&d, AiEditShowReportPoints_Apply);
              // Without any matching point the header still keeps one group of point columns,
              // hence 7 columns and not 2.
              EXPECT_EQ(dialog.getGrid()->GetNumberRows(), 2);
              EXPECT_EQ(dialog.getGrid()->GetNumberCols(), 7);
          }});
}

// The next opening shows the filter of the last "Apply", not what was typed after it.
TEST_F(ReportPointsTest, RemembersTheAppliedFilterAndTheSize) {
    open({[](wxDialog& d) {
        AiEditShowReportPoints& dialog = static_cast<AiEditShowReportPoints&>(d);
        guiTest::setText(filterCtrl(dialog), "R*");
        guiTest::pressButton(&d, AiEditShowReportPoints_Apply);
        guiTest::setText(filterCtrl(dialog), "typed only");
    }});
    // The text typed after Apply was still in the field when OK was pressed, so this shows that OK
    // does not store the filter.
    EXPECT_STREQ(AiEditShowReportPoints::rememberedFilter().text(), "R*");
    EXPECT_GE(AiEditShowReportPoints::rememberedSizePos().width, 10);
    open({[](wxDialog& d) {
        AiEditShowReportPoints& dialog = static_cast<AiEditShowReportPoints&>(d);
        EXPECT_EQ(filterCtrl(dialog)->GetValue(), "R*");
    }});
}

TEST_F(ReportPointsTest, NoBridgeNoDialogAndAnUnbuiltBridgeSaysSo) {
    EXPECT_FALSE(aiShowReportPoints(guiTest::hostFrame(), nullptr, "x"));
    BaseItemBridges empty;
    BIBridges* data = empty.m_biBridges;
    // The data pointer is taken out only for this call and put back below, before the item is
    // destroyed.
    empty.m_biBridges = nullptr;
    EXPECT_FALSE(aiShowReportPoints(guiTest::hostFrame(), &empty, "x"));
    empty.m_biBridges = data;

    AIStringList lines;
    m_item->m_biBridges->m_buildState = BIBridgesBuildState_None;
    // buildLines is called directly, so the message can be checked without a dialog. It replaces
    // the header and the segment lines, which leaves exactly two lines.
    AiEditShowReportPoints::buildLines(m_item, AIString(""), &lines);
    ASSERT_TRUE(lines.first() && lines.first()->next);
    EXPECT_STREQ(lines.first()->text.text(), "BridgeName\tBridge");
    EXPECT_STREQ(lines.first()->next->text.text(), "Bridges is not valid!!");
    EXPECT_EQ(lines.first()->next->next, nullptr);
}

// Three matching points in one segment and one in another: three groups of point columns, the short line padded.
TEST_F(ReportPointsTest, TheWidestSegmentDecidesTheColumns) {
    // The new points go to the first segment, which is table row 2. With the generated RP it then
    // has three points matching RP*.
    SegmentSketch3D& seg = m_item->m_biBridges->m_bridgeSketch3D.m_segGroupSketches[0].m_segmentSketches[0];
    seg.m_subSegs[0].m_facePoints[0][2].append(AiNamedPoint3D(AiPoint3D(1, 2, 3), AIString("RPa")));
    seg.m_subSegs[0].m_facePoints[0][2].append(AiNamedPoint3D(AiPoint3D(1, 2, 3), AIString("RPb")));
    AIStringList lines;
    AiEditShowReportPoints::buildLines(m_item, AIString("RP*"), &lines);
    wxDialog host(guiTest::hostFrame(), wxID_ANY, "table");
    // The grid is a child of host, which deletes it; fillTable has to enlarge it from 3 by 3.
    AiGrid* grid = new AiGrid(&host, nullptr, wxID_ANY, 3, 3, "unnamed");
    AiEditShowReportPoints::fillTable(grid, lines);
    ASSERT_EQ(grid->GetNumberRows(), 8);
    // Two segment columns plus three points of five columns make 2 + 3 * 5 = 17. The third point
    // therefore starts at column 2 + 2 * 5 = 12.
    ASSERT_EQ(grid->GetNumberCols(), 17);
    EXPECT_EQ(grid->GetCellValue(1, 12), "RpName");
    EXPECT_EQ(grid->GetCellValue(2, 2), "RPa");
    EXPECT_EQ(grid->GetCellValue(2, 12), "RP");
    EXPECT_EQ(grid->GetCellValue(3, 2), "RP");
    // Column 7 is where a second point would start; this segment has one, so the cell is padded
    // with an empty text.
    EXPECT_EQ(grid->GetCellValue(3, 7), "");
}

} // namespace
