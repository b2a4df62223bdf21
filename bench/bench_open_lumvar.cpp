// lumVar opening its project files of 600, 2,000 and 8,000 cast segments (cyOpenProjectFile: container, parse,
// model), also watched as the program watches it (the longest it goes without a turn for the progress window), and
// saving them again beside a plain fwrite of the bytes the save writes, and minTorp reading a file of 2,000
// casting-report dumps; beside each, pugixml and the core parse the same decoded XML from a file into a tree in the
// same run (bench_open.h says how it measures).
#include "ai_xmlwrite.h"
#include "bench_open.h"
#include "model/cy_lvbfile.h"
#include "model/tests/cy_project_fixture.h"
#include "mt_dumpitem.h"
#include "tests/mt_dump_fixture.h"

#include <wx/log.h>

namespace {

using namespace vtopen;

const int kLumVarSizes[] = {600, 2000, 8000};
const int kMinTorpDumps = 2000;
const int kLumVarParseSizes[] = {600, 2000};

void atLumVarSizes(benchmark::internal::Benchmark* b) {
    vtBenchOnceAt(b, kLumVarSizes);
}
void atLumVarParseSizes(benchmark::internal::Benchmark* b) {
    vtBenchOnceAt(b, kLumVarParseSizes);
}
void atMinTorpDumps(benchmark::internal::Benchmark* b) {
    vtBenchOnceAt(b, std::vector<int>{kMinTorpDumps});
}

// By size, the file a save of the opened project writes: the bytes of the save's reference.
std::string resavedFile(int segments) {
    return caseOf("lumVar", segments).file + ".resaved";
}

// The project file of a generated bridge of cast segments (10 sub-segments, 4 control points per sub-segment) and
// its decoded XML.
void makeLumVar(int segments) {
    Case& c = caseOf("lumVar", segments);
    wxLogNull quiet;
    CYTestHistory history;
    CYCumulData model;
    model.m_history = &history;
    cyMakeGeneratedProject(model, segments, 10, 4);
    AIString error;
    cySaveProjectFile(model, c.file.c_str(), error);
    AIStringList lines;
    cySaveProjectToLines(model, &lines, error);
    writeJoined(lines, c.xmlFile);
    // What saving the opened project writes: the open redoes the fits, which the file then holds as well.
    CYCumulData opened;
    opened.m_history = &history;
    AIString message;
    if (cyOpenProjectFile(opened, c.file.c_str(), message) == CYFileRead_Ok)
        cySaveProjectFile(opened, resavedFile(segments).c_str(), error);
}

// A dump file as lumVar queues them, five parts of 12 control points and three report tables per dump.
void makeMinTorp(int dumps) {
    MtDumpLayout layout;
    layout.pointsPerPart = 12;
    layout.tables = 3;
    mtWriteText(caseOf("minTorp", dumps).file.c_str(), mtDumpFileText(dumps, layout));
}

// The files are made in a child process: every measured child forks from a process that never held a project, so
// it starts like a program does, not with the hundreds of megabytes the making freed to reuse (a small project
// would fit in them and pay fewer first touches than a large one).
bool makeCases() {
    for (int segments : kLumVarSizes) {
        Case& c = caseOf("lumVar", segments);
        c.file = benchPath("lumvar_" + std::to_string(segments) + ".lvb");
        c.xmlFile = c.file + ".xml";
    }
    Case& dumps = caseOf("minTorp", kMinTorpDumps);
    dumps.file = benchPath("mintorp_" + std::to_string(kMinTorpDumps) + ".xml");
    dumps.xmlFile = dumps.file; // a dump file is plain XML
    const bool made = inFreshProcess([](Mark&) {
                          for (int segments : kLumVarSizes)
                              makeLumVar(segments);
                          makeMinTorp(kMinTorpDumps);
                          return true;
                      }).ok;
    for (auto& entry : cases())
        entry.second.xmlBytes = fileBytes(entry.second.xmlFile);
    return made;
}

void BM_LumVarOpen(benchmark::State& state) {
    const Case& c = caseOf("lumVar", static_cast<int>(state.range(0)));
    measure(state, c.xmlBytes, [&](Mark&) {
        wxLogNull quiet;
        CYTestHistory history;
        CYCumulData model;
        model.m_history = &history;
        AIString message;
        return cyOpenProjectFile(model, c.file.c_str(), message) == CYFileRead_Ok;
    });
}

// The same open, watched: gap_ms is the longest the open goes without telling its watcher how far it is.
void BM_LumVarOpenWatched(benchmark::State& state) {
    const Case& c = caseOf("lumVar", static_cast<int>(state.range(0)));
    measure(state, c.xmlBytes, [&](Mark&) {
        wxLogNull quiet;
        CYTestHistory history;
        CYCumulData model;
        model.m_history = &history;
        AIString message;
        GapWatch watch;
        const bool ok = cyOpenProjectFile(model, c.file.c_str(), message, &watch) == CYFileRead_Ok;
        watch.finish();
        return ok;
    });
}

// The project is opened first; only the save is measured.
void BM_LumVarSave(benchmark::State& state) {
    const Case& c = caseOf("lumVar", static_cast<int>(state.range(0)));
    measure(state, c.xmlBytes, [&](Mark& mark) {
        wxLogNull quiet;
        CYTestHistory history;
        CYCumulData model;
        model.m_history = &history;
        AIString message;
        if (cyOpenProjectFile(model, c.file.c_str(), message) != CYFileRead_Ok)
            return false;
        const std::string out = c.file + ".saved";
        mark();
        AIString error;
        const bool ok = cySaveProjectFile(model, out.c_str(), error);
        unlink(out.c_str());
        return ok;
    });
}

// The reference of the save: the bytes the save writes, written by fwrite after the same open.
void BM_LumVarWrite(benchmark::State& state) {
    const Case& c = caseOf("lumVar", static_cast<int>(state.range(0)));
    wxLogNull quiet;
    CYTestHistory history;
    CYCumulData model;
    model.m_history = &history;
    Case saved = c;
    saved.file = resavedFile(static_cast<int>(state.range(0)));
    writeBytes(state, saved, [&] {
        AIString message;
        return cyOpenProjectFile(model, c.file.c_str(), message) == CYFileRead_Ok;
    });
}

void BM_MinTorpRead(benchmark::State& state) {
    const Case& c = caseOf("minTorp", static_cast<int>(state.range(0)));
    measure(state, c.xmlBytes, [&](Mark&) {
        wxLogNull quiet;
        DumpItemList items;
        return openInputFile(items, c.file.c_str()) && !items.isEmpty();
    });
}

void BM_XmlParse_LumVar(benchmark::State& s) {
    xmlParse(s, caseOf("lumVar", static_cast<int>(s.range(0))), false);
}
void BM_PugiParse_LumVar(benchmark::State& s) {
    xmlParse(s, caseOf("lumVar", static_cast<int>(s.range(0))), true);
}
void BM_XmlParse_MinTorp(benchmark::State& s) {
    xmlParse(s, caseOf("minTorp", static_cast<int>(s.range(0))), false);
}
void BM_PugiParse_MinTorp(benchmark::State& s) {
    xmlParse(s, caseOf("minTorp", static_cast<int>(s.range(0))), true);
}

} // namespace

BENCHMARK(BM_LumVarOpen)->Apply(atLumVarSizes);
BENCHMARK(BM_LumVarOpenWatched)->Apply(atLumVarSizes);
BENCHMARK(BM_LumVarSave)->Apply(atLumVarSizes);
BENCHMARK(BM_LumVarWrite)->Apply(atLumVarSizes);
BENCHMARK(BM_XmlParse_LumVar)->Apply(atLumVarParseSizes);
BENCHMARK(BM_PugiParse_LumVar)->Apply(atLumVarParseSizes);
BENCHMARK(BM_MinTorpRead)->Apply(atMinTorpDumps);
BENCHMARK(BM_XmlParse_MinTorp)->Apply(atMinTorpDumps);
BENCHMARK(BM_PugiParse_MinTorp)->Apply(atMinTorpDumps);

int main(int argc, char** argv) {
    setAIXmlWriteIndent(1, 0); // as lumVar writes its files
    const bool made = makeCases();
    auto removeResaved = [] {
        for (int segments : kLumVarSizes)
            unlink(resavedFile(segments).c_str());
    };
    if (!made) {
        fprintf(stderr, "the benchmark files could not be made\n");
        for (const auto& entry : cases()) {
            unlink(entry.second.file.c_str());
            unlink(entry.second.xmlFile.c_str());
        }
        removeResaved();
        return 1;
    }
    const int result =
        benchMain(argc, argv,
                  {{"lumVar open / pugixml", "BM_LumVarOpen", "BM_PugiParse_LumVar"},
                   {"lumVar watched open / open", "BM_LumVarOpenWatched", "BM_LumVarOpen"},
                   {"lumVar save / pugixml", "BM_LumVarSave", "BM_PugiParse_LumVar"},
                   {"lumVar save / fwrite of its bytes", "BM_LumVarSave", "BM_LumVarWrite"},
                   {"lumVar XML file->tree / pugixml", "BM_XmlParse_LumVar", "BM_PugiParse_LumVar"},
                   {"minTorp read / pugixml", "BM_MinTorpRead", "BM_PugiParse_MinTorp"},
                   {"minTorp XML file->tree / pugixml", "BM_XmlParse_MinTorp", "BM_PugiParse_MinTorp"}},
                  {{"BM_LumVarOpen", 2000, 8000}, {"BM_LumVarOpenWatched", 2000, 8000}, {"BM_LumVarSave", 2000, 8000}});
    removeResaved();
    return result;
}
