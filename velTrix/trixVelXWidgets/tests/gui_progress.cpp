#include "gui_progress.h"

#include "ai_panekeys.h"
#include "gui_harness.h"

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <utility>

namespace guiTest {

namespace {

// Some control in the window takes a click: it is enabled and is not the one with the keys (whose keys the progress
// window refuses) nor around it.
bool controlTakesInput(wxWindow* window, const wxWindow* focus) {
    for (wxWindow* child : window->GetChildren()) {
        if (child->IsTopLevel() || !child->IsEnabled() || child == focus)
            continue;
        if (!aiIsInside(focus, child) || controlTakesInput(child, focus))
            return true;
    }
    return false;
}

bool takesInput(wxWindow* frame) {
    return frame->IsEnabled() && (frame->GetChildren().empty() || controlTakesInput(frame, wxWindow::FindFocus()));
}

} // namespace

ProgressRecorder::ProgressRecorder(wxWindow* frame, const wxString& cancelAt)
    : m_frame(frame), m_cancelAt(cancelAt), m_formerDelay(AiProgressWindow::setShowAfter(0)) {
    m_formerObserver = AiProgressWindow::setObserver([this](AiProgressWindow& progress) {
        const wxWindow* button = progress.window() ? progress.window()->FindWindow(wxID_CANCEL) : nullptr;
        m_seen.push_back(
            {progress.stepText(), progress.isShown(), wxIsBusy(), takesInput(m_frame), button && button->IsEnabled()});
        for (auto& action : m_actions)
            if (action.first == progress.stepText() && action.second)
                std::exchange(action.second, nullptr)();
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

void ProgressRecorder::atStep(const wxString& step, std::function<void()> action) {
    m_actions.emplace_back(step, std::move(action));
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

PostedInputProbe::PostedInputProbe(wxWindow* frame) : m_frame(frame), m_commandId(wxWindow::NewControlId()) {
    frame->Bind(wxEVT_CLOSE_WINDOW, &PostedInputProbe::onClose, this);
    frame->Bind(wxEVT_MENU, &PostedInputProbe::onCommand, this, m_commandId);
}

PostedInputProbe::~PostedInputProbe() {
    if (!m_frame)
        return;
    m_frame->Unbind(wxEVT_CLOSE_WINDOW, &PostedInputProbe::onClose, this);
    m_frame->Unbind(wxEVT_MENU, &PostedInputProbe::onCommand, this, m_commandId);
}

void PostedInputProbe::post() {
    ASSERT_TRUE(m_frame);
    ++posted;
    // Both come at the toolkit's next turn, as from the desktop: inside the work if it lets them.
    postWindowManagerClose(m_frame);
    wxWeakRef<wxWindow> frame = m_frame;
    const int id = m_commandId;
    runAtNextToolkitTurn([frame, id] {
        if (!frame)
            return;
        wxCommandEvent command(wxEVT_MENU, id);
        command.SetEventObject(frame);
        frame->ProcessWindowEvent(command);
    });
}

void PostedInputProbe::onClose(wxCloseEvent& event) {
    ++(AiProgressWindow::openCount() > 0 ? closesInside : closesAfter);
    if (event.CanVeto())
        event.Veto();
}

void PostedInputProbe::onCommand(wxCommandEvent&) {
    if (AiProgressWindow::openCount() > 0)
        ++commandsInside;
}

void PostedInputProbe::expectAnsweredAfterTheWork() const {
    EXPECT_GT(posted, 0) << "nothing was posted: the step did not come";
    EXPECT_EQ(closesInside, 0) << "a close request was answered inside the work";
    EXPECT_EQ(closesAfter, posted) << "a close request was lost";
    EXPECT_EQ(commandsInside, 0) << "a menu command ran inside the work";
}

void cancelAtEachStep(wxWindow* frame, const std::vector<wxString>& steps, const std::function<void()>& command,
                      const std::function<void()>& kept) {
    for (size_t at = 0; at < steps.size(); ++at) {
        SCOPED_TRACE(steps[at]);
        PostedInputProbe probe(frame);
        {
            ProgressRecorder progress(frame, steps[at]);
            progress.atStep(steps[at], [&] { probe.post(); });
            command();
            EXPECT_EQ(progress.steps(), std::vector<wxString>(steps.begin(), steps.begin() + at + 1));
            progress.expectShownBusyAndModal();
        }
        expectProgressGone(frame);
        probe.expectAnsweredAfterTheWork();
        kept();
    }
}

void expectProgressGone(wxWindow* frame) {
    flushEvents();
    EXPECT_FALSE(wxIsBusy());
    EXPECT_TRUE(takesInput(frame));
    for (wxWindow* top : wxTopLevelWindows)
        EXPECT_FALSE(top->IsKindOf(wxCLASSINFO(wxDialog)) && top->GetLabel() == "Open Project")
            << "a progress window is left";
}

} // namespace guiTest
