/*
 * Tests the widget that shows where a segment stands among its casting steps: four text rows for
 * the previous, the done, the next and the following step. The tests give it a segment, a state, a
 * mode and optionally a follower, then read back texts and background colours. The texts come from
 * segment, state and follower, the colours of the middle rows from the mode.
 */
#include "ai_valuectrls.h"
#include "frame/ai_cystepwidget.h"
#include "gui_harness.h"
#include "model/cy_finsegment.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>

namespace {

struct StepPanel {
    StepPanel() {
        window = new wxFrame(guiTest::hostFrame(), wxID_ANY, "Steps", wxPoint(0, 0), wxSize(400, 200));
        panel = new wxPanel(window);
        widget = new AiCyStepWidget(panel);
        // The widget is a sizer, so from here on the panel owns it and deletes it together with
        // itself.
        panel->SetSizer(widget);
        window->Show();
        window->Layout();
        guiTest::flushEvents();
    }
    ~StepPanel() {
        // The deletion is normally only queued; flushing the events carries it out before the next
        // test opens its window.
        window->Destroy();
        guiTest::flushEvents();
    }
    wxString shown(int row) const { return widget->rowCtrl(row)->GetValue(); }
    wxColour colour(int row) const { return widget->rowCtrl(row)->getBackgroundColour(); }

    wxFrame* window;
    wxPanel* panel;
    AiCyStepWidget* widget;
};

TEST(AiCyStepWidget, StepNames) {
    EXPECT_STREQ(cyStepName(0), "Casting Curve");
    EXPECT_STREQ(cyStepName(3), "Define Mould (Setting out - prepared)");
    EXPECT_STREQ(cyStepName(6), "Post-cast Survey");
    // The names cover 0 to 6; a number on either side gives a text and not a null pointer.
    EXPECT_STREQ(cyStepName(7), "unknown");
    EXPECT_STREQ(cyStepName(-1), "unknown");
}

TEST(AiCyStepWidget, RowsAroundTheState) {
    StepPanel p;
    FinSegment base(3.0, 1, 0);
    FinSegment cast(3.0, 1, 1);
    cast.m_state = 5;
    cast.m_finSegPre = &base;
    FinSegment follower(3.0, 1, 2);
    follower.m_finSegPre = &cast;

    const struct {
        const char* what;
        FinSegment* segment;
        int state;
        const FinSegment* follower;
        // Expected texts in row order. The loop below reads RowCount entries, so this array has to
        // grow with the rows.
        const char* rows[4];
    } cases[] = {
        {"base segment at the start",
         &base,
         0,
         nullptr,
         {"", "Casting Curve", "Setting Out - automatic", "Define Mould (Setting out - prepared)"}},
        {"cast, no surveys required, no follower",
         &cast,
         5,
         nullptr,
         {"Define Mould (Setting out - prepared)", "Casting", "", ""}},
        {"cast, with a follower",
         &cast,
         5,
         &follower,
         {"Define Mould (Setting out - prepared)", "Casting", "Setting Out - automatic", "Setting Out - confirmed"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        p.widget->setStepState(c.segment, c.state, AiCyStepMode_Show, c.follower);
        EXPECT_EQ(p.widget->getSegment(), c.segment);
        // A base segment in state 0 has no previous step and passes over the confirmed setting
        // out, as it has no pre-segment. A cast one shows state 3 directly before 5 because no
        // survey is required, and what comes next is taken from its follower, or is empty without
        // one.
        for (int row = 0; row < AiCyStepWidget::RowCount; ++row)
            EXPECT_EQ(p.shown(row).ToStdString(), c.rows[row]) << "row " << row;
    }

    // With a post-cast survey required the segment is not done after casting.
    cast.m_reqSurvPostCast = 1;
    // The same call without a follower gave an empty Next row above; only the required survey
    // makes the difference.
    p.widget->setStepState(&cast, 5, AiCyStepMode_Show, nullptr);
    EXPECT_EQ(p.shown(AiCyStepWidget::Next), "Post-cast Survey");
}

TEST(AiCyStepWidget, ModesColourTheLines) {
    StepPanel p;
    FinSegment base(3.0, 1, 0);
    const wxColour green(110, 255, 110), yellow(255, 255, 100), red(255, 110, 110), grey(200, 200, 200);

    // Segment and state stay the same in the calls up to clear(), so changes of colour come from
    // the mode alone.
    p.widget->setStepState(&base, 0, AiCyStepMode_Correct, nullptr);
    EXPECT_EQ(p.colour(AiCyStepWidget::Prev), green);
    EXPECT_EQ(p.colour(AiCyStepWidget::Done), red);
    EXPECT_EQ(p.colour(AiCyStepWidget::Next), yellow);
    EXPECT_EQ(p.colour(AiCyStepWidget::After), yellow);

    p.widget->setStepState(&base, 0, AiCyStepMode_Open, nullptr);
    EXPECT_EQ(p.colour(AiCyStepWidget::Done), green);
    EXPECT_EQ(p.colour(AiCyStepWidget::Next), red);

    // An unknown mode keeps the middle lines as they were.
    p.widget->setStepState(&base, 0, 7, nullptr);
    // Green and red are still those of the Open call before; after another mode the expected
    // colours would differ.
    EXPECT_EQ(p.colour(AiCyStepWidget::Done), green);
    EXPECT_EQ(p.colour(AiCyStepWidget::Next), red);

    p.widget->clear();
    EXPECT_EQ(p.widget->getSegment(), nullptr);
    for (int row = 0; row < AiCyStepWidget::RowCount; ++row) {
        EXPECT_EQ(p.colour(row), grey);
        EXPECT_EQ(p.shown(row), "");
    }

    // Fills the rows first, so that the null segment in the next call has something to remove.
    p.widget->setStepState(&base, 0, AiCyStepMode_Show, nullptr);
    p.widget->setStepState(nullptr, 0, AiCyStepMode_Show, nullptr);
    EXPECT_EQ(p.widget->getSegment(), nullptr);
    EXPECT_EQ(p.shown(AiCyStepWidget::Done), "");
}

} // namespace
