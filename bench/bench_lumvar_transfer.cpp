// A transfer document of 1,500 and 3,000 segments (10 control points, 5 outlines of 20 points, casting sequences
// of 10 segments) parsed, read into the bridge list and built into segments, against the parse alone in the same
// run. The ratios show how reading and building grow with the bridge and what they add to the parse.
#include "bench_ratio.h"

#include "ai_stringlist.h"
#include "ai_xmldom.h"
#include "ai_xmlwrite.h"
#include "model/cy_cumuldata.h"

#include <wx/log.h>

#include <memory>
#include <string>

namespace {

// Generates a transfer document in memory and times two paths over the same lines: parsing alone,
// and parsing followed by reading and rebuilding in a fresh project. makeDocument builds a tag
// tree, writes it to text and cuts the text into lines, all before the timed loop. parse turns
// those lines back into a tree in every pass. Since both benchmarks include that parse and the
// freeing of its tree, their ratio shows the cost of the model's part.
void quiet(void*, const char*, ...) {}

void setXYZ(AIXmlDomTag* tag, double x, double y, double z) {
    tag->addAttribute("X", x, 1);
    tag->addAttribute("Y", y, 1);
    tag->addAttribute("Z", z, 1);
}

// Writes a position on the x axis and two fixed directions, so the segments follow each other in a
// straight line without turning.
void addSystem(AIXmlDomTag* seg, const char* name, double x) {
    AIXmlDomTag* tag = seg->addChildTag(name, nullptr);
    setXYZ(tag->addChildTag("Pos", nullptr), x, 0.0, 0.0);
    setXYZ(tag->addChildTag("DirY", nullptr), 0.0, 1.0, 0.0);
    setXYZ(tag->addChildTag("DirZ", nullptr), 0.0, 0.0, 1.0);
}

// The document as the lines a transfer file gives the parser.
AIStringList makeDocument(int segments) {
    AIXmlDomTag root;
    AIXmlDomTag* transfer = root.addChildTag("KorantTransfer", nullptr);
    AIXmlDomTag* base = transfer->addChildTag("TransferBaseTag", nullptr);
    base->addAttribute("TransferVersion", "TazuTransV004");
    AIXmlDomTag* bridge = base->addChildTag("Bridge", nullptr);
    bridge->addAttribute("Name", "Bridge1");
    AIXmlDomTag* group = bridge->addChildTag("Group", nullptr);
    group->addAttribute("Name", "Span");
    // Sequences refer to segments by index, counted from 0 in the order in which the segments are
    // written below. The inner bound shortens the last sequence: 25 segments give sequences of 10,
    // 10 and 5.
    for (int first = 0; first < segments; first += 10) {
        AIXmlDomTag* seq = group->addChildTag("CastingSequence", nullptr);
        seq->addAttribute("Name", ("Seq" + std::to_string(first / 10)).c_str());
        for (int i = first; i < first + 10 && i < segments; ++i)
            seq->addChildTag("Segment", nullptr)->addAttribute("Index", i);
    }
    for (int i = 0; i < segments; ++i) {
        // Segments are 3 long and adjoin: segment 2 runs from 6 to 9, where segment 3 starts.
        const double x = 3.0 * i;
        AIXmlDomTag* seg = group->addChildTag("Segment", nullptr);
        seg->addAttribute("CountSub", 1);
        seg->addAttribute("Name", ("Bridge1_Seg_" + std::to_string(i)).c_str());
        seg->addAttribute("BaseName", ("Seg_" + std::to_string(i)).c_str());
        seg->addAttribute("TypeName", "Standard");
        seg->addAttribute("IsLongLine", 0);
        addSystem(seg, "SystemStart", x);
        addSystem(seg, "SystemEnd", x + 3.0);
        AIXmlDomTag* sub = seg->addChildTag("SubSeg", nullptr);
        for (int end = 0; end < 2; ++end) {
            AIXmlDomTag* at = sub->addChildTag(end == 0 ? "Start" : "End", nullptr);
            at->addAttribute("Station", x + 3.0 * end, 1);
            AIXmlDomTag* cps = at->addChildTag("ControlPoints", nullptr);
            for (int c = 0; c < 5; ++c) {
                AIXmlDomTag* cp = cps->addChildTag("CP", nullptr);
                // Numbers run on across the two ends, CP0 to CP4 at the start and CP5 to CP9 at
                // the end, so names are distinct within a segment. They repeat from one segment to
                // the next.
                cp->addAttribute("Name", ("CP" + std::to_string(end * 5 + c)).c_str());
                // Here x is 0 or 3, counted from the segment's own start, whereas the station
                // above includes the segment's offset.
                setXYZ(cp, 3.0 * end, c - 2.0, 1.0);
            }
            // Only the start carries a cross-section, which makes five outlines per segment rather
            // than ten.
            if (end == 1)
                continue;
            AIXmlDomTag* section = at->addChildTag("CrossSec", nullptr);
            for (int o = 0; o < 5; ++o) {
                AIXmlDomTag* outline = section->addChildTag("Outline", nullptr);
                for (int p = 0; p < 20; ++p)
                    setXYZ(outline->addChildTag("Pos", nullptr), 0.0, p * 0.1 - 1.0, o * 0.2);
            }
        }
    }
    AIString text;
    writeAIXmlDomObjectToString(&text, &root, nullptr, quiet, nullptr);
    AIStringList lines;
    const std::string all(text.text(), static_cast<size_t>(text.getLength()));
    size_t start = 0;
    // Cuts at each newline and drops it. A last line without a newline is kept, because the end is
    // then set to the text's size; a final newline adds no empty line, because start then equals
    // the size and the loop stops.
    while (start < all.size()) {
        size_t end = all.find('\n', start);
        if (end == std::string::npos)
            end = all.size();
        lines.append(all.substr(start, end - start).c_str(), -1);
        start = end + 1;
    }
    return lines;
}

// The caller owns the returned tree. The cast is needed because the container takes a non-const
// list; the same lines serve every pass, so parsing must leave them unchanged.
AIXmlDomTag* parse(const AIStringList& lines) {
    AIStringListCont container(const_cast<AIStringList*>(&lines));
    return parseAIXmlDomContainer(&container, nullptr, quiet, nullptr);
}

void BM_Parse(benchmark::State& state) {
    const AIStringList lines = makeDocument(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::unique_ptr<AIXmlDomTag> doc(parse(lines));
        benchmark::DoNotOptimize(doc.get());
    }
}

void BM_ParseReadRebuild(benchmark::State& state) {
    wxLogNull noLog;
    const AIStringList lines = makeDocument(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // Declared before the project, so the tree is destroyed after it and outlives all use of
        // its tags.
        std::unique_ptr<AIXmlDomTag> doc(parse(lines));
        CYCumulData project;
        AIXmlDomTag* transfer = doc->findChildTag("KorantTransfer", nullptr);
        // Any result but 0 counts as a refusal and marks the run as failed, so that no time is
        // reported for a document that was not read.
        if (project.getSegFromTransferFile(transfer) != 0)
            state.SkipWithError("document refused");
        project.castSeqNames(project.m_seqTags, CastSeqKind_Def);
        project.rebuildCastingSequences();
        benchmark::DoNotOptimize(project.m_castYard.m_segments.count());
    }
}

// The arguments become part of the benchmark names, as in BM_Parse/1500, and main looks the
// results up by those names.
BENCHMARK(BM_Parse)->Arg(1500)->Arg(3000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseReadRebuild)->Arg(1500)->Arg(3000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Each entry holds a label, the measured run and its reference. For double the segments, a
    // ratio near 2 means linear growth; against the parse, 1.5 would mean that reading and
    // building add half a parse.
    return vtBenchMain(argc, argv,
                       {{"parse, read, rebuild 3000 / 1500", "BM_ParseReadRebuild/3000", "BM_ParseReadRebuild/1500"},
                        {"parse 3000 / 1500", "BM_Parse/3000", "BM_Parse/1500"},
                        {"parse, read, rebuild / parse (1500)", "BM_ParseReadRebuild/1500", "BM_Parse/1500"},
                        {"parse, read, rebuild / parse (3000)", "BM_ParseReadRebuild/3000", "BM_Parse/3000"}});
}
