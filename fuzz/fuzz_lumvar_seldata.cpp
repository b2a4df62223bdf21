// The diagram data items of lumVar's project and diagram files, read with lumVar's five item kinds: read, written,
// read and written again to the same text; then the mean and band arithmetic with the types and sigma multiples
// the items carry, over a line made of the input's bytes.
#include "ai_glseldata.h"
#include "fuzz_xml_util.h"
#include "shared/ai_projcurves.h"
#include "shared/ai_projseldata.h"

#include <cstdint>
#include <string>
#include <vector>

AiSelDataItem* aiCreateSelDataItem(int type) {
    return lvCreateSelDataItem(type);
}

int aiSelDataTypeFromName(const char* name) {
    return lvSelDataTypeFromName(name);
}

const char* aiSelDataTypeName(int type) {
    return lvSelDataTypeName(type);
}

namespace {

using fuzzxml::check;
using fuzzxml::firstElement;
using fuzzxml::parseLines;

// False when a number attribute was no number.
bool read(AiSelDataAll& items, const AIXmlDomTag* element) {
    try {
        items.openFromXml(element);
    } catch (const AIStringException&) {
        return false;
    }
    return true;
}

std::string write(const AiSelDataAll& items) {
    AIXmlDomTag root;
    items.saveToXml(root.addChildTag("AiGl2DXmlListItem", nullptr));
    return fuzzxml::writeXml(&root);
}

void curves(const AiSelDataAll& items, const uint8_t* data, size_t size) {
    std::vector<AiPoint2D> line;
    for (size_t i = 0; i + 1 < size && line.size() < 64; i += 2)
        line.emplace_back(static_cast<int8_t>(data[i]) * 100.0, static_cast<int8_t>(data[i + 1]) * 0.01);
    for (int i = 0; i < items.count(); ++i) {
        const AiSelDataItem* item = items.item(i);
        double c[4];
        std::vector<AiPoint2D> mean, lower, upper;
        const bool held = aiProjBuildMean(line, item->privInt[0], c, mean);
        if (item->type == LVSelData_StdDev && held)
            aiProjBuildBand(line, c, item->privInt[0], item->privInt[1], lower, upper);
        check(lower.size() == upper.size());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    AIXmlDomTag* document = parseLines(reinterpret_cast<const char*>(data), size);
    AiSelDataAll first;
    if (read(first, firstElement(document))) {
        curves(first, data, size);
        const std::string once = write(first);
        AIXmlDomTag* again = parseLines(once.data(), once.size());
        AiSelDataAll second;
        check(again && read(second, firstElement(again)));
        const std::string twice = write(second);
        check(twice == once);
        delete again;
    }
    delete document;
    return 0;
}
