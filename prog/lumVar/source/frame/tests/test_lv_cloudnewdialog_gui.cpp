// A new project from pasted tables: the tabular input dialog step by step, and New by Clipboard in the real frame
// from the pasted tables to the saved and reopened project. The clipboard is set by the test.
#include "ai_grid.h"
#include "ai_prompt.h"
#include "align/cy_setcastseqdialog.h"
#include "frame/ai_frame.h"
#include "frame/ai_generaltab.h"
#include "frame/ai_newprojectdialog.h"
#include "frame/lv_cloudnewdialog.h"
#include "frame/lv_tabularinput.h"
#include "frame/tests/lv_frametest.h"
#include "gui_harness.h"
#include "survey/ai_seggrid.h"
#include "views/mainglwidget.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/clipbrd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

namespace fs = std::filesystem;

namespace {

// The clipboard takes ownership of the data object, so it must not be deleted here. A failed Open
// ends only this helper; the calling test runs on with the old clipboard content.
void setClipboard(const std::string& text) {
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8(text.c_str())));
    wxTheClipboard->Close();
}

// What was pasted for one point, kept so that imported and reopened points can be compared with
// it. The point's own name is not a member but the key in s_points.
struct Cp {
    std::string segment;
    double station, x, y, z;
};

// Three segments of 4 m along a line rising 2 % and turning slightly, three points at each end; as a spreadsheet
// would put them on the clipboard (CR LF lines, TAB cells).
std::map<std::string, Cp> s_points;
// Builds 6 rows per segment, so n = 3 gives 18, and refills s_points along the way. Each call
// drops the points of the call before, so comparisons hold only for the table built last.
std::string segmentTableText(int n) {
    s_points.clear();
    std::string text;
    char line[256];
    for (int k = 0; k < n; ++k)
        for (int end = 0; end < 2; ++end)
            for (int c = 0; c < 3; ++c) {
                // Neighbouring segments meet without a gap: end 1 of k = 0 and end 0 of k = 1 both
                // give x = 4.
                const double x = 4.0 * k + 4.0 * end;
                // The points of one end lie 0.0000004 apart in station, a step that still survives
                // the seven decimals printed below. The turn in y is 0.01 * x * x / 8, which is
                // 0.02 at x = 4 and 0.18 at x = 12.
                const Cp cp{"Seg" + std::to_string(k + 1), 100.0 + x + 0.0000004 * c, x,
                            (c == 0   ? -2.0
                             : c == 1 ? 2.0
                                      : 0.0) +
                                0.01 * x * x / 8.0,
                            (c == 2 ? -1.5 : 0.0) + 0.02 * x};
                // Segment number, end and point make the name unique over the table, as in S2_0_1
                // for the second point at the start of Seg2. The lookups in s_points depend on
                // that.
                const std::string name =
                    "S" + std::to_string(k + 1) + "_" + std::to_string(end) + "_" + std::to_string(c);
                s_points[name] = cp;
                snprintf(line, sizeof line, "%s\t%s\t%.7f\t%.7f\t%.7f\t%.7f\r\n", cp.segment.c_str(), name.c_str(),
                         cp.station, cp.x, cp.y, cp.z);
                text += line;
            }
    return text;
}

// The cast is unchecked, so this may be called only from steps that run while the tabular dialog
// itself is the modal one, not the project wizard around it.
LVCloudNewDialog& cloud(wxDialog& d) {
    return static_cast<LVCloudNewDialog&>(d);
}

// The three steps with their pastes; screenshots of each step.
void fillTheThreeSteps(wxDialog& d, AiPromptScript& script, bool screenshots) {
    LVCloudNewDialog& dialog = cloud(d);
    // The refusal raises a message, so the caller's prompt script must already hold an answer for
    // it when this step runs.
    setClipboard("A\tB\tC\r\n");
    guiTest::pressButton(&d, LVCloudNewButton_Paste); // three columns: refused, nothing pasted
    EXPECT_EQ(dialog.grid()->GetNumberRows(), 0);
    setClipboard(segmentTableText(3));
    guiTest::pressButton(&d, LVCloudNewButton_Paste);
    ASSERT_EQ(dialog.grid()->GetNumberRows(), 18);
    if (screenshots)
        guiTest::saveScreenshot(&d, "new_by_clipboard_segments.png");
    guiTest::pressButton(&d, wxID_OK);
    ASSERT_EQ(dialog.step(), LVTabularStep_Joints);
    // Three segments give four joint rows, one more than there are segments. Row 0 has no segment
    // before it, hence the dash, and row 1 has Seg2 in its second column.
    ASSERT_EQ(dialog.grid()->GetNumberRows(), 4);
    EXPECT_EQ(dialog.grid()->GetCellValue(0, 0), "-");
    EXPECT_EQ(dialog.grid()->GetCellValue(1, 1), "Seg2");
    EXPECT_TRUE(dialog.grid()->IsReadOnly(1, 1));
    if (screenshots)
        guiTest::saveScreenshot(&d, "new_by_clipboard_joints.png");
    guiTest::pressButton(&d, wxID_OK);
    ASSERT_EQ(dialog.step(), LVTabularStep_CastSeqs);
    EXPECT_TRUE(dialog.infoText()->IsShown());
    // The list tells the user which numbers to enter: segments count from 1 in table order. The
    // row pasted next, All with 1 and 3, therefore runs from Seg1 to Seg3.
    EXPECT_EQ(dialog.infoText()->GetValue(), "Info on segment index:\nNo Segment\n 1 Seg1\n 2 Seg2\n 3 Seg3\n");
    setClipboard("All\t1\t3\n");
    guiTest::pressButton(&d, LVCloudNewButton_Paste);
    if (screenshots)
        guiTest::saveScreenshot(&d, "new_by_clipboard_castseq.png");
    guiTest::pressButton(&d, wxID_OK);
}

// Adds nothing to LvFrameTest; it gives the frame tests below a suite name of their own, which
// TEST_F takes from the fixture class.
class NewByClipboardGui : public LvFrameTest {};

} // namespace

TEST(LVCloudNewDialogGui, ThreeStepsReachTheTabularData) {
    CYSettings settings;
    settings.NumberOfDigits = 7;
    // The answers are listed in the order in which the steps below raise their prompts. Moving a
    // step means moving its answer too, and the check on remaining() at the end shows whether all
    // of them were used.
    AiPromptScript script(lvFailPrompt);
    script
        .answer(AiPrompt_Message, wxID_OK)  // the paste with three columns
        .answer(AiPrompt_Message, wxID_OK)  // OK on the empty casting-sequence table
        .answerNumber(100001)               // Resize beyond the limit
        .answer(AiPrompt_Message, wxID_OK); // refused
    LVCloudNewDialog dialog(guiTest::hostFrame(), settings);
    dialog.buildLayout();
    const int result = guiTest::runModal(dialog, {[&](wxDialog& d) {
                                             EXPECT_EQ(cloud(d).grid()->getName(), "Tac_Grid_Name");
                                             EXPECT_EQ(cloud(d).grid()->GetColLabelValue(2), "Station");
                                             EXPECT_FALSE(cloud(d).infoText()->IsShown());
                                             setClipboard("A\tB\tC\r\n");
                                             guiTest::pressButton(&d, LVCloudNewButton_Paste);
                                             setClipboard(segmentTableText(3));
                                             guiTest::pressButton(&d, LVCloudNewButton_Paste);
                                             // The first OK leads from the segments to the joints,
                                             // the second accepts the joints unchanged and leads
                                             // to the casting sequences.
                                             guiTest::pressButton(&d, wxID_OK);
                                             guiTest::pressButton(&d, wxID_OK);
                                             ASSERT_EQ(cloud(d).step(), LVTabularStep_CastSeqs);
                                             guiTest::pressButton(&d, wxID_OK); // no sequence yet
                                             // OK on the empty table is answered with a message
                                             // and must leave the dialog open, otherwise the rest
                                             // of this step would have nothing to work on.
                                             EXPECT_TRUE(d.IsModal());
                                             guiTest::pressButton(&d, LVCloudNewButton_Resize);
                                             EXPECT_EQ(cloud(d).grid()->GetNumberRows(), 0);
                                             // This row ends in a bare LF while the segment table
                                             // uses CR LF, so both line endings pass through the
                                             // paste.
                                             setClipboard("All\t1\t3\n");
                                             guiTest::pressButton(&d, LVCloudNewButton_Paste);
                                             guiTest::saveScreenshot(&d, "tabular_input_castseq.png");
                                             guiTest::pressButton(&d, wxID_OK);
                                         }});
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(script.remaining(), 0);
    // The data belongs to the dialog, which lives on the stack until the test ends, so the
    // reference stays usable after the modal run.
    const CYTabularData& data = dialog.tabularData();
    ASSERT_EQ(data.segmentCount(), 3);
    ASSERT_EQ(data.sequenceCount(), 1);
    EXPECT_EQ(data.sequence(0).m_end, 3);
    for (int k = 0; k < 3; ++k)
        for (const CYTabularCp& cp : data.segment(k).m_cps) {
            // at() throws on a name that was not pasted, so a name altered by the import fails the
            // test. The tight 1e-9 is possible because the generated values have no more than the
            // seven decimals written to the clipboard.
            const Cp& expected = s_points.at(cp.m_name.text());
            EXPECT_NEAR(cp.m_pos.x, expected.x, 1e-9);
            EXPECT_NEAR(cp.m_pos.z, expected.z, 1e-9);
            EXPECT_NEAR(cp.m_station, expected.station, 1e-9);
        }
}

// New by Clipboard: the tables pasted in their three steps, the casting sequence chosen, OK and save; the General
// pane lists the segments, and the saved project reopens with them and with the pasted points to 1e-6.
TEST_F(NewByClipboardGui, GoalPastedTablesBecomeASavedProject) {
    AiFrame* f = frame();
    f->SetSize(0, 0, 1250, 800);
    f->Show();
    const std::string project = m_folder + "/tabular.lvb";
    AiPromptScript script(lvFailPrompt);
    // The file answer comes last because the project path is asked for only after the wizard's
    // final OK.
    script
        .answer(AiPrompt_Message, wxID_OK) // OK before the import
        .answer(AiPrompt_Message, wxID_OK) // the paste with three columns
        .answerText(AiPrompt_File, project.c_str());
    guiTest::driveModal({[&](wxDialog& d) {
                             guiTest::pressButton(&d, wxID_OK); // nothing imported yet
                             EXPECT_TRUE(d.IsModal());
                         },
                         [&](wxDialog& d) {
                             // Must be set up before the button is pressed: the press opens the
                             // tabular dialog and returns only when that dialog has closed, which
                             // is why the step state can be checked right after it.
                             lvInNextModal([&](wxDialog& c) { fillTheThreeSteps(c, script, true); });
                             guiTest::pressButton(&d, NewProjectStep_Transfer);
                             EXPECT_EQ(static_cast<NewClibProjectDialog&>(d).stepState(0), NewProjectStep_Done);
                         },
                         [&](wxDialog& d) {
                             lvInNextModal([](wxDialog& c) {
                                 // The sequence dialog needs its segments chosen first; Add All
                                 // takes all three before OK.
                                 guiTest::pressButton(&c, CYSetCastSeq_AddAll);
                                 guiTest::pressButton(&c, wxID_OK);
                             });
                             guiTest::pressButton(&d, NewProjectStep_CastSeq);
                             guiTest::saveScreenshot(&d, "new_by_clipboard_wizard.png");
                         },
                         [](wxDialog& d) { guiTest::pressButton(&d, wxID_OK); }},
                        [&]() { command(AiFrameId_NewByClipboard); });
    EXPECT_EQ(script.remaining(), 0);
    // The first prompt shown belongs to the OK pressed before anything was imported.
    EXPECT_STREQ(script.captions().first()->text.text(), "No Data imported!");

    CYCumulData& model = f->model();
    EXPECT_STREQ(model.m_transferFileName.text(), "Tabular data");
    // Reads the model anew on each call, so the same lambda serves before saving and after
    // reopening. The copy in built keeps the names from before the project is loaded again.
    auto names = [&]() {
        std::vector<std::string> list;
        for (const FinSegment* s : model.m_castYard.m_segments)
            list.push_back(s->m_name.text());
        return list;
    };
    const std::vector<std::string> built = names();
    ASSERT_EQ(built.size(), 3u);
    auto gridShowsThem = [&]() {
        AiSegGrid* grid = f->generalTab()->segGrid();
        ASSERT_EQ(grid->GetNumberRows(), 3);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(grid->GetCellValue(i, AiSegGrid_Name).ToStdString(), built[i]);
    };
    gridShowsThem();
    EXPECT_TRUE(fs::exists(project));

    ASSERT_TRUE(openProject(project));
    EXPECT_EQ(names(), built);
    gridShowsThem();
    // Counts the compared points, since a project reopened without points would pass the loops
    // without a single check. The expected 18 is 3 segments by 2 ends by 3 points.
    int checked = 0;
    for (const FinSegment* s : model.m_castYard.m_segments)
        for (int sub = 0; sub < s->countSub(); ++sub)
            for (const ControlPoint3D& cp : s->sub(sub).m_cps) {
                const Cp& pasted = s_points.at(cp.m_name.text());
                EXPECT_EQ(pasted.segment, s->m_name.text());
                // The allowed error grows with the distance in x from the segment's cast system
                // origin, with 10 added so that it does not vanish there. A point at the origin
                // may be off by 0.00001, one 4 m away by 0.000014.
                const double d = std::fabs(cp.m_posGlobal.x - s->m_sysCastCC.origin.x) + 10.0;
                EXPECT_NEAR(cp.m_posGlobal.x, pasted.x, 1e-6 * d);
                EXPECT_NEAR(cp.m_posGlobal.y, pasted.y, 1e-6 * d);
                EXPECT_NEAR(cp.m_posGlobal.z, pasted.z, 1e-6 * d);
                ++checked;
            }
    EXPECT_EQ(checked, 18);
    f->showPane(0);
    f->generalTab()->glView()->fitAll();
    f->Layout();
    // Pending layout and paint events have to run before the screenshot, or it could show the
    // window from before fitAll.
    guiTest::flushEvents();
    guiTest::saveScreenshot(f, "new_by_clipboard_project.png");
}

// Cancel in the tabular dialog, even after a step was taken, brings nothing into the project.
TEST_F(NewByClipboardGui, CancelledTablesLeaveTheProjectEmpty) {
    AiFrame* f = frame();
    AiPromptScript script(lvFailPrompt);
    guiTest::driveModal({[&](wxDialog& d) {
                             lvInNextModal([](wxDialog& c) {
                                 setClipboard(segmentTableText(2));
                                 guiTest::pressButton(&c, LVCloudNewButton_Paste);
                                 guiTest::pressButton(&c, wxID_OK);
                                 // Makes sure the cancel below comes after the segment table was
                                 // accepted, not from the first step.
                                 EXPECT_EQ(cloud(c).step(), LVTabularStep_Joints);
                                 guiTest::pressButton(&c, wxID_CANCEL);
                             });
                             guiTest::pressButton(&d, NewProjectStep_Transfer);
                             auto& wizard = static_cast<NewClibProjectDialog&>(d);
                             // Checked while the wizard is still open: a cancelled transfer marks
                             // the step as failed, and the model must be untouched already at this
                             // point, not just after the wizard is cancelled as well.
                             EXPECT_EQ(wizard.stepState(0), NewProjectStep_Failed);
                             EXPECT_FALSE(wizard.geometryLoaded());
                             EXPECT_TRUE(f->model().m_bridges.isEmpty());
                             EXPECT_TRUE(f->model().m_transferXml.isEmpty());
                         },
                         [](wxDialog& d) { guiTest::pressButton(&d, wxID_CANCEL); }},
                        [&]() { command(AiFrameId_NewByClipboard); });
    EXPECT_EQ(script.remaining(), 0);
    EXPECT_TRUE(f->model().m_castYard.m_segments.isEmpty());
}
