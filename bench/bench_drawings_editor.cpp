// The drawings editor on drawings items of 1,000 and 2,000 entries over 20 draw items and 5 bridges: opening it
// and a refresh of its list (the "Val" text of every entry through the project's name lookup), beside the "Val"
// texts alone; both should grow linearly (2,000 within 2.2 times 1,000). The segment block editor on a block of
// 1,000 and 2,000 entries: append, clone and delete, each of which refills the list box once. Needs a display
// (run it under xvfb-run); without one it says so and ends successfully.
#include "ai_prompt.h"
#include "bench_ratio.h"
#include "bench_tirnak_gui.h"
#include "bridge/bisegblock.h"
#include "bridge/tests/tn_bridgegen.h"
#include "edit/ai_drawvalues.h"
#include "edit/ai_editdrawings.h"
#include "edit/ai_editsegblock.h"
#include "edit/ai_projitemdata.h"
#include "frame/ai_projtree.h"
#include "model/baseitem_drawitem.h"
#include "model/bidrawings.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

const int kDrawItems = 20;
const int kBridges = 5;

AiFrame* s_frame = nullptr;
wxWindow* s_host = nullptr;

// Builds the names that tie the data together, such as "DI3" or "Sheet1000"; the look-ups rely on
// both sides using the same stem and number.
std::string numbered(const char* stem, int i) {
    return stem + std::to_string(i);
}

// Entry i: draw item i % 20 (every 7th name unknown), bridge i % 5, station and face entries alternating.
void fillEntries(DrawAtomArray& entries, int n) {
    entries.resize(n);
    for (int i = 0; i < n; ++i) {
        TNFormula* f = entries.m_items[i].m_fields;
        // Entries 3, 10, 17 and so on get a name like "Missing10" that no draw item has, so the
        // failing look-up is measured too. Entry 25 gets "DI5".
        f[DrawAtom_DrawItem].m_text = (i % 7 == 3 ? numbered("Missing", i) : numbered("DI", i % kDrawItems)).c_str();
        f[DrawAtom_Bridge].m_text = numbered("Bridge", i % kBridges).c_str();
        f[DrawAtom_PosX].m_text = std::to_string(i * 10).c_str();
        f[DrawAtom_PosY].m_text = "0";
        // Var1 and Var2 belong together: even entries have "1" with a station number, odd ones "0"
        // with a "group|segment" face.
        f[DrawAtom_Var1].m_text = i % 2 ? "0" : "1";
        f[DrawAtom_Var2].m_text = i % 2 ? "G_1|SB" : "104.5";
        f[DrawAtom_Var3].m_text = "1";
    }
}

void fillProject(TirNakProject& project) {
    TNBridgeGenLayout layout;
    layout.segments = 6;
    layout.groupSize = 3;
    ProjBaseItem* bridge = tnGenBridgeProject(project, layout);
    // Renamed to fit the numbered names that the entries use for their bridges.
    bridge->m_name = "Bridge0";
    for (int b = 1; b < kBridges; ++b) {
        ProjBaseItem* copy = project.appendProjItem(ProjBaseItem_Bridges);
        *copy = *bridge;
        // Named after the assignment, so that the copy has its own name whatever the assignment
        // brought along.
        copy->m_name = numbered("Bridge", b).c_str();
    }
    for (int d = 0; d < kDrawItems; ++d) {
        ProjBaseItem* item = project.appendProjItem(ProjBaseItem_DrawItem);
        item->m_name = numbered("DI", d).c_str();
        item->m_biDrawItem->m_kind = d % 4;
        // The defaults are set for the same kind as the line above; the kinds cycle through 0 to
        // 3, so DI5 has kind 1.
        item->m_biDrawItem->m_paramTable.setDrawItemDefaults(d % 4);
    }
    for (int n : {1000, 2000}) {
        ProjBaseItem* item = project.appendProjItem(ProjBaseItem_Drawings);
        item->m_name = numbered("Sheet", n).c_str();
        fillEntries(item->m_biDrawings->m_entries, n);
    }
    // Gives each drawings item a node under its folder. The other kinds get none here, since the
    // benchmarks look up only drawings in the tree.
    for (int kind : {ProjBaseItem_Drawings})
        for (TNProjItemNode* node = project.m_itemLists[kind].m_head; node; node = node->m_next)
            project.m_folderRoots[kind].appendChild(BITreeNode_Item)->m_name = node->m_item->m_name;
}

// Goes from name to item to tree node. The benchmarks use the result unchecked, so main tests both
// sizes before it runs them.
AiProjItemData* sheetNode(int n) {
    ProjBaseItem* item = s_frame->getProject()->getBaseItemByName(numbered("Sheet", n).c_str());
    return s_frame->getTree()->findNodeOfItem(item);
}

void BM_DrawingsEditorOpen(benchmark::State& state) {
    AiProjItemData* node = sheetNode(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        AiEditDrawings* editor = new AiEditDrawings(nullptr, s_host, node);
        state.PauseTiming();
        editor->Destroy();
        // wx may only queue a window's deletion in Destroy(); the idle pass lets it happen now, so
        // that closed editors do not pile up over the iterations. Both run with the clock stopped.
        wxTheApp->ProcessIdle();
        state.ResumeTiming();
    }
}

void BM_DrawingsListRefresh(benchmark::State& state) {
    // One editor serves the whole run, so its opening stays out of the timing.
    AiEditDrawings* editor = new AiEditDrawings(nullptr, s_host, sheetNode(static_cast<int>(state.range(0))));
    for (auto _ : state)
        editor->getListCtrl()->refresh();
    editor->Destroy();
    wxTheApp->ProcessIdle();
}

// The reference: the "Val" texts alone, each with its draw item looked up by name.
void BM_DrawingsValTexts(benchmark::State& state) {
    TirNakProject* project = s_frame->getProject();
    const DrawAtomArray& entries = sheetNode(static_cast<int>(state.range(0)))->m_item->m_biDrawings->m_entries;
    AIString texts[DrawAtom_FieldCount];
    AIString val;
    for (auto _ : state)
        for (int i = 0; i < entries.m_count; ++i) {
            // aiDrawAtomValText takes the field texts as one array, so they are copied out of the
            // formulas first; this copying is part of the measured time.
            for (int f = 0; f < DrawAtom_FieldCount; ++f)
                texts[f] = entries.m_items[i].m_fields[f].m_text;
            aiDrawAtomValText(&val, project->getBaseItem(ProjBaseItem_DrawItem, texts[DrawAtom_DrawItem]), texts);
            benchmark::DoNotOptimize(val.text());
        }
}

// A segment block widget over n entries, with a host to tell of changes.
struct BlockBench {
    explicit BlockBench(int n) {
        for (int i = 0; i < n; ++i)
            list.insertNew(-1)->m_name = numbered("Seg", i).c_str();
        // Clone and delete work in the middle of the list: n = 1000 starts at index 500. Set
        // before the widget is built on the list.
        list.m_currentIndex = n / 2;
        widget = new AiSegBlockSegmentWidget(s_host, &owner, &list, s_frame->getProject());
    }
    ~BlockBench() {
        // The widget has pointers to owner and list, so it goes here, before the members are
        // destroyed.
        widget->Destroy();
        wxTheApp->ProcessIdle();
    }
    AiRemoteWindowBase owner;
    SegBlockSegmentList list;
    AiSegBlockSegmentWidget* widget;
};

void BM_SegBlockAppend(benchmark::State& state) {
    BlockBench bench(static_cast<int>(state.range(0)));
    AiPromptScript script;
    for (auto _ : state) {
        state.PauseTiming();
        // appendEntry asks for a choice; the prepared answer stands in for the user, and one is
        // laid in for every round.
        script.answerText(AiPrompt_Choice, "SB");
        state.ResumeTiming();
        bench.widget->appendEntry();
        state.PauseTiming();
        // Takes the new entry off again, so that each round starts with n entries. The list is
        // changed behind the widget's back, hence the showCurrent() after it.
        bench.list.removeAt(bench.list.m_count - 1);
        bench.widget->showCurrent();
        state.ResumeTiming();
    }
}

void BM_SegBlockClone(benchmark::State& state) {
    BlockBench bench(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        bench.widget->cloneEntry();
        state.PauseTiming();
        // Brings the count back to n, again outside the timing and followed by a refresh of the
        // widget.
        bench.list.removeAt(bench.list.m_currentIndex);
        bench.widget->showCurrent();
        state.ResumeTiming();
    }
}

void BM_SegBlockDelete(benchmark::State& state) {
    BlockBench bench(static_cast<int>(state.range(0)));
    AiPromptScript script;
    for (auto _ : state) {
        state.PauseTiming();
        script.answer(AiPrompt_YesNo, 5100);
        // An extra entry goes in before each delete, so the timed call starts at n + 1 entries and
        // the list does not shrink over the rounds.
        bench.list.insertNew(bench.list.m_currentIndex)->m_name = "Extra";
        bench.widget->showCurrent();
        state.ResumeTiming();
        bench.widget->deleteEntry();
    }
}

} // namespace

// The sizes become part of the benchmark names, such as "BM_DrawingsEditorOpen/2000", which main
// uses for its ratios. For the three drawings benchmarks they must also match the sheets made by
// fillProject.
BENCHMARK(BM_DrawingsEditorOpen)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawingsListRefresh)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawingsValTexts)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SegBlockAppend)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SegBlockClone)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SegBlockDelete)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    TnGuiBench gui("bench_drawings_editor");
    if (!gui.started())
        return 0;
    TirNakProject project;
    // The project is filled before the frame opens it, so that the sheets are there for the tree.
    fillProject(project);
    s_frame = gui.openProject(project);
    // Ends with 1 here, unlike the skip above: the GUI did start, but the benchmarks would lack
    // the data they depend on.
    if (!s_frame || !sheetNode(1000) || !sheetNode(2000))
        return 1;
    s_host = gui.host();
    // Linear growth shows as a ratio near 2 in the 2000 / 1000 pairs. The fourth pair instead
    // compares a refresh with building its texts alone, at the same size.
    return vtBenchMain(
        argc, argv,
        {{"Drawings editor open 2000 / 1000", "BM_DrawingsEditorOpen/2000", "BM_DrawingsEditorOpen/1000"},
         {"List refresh 2000 / 1000", "BM_DrawingsListRefresh/2000", "BM_DrawingsListRefresh/1000"},
         {"Val texts 2000 / 1000", "BM_DrawingsValTexts/2000", "BM_DrawingsValTexts/1000"},
         {"List refresh / Val texts, 2000", "BM_DrawingsListRefresh/2000", "BM_DrawingsValTexts/2000"},
         {"Seg block append 2000 / 1000", "BM_SegBlockAppend/2000", "BM_SegBlockAppend/1000"},
         {"Seg block clone 2000 / 1000", "BM_SegBlockClone/2000", "BM_SegBlockClone/1000"},
         {"Seg block delete 2000 / 1000", "BM_SegBlockDelete/2000", "BM_SegBlockDelete/1000"}});
}
