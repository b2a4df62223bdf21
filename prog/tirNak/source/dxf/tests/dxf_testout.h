// Test helper: where a test writes a DXF file that the ezdxf checker reads back afterwards.
#ifndef TIRNAK_DXF_TESTS_DXF_TESTOUT_H
#define TIRNAK_DXF_TESTS_DXF_TESTOUT_H

#include <cstdlib>
#include <string>
#include <sys/stat.h>

// <VT_DXF_OUT or the temporary folder>/<name>.dxf; the folder is created when missing.
inline std::string dxfTestOutput(const std::string& name) {
    const char* dir = std::getenv("VT_DXF_OUT");
    std::string folder = dir && *dir ? dir : "/tmp/vt_dxf_check";
    mkdir(folder.c_str(), 0777);
    return folder + "/" + name + ".dxf";
}

inline std::string dxfReadFile(const std::string& path) {
    std::string text;
    if (FILE* fp = std::fopen(path.c_str(), "rb")) {
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof(buffer), fp)) > 0)
            text.append(buffer, n);
        std::fclose(fp);
    }
    return text;
}

#endif
