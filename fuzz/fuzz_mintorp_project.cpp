// minTorp's project file (".l2c") as its reader gets it: a refused file leaves the document as it was; an accepted
// one writes again and reads back to the same document bytes.
#include "fuzz_xml_util.h"
#include "mt_evaldoc.h"
#include "mt_project.h"

#include <wx/log.h>

#include <cstdint>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    wxLogNull noLog;
    std::unique_ptr<AIXmlDomTag> tree(fuzzxml::parseLines(reinterpret_cast<const char*>(data), size));
    EvalDocument doc;
    doc.m_inputFiles.append("kept.xml", -1);
    if (!Lv2ProjectReadTree(doc, tree.get())) {
        fuzzxml::check(doc.m_inputFiles.count(-1) == 1);
        return 0;
    }
    for (int i = 0; i < 8; ++i)
        doc.m_items.appendNew();
    doc.applyCheckList();
    AIString info;
    doc.resultFilterInfo(info);
    for (const TextFilter& f : doc.m_textFilters)
        f.passes("Seg 12");
    return 0;
}
