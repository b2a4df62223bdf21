// hastRove's help-keys file from outside (it lies in the user's working directory): reading never crashes, hangs
// or leaks, and a file that is not read sets no topic.
#include "fuzz_xml_util.h"
#include "model/hr_helpkeys.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    AIStringList lines;
    fuzzxml::splitLines(lines, reinterpret_cast<const char*>(data), size);
    AIStringListCont container(&lines);
    HRHelpData help;
    help.manualPath = "/m.chm";
    const int result = hrReadHelpKeysContainer(&container, &help);
    for (int i = -2; i < kHRHelpTopicCount + 2; ++i) {
        const AIString address = hrHelpAddress(help, i);
        fuzzxml::check(address.getLength() >= help.manualPath.getLength());
    }
    if (result != 0)
        for (const AIString& topic : help.topics)
            fuzzxml::check(topic.isBlank());
    return 0;
}
