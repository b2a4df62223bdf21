// hastRove's project file: the bytes as a container file (first byte odd) or as the XML lines inside one. A failed
// open leaves the project as it was; an accepted one writes lines that open again.
#include "ai_stringlist.h"
#include "fuzz_xml_util.h"
#include "model/hr_data.h"
#include "model/hr_files.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

// Flattens a project to its saved text so that two states can be compared as strings. The newline
// after each item keeps the item boundaries visible: "ab" and "a", "b" give different texts.
std::string lines(const HrvData& h) {
    AIStringList out;
    AIString error;
    fuzzxml::check(hrSaveProjectToLines(h, out, error));
    std::string text;
    for (const AIStringListItem* i = out.first(); i; i = i->next)
        text.append(i->text.text() ? i->text.text() : "").append("\n");
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    HrvData h;
    // Gives the project content of its own before the open, so the comparison after a refusal
    // isn't made on a default project.
    h.Filters.add("kept");
    const std::string before = lines(h);
    AIString message;
    bool ok = false;
    if (data[0] & 1) {
        // The process id keeps fuzzers running in parallel from overwriting each other's file.
        const std::string path = "/tmp/vt_fuzz_hrb_" + std::to_string(getpid());
        FILE* f = std::fopen(path.c_str(), "wb");
        std::fwrite(data + 1, 1, size - 1, f);
        std::fclose(f);
        ok = hrOpenProjectFile(h, path.c_str(), message);
        unlink(path.c_str());
    } else {
        AIStringList in;
        const char* text = reinterpret_cast<const char*>(data + 1);
        size_t start = 0;
        // Runs one step past the last byte to flush the final line; the bound is tested first, so
        // text[size - 1] isn't read. "a\nb" gives "a" and "b", "a\n" gives "a" and "", and no
        // bytes give one empty line.
        for (size_t i = 0; i <= size - 1; ++i) {
            if (i < size - 1 && text[i] != '\n')
                continue;
            in.appendNew()->text.append(text + start, static_cast<int>(i - start));
            start = i + 1;
        }
        ok = hrOpenProjectFromLines(h, in, message);
    }
    if (!ok) {
        // Sees only what a save writes; other changed state would go unnoticed.
        fuzzxml::check(lines(h) == before);
        return 0;
    }
    for (int i = 0; i < h.componentCount(); ++i)
        fuzzxml::check(h.componentAt(i)->segmentCount() > 0);
    AIStringList written;
    AIString error;
    fuzzxml::check(hrSaveProjectToLines(h, written, error));
    // A fresh project, so nothing held by h can help the second open succeed.
    HrvData again;
    AIString message2;
    fuzzxml::check(hrOpenProjectFromLines(again, written, message2));
    fuzzxml::check(again.componentCount() == h.componentCount());
    return 0;
}
