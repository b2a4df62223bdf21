// lumVar's diagram file as its reader gets it: the input is taken as the file's lines and read into a project that
// holds a diagram and a filter already. A refused file must leave the project as it was; an accepted one must add
// only unique names and no shown diagram, and save again.
#include "fuzz_xml_util.h"
#include "model/cy_cumuldata.h"
#include "model/cy_diagramfile.h"

#include <wx/log.h>

#include <cstdint>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    wxLogNull noLog;
    std::unique_ptr<AIXmlDomTag> document(fuzzxml::parseLines(reinterpret_cast<const char*>(data), size));
    CYCumulData project;
    project.addDiagram()->name = "A";
    cyAddFilter(project.m_filters, "F");
    CYDiagramStore store(project);
    AIString error;
    const int result = cyReadDiagramDocument(store, document.get(), error);
    if (result != CYDiagramFileRead_Ok) {
        fuzzxml::check(project.m_diagrams.size() == 1 && project.m_filters.size() == 1);
        return 0;
    }
    AiNameSet names;
    for (const auto& def : project.m_diagrams) {
        fuzzxml::check(def->id > 0 && def->selData.project == &project);
        fuzzxml::check(def->name.isBlank() || names.insertItem(def->name, 0));
        fuzzxml::check(def == project.m_diagrams.front() || def->appearance.isShown == 0);
    }
    AIXmlDomTag out;
    cyWriteDiagramDocument(project, out);
    fuzzxml::writeXml(&out);
    return 0;
}
