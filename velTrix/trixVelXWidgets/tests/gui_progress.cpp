#include "gui_progress.h"

#include "gui_harness.h"

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/utils.h>
#include <wx/window.h>

namespace guiTest {

ProgressRecorder::ProgressRecorder(wxWindow* frame, const wxString& cancelAt)
    : m_frame(frame), m_cancelAt(cancelAt), m_formerDelay(AiProgressWindow::setShowAfter(0)) {
    m_formerObserver = AiProgressWindow::setObserver([this](AiProgressWindow& progress) {
        m_seen.push_back({progress.stepText(), progress.isShown(), wxIsBusy(), m_frame->IsEnabled()});
        if (m_cancelAt.empty() || progress.stepText() != m_cancelAt)
            return;
        // The window's own button, pressed.
        wxWindow* cancel = progress.window() ? progress.window()->FindWindow(wxID_CANCEL) : nullptr;
        ASSERT_NE(cancel, nullptr) << "no Cancel button at " << m_cancelAt;
        wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
        click.SetEventObject(cancel);
        cancel->ProcessWindowEvent(click);
    });
}

ProgressRecorder::~ProgressRecorder() {
    AiProgressWindow::setObserver(m_formerObserver);
    AiProgressWindow::setShowAfter(m_formerDelay);
    flushEvents();
}

std::vector<wxString> ProgressRecorder::steps() const {
    std::vector<wxString> steps;
    for (const Seen& s : m_seen)
        steps.push_back(s.step);
    return steps;
}

void ProgressRecorder::expectShownBusyAndModal() const {
    for (const Seen& s : m_seen) {
        EXPECT_TRUE(s.shown) << s.step;
        EXPECT_TRUE(s.busy) << s.step;
        EXPECT_FALSE(s.frameTakesInput) << s.step << ": the frame takes no input while the progress shows";
    }
}

void expectProgressGone(wxWindow* frame) {
    flushEvents();
    EXPECT_FALSE(wxIsBusy());
    EXPECT_TRUE(frame->IsEnabled());
    for (wxWindow* top : wxTopLevelWindows)
        EXPECT_FALSE(top->IsKindOf(wxCLASSINFO(wxDialog)) && top->GetLabel() == "Open Project")
            << "a progress window is left";
}

} // namespace guiTest
