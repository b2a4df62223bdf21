// The 3D view builds its picture again only when told: every command of the frame and its panes that changes what the
// view shows tells it, and the next paint shows the change.
#include "ai_prompt.h"
#include "ai_valuectrls.h"
#include "frame/ai_controlarea.h"
#include "frame/ai_frame.h"
#include "frame/tests/hr_frame_fixture.h"
#include "gui_harness.h"
#include "model/hr_data.h"
#include "views/hr_generaltab.h"
#include "views/hr_mainglwidget.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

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
    } cases[] = {
        {"a view switch", nullptr,
         [](HRViewChangesTest& t) {
             guiTest::clickCheckBox(t.tab()->findCheckCtrl(viewToggleKeyName(HRView_CrosSe)));
         }},
        {"every segment hidden", nullptr,
         [](HRViewChangesTest& t) { guiTest::pressButton(t.tab(), AiGeneralTab_None); }},
        {"compare mode on", nullptr,
         [](HRViewChangesTest& t) { guiTest::clickCheckBox(t.area()->findCheckCtrl("NGL_View_DifAct")); }},
        {"exaggeration",
         [](HRViewChangesTest& t) {
             guiTest::clickCheckBox(t.area()->findCheckCtrl("NGL_View_DifAct"));
             t.choose("GeomSetDiff_Name", "AsPlanned");
         },
         [](HRViewChangesTest& t) {
             guiTest::moveSlider(t.area()->findCtrl("Exag_Name")->asLogBarCtrl()->getSlider(), 30);
         }},
        {"the state shown", nullptr, [](HRViewChangesTest& t) { t.choose("GeomSetBase_Name", "ConstrSeq"); }},
        {"a component deleted", nullptr,
         [](HRViewChangesTest& t) {
             AIStringList names;
             names.append(t.frame()->data().componentAt(0)->Name, -1);
             AiPromptScript script(hrFailOnPrompt);
             script.answerLines(names).answer(AiPrompt_YesNo, wxID_OK);
             t.run(AiFrameId_DeleteComponents);
             EXPECT_EQ(script.remaining(), 0);
         }},
    };
    openSample();
    guiTest::flushEvents();
    ASSERT_NE(tab(), nullptr);
    ASSERT_NE(area(), nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        openSample();
        guiTest::flushEvents();
        if (c.prepare)
            c.prepare(*this);
        const Picture before = paint();
        ASSERT_GT(before.points, 0);
        const int builds = view()->sceneBuilds();
        c.change(*this);
        const Picture after = paint();
        EXPECT_GT(view()->sceneBuilds(), builds);
        EXPECT_FALSE(after == before);
    }
}
