// A replayed "CastSeqCtrlFoc" value from a release-test file: parsing never crashes or hangs, and only rows of the
// list are selected.
#include "frame/lv_rowpositions.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    const int rowCount = data[0] % 64;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    if (lvParseRowPositions(text.c_str(), rowCount).size() != size_t(rowCount))
        __builtin_trap();
    return 0;
}
