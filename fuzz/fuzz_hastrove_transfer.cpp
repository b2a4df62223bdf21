// hastRove's import of the assembly-control transfer over every component name of the document: no crash, and
// only components with segments join the project, each one listed as added.
#include "fuzz_xml_util.h"
#include "model/hr_data.h"

#include <cstdint>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::unique_ptr<AIXmlDomTag> document(fuzzxml::parseLines(reinterpret_cast<const char*>(data), size));
    const AIXmlDomTag* root = fuzzxml::firstElement(document.get());
    AIStringList names;
    if (!HrvData::listTransferComponents(root, &names))
        return 0;
    names.append("absent", -1);
    HrvData h;
    AIString message;
    const bool ok = h.readTransferHeader(root, message, "fuzz.hrbt", names);
    fuzzxml::check(!ok); // "absent" is never there
    fuzzxml::check(static_cast<int>(h.AddedComponents.size()) == h.componentCount());
    for (int i = 0; i < h.componentCount(); ++i)
        fuzzxml::check(h.componentAt(i)->segmentCount() > 0);
    return 0;
}
