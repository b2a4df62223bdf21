// minTorp's inputs as its readers get them. The first byte chooses: even, the rest is a dump file's XML (every
// top-level dump becomes an item, is evaluated and listed in a result set of every quantity); odd, the rest is a
// ".lvb" file on disk read through the container. Reading never throws and every item is evaluated safely.
#include "fuzz_xml_util.h"
#include "mt_dumpitem.h"
#include "mt_evaldoc.h"

#include <wx/log.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

void evaluateAll(DumpItemList& items) {
    EvalDocument doc;
    doc.m_items.swap(items);
    for (DumpItem& item : doc.m_items)
        item.m_checked = 1;
    EvalResultSet set;
    for (int q = 0; q <= EvalQuantity_Unknown; ++q) {
        doc.m_resultQuantity = q;
        doc.buildResultSet(set);
        for (int c = 0; c < set.columnCount(); ++c) {
            sortResultEntries(set, c, c % 2 == 0);
            ResultColumnStats stats;
            resultColumnStatistics(set, c, stats);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    wxLogNull noLog;
    if (size < 1)
        return 0;
    const char* text = reinterpret_cast<const char*>(data + 1);
    DumpItemList items;
    if ((data[0] & 1) == 0) {
        std::unique_ptr<AIXmlDomTag> doc(fuzzxml::parseLines(text, size - 1));
        readDumpDocument(items, doc.get());
    } else {
        static const std::string path = "/tmp/fuzz_mintorp_" + std::to_string(getpid()) + ".lvb";
        FILE* f = std::fopen(path.c_str(), "wb");
        if (!f)
            return 0;
        std::fwrite(text, 1, size - 1, f);
        std::fclose(f);
        openInputFile(items, path.c_str());
        std::remove(path.c_str());
    }
    evaluateAll(items);
    return 0;
}
