// Selection data of a diagram with 500 and 5,000 items: the rebuild cycle a program's canvas runs on every reload
// (clear the used flags, add or mark each name, drop the unused, number the picks) and the XML round trip. Each
// iteration handles 5,000 items in all, so the times of both sizes compare per item. The reference is the same
// cycle with a scan from the front for every name, as a look-up without an index does it. The XML round trip also
// runs with 50,000 items: 500 items fit in the caches, larger trees do not, so 5,000 against 50,000 shows whether
// the time per item still grows.
#include "ai_glseldata.h"
#include "ai_stringlist.h"
#include "ai_xmldom.h"
#include "ai_xmlwrite.h"
#include "bench_ratio.h"
#include "diadata_test_support.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

const int kItemsPerIteration = 5000;

std::vector<std::string> names(int count) {
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i)
        out.push_back("Segment " + std::to_string(i) + " casting curve");
    return out;
}

void fill(AiSelDataAll& data, const std::vector<std::string>& all) {
    for (const std::string& n : all)
        data.appendNewItem(n.c_str(), 1, diaTest::kLine2D);
}

void BM_RebuildCycle(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const std::vector<std::string> all = names(count);
    AiSelDataAll data;
    fill(data, all);
    for (auto _ : state) {
        for (int round = 0; round < kItemsPerIteration / count; ++round) {
            data.setUsedFlags(false);
            for (const std::string& n : all)
                benchmark::DoNotOptimize(data.addNameOrMarkUsed(n.c_str(), diaTest::kLine2D));
            data.removeUnusedItems();
            data.assignPickNames();
        }
    }
}

// The reference: every name found by a scan from the front.
void BM_RebuildCycleByScan(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const std::vector<std::string> all = names(count);
    AiSelDataAll data;
    fill(data, all);
    for (auto _ : state) {
        for (int round = 0; round < kItemsPerIteration / count; ++round) {
            data.setUsedFlags(false);
            for (const std::string& n : all)
                for (int i = 0; i < data.count(); ++i)
                    if (data.item(i)->name() == n.c_str()) {
                        data.item(i)->used = true;
                        break;
                    }
            data.removeUnusedItems();
            data.assignPickNames();
        }
    }
}

void BM_XmlRoundTrip(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    AiSelDataAll data;
    fill(data, names(count));
    for (auto _ : state) {
        for (int round = 0; round < std::max(1, kItemsPerIteration / count); ++round) {
            // Through a line container, as project files pass through the scrambled container.
            AIStringList lines;
            {
                AIXmlDomTag root;
                data.saveToXml(root.addChildTag("Diagram", nullptr));
                AIStringListCont out(&lines);
                writeAIXmlDomObjectToContainer(&root, &out, nullptr, diaTest::quiet, nullptr);
            }
            AIStringListCont in(&lines);
            AIXmlDomTag* document = parseAIXmlDomContainer(&in, nullptr, diaTest::quiet, nullptr);
            AiSelDataAll read;
            read.openFromXml(diaTest::firstElement(document));
            benchmark::DoNotOptimize(read.count());
            delete document;
        }
    }
}

} // namespace

BENCHMARK(BM_RebuildCycle)->Arg(500)->Arg(5000);
BENCHMARK(BM_RebuildCycleByScan)->Arg(500)->Arg(5000);
BENCHMARK(BM_XmlRoundTrip)->Arg(500)->Arg(5000)->Arg(50000);

VT_BENCH_MAIN({{"rebuild per item, 5000 vs 500", "BM_RebuildCycle/5000", "BM_RebuildCycle/500"},
               {"rebuild by scan per item, 5000 vs 500", "BM_RebuildCycleByScan/5000", "BM_RebuildCycleByScan/500"},
               {"rebuild at 5000, index vs scan", "BM_RebuildCycle/5000", "BM_RebuildCycleByScan/5000"},
               {"xml round trip per item, 5000 vs 500", "BM_XmlRoundTrip/5000", "BM_XmlRoundTrip/500"},
               {"xml round trip per item, 50000 vs 5000 (x10)", "BM_XmlRoundTrip/50000", "BM_XmlRoundTrip/5000"}})
