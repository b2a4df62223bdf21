// Shared by the XML parser, tree and writer tests: a log receiver that keeps every line, and file helpers.
#ifndef VELTRIX_CORE_TESTS_XML_TEST_HELPERS_H
#define VELTRIX_CORE_TESTS_XML_TEST_HELPERS_H

#include <cstdarg>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "ai_stringlist.h"
#include "vt_test_files.h"

namespace xmltest {

using Lines = std::vector<std::string>;

// An AIXmlLogFunction: the context is a Lines object that receives each formatted line.
inline void collect(void* context, const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    int n = vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::string line(n > 0 ? static_cast<size_t>(n) : 0, '\0');
    vsnprintf(&line[0], line.size() + 1, format, again);
    va_end(again);
    static_cast<Lines*>(context)->push_back(line);
}

// The block size of the core's file readers while it lives.
struct ReadBlockSize {
    explicit ReadBlockSize(size_t bytes) { aiSetReadBlockSize(bytes); }
    ~ReadBlockSize() { aiSetReadBlockSize(0); }
    ReadBlockSize(const ReadBlockSize&) = delete;
    ReadBlockSize& operator=(const ReadBlockSize&) = delete;
};

// Block sizes whose ends fall inside names, values, CR LF pairs, counts and records; 0 is the readers' own.
const size_t kBlockSizes[] = {1, 2, 3, 7, 0};

inline std::string tempPath(const std::string& name) {
    return testing::TempDir() + "vt_xml_" + std::to_string(getpid()) + "_" + name;
}

inline void writeBytes(const std::string& path, const std::string& bytes) {
    FILE* f = fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr) << path;
    fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
}

// A list whose lines are the given texts, as a container reads them joined.
inline void fillList(AIStringList& list, const std::vector<std::string>& lines) {
    list.clear();
    for (const std::string& l : lines) {
        AIStringListItem* item = list.appendNew();
        item->text.append(l.data(), static_cast<int>(l.size()));
    }
}

inline std::vector<std::string> listLines(const AIStringList& list) {
    std::vector<std::string> out;
    for (AIStringListItem* item = list.first(); item; item = item->next)
        out.emplace_back(item->text.text(), static_cast<size_t>(item->text.getLength()));
    return out;
}

} // namespace xmltest

#endif
