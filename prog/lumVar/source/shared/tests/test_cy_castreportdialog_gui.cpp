/*
 * Drives the casting report dialog and the windows it opens: details, tape measurements, sketch,
 * spreadsheet and the printed PDF. Most tests start from one fixture report whose displacements
 * give one part at alert level and one at warning level, then run lists of steps against the modal
 * dialogs. A step that opens a further dialog wraps the button press in its own nested driver,
 * because the press returns only once that dialog has closed. Prompts are answered from a script
 * in the order they appear, and results are compared with what the caller's lists and history hold
 * afterwards.
 */
#include "ai_grid.h"
#include "ai_gteitem.h"
#include "ai_prompt.h"
#include "ai_reltestengifa.h"
#include "ai_wxstring.h"
#include "gui_harness.h"
#include "model/cp_system3d.h"
#include "model/cy_settings.h"
#include "model/cy_tapemeas.h"
#include "print_page_bounds.h"
#include "shared/cy_castinfodialogs.h"
#include "shared/cy_castreportdialog.h"
#include "shared/cy_tapemeasuredialog.h"
#include "shared/gensegallviewwidget.h"
#include "vt_test_files.h"

#include <GL/freeglut.h>
#include <GL/gl.h>
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/filename.h>
#include <wx/stattext.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// GLUT has to be initialised before other GLUT calls are made. Registered as a global environment,
// this runs ahead of the first test.
class GlutEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        int argc = 1;
        // A writable array instead of a literal, because glutInit takes a non-const argument
        // vector and may change it. The null entry ends the vector as in main.
        char name[] = "lumVarCastReportGuiTests";
        char* argv[] = {name, nullptr};
        glutInit(&argc, argv);
    }
};
::testing::Environment* const s_glut = ::testing::AddGlobalTestEnvironment(new GlutEnvironment);

// Reports a scripting fault as a non-fatal failure, so control returns to the prompt code and the
// test goes on.
void failOnPromptFault(const char* text) {
    ADD_FAILURE() << text;
}

// A part of `count` control points named <prefix>001 ...; `move` added after casting.
void addPoints(CYGenSegData& part, const char* prefix, int count, const AiPoint3D& move) {
    for (int i = 1; i <= count; ++i) {
        char name[32];
        // Padding to three digits gives names such as M001, which the details test and the search
        // in the printed text look for.
        std::snprintf(name, sizeof(name), "%s%03d", prefix, i);
        // The remainders keep the points off a single line, so the part extends along all three
        // axes. For i = 3 the point is (1.5, 0.3, 0.0), for i = 4 it is (2.0, 0.4, 0.2).
        const AiPoint3D pre(0.5 * i, 0.1 * (i % 7), 0.2 * (i % 3));
        part.addCp(name, pre, AiPoint3D(pre.x + move.x, pre.y + move.y, pre.z + move.z), 0, i % 2);
    }
}

// Mould at alert level, a down-cast segment, a conjugate segment warning; comparison points A and B.
CYCastReport fixtureReport() {
    // With default settings the alert level is 0.0020 m, as the details test reads from the
    // dialog. The mould points move 0.005 in x and exceed it; the conjugate points move 0.0018 in
    // y, which stays below it and gives a warning. The down-cast segment does not move at all.
    CYCastReport r;
    r.m_projectName = "Proj";
    r.m_parts[0].setNameAndType("M1", CYGenSegType_Mould);
    addPoints(r.m_parts[0], "M", 4, AiPoint3D(0.005, 0, 0));
    r.m_parts[3].setNameAndType("S7", CYGenSegType_CastDown);
    addPoints(r.m_parts[3], "S", 4, AiPoint3D());
    // The same origin before and after casting: the segment stands 3 m away in x without adding a
    // displacement of its own.
    r.m_parts[3].m_sysEnPre.origin = AiPoint3D(3, 0, 0);
    r.m_parts[3].m_sysEnPost.origin = AiPoint3D(3, 0, 0);
    r.m_parts[4].setNameAndType("C1", CYGenSegType_Conj);
    addPoints(r.m_parts[4], "C", 3, AiPoint3D(0, 0.0018, 0));
    // Slot 2 gets a text but no name, type or points. The tests use it as the empty slot: no
    // details button, and the text in place of tables.
    r.m_texts[2] = "nothing in this slot";
    for (const char* name : {"A", "B"}) {
        CpPrePost* p = r.m_cpPrePost.appendNew();
        p->m_name = name;
        // A stays at x = 0 while B goes from 4 to 4.001, so the distance between them is 4.0 as
        // set out and 4.001 as cast.
        p->m_pre = AiPoint3D(name[0] == 'A' ? 0 : 4, 0, 0);
        p->m_post = AiPoint3D(name[0] == 'A' ? 0 : 4.001, 0, 0);
    }
    return r;
}

// One tape entry between two named points. The distance of 4.0 equals the set-out distance from A
// to B in the fixture. Valid state and set-out distance are not filled in here, so a test can tell
// whether the dialog did it.
TapeMeasList oneTape(const char* p1, const char* p2) {
    TapeMeasList list;
    TapeMeas* t = list.appendNew();
    t->m_nameP1 = p1;
    t->m_nameP2 = p2;
    t->m_distUser = 4.0;
    return list;
}

// The cast to a reference throws std::bad_cast for another kind of dialog, so a step cannot go on
// with the wrong window.
AiTextEditCastStepDialog& reportOf(wxDialog& d) {
    return dynamic_cast<AiTextEditCastStepDialog&>(d);
}

// Looks at direct children only and compares the whole label, so a text nested in a panel or
// differing by a single blank is not found.
bool showsText(wxWindow* window, const wxString& text) {
    for (wxWindow* child : window->GetChildren()) {
        if (wxStaticText* s = dynamic_cast<wxStaticText*>(child))
            if (s->GetLabel() == text)
                return true;
    }
    return false;
}

// Searches depth first and returns the first match in child order, or null. The window passed in
// is not itself a candidate.
template <class T> T* findChild(wxWindow* window) {
    for (wxWindow* child : window->GetChildren()) {
        if (T* t = dynamic_cast<T*>(child))
            return t;
        if (T* t = findChild<T>(child))
            return t;
    }
    return nullptr;
}

// Pixels of the sketch that differ from its background corner, after a redraw.
// Every control point before casting lies inside the view as it opened: the sketch fitted itself to its window.
bool opensFitted(wxWindow* dialog) {
    // Reads the camera as it stands, without moving it. Call this before sketchPixels, which sets
    // a standard view of its own and so would hide how the window opened.
    GenSegAllViewWidget* panel = findChild<GenSegAllViewWidget>(dialog);
    if (!panel)
        return false;
    const GenSegAllGlWidget* view = panel->view();
    const AiViewParam3D& cam = *view->camera();
    const wxSize size = view->GetClientSize();
    // The fit puts the outermost points on the border: a rounding beyond it still counts as inside.
    const double halfWidth = 0.5 * cam.glTransLength * (1.0 + 1e-9);
    // The visible height follows from the width and the shape of the window. With glTransLength 10
    // and a client area of 400 by 300, the half width is 5 and the half height 3.75, apart from
    // the tiny allowance.
    const double halfHeight = halfWidth * size.y / size.x;
    for (const CYGenSegData& part : view->parts())
        for (const CYGenSegCp& cp : part.m_cps) {
            // The offset from the view centre is projected on the two screen directions, so the
            // test also holds for a tilted camera. Depth along the line of sight plays no part.
            const AiPoint3D d = cp.m_pre - cam.cenPos;
            if (std::fabs(cpVecDot(d, cam.camViewDir[1])) > halfWidth ||
                std::fabs(cpVecDot(d, cam.camViewDir[2])) > halfHeight)
                return false;
        }
    return true;
}

// Counts the pixels that differ from the corner pixel. The result is -1 if there is no sketch or
// the frame could not be rendered, which is why callers test for more than 0 and not for non-zero.
int sketchPixels(wxWindow* dialog) {
    GenSegAllViewWidget* panel = findChild<GenSegAllViewWidget>(dialog);
    if (!panel)
        return -1;
    GenSegAllGlWidget* view = panel->view();
    view->standardView(-2);
    if (!view->renderFrame())
        return -1;
    const wxSize size = view->GetClientSize();
    // Three bytes per pixel. The cast comes first so that the product is formed in size_t and not
    // in int.
    std::vector<unsigned char> rgb(static_cast<size_t>(size.x) * size.y * 3);
    // Rows must be packed without gaps. With the default alignment of 4, a row of 5 pixels would
    // take 16 bytes instead of 15, shifting the rows and running past the end of the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, size.x, size.y, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    int drawn = 0;
    // The first pixel read is the lower left corner and stands for the background, so the count
    // depends on nothing being drawn over that corner.
    for (int i = 0; i < size.x * size.y; ++i)
        if (std::memcmp(&rgb[static_cast<size_t>(i) * 3], rgb.data(), 3) != 0)
            ++drawn;
    return drawn;
}

// An engine that records: keeps the button presses and Compare tables handed to it.
class RecordingEngine : public DummyTestEngIFA {
public:
    void buttonPressed(int id, const char* name) override { buttons.push_back(std::to_string(id) + " " + name); }
    void miscAction(int type, const char* key, const char* data, const AiGTETable* table) override {
        // The data goes in brackets so that empty data stays visible: type 4, key SpreadSheet and
        // no data give "4 SpreadSheet []".
        actions.push_back(std::to_string(type) + " " + key + " [" + data + "]");
        // The table may be null, so firstCells can hold fewer entries than actions. The cell text
        // is copied into a string at once, and the table is not needed after the call.
        if (table)
            firstCells.push_back(table->cell(0, 0).text());
    }
    // Makes the dialog treat the session as recorded; the comparison test below relies on this to
    // receive its table.
    bool isRecording() override { return true; }

    std::vector<std::string> buttons;
    std::vector<std::string> actions;
    std::vector<std::string> firstCells;
};

} // namespace

// Checks what the dialog shows when it opens, then leaves with Back, which must leave the caller's
// tapes as they were.
TEST(CastReportDialog, BackShowsLevelsAndHandsNothingBack) {
    CYSettings settings;
    const CYCastReport report = fixtureReport();
    TapeMeasList tapes = oneTape("A", "B");
    AIString history;
    int result = 0;
    guiTest::driveModal(
        {
            [](wxDialog& d) {
                AiTextEditCastStepDialog& dlg = reportOf(d);
                EXPECT_TRUE(showsText(&d, "Tolerances exceeded!!"));
                EXPECT_TRUE(showsText(&d, "Mould: M1"));
                EXPECT_TRUE(showsText(&d, "Match-cast segment: S7"));
                EXPECT_TRUE(showsText(&d, "Conjugate segment: C1"));
                EXPECT_TRUE(showsText(&d, "Press 'Back' to re-edit dialog data or 'Ok' to accept data!"));
                EXPECT_EQ(nullptr, dlg.detailsButton(2)); // empty slot
                ASSERT_NE(nullptr, dlg.detailsButton(0));
                // The mould's 0.005 is above the level of 0.0020 and gives the alert colour; the
                // conjugate segment's 0.0018 gives the warning colour.
                EXPECT_EQ(kCyAlertColour, dlg.detailsButton(0)->GetBackgroundColour());
                EXPECT_EQ(kCyWarningColour, dlg.detailsButton(4)->GetBackgroundColour());
                EXPECT_EQ("Details on conjugate segment controlpoint survey", dlg.detailsButton(4)->GetToolTipText());
                wxButton* back = dynamic_cast<wxButton*>(d.FindWindow(wxID_CANCEL));
                ASSERT_NE(nullptr, back);
                EXPECT_EQ("Back", back->GetLabelText());
                // The label may carry a mnemonic mark, which the static GetLabelText strips before
                // the comparison.
                EXPECT_EQ("Report", wxControl::GetLabelText(d.FindWindow(CYCastReportButton_Report)->GetLabel()));
                guiTest::saveScreenshot(&d, "castreport_dialog.png");
            },
            [](wxDialog& d) { guiTest::pressButton(&d, wxID_CANCEL); },
        },
        [&] {
            result = runCastingReportDialog(guiTest::hostFrame(), nullptr, "Survey Summary", settings, report, &tapes,
                                            &history, CYCastReportKind_Casting);
        });
    // The button has the id wxID_CANCEL, but in this form the caller gets 5101 back; OK gives
    // 5100.
    EXPECT_EQ(5101, result);
    EXPECT_EQ(0, tapes.first()->item.m_validState); // the caller's list is untouched
    EXPECT_EQ(0.0, tapes.first()->item.m_distSetOut);
}

TEST(CastReportDialog, TextThenOkReturnsTheEditedHistoryAndTheTapes) {
    CYSettings settings;
    const CYCastReport report = fixtureReport();
    TapeMeasList tapes = oneTape("A", "B");
    AIString history;
    AiPromptScript script(failOnPromptFault);
    // The Text button asks through a prompt, so the script supplies the edited text and no second
    // dialog has to be driven.
    script.answerText(AiPrompt_TextEdit, "edited for the history");
    int result = 0;
    guiTest::driveModal({
                            [](wxDialog& d) {
                                EXPECT_TRUE(reportOf(d).alertSummary().text()[0] == 'A'); // "Alert with M1: ..."
                                guiTest::pressButton(&d, CYCastReportButton_Text);
                            },
                            [](wxDialog& d) { guiTest::pressButton(&d, wxID_OK); },
                        },
                        [&] {
                            result = runCastingReportDialog(guiTest::hostFrame(), nullptr, "Survey Summary", settings,
                                                            report, &tapes, &history, CYCastReportKind_Casting);
                        });
    EXPECT_EQ(5100, result);
    // The edited text reaches the caller's history once the report ends with OK.
    EXPECT_STREQ("edited for the history", history.text());
    // Both names are known points and a distance was given, so the entry counts as valid. Its
    // set-out distance of 4.0 is worked out from A at 0 and B at 4.
    EXPECT_EQ(1, tapes.first()->item.m_validState);
    EXPECT_DOUBLE_EQ(4.0, tapes.first()->item.m_distSetOut);
    EXPECT_EQ(0, script.remaining());
}

TEST(CastReportDialog, DetailsOfAnAlertSlotGreyItsButtonAWarningKeepsItsColour) {
    CYSettings settings;
    const CYCastReport report = fixtureReport();
    guiTest::driveModal(
        {
            [](wxDialog& d) {
                // The press on the details button blocks until the inner dialog closes, so the
                // steps for that dialog must be in place before the press is made.
                guiTest::driveModal(
                    {
                        [](wxDialog& details) {
                            EXPECT_EQ("Details on mould controlpoint survey, item name: M1", details.GetTitle());
                            auto& info = dynamic_cast<AiDisplayCastInfoDialog&>(details);
                            ASSERT_EQ(2u, info.grids().size());
                            AlertGrid* discrepancy = info.grids()[0];
                            EXPECT_EQ("CpName", discrepancy->GetColLabelValue(0));
                            EXPECT_EQ("M001", discrepancy->GetCellValue(0, 0));
                            // Column 0 holds the name, and the cell beside it turns to the alert
                            // colour because M001 moved by 0.005.
                            EXPECT_EQ(kCyAlertColour, discrepancy->GetCellBackgroundColour(0, 1));
                            EXPECT_NE(nullptr, details.FindWindow(kCyAdditionalInfoId));
                            // Lets pending events through first, so that the view has its final
                            // size when the fit is checked.
                            guiTest::flushEvents();
                            EXPECT_TRUE(opensFitted(&details));
                            // Both tables show every column, z and distance included.
                            for (AlertGrid* grid : info.grids()) {
                                int width = grid->GetRowLabelSize();
                                for (int c = 0; c < grid->GetNumberCols(); ++c)
                                    width += grid->GetColSize(c);
                                EXPECT_LE(width, grid->GetClientSize().GetWidth()) << grid->GetNumberCols();
                            }
                            EXPECT_GT(sketchPixels(&details), 0);
                            guiTest::saveScreenshot(&details, "castreport_details.png");
                            guiTest::pressButton(&details, wxID_OK);
                        },
                    },
                    [&] { guiTest::pressButton(&d, CYCastReportButton_Details + 0); });
                // The warning part is opened as well. Without this, its unchanged colour below
                // would say nothing about the effect of viewing it.
                guiTest::driveModal({[](wxDialog& details) { guiTest::pressButton(&details, wxID_OK); }},
                                    [&] { guiTest::pressButton(&d, CYCastReportButton_Details + 4); });
                AiTextEditCastStepDialog& dlg = reportOf(d);
                EXPECT_EQ(*wxLIGHT_GREY, dlg.detailsButton(0)->GetBackgroundColour());
                EXPECT_FALSE(dlg.unviewedAlert(0));
                EXPECT_EQ(kCyWarningColour, dlg.detailsButton(4)->GetBackgroundColour());
            },
            [](wxDialog& d) { guiTest::pressButton(&d, wxID_CANCEL); },
        },
        [&] {
            // Tapes and history are optional: with null for both, the dialog still runs and there
            // is nothing to hand back.
            runCastingReportDialog(nullptr, nullptr, "Survey Summary", settings, report, nullptr, nullptr,
                                   CYCastReportKind_Casting);
        });
}

TEST(CastReportDialog, DetailsOfTheJointAndOfAnEmptySlot) {
    CYSettings settings;
    CYCastReport report = fixtureReport();
    CYGenSegTopoHint* hint = report.m_parts[3].m_topoHints.appendNew();
    hint->m_name = "Out0";
    // Appends the first hint once more, which gives the two hints that the column count below is
    // based on.
    report.m_parts[3].m_topoHints.append(*hint);
    AiDisplayCastInfoDialog joint(guiTest::hostFrame(), cyDetailsTitle(3), settings, report.m_parts[3], "");
    // A dialog constructed directly needs its layout built before it is run; the tests that go
    // through runCastingReportDialog do not make this call themselves.
    joint.buildLayout();
    guiTest::runModal(joint, {[](wxDialog& d) {
                          auto& info = dynamic_cast<AiDisplayCastInfoDialog&>(d);
                          ASSERT_EQ(2u, info.grids().size());
                          EXPECT_EQ(6, info.grids()[0]->GetNumberCols()); // two hints
                          // The column header is hidden here, and the captions stand in the cells
                          // instead, as the next check shows.
                          EXPECT_EQ(0, info.grids()[0]->GetColLabelSize());
                          EXPECT_EQ("alfa[Deg]", info.grids()[0]->GetCellValue(0, 0));
                          guiTest::saveScreenshot(&d, "castreport_details_joint.png");
                          guiTest::pressButton(&d, wxID_OK);
                      }});

    // A mould without control points: headings with zero max and mean, the tolerance line and empty grids.
    CYGenSegData bare;
    bare.setNameAndType("M0", CYGenSegType_Mould);
    AiDisplayCastInfoDialog noPoints(guiTest::hostFrame(), cyDetailsTitle(0), settings, bare, "");
    noPoints.buildLayout();
    guiTest::runModal(noPoints, {[](wxDialog& d) {
                          auto& info = dynamic_cast<AiDisplayCastInfoDialog&>(d);
                          ASSERT_EQ(2u, info.grids().size());
                          EXPECT_EQ(0, info.grids()[0]->GetNumberRows());
                          // With no points there is nothing to average, and the mean must still
                          // come out as zero rather than as a division by zero.
                          EXPECT_TRUE(showsText(&d, " Surv. discrep. error: max 0.0000[m] mean 0.0000[m]"));
                          EXPECT_TRUE(showsText(&d, "Alert level [m]: dx 0.0020, dy 0.0020, dz 0.0020, dist 0.0020"));
                          guiTest::pressButton(&d, wxID_OK);
                      }});

    // The slot was never given a name or type, so the dialog gets the stored text and shows that
    // instead of tables and sketch.
    AiDisplayCastInfoDialog empty(guiTest::hostFrame(), cyDetailsTitle(2), settings, report.m_parts[2],
                                  report.m_texts[2]);
    empty.buildLayout();
    guiTest::runModal(empty, {[](wxDialog& d) {
                          EXPECT_EQ(nullptr, d.FindWindow(kCyAdditionalInfoId));
                          wxTextCtrl* text = findChild<wxTextCtrl>(&d);
                          ASSERT_NE(nullptr, text);
                          EXPECT_EQ("nothing in this slot", text->GetValue());
                          guiTest::saveScreenshot(&d, "castreport_details_empty.png");
                          guiTest::pressButton(&d, wxID_OK);
                      }});
}

// The tape dialog accepts a row it cannot evaluate; the check comes later, when the report itself
// is confirmed. The refused OK leaves the report open, and the following step has to end it with
// Back.
TEST(CastReportDialog, InvalidTapeEntryBlocksOkWithItsMessage) {
    CYSettings settings;
    const CYCastReport report = fixtureReport();
    TapeMeasList tapes = oneTape("A", "B");
    AiPromptScript script(failOnPromptFault);
    // Answers are used in order: one number for each press of the resize button, then the message
    // shown when OK is refused.
    script.answerNumber(1000000000); // a slip: bounded
    script.answerNumber(2);
    script.answer(AiPrompt_Message, 5100);
    int result = 0;
    guiTest::driveModal({
                            [](wxDialog& d) {
                                guiTest::driveModal(
                                    {
                                        [](wxDialog& tape) {
                                            auto& dlg = dynamic_cast<AiTapeMeasureDialog&>(tape);
                                            AiGrid* grid = dlg.grid();
                                            ASSERT_EQ(1, grid->GetNumberRows());
                                            EXPECT_EQ("4.0000", grid->GetCellValue(0, CYTapeColumn_SetOut));
                                            EXPECT_EQ("4.0010", grid->GetCellValue(0, CYTapeColumn_AsCast));
                                            // The error is the measured distance minus the
                                            // computed one: 4.0 - 4.0 gives 0 as set out, and 4.0
                                            // - 4.001 gives -0.001 as cast.
                                            EXPECT_EQ("0", grid->GetCellValue(0, CYTapeColumn_ErrSetOut));
                                            EXPECT_EQ("-0.001", grid->GetCellValue(0, CYTapeColumn_ErrAsCast));
                                            guiTest::pressButton(&tape, kCyTapeResizeId);
                                            // The request for 1000000000 rows ends at the upper
                                            // limit. The next press shrinks the grid to the two
                                            // rows used below.
                                            EXPECT_EQ(kCyTapeMaxRows, grid->GetNumberRows());
                                            guiTest::pressButton(&tape, kCyTapeResizeId);
                                            ASSERT_EQ(2, grid->GetNumberRows());
                                            grid->SetCellValue(1, CYTapeColumn_P1, "B");
                                            grid->SetCellValue(1, CYTapeColumn_P2, "A");
                                            // Both point names in this row exist, so the
                                            // unreadable distance alone is what makes it invalid.
                                            grid->SetCellValue(1, CYTapeColumn_User, "not a number");
                                            guiTest::pressButton(&tape, kCyTapeUpdateId);
                                            // An error that cannot be computed shows as "void",
                                            // which keeps it apart from a true error of 0.
                                            EXPECT_EQ("void", grid->GetCellValue(1, CYTapeColumn_ErrSetOut));
                                            guiTest::saveScreenshot(&tape, "castreport_tape.png");
                                            guiTest::pressButton(&tape, wxID_OK);
                                        },
                                    },
                                    [&] { guiTest::pressButton(&d, CYCastReportButton_TapeEdit); });
                                AiTextEditCastStepDialog& dlg = reportOf(d);
                                ASSERT_EQ(2, dlg.tapes().count());
                                EXPECT_EQ(0, dlg.tapes().last()->item.m_validState);
                                guiTest::pressButton(&d, wxID_OK); // refused: the dialog stays
                            },
                            [](wxDialog& d) { guiTest::pressButton(&d, wxID_CANCEL); },
                        },
                        [&] {
                            result = runCastingReportDialog(nullptr, nullptr, "Survey Summary", settings, report,
                                                            &tapes, nullptr, CYCastReportKind_Casting);
                        });
    EXPECT_EQ(5101, result);
    // The dialog held two entries, but ending with Back discards them and the caller keeps its
    // single one.
    EXPECT_EQ(1, tapes.count());
    EXPECT_EQ(0, script.remaining());
    ASSERT_NE(nullptr, script.captions().first());
    // The last caption is the message; the questions for the row count came before it.
    EXPECT_STREQ("Invalid TapeMeasurement Data Detected", script.captions().tail->text.text());
}

// The checker's report has OK only. While OK is refused for a tape entry without a distance, Escape and the close
// box still end it with the cancel result, and the caller's list stays as it was.
TEST(CastReportDialog, CheckerFormEndsWithEscapeOrCloseBoxWhileOkIsRefused) {
    CYSettings settings;
    const CYCastReport report = fixtureReport();
    const std::vector<std::pair<const char*, guiTest::Step>> ends = {
        {"Escape",
         [](wxDialog& d) {
             // Escape reaches a wx dialog as a char hook event. It is built by hand and processed
             // directly, so the test does not depend on keyboard focus.
             wxKeyEvent key(wxEVT_CHAR_HOOK);
             key.m_keyCode = WXK_ESCAPE;
             key.SetEventObject(&d);
             d.ProcessWindowEvent(key);
         }},
        {"close box", [](wxDialog& d) { d.Close(); }},
    };
    // List and script are created anew for both endings, and the trace names the one that failed.
    for (const auto& end : ends) {
        SCOPED_TRACE(end.first);
        TapeMeasList tapes;
        AiPromptScript script(failOnPromptFault);
        // The list starts empty, so one row has to be added before names can be entered.
        script.answerNumber(1);
        script.answer(AiPrompt_Message, 5100);
        int result = 0;
        guiTest::driveModal({[](wxDialog& d) {
                                 // By default wxWidgets maps Escape to a Cancel button, or to the
                                 // affirmative one if there is none. This form has no Cancel
                                 // button, so the cancel result has to come about without one.
                                 EXPECT_EQ(nullptr, d.FindWindow(wxID_CANCEL));
                                 guiTest::driveModal({[](wxDialog& tape) {
                                                         AiGrid* grid = dynamic_cast<AiTapeMeasureDialog&>(tape).grid();
                                                         guiTest::pressButton(&tape, kCyTapeResizeId);
                                                         ASSERT_EQ(1, grid->GetNumberRows());
                                                         // Two names and no distance: enough for the row to
                                                         // be kept as an entry, but not for it to be valid.
                                                         grid->SetCellValue(0, CYTapeColumn_P1, "A");
                                                         grid->SetCellValue(0, CYTapeColumn_P2, "B");
                                                         guiTest::pressButton(&tape, wxID_OK);
                                                     }},
                                                     [&] { guiTest::pressButton(&d, CYCastReportButton_TapeEdit); });
                                 ASSERT_EQ(1, reportOf(d).tapes().count());
                                 guiTest::pressButton(&d, wxID_OK); // refused: the dialog stays
                             },
                             end.second},
                            [&] {
                                result =
                                    runCastingReportDialog(nullptr, nullptr, "Casting-Report", settings, report, &tapes,
                                                           nullptr, CYCastReportKind_Casting, CYReportForm_Checker);
                            });
        // This form returns the wx id itself, not the 5101 that the other form gives for Back.
        EXPECT_EQ(wxID_CANCEL, result);
        EXPECT_EQ(0, tapes.count());
        EXPECT_EQ(0, script.remaining());
    }
}

// Opens both windows one after the other from the same step; the second press can follow because
// the first returns when the sketch is closed.
TEST(CastReportDialog, SketchAndSpreadsheetWindows) {
    CYSettings settings;
    const CYCastReport report = fixtureReport();
    guiTest::driveModal({
                            [](wxDialog& d) {
                                guiTest::driveModal(
                                    {
                                        [](wxDialog& sketch) {
                                            EXPECT_EQ("Casting Information Sketch", sketch.GetTitle());
                                            guiTest::flushEvents();
                                            // The fit is checked before the pixels are counted,
                                            // since counting changes the view.
                                            EXPECT_TRUE(opensFitted(&sketch));
                                            EXPECT_GT(sketchPixels(&sketch), 0);
                                            guiTest::saveScreenshot(&sketch, "castreport_sketch.png");
                                            guiTest::pressButton(&sketch, wxID_CANCEL);
                                        },
                                    },
                                    [&] { guiTest::pressButton(&d, CYCastReportButton_Info); });
                                guiTest::driveModal(
                                    {
                                        [](wxDialog& sheet) {
                                            auto& dlg = dynamic_cast<AiRTEGridDisplayDialog&>(sheet);
                                            ASSERT_NE(nullptr, dlg.grid());
                                            // The grid's name is also the key under which the
                                            // table reaches the engine in the recording test.
                                            EXPECT_EQ("SpreadSheet", dlg.grid()->getName());
                                            EXPECT_EQ("TAZU - lumVar", dlg.grid()->GetCellValue(0, 0));
                                            EXPECT_EQ("Tabular Printout", sheet.GetTitle());
                                            guiTest::saveScreenshot(&sheet, "castreport_spreadsheet.png");
                                            guiTest::pressButton(&sheet, wxID_OK);
                                        },
                                    },
                                    [&] { guiTest::pressButton(&d, CYCastReportButton_SpreadSheet); });
                            },
                            [](wxDialog& d) { guiTest::pressButton(&d, wxID_CANCEL); },
                        },
                        [&] {
                            runCastingReportDialog(nullptr, nullptr, "Survey Summary", settings, report, nullptr,
                                                   nullptr, CYCastReportKind_Casting);
                        });
}

TEST(CastReportDialog, RecordedSpreadsheetGoesToTheEngineForComparison) {
    CYSettings settings;
    const CYCastReport report = fixtureReport();
    RecordingEngine engine;
    AiTextEditCastStepDialog dialog(guiTest::hostFrame(), &engine, "Survey Summary", settings, report, nullptr,
                                    CYCastReportKind_Casting, CYReportForm_LumVar);
    dialog.buildLayout();
    guiTest::runModal(dialog,
                      {
                          [](wxDialog& d) {
                              // Nothing is checked in the sheet itself. It has to be closed so
                              // that the outer press returns and the report can be ended.
                              guiTest::driveModal({[](wxDialog& sheet) { guiTest::pressButton(&sheet, wxID_OK); }},
                                                  [&] { guiTest::pressButton(&d, CYCastReportButton_SpreadSheet); });
                          },
                          [](wxDialog& d) { guiTest::pressButton(&d, wxID_CANCEL); },
                      });
    // Stops here if nothing was recorded, because front() on an empty vector is undefined.
    ASSERT_FALSE(engine.buttons.empty());
    EXPECT_EQ("4 SpreadSheet", engine.buttons.front());
    // Comparing the whole vector also proves that the table was handed over exactly once.
    EXPECT_EQ((std::vector<std::string>{"4 SpreadSheet []"}), engine.actions);
    EXPECT_EQ((std::vector<std::string>{"TAZU - lumVar"}), engine.firstCells);
}

TEST(CastReportDialog, CheckerFormViewsAStoredReport) {
    CYSettings settings;
    CYCastReport report = fixtureReport();
    report.m_parts[1].setNameAndType("BH1", CYGenSegType_SecBH);
    // The bulkhead points do not move, so this part is listed without adding an alert or a
    // warning.
    addPoints(report.m_parts[1], "B", 2, AiPoint3D());
    AiPromptScript script(failOnPromptFault);
    // In this form the spreadsheet is shown through a prompt that the script answers. The press
    // below therefore returns at once and needs no nested driver.
    script.answer(AiPrompt_TableView, 5100); // a plain grid display
    AiTextEditCastStepDialog dialog(guiTest::hostFrame(), nullptr, "Item", settings, report, nullptr,
                                    CYCastReportKind_Casting, CYReportForm_Checker);
    dialog.buildLayout();
    const int result = guiTest::runModal(
        dialog, {[](wxDialog& d) {
            EXPECT_EQ(nullptr, d.FindWindow(wxID_CANCEL));
            EXPECT_EQ("Print", wxControl::GetLabelText(d.FindWindow(CYCastReportButton_Report)->GetLabel()));
            // The wording of the part labels depends on the form: "Matchcast-Segment" here,
            // "Match-cast segment" in the other one.
            EXPECT_TRUE(showsText(&d, "Secondary-Bulkhead: BH1"));
            EXPECT_TRUE(showsText(&d, "Matchcast-Segment: S7"));
            EXPECT_FALSE(showsText(&d, "Press 'Back' to re-edit dialog data or 'Ok' to accept data!"));
            guiTest::pressButton(&d, CYCastReportButton_SpreadSheet);
            guiTest::saveScreenshot(&d, "castreport_checker.png");
            guiTest::pressButton(&d, wxID_OK);
        }});
    EXPECT_EQ(wxID_OK, result);
    EXPECT_EQ(0, script.remaining());
    EXPECT_STREQ("Tabular Printout", script.captions().first()->text.text());
}

TEST(CastReportDialog, PrintedReportHoldsEveryChapterAndPointName) {
    CYSettings settings;
    CYCastReport report = fixtureReport();
    report.m_parts[5].setNameAndType("G", CYGenSegType_GlobPts);
    // 200 points make the tables run over several pages, so that a row lost at a page break would
    // be noticed.
    addPoints(report.m_parts[5], "G", 200, AiPoint3D(0.001, 0, 0));
    AiTextEditCastStepDialog dialog(guiTest::hostFrame(), nullptr, "Survey Summary", settings, report, nullptr,
                                    CYCastReportKind_Casting, CYReportForm_LumVar);
    // The dialog is never laid out or run in this test; its print setup is used directly.
    dialog.printSetup().printData().SetOrientation(wxPORTRAIT);
    const wxString pdf = guiTest::outputPath("castreport.pdf");
    const wxString txt = guiTest::outputPath("castreport.txt");
    ASSERT_TRUE(dialog.printSetup().printToPdf(&dialog, pdf));
    // The quotes keep paths with blanks together in the shell, and -layout keeps the columns in
    // place. The pdftotext tool must be installed, otherwise the command returns non-zero and the
    // test stops.
    const std::string command =
        "pdftotext -layout '" + std::string(pdf.utf8_str()) + "' '" + std::string(txt.utf8_str()) + "'";
    ASSERT_EQ(0, std::system(command.c_str()));
    const std::string text = vtTest::fileBytes(std::string(txt.utf8_str()));
    for (const char* chapter :
         {"General", "Control Points", "Analysis", "Alert - Tolerances exceeded", "Global items setting error"})
        EXPECT_NE(std::string::npos, text.find(chapter)) << chapter;
    // Every point of the long part in its three tables and its error table: nothing lost at a page end.
    for (int i = 1; i <= 200; ++i) {
        char name[8];
        std::snprintf(name, sizeof(name), "G%03d", i);
        int count = 0;
        // Counts every occurrence. The padded names cannot be part of one another, whereas an
        // unpadded G1 would also be found in G10.
        for (size_t pos = text.find(name); pos != std::string::npos; pos = text.find(name, pos + 1))
            ++count;
        EXPECT_EQ(3, count) << name; // setting out, measured, setting error
    }
}

// Both forms of the report (after a step in lumVar, a stored one in minTorp): no column or value past the page.
TEST(CastReportDialog, PrintedReportKeepsEveryColumnOnThePage) {
    CYSettings settings;
    CYCastReport report = fixtureReport();
    report.m_parts[5].setNameAndType("G", CYGenSegType_GlobPts);
    addPoints(report.m_parts[5], "G", 40, AiPoint3D(0.001, 0, 0));
    // The form is passed to the constructor, so a new dialog is built for each round.
    for (int form : {CYReportForm_LumVar, CYReportForm_Checker}) {
        SCOPED_TRACE(form);
        AiTextEditCastStepDialog dialog(guiTest::hostFrame(), nullptr, "Survey Summary", settings, report, nullptr,
                                        CYCastReportKind_Casting, form);
        dialog.printSetup().printData().SetOrientation(wxPORTRAIT);
        int placed = 0;
        // Comparing with an empty list, instead of testing for emptiness, prints the offending
        // entries when the check fails.
        EXPECT_EQ(printedOutsidePage(dialog.printSetup(), &placed), std::vector<std::string>{});
        // Guards against an empty print, which would have nothing outside the page and pass the
        // check above.
        EXPECT_GT(placed, 0);
    }
}
