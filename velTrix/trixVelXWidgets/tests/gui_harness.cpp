#include "gui_harness.h"

#include <cstdlib>
#include <memory>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/evtloop.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>

#ifndef VT_TEST_OUTPUT_DIR
#define VT_TEST_OUTPUT_DIR "."
#endif

namespace guiTest {
namespace {

wxFrame* s_hostFrame = nullptr;
wxGUIEventLoop* s_loop = nullptr;

void failOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond, const wxString& msg) {
    ADD_FAILURE() << "wx assertion in " << func.utf8_str() << " (" << file.utf8_str() << ":" << line
                  << "): " << cond.utf8_str() << " " << msg.utf8_str();
}

class WxEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // The accessibility bridge would look for a session bus that Xvfb runs lack.
        setenv("NO_AT_BRIDGE", "1", 0);
        static char name[] = "guitest";
        static char* argv[] = {name, nullptr};
        int argc = 1;
        wxApp::SetInstance(new wxApp);
        ASSERT_TRUE(wxEntryStart(argc, argv)) << "wx could not start: is there a display?";
        ASSERT_TRUE(wxTheApp->CallOnInit());
        wxSetAssertHandler(failOnAssert);
        delete wxLog::SetActiveTarget(new wxLogStderr);
        wxInitAllImageHandlers();
        // Pending() and Dispatch() need an active loop; modal dialogs run their own on top of it.
        s_loop = new wxGUIEventLoop;
        wxEventLoopBase::SetActive(s_loop);
        m_started = true;
    }

    void TearDown() override {
        if (!m_started)
            return;
        if (s_hostFrame) {
            s_hostFrame->Destroy();
            s_hostFrame = nullptr;
        }
        flushEvents();
        wxEventLoopBase::SetActive(nullptr);
        delete s_loop;
        s_loop = nullptr;
        wxTheApp->OnExit();
        wxEntryCleanup();
    }

private:
    bool m_started = false;
};

::testing::Environment* const s_environment = ::testing::AddGlobalTestEnvironment(new WxEnvironment);

} // namespace

wxFrame* hostFrame() {
    if (!s_hostFrame)
        s_hostFrame = new wxFrame(nullptr, wxID_ANY, "guiTest host", wxPoint(0, 0), wxSize(800, 600));
    return s_hostFrame;
}

void flushEvents() {
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    // Bounded: a window that asks for idle time on every round must not keep the test here for ever.
    for (int round = 0; round < 200; round++) {
        bool busy = false;
        while (loop && loop->Pending()) {
            loop->Dispatch();
            busy = true;
        }
        if (wxTheApp->HasPendingEvents()) {
            wxTheApp->ProcessPendingEvents();
            busy = true;
        }
        if (wxTheApp->ProcessIdle())
            busy = true;
        if (!busy)
            return;
    }
}

void typeText(wxTextCtrl* ctrl, const wxString& text) {
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it)
        ctrl->AppendText(wxString(*it));
}

void setText(wxTextCtrl* ctrl, const wxString& text) {
    ctrl->SetValue(text);
}

void clickCheckBox(wxCheckBox* box) {
    box->SetValue(!box->GetValue());
    wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
    event.SetEventObject(box);
    event.SetInt(box->GetValue() ? 1 : 0);
    box->GetEventHandler()->ProcessEvent(event);
}

void selectComboItem(wxComboBox* combo, int index) {
    combo->SetSelection(index);
    wxCommandEvent event(wxEVT_COMBOBOX, combo->GetId());
    event.SetEventObject(combo);
    event.SetInt(index);
    event.SetString(combo->GetString(index));
    combo->GetEventHandler()->ProcessEvent(event);
}

void moveSlider(wxSlider* slider, int position) {
    slider->SetValue(position);
    wxEventType types[] = {wxEVT_SCROLL_THUMBTRACK, wxEVT_SCROLL_CHANGED};
    for (wxEventType type : types) {
        wxScrollEvent event(type, slider->GetId(), slider->GetValue(), wxHORIZONTAL);
        event.SetEventObject(slider);
        slider->GetEventHandler()->ProcessEvent(event);
    }
}

void turnWheel(wxWindow* window, int notches) {
    wxMouseEvent event(wxEVT_MOUSEWHEEL);
    event.SetEventObject(window);
    event.SetId(window->GetId());
    event.m_wheelRotation = notches * 120;
    event.m_wheelDelta = 120;
    event.m_linesPerAction = 3;
    window->GetEventHandler()->ProcessEvent(event);
}

void loseFocus(wxWindow* window) {
    wxFocusEvent event(wxEVT_KILL_FOCUS, window->GetId());
    event.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(event);
}

void pressButton(wxWindow* window, int id) {
    wxWindow* found = window->FindWindow(id);
    wxButton* button = dynamic_cast<wxButton*>(found);
    if (!button) {
        ADD_FAILURE() << "no button with id " << id;
        return;
    }
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(event);
}

void pressCloseBox(wxWindow* window) {
    window->Close();
}

wxDialog* currentModal() {
    wxDialog* found = nullptr;
    for (wxWindowList::compatibility_iterator node = wxTopLevelWindows.GetFirst(); node; node = node->GetNext()) {
        wxDialog* dialog = dynamic_cast<wxDialog*>(node->GetData());
        if (dialog && dialog->IsModal())
            found = dialog; // the list holds the windows in the order of creation
    }
    return found;
}

namespace {

// One driven modal run. Steps are queued on the application one at a time; once the action returned the
// run is over and whatever is still queued does nothing.
struct ModalRun {
    std::vector<Step> steps;
    bool over = false;
    size_t done = 0;

    static void at(const std::shared_ptr<ModalRun>& run, size_t i) {
        if (run->over)
            return;
        wxDialog* dialog = currentModal();
        if (!dialog)
            return; // closed: driveModal reports steps that never ran
        if (i == run->steps.size()) {
            ADD_FAILURE() << "the dialog was still open after the last step";
            dialog->EndModal(kLeftOpen);
            return;
        }
        run->steps[i](*dialog);
        run->done = i + 1;
        wxTheApp->CallAfter([run, i] { at(run, i + 1); });
    }
};

} // namespace

void driveModal(const std::vector<Step>& steps, const std::function<void()>& action) {
    std::shared_ptr<ModalRun> run(new ModalRun);
    run->steps = steps;
    wxTheApp->CallAfter([run] { ModalRun::at(run, 0); });
    action();
    run->over = true;
    if (run->done < run->steps.size())
        ADD_FAILURE() << "the dialog closed after step " << run->done << " of " << run->steps.size();
}

int runModal(wxDialog& dialog, const std::vector<Step>& steps) {
    int result = kLeftOpen;
    driveModal(steps, [&dialog, &result] { result = dialog.ShowModal(); });
    return result;
}

wxString outputPath(const wxString& fileName) {
    return wxFileName(VT_TEST_OUTPUT_DIR, fileName).GetFullPath();
}

wxImage saveScreenshot(wxWindow* window, const wxString& fileName) {
    window->Update();
    flushEvents();
    wxClientDC source(window);
    wxSize size = window->GetClientSize();
    wxBitmap bitmap(size);
    {
        wxMemoryDC target(bitmap);
        target.Blit(0, 0, size.GetWidth(), size.GetHeight(), &source, 0, 0);
    }
    wxImage image = bitmap.ConvertToImage();
    if (!image.IsOk() || !image.SaveFile(outputPath(fileName), wxBITMAP_TYPE_PNG))
        return wxImage();
    return image;
}

} // namespace guiTest
