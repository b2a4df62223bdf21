// A transfer file from outside read for Re-Transfer: no crash, leak or hang; a read document has its root and
// lines, a refused one keeps nothing.
#include "model/cy_transferdoc.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = "/tmp/vt_fuzz_transferdoc_" + std::to_string(getpid()) + ".xtb";
    FILE* file = fopen(path.c_str(), "wb");
    if (!file)
        return 0;
    fwrite(data, 1, size, file);
    fclose(file);
    TransferDocument document;
    const bool read = document.open(path.c_str());
    unlink(path.c_str());
    if (read != (document.root() != nullptr))
        __builtin_trap();
    if (!read && (document.error().isBlank() || !document.text().isEmpty()))
        __builtin_trap();
    return 0;
}
