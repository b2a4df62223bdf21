// The scrambled container reader over a file of arbitrary bytes, in blocks of 1 to 7 bytes: no crash, leak, hang or
// huge reservation; read into one text it gives the lines and the answer it gives read into a list; whatever reads
// without error writes and reads back to the same lines.
#include "ai_container.h"
#include "ai_stringbuffer.h"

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

    aiSetReadBlockSize(1 + size % 7);
    AIStringList lines;
    AIString error = aiOpenContFromFile(&lines, in.c_str(), kTag, kKey);
    AIStringBufferCont text;
    const AIString textError = aiOpenContFromFile(&text, in.c_str(), kTag, kKey);
    unlink(in.c_str());
    if (!(textError == error) && !(error.isEmpty() && textError.isEmpty()))
        __builtin_trap();
    std::string joined;
    size_t count = 0;
    for (AIStringListItem* line = lines.first(); line; line = line->next, count++)
        joined.append(line->text.text(), static_cast<size_t>(line->text.getLength()));
    if (text.lineCount() != count || text.bytes() != joined)
        __builtin_trap();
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
