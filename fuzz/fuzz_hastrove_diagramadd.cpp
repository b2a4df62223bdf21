// Add Diagrams of hastRove: the bytes as a diagram (or project) file added to a project holding a diagram and a
// filter. A refused file leaves the project as it was; an accepted one keeps the project's own diagram and filter,
// and what it wrote adds again.
#include "fuzz_xml_util.h"
#include "model/hr_data.h"
#include "model/hr_files.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

std::string names(const HrvData& h) {
    std::string text;
    for (int i = 0; i < h.diagramCount(); ++i)
        text.append(h.getDiagramItem(i)->name.text() ? h.getDiagramItem(i)->name.text() : "").append("\n");
    AIStringList filters;
    h.listFilterNames(filters);
    for (const AIStringListItem* i = filters.first(); i; i = i->next)
        text.append(i->text.text() ? i->text.text() : "").append("\n");
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = "/tmp/vt_fuzz_hrdia_" + std::to_string(getpid());
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(data, 1, size, f);
    std::fclose(f);

    HrvData h;
    h.newDiagram()->name = "D";
    h.Filters.add("kept");
    const std::string before = names(h);
    AIString message;
    const bool ok = hrAddDiagramFile(h, path.c_str(), message);
    unlink(path.c_str());
    if (!ok) {
        fuzzxml::check(names(h) == before);
        return 0;
    }
    fuzzxml::check(h.diagramCount() >= 1 && h.getDiagramItem(0)->name == "D");
    fuzzxml::check(h.Filters.find("kept") != nullptr);

    const std::string again = path + "_out";
    AIString error;
    fuzzxml::check(hrSaveDiagramFile(h, again.c_str(), error));
    HrvData other;
    AIString message2;
    fuzzxml::check(hrAddDiagramFile(other, again.c_str(), message2));
    fuzzxml::check(other.diagramCount() == h.diagramCount());
    unlink(again.c_str());
    return 0;
}
