// Opening and saving a project of 1,500 items in 100 nested folders through tirNak's main frame (read into a
// scratch project, tree built, tree collected, written), against the model's own read and write of the same file.
// Runs under Xvfb (xvfb-run); the project is not recalculated on open, so that both sides do the same file work.
// Also the frame's save of a generated bridge of 2,000 and 8,000 segments (whether it needs more than the busy
// cursor), and the frame's open of a generated bridge of 300, 2,000 and 8,000 segments as the program opens it
// (recalculated, the tree filled) against the bare XML parse of the same file, also beyond the open of the
// program's small sample (testdata/tirnak/sample.tnb), both in the process's processor time. And the report preview's
// layout of the 8,000 segments' report (every page, measured on a memory DC as the preview measures) against the same
// layout with each text's width counted from its characters: what measuring the texts costs beyond the layout.
#include "ai_container.h"
#include "ai_printout.h"
#include "ai_xmldom.h"
#include "ai_xmlwrite.h"
#include "bench_gui.h"
#include "bench_ratio.h"
#include "bridge/tests/tn_bridgegen.h"
#include "frame/ai_frame.h"
#include "model/baseitem_params.h"
#include "model/tirnak_project.h"
#include "model/tn_log.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/init.h>
#include <wx/log.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <map>
#include <string>

namespace {

const int kItems = 1500;
const int kFolders = 100;

const std::vector<int> kBridgeOpenSizes = {300, 2000, 8000};

void atBridgeOpenSizes(benchmark::internal::Benchmark* b) {
    vtBenchOnceAt(b, kBridgeOpenSizes);
}

std::string s_folder;
std::string s_project;
AiFrame* s_frame = nullptr;

// The project as a file; false when it could not be written.
bool saveProject(const TirNakProject& project, const std::string& path) {
    AIStringList lines;
    return tnSaveProjectToLines(project, &lines) &&
           aiSaveContToFile(&lines, path.c_str(), kTirNakProjectTag, kTirNakProjectTag).isEmpty();
}

// The generated bridge of n segments written to path.
bool writeBridge(const std::string& path, int segments) {
    TirNakProject project;
    TNBridgeGenLayout layout;
    layout.segments = segments;
    layout.groupSize = 25;
    tnGenBridgeProject(project, layout);
    return saveProject(project, path);
}

// Params items "P<i>" spread over a chain of 100 nested folders of the Params theme.
void writeProject(const std::string& path) {
    TirNakProject project;
    BITreeNode* folders[kFolders];
    BITreeNode* parent = &project.m_folderRoots[ProjBaseItem_Params];
    for (int f = 0; f < kFolders; ++f) {
        folders[f] = parent->appendChild(BITreeNode_Folder);
        folders[f]->m_name.appendFormat("Folder %d", f);
        parent = folders[f];
    }
    for (int i = 0; i < kItems; ++i) {
        ProjBaseItem* item = project.appendProjItem(ProjBaseItem_Params);
        item->m_name.appendFormat("P%d", i);
        BIParams& params = *item->m_biParams;
        params.m_preName.appendFormat("p%d_", i);
        params.m_paramTable.resize(2);
        params.m_paramTable.m_params[0].m_name = "a";
        params.m_paramTable.m_params[0].m_formula.m_text.appendFormat("%d + 1", i);
        params.m_paramTable.m_params[1].m_name = "b";
        params.m_paramTable.m_params[1].m_formula.m_text = "a * 2";
        folders[i % kFolders]->appendChild(BITreeNode_Item)->m_name = item->m_name;
    }
    if (!saveProject(project, path))
        std::abort();
}

void BM_FrameOpenSave(benchmark::State& state) {
    const std::string out = s_folder + "/frame_saved.tnb";
    for (auto _ : state) {
        if (!s_frame->openProject(s_project) || !s_frame->saveProject(out))
            state.SkipWithError("frame open or save failed");
    }
}
BENCHMARK(BM_FrameOpenSave)->Unit(benchmark::kMillisecond);

void BM_ModelReadWrite(benchmark::State& state) {
    const std::string out = s_folder + "/model_saved.tnb";
    for (auto _ : state) {
        TirNakProject project;
        AIStringList lines;
        AIString message;
        if (!aiOpenContFromFile(&lines, s_project.c_str(), kTirNakProjectTag, kTirNakProjectTag).isEmpty() ||
            !tnOpenProjectFromLines(project, &lines, message))
            state.SkipWithError("model read failed");
        AIStringList written;
        if (!tnSaveProjectToLines(project, &written) ||
            !aiSaveContToFile(&written, out.c_str(), kTirNakProjectTag, kTirNakProjectTag).isEmpty())
            state.SkipWithError("model write failed");
    }
}
BENCHMARK(BM_ModelReadWrite)->Unit(benchmark::kMillisecond);

// A frame holding the generated bridge of n segments, opened from its file.
AiFrame* bridgeFrame(int segments) {
    const std::string path = s_folder + "/bridge" + std::to_string(segments) + ".tnb";
    if (!writeBridge(path, segments))
        return nullptr;
    AiFrame* frame = new AiFrame("bench");
    AiSettings settings = frame->settings();
    settings.recalcPastOpenProject = 0;
    frame->applySettings(settings);
    if (!frame->openProject(path)) {
        frame->Destroy();
        return nullptr;
    }
    return frame;
}

void BM_FrameSaveBridge(benchmark::State& state) {
    AiFrame* frame = bridgeFrame(static_cast<int>(state.range(0)));
    if (!frame) {
        state.SkipWithError("bridge not generated or not opened");
        return;
    }
    const std::string out = s_folder + "/bridge_saved.tnb";
    for (auto _ : state)
        if (!frame->saveProject(out))
            state.SkipWithError("frame save failed");
    frame->Destroy();
    wxTheApp->ProcessIdle();
}
BENCHMARK(BM_FrameSaveBridge)->Arg(2000)->Arg(8000)->Iterations(3)->Unit(benchmark::kMillisecond);

// The generated bridge of n segments as a file, written once.
std::string bridgeFile(int segments) {
    static std::map<int, std::string> files;
    std::string& path = files[segments];
    if (!path.empty())
        return path;
    path = s_folder + "/open_bridge" + std::to_string(segments) + ".tnb";
    if (!writeBridge(path, segments))
        std::abort();
    return path;
}

// A new frame with the program's settings opens the file: read, taken over, recalculated, tree filled. The processor
// milliseconds of the open, -1 when it failed.
double frameOpen(const std::string& path) {
    // The program logs as it builds the bridge, into the frame's log pages: measured as it does.
    const bool logging = wxLog::EnableLogging(true);
    AiFrame* frame = new AiFrame("bench");
    AiSettings settings = frame->settings();
    settings.recalcPastOpenProject = 1;
    frame->applySettings(settings);
    const std::clock_t start = std::clock();
    const bool ok = frame->openProject(path);
    const double took = vtBenchCpuMsSince(start);
    frame->Destroy();
    wxTheApp->ProcessIdle();
    wxLog::EnableLogging(logging);
    return ok ? took : -1;
}

// In turns with the program's own small sample opened the same way: what an open at a size adds is measured beyond it.
void BM_FrameOpenBridge(benchmark::State& state) {
    const std::string path = bridgeFile(static_cast<int>(state.range(0)));
    const std::string sample = vtBenchTestData("tirnak/sample.tnb");
    for (auto _ : state) {
        if (!vtBenchOpenBeyondSample(
                state, [&] { return frameOpen(path); }, [&] { return frameOpen(sample); })) {
            state.SkipWithError("frame open failed");
            return;
        }
    }
}
BENCHMARK(BM_FrameOpenBridge)->Apply(atBridgeOpenSizes);

// The reference: only the XML parse of the same file, the floor of any open.
void BM_XmlParseBridge(benchmark::State& state) {
    vtBenchXmlParse(state, bridgeFile(static_cast<int>(state.range(0))), kTirNakProjectTag, kTirNakProjectTag);
}
BENCHMARK(BM_XmlParseBridge)->Apply(atBridgeOpenSizes);

const int kReportSegments = 8000;
AiFrame* s_reportFrame = nullptr;

// The frame of the generated bridge of 8,000 segments, recalculated, its report built once.
AiFrame* reportFrame() {
    if (!s_reportFrame && (s_reportFrame = bridgeFrame(kReportSegments))) {
        s_reportFrame->recalcProject(false);
        s_reportFrame->fillReportPrintout();
    }
    return s_reportFrame;
}

void BM_ReportPreviewLayout(benchmark::State& state) {
    AiFrame* frame = reportFrame();
    if (!frame) {
        state.SkipWithError("bridge not generated or not opened");
        return;
    }
    AiPrintSetup& setup = frame->printSetup();
    int pages = 0;
    for (auto _ : state) {
        AiPrintout printout("bench", &setup.report(), &setup.pageSetup());
        wxBitmap page(1, 1);
        wxMemoryDC dc(page);
        printout.SetDC(&dc);
        printout.prepareLayout(nullptr);
        printout.SetDC(nullptr);
        pages = printout.layout().pageCount();
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_ReportPreviewLayout)->Iterations(3)->Unit(benchmark::kMillisecond);

// Widths from the number of characters: the layout without measuring on a DC.
class CharCountMeasure : public AiTextMeasure {
public:
    void textExtent(const AiPrintFontStyle& font, const char* text, int* width, int* height) override {
        *width = static_cast<int>(std::strlen(text)) * averageCharWidth(font);
        *height = font.pixelHeight;
    }
    int averageCharWidth(const AiPrintFontStyle& font) override { return std::max(font.pixelHeight / 2, 1); }
};

void BM_ReportLayoutByCharCount(benchmark::State& state) {
    AiFrame* frame = reportFrame();
    if (!frame) {
        state.SkipWithError("bridge not generated or not opened");
        return;
    }
    const AiReport& report = frame->printSetup().report();
    int pages = 0;
    for (auto _ : state) {
        CharCountMeasure measure;
        AiPrintLayout layout;
        layout.setup(measure, report.m_paperType, aiPrintSizeFactor(report.m_resolution, 1.0));
        layout.build(report, measure);
        pages = layout.pageCount();
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_ReportLayoutByCharCount)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    char pattern[] = "/tmp/bench_tirnak_frame_XXXXXX";
    s_folder = mkdtemp(pattern);
    setenv("XDG_CONFIG_HOME", s_folder.c_str(), 1);
    setenv("NO_AT_BRIDGE", "1", 0);
    wxApp::SetInstance(new wxApp);
    int wxArgc = 1;
    if (!wxEntryStart(wxArgc, argv) || !wxTheApp->CallOnInit()) {
        std::fprintf(stderr, "bench_tirnak_frame: wx could not start (run it under xvfb-run)\n");
        return 1;
    }
    wxLog::EnableLogging(false);
    s_project = s_folder + "/generated.tnb";
    setAIXmlWriteIndent(1, 0);
    writeProject(s_project);
    s_frame = new AiFrame("bench");
    AiSettings settings = s_frame->settings();
    settings.recalcPastOpenProject = 0;
    s_frame->applySettings(settings);

    std::vector<VtBenchRatio> ratios = {{"frame open+save / model read+write", "BM_FrameOpenSave", "BM_ModelReadWrite"},
                                        {"frame save 8,000 / 2,000 segments", "BM_FrameSaveBridge/8000/iterations:3",
                                         "BM_FrameSaveBridge/2000/iterations:3"},
                                        {"report preview layout / layout by character count, 8,000 segments",
                                         "BM_ReportPreviewLayout/iterations:3",
                                         "BM_ReportLayoutByCharCount/iterations:3"}};
    std::deque<std::string> names;
    vtRatiosBySize(ratios, names, "frame open / XML parse", "BM_FrameOpenBridge", "BM_XmlParseBridge", kBridgeOpenSizes,
                   "/iterations:1/manual_time");
    const int result = vtBenchMain(argc, argv, ratios, [](const VtRatioReporter& reporter) {
        vtPrintBeyondSample(reporter, "frame open", "BM_FrameOpenBridge", "BM_XmlParseBridge", kBridgeOpenSizes,
                            "/iterations:1/manual_time");
    });
    // The frame made last first: each restores the log target that was in force when it was made.
    if (s_reportFrame) {
        s_reportFrame->Destroy();
        wxTheApp->ProcessIdle();
    }
    s_frame->Destroy();
    wxTheApp->ProcessIdle();
    wxTheApp->OnExit();
    wxEntryCleanup();
    std::error_code ignored;
    std::filesystem::remove_all(s_folder, ignored);
    return result;
}
