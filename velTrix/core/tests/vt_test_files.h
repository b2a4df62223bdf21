// Files as the tests of every library and program read them back.
#ifndef VELTRIX_CORE_TESTS_VT_TEST_FILES_H
#define VELTRIX_CORE_TESTS_VT_TEST_FILES_H

#include <fstream>
#include <iterator>
#include <string>

namespace vtTest {

// The file's bytes as they are on disk; empty when it cannot be read.
inline std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace vtTest

#endif
