// A program that runs the release-test engine the way lumVar and hastRove do:
//     rte_demo -rte [project [parameterFile]]
// With a parameter file the test runs unattended and the exit status says whether it passed.
#include <wx/app.h>

#include "ai_guireleasetestengine.h"
#include "ai_inputpolicy.h"
#include "rte_demo_window.h"

class RteDemoApp : public wxApp {
public:
    bool OnInit() override {
        aiInstallInputPolicy();
        DemoWindow* window = new DemoWindow(nullptr);
        AiTestEngineFrame* engine = new AiTestEngineFrame(window, window);
        window->attachEngine(engine);
        window->onQuit = [this, engine]() { m_exitCode = engine->automaticRunFailed() ? 1 : 0; };
        window->closeOnQuit = true;
        engine->registerWindow(window, window, "MainFrame");
        engine->pushWindow(window, window, "MainFrame");
        window->Show();
        if (argc > 1 && argv[1] == "-rte") {
            engine->Show();
            engine->startFromCommandLine(argc > 2 ? argv[2] : wxString(), argc > 3 ? argv[3] : wxString());
        }
        return true;
    }

    int OnRun() override {
        int result = wxApp::OnRun();
        return result != 0 ? result : m_exitCode;
    }

private:
    int m_exitCode = 0;
};

wxIMPLEMENT_APP(RteDemoApp);
