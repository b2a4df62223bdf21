// Texts of hastRove's marker table, which also come from project files: a marker's link cell, its colour cell and a
// "marker=>stage" reference. A link written from what a text parses to reads back to the same link; a colour text,
// once read, reads again to the same colour without change; a reference splits the same after joining.
#include "fuzz_xml_util.h"
#include "model/hr_markerlinks.h"
#include "model/hr_records.h"

#include <cstdint>
#include <string>

namespace {

using fuzzxml::check;

bool same(const AIString& a, const AIString& b) {
    return a.getLength() == b.getLength() && std::string(a.text()) == std::string(b.text());
}

void checkLink(const char* text) {
    HRMarker first;
    first.parseLinkText(text);
    check(first.Type >= HRMarkerType_Def && first.Type <= HRMarkerType_JointFace);
    const AIString written = first.linkText();
    if (written.isEmpty())
        return;
    HRMarker again;
    again.parseLinkText(written.text());
    check(again.Type == first.Type);
    check(same(again.linkText(), written));
    if (first.Type == HRMarkerType_Linked)
        check(same(again.Compo, first.Compo) && same(again.Seg, first.Seg) && same(again.Cp, first.Cp));
    if (first.Type == HRMarkerType_TimeList)
        check(same(again.RefName, first.RefName));
    if (first.Type == HRMarkerType_JointFace)
        check(same(again.Compo, first.Compo) && same(again.Seg, first.Seg) && again.StEn == first.StEn &&
              again.RefSys == first.RefSys);
}

void checkColour(const char* text) {
    AIString t = text;
    int colour[3];
    textToColour(t, colour);
    for (int c : colour)
        check(c >= 0 && c <= 255);
    const AIString kept = t;
    int again[3];
    check(textToColour(t, again));
    check(same(t, kept));
    check(again[0] == colour[0] && again[1] == colour[1] && again[2] == colour[2]);
}

void checkReference(const char* text) {
    HRMarkerRef ref;
    ref.split(text);
    HRMarkerRef back;
    back.split(ref.join().text());
    check(same(back.MarkerName, ref.MarkerName) && same(back.StageName, ref.StageName));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    checkLink(input.c_str());
    checkColour(input.c_str());
    checkReference(input.c_str());
    const AIString name = hrNormaliseCompoName(input.c_str());
    int pos = 0;
    check(!name.findText("=>", pos));
    return 0;
}
