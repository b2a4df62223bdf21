// Parsing a 20 MB document of the suite's XML dialect into the tree, and writing it, beside libxml2; parsing lumVar
// projects of 2,000 and 8,000 segments and a file of empty elements, warm in this process, beside pugixml.
#include "ai_xmldom.h"
#include "ai_xmlwrite.h"
#include "bench_ratio.h"
#include "model/cy_lvbfile.h"
#include "model/tests/cy_project_fixture.h"

#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <pugixml.hpp>

#include <cstdio>
#include <malloc.h>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>
#include <wx/log.h>

namespace {

// The files this run wrote, removed at its end.
std::vector<std::string>& written() {
    static std::vector<std::string> paths;
    return paths;
}

std::string benchFile(const char* name) {
    written().push_back(std::string("/tmp/vt_bench_") + std::to_string(getpid()) + "_" + name);
    return written().back();
}

void removeFiles() {
    for (const std::string& path : written())
        unlink(path.c_str());
}

// A project-like document: segments with numeric attributes, a point each, a named text and an escaped value.
AIXmlDomTag* buildDocument(size_t targetBytes) {
    AIXmlDomTag* root = new AIXmlDomTag();
    AIXmlDomTag* proj = root->addChildTag("Proj", nullptr);
    proj->addAttribute("Version", "D1");
    size_t bytes = 0;
    for (int i = 0; bytes < targetBytes; i++) {
        AIXmlDomTag* seg = proj->addChildTag("Segment", nullptr);
        AIString name;
        name.appendFormat("Seg%d", i);
        seg->addAttribute("Name", name.text());
        seg->addAttribute("X", i * 1.2345, -1);
        seg->addAttribute("Y", i * 2.5, -1);
        seg->addAttribute("Z", -0.125 * i, -1);
        seg->addAttribute("Note", "a & b");
        AIXmlDomTag* point = seg->addChildTag("Point", nullptr);
        point->addAttribute("Id", i);
        point->addAttribute("X", 1.0, -1);
        point->addAttribute("Y", 2.0, -1);
        point->addAttribute("Z", 3.0, -1);
        AIXmlDomTag* text = seg->addChildTag("Name", nullptr);
        AIString label;
        label.appendFormat("Segment number %d", i);
        text->addText(label.text());
        bytes += 200;
    }
    return root;
}

const std::string& documentFile() {
    static std::string path;
    if (path.empty()) {
        path = benchFile("doc.xml");
        setAIXmlWriteIndent(1, 0);
        AIXmlDomTag* doc = buildDocument(20u << 20);
        writeAIXmlDomObjectToFile(doc, path.c_str(), nullptr, nullptr, nullptr);
        delete doc;
    }
    return path;
}

void BM_XmlParseTree(benchmark::State& state) {
    const std::string& path = documentFile();
    for (auto _ : state) {
        AIXmlDomTag* doc = parseAIXmlDomFile(path.c_str(), nullptr, nullptr, nullptr);
        if (!doc)
            state.SkipWithError("parse failed");
        state.PauseTiming();
        delete doc;
        state.ResumeTiming();
    }
}

void BM_Libxml2ParseTree(benchmark::State& state) {
    const std::string& path = documentFile();
    for (auto _ : state) {
        xmlDocPtr doc = xmlReadFile(path.c_str(), nullptr, XML_PARSE_HUGE);
        if (!doc)
            state.SkipWithError("libxml2 parse failed");
        state.PauseTiming();
        xmlFreeDoc(doc);
        state.ResumeTiming();
    }
}

void BM_XmlWriteFile(benchmark::State& state) {
    AIXmlDomTag* doc = parseAIXmlDomFile(documentFile().c_str(), nullptr, nullptr, nullptr);
    std::string out = benchFile("ours_out.xml");
    for (auto _ : state)
        if (!writeAIXmlDomObjectToFile(doc, out.c_str(), nullptr, nullptr, nullptr))
            state.SkipWithError("write failed");
    delete doc;
    unlink(out.c_str());
}

void BM_Libxml2WriteFile(benchmark::State& state) {
    xmlDocPtr doc = xmlReadFile(documentFile().c_str(), nullptr, XML_PARSE_HUGE | XML_PARSE_NOBLANKS);
    std::string out = benchFile("libxml2_out.xml");
    for (auto _ : state)
        if (xmlSaveFormatFileEnc(out.c_str(), doc, "ISO-8859-1", 1) < 0)
            state.SkipWithError("libxml2 write failed");
    xmlFreeDoc(doc);
    unlink(out.c_str());
}

// The decoded XML of a generated lumVar project of `segments` cast segments (10 sub-segments, 4 control points
// each), as the container holds it (lines joined by line feeds).
const std::string& lumVarFile(int segments) {
    static std::map<int, std::string> paths;
    std::string& path = paths[segments];
    if (path.empty()) {
        wxLogNull quiet;
        CYTestHistory history;
        CYCumulData model;
        model.m_history = &history;
        cyMakeGeneratedProject(model, segments, 10, 4);
        AIStringList lines;
        AIString error;
        cySaveProjectToLines(model, &lines, error);
        AIString text;
        lines.joinTo(text);
        path = benchFile(("lumvar_" + std::to_string(segments) + ".xml").c_str());
        FILE* f = fopen(path.c_str(), "wb");
        fwrite(text.text(), 1, static_cast<size_t>(text.getLength()), f);
        fclose(f);
    }
    return path;
}

// 20 MB of empty elements in one root element.
const int kEmptyElements = 5 << 20;
const std::string& emptyElementsFile() {
    static std::string path;
    if (path.empty()) {
        path = benchFile("empty.xml");
        FILE* f = fopen(path.c_str(), "wb");
        fputs("<r>", f);
        for (int i = 0; i < kEmptyElements; i++)
            fputs("<a/>", f);
        fputs("</r>", f);
        fclose(f);
    }
    return path;
}

size_t heapBytes() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// Parses the file into a tree each iteration, after one parse that is not measured; the tree is deleted outside
// the time. The counter is what the tree holds of the heap per element (empty elements) or per byte of the file.
template <class Parse> void parseWarm(benchmark::State& state, const std::string& path, double perUnit) {
    Parse::free(Parse::run(path)); // the first parse takes the process's memory; the measured ones reuse it
    double held = 0;
    for (auto _ : state) {
        const size_t before = heapBytes();
        auto tree = Parse::run(path);
        if (!tree)
            state.SkipWithError("parse failed");
        state.PauseTiming();
        held = static_cast<double>(heapBytes() - before);
        Parse::free(tree);
        state.ResumeTiming();
    }
    state.counters["held_per_unit"] = held / perUnit;
}

struct OurParse {
    static AIXmlDomTag* run(const std::string& path) {
        return parseAIXmlDomFile(path.c_str(), nullptr, nullptr, nullptr);
    }
    static void free(AIXmlDomTag* tree) { delete tree; }
};

struct PugiParse {
    static pugi::xml_document* run(const std::string& path) {
        pugi::xml_document* doc = new pugi::xml_document;
        if (!doc->load_file(path.c_str(), pugi::parse_default, pugi::encoding_utf8)) {
            delete doc;
            return nullptr;
        }
        return doc;
    }
    static void free(pugi::xml_document* doc) { delete doc; }
};

double fileSize(const std::string& path) {
    FILE* f = fopen(path.c_str(), "rb");
    fseek(f, 0, SEEK_END);
    const double size = static_cast<double>(ftell(f));
    fclose(f);
    return size;
}

void BM_XmlParseLumVar(benchmark::State& state) {
    const std::string& path = lumVarFile(static_cast<int>(state.range(0)));
    parseWarm<OurParse>(state, path, fileSize(path));
}

void BM_PugiParseLumVar(benchmark::State& state) {
    const std::string& path = lumVarFile(static_cast<int>(state.range(0)));
    parseWarm<PugiParse>(state, path, fileSize(path));
}

void BM_XmlParseEmptyElements(benchmark::State& state) {
    parseWarm<OurParse>(state, emptyElementsFile(), kEmptyElements);
}

void BM_PugiParseEmptyElements(benchmark::State& state) {
    parseWarm<PugiParse>(state, emptyElementsFile(), kEmptyElements);
}

} // namespace

BENCHMARK(BM_XmlParseLumVar)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PugiParseLumVar)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XmlParseEmptyElements)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PugiParseEmptyElements)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XmlParseTree)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Libxml2ParseTree)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XmlWriteFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Libxml2WriteFile)->Unit(benchmark::kMillisecond);

// Memory freed by one iteration stays with the process for the next: the parses are measured warm, without the
// first touch of new pages (which bench_open_lumvar measures in fresh processes).
int main(int argc, char** argv) {
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    const int result =
        vtBenchMain(argc, argv,
                    {{"xml parse into tree / libxml2", "BM_XmlParseTree", "BM_Libxml2ParseTree"},
                     {"xml write file / libxml2", "BM_XmlWriteFile", "BM_Libxml2WriteFile"},
                     {"lumVar 2,000 parse warm / pugixml", "BM_XmlParseLumVar/2000", "BM_PugiParseLumVar/2000"},
                     {"lumVar 8,000 parse warm / pugixml", "BM_XmlParseLumVar/8000", "BM_PugiParseLumVar/8000"},
                     {"empty elements parse / pugixml", "BM_XmlParseEmptyElements", "BM_PugiParseEmptyElements"}});
    removeFiles();
    return result;
}
