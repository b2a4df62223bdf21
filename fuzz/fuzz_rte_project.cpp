// A release-test project file from outside, read from a temporary file: no crash, leak or hang, no table larger
// than the file, a failed read leaves the list as it was, and what reads back writes the same bytes twice.
#include "ai_rtefile.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

// The process id in the name keeps fuzzers running side by side from overwriting each other's
// files. Within one run the callers tell their files apart by the suffix alone.
std::string tempName(const char* what) {
    return std::string("/tmp/fuzz_rte_project_") + std::to_string(getpid()) + what;
}

// Buffered bytes may reach the disk only in fclose, so its result counts as well. It is called
// first in the expression so that a short write still closes the file.
bool writeFile(const std::string& path, const uint8_t* data, size_t size) {
    FILE* file = fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool ok = fwrite(data, 1, size, file) == size;
    return fclose(file) == 0 && ok;
}

std::string readFile(const std::string& path) {
    std::string bytes;
    FILE* file = fopen(path.c_str(), "rb");
    if (!file)
        return bytes;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof(buffer), file)) > 0)
        bytes.append(buffer, n);
    fclose(file);
    return bytes;
}

void check(bool ok) {
    if (!ok)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input = tempName(".rte.xml");
    if (!writeFile(input, data, size))
        return 0;
    AiGTEItemList items;
    // One untouched item is the marker: after a refused read the list must still hold just this
    // one, with its type unset.
    items.appendNew();
    const AiRteReadStatus status = readAiRteProject(input.c_str(), &items, nullptr, nullptr, nullptr);
    remove(input.c_str());
    if (status != AiRteRead_Ok) {
        check(items.m_count == 1 && items.m_first->type == AiGTE_Unknown);
        return 0;
    }
    // Each table cell has to be paid for by at least one input byte, so a short file that claims a
    // huge table trips the check. Widening before the multiplication keeps the product out of int
    // range trouble.
    long long cells = 0;
    int index = 0;
    for (const AiGTEItem* item = items.m_first; item; item = item->next, index++) {
        check(item->index == index);
        cells += static_cast<long long>(item->table.getMaxRow()) * item->table.getMaxCol();
    }
    check(cells <= static_cast<long long>(size));

    const std::string first = tempName("_1.rte.xml");
    const std::string second = tempName("_2.rte.xml");
    check(writeAiRteProject(first.c_str(), items, nullptr, nullptr));
    AiGTEItemList again;
    check(readAiRteProject(first.c_str(), &again, nullptr, nullptr, nullptr) == AiRteRead_Ok);
    check(again.m_count == items.m_count);
    check(writeAiRteProject(second.c_str(), again, nullptr, nullptr));
    // The input itself is not compared, since its layout may differ from the writer's.
    check(readFile(first) == readFile(second));
    remove(first.c_str());
    remove(second.c_str());
    return 0;
}
