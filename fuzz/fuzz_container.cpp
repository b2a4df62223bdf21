// The scrambled container reader over a file of arbitrary bytes: no crash, leak, hang or huge reservation, and
// whatever reads without error writes and reads back to the same lines.
#include "ai_container.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

const char* kTag = "T";
const char* kKey = "k\xA7z";

std::string scratchFile(const char* name) {
    return std::string("/tmp/vt_fuzz_cont_") + std::to_string(getpid()) + "_" + name;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string in = scratchFile("in.bin");
    FILE* f = fopen(in.c_str(), "wb");
    fwrite(data, 1, size, f);
    fclose(f);

    AIStringList lines;
    AIString error = aiOpenContFromFile(&lines, in.c_str(), kTag, kKey);
    unlink(in.c_str());
    if (!error.isBlank())
        return 0;

    const std::string out = scratchFile("out.bin");
    if (!aiSaveContToFile(&lines, out.c_str(), kTag, kKey).isBlank())
        __builtin_trap();
    AIStringList again;
    if (!aiOpenContFromFile(&again, out.c_str(), kTag, kKey).isBlank())
        __builtin_trap();
    unlink(out.c_str());
    AIStringListItem* a = lines.first();
    AIStringListItem* b = again.first();
    for (; a && b; a = a->next, b = b->next)
        if (a->text.getLength() != b->text.getLength() || !(a->text == b->text))
            __builtin_trap();
    if (a || b)
        __builtin_trap();
    return 0;
}
