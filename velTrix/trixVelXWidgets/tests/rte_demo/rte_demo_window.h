// A small test-aware main window for the engine's tests and the demo program: a count, a check box and a result
// grid, a "Double" button, and the commands "Fill", "Fail" (breaks the run), "Ask" (a message prompt) and
// "QuitMainFrame".
#ifndef VELTRIX_WIDGETS_TESTS_RTE_DEMO_WINDOW_H
#define VELTRIX_WIDGETS_TESTS_RTE_DEMO_WINDOW_H

#include <functional>
#include <string>
#include <vector>

#include <wx/frame.h>

#include "ai_tedialog.h"

const int kDemoDoubleId = 7001;

class DemoWindow : public wxFrame, public AiTERemoteWindowBase {
public:
    explicit DemoWindow(wxWindow* parent);

    void attachEngine(GuiRelTestEngIFA* engine) { m_engine = engine; }
    // Row i of the grid: i and i * i (squares) or 2 * i.
    void fill();

    bool setGeneralParamToValue(const char* name, const AIString& value) override;
    void actionCommitted(int type, const AIString& name) override;

    AiGrid* grid() const { return m_grid; }
    int count = 0;
    int squares = 1;
    std::vector<std::string> commands;  // every command delivered, "name=value"
    std::vector<std::string> committed; // every actionCommitted, "type name"
    // On "QuitMainFrame": counted, onQuit called, and the window closed when closeOnQuit is set.
    int quits = 0;
    std::function<void()> onQuit;
    bool closeOnQuit = false;

private:
    void OnDouble(wxCommandEvent& event);

    AiGrid* m_grid;

    wxDECLARE_EVENT_TABLE();
};

#endif
