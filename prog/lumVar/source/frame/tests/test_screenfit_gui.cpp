// The largest dialogs of lumVar, opened through the real frame on the sample project, and the frame itself open
// within a 1280 x 1024 screen with their buttons reachable; a screenshot of each for a reviewer.
#include "ai_prompt.h"
#include "ai_regkey.h"
#include "ai_viewparam3d.h"
#include "frame/ai_controlarea.h"
#include "frame/ai_frame.h"
#include "frame/ai_generaltab.h"
#include "frame/lv_settings.h"
#include "frame/tests/lv_frametest.h"
#include "gui_fit.h"
#include "gui_harness.h"
#include "model/cp_system3d.h"
#include "model/cy_finsegment.h"
#include "model/cy_segstate.h"
#include "setup/ai_castyardtab.h"
#include "setup/cy_stepseqitems.h"
#include "survey/cy_precastsurvtab.h"
#include "views/mainglwidget.h"

#include <GL/gl.h>
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/grid.h>
#include <wx/listctrl.h>
#include <wx/scrolwin.h>
#include <wx/splitter.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Checks the dialog that is open, leaves a screenshot and closes it with the button.
std::vector<guiTest::Step> fitsThenPress(const char* shot, int button) {
    return {[shot](wxDialog& d) {
                EXPECT_TRUE(guiTest::fitsScreenWithButtons(&d)) << shot;
                EXPECT_TRUE(guiTest::showsWholeContent(&d)) << shot;
                guiTest::saveScreenPart(&d, shot);
            },
            [button](wxDialog& d) { guiTest::pressButton(&d, button); }};
}

// The buttons under the window whose labels are given, in window order.
void collectButtons(wxWindow* window, const std::vector<wxString>& labels, std::vector<wxWindow*>& found) {
    for (wxWindow* child : window->GetChildren()) {
        if (auto* button = dynamic_cast<wxButton*>(child))
            if (std::find(labels.begin(), labels.end(), button->GetLabelText()) != labels.end())
                found.push_back(button);
        collectButtons(child, labels, found);
    }
}

// The client pixel (y down) a world point is drawn at with the view's camera.
wxPoint pixelOf(NGLWidget* view, const AiPoint3D& p) {
    const wxSize size = view->GetClientSize();
    const AiViewParam3D& cam = *view->camera();
    const AiPoint3D v = (p - cam.cenPos) * (1.0 / cam.glTransLength);
    return wxPoint(static_cast<int>(std::floor((cpVecDot(v, cam.camViewDir[1]) + 0.5) * size.x)),
                   static_cast<int>(std::floor(size.y / 2.0 - cpVecDot(v, cam.camViewDir[2]) * size.x)));
}

// The view drawn afresh and read back from its back buffer.
struct DrawnPicture {
    explicit DrawnPicture(NGLWidget* view) : size(view->GetClientSize()) {
        EXPECT_TRUE(view->renderFrame());
        rgb.resize(static_cast<size_t>(size.x) * size.y * 3);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, size.x, size.y, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    }
    bool inside(const wxPoint& at) const { return at.x >= 0 && at.y >= 0 && at.x < size.x && at.y < size.y; }
    // Something other than the white background within `radius` pixels of the client point.
    bool drawnNear(const wxPoint& at, int radius) const {
        for (int y = std::max(at.y - radius, 0); y <= std::min(at.y + radius, size.y - 1); ++y)
            for (int x = std::max(at.x - radius, 0); x <= std::min(at.x + radius, size.x - 1); ++x) {
                const unsigned char* p = &rgb[(static_cast<size_t>(size.y - 1 - y) * size.x + x) * 3];
                if (p[0] + p[1] + p[2] < 3 * 250)
                    return true;
            }
        return false;
    }
    wxSize size;
    std::vector<unsigned char> rgb;
};

void finishAnimation(NGLWidget* view) {
    for (int i = 0; i < 200 && view->animationStep() < kAiCameraAnimSteps; ++i)
        view->onAnimationStep();
}

class LvScreenFitTest : public LvFrameTest {
protected:
    void SetUp() override {
        LvFrameTest::SetUp();
        ASSERT_TRUE(openSample());
        ASSERT_TRUE(chooseFirstSequence());
    }
};

} // namespace

TEST_F(LvScreenFitTest, LargestDialogsOpenOnTheScreenWithTheirButtons) {
    AiPromptScript script(lvFailPrompt);
    AiControlArea* area = frame()->controlPane();
    CYCumulData& model = frame()->model();

    guiTest::driveModal(fitsThenPress("lumvar_fit_casting_sequence.png", wxID_CANCEL),
                        [&] { command(AiFrameId_CastingSequence); });

    frame()->showPane(kLvPaneCastYard);
    wxListCtrl* moulds = frame()->castYardTab()->list(AiCastYardList_Moulds);
    ASSERT_GT(moulds->GetItemCount(), 0);
    moulds->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    guiTest::driveModal(fitsThenPress("lumvar_fit_mould_setup.png", wxID_CANCEL),
                        [&] { frame()->castYardTab()->onCommand(AiCastYard_EditMould); });

    // The items of every segment: the joint table's Info button is reachable too.
    guiTest::driveModal({[](wxDialog& d) {
                             std::vector<wxWindow*> buttons;
                             collectButtons(&d, {"Info", "OK"}, buttons);
                             EXPECT_EQ(buttons.size(), 2u);
                             EXPECT_TRUE(guiTest::fitsScreenWithTheseButtons(&d, buttons));
                             EXPECT_TRUE(guiTest::showsWholeContent(&d));
                             guiTest::saveScreenPart(&d, "lumvar_fit_all_data.png");
                         },
                         [](wxDialog& d) { guiTest::pressButton(&d, wxID_OK); }},
                        [&] { guiTest::pressButton(area, AiControl_AllData); });

    // The first segment's steps up to its as-cast report.
    ASSERT_GE(model.m_slotCount, 2);
    FinSegment* first = model.m_slots[0];
    for (int step = 0; step < 8 && first->m_state < FinSegState_AsCast; ++step) {
        guiTest::pressButton(area, AiControl_Next);
        ASSERT_TRUE(area->isStepOpen()) << "step " << step;
        if (area->openStepKind() == FinSegState_AsCast)
            break;
        guiTest::pressButton(area, AiControl_Accept);
    }
    ASSERT_EQ(area->openStepKind(), FinSegState_AsCast);
    guiTest::pressButton(frame()->stepSeqItems(), kCyStepSeqSetIdealId);
    guiTest::driveModal(fitsThenPress("lumvar_fit_casting_report.png", wxID_CANCEL),
                        [&] { guiTest::pressButton(area, AiControl_Accept); });
    ASSERT_TRUE(area->isStepOpen());
    guiTest::pressButton(area, AiControl_Cancel);

    // The pre-cast survey of the second segment, aligned in its mould.
    FinSegment* second = model.m_slots[1];
    first->m_state = FinSegState_AsCast;
    second->m_state = FinSegState_AlignMould;
    area->updateCurrentSegment();
    guiTest::driveModal(fitsThenPress("lumvar_fit_precast_survey.png", wxID_CANCEL),
                        [&] { guiTest::pressButton(area, AiControl_PreCastAdd); });
    EXPECT_EQ(script.remaining(), 0);
}

TEST_F(LvScreenFitTest, AStoredPlaceBeyondTheScreenOpensInside) {
    // The running frame stores its own place when it closes.
    closeFrame();
    guiTest::storeFramePlacement(kLumVarRegKey, 3000, 100, 700, 600);
    AiFrame* placed = frame();
    EXPECT_TRUE(wxRect(0, 0, 1280, 1024).Contains(placed->GetRect()));
    EXPECT_EQ(placed->GetSize(), wxSize(kLvFirstStartWidth, kLvFirstStartHeight)) << "the first-start size";
    closeFrame();
    AiRegKey key(kLumVarRegKey);
    key.deleteValue("MainFrameMaximized");
}

namespace {

// The window's rectangle in the client coordinates of an outer window, from the positions the layout gave (GTK moves
// the windows on the screen later).
wxRect rectInside(wxWindow* outer, wxWindow* window) {
    wxRect rect(wxPoint(0, 0), window->GetSize());
    for (wxWindow* w = window; w && w != outer; w = w->GetParent())
        rect.Offset(w->GetPosition());
    return rect;
}

// Whether each command of the control area lies whole inside the area, the frame and the screen.
testing::AssertionResult commandsWhole(AiFrame* frame) {
    AiControlArea* area = frame->controlPane();
    const wxRect shown(rectInside(frame, area).GetPosition(), area->GetClientSize());
    const wxRect client(frame->GetClientSize());
    const wxRect screen(-frame->GetPosition().x, -frame->GetPosition().y, 1280, 1024);
    for (int id :
         {AiControl_Next, AiControl_Accept, AiControl_Cancel, AiControl_Correct, AiControl_Clear, AiControl_PreCastAdd,
          AiControl_PreCastEdit, AiControl_PostCastAdd, AiControl_PostCastEdit, AiControl_ViewCastYard}) {
        const wxRect button = rectInside(frame, area->button(id));
        if (!shown.Contains(button) || !client.Contains(button) || !screen.Contains(button))
            return testing::AssertionFailure()
                   << "\"" << area->button(id)->GetLabel().utf8_str() << "\" at x " << button.x << ".."
                   << button.GetRight() << ", the control area " << shown.x << ".." << shown.GetRight()
                   << ", the frame's client 0.." << client.GetRight() << ", sash "
                   << frame->splitter()->GetSashPosition();
    }
    return testing::AssertionSuccess();
}

// The frame at this size as a window manager sizes it (maximised: the whole screen), laid out.
void sizeAs(AiFrame* frame, const wxSize& size) {
    frame->SetSize(wxRect(wxPoint(0, 0), size));
    frame->Layout();
    guiTest::flushEvents();
}

} // namespace

// The control area keeps every command whole at the first-start size, maximised, restored, and started on a stored
// sash that no longer fits (maximised, or on a smaller frame).
TEST_F(LvScreenFitTest, EveryCommandStaysWholeMaximisedRestoredAndOnAStoredSash) {
    const wxSize first(kLvFirstStartWidth, kLvFirstStartHeight), screen(1280, 1024);
    guiTest::flushEvents();
    EXPECT_EQ(frame()->GetSize(), first);
    EXPECT_TRUE(commandsWhole(frame())) << "first start";
    guiTest::saveScreenshot(frame(), "lumvar_first_start.png");
    sizeAs(frame(), screen);
    EXPECT_TRUE(commandsWhole(frame())) << "maximised";
    guiTest::saveScreenshot(frame(), "lumvar_maximised.png");
    sizeAs(frame(), first);
    EXPECT_TRUE(commandsWhole(frame())) << "restored";

    const struct {
        const char* name;
        bool maximized;
        wxSize size;
        int sash;
    } cases[] = {{"maximised, sash 777", true, screen, 777},
                 {"maximised, sash 1270", true, screen, 1270},
                 {"800 wide, sash 777", false, wxSize(800, 600), 777}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        closeFrame();
        {
            AiRegKey key(kLumVarRegKey);
            key.create();
            key.setNumber("MainFrameMaximized", c.maximized ? 1 : 0);
            key.setNumber("MainFramePosX", 0);
            key.setNumber("MainFramePosY", 0);
            key.setNumber("MainFrameSizeX", c.size.x);
            key.setNumber("MainFrameSizeY", c.size.y);
            key.setNumber("GeneralSash", c.sash);
        }
        guiTest::flushEvents();
        // Xvfb has no window manager to maximise the frame: it gets the screen as one would give it.
        if (c.maximized)
            sizeAs(frame(), c.size);
        guiTest::flushEvents();
        EXPECT_EQ(frame()->GetSize(), c.size);
        EXPECT_TRUE(commandsWhole(frame()));
        EXPECT_LE(frame()->splitter()->GetSashPosition(), c.sash) << "a sash that does not fit is clamped";
        sizeAs(frame(), first);
        EXPECT_TRUE(commandsWhole(frame())) << "restored";
    }
    closeFrame();
    AiRegKey key(kLumVarRegKey);
    key.deleteValue("MainFrameMaximized");
}

// The global view is the size of what the pane shows, so its fit shows the whole sample bridge there: at the
// first-start size and on a 1280 x 1024 screen.
TEST_F(LvScreenFitTest, TheGlobalViewShowsTheWholeBridgeWhereThePaneIsVisible) {
    const struct {
        const char* shot;
        wxSize size;
    } cases[] = {{"lumvar_global_view_first_start.png", wxSize(kLvFirstStartWidth, kLvFirstStartHeight)},
                 {"lumvar_global_view_1280.png", wxSize(1280, 1024)}};
    frame()->showPane(0);
    AiGeneralTab* pane = frame()->generalTab();
    MainGlWidget* view = pane->glView();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shot);
        frame()->SetSize(wxRect(wxPoint(0, 0), c.size));
        frame()->Layout();
        guiTest::flushEvents();
        pane->Scroll(0, 0);
        const wxRect visible(pane->GetScreenPosition(), pane->GetClientSize());
        const wxRect canvas(view->GetScreenPosition(), view->GetClientSize());
        ASSERT_GT(canvas.width, 20);
        EXPECT_TRUE(visible.Contains(canvas))
            << "pane " << visible.x << "+" << visible.width << ", view " << canvas.x << "+" << canvas.width;

        view->fitAll();
        ASSERT_TRUE(view->renderFrame());
        const int w = canvas.width, h = canvas.height;
        std::vector<unsigned char> rgb(static_cast<size_t>(w) * h * 3);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
        int left = w, right = -1;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const unsigned char* p = &rgb[(static_cast<size_t>(y) * w + x) * 3];
                if (p[0] + p[1] + p[2] < 3 * 250) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        // The bridge, its longest extent fitted to the view's width, spans most of it.
        EXPECT_GT(right - left, w / 2) << left << ".." << right << " of " << w;
        view->Refresh();
        guiTest::flushEvents();
        guiTest::saveScreenshot(frame(), c.shot);
    }
}

// Fit View pressed right after a resize fits the canvas as it is now, not as it was last drawn: the sample's first
// and last segments (Bridge2's end) are drawn inside it, growing, narrowing and shrinking the frame.
TEST_F(LvScreenFitTest, FitViewRightAfterAResizeShowsTheBridgeEnds) {
    frame()->showPane(0);
    AiGeneralTab* pane = frame()->generalTab();
    MainGlWidget* view = pane->glView();
    // The segments whose casting curves reach furthest along x, by the fit's own box of each.
    const FinSegment* ends[2] = {nullptr, nullptr};
    AiPoint3D endCentres[2];
    double reach[2] = {1e300, -1e300};
    for (const FinSegment* segment : model().m_castYard.m_segments) {
        AiPoint3D lo(1e10, 1e10, 1e10), hi(-1e10, -1e10, -1e10);
        mainGlExtendFitBox(*segment, lo, hi);
        if (lo.x < reach[0]) {
            reach[0] = lo.x;
            ends[0] = segment;
            endCentres[0] = (lo + hi) * 0.5;
        }
        if (hi.x > reach[1]) {
            reach[1] = hi.x;
            ends[1] = segment;
            endCentres[1] = (lo + hi) * 0.5;
        }
    }
    ASSERT_TRUE(ends[0] && ends[1] && ends[0] != ends[1]);
    for (const wxSize& size : {wxSize(1280, 1024), wxSize(1280, 560), wxSize(500, 500)}) {
        SCOPED_TRACE(std::to_string(size.x) + " x " + std::to_string(size.y));
        // Drawn at the size before; nothing paints between the resize and the press.
        guiTest::flushEvents();
        ASSERT_TRUE(view->renderFrame());
        frame()->SetSize(wxRect(wxPoint(0, 0), size));
        frame()->Layout();
        guiTest::pressButton(pane, AiGeneralTab_FitView);
        finishAnimation(view);
        guiTest::flushEvents();
        const DrawnPicture picture(view);
        for (int e = 0; e < 2; ++e) {
            const wxPoint at = pixelOf(view, endCentres[e]);
            EXPECT_TRUE(picture.inside(at) && picture.drawnNear(at, 3))
                << ends[e]->m_name.text() << " at " << at.x << ", " << at.y << " of " << picture.size.x << " x "
                << picture.size.y;
        }
        // Every visible segment whole, its outline off the canvas's edges.
        const wxRect within(wxPoint(2, 2), picture.size - wxSize(4, 4));
        std::string cut;
        for (const FinSegment* segment : model().m_castYard.m_segments) {
            TTAiList<AiPoint3D> outline;
            if (segment->m_visible)
                segment->subSegmentPoints(outline);
            for (const AiPoint3D& p : outline)
                if (cut.empty() && !within.Contains(pixelOf(view, p)))
                    cut = segment->m_name.text();
        }
        EXPECT_EQ(cut, "") << "a segment reaches the edge of the canvas";
    }
}

namespace {

// The buttons, the grids and the multi-line texts that the pane shows, in window order.
void collectShown(wxWindow* window, std::vector<wxWindow*>& buttons, std::vector<wxGrid*>& grids,
                  std::vector<wxTextCtrl*>& texts) {
    for (wxWindow* child : window->GetChildren()) {
        if (!child->IsShown())
            continue;
        if (auto* grid = dynamic_cast<wxGrid*>(child)) {
            grids.push_back(grid);
            continue;
        }
        if (dynamic_cast<wxButton*>(child))
            buttons.push_back(child);
        auto* text = dynamic_cast<wxTextCtrl*>(child);
        if (text && text->IsMultiLine())
            texts.push_back(text);
        collectShown(child, buttons, grids, texts);
    }
}

std::string rectText(const wxRect& r) {
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
           std::to_string(r.height);
}

// Whether the window lies whole inside the visible part of each window around it up to the top-level one: in its
// rows only, or across too.
testing::AssertionResult wholeInView(wxWindow* window, bool across) {
    const wxRect rect = window->GetScreenRect();
    for (wxWindow* outer = window->GetParent(); outer; outer = outer->GetParent()) {
        wxRect visible(outer->ClientToScreen(wxPoint(0, 0)), outer->GetClientSize());
        if (!across) {
            visible.x = rect.x;
            visible.width = rect.width;
        }
        if (!visible.Contains(rect))
            return testing::AssertionFailure() << "\"" << window->GetLabel().utf8_str() << "\" at " << rectText(rect)
                                               << " is cut off by " << rectText(visible);
        if (outer->IsTopLevel())
            break;
    }
    return testing::AssertionSuccess();
}

// Whether the table shows its column labels and one whole row of cells (as high as the row, as wide as its first
// cell at least), and the windows around it inside the pane leave it whole.
testing::AssertionResult showsHeaderAndARow(wxGrid* grid, wxWindow* pane) {
    const int header = grid->GetColLabelSize();
    const int row = grid->GetNumberRows() > 0 ? grid->GetRowSize(0) : grid->GetDefaultRowSize();
    const int column = grid->GetNumberCols() > 0 ? grid->GetColSize(0) : 0;
    const int labels = grid->GetGridColLabelWindow()->GetClientSize().y;
    const wxSize cells = grid->GetGridWindow()->GetClientSize();
    if (header <= 0 || labels < header || cells.y < row || cells.x < column)
        return testing::AssertionFailure() << grid->GetName().utf8_str() << ": labels " << labels << " of " << header
                                           << " px high, cells " << cells.x << " x " << cells.y << " px for a row "
                                           << row << " px high, a first cell " << column << " px wide";
    for (wxWindow* inner = grid; inner->GetParent() != pane; inner = inner->GetParent()) {
        const wxRect room(wxPoint(0, 0), inner->GetParent()->GetClientSize());
        if (!room.Contains(inner->GetRect()))
            return testing::AssertionFailure() << grid->GetName().utf8_str() << ": " << rectText(inner->GetRect())
                                               << " is cut off by its parent's " << rectText(room);
    }
    return testing::AssertionSuccess();
}

// Whether a multi-line text shows each of its lines.
testing::AssertionResult showsEveryLine(wxTextCtrl* text) {
    // The empty line after a last line break does not count.
    const int lines = text->GetNumberOfLines() - (text->GetValue().EndsWith("\n") ? 1 : 0);
    const int height = text->GetClientSize().y;
    if (height >= lines * text->GetCharHeight())
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << height << " px for " << lines << " lines of " << text->GetCharHeight()
                                       << " px: \"" << text->GetValue().utf8_str() << "\"";
}

// Turns the wheel over the table one notch at a time until nothing moves; the buttons wholly shown on the way (in
// their rows only, or across too) are taken out of `unreached`. Nothing moves sideways.
void wheelToTheEnd(wxScrolledWindow* pane, wxGrid* grid, int notches, bool across, std::vector<wxWindow*>& unreached) {
    wxPoint paneAt(-1, -1), gridAt(-1, -1);
    for (int turn = 0; turn < 500; ++turn) {
        guiTest::flushEvents();
        unreached.erase(std::remove_if(unreached.begin(), unreached.end(),
                                       [&](wxWindow* button) { return bool(wholeInView(button, across)); }),
                        unreached.end());
        if (pane->GetViewStart() == paneAt && grid->GetViewStart() == gridAt)
            return;
        paneAt = pane->GetViewStart();
        gridAt = grid->GetViewStart();
        guiTest::turnWheel(grid->GetGridWindow(), notches);
        ASSERT_EQ(pane->GetViewStart().x, paneAt.x) << "the pane moved sideways";
        ASSERT_EQ(grid->GetViewStart().x, gridAt.x) << grid->GetName().utf8_str() << " moved sideways";
    }
    ADD_FAILURE() << "the wheel does not come to an end";
}

// The text fields that the pane shows.
std::vector<wxTextCtrl*> shownFields(wxWindow* window) {
    std::vector<wxTextCtrl*> fields;
    for (wxWindow* child : window->GetChildren()) {
        if (!child->IsShown() || dynamic_cast<wxGrid*>(child))
            continue;
        if (auto* text = dynamic_cast<wxTextCtrl*>(child))
            fields.push_back(text);
        const std::vector<wxTextCtrl*> inner = shownFields(child);
        fields.insert(fields.end(), inner.begin(), inner.end());
    }
    return fields;
}

// Whether the window lies within the pane's view across (up and down the pane may scroll).
testing::AssertionResult withinAcross(wxWindow* window, wxWindow* pane) {
    const wxRect rect = window->GetScreenRect();
    const int left = pane->ClientToScreen(wxPoint(0, 0)).x, right = left + pane->GetClientSize().x;
    if (rect.x >= left && rect.GetRight() < right)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "x " << rect.x << ".." << rect.GetRight() << " beyond the view's " << left
                                       << ".." << right - 1;
}

class LvStepPaneFitTest : public LvFrameTest {};

} // namespace

// Every step pane in a frame filling a 1280 x 1024 screen and at the first-start size: each table shows its column
// labels and one whole row of cells, each information text all its lines; the wheel over any table, turned down
// until nothing moves and then up, brings every button of the pane wholly into view (at the first-start size into
// its rows), scrolling the table to its end and then the pane, never sideways.
TEST_F(LvStepPaneFitTest, TablesShowARowAndTheWheelOverEachReachesEveryButton) {
    ASSERT_TRUE(openSample());
    ASSERT_TRUE(chooseFirstSequence());
    AiControlArea* area = frame()->controlPane();
    CYCumulData& model = frame()->model();
    ASSERT_GE(model.m_slotCount, 2);
    const struct {
        const char* shot;
        int slot; // the segments before it are cast
        int state;
        int reqPre;
        int reqPost;
        int pane;
        bool primitive; // the segment has no secondary bulkhead
    } cases[] = {
        {"setting_out", 1, FinSegState_SettingOut, 0, 0, 2, false},
        {"align", 0, FinSegState_SettingOut, 0, 0, kLvPaneSetAlign, false},
        {"align_conjugate", 1, FinSegState_SettingOutConf, 0, 0, kLvPaneSetAlign, false},
        {"precast_survey", 0, FinSegState_AlignMould, 1, 0, kLvPanePreCastSurvey, false},
        {"precast_survey_conjugate", 1, FinSegState_AlignMould, 1, 0, kLvPanePreCastSurvey, false},
        {"as_cast", 0, FinSegState_AlignMould, 0, 0, kLvPaneStepSeq, false},
        {"as_cast_primitive", 0, FinSegState_AlignMould, 0, 0, kLvPaneStepSeq, true},
        {"as_cast_conjugate", 1, FinSegState_AlignMould, 0, 0, kLvPaneStepSeq, false},
        {"postcast_survey", 0, FinSegState_AsCast, 0, 1, kLvPanePostCastSurvey, false},
    };
    // The pane of the first-start size is narrower than some of its buttons: there the wheel need bring them
    // wholly into their rows only.
    const struct {
        const char* name;
        wxSize size;
        bool across;
    } sizes[] = {{"1280", wxSize(1280, 1024), true},
                 {"first_start", wxSize(kLvFirstStartWidth, kLvFirstStartHeight), false}};
    for (const auto& s : sizes) {
        frame()->SetSize(wxRect(wxPoint(0, 0), s.size));
        frame()->Layout();
        guiTest::flushEvents();
        for (const auto& c : cases) {
            const std::string shot = std::string("lumvar_pane_") + c.shot + "_" + s.name + ".png";
            SCOPED_TRACE(shot);
            for (int i = 0; i <= c.slot; ++i) {
                FinSegment* segment = model.m_slots[i];
                segment->m_state = i < c.slot ? FinSegState_AsCast : c.state;
                segment->m_reqSurvPreCast = i < c.slot ? 0 : c.reqPre;
                segment->m_reqSurvPostCast = i < c.slot ? 0 : c.reqPost;
            }
            FinSegment* segment = model.m_slots[c.slot];
            const AIString jointBH = segment->m_jointBHName;
            if (c.primitive)
                segment->m_jointBHName = "Primitive";
            area->updateCurrentSegment();
            guiTest::pressButton(area, AiControl_Next);
            segment->m_jointBHName = jointBH;
            ASSERT_TRUE(area->isStepOpen());
            auto* pane = dynamic_cast<wxScrolledWindow*>(frame()->pane(c.pane));
            ASSERT_NE(pane, nullptr);
            ASSERT_TRUE(pane->IsShown());
            guiTest::flushEvents();
            std::vector<wxWindow*> buttons;
            std::vector<wxGrid*> grids;
            std::vector<wxTextCtrl*> texts;
            collectShown(pane, buttons, grids, texts);
            ASSERT_FALSE(buttons.empty());
            for (wxGrid* grid : grids)
                EXPECT_TRUE(showsHeaderAndARow(grid, pane));
            for (wxTextCtrl* text : texts)
                EXPECT_TRUE(showsEveryLine(text));
            // On a full screen no pane is wider than its view: every field lies within it across.
            if (s.across)
                for (wxTextCtrl* field : shownFields(pane))
                    EXPECT_TRUE(withinAcross(field, pane)) << "\"" << field->GetValue().utf8_str() << "\"";
            for (wxGrid* grid : grids) {
                SCOPED_TRACE(grid->GetName().utf8_str().data());
                pane->Scroll(0, 0);
                grid->Scroll(0, 0);
                std::vector<wxWindow*> unreached = buttons;
                wheelToTheEnd(pane, grid, -1, s.across, unreached);
                wheelToTheEnd(pane, grid, 1, s.across, unreached);
                for (wxWindow* button : unreached)
                    EXPECT_TRUE(wholeInView(button, s.across)) << "never wholly shown";
            }
            if (!grids.empty())
                wheelToTheEnd(pane, grids.back(), -1, s.across, buttons);
            guiTest::saveScreenshot(frame(), shot);
            guiTest::pressButton(area, AiControl_Cancel);
        }
    }
}
