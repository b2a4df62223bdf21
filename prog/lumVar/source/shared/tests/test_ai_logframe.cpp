#include "ai_apphooks.h"
#include "gui_harness.h"
#include "shared/ai_logframe.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/log.h>
#include <wx/textctrl.h>

TEST(AiLogFrame, ShowsLogLinesLiterallyAndHidesOnTheCloseBox) {
    wxLog* before = wxLog::GetActiveTarget();
    auto* frame = new AiLogFrame(guiTest::hostFrame(), "TAZUlumVar logging frame");
    EXPECT_EQ(frame->GetTitle(), "TAZUlumVar logging frame");
    EXPECT_FALSE(frame->IsShown());

    aiLog("AiFrame::openFromFile error: %s", "C:\\100%d\\p.lvb");
    EXPECT_NE(frame->textCtrl()->GetValue().Find("AiFrame::openFromFile error: C:\\100%d\\p.lvb"), wxNOT_FOUND)
        << frame->textCtrl()->GetValue();

    // Below message level nothing is written.
    const wxLogLevel level = wxLog::GetLogLevel();
    wxLog::SetLogLevel(wxLOG_Warning);
    aiLog("not to be seen");
    wxLog::SetLogLevel(level);
    EXPECT_EQ(frame->textCtrl()->GetValue().Find("not to be seen"), wxNOT_FOUND);

    frame->Show();
    guiTest::flushEvents();
    guiTest::pressCloseBox(frame);
    guiTest::flushEvents();
    EXPECT_FALSE(frame->IsShown());
    frame->Show();
    EXPECT_NE(frame->textCtrl()->GetValue().Find("openFromFile"), wxNOT_FOUND);

    // Records that came while the window was hidden show before those that come after it shows.
    frame->Hide();
    aiLog("while hidden");
    frame->bringForward();
    aiLog("while shown");
    const wxString text = frame->textCtrl()->GetValue();
    EXPECT_NE(text.Find("while hidden"), wxNOT_FOUND) << text;
    EXPECT_LT(text.Find("while hidden"), text.Find("while shown")) << text;

    // Shown, the page takes what came at the next idle time, read or not; hidden, it keeps it until it shows.
    wxTextCtrl* page = nullptr;
    for (wxWindow* child : frame->GetChildren())
        if (!page)
            page = dynamic_cast<wxTextCtrl*>(child);
    ASSERT_NE(page, nullptr);
    aiLog("at the next idle time");
    wxTheApp->ProcessIdle();
    EXPECT_NE(page->GetValue().Find("at the next idle time"), wxNOT_FOUND);
    frame->Hide();
    aiLog("kept while hidden");
    wxTheApp->ProcessIdle();
    EXPECT_EQ(page->GetValue().Find("kept while hidden"), wxNOT_FOUND);
    frame->Show();
    EXPECT_NE(page->GetValue().Find("kept while hidden"), wxNOT_FOUND);

    // Gone with its page, the window hands the log back: later records must not reach a deleted control.
    delete frame;
    EXPECT_EQ(wxLog::GetActiveTarget(), before);
    aiLog("after the window");
}

// Two main windows in one process each have a log window, and either may go first. The log then goes to the one
// left, and after both to the target before them: no record reaches a deleted page, no target is left behind.
TEST(AiLogFrame, WindowsGoneInAnyOrderHandTheLogBack) {
    wxLog* before = wxLog::GetActiveTarget();
    for (const bool firstMadeGoesFirst : {true, false}) {
        SCOPED_TRACE(firstMadeGoesFirst ? "first made goes first" : "last made goes first");
        auto* first = new AiLogFrame(guiTest::hostFrame(), "TAZUlumVar logging frame");
        auto* second = new AiLogFrame(guiTest::hostFrame(), "TAZUhastRove logging frame");
        AiLogFrame* goesFirst = firstMadeGoesFirst ? first : second;
        AiLogFrame* stays = firstMadeGoesFirst ? second : first;
        delete goesFirst;
        aiLog("after one window");
        stays->Show();
        EXPECT_NE(stays->textCtrl()->GetValue().Find("after one window"), wxNOT_FOUND);
        delete stays;
        EXPECT_EQ(wxLog::GetActiveTarget(), before);
        aiLog("after both windows");
    }
}
