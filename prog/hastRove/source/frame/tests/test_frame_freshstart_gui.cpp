// Every window that shows the project learns of every kind of change a user makes: after the change, the 3D view,
// an open diagram window and the grids show what a fresh start on the saved file shows, pixel for pixel and cell for
// cell. The fresh start gets the window sizes and the cameras (the 3D view's, the diagrams' views) of the frame it is
// compared with; nothing else.
#include "ai_glcanvas.h"
#include "ai_glselwindow.h"
#include "ai_glviewbasedialog.h"
#include "ai_prompt.h"
#include "ai_valuectrls.h"
#include "diagram/hr_diaparent.h"
#include "dialogs/hr_builddialog.h"
#include "dialogs/hr_constructdialog.h"
#include "dialogs/hr_dialoghelpers.h"
#include "dialogs/hr_fitgrid.h"
#include "dialogs/hr_setoutdialog.h"
#include "dialogs/tests/hr_dialog_fixture.h"
#include "frame/ai_controlarea.h"
#include "frame/ai_frame.h"
#include "frame/hr_compodialogs.h"
#include "frame/hr_infogrid.h"
#include "frame/tests/hr_frame_test_util.h"
#include "gui_harness.h"
#include "model/hr_data.h"
#include "model/hr_diadata.h"
#include "shared/ai_diaparent.h"
#include "shared/ai_projectglview2d.h"
#include "shims/hr_actiondialog.h"
#include "shims/tests/hr_shim_page_host.h"
#include "views/hr_generaltab.h"
#include "views/hr_mainglwidget.h"
#include "views/hr_seggrid.h"

#include <GL/gl.h>
#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/grid.h>
#include <wx/image.h>

#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// What each window that shows the project shows, by the window's name: pixels as bytes, grids as their cell texts.
typedef std::map<std::string, std::string> Snapshot;

// Puts a tab after each cell and a newline after each row, so the text keeps the shape of the grid
// as well as its content: two rows of a, b and c, d give "a\tb\t\nc\td\t\n". Only the text counts
// here; colours and column widths are not compared. A grid without rows gives an empty text.
std::string cellTexts(wxGrid* grid) {
    std::string text;
    for (int r = 0; r < grid->GetNumberRows(); ++r) {
        for (int c = 0; c < grid->GetNumberCols(); ++c)
            text += std::string(grid->GetCellValue(r, c).utf8_str()) + '\t';
        text += '\n';
    }
    return text;
}

// The size goes in front of the bytes so that two views of different shape never compare equal:
// 200x100 and 100x200 hold the same number of pixels. The bytes may include zeros, so the result
// has to be handled as a std::string with its length and not as a C string.
std::string glPixels(MainGlWidget* gl) {
    const std::vector<unsigned char> rgb = hrViewPixels(gl);
    const wxSize size = gl->GetClientSize();
    return std::to_string(size.x) + "x" + std::to_string(size.y) + ":" + std::string(rgb.begin(), rgb.end());
}

// The diagram's picture through its own Save Picture path.
std::string canvasPixels(AiGlViewBaseDialog& window, const std::string& file) {
    AIString reason;
    EXPECT_TRUE(window.canvas()->saveImage(file.c_str(), &reason)) << reason.text();
    const wxImage image(wxString::FromUTF8(file));
    // An unreadable file becomes a fixed text, because the size and the data may only be asked of
    // a valid image.
    if (!image.IsOk())
        return "no picture";
    // wxImage holds three bytes per pixel, red, green and blue, with no end mark, so the length is
    // given: 1200x900 makes 3,240,000 bytes. The cast comes first so that the product is computed
    // in size_t.
    return std::to_string(image.GetWidth()) + "x" + std::to_string(image.GetHeight()) + ":" +
           std::string(reinterpret_cast<const char*>(image.GetData()),
                       static_cast<size_t>(image.GetWidth()) * image.GetHeight() * 3);
}

// The points to 12 digits: a project file keeps a coordinate to fewer digits than a double holds, and a series
// derived from it differs in the last.
std::string curveText(AiGlViewBaseDialog& window) {
    // In the stream's default notation the precision counts significant digits, not decimals:
    // 1234.56789012345 is written as 1234.56789012.
    std::ostringstream text;
    text.precision(12);
    // A window whose canvas holds another kind of view gives an empty text; its picture is then
    // the only thing compared of its drawing.
    if (auto* view = dynamic_cast<AiProjGlView2D*>(window.canvas()->getWindow()))
        for (const auto& curve : view->lineCurves()) {
            // Each point ends with a semicolon and each curve with a newline, so a point that
            // moves from the end of one curve to the start of the next still changes the text.
            for (const AiPoint2D& p : curve->points)
                text << p.x << ' ' << p.y << ';';
            text << '\n';
        }
    return text.str();
}

// The windows of a frame that show the project.
Snapshot snapshot(AiFrame& frame, const std::string& folder) {
    // Refreshes and paints may still be waiting in the event queue after a command. They are
    // handled before anything is read, else the snapshot would show the state before them.
    guiTest::flushEvents();
    Snapshot shown;
    auto* tab = dynamic_cast<AiGeneralTab*>(frame.data().GeneralPane);
    auto* area = dynamic_cast<AiControlArea*>(frame.data().ControlArea);
    // EXPECT with a plain return, because the ASSERT macros cannot be used in a function that
    // returns a value. The caller then gets an empty snapshot along with the recorded failure.
    EXPECT_TRUE(tab && area);
    if (!tab || !area)
        return shown;
    // The keys double as the subject of the failure messages ("the 3D view differs from ..."), and
    // both frames have to produce the same keys to be compared.
    shown["the 3D view"] = glPixels(tab->glView());
    shown["the segment grid"] = cellTexts(tab->segGrid());
    shown["the info grid"] = cellTexts(area->infoGrid());
    // A null text is replaced by "", since a std::string must not be made from a null pointer.
    shown["the control area's state texts"] =
        std::string(area->currentStateText().text() ? area->currentStateText().text() : "") + " / " +
        (area->nextStateText().text() ? area->nextStateText().text() : "");
    // The diagram's name is part of the key, so diagrams open at the same time need different
    // names; a second one of the same name would overwrite the entries of the first.
    for (AiGlViewBaseDialog* window : frame.diaParent()->diagramWindows()) {
        const std::string name = std::string("the diagram window '") + window->getDiagramName().text() + "'";
        // A window without a canvas still gets an entry, so that it counts as present when the two
        // snapshots are compared by name.
        if (!window->canvas()) {
            shown[name] = "no canvas";
            continue;
        }
        // The windows share this one file: each picture is read back into the snapshot before the
        // next window writes over it.
        shown[name + "'s picture"] = canvasPixels(*window, folder + "/diagram.png");
        shown[name + "'s curves"] = curveText(*window);
        // A group without a selection page is left out. If only one of the two frames has the
        // page, the missing key tells it.
        for (int group = 0; group < 3; ++group)
            if (GridSelWindow* selection = window->selectionWindow(group))
                shown[name + "'s selection page " + std::to_string(group)] = cellTexts(selection->grid());
    }
    return shown;
}

AIStringList oneLine(const AIString& text) {
    AIStringList list;
    list.append(text, -1);
    return list;
}

// A component of the sample's transfer file, added once more under a numbered name.
const char* const kAddedAgain = "South - G: Down";

// Gives the test both ends of a case: startFile writes the project the case opens, and freshStart
// saves the changed project and reads the same windows from a second frame. Both work on m_frame:
// startFile replaces its project, and freshStart leaves it on the newly saved file, so neither may
// run between a change and the snapshot that is to show it.
class HRFreshStartTest : public HRDialogFixture {
public:
    // For the cases' table.
    using HRDialogFixture::bringToBuildSeq;
    using HRDialogFixture::bringToConstrSeq;
    using HRDialogFixture::bringToSettingOut;
    using HRDialogFixture::compo;
    using HRDialogFixture::data;
    AiControlArea* area() { return dynamic_cast<AiControlArea*>(data().ControlArea); }
    bool run(int id) { return command(id); }

    // The project as the case starts from it: the sample brought to a state with model operations and saved.
    std::string startFile(const char* name, const std::function<void(HRFreshStartTest&)>& bring) {
        m_frame->updateTitle(false, true);
        openSample();
        // An empty function is allowed and leaves the sample as it is; calling one would throw.
        if (bring)
            bring(*this);
        return save(name);
    }

    // Saved through File > Save As, then a fresh frame on the file: the same sizes, camera and diagrams frame.
    Snapshot freshStart(const std::string& name) {
        const std::string saved = m_folder + "/" + name + ".hrb";
        {
            AiPromptScript script(hrFailOnPrompt);
            script.answerText(AiPrompt_File, saved.c_str());
            EXPECT_TRUE(command(AiFrameId_SaveProjectAs));
            // Nothing left over means that Save As did ask for the file name.
            EXPECT_EQ(script.remaining(), 0);
        }
        // Save As moves the open project to the new name, so from here on both frames stand on the
        // same file and the start file stays as it was for other cases.
        EXPECT_EQ(m_frame->currentFile(), saved);
        AiFrame* fresh = startAnother();
        // The size is set before the project opens and before the camera is copied, since the
        // pixels can only match on canvases of equal size.
        fresh->SetSize(m_frame->GetRect());
        openThroughMenu(saved, fresh);
        // The diagrams frame of m_frame is shown as well, from the start of the test, so both
        // sides draw their diagrams in a shown parent.
        EXPECT_TRUE(guiTest::chooseMenu(fresh, AiFrameId_ShowDiagrams));
        fresh->diaParent()->SetSize(m_frame->diaParent()->GetRect());
        guiTest::flushEvents();
        auto* freshTab = dynamic_cast<AiGeneralTab*>(fresh->data().GeneralPane);
        auto* tab = dynamic_cast<AiGeneralTab*>(data().GeneralPane);
        *freshTab->glView()->camera() = *tab->glView()->camera();
        // The camera was assigned as a plain object, so the view is told to draw anew with it.
        freshTab->glView()->redraw();
        // The diagrams' views too: the file keeps them to fewer digits than the windows hold.
        for (AiGlViewBaseDialog* window : fresh->diaParent()->diagramWindows())
            if (AiGlViewBaseDialog* shown = m_frame->diaParent()->findDiagramWindow(window->getDiagramName().text())) {
                // Windows are paired by diagram name. One without a partner keeps its own view,
                // and the test reports it as present on one side only. The canvas is refreshed
                // after both views are copied.
                window->definition().view2D = shown->definition().view2D;
                window->definition().view3D = shown->definition().view3D;
                window->refreshCanvas();
            }
        // Taken while the frame is still shown; hiding comes after it, and the second frame then
        // no longer lies over the one the next case reads.
        const Snapshot shown = snapshot(*fresh, m_folder);
        fresh->diaParent()->Hide();
        fresh->Hide();
        return shown;
    }
};

} // namespace

// Each case opens its start file, adds a diagram, and takes a snapshot before and after the change
// and one of a fresh start. The first two must differ, or the case would prove nothing; the last
// two must be equal, in their names as well as their contents.
TEST_F(HRFreshStartTest, EveryWindowShowsWhatAFreshStartOnTheSavedFileShows) {
    using Act = std::function<void(HRFreshStartTest&)>;
    // Set before anything else, as each fresh frame copies this size.
    m_frame->SetSize(0, 0, 1200, 900);
    const std::string atConfJoint = m_sample;
    const std::string atSettingOut = startFile("start_setout.hrb", [](HRFreshStartTest& t) { t.bringToSettingOut(); });
    // The construction sequence's clipboard is read as raw rows in global axes.
    const std::string atConstrSeq = startFile("start_constrseq.hrb", [](HRFreshStartTest& t) {
        t.bringToConstrSeq();
        AComponent* c = t.compo();
        c->MiscInfo.ConsiderInputACCD = 7;
        c->MiscInfo.RowColACCD = 0;
        c->MiscInfo.LayPackedACCD = 0;
        c->MiscInfo.TypeSystemACCD = HRTypeSystem_Global;
        c->MiscInfo.ConstrDeflWithPrecam = 0;
    });
    // Two more control points on the face of the first joint to shim, a crossfall for its shims: in the cast
    // state, which the file keeps whole.
    const std::string atBuildSeq = startFile("start_buildseq.hrb", [](HRFreshStartTest& t) {
        // The last segment of the first half: 12 segments give index 5. It is worked out before a
        // build sequence exists, so the check at the end of this function confirms that the first
        // build step really starts at this segment.
        const int face = t.compo()->segmentCount() / 2 - 1;
        HRSegment* seg = t.compo()->segment(face);
        HRSegState* cast = seg->findSegState("AsCast");
        for (const auto& p : {std::make_pair("J1", -1.0), std::make_pair("J2", 1.5)})
            cast->Points.push_back(
                {p.first, cpLocalToGlobal(AiPoint3D(0, p.second, 0.2), cast->SysStart), seg->StationSt, 0});
        // Runs after the points are added, so that the sequence is built on a cast state which
        // already holds J1 and J2.
        t.bringToBuildSeq();
        EXPECT_EQ(t.compo()->BuildSteps[0].SegA, face);
    });
    // Cast data still preliminary, and not yet the transfer file's: an update from the file replaces it.
    const std::string preliminary = startFile("start_preliminary.hrb", [](HRFreshStartTest& t) {
        for (int i = 0; i < t.compo()->segmentCount(); ++i) {
            HRSegment* seg = t.compo()->segment(i);
            seg->PrelimState = 1;
            // The shift grows with the index: segment 0 stays, segment 3 moves by 0.15. The
            // segments therefore move against each other and not as one body.
            for (HRSegPoint& p : seg->findSegState("AsCast")->Points)
                p.Pos.y += 0.05 * i;
        }
    });
    // An additional control point beside the first segment's first one, in every state.
    const std::string additionalCp = startFile("start_additionalcp.hrb", [](HRFreshStartTest& t) {
        HRSegment* seg = t.compo()->segment(0);
        for (int i = 0; i < seg->stateCount(); ++i) {
            HRSegState* state = seg->stateAt(i);
            // at() throws for a state without points, so such a state fails the test instead of
            // being read past its end.
            const HRSegPoint first = state->Points.at(0);
            state->Points.push_back({"N1", first.Pos + AiPoint3D(0, 0.3, 0), first.Station, 1});
        }
    });
    // The second step's preview: the sequence, the first step's survey and its shims make it anew.
    const std::string preview1 = [&] {
        // Only the name is kept, copied into a std::string so that it outlives this project, which
        // the first case's open replaces.
        openSample();
        bringToConstrSeq();
        return std::string(compo()->stepStateName("Preview", 1).text());
    }();

    const struct {
        const char* what;
        // A reference: the start names are locals of the test declared before the table, and so
        // live longer than it does.
        const std::string& start;
        std::string diagramState; // the state of the open diagram's line (y along the station)
        Act change;
    } cases[] = {
        {"set-out fitted and accepted", atConfJoint, "AsCast",
         [](HRFreshStartTest& t) {
             // The script works both ways: a prompt without an answer fails through
             // hrFailOnPrompt, and an answer nobody asked for fails the check of remaining()
             // below. The answers stand in the order in which the prompts come.
             AiPromptScript script(hrFailOnPrompt);
             script.answer(AiPrompt_TextView, 5100); // the fit's report
             guiTest::driveModal({hrPress(HRSetOut_AllCp), hrPress(HRSetOut_TargetByAsCast),
                                  [&t](wxDialog& d) {
                                      SetOutGrid* grid = static_cast<HrvSetOutDialog&>(d).grid();
                                      for (int r = 0; r < grid->GetNumberRows(); ++r) {
                                          // Reads the targets which the step before has filled in
                                          // and moves each by the same known motion, so the fit
                                          // has to find a real movement. The order of the steps
                                          // matters: pressed later, the button would overwrite
                                          // these cells.
                                          const AiPoint3D p =
                                              getGridPointCells(grid, r, HRFitCol_Target, t.data().Settings, false);
                                          setGridPointCells(grid, r, HRFitCol_Target, moved(knownMotion(), p),
                                                            t.data().Settings, false);
                                      }
                                  },
                                  hrPress(HRSetOut_Fit), hrPress(wxID_OK)},
                                 [&] { guiTest::pressButton(t.area(), AiControl_Next); });
             EXPECT_EQ(script.remaining(), 0);
             EXPECT_EQ(t.compo()->State, HRState_SettingOut);
         }},
        {"set-out corrected onto the cast positions (realignment)", atSettingOut, "SetOut",
         [](HRFreshStartTest& t) {
             // Here the targets stay on the cast positions, so the visible change is that of the
             // set-out stored in the start file being replaced.
             AiPromptScript script(hrFailOnPrompt);
             script.answer(AiPrompt_TextView, 5100);
             guiTest::driveModal(
                 {hrPress(HRSetOut_AllCp), hrPress(HRSetOut_TargetByAsCast), hrPress(HRSetOut_Fit), hrPress(wxID_OK)},
                 [&] { guiTest::pressButton(t.area(), AiControl_Correct); });
             EXPECT_EQ(script.remaining(), 0);
         }},
        {"construction sequence corrected", atConstrSeq, preview1,
         [](HRFreshStartTest& t) {
             // A failed ASSERT leaves only this function. The test then goes on with an unchanged
             // project and also reports that the change shows nowhere.
             ASSERT_TRUE(wxTheClipboard->Open());
             // The clipboard takes over the data object, so it is not deleted here. It must be
             // closed again before the dialog's Paste can open it.
             wxTheClipboard->SetData(new wxTextDataObject(hrThreeStagesText(t.compo()->segmentCount(), "0\t3\t5")));
             wxTheClipboard->Close();
             guiTest::driveModal({hrPress(HRConstruct_Paste), hrPress(wxID_OK)},
                                 [&] { guiTest::pressButton(t.area(), AiControl_Correct); });
             EXPECT_EQ(t.compo()->State, HRState_ConstrSeq);
         }},
        {"as-built survey fitted and accepted", atConstrSeq, preview1,
         [](HRFreshStartTest& t) {
             AiPromptScript script(hrFailOnPrompt);
             script.answer(AiPrompt_TextView, 5100);
             guiTest::driveModal({[&t](wxDialog& d) {
                                      HrvBuildDialog& b = static_cast<HrvBuildDialog&>(d);
                                      fillMeasuredSurvey(t.data(), t.compo(), b.page(0), 0,
                                                         AiPoint3D(0.01, 0.02, 0.03));
                                      guiTest::pressButton(b.page(0), HRBuild_Fit);
                                      // Checked inside the step, before OK accepts the page and
                                      // closes the dialog.
                                      EXPECT_TRUE(b.page(0)->grid()->fitValid);
                                  },
                                  hrPress(wxID_OK)},
                                 [&] { guiTest::pressButton(t.area(), AiControl_Next); });
             EXPECT_EQ(script.remaining(), 0);
             EXPECT_EQ(t.compo()->State, HRState_BuildSeq);
         }},
        {"shims at the next joint", atBuildSeq, preview1,
         [](HRFreshStartTest& t) {
             guiTest::driveModal({[](wxDialog& d) {
                                      auto& action = static_cast<HrvActionDialog&>(d);
                                      HrvShimWidget* page = action.page(0, 0);
                                      ASSERT_NE(page, nullptr);
                                      guiTest::clickCheckBox(page->findCheckCtrl("KeyWord_Active"));
                                      // Three control points of the face: J1, J2 and one of its own.
                                      int row = 0;
                                      // Takes the first three choices that are real points; row
                                      // only grows when one is taken. With CustomSys, J1, J2 and a
                                      // further point the rows 0, 1 and 2 get the last three, and
                                      // later choices are passed over.
                                      for (const auto& choice : page->table()->choices)
                                          if (row < 3 && !(choice.first == "CSSurface") &&
                                              !(choice.first == "CustomSys"))
                                              pickShimReference(page, row++, choice.first.text());
                                      ASSERT_EQ(row, 3);
                                      for (int r = 0; r < 3; ++r)
                                          page->table()->SetCellValue(r, HRShimCol_T, "0.010");
                                      guiTest::pressButton(&d, HR_ACTION_UPDATE_ID);
                                  },
                                  hrPress(wxID_OK)},
                                 [&] { guiTest::pressButton(t.area(), AiControl_Next); });
             EXPECT_EQ(t.compo()->State, HRState_Action);
         }},
        {"components updated by transfer data", preliminary, "AsCast",
         [](HRFreshStartTest& t) {
             AiPromptScript script(hrFailOnPrompt);
             script
                 .answer(AiPrompt_SaveClose, 5104) // the diagram added: not saved
                 .answerText(AiPrompt_File, testdataPath("assembly/golden.hrbt").c_str())
                 .answerLines(oneLine(t.data().componentAt(0)->Name))
                 .answer(AiPrompt_Message, wxID_OK); // the report
             guiTest::driveModal({[&t](wxDialog& d) {
                                      auto& update = static_cast<HrvUpdateCompoDialog&>(d);
                                      // Pairs the first component with the one of its own name in
                                      // the transfer file. The start file has shifted cast points,
                                      // so the update has something to replace.
                                      update.grid()->SetCellValue(0, 1, t.data().componentAt(0)->Name.text());
                                  },
                                  hrPress(wxID_OK)},
                                 [&] { t.run(AiFrameId_UpdateFromTransfer); });
             EXPECT_EQ(script.remaining(), 0);
         }},
        {"an additional control point deleted in the segment grid", additionalCp, "AsCast",
         [](HRFreshStartTest& t) {
             AiPromptScript script(hrFailOnPrompt);
             script.answerText(AiPrompt_Choice, "Delete additional CP").answerText(AiPrompt_Choice, "N1");
             auto* tab = dynamic_cast<AiGeneralTab*>(t.data().GeneralPane);
             // Row 0 is the first segment, the one that was given N1. The click alone starts the
             // two questions answered above.
             guiTest::clickGridCell(tab->segGrid(), 0, HRSegGridCol_Info);
             EXPECT_EQ(script.remaining(), 0);
         }},
        {"a component deleted", atConfJoint, "AsCast",
         [](HRFreshStartTest& t) {
             AiPromptScript script(hrFailOnPrompt);
             // The list is made before the command runs, while componentAt(0) is still the
             // component to delete.
             script.answer(AiPrompt_SaveClose, 5104)
                 .answerLines(oneLine(t.data().componentAt(0)->Name))
                 .answer(AiPrompt_YesNo, wxID_OK);
             t.run(AiFrameId_DeleteComponents);
             EXPECT_EQ(script.remaining(), 0);
         }},
        {"a component renamed", atConfJoint, "AsCast",
         [](HRFreshStartTest& t) {
             guiTest::driveModal({[](wxDialog& d) {
                                      auto& rename = static_cast<HrvRenameCompoDialog&>(d);
                                      rename.editGrid()->SetCellValue(0, 1, "Deck");
                                  },
                                  hrPress(wxID_OK)},
                                 [&] { t.run(AiFrameId_RenameComponents); });
             EXPECT_EQ(t.data().componentAt(0)->Name, AIString("Deck"));
         }},
        {"a component added from a transfer file", atConfJoint, "AsCast",
         [](HRFreshStartTest& t) {
             AiPromptScript script(hrFailOnPrompt);
             script.answer(AiPrompt_SaveClose, 5104)
                 .answerText(AiPrompt_File, testdataPath("assembly/golden.hrbt").c_str())
                 .answerLines(oneLine(kAddedAgain))
                 .answer(AiPrompt_YesNo, wxID_CANCEL); // the clashing name numbered
             // Cancel in the rename dialog does not take the import back: the clash is asked
             // about, the new component gets a number, and the count below is four where the
             // sample has three.
             guiTest::driveModal({hrPress(wxID_CANCEL)}, [&] { t.run(AiFrameId_AddFromTransfer); });
             EXPECT_EQ(script.remaining(), 0);
             EXPECT_EQ(t.data().componentCount(), 4);
         }},
    };
    AiDiaParent* parent = m_frame->diaParent();
    ASSERT_TRUE(command(AiFrameId_ShowDiagrams));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Done before the open, because opening over a changed project asks whether to save it,
        // and nothing here answers that question.
        m_frame->updateTitle(false, true);
        // Stops the test when the open fails; otherwise the case would change and compare the
        // project left from the case before.
        ASSERT_NO_FATAL_FAILURE(openThroughMenu(c.start));
        auto& files = dynamic_cast<HrDiaFiles&>(parent->program());
        const AIString diagram((c.diagramState + " y station").c_str());
        // The diagram is added anew in each case, since opening a project closes the diagram
        // windows of the one before.
        AiGlViewBaseDialog* window = files.addDisplacement(*parent, c.diagramState.c_str(), HRProjValue_Y, diagram);
        ASSERT_TRUE(window && window->canvas());
        // A diagram with no data would look the same before and after any change and so hide a
        // missed refresh.
        ASSERT_GT(window->definition().selData.count(), 0) << c.diagramState;
        const Snapshot before = snapshot(*m_frame, m_folder);
        c.change(*this);
        const Snapshot after = snapshot(*m_frame, m_folder);
        EXPECT_TRUE(after != before) << "the change shows nowhere";
        // The place in the table names the file, so the third case saves case2.hrb and no case
        // writes over another's file.
        const Snapshot fresh = freshStart(std::string("case") + std::to_string(&c - cases));
        for (const auto& [name, content] : fresh) {
            const auto shown = after.find(name);
            // With no entry to compare against, the missing name is the whole failure, and the
            // loop goes on to the next window.
            if (shown == after.end()) {
                ADD_FAILURE() << name << " is shown after a fresh start only";
                continue;
            }
            // EXPECT_TRUE on the comparison keeps the raw pixels out of the failure message, which
            // EXPECT_EQ would print. The contents are added only when the fresh one is shorter
            // than 2000 bytes, as small grids and state texts are.
            EXPECT_TRUE(shown->second == content)
                << name << " differs from a fresh start on the saved file"
                << (content.size() < 2000 ? "\nshown:\n" + shown->second + "\nfresh:\n" + content : std::string());
        }
        // The other direction: the loop above walks the fresh start's names and cannot see a
        // window that only the changed frame shows.
        for (const auto& [name, content] : after)
            EXPECT_TRUE(fresh.count(name)) << name << " is gone after a fresh start";
    }
}
