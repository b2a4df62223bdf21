// lumVar's global view and yard view inside the program's main window as it opens with a generated project of 100 to
// 8,000 segments (bench_mainwindow.h): the frame cases of bench_glframe.h with what the main window does around each
// step, and a resize of the whole main window. The projects and references are those of the views' own benchmarks
// (bench_lumvar_views, bench_lumvar_cyviews), whose figures are the canvas alone. Runs under Xvfb (xvfb-run).
#include "bench_mainwindow.h"
#include "bench_ratio.h"
#include "frame/ai_frame.h"
#include "lv_bench_views.h"
#include "model/ai_wxhistory.h"
#include "model/cy_lvbfile.h"
#include "views/cyglwidget.h"
#include "views/mainglwidget.h"

#include <GL/glut.h>
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace {

std::string s_folder;

// The project of n segments that `make` builds, written once; empty when it could not be written.
std::string projectFile(const char* kind, int n, const std::function<void(CYCumulData&, int)>& make) {
    static std::map<std::string, std::string> written;
    const std::string path = s_folder + "/" + kind + "_" + std::to_string(n) + ".lvb";
    std::string& file = written[path];
    if (file.empty()) {
        wxLogNull quiet;
        AiWxHistory history;
        CYCumulData model;
        model.m_history = &history;
        make(model, n);
        AIString error;
        if (cySaveProjectFile(model, path.c_str(), error))
            file = path;
        else
            std::fprintf(stderr, "bench_mainwindow_lumvar: %s\n", error.text());
    }
    return file;
}

// The global view's project as its own benchmark has it, with the switches a new project starts with.
void globalViewProject(CYCumulData& model, int n) {
    lvbench::makeGlobalViewProject(model, n);
    model.m_exagFactors[0] = model.m_exagFactors[1] = 10.0;
}

// One main window at a time: a second would take the idle events and paints of the first.
std::unique_ptr<VtMainWindowView> s_window;
int s_windowSize = 0;
const char* s_windowKind = "";

// The main window opened with the project of n segments, given what a project file does not hold by afterOpen (when
// given), showing the pane (when not negative) whose View is measured, fitted by fit; its reference built from the
// main window's own model by addGeometry.
template <class View>
VtFrameView* mainWindowAt(const char* kind, int n, const std::function<void(CYCumulData&, int)>& make, int pane,
                          const std::function<void(View*)>& fit,
                          const std::function<AiViewParam3D&(CYCumulData&)>& camera,
                          const std::function<void(CYCumulData&, VtWholeGeometry&)>& addGeometry, float pointPixels,
                          const std::function<void(CYCumulData&)>& afterOpen = nullptr) {
    if (s_window && s_windowSize == n && std::string(s_windowKind) == kind)
        return &s_window->v;
    s_window.reset();
    const std::string path = projectFile(kind, n, make);
    AiFrame* frame =
        path.empty() ? nullptr : vtOpenMainWindow<AiFrame>([] { return new AiFrame(lvStartTitle(), false); }, path);
    if (!frame)
        return nullptr;
    if (afterOpen) {
        afterOpen(frame->model());
        frame->refreshViews();
    }
    if (pane >= 0)
        frame->showPane(pane);
    vtBenchPaintPending();
    View* view = vtBenchShownView<View>(frame);
    if (!view) {
        frame->Destroy();
        wxTheApp->ProcessIdle();
        return nullptr;
    }
    s_window.reset(new VtMainWindowView(frame, view));
    s_windowSize = n;
    s_windowKind = kind;
    fit(view);
    CYCumulData& model = frame->model();
    addGeometry(model, *s_window->whole);
    vtNglMainWindowReference(*s_window, camera(model), pointPixels);
    s_window->v.home = vtCameraHome(camera(model));
    s_window->v.forgetLevels = [view] { view->forgetDetail(); };
    s_window->report(std::string(kind) + " " + std::to_string(n));
    s_window->settle();
    return &s_window->v;
}

VtFrameView* globalViewAt(int n) {
    return mainWindowAt<MainGlWidget>(
        "global", n, globalViewProject, -1, [](MainGlWidget* view) { view->fitAll(); },
        [](CYCumulData& model) -> AiViewParam3D& { return model.m_mainCamera; },
        [](CYCumulData& model, VtWholeGeometry& whole) { lvbench::addGlobalViewGeometry(model, whole); },
        lvbench::kControlPointPixels,
        [](CYCumulData& model) {
            // The outlines come with a project's transfer file, not its own; the set-out and cast systems are set
            // again beside the casting curve.
            lvbench::addOutlines(model);
            lvbench::setOutAndCastNearTheCurve(model);
        });
}

VtFrameView* yardViewAt(int n) {
    return mainWindowAt<CYGlWidget>(
        "yard", n, lvbench::buildYard, kLvPaneCastYard, [](CYGlWidget* view) { view->standardView(-2); },
        [](CYCumulData& model) -> AiViewParam3D& { return model.m_castYardCamera; }, lvbench::addYardViewGeometry,
        lvbench::kYardPointPixels);
}

} // namespace

int main(int argc, char** argv) {
    if (!vtBenchStartWx("bench_mainwindow_lumvar"))
        return 0;
    s_folder = vtBenchSettingsFolder("bench_mainwindow_lumvar");
    vtRegisterFrameCases("BM_MainWindowGlobalView", kVtFrameSizes, globalViewAt);
    vtRegisterFrameCases("BM_MainWindowYardView", kVtFrameSizes, yardViewAt);
    const int result = vtBenchMain(argc, argv, {});
    s_window.reset();
    wxTheApp->OnExit();
    wxEntryCleanup();
    std::error_code ignored;
    std::filesystem::remove_all(s_folder, ignored);
    return result;
}
