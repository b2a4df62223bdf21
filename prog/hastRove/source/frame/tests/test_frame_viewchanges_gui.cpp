// The 3D view builds its picture again only when told: every command of the frame and its panes that changes what the
// view shows tells the model, which tells the view, and the next paint shows the change, as a fresh start on the saved
// file shows it. After a navigation step the view rests: no paint or tick follows the step's own.
#include "ai_glhelpers.h"
#include "ai_prompt.h"
#include "ai_valuectrls.h"
#include "frame/ai_controlarea.h"
#include "frame/ai_frame.h"
#include "frame/tests/hr_frame_fixture.h"
#include "gui_harness.h"
#include "model/hr_data.h"
#include "views/hr_generaltab.h"
#include "views/hr_mainglwidget.h"

#include <GL/gl.h>
#include <gtest/gtest.h>
#include <wx/eventfilter.h>
#include <wx/evtloop.h>
#include <wx/utils.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// What a paint drew, as far as a change of the scene shows in it.
struct Picture {
    long long points = 0;
    long long lineVertices = 0;
    AiPoint3D lo, hi;
    bool operator==(const Picture& o) const {
        return points == o.points && lineVertices == o.lineVertices && lo.x == o.lo.x && lo.y == o.lo.y &&
               lo.z == o.lo.z && hi.x == o.hi.x && hi.y == o.hi.y && hi.z == o.hi.z;
    }
};

class HRViewChangesTest : public HRFrameFixture {
public:
    AiGeneralTab* tab() { return dynamic_cast<AiGeneralTab*>(m_frame->data().GeneralPane); }
    AiControlArea* area() { return dynamic_cast<AiControlArea*>(m_frame->data().ControlArea); }
    MainGlWidget* view() { return tab()->glView(); }
    AiFrame* frame() { return m_frame; }
    bool run(int id) { return command(id); }

    Picture paint() {
        Picture p;
        EXPECT_TRUE(view()->renderFrame());
        const HRFrameCounts counts = view()->frameCounts();
        p.points = counts.points;
        p.lineVertices = counts.lineVertices;
        p.lo = view()->collectedBoxMin();
        p.hi = view()->collectedBoxMax();
        return p;
    }
    // The project saved and opened in a fresh frame: its view's pixels; the frame is closed with the test's.
    std::vector<unsigned char> freshPicture(const char* name) {
        const std::string saved = m_folder + "/" + name + ".hrb";
        EXPECT_TRUE(m_frame->saveToFile(wxString::FromUTF8(saved)));
        AiFrame* fresh = startAnother();
        fresh->SetSize(m_frame->GetSize());
        openThroughMenu(saved, fresh);
        guiTest::flushEvents();
        auto* freshTab = dynamic_cast<AiGeneralTab*>(fresh->data().GeneralPane);
        EXPECT_EQ(freshTab->glView()->GetClientSize(), view()->GetClientSize());
        const std::vector<unsigned char> rgb = hrViewPixels(freshTab->glView());
        fresh->Hide();
        return rgb;
    }
    // Options > Set layout sizes: a custom size of that many pixels, OK; the restart message answered.
    void layoutSizes(int pixels) {
        AiPromptScript script(hrFailOnPrompt);
        script.answer(AiPrompt_Message, wxID_OK);
        guiTest::driveModal({[pixels](wxDialog& dialog) {
                                 auto& sizes = dynamic_cast<AiRemoteWindowBase&>(dialog);
                                 AiCheckCtrl* custom = sizes.findCheckCtrl("AIWord_UseCustom");
                                 ASSERT_NE(custom, nullptr);
                                 if (!custom->GetValue())
                                     guiTest::clickCheckBox(custom);
                                 EXPECT_TRUE(sizes.setIntValue("AIWord_Custom", pixels));
                             },
                             hrPress(wxID_OK)},
                            [&] { run(AiFrameId_LayoutSizes); });
        EXPECT_EQ(script.remaining(), 0);
    }
    void choose(const char* name, const char* text) {
        AiComboBoxCtrl* combo = area()->findComboBoxCtrl(name);
        const int index = combo->FindString(text);
        ASSERT_GE(index, 0) << text;
        guiTest::selectComboItem(combo, index);
    }
};

} // namespace

TEST_F(HRViewChangesTest, EveryCommandThatChangesTheSceneShowsInTheNextPaint) {
    using Act = std::function<void(HRViewChangesTest&)>;
    const struct {
        const char* what;
        Act prepare; // before the picture compared with
        Act change;
        bool inTheFile; // a fresh start on the saved file shows it
    } cases[] = {
        {"a view switch", nullptr,
         [](HRViewChangesTest& t) { guiTest::clickCheckBox(t.tab()->findCheckCtrl(viewToggleKeyName(HRView_CrosSe))); },
         true},
        {"every segment hidden", nullptr,
         [](HRViewChangesTest& t) { guiTest::pressButton(t.tab(), AiGeneralTab_None); }, true},
        {"compare mode on", nullptr,
         [](HRViewChangesTest& t) { guiTest::clickCheckBox(t.area()->findCheckCtrl("NGL_View_DifAct")); }, false},
        {"exaggeration",
         [](HRViewChangesTest& t) {
             guiTest::clickCheckBox(t.area()->findCheckCtrl("NGL_View_DifAct"));
             t.choose("GeomSetDiff_Name", "AsPlanned");
         },
         [](HRViewChangesTest& t) {
             guiTest::moveSlider(t.area()->findCtrl("Exag_Name")->asLogBarCtrl()->getSlider(), 30);
         },
         false},
        {"the state shown", nullptr, [](HRViewChangesTest& t) { t.choose("GeomSetBase_Name", "ConstrSeq"); }, false},
        {"a component deleted", nullptr,
         [](HRViewChangesTest& t) {
             AIStringList names;
             names.append(t.frame()->data().componentAt(0)->Name, -1);
             AiPromptScript script(hrFailOnPrompt);
             script.answerLines(names).answer(AiPrompt_YesNo, wxID_OK);
             t.run(AiFrameId_DeleteComponents);
             EXPECT_EQ(script.remaining(), 0);
         },
         true},
        // The names in a larger font: the view shows it at once, not at its next paint. Last: the next start would
        // lay the windows out in the larger font.
        {"layout sizes",
         [](HRViewChangesTest& t) {
             if (!t.tab()->findCheckCtrl(viewToggleKeyName(HRView_SeName))->GetValue())
                 guiTest::clickCheckBox(t.tab()->findCheckCtrl(viewToggleKeyName(HRView_SeName)));
         },
         [](HRViewChangesTest& t) {
             const int font = aiGlutFontIndex();
             t.layoutSizes(24);
             EXPECT_NE(aiGlutFontIndex(), font) << "the names' font";
         },
         false},
    };
    openSample();
    guiTest::flushEvents();
    ASSERT_NE(tab(), nullptr);
    ASSERT_NE(area(), nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The change before was saved into a file of its own: the sample opens without the save question.
        frame()->updateTitle(false, true);
        openSample();
        guiTest::flushEvents();
        if (c.prepare)
            c.prepare(*this);
        const Picture before = paint();
        ASSERT_GT(before.points, 0);
        const std::vector<unsigned char> shownBefore = hrViewPixels(view());
        const int builds = view()->sceneBuilds();
        c.change(*this);
        const Picture after = paint();
        EXPECT_GT(view()->sceneBuilds(), builds);
        const std::vector<unsigned char> shown = hrViewPixels(view());
        EXPECT_TRUE(!(after == before) || shown != shownBefore);
        if (c.inTheFile)
            EXPECT_TRUE(shown == freshPicture(c.what)) << "a fresh start on the saved file";
    }
    // The font a start without stored sizes chooses.
    aiSetGlutFontBySize(getAiGuiScale());
}

namespace {

// The view's paints while it lives.
class ViewPaints : public wxEventFilter {
public:
    explicit ViewPaints(wxWindow* view) : m_view(view) { wxEvtHandler::AddFilter(this); }
    ~ViewPaints() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent& event) override {
        if (event.GetEventType() == wxEVT_PAINT && event.GetEventObject() == m_view)
            ++count;
        return Event_Skip;
    }
    int count = 0;

private:
    wxWindow* m_view;
};

// Whether the toolkit holds a part of the window to paint; the part is taken from it.
void sendKey(wxWindow* window, wxEventType type, int code) {
    wxKeyEvent event(type);
    event.m_keyCode = code;
    event.SetEventObject(window);
    window->ProcessWindowEvent(event);
}

std::vector<double> cameraOf(const AiViewParam3D& camera) {
    std::vector<double> values{camera.glTransLength, camera.cenPos.x, camera.cenPos.y, camera.cenPos.z};
    for (const AiPoint3D& d : camera.camViewDir)
        values.insert(values.end(), {d.x, d.y, d.z});
    return values;
}

} // namespace

// A rotate step (a drag or a held key), a wheel step and a Fit View passage each show in their own paints, and then
// the view rests: once the events are run out no tick of its animation is due, no paint of it is pending, and a step
// took its own paint and one more at most.
TEST_F(HRViewChangesTest, AfterANavigationStepTheViewRests) {
    openSample();
    guiTest::flushEvents();
    MainGlWidget* gl = view();
    ASSERT_NE(gl, nullptr);
    ASSERT_TRUE(gl->IsShownOnScreen());
    const int x = gl->GetClientSize().x / 2, y = gl->GetClientSize().y / 2;
    // The check sees a paint that is due.
    gl->Refresh(false);
    EXPECT_TRUE(guiTest::paintPending(gl));
    // The first click in the view gives it the keyboard focus and makes the window the active one, which the toolkit
    // shows by painting the whole window again: painted before the steps.
    guiTest::mouseEvent(gl, wxEVT_LEFT_DOWN, wxPoint(x, y), true);
    guiTest::mouseEvent(gl, wxEVT_LEFT_UP, wxPoint(x, y), false);
    for (int round = 0; round < 2; ++round) {
        guiTest::flushEvents();
        frame()->Update();
    }
    guiTest::flushEvents();
    // The passage's clock: its first tick is past its end.
    int clockCalls = 0;
    const struct {
        const char* what;
        int mostPaints;
        std::function<void()> step;
    } steps[] = {
        {"a drag of the rotate tool", 2,
         [&] {
             guiTest::mouseEvent(gl, wxEVT_MOTION, wxPoint(x, y), false);
             guiTest::mouseEvent(gl, wxEVT_LEFT_DOWN, wxPoint(x, y), true);
             guiTest::mouseEvent(gl, wxEVT_MOTION, wxPoint(x + 30, y + 10), true);
             guiTest::mouseEvent(gl, wxEVT_LEFT_UP, wxPoint(x + 30, y + 10), false);
         }},
        {"the rotate key held while the pointer moves", 2,
         [&] {
             guiTest::mouseEvent(gl, wxEVT_MOTION, wxPoint(x, y), false);
             // The press of the key takes the pointer where it is next.
             sendKey(gl, wxEVT_KEY_DOWN, WXK_F7);
             guiTest::mouseEvent(gl, wxEVT_MOTION, wxPoint(x, y), false);
             guiTest::mouseEvent(gl, wxEVT_MOTION, wxPoint(x - 30, y), false);
             sendKey(gl, wxEVT_KEY_UP, WXK_F7);
         }},
        {"a wheel step", 2, [&] { guiTest::turnWheel(gl, 1); }},
        // Its first step and its last, and one more.
        {"Fit View", 3,
         [&] {
             gl->setAnimationClock([&clockCalls] { return clockCalls++ == 0 ? 0.0 : 1e6; });
             guiTest::pressButton(tab(), AiGeneralTab_FitView);
             wxEventLoopBase* loop = wxEventLoopBase::GetActive();
             for (int tick = 0; loop && tick < 200 && gl->animationTimerRunning(); ++tick)
                 loop->Dispatch();
         }},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        const std::vector<double> before = cameraOf(*gl->camera());
        ViewPaints paints(gl);
        step.step();
        gl->Update();
        guiTest::flushEvents();
        EXPECT_NE(cameraOf(*gl->camera()), before);
        EXPECT_GE(paints.count, 1);
        EXPECT_LE(paints.count, step.mostPaints);
        EXPECT_FALSE(gl->animationTimerRunning());
        EXPECT_FALSE(guiTest::paintPending(gl));
        EXPECT_FALSE(wxIsBusy());
    }
    gl->setAnimationClock(nullptr);
}
