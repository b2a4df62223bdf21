// tirNak's Update command on a generated project of 1,500 items with 30 open edit frames, against the project's
// own recalculation alone; and dragging a folder of 1,000 and of 2,000 items from one folder into another in the
// project tree (the second should take at most 2.5 times the first). Runs under Xvfb (xvfb-run).
#include "ai_container.h"
#include "ai_xmlwrite.h"
#include "bench_ratio.h"
#include "frame/ai_frame.h"
#include "frame/ai_projtree.h"
#include "model/baseitem_params.h"
#include "model/tirnak_project.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

const int kParamsItems = 1200;
const int kTableItems = 300;
const int kOpenFrames = 30;

std::string s_folder;
AiFrame* s_frame = nullptr;

void writeProject(TirNakProject& project, const std::string& path) {
    AIStringList lines;
    if (!tnSaveProjectToLines(project, &lines) ||
        !aiSaveContToFile(&lines, path.c_str(), kTirNakProjectTag, kTirNakProjectTag).isEmpty())
        std::abort();
}

ProjBaseItem* addParams(TirNakProject& project, int i) {
    ProjBaseItem* item = project.appendProjItem(ProjBaseItem_Params);
    item->m_name.appendFormat("P%d", i);
    BIParams& params = *item->m_biParams;
    params.m_preName.appendFormat("p%d_", i);
    params.m_paramTable.resize(2);
    params.m_paramTable.m_params[0].m_name = "a";
    params.m_paramTable.m_params[0].m_formula.m_text.appendFormat("%d + 1", i);
    params.m_paramTable.m_params[1].m_name = "b";
    params.m_paramTable.m_params[1].m_formula.m_text = "a * 2";
    return item;
}

// 1,200 Params and 300 DataTable items, each at the top of its theme folder.
void writeRecalcProject(const std::string& path) {
    TirNakProject project;
    for (int i = 0; i < kParamsItems; ++i)
        project.m_folderRoots[ProjBaseItem_Params].appendChild(BITreeNode_Item)->m_name = addParams(project, i)->m_name;
    for (int i = 0; i < kTableItems; ++i) {
        ProjBaseItem* item = project.appendProjItem(ProjBaseItem_DataTable);
        item->m_name.appendFormat("T%d", i);
        project.m_folderRoots[ProjBaseItem_DataTable].appendChild(BITreeNode_Item)->m_name = item->m_name;
    }
    writeProject(project, path);
}

// Params folders "Left" (holding "Block" with the items) and "Right".
void writeDragProject(const std::string& path, int items) {
    TirNakProject project;
    BITreeNode& root = project.m_folderRoots[ProjBaseItem_Params];
    BITreeNode* left = root.appendChild(BITreeNode_Folder);
    left->m_name = "Left";
    root.appendChild(BITreeNode_Folder)->m_name = "Right";
    BITreeNode* block = left->appendChild(BITreeNode_Folder);
    block->m_name = "Block";
    for (int i = 0; i < items; ++i)
        block->appendChild(BITreeNode_Item)->m_name = addParams(project, i)->m_name;
    writeProject(project, path);
}

void open(const std::string& path, benchmark::State& state) {
    if (!s_frame->openProject(path))
        state.SkipWithError("open failed");
}

void BM_Update(benchmark::State& state) {
    const std::string path = s_folder + "/recalc.tnb";
    writeRecalcProject(path);
    open(path, state);
    AiProjTree* tree = s_frame->getTree();
    for (int i = 0; i < kOpenFrames; ++i) {
        AIString name;
        name.appendFormat("T%d", i);
        if (AiProjItemData* node = tree->findNodeByName(name))
            tree->editItem(node->GetId());
    }
    // The frames just opened are laid out and drawn once before anything is measured.
    wxTheApp->Yield(true);
    wxCommandEvent update(wxEVT_MENU, AiFrameId_Update);
    s_frame->ProcessWindowEvent(update);
    for (auto _ : state) {
        s_frame->getProject()->setRecalcAll(true);
        s_frame->ProcessWindowEvent(update);
    }
    tree->clearTree();
}
BENCHMARK(BM_Update)->Unit(benchmark::kMillisecond);

void BM_PreCalcProject(benchmark::State& state) {
    const std::string path = s_folder + "/recalc.tnb";
    writeRecalcProject(path);
    open(path, state);
    TirNakProject* project = s_frame->getProject();
    for (auto _ : state) {
        project->setRecalcAll(true);
        project->preCalcProject(false);
    }
}
BENCHMARK(BM_PreCalcProject)->Unit(benchmark::kMillisecond);

void BM_DragFolder(benchmark::State& state) {
    const std::string path = s_folder + "/drag.tnb";
    writeDragProject(path, static_cast<int>(state.range(0)));
    open(path, state);
    AiProjTree* tree = s_frame->getTree();
    tree->ExpandAll();
    bool toRight = true;
    for (auto _ : state) {
        wxTreeEvent begin(wxEVT_TREE_BEGIN_DRAG, tree, tree->findNodeByName("Block")->GetId());
        tree->ProcessWindowEvent(begin);
        wxTreeEvent end(wxEVT_TREE_END_DRAG, tree, tree->findNodeByName(toRight ? "Right" : "Left")->GetId());
        tree->ProcessWindowEvent(end);
        toRight = !toRight;
    }
}
BENCHMARK(BM_DragFolder)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    char pattern[] = "/tmp/bench_tirnak_tree_XXXXXX";
    s_folder = mkdtemp(pattern);
    setenv("XDG_CONFIG_HOME", s_folder.c_str(), 1);
    setenv("NO_AT_BRIDGE", "1", 0);
    wxApp::SetInstance(new wxApp);
    int wxArgc = 1;
    if (!wxEntryStart(wxArgc, argv) || !wxTheApp->CallOnInit()) {
        std::fprintf(stderr, "bench_tirnak_tree: wx could not start (run it under xvfb-run)\n");
        return 1;
    }
    wxLog::EnableLogging(false);
    setAIXmlWriteIndent(1, 0);
    s_frame = new AiFrame("bench");
    s_frame->SetSize(0, 0, 1200, 900);
    s_frame->Show();
    s_frame->showTreePane(true);
    AiSettings settings = s_frame->settings();
    settings.recalcPastOpenProject = 0;
    s_frame->applySettings(settings);

    const int result =
        vtBenchMain(argc, argv,
                    {{"Update with 30 frames / preCalcProject", "BM_Update", "BM_PreCalcProject"},
                     {"drag 2,000 items / drag 1,000 items", "BM_DragFolder/2000", "BM_DragFolder/1000"}});
    s_frame->Destroy();
    wxTheApp->ProcessIdle();
    wxTheApp->OnExit();
    wxEntryCleanup();
    std::error_code ignored;
    std::filesystem::remove_all(s_folder, ignored);
    return result;
}
