// The log view on a display (Xvfb): what it shows after appends and resizes, what a user selects and copies.
#include <gtest/gtest.h>

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/frame.h>

#include "ai_logview.h"
#include "ai_popupmenu.h"
#include "gui_harness.h"

namespace {

// A shown frame whose whole client area is a log view of `lines` numbered lines ("line 0" ...), laid out.
class LogViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        frame = new wxFrame(guiTest::hostFrame(), wxID_ANY, "Log", wxPoint(0, 0), wxSize(400, 200));
        view = new AiLogView(frame);
        frame->Show();
        guiTest::flushEvents();
    }
    void TearDown() override {
        frame->Destroy();
        guiTest::flushEvents();
    }

    void appendLines(int from, int to) {
        for (int i = from; i < to; ++i)
            view->AppendText(wxString::Format("line %d\n", i));
    }
    wxString numbered(int from, int to) const {
        wxString text;
        for (int i = from; i < to; ++i)
            text << wxString::Format("line %d\n", i);
        return text;
    }
    bool lastLineShown() const { return view->firstShownLine() + view->shownLineCount() >= view->GetNumberOfLines(); }
    // The client position of a line's middle, at x.
    wxPoint atLine(int line, int x) const {
        int lineHeight = 0, w = 0;
        view->GetTextExtent("Ag", &w, &lineHeight);
        return view->CalcScrolledPosition(wxPoint(x, line * lineHeight + lineHeight / 2));
    }
    wxString clipboardText() {
        wxString text;
        if (wxTheClipboard->Open()) {
            wxTextDataObject data;
            if (wxTheClipboard->GetData(data))
                text = data.GetText();
            wxTheClipboard->Close();
        }
        return text;
    }

    wxFrame* frame = nullptr;
    AiLogView* view = nullptr;
};

TEST_F(LogViewTest, TheLastLineShowsAfterAppendsAndResizesUnlessTheUserScrolledUp) {
    appendLines(0, 500);
    guiTest::flushEvents();
    EXPECT_EQ(view->GetValue(), numbered(0, 500));
    EXPECT_EQ(view->GetNumberOfLines(), 501); // the empty line after the last '\n', as in a text control
    EXPECT_EQ(view->GetLineText(499), "line 499");
    ASSERT_GT(view->shownLineCount(), 2);
    EXPECT_GT(view->firstShownLine(), 0);
    EXPECT_TRUE(lastLineShown());

    // Wider and lower, then narrower: the text stays whole and its end in view.
    for (const wxSize& size : {wxSize(700, 300), wxSize(250, 150)}) {
        frame->SetSize(size);
        guiTest::flushEvents();
        EXPECT_TRUE(lastLineShown()) << size.x << "x" << size.y;
    }
    EXPECT_EQ(view->GetValue(), numbered(0, 500));

    // A user who scrolled up keeps reading where he is; back at the end, the view follows again.
    view->Scroll(-1, 10);
    appendLines(500, 600);
    guiTest::flushEvents();
    EXPECT_EQ(view->firstShownLine(), 10);
    view->showLastLine();
    appendLines(600, 610);
    guiTest::flushEvents();
    EXPECT_TRUE(lastLineShown());
    EXPECT_EQ(view->GetValue(), numbered(0, 610));

    // Text without an end of line continues the last line, as appended to a text control.
    view->AppendText("a");
    view->AppendText("b\nc");
    EXPECT_EQ(view->GetLineText(610), "ab");
    EXPECT_EQ(view->GetLineText(611), "c");
    view->Clear();
    guiTest::flushEvents();
    EXPECT_EQ(view->GetValue(), "");
    EXPECT_EQ(view->GetNumberOfLines(), 1);
}

TEST_F(LogViewTest, EveryColumnOfALongLineIsReachedByScrolling) {
    // Wide letters: wider than the characters' average that the page assumes before the line is drawn.
    const wxString wide(wxUniChar('W'), 300);
    view->AppendText(wide + "\nshort\n");
    guiTest::flushEvents();
    view->Refresh();
    view->Update();
    guiTest::flushEvents();
    int w = 0, h = 0;
    view->GetTextExtent(wide, &w, &h);
    EXPECT_GE(view->GetVirtualSize().x, w);
}

TEST_F(LogViewTest, ADragSelectsAndCopiesAsInATextControl) {
    appendLines(0, 5);
    guiTest::flushEvents();
    view->Scroll(0, 0);
    guiTest::flushEvents();

    // From the start of line 1 to beyond the end of line 3: the whole lines, with the breaks between them.
    guiTest::mouseEvent(view, wxEVT_LEFT_DOWN, atLine(1, 0), true);
    guiTest::mouseEvent(view, wxEVT_MOTION, atLine(2, 10), true);
    guiTest::mouseEvent(view, wxEVT_MOTION, atLine(3, 380), true);
    guiTest::mouseEvent(view, wxEVT_LEFT_UP, atLine(3, 380), false);
    EXPECT_EQ(view->GetStringSelection(), "line 1\nline 2\nline 3");
    EXPECT_TRUE(guiTest::pressKey(view, 'C', wxMOD_CONTROL));
    EXPECT_EQ(clipboardText(), "line 1\nline 2\nline 3");

    // A double click takes the word; Shift+click extends from where the selection started.
    guiTest::mouseDoubleClick(view, atLine(4, 0));
    EXPECT_EQ(view->GetStringSelection(), "line");
    guiTest::mouseClick(view, atLine(2, 0));
    guiTest::mouseClick(view, atLine(3, 0), wxMOUSE_BTN_LEFT, wxMOD_SHIFT);
    EXPECT_EQ(view->GetStringSelection(), "line 2\n");

    // Ctrl+A and the context menu's Copy: the whole text.
    EXPECT_TRUE(guiTest::pressKey(view, 'A', wxMOD_CONTROL));
    EXPECT_EQ(view->GetStringSelection(), numbered(0, 5));
    bool copyEnabled = false;
    const AiPopupMenuHook before = setAiPopupMenuHook([&copyEnabled](wxWindow*, wxMenu& menu) {
        copyEnabled = menu.IsEnabled(wxID_COPY);
        return static_cast<int>(wxID_COPY);
    });
    wxTheClipboard->Clear();
    guiTest::requestContextMenu(view, atLine(1, 5));
    setAiPopupMenuHook(before);
    guiTest::flushEvents();
    EXPECT_TRUE(copyEnabled);
    EXPECT_EQ(clipboardText(), numbered(0, 5));
}

} // namespace
