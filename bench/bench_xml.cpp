// Parsing a 20 MB document of the suite's XML dialect into the tree, and writing it, beside libxml2.
#include "ai_xmldom.h"
#include "ai_xmlwrite.h"
#include "bench_ratio.h"

#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <string>
#include <unistd.h>

namespace {

std::string benchFile(const char* name) {
    return std::string("/tmp/vt_bench_") + std::to_string(getpid()) + "_" + name;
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

} // namespace

BENCHMARK(BM_XmlParseTree)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Libxml2ParseTree)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XmlWriteFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Libxml2WriteFile)->Unit(benchmark::kMillisecond);

VT_BENCH_MAIN({{"xml parse into tree / libxml2", "BM_XmlParseTree", "BM_Libxml2ParseTree"},
               {"xml write file / libxml2", "BM_XmlWriteFile", "BM_Libxml2WriteFile"}})
