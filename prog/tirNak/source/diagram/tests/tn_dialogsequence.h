// Drives a command that opens one modal dialog after another (an entry dialog shown again after a refused name):
// whenever the application is idle while a modal dialog is open, the next step runs on it. Every step must
// either close its dialog or leave it to the next step; a dialog still open after the last step is ended and
// fails the test, as do steps left over.
#ifndef TIRNAK_DIAGRAM_TESTS_TN_DIALOGSEQUENCE_H
#define TIRNAK_DIAGRAM_TESTS_TN_DIALOGSEQUENCE_H

#include "gui_harness.h"

#include <wx/app.h>

#include <gtest/gtest.h>

namespace tndiagram {

struct DialogSequence {
    const std::vector<guiTest::Step>& steps;
    size_t next = 0;

    void onIdle(wxIdleEvent& event) {
        event.Skip();
        wxDialog* dialog = guiTest::currentModal();
        if (!dialog)
            return;
        if (next >= steps.size()) {
            ADD_FAILURE() << "a dialog was still open after the last step";
            dialog->EndModal(guiTest::kLeftOpen);
            return;
        }
        steps[next++](*dialog);
        event.RequestMore();
    }
};

inline void driveDialogs(const std::vector<guiTest::Step>& steps, const std::function<void()>& action) {
    DialogSequence sequence{steps};
    wxTheApp->Bind(wxEVT_IDLE, &DialogSequence::onIdle, &sequence);
    action();
    wxTheApp->Unbind(wxEVT_IDLE, &DialogSequence::onIdle, &sequence);
    EXPECT_EQ(sequence.next, steps.size()) << "steps left over";
}

} // namespace tndiagram

#endif
