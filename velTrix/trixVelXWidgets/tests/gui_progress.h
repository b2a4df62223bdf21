// What the progress windows of a long command show, recorded at each step while a recorder lives, and Cancel pressed
// at a chosen step, so that a test checks the window by what it showed, not by how long the work took:
//
//     guiTest::ProgressRecorder progress(frame, "Reading the segments");  // Cancel pressed at that step
//     ... the open command ...
//     EXPECT_EQ(progress.steps(), (std::vector<wxString>{"Reading the file", ...}));
//     progress.expectShownBusyAndModal();
//     guiTest::expectProgressGone(frame);
#ifndef VELTRIX_TESTS_GUI_PROGRESS_H
#define VELTRIX_TESTS_GUI_PROGRESS_H

#include "ai_progresswindow.h"

#include <wx/string.h>

#include <vector>

class wxWindow;

namespace guiTest {

class ProgressRecorder {
public:
    // The windows show at their first step while the recorder lives; `cancelAt` names the step at which the window's
    // Cancel button is pressed (none when empty). `frame` is the window the command runs in.
    ProgressRecorder(wxWindow* frame, const wxString& cancelAt = wxString());
    ~ProgressRecorder();
    ProgressRecorder(const ProgressRecorder&) = delete;
    ProgressRecorder& operator=(const ProgressRecorder&) = delete;

    struct Seen {
        wxString step;
        bool shown;           // the progress window on screen
        bool busy;            // the busy cursor
        bool frameTakesInput; // the frame enabled
    };
    const std::vector<Seen>& seen() const { return m_seen; }
    std::vector<wxString> steps() const;
    // Every step showed the window and the busy cursor, the frame taking no input.
    void expectShownBusyAndModal() const;

private:
    wxWindow* m_frame;
    wxString m_cancelAt;
    std::vector<Seen> m_seen;
    AiProgressWindow::Observer m_formerObserver;
    int m_formerDelay;
};

// After the command: no busy cursor, the frame takes input again and no progress window is left.
void expectProgressGone(wxWindow* frame);

} // namespace guiTest

#endif
