// hastRove opening its project files of 600, 2,000 and 8,000 segments (three components, 25 states of 10 control points
// per segment; hrOpenProjectFile: container, parse, model), also watched as the program watches it (the longest it
// goes without a turn for the progress window), and saving them again beside a plain fwrite of the file's
// bytes; beside each, pugixml and the core
// parse the same decoded XML from a file into a tree in the same run (bench_open.h says how it measures).
#include "ai_xmlwrite.h"
#include "bench_open.h"
#include "hr_bench_project.h"
#include "model/hr_data.h"
#include "model/hr_files.h"

#include <wx/log.h>

namespace {

using namespace vtopen;

const int kSizes[] = {600, 2000, 8000};
const int kParseSizes[] = {600, 2000}; // the tree of 8,000 is left out

void atSizes(benchmark::internal::Benchmark* b) {
    vtBenchOnceAt(b, kSizes);
}
void atParseSizes(benchmark::internal::Benchmark* b) {
    vtBenchOnceAt(b, kParseSizes);
}

// The project file of three components that share the segments, and its decoded XML.
void makeHastRove(int segments) {
    auto project = hrbench::makeSharedProject(segments);
    Case c;
    c.file = benchPath("hastrove_" + std::to_string(segments) + ".hrbt");
    c.xmlFile = c.file + ".xml";
    AIString error;
    hrSaveProjectFile(*project, c.file.c_str(), error);
    AIStringList lines;
    hrSaveProjectToLines(*project, lines, error);
    writeJoined(lines, c.xmlFile);
    c.xmlBytes = fileBytes(c.xmlFile);
    caseOf("hastRove", segments) = c;
}

void BM_HastRoveOpen(benchmark::State& state) {
    const Case& c = caseOf("hastRove", static_cast<int>(state.range(0)));
    measure(state, c.xmlBytes, [&](Mark&) {
        wxLogNull quiet;
        HrvData project;
        AIString message;
        return hrOpenProjectFile(project, c.file.c_str(), message);
    });
}

// The same open, watched: gap_ms is the longest the open goes without telling its watcher how far it is.
void BM_HastRoveOpenWatched(benchmark::State& state) {
    const Case& c = caseOf("hastRove", static_cast<int>(state.range(0)));
    measure(state, c.xmlBytes, [&](Mark&) {
        wxLogNull quiet;
        HrvData project;
        AIString message;
        GapWatch watch;
        const bool ok = hrOpenProjectFile(project, c.file.c_str(), message, nullptr, &watch);
        watch.finish();
        return ok;
    });
}

// The project is opened first; only the save is measured.
void BM_HastRoveSave(benchmark::State& state) {
    const Case& c = caseOf("hastRove", static_cast<int>(state.range(0)));
    measure(state, c.xmlBytes, [&](Mark& mark) {
        wxLogNull quiet;
        HrvData project;
        AIString message;
        if (!hrOpenProjectFile(project, c.file.c_str(), message))
            return false;
        const std::string out = c.file + ".saved";
        mark();
        AIString error;
        const bool ok = hrSaveProjectFile(project, out.c_str(), error);
        unlink(out.c_str());
        return ok;
    });
}

// The reference of the save: the same bytes written by fwrite, after the same open.
void BM_HastRoveWrite(benchmark::State& state) {
    const Case& c = caseOf("hastRove", static_cast<int>(state.range(0)));
    wxLogNull quiet;
    HrvData project;
    writeBytes(state, c, [&] {
        AIString message;
        return hrOpenProjectFile(project, c.file.c_str(), message);
    });
}

void BM_XmlParse_HastRove(benchmark::State& s) {
    xmlParse(s, caseOf("hastRove", static_cast<int>(s.range(0))), false);
}
void BM_PugiParse_HastRove(benchmark::State& s) {
    xmlParse(s, caseOf("hastRove", static_cast<int>(s.range(0))), true);
}

} // namespace

BENCHMARK(BM_HastRoveOpen)->Apply(atSizes);
BENCHMARK(BM_HastRoveOpenWatched)->Apply(atSizes);
BENCHMARK(BM_HastRoveSave)->Apply(atSizes);
BENCHMARK(BM_HastRoveWrite)->Apply(atSizes);
BENCHMARK(BM_XmlParse_HastRove)->Apply(atParseSizes);
BENCHMARK(BM_PugiParse_HastRove)->Apply(atParseSizes);

int main(int argc, char** argv) {
    for (int segments : kSizes)
        makeHastRove(segments);
    return benchMain(
        argc, argv,
        {{"hastRove open / pugixml", "BM_HastRoveOpen", "BM_PugiParse_HastRove"},
         {"hastRove watched open / open", "BM_HastRoveOpenWatched", "BM_HastRoveOpen"},
         {"hastRove save / pugixml", "BM_HastRoveSave", "BM_PugiParse_HastRove"},
         {"hastRove save / fwrite of its bytes", "BM_HastRoveSave", "BM_HastRoveWrite"},
         {"hastRove XML file->tree / pugixml", "BM_XmlParse_HastRove", "BM_PugiParse_HastRove"}},
        {{"BM_HastRoveOpen", 2000, 8000}, {"BM_HastRoveOpenWatched", 2000, 8000}, {"BM_HastRoveSave", 2000, 8000}});
}
