// The global view builds its scene again only when told: every command of the frame and its panes that changes what
// the view shows tells it, and the next frame shows the change.
#include "ai_glcanvas.h"
#include "ai_glhelpers.h"
#include "ai_glviewbasedialog.h"
#include "ai_imagefile.h"
#include "ai_prompt.h"
#include "ai_valuectrls.h"
#include "ai_viewsettingsdialog.h"
#include "ai_wxstring.h"
#include "align/cy_setaligntab.h"
#include "align/cy_setcastseqdialog.h"
#include "fit/cy_fitmouldtable.h"
#include "frame/ai_controlarea.h"
#include "frame/ai_frame.h"
#include "frame/ai_generaltab.h"
#include "frame/tests/lv_frametest.h"
#include "gl_back_buffer.h"
#include "gui_harness.h"
#include "model/cy_diagramfile.h"
#include "model/cy_finsegment.h"
#include "model/cy_segstate.h"
#include "model/cy_settings.h"
#include "setup/ai_castyardtab.h"
#include "setup/cy_fitmould.h"
#include "setup/cy_setmouldshortline.h"
#include "setup/cy_stepseqitems.h"
#include "setup/cy_sysgrid.h"
#include "shared/ai_diaparent.h"
#include "shared/ai_glmaindialog.h"
#include "shared/cy_castreportdialog.h"
#include "survey/ai_seggrid.h"
#include "survey/cy_precastsurvey.h"
#include "survey/cy_precastsurvtab.h"
#include "views/cyglwidget.h"
#include "views/mainglwidget.h"

#include <GL/gl.h>
#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

// The view's pixels, drawn afresh.
std::vector<unsigned char> viewPixels(NGLWidget* view) {
    EXPECT_TRUE(view->renderFrame());
    const wxSize size = view->GetClientSize();
    return glTestBackBufferRgb(size.x, size.y);
}

class ViewChangesTest : public LvFrameTest {
protected:
    void SetUp() override {
        LvFrameTest::SetUp();
        frame()->SetSize(1100, 800);
        frame()->Layout();
        ASSERT_TRUE(openSample());
        ASSERT_TRUE(chooseFirstSequence());
        guiTest::flushEvents();
    }

    AiGeneralTab* tab() { return frame()->generalTab(); }
    MainGlWidget* view() { return tab()->glView(); }

    std::vector<unsigned char> picture() { return viewPixels(view()); }
    // Next and Accept in the control area: the first segment of the sequence set out.
    void acceptNextStep() {
        AiPromptScript script(lvFailPrompt);
        ASSERT_TRUE(guiTest::pressButton(controlPane(), AiControl_Next));
        ASSERT_TRUE(controlPane()->isStepOpen());
        ASSERT_TRUE(guiTest::pressButton(controlPane(), AiControl_Accept));
        ASSERT_FALSE(controlPane()->isStepOpen());
    }
    // Show > Layout Settings, GLUT font automatic off and the font of that index, OK.
    void layoutSettings(int glutFont) {
        guiTest::driveModal({[glutFont](wxDialog& d) {
                                auto& dialog = static_cast<AiViewSettingsDialog&>(d);
                                dialog.m_settings.GlutFontAuto = 0;
                                dialog.m_settings.GlutFont = glutFont;
                                dialog.updateCtrls(nullptr);
                                guiTest::pressButton(&d, wxID_OK);
                            }},
                            [this] { command(AiFrameId_LayoutSettings); });
    }
};

} // namespace

// In this order, on the sample: each change shows against what the one before left.
TEST_F(ViewChangesTest, EveryCommandThatChangesTheSceneShowsInTheNextFrame) {
    const struct {
        const char* what;
        std::function<void()> prepare; // before the frame compared with
        std::function<void()> change;
    } cases[] = {
        {"a view switch", nullptr,
         [this] { guiTest::clickCheckBox(tab()->findCheckCtrl(cyViewSwitchName(MainGlSwitch_Edges))); }},
        {"a step accepted", nullptr, [this] { acceptNextStep(); }},
        {"exaggeration",
         [this] {
             // The set-out segment a little off its casting curve; the test, which changes the model, tells the view.
             for (FinSegment* s : model().m_castYard.m_segments)
                 if (s->m_state == FinSegState_SettingOut)
                     for (CPLocSystem3D* sys : {&s->m_sysCastSO, &s->m_sysSOStart, &s->m_sysSOEnd})
                         sys->origin.z += 0.05;
             view()->refreshView();
         },
         [this] {
             AiLogBarCtrl* slider = tab()->findCtrl("Gen_ExagSetOut")->asLogBarCtrl();
             guiTest::moveSlider(slider->getSlider(), slider->getSlider()->GetMax());
         }},
        // The names in the largest font: the views show it at once, not at their next paint.
        {"Layout Settings",
         [this] {
             for (int name : {MainGlSwitch_SegNames, MainGlSwitch_CpNames})
                 if (!tab()->findCheckCtrl(cyViewSwitchName(name))->GetValue())
                     guiTest::clickCheckBox(tab()->findCheckCtrl(cyViewSwitchName(name)));
             guiTest::pressButton(tab(), AiGeneralTab_All);
         },
         [this] { layoutSettings(kAiGlutFontCount - 1); }},
        {"every segment hidden", nullptr, [this] { guiTest::pressButton(tab(), AiGeneralTab_None); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        frame()->showPane(0);
        guiTest::flushEvents();
        if (c.prepare)
            c.prepare();
        const std::vector<unsigned char> before = picture();
        const int builds = view()->sceneBuilds();
        c.change();
        frame()->showPane(0);
        guiTest::flushEvents();
        const std::vector<unsigned char> after = picture();
        EXPECT_GT(view()->sceneBuilds(), builds);
        EXPECT_TRUE(after != before);
    }
    // The font as a start without stored settings chooses it.
    aiSetGlutFontBySize(getAiGuiScale());
}

// A diagram or filter edited marks the project changed and leaves the 3D views' scenes as built.
TEST_F(ViewChangesTest, ADiagramEditKeepsTheGlobalViewsScene) {
    CYDiagramStore store(model());
    const struct {
        const char* what;
        std::function<void()> edit;
    } cases[] = {
        {"a diagram's own dialog", [this] { model().setModified(true, 0); }},
        {"the diagram manager", [&store] { store.markModified(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        frame()->updateTitle(false, true);
        picture();
        const int builds = view()->sceneBuilds();
        c.edit();
        guiTest::flushEvents();
        picture();
        EXPECT_EQ(view()->sceneBuilds(), builds);
        EXPECT_TRUE(frame()->fileState().modified());
    }
    // Anything else still builds the scene again.
    const int builds = view()->sceneBuilds();
    frame()->setModified();
    guiTest::flushEvents();
    picture();
    EXPECT_GT(view()->sceneBuilds(), builds);
}

// After Layout Settings the global view shows what a fresh start on the same settings and project shows: the names
// in the chosen font, not the font the view drew them in before.
TEST_F(ViewChangesTest, LayoutSettingsShowWhatAFreshStartShows) {
    picture();
    layoutSettings(kAiGlutFontCount - 1);
    frame()->showPane(0);
    guiTest::flushEvents();
    const std::vector<unsigned char> shown = picture();
    startFrame({sampleCopy()});
    frame()->SetSize(1100, 800);
    frame()->Layout();
    ASSERT_TRUE(chooseFirstSequence());
    frame()->showPane(0);
    guiTest::flushEvents();
    EXPECT_TRUE(picture() == shown);
    // The font as a start without stored settings chooses it.
    aiSetGlutFontBySize(getAiGuiScale());
}

namespace {

// What one window that shows the project shows: a view's or diagram's pixels (RGB), a grid's or list's cell texts.
struct ShownWindow {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<unsigned char> pixels;
    std::vector<std::string> texts;
};

std::vector<std::string> gridTexts(wxGrid* grid) {
    std::vector<std::string> rows;
    for (int r = 0; r < grid->GetNumberRows(); ++r) {
        std::string row;
        for (int c = 0; c < grid->GetNumberCols(); ++c)
            row += toAIString(grid->GetCellValue(r, c)).text() + std::string("|");
        rows.push_back(row);
    }
    return rows;
}

std::vector<std::string> listTexts(wxListCtrl* list) {
    std::vector<std::string> rows;
    for (int r = 0; r < list->GetItemCount(); ++r) {
        std::string row;
        for (int c = 0; c < list->GetColumnCount(); ++c)
            row += toAIString(list->GetItemText(r, c)).text() + std::string("|");
        rows.push_back(row);
    }
    return rows;
}

// The casting yard's lists by their ids.
const char* const kYardLists[kAiCastYardListCount] = {"the moulds",          "the secondary bulkheads",
                                                      "the survey stations", "the guide pipes",
                                                      "the casting crews",   "the survey teams"};
const char* const kGlobalView = "the global view";
const char* const kCastYardView = "the casting-yard view";
const char* const kSegmentGrid = "the segment grid";
const char* const kSegmentList = "the control area's segment list";
const char* const kDiagram = "the diagram window 'DefaultDia'";

// Each named control of a pane with what it shows: the switches, sliders, choices and texts bound to the model.
std::vector<std::string> controlTexts(const AiRemoteWindowBase& pane) {
    std::vector<std::string> rows;
    for (AiRemoteCtrl* c = pane.firstCtrl(); c; c = c->getNext()) {
        std::string value;
        if (AiCheckCtrl* check = c->asCheckCtrl())
            value = check->GetValue() ? "on" : "off";
        else if (AiLogBarCtrl* slider = c->asLogBarCtrl())
            value = std::to_string(slider->getSlider()->GetValue());
        else if (AiComboBoxCtrl* choice = c->asComboBoxCtrl())
            for (const wxString& item : choice->GetStrings())
                value += toAIString(item).text() + std::string(item == choice->GetValue() ? "* " : " ");
        else if (AiLabelCtrl* text = c->asLabelCtrl())
            value = toAIString(text->GetValue()).text();
        else
            continue;
        rows.push_back(toAIString(c->getName()).text() + std::string("=") + value);
    }
    return rows;
}

// The dialog's last control of that name.
template <class T> T* lastNamed(wxDialog& d, const char* name) {
    T* found = nullptr;
    for (AiRemoteCtrl* c = dynamic_cast<AiRemoteWindowBase&>(d).firstCtrl(); c; c = c->getNext())
        if (c->getName() == name)
            if (T* t = dynamic_cast<T*>(c))
                found = t;
    return found;
}

// A measured value the project file keeps to six decimals can move a smoothed edge by a small fraction of a pixel
// after a fresh start: its shade then differs by a level. A window that keeps an old picture differs by far more.
constexpr int kEdgeShadeLevels = 2;

// The windows of `a` that show something else in `b` (the same windows in the same order), with how much differs.
std::vector<std::string> differingWindows(const std::vector<ShownWindow>& a, const std::vector<ShownWindow>& b,
                                          std::vector<std::string>* details = nullptr) {
    std::vector<std::string> names;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        size_t pixels = 0;
        if (a[i].width == b[i].width && a[i].height == b[i].height) {
            for (size_t p = 0; p < a[i].pixels.size(); p += 3) {
                bool differs = false;
                for (size_t c = p; c < p + 3; ++c)
                    differs = differs || std::abs(a[i].pixels[c] - b[i].pixels[c]) > kEdgeShadeLevels;
                pixels += differs;
            }
        } else {
            pixels = a[i].pixels.size() / 3 + 1;
        }
        if (pixels == 0 && a[i].texts == b[i].texts)
            continue;
        names.push_back(a[i].name);
        if (!details)
            continue;
        std::string detail = a[i].name;
        if (pixels)
            detail += ": " + std::to_string(pixels) + " of " + std::to_string(a[i].pixels.size() / 3) + " pixels";
        for (size_t r = 0; r < a[i].texts.size() || r < b[i].texts.size(); ++r) {
            const std::string x = r < a[i].texts.size() ? a[i].texts[r] : "(none)";
            const std::string y = r < b[i].texts.size() ? b[i].texts[r] : "(none)";
            if (x != y) {
                detail += ": row " + std::to_string(r) + " '" + x + "' against '" + y + "'";
                break;
            }
        }
        details->push_back(detail);
    }
    return names;
}

class FreshStartTest : public ViewChangesTest {
protected:
    // Every window of the program that shows the project's data, as it shows it now: the global view, the
    // casting-yard view, the controls of their panes and of the control area, the segment grid, the control area's
    // segment list, the casting yard's lists and each open diagram window.
    std::vector<ShownWindow> everyWindow() {
        std::vector<ShownWindow> shown;
        auto view = [&](const char* name, int pane, NGLWidget* glView) {
            frame()->showPane(pane);
            guiTest::flushEvents();
            // Where a fit's passage is on its way, it ends where the camera is: the fresh start takes that camera.
            glView->stopAnimation();
            ShownWindow w;
            w.name = name;
            w.width = glView->GetClientSize().x;
            w.height = glView->GetClientSize().y;
            w.pixels = viewPixels(glView);
            shown.push_back(w);
        };
        view(kGlobalView, 0, tab()->glView());
        view(kCastYardView, kLvPaneCastYard, frame()->castYardTab()->glView());
        frame()->showPane(0);
        guiTest::flushEvents();
        shown.push_back({"the controls of the global view's pane", 0, 0, {}, controlTexts(*tab())});
        shown.push_back({"the controls of the casting-yard pane", 0, 0, {}, controlTexts(*yardTab())});
        shown.push_back({"the controls of the control area", 0, 0, {}, controlTexts(*controlPane())});
        shown.push_back({kSegmentGrid, 0, 0, {}, gridTexts(tab()->segGrid())});
        shown.push_back({kSegmentList, 0, 0, {}, listTexts(controlPane()->segmentList())});
        for (int id = 1; id <= kAiCastYardListCount; ++id)
            shown.push_back({kYardLists[id - 1], 0, 0, {}, listTexts(frame()->castYardTab()->list(id))});
        if (AiDiaParent* diagrams = frame()->diaParent())
            for (AiGlViewBaseDialog* window : diagrams->diagramWindows()) {
                ShownWindow w;
                w.name = std::string("the diagram window '") + window->getDiagramName().text() + "'";
                const wxString file = guiTest::outputPath("lumvar_freshstart_diagram.png");
                wxImage image;
                if (window->canvas()->saveImage(file.utf8_str()) && image.LoadFile(file)) {
                    w.width = image.GetWidth();
                    w.height = image.GetHeight();
                    w.pixels.assign(image.GetData(), image.GetData() + 3 * w.width * w.height);
                } else {
                    ADD_FAILURE() << w.name << ": no picture";
                }
                shown.push_back(w);
            }
        return shown;
    }

    // File > Save, then the program started afresh on the saved file, its frame as the test sized it, the same
    // casting sequence chosen and the diagrams frame shown as before; the views' cameras where they were (an open
    // fits a view whose stored camera was never fitted, and a fit runs as a passage).
    void startFreshOnTheSavedFile() {
        ASSERT_TRUE(command(AiFrameId_SaveProject));
        ASSERT_FALSE(frame()->fileState().modified());
        const std::string path = frame()->currentFile().ToStdString(*wxConvFileName);
        const AIString sequence = model().m_castSeqName;
        const AiViewParam3D mainCamera = model().m_mainCamera;
        const AiViewParam3D castYardCamera = model().m_castYardCamera;
        const bool diagramsShown = frame()->diaParent() && frame()->diaParent()->IsShown();
        startFrame({path});
        frame()->SetSize(1100, 800);
        frame()->Layout();
        controlPane()->selectCastSeq(&sequence);
        if (diagramsShown && !frame()->diaParent()->IsShown())
            command(AiFrameId_ShowDiagrams);
        guiTest::flushEvents();
        tab()->glView()->stopAnimation();
        frame()->castYardTab()->glView()->stopAnimation();
        model().m_mainCamera = mainCamera;
        model().m_castYardCamera = castYardCamera;
    }

    // Each window as the fresh start shows it, named where it does not; its pictures kept beside the test's output.
    void expectAsAFreshStart(const std::vector<ShownWindow>& changed, const std::vector<ShownWindow>& fresh,
                             int caseIndex) {
        std::vector<std::string> changedNames, freshNames;
        for (const ShownWindow& w : changed)
            changedNames.push_back(w.name);
        for (const ShownWindow& w : fresh)
            freshNames.push_back(w.name);
        ASSERT_EQ(changedNames, freshNames) << "the windows open after the change and after a fresh start";
        std::vector<std::string> details;
        differingWindows(changed, fresh, &details);
        for (const std::string& detail : details)
            ADD_FAILURE() << "shows other than a fresh start on the saved file: " << detail;
        for (size_t i = 0; i < changed.size() && !details.empty(); ++i)
            if (!changed[i].pixels.empty() && changed[i].pixels != fresh[i].pixels) {
                const std::string stem = "lumvar_freshstart_" + std::to_string(caseIndex) + "_" + std::to_string(i);
                aiSaveRgbImageFile(changed[i].width, changed[i].height, changed[i].pixels,
                                   guiTest::outputPath(stem + "_changed.png"));
                aiSaveRgbImageFile(fresh[i].width, fresh[i].height, fresh[i].pixels,
                                   guiTest::outputPath(stem + "_fresh.png"));
            }
    }

    AiCastYardTab* yardTab() { return frame()->castYardTab(); }
    // The mould whose row is selected alone in the casting yard's list, for its commands.
    void selectMould(const AIString& name) {
        wxListCtrl* list = yardTab()->list(AiCastYardList_Moulds);
        for (int i = 0; i < list->GetItemCount(); ++i)
            list->SetItemState(i, 0, wxLIST_STATE_SELECTED);
        const long row = list->FindItem(-1, toWxString(name));
        ASSERT_GE(row, 0) << name.text();
        list->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    }
    // The first segment held in its mould.
    FinSegment* segmentInMould() {
        for (FinSegment* s : model().m_castYard.m_segments)
            if (cyIsStateInMould(s->m_state))
                return s;
        return nullptr;
    }
    // Next, the mould chosen in the pane "Set alignments", Accept: the segment stands in the yard's mould.
    void alignInMould(const char* mould) {
        AiPromptScript script(lvFailPrompt);
        ASSERT_TRUE(guiTest::pressButton(controlPane(), AiControl_Next));
        ASSERT_EQ(controlPane()->openStepKind(), FinSegState_AlignMould);
        script.answerText(AiPrompt_Choice, mould);
        ASSERT_TRUE(guiTest::pressButton(frame()->setAlignTab(), SetAlignTab_SetMould));
        EXPECT_EQ(script.remaining(), 0);
        ASSERT_TRUE(guiTest::pressButton(controlPane(), AiControl_Accept));
        ASSERT_FALSE(controlPane()->isStepOpen());
        ASSERT_NE(segmentInMould(), nullptr);
        EXPECT_STREQ(segmentInMould()->m_mouldName.text(), mould);
    }
    // Next and Accept through the pre-cast survey (measured where planned, where the pane asks for it) and the
    // as-cast step: the measured points where planned, fitted, and the casting report confirmed.
    void castTheSegment() {
        AiPromptScript script(lvFailPrompt);
        ASSERT_TRUE(guiTest::pressButton(controlPane(), AiControl_Next));
        ASSERT_EQ(controlPane()->openStepKind(), FinSegState_PreCastSurvey);
        PreCastSurvTab* survey = frame()->preCastSurvTab();
        if (survey->skipInput()) {
            guiTest::pressButton(controlPane(), AiControl_Accept);
        } else {
            guiTest::pressButton(survey, CYPreCastId_SetIdeal);
            guiTest::driveModal({[](wxDialog& d) { guiTest::pressButton(&d, wxID_OK); }},
                                [this] { guiTest::pressButton(controlPane(), AiControl_Accept); });
        }
        ASSERT_FALSE(controlPane()->isStepOpen());
        ASSERT_TRUE(guiTest::pressButton(controlPane(), AiControl_Next));
        ASSERT_EQ(controlPane()->openStepKind(), FinSegState_AsCast);
        guiTest::pressButton(frame()->stepSeqItems(), kCyStepSeqSetIdealId);
        script.answerText(AiPrompt_TextEdit, "cast as set out");
        guiTest::driveModal({[](wxDialog& d) { guiTest::pressButton(&d, CYCastReportButton_Text); },
                             [](wxDialog& d) { guiTest::pressButton(&d, wxID_OK); }},
                            [this] { guiTest::pressButton(controlPane(), AiControl_Accept); });
        ASSERT_FALSE(controlPane()->isStepOpen());
        EXPECT_EQ(script.remaining(), 0);
    }
    // Edit Mould on the segment's mould, its bulkhead system moved 5 cm across: the segments in it are realigned.
    void moveTheMouldOfTheSegmentInIt() {
        FinSegment* segment = segmentInMould();
        ASSERT_NE(segment, nullptr);
        const AIString mould = segment->m_mouldName;
        selectMould(mould);
        const std::string before = history();
        guiTest::driveModal({[this](wxDialog& d) {
                                CYSysGrid* grid = static_cast<CYSetMouldShortLine&>(d).systemGrid();
                                const AiPoint3D moved = model().m_settings.toUnitsVec(grid->getSystem()->origin +
                                                                                      AiPoint3D(0.0, 0.05, 0.0));
                                AIString y;
                                y.appendFormat("%.6f", moved.y);
                                grid->SetCellValue(CYSysGrid_Pos, 1, y.text());
                                guiTest::pressButton(&d, wxID_OK);
                            }},
                            [this] { yardTab()->onCommand(AiCastYard_EditMould); });
        EXPECT_NE(history().find("Set align mould: ", before.size()), std::string::npos) << "realigned";
    }
    // Fit Mould on a mould no segment uses, its points measured 2 cm off: the fitted system is taken with OK.
    void fitAFreeMould() {
        const CYMould* free = nullptr;
        for (const CYMould& m : model().m_castYard.m_moulds)
            if (!free && model().countEquipmentNamed(CYEquipment_Mould, m.m_name.text()) == 0)
                free = &m;
        ASSERT_NE(free, nullptr);
        const CPLocSystem3D before = free->m_bhSys;
        selectMould(free->m_name);
        AiPromptScript script(lvFailPrompt);
        script.answer(AiPrompt_TextView, wxID_OK);
        guiTest::driveModal({[this](wxDialog& d) {
                                 CYFitMould& fit = dynamic_cast<CYFitMould&>(d);
                                 FitMouldVirtualGrid* grid = fit.fitGrid();
                                 for (int row = 0; row < grid->GetNumberRows(); ++row)
                                     grid->setMeasValues(grid->getPrePosition(row, model().m_settings) +
                                                             AiPoint3D(0.0, 0.02, 0.0),
                                                         row, CYSkipFlags(), model().m_settings);
                                 guiTest::pressButton(&d, CYFitMouldButton_Fit);
                                 EXPECT_TRUE(fit.validFit());
                             },
                             [](wxDialog& d) {
                                 AiLabelCtrl* remark = lastNamed<AiLabelCtrl>(d, "Def_Unnamed");
                                 ASSERT_NE(remark, nullptr);
                                 guiTest::setText(remark, "measured");
                             },
                             [](wxDialog& d) { guiTest::pressButton(&d, wxID_OK); }},
                            [this] { yardTab()->onCommand(AiCastYard_FitMould); });
        EXPECT_GT(cpDistance(free->m_bhSys.origin, before.origin), 0.01) << "the fitted mould moved";
    }
    // The segment's name typed into the segment grid.
    void renameInTheGrid(FinSegment* segment, const char* name) {
        ASSERT_NE(segment, nullptr);
        AiSegGrid* grid = tab()->segGrid();
        // A row for each segment of the model's list, in its order.
        int row = 0;
        for (const FinSegment* s : model().m_castYard.m_segments) {
            if (s == segment)
                break;
            ++row;
        }
        ASSERT_LT(row, grid->GetNumberRows());
        guiTest::doubleClickGridCell(grid, row, AiSegGrid_Name);
        wxWindow* editor = guiTest::gridEditorControl(grid);
        ASSERT_NE(editor, nullptr);
        guiTest::setText(static_cast<wxTextCtrl*>(editor), name);
        guiTest::pressGridKey(grid, WXK_RETURN);
        EXPECT_STREQ(segment->m_name.text(), name);
    }
    // The diagrams frame with the default diagram fitted, its lines those of the casting curve and the setting
    // out, its labels the names of every segment: the diagram changes as segments are set out and renamed.
    void openADiagramOfTheSettingOut() {
        ASSERT_TRUE(command(AiFrameId_ShowDiagrams));
        AiDiaParent* diagrams = frame()->diaParent();
        guiTest::driveModal({[](wxDialog& d) { guiTest::pressButton(&d, wxID_OK); }},
                            [&] { guiTest::pressButton(diagrams->manager(), kAiGlMainDefaultButton); });
        ASSERT_EQ(diagrams->diagramWindows().size(), 1u);
        AiGlViewBaseDialog* window = diagrams->diagramWindows().front();
        // The precamber line stays; the as-cast line becomes the setting-out one, the names those of every segment.
        AiSelDataAll& items = window->definition().selData;
        items.item(1)->privText[0] = cyDataStateText(6);
        items.item(2)->privText[0] = cyDataStateText(4);
        window->reloadFromProject();
        guiTest::sendCommand(window, AiGlViewTool_FitView);
        guiTest::flushEvents();
    }
};

} // namespace

// After each kind of change a user makes, every window that shows the project shows what a fresh start of the
// program on the saved file shows: no window keeps a picture or a text from before the change. In this order on the
// sample, each case on the fresh start of the one before.
TEST_F(FreshStartTest, EveryWindowShowsWhatAFreshStartOnTheSavedFileShows) {
    openADiagramOfTheSettingOut();
    const std::string movedTransfer = lvTestdata("transfer/small-bridge-moved.xtb");
    const std::string reTransferred = path("retransferred.lvb");
    const struct {
        const char* what;
        std::function<void()> change;
        std::vector<const char*> shownIn; // at least these windows show the change
    } cases[] = {
        {"a switch of the global view",
         [this] { guiTest::clickCheckBox(tab()->findCheckCtrl(cyViewSwitchName(MainGlSwitch_Edges))); },
         {kGlobalView}},
        {"a switch of the casting-yard view",
         [this] { guiTest::clickCheckBox(yardTab()->findCheckCtrl(cyViewSwitchName(CYGlSwitch_MouldBeds))); },
         {kCastYardView}},
        {"a segment set out", [this] { acceptNextStep(); }, {kGlobalView, kSegmentList, kDiagram}},
        {"the segment aligned in a mould of the yard",
         [this] { alignInMould("Mould 1"); },
         {kCastYardView, kSegmentList}},
        {"the segment renamed",
         [this] { renameInTheGrid(segmentInMould(), "Renamed"); },
         {kSegmentGrid, kSegmentList, kDiagram}},
        {"its mould moved: a realignment", [this] { moveTheMouldOfTheSegmentInIt(); }, {kCastYardView, kYardLists[0]}},
        {"the last step cleared",
         [this] {
             AiPromptScript script(lvFailPrompt);
             script.answerText(AiPrompt_TextEdit, "aligned in the wrong mould");
             ASSERT_TRUE(guiTest::pressButton(controlPane(), AiControl_Clear));
             EXPECT_EQ(script.remaining(), 0);
             EXPECT_EQ(segmentInMould(), nullptr);
         },
         {kCastYardView, kSegmentList}},
        {"the segment aligned again, surveyed and cast: its measured points fitted",
         [this] {
             alignInMould("Mould 1");
             castTheSegment();
         },
         {kGlobalView, kSegmentList}},
        {"a mould fitted to its measured points", [this] { fitAFreeMould(); }, {kCastYardView, kYardLists[0]}},
        {"a Re-Transfer of the moved transfer file",
         [&] {
             AiPromptScript script(lvFailPrompt);
             script.answerText(AiPrompt_File, movedTransfer.c_str()).answerText(AiPrompt_File, reTransferred.c_str());
             ASSERT_TRUE(command(AiFrameId_ReTransfer));
             EXPECT_EQ(script.remaining(), 0);
         },
         {kGlobalView, kCastYardView}},
        {"the last casting sequence taken out",
         [this] {
             guiTest::driveModal({[](wxDialog& d) {
                                     wxListBox* toCast = static_cast<CYSetCastSeqDialog&>(d).toCastList();
                                     toCast->SetSelection(static_cast<int>(toCast->GetCount()) - 1);
                                     guiTest::pressButton(&d, CYSetCastSeq_Del);
                                     guiTest::pressButton(&d, wxID_OK);
                                 }},
                                 [this] { command(AiFrameId_CastingSequence); });
         },
         {"the controls of the control area"}},
        {"segments hidden", [this] { guiTest::pressButton(tab(), AiGeneralTab_None); }, {kGlobalView, kSegmentGrid}},
    };
    std::vector<ShownWindow> before = everyWindow();
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        const std::vector<ShownWindow> changed = everyWindow();
        ASSERT_EQ(changed.size(), before.size());
        const std::vector<std::string> shownIn = differingWindows(before, changed);
        for (const char* window : c.shownIn)
            EXPECT_NE(std::find(shownIn.begin(), shownIn.end(), window), shownIn.end()) << "not shown in " << window;
        startFreshOnTheSavedFile();
        before = everyWindow();
        expectAsAFreshStart(changed, before, index++);
    }
    EXPECT_EQ(frame()->currentFile(), wxString(reTransferred.c_str(), *wxConvFileName));
}
