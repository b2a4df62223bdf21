// Test helper: the DXF text of a diagram content and counts of its entities.
#ifndef TIRNAK_DIAGRAM_TESTS_TN_DXFCOUNT_H
#define TIRNAK_DIAGRAM_TESTS_TN_DXFCOUNT_H

#include "ai_dxfwriter.h"
#include "dxf_testout.h"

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

// The whole export of a content as the canvases make it; written to the checker's folder when named.
template <class Content>
std::string exportDxf(const Content& content, const char* fileName = nullptr, double* extentsOut = nullptr) {
    double box[6] = {1e10, -1e10, 1e10, -1e10, 1e10, -1e10};
    content.getExtents(box);
    if (extentsOut)
        for (int i = 0; i < 4; ++i)
            extentsOut[i] = box[i];
    AiDxfWriter writer;
    const std::string path = fileName ? dxfTestOutput(fileName) : std::string();
    writer.writeHeader(path.c_str(), box[0], box[2], box[1], box[3], "TazuTirNakX");
    content.writeDxfLayers(writer);
    writer.writeTablesEnd();
    content.writeDxfEntities(writer);
    AIString text;
    writer.joinOutput(text);
    if (fileName)
        writer.finish();
    return text.text();
}

} // namespace tndiagram

#endif
