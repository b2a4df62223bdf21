// Test helper: the DXF export of a diagram content and counts of its entities.
#ifndef TIRNAK_DIAGRAM_TESTS_TN_DXFCOUNT_H
#define TIRNAK_DIAGRAM_TESTS_TN_DXFCOUNT_H

#include "diagram/ai_glcontent.h"
#include "dxf/tests/dxf_testout.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace tndiagram {

inline int countOf(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t pos = text.find(what); pos != std::string::npos; pos = text.find(what, pos + 1))
        ++n;
    return n;
}

struct DxfCounts {
    int layers, lines, polylines, circles, texts;
};

// Counts in the entities part of a DXF text, and the registered layers.
inline DxfCounts dxfCounts(const std::string& text) {
    const size_t entities = text.find("2\nENTITIES\n");
    const std::string body = entities == std::string::npos ? std::string() : text.substr(entities);
    return DxfCounts{countOf(text, "0\nLAYER\n") - 1, countOf(body, "  0\nLINE\n"), countOf(body, "0\nPOLYLINE\n"),
                     countOf(body, "0\nCIRCLE\n"), countOf(body, "0\nTEXT\n")};
}

// The file the export writes: kept in the checker's folder when named, else a scratch file removed again.
template <class Content> std::string exportDxf(const Content& content, const char* fileName = nullptr) {
    const std::string path = dxfTestOutput(fileName ? fileName : "scratch_export");
    EXPECT_TRUE(aiGlExportDxf(content, path.c_str(), 1));
    const std::string text = dxfReadFile(path);
    if (!fileName)
        std::remove(path.c_str());
    return text;
}

} // namespace tndiagram

#endif
