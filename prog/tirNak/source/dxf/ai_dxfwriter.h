// Writer of ASCII DXF files (drawing-database version AC1006) for diagram content: a header with the plan
// extents, a layer table, lines, polylines, point marks and texts. Everything is collected in memory and put
// on disk by finish(). The writer knows no model type: points are anything with members x, y (and z).
#ifndef TIRNAK_DXF_AI_DXFWRITER_H
#define TIRNAK_DXF_AI_DXFWRITER_H

#include "ai_bintree.h"
#include "ai_string.h"
#include "ai_stringlist.h"

struct AiDxfPoint3D {
    double x;
    double y;
    double z;
};

// Any point with x, y and z members as the writer's point.
template <class P> AiDxfPoint3D aiDxfPoint(const P& p) {
    return AiDxfPoint3D{p.x, p.y, p.z};
}

class AiDxfWriter {
public:
    // Radius of a point mark's circle, and the DXF name length limit of a layer.
    static constexpr double kMarkRadius = 0.1;
    static constexpr int kMaxLayerName = 31;

    AiDxfWriter();
    ~AiDxfWriter();
    AiDxfWriter(const AiDxfWriter&) = delete;
    AiDxfWriter& operator=(const AiDxfWriter&) = delete;

    // Stores the file name, empties the output and starts it: comment, HEADER with the extents (an axis whose
    // minimum exceeds its maximum, as in an empty diagram, is written as 0 .. 0), the line type table and the
    // head of the layer table. Always true.
    bool writeHeader(const AIString& fileName, double minX, double minY, double maxX, double maxY, const char* creator);
    // A LAYER entry under the DXF-safe form of the name (see aiDxfLayerName); returns its id, counting from 1.
    // The id chooses the colour: (id - 1) mod 255 + 1.
    int addLayer(const AIString& name);
    // Closes the layer table, writes an empty STYLE table and BLOCKS section, opens ENTITIES.
    void writeTablesEnd();

    void addLine(const AiDxfPoint3D& a, const AiDxfPoint3D& b, int layerId);
    // Open polylines of `count` points: nothing below two points, LINEs for two points or with the polyline
    // option off, else one POLYLINE with its vertices.
    template <class P> void addPolyline2D(const P* points, int count, int layerId) {
        if (!points || count < 2)
            return;
        if (count == 2 || !m_usePolyline) {
            for (int i = 1; i < count; ++i)
                appendLine2D(points[i - 1].x, points[i - 1].y, points[i].x, points[i].y, layerId);
            return;
        }
        beginPolyline(layerId, false);
        for (int i = 0; i < count; ++i)
            appendVertex(points[i].x, points[i].y, 0.0, false);
        endPolyline();
    }
    template <class P> void addPolyline3D(const P* points, int count, int layerId) {
        if (!points || count < 2)
            return;
        if (count == 2 || !m_usePolyline) {
            for (int i = 1; i < count; ++i)
                addLine(aiDxfPoint(points[i - 1]), aiDxfPoint(points[i]), layerId);
            return;
        }
        beginPolyline(layerId, true);
        for (int i = 0; i < count; ++i)
            appendVertex(points[i].x, points[i].y, points[i].z, true);
        endPolyline();
    }
    // A CIRCLE of kMarkRadius around p and a LINE from p to the upper left on it.
    void addCircle(const AiDxfPoint3D& p, int layerId);
    // One TEXT at p; line breaks of the text become blanks. heightFormat: the printf form of the height (one
    // double), for readers that expect the height as their own files write it.
    void addText(const AiDxfPoint3D& p, const AIString& text, int layerId, double height,
                 const char* heightFormat = "%lf");

    // The name of a registered layer, "unknown" for any other id.
    const AIString& layerName(int layerId);

    // Closes the file's sections and writes the output under a temporary name beside the target, renamed over
    // it when everything was written. False for a blank file name or a failed open, write or close (a
    // previous file stays then). The layer ids start again from 1 in any case.
    bool finish();
    // After a failed finish, the errno of the call that failed (0 for a blank file name).
    int error() const { return m_error; }

    // Appends the output collected so far to the target, as the file will hold it.
    void joinOutput(AIString& target) const;

    void setUsePolyline(bool on) { m_usePolyline = on ? 1 : 0; }
    int usePolyline() const { return m_usePolyline; }
    int layerCount() const { return m_nextLayerId - 1; }

private:
    // The item that the next piece of output goes into: the last one while it is short, else a new one.
    AIString& outputItem();
    void put(const char* text) { outputItem().append(text); }
    void appendLine2D(double x1, double y1, double x2, double y2, int layerId);
    void beginPolyline(int layerId, bool threeD);
    void appendVertex(double x, double y, double z, bool threeD);
    void endPolyline();
    void updateLayerCount();

    AIString m_fileName;
    AIStringList m_output;
    int m_error = 0;
    int m_nextLayerId;
    TTAIBinTree<int, AIString> m_layers;
    int m_cachedLayerId;
    AIString m_cachedLayerName;
    int m_usePolyline;
    AIStringListItem* m_layerCountItem; // the layer table's entry count, written as layers are added
    const AIString* m_polylineLayer;    // layer of the polyline being written
};

// The DXF-safe layer name: trimmed; letters and digits kept; other characters dropped while the name is too long
// for 31 characters, then written as "_"; the last 31 characters of a longer result; "_" for an empty one.
AIString aiDxfLayerName(const AIString& name);
// The colour number of a layer id: 1..255, repeating.
int aiDxfLayerColour(int layerId);

#endif
