// The diagram elements of lumVar's and hastRove's files: selection data, 2D view with print parameters and window
// placement read from the children of the first element, then written, read and written again to the same text.
#include "ai_glseldata.h"
#include "ai_glviewrecords.h"
#include "fuzz_xml_util.h"

#include <cstdint>
#include <string>

namespace {

using fuzzxml::check;
using fuzzxml::firstElement;
using fuzzxml::parseLines;

struct Diagram {
    Diagram() { selection.filterEnabled = 1; }

    // False when a number attribute was no number.
    bool read(const AIXmlDomTag* element) {
        try {
            selection.openFromXml(element);
            view.openFromXml(element);
            placement.openFromXml(element, -1);
        } catch (const AIStringException&) {
            return false;
        }
        return true;
    }

    std::string write() const {
        AIXmlDomTag root;
        AIXmlDomTag* item = root.addChildTag("AiGl2DXmlListItem", nullptr);
        selection.saveToXml(item);
        view.saveToXml(item);
        placement.saveToXml(item, -1);
        return fuzzxml::writeXml(&root);
    }

    AiSelDataAll selection;
    Perspect2D view;
    Apperance placement;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    AIXmlDomTag* document = parseLines(reinterpret_cast<const char*>(data), size);
    const AIXmlDomTag* element = firstElement(document);
    Diagram first;
    if (element && first.read(element)) {
        first.selection.setUsedFlags(size % 2);
        first.selection.addNameOrMarkUsed("fuzz", static_cast<int>(size % 4));
        first.selection.removeUnusedItems();
        first.selection.assignPickNames();
        // What was written once reads back and writes the same text again.
        const std::string once = first.write();
        AIXmlDomTag* again = parseLines(once.data(), once.size());
        Diagram second;
        check(again && second.read(firstElement(again)));
        const std::string twice = second.write();
        AIXmlDomTag* third = parseLines(twice.data(), twice.size());
        Diagram last;
        check(third && last.read(firstElement(third)));
        check(last.write() == twice);
        delete third;
        delete again;
    }
    delete document;
    return 0;
}
