// Texts from hastRove's files: a stored diagram filter's key lines and the segment-state names that view records
// and markers carry. The filter read from any text writes key lines that read back to the same lines; a state name
// splits into a base, and only the staged bases keep a stage name and a day.
#include "fuzz_xml_util.h"
#include "model/hr_diadata.h"
#include "model/hr_records.h"

#include <cstdint>
#include <string>

namespace {

using fuzzxml::check;

std::string keyLines(const HRFilter& filter) {
    AIString text;
    filter.toKeyLines(text);
    return std::string(text.text(), static_cast<size_t>(text.getLength()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);

    HRFilter filter;
    filter.fromKeyText(input.c_str());
    const std::string first = keyLines(filter);
    HRFilter again;
    again.fromKeyText(first.c_str());
    check(keyLines(again) == first);

    HRStateName name;
    name.parse(input.c_str());
    if (!isStepGeomSet(name.GeomSet.text()))
        check(name.NameStage.isEmpty() && name.Day == 0);
    hrStateNameDay(input.c_str());
    return 0;
}
