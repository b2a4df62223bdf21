/*
 * Carries out the commands a test engine sends by name and keeps a record of them. The two edit
 * controls get the addresses of count and squares, and fill() turns those members into grid rows.
 * A change made directly in code, as the Double button does, therefore has to be followed by a
 * control update and a new fill.
 */
#include "rte_demo_window.h"

#include <wx/button.h>
#include <wx/sizer.h>

#include "ai_msgdialog.h"
#include "ai_reltestengifa.h"
#include "ai_xmledit.h"

wxBEGIN_EVENT_TABLE(DemoWindow, wxFrame) EVT_BUTTON(kDemoDoubleId, DemoWindow::OnDouble) wxEND_EVENT_TABLE()

    DemoWindow::DemoWindow(wxWindow* parent)
    : wxFrame(parent, wxID_ANY, "rte demo"), AiTERemoteWindowBase(nullptr) {
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new AiXmlIntEdit(this, this, "Count", "Count", &count, AiLimit_Lower, 0, 0, -2, -2), 0, wxEXPAND);
    sizer->Add(new AiXmlCheckEdit(this, this, "Squares", "Squares", &squares, -2), 0, wxEXPAND);
    sizer->Add(new wxButton(this, kDemoDoubleId, "Double"), 0);
    m_grid = new AiGrid(this, wxID_ANY, this, 0, 2, "Results");
    sizer->Add(m_grid, 1, wxEXPAND);
    SetSizerAndFit(sizer);
}

void DemoWindow::fill() {
    AiGrid::setSize(m_grid, count, -1, false);
    for (int i = 0; i < count; i++) {
        m_grid->SetCellValue(i, 0, wxString::Format("%d", i));
        m_grid->SetCellValue(i, 1, wxString::Format("%d", squares ? i * i : 2 * i));
    }
}

bool DemoWindow::setGeneralParamToValue(const char* name, const AIString& value) {
    const std::string command(name);
    // Recorded before the name is looked at, so a command that ends in "return false" is in the
    // list too.
    commands.push_back(command + "=" + value.text());
    if (command == "Fill") {
        fill();
    } else if (command == "Fail") {
        m_engine->breakRun("the demo cannot go on");
    } else if (command == "Ask") {
        showAiMessage(this, "Demo", "Go on?");
    } else if (command == "QuitMainFrame") {
        quits++;
        if (onQuit)
            onQuit();
        // Closing comes after onQuit, so the callback still finds the window in place.
        if (closeOnQuit)
            Close(true);
    } else {
        return false;
    }
    return true;
}

void DemoWindow::actionCommitted(int type, const AIString& name) {
    committed.push_back(std::to_string(type) + " " + name.text());
}

void DemoWindow::OnDouble(wxCommandEvent& event) {
    if (m_engine)
        m_engine->buttonPressed(kDemoDoubleId, "Double");
    // With a count of 3, six rows follow. The button is reported to the engine before the values
    // change.
    count *= 2;
    updateCtrls("Count");
    fill();
}
