// The diagram filter's key lines and the 3D camera element, both read from lumVar's and hastRove's files. The
// input is parsed as filter lines (whose text form must parse back to the same text), then as XML whose first
// element holds a camera in lumVar's form, a camera in hastRove's form and a filter list; each read record is
// written, read and written again to the same text.
#include "ai_viewparam3d.h"
#include "fuzz_xml_util.h"
#include "model/cy_diafilter.h"

#include <cstdint>
#include <memory>
#include <string>

namespace {

using fuzzxml::check;

std::string filterText(const CYDiaFilter& filter) {
    AIString text;
    filter.toTextLines(text);
    return std::string(text.text(), static_cast<size_t>(text.getLength()));
}

void checkFilterText(const std::string& input) {
    CYDiaFilter filter;
    cyParseDiagramFilter(filter, input.c_str());
    const std::string first = filterText(filter);
    CYDiaFilter again;
    cyParseDiagramFilter(again, first.c_str());
    check(filterText(again) == first);
}

std::string writeCamera(const AiViewParam3D& camera, int form) {
    AIXmlDomTag root;
    camera.saveToXml(root.addChildTag("MainPPGL", nullptr), form);
    return fuzzxml::writeXml(&root);
}

// False when a number attribute was no number.
bool readCamera(AiViewParam3D& camera, const AIXmlDomTag* element, int form) {
    try {
        camera.openFromXml(element, form);
    } catch (const AIStringException&) {
        return false;
    }
    return true;
}

void checkCamera(const AIXmlDomTag* element, int form) {
    AiViewParam3D camera;
    if (!readCamera(camera, element, form))
        return;
    const std::string first = writeCamera(camera, form);
    std::unique_ptr<AIXmlDomTag> doc(fuzzxml::parseLines(first.data(), first.size()));
    check(doc != nullptr);
    AiViewParam3D again;
    check(readCamera(again, fuzzxml::firstElement(doc.get()), form));
    check(writeCamera(again, form) == first);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    checkFilterText(input.c_str()); // up to the first NUL, as a text of the file would be
    std::unique_ptr<AIXmlDomTag> doc(fuzzxml::parseLines(input.data(), input.size()));
    const AIXmlDomTag* element = fuzzxml::firstElement(doc.get());
    if (!element)
        return 0;
    checkCamera(element, AiViewParamXml_LumVar);
    checkCamera(element, AiViewParamXml_HastRove);
    CYDiaFilterList filters;
    cyReadDiagramFiltersXml(filters, element->findChildTag("AiGlFilterXmlList", nullptr));
    for (const std::unique_ptr<CYDiaFilter>& filter : filters)
        checkFilterText(filterText(*filter));
    return 0;
}
