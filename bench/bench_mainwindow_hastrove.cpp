// hastRove's 3D view inside the program's main window as it opens with a generated project of 100 to 8,000 segments
// (bench_mainwindow.h): the frame cases of bench_glframe.h with what the main window does around each step, and a
// resize of the whole main window. The project and reference are those of the view's own benchmark (bench_hrglview),
// whose figures are the canvas alone. Runs under Xvfb (xvfb-run).
#include "ai_xmlwrite.h"
#include "bench_mainwindow.h"
#include "bench_ratio.h"
#include "frame/ai_frame.h"
#include "hr_bench_views.h"
#include "model/hr_files.h"
#include "views/hr_mainglwidget.h"

#include <GL/glut.h>
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

std::string s_folder;

// The project of n segments, written; empty when it could not be written.
std::string projectFile(int n) {
    const std::string path = s_folder + "/generated_" + std::to_string(n) + ".hrb";
    HrvData model;
    hrbench::makeViewProject(model, n);
    // The main window's control area would give each component the states of the global display (none here): each
    // keeps its own, the compare mode of the view's own benchmark.
    for (int c = 0; c < model.componentCount(); ++c)
        model.componentAt(c)->ViewInfo.PrivateVisual = 1;
    AIString error;
    if (hrSaveProjectFile(model, path.c_str(), error))
        return path;
    std::fprintf(stderr, "bench_mainwindow_hastrove: %s\n", error.text());
    return "";
}

std::unique_ptr<VtMainWindowView> s_window;
int s_windowSize = 0;

VtFrameView* assemblyViewAt(int n) {
    if (s_window && s_windowSize == n)
        return &s_window->v;
    s_window.reset();
    const std::string path = projectFile(n);
    AiFrame* frame = path.empty() ? nullptr : vtOpenMainWindow<AiFrame>([] { return new AiFrame("bench"); }, path);
    MainGlWidget* view = frame ? vtBenchShownView<MainGlWidget>(frame) : nullptr;
    if (!view) {
        if (frame) {
            frame->Destroy();
            wxTheApp->ProcessIdle();
        }
        return nullptr;
    }
    s_window.reset(new VtMainWindowView(frame, view));
    s_windowSize = n;
    // Fitted as the view's own benchmark fits it.
    view->fitScene();
    view->completeAnimation();
    hrbench::addAssemblyViewGeometry(frame->data(), *s_window->whole);
    vtNglMainWindowReference(*s_window, *view->camera(), hrbench::kAssemblyPointPixels);
    s_window->v.home = vtCameraHome(*view->camera());
    s_window->v.forgetLevels = [view] { view->forgetDetail(); };
    s_window->report("3D view " + std::to_string(n));
    s_window->settle();
    return &s_window->v;
}

} // namespace

int main(int argc, char** argv) {
    if (!vtBenchStartWx("bench_mainwindow_hastrove"))
        return 0;
    s_folder = vtBenchSettingsFolder("bench_mainwindow_hastrove");
    wxLog::EnableLogging(false);
    setAIXmlWriteIndent(1, 0);
    vtRegisterFrameCases("BM_MainWindowAssemblyView", kVtFrameSizes, assemblyViewAt);
    const int result = vtBenchMain(argc, argv, {});
    s_window.reset();
    wxTheApp->OnExit();
    wxEntryCleanup();
    std::error_code ignored;
    std::filesystem::remove_all(s_folder, ignored);
    return result;
}
