// Start and end of the benchmark programs that need tirNak's windows: wx under a display (skipped without one),
// tirNak's log kept quiet, a temporary folder as the settings home, and the main frame over a project written
// into that folder.
#ifndef VELTRIX_BENCH_TIRNAK_GUI_H
#define VELTRIX_BENCH_TIRNAK_GUI_H

#include "ai_container.h"
#include "frame/ai_frame.h"
#include "model/tirnak_project.h"
#include "model/tn_log.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

class TnGuiBench {
public:
    explicit TnGuiBench(const char* name) : m_name(name) {
        const char* display = getenv("DISPLAY");
        if (!display || !*display) {
            printf("%s: no display, skipped (run it under xvfb-run)\n", name);
            return;
        }
        wxApp::SetInstance(new wxApp);
        int argc = 1;
        char* argv[] = {const_cast<char*>(name), nullptr};
        if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
            printf("%s: wx could not start, skipped\n", name);
            return;
        }
        m_started = true;
        wxLog::EnableLogging(false);
        aiSetLogSink(&m_quiet);
        const std::string pattern = "/tmp/" + m_name + "_XXXXXX";
        std::string buffer = pattern;
        m_folder = mkdtemp(&buffer[0]);
        setenv("XDG_CONFIG_HOME", (m_folder + "/config").c_str(), 1);
    }

    ~TnGuiBench() {
        if (!m_started)
            return;
        if (m_host)
            m_host->Destroy();
        if (m_frame)
            m_frame->Destroy();
        wxTheApp->ProcessIdle();
        aiSetLogSink(nullptr);
        wxTheApp->OnExit();
        wxEntryCleanup();
        std::filesystem::remove_all(m_folder);
    }

    // False when the benchmark is skipped.
    bool started() const { return m_started; }

    // The project written into the folder, opened in a main frame and recalculated; null (after a line saying
    // why) when it did not open.
    AiFrame* openProject(const TirNakProject& project) {
        AIStringList lines;
        const std::string path = m_folder + "/bench.tnb";
        if (!tnSaveProjectToLines(project, &lines) ||
            !aiSaveContToFile(&lines, path.c_str(), kTirNakProjectTag, kTirNakProjectTag).isEmpty()) {
            printf("%s: the project could not be written\n", m_name.c_str());
            return nullptr;
        }
        // The main frame of an earlier open goes first (each frame hands the log back to the one before it): its
        // windows would work and paint beside the new one's.
        if (m_frame) {
            m_frame->Destroy();
            wxTheApp->ProcessIdle();
            m_frame = nullptr;
        }
        m_frame = new AiFrame("bench");
        m_frame->SetSize(1200, 900);
        m_frame->Show();
        if (!m_frame->openProject(path)) {
            printf("%s: the project did not open\n", m_name.c_str());
            return nullptr;
        }
        m_frame->getProject()->preCalcProject(true);
        return m_frame;
    }

    // A shown frame for editors and widgets built on their own.
    wxWindow* host() {
        if (!m_host) {
            m_host = new wxFrame(nullptr, wxID_ANY, "host", wxPoint(0, 0), wxSize(1200, 800));
            m_host->Show();
        }
        return m_host;
    }

private:
    class QuietLog : public TNLogSink {
    public:
        void logMessage(int, const char*) override {}
    };

    std::string m_name;
    bool m_started = false;
    std::string m_folder;
    QuietLog m_quiet;
    AiFrame* m_frame = nullptr;
    wxFrame* m_host = nullptr;
};

#endif
