// DXF output: 1,000 polylines of 1,000 points through the writer to a file, beside fprintf of the same texts;
// and the 2D and 3D diagram content (rebuild, extents, DXF in memory) of 1,000 and 10,000 entries.
#include "bench_ratio.h"
#include "diagram/ai_gl2ddata.h"
#include "diagram/ai_gl3ddata.h"
#include "dxf/ai_dxfwriter.h"
#include "model/baseitem_datatable.h"
#include "model/proj_baseitem.h"
#include "model/tirnak_project.h"
#include "model/tn_log.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Both polyline benchmarks write kChains * kPoints = 1,000,000 vertices per iteration from these
// same constants, which is what makes their times comparable.
const int kChains = 1000;
const int kPoints = 1000;
const int kRows = 4;

struct P2 {
    double x, y;
};

// The process id in the name keeps two runs at the same time from writing over each other's file;
// the caller unlinks it.
std::string benchFile(const char* name) {
    return std::string("/tmp/vt_bench_") + std::to_string(getpid()) + "_" + name;
}

// Filled on the first call and then shared; both benchmarks call it before their loop, so the
// filling is not timed. Point 38 is (19, 1000.125), as 38 % 37 is 1.
const std::vector<P2>& chainPoints() {
    static std::vector<P2> points;
    if (points.empty())
        for (int i = 0; i < kPoints; ++i)
            points.push_back(P2{i * 0.5, 1000.0 + (i % 37) * 0.125});
    return points;
}

void BM_DxfWriterChains(benchmark::State& state) {
    const std::string path = benchFile("ours.dxf");
    const std::vector<P2>& points = chainPoints();
    for (auto _ : state) {
        AiDxfWriter writer;
        // The corners enclose chainPoints(): x runs from 0 to 499.5 and y from 1000 to 1004.5.
        writer.writeHeader(path.c_str(), 0, 0, 500, 1005, "TazuTirNakX");
        // Layers go in before writeTablesEnd() and entities after it, as a DXF file holds its
        // tables ahead of its entities.
        const int layer = writer.addLayer("Chains");
        writer.writeTablesEnd();
        for (int c = 0; c < kChains; ++c)
            writer.addPolyline2D(points.data(), kPoints, layer);
        // Finishing is part of the timed work, as fclose() with its flush is in the fprintf
        // benchmark.
        if (!writer.finish())
            state.SkipWithError("write failed");
    }
    unlink(path.c_str());
}

// The same vertex texts with fprintf straight into the file.
void BM_FprintfChains(benchmark::State& state) {
    const std::string path = benchFile("plain.dxf");
    const std::vector<P2>& points = chainPoints();
    for (auto _ : state) {
        FILE* f = fopen(path.c_str(), "w");
        for (int c = 0; c < kChains; ++c) {
            // Only entity records are written, with no header or tables, so this times little more
            // than formatting and file output.
            fprintf(f, "0\nPOLYLINE\n8\n%s\n70\n0\n66\n1\n", "Chains");
            for (const P2& p : points)
                fprintf(f, "0\nVERTEX\n8\n%s\n70\n32\n10\n%.5lf\n20\n%.5lf\n30\n0\n", "Chains", p.x, p.y);
            fprintf(f, "0\nSEQEND\n");
        }
        fclose(f);
    }
    unlink(path.c_str());
}

class QuietLog : public TNLogSink {
public:
    void logMessage(int, const char*) override {}
};

// A project with one data table of kRows rows (X, Y, Z) and a selection list of n entries: table lines and
// table labels in turn, each on its own layer (a few entities per entry, as in a diagram).
struct ContentFixture {
    explicit ContentFixture(int n) {
        // Set before the project is built, so that messages from the building are dropped too.
        aiSetLogSink(&quiet);
        ProjBaseItem* item = project.appendProjItem(ProjBaseItem_DataTable);
        item->m_name = "T";
        BIDataTable& table = *item->m_biDataTable;
        table.resize(kRows, 3);
        const char* labels[3] = {"X", "Y", "Z"};
        for (int c = 0; c < 3; ++c)
            *table.getColLabel(c) = labels[c];
        for (int r = 0; r < kRows; ++r)
            getRow(table, r);
        project.preCalcProject(true);
        list.m_project = &project;
        for (int i = 0; i < n; ++i) {
            AIString name;
            name.appendFormat("Entry %d", i);
            // Even entries are table lines and odd ones table labels: n = 1000 gives 500 of each.
            const int kind = i % 2 ? AiSelDataType_TableLabel : AiSelDataType_TableLine;
            AiSelDataItem* entry = list.appendNewItem(name, 1, kind);
            entry->m_privString[0] = "T";
            const char* line[] = {"X", "Y", "Z"};
            // Slot 0 holds the table name for both kinds; the three column names then fill slots 1
            // to 3 of a line but 3 to 5 of a label.
            for (int s = 0; s < 3; ++s)
                entry->m_privString[(kind == AiSelDataType_TableLabel ? 3 : 1) + s] = line[s];
        }
    }
    static void getRow(BIDataTable& table, int r) {
        *table.getRowText(r) = "row";
        for (int c = 0; c < 3; ++c) {
            char text[32];
            // Numbers the cells row by row: row 3, column 2 holds "11", the last one.
            snprintf(text, sizeof(text), "%d", r * 3 + c);
            table.getCell(r, c)->m_text = text;
        }
    }
    // The global sink points at the member `quiet`, so it is cleared here, before the members are
    // destroyed.
    ~ContentFixture() { aiSetLogSink(nullptr); }

    // Members are destroyed in reverse order, so `list`, which points at `project`, goes before
    // it.
    QuietLog quiet;
    TirNakProject project;
    AiSelDataAll list;
};

template <class Content> void BM_Content(benchmark::State& state) {
    // Built outside the loop, so only the content and the DXF output are timed, the destruction of
    // both included.
    ContentFixture fixture(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Content content;
        content.buildBySelData(&fixture.list);
        // Each low starts above its high, so the first coordinate compared can replace both.
        double box[6] = {1e10, -1e10, 1e10, -1e10, 1e10, -1e10};
        content.getExtents(box);
        AiDxfWriter writer;
        // The box is ordered low, high per axis while the header takes the low corner and then the
        // high one, hence 0, 2, 1, 3; z is not passed.
        writer.writeHeader("", box[0], box[2], box[1], box[3], "TazuTirNakX");
        content.writeDxfLayers(writer);
        writer.writeTablesEnd();
        content.writeDxfEntities(writer);
        benchmark::DoNotOptimize(writer.layerCount());
    }
}

} // namespace

BENCHMARK(BM_DxfWriterChains)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FprintfChains)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Content, AiGl2DData)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Content, AiGl3DData)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The names must match the registered ones, with the "/10000" that Arg() appends. For the content
// rows, linear work gives a ratio near 10 and quadratic work one near 100.
VT_BENCH_MAIN({{"DXF writer / fprintf", "BM_DxfWriterChains", "BM_FprintfChains"},
               {"2D content 10,000 / 1,000 entries", "BM_Content<AiGl2DData>/10000", "BM_Content<AiGl2DData>/1000"},
               {"3D content 10,000 / 1,000 entries", "BM_Content<AiGl3DData>/10000", "BM_Content<AiGl3DData>/1000"}})
