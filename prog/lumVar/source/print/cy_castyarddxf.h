// The casting yard as a DXF drawing: axis stations with their systems and, per segment and data state (casting
// curve, setting out, as cast), outlines, casting systems, control points and global items, each kind on a layer
// of its own, with the names as texts. Global coordinates in metres. Written through tirNak's DXF writer.
#ifndef LUMVAR_PRINT_CY_CASTYARDDXF_H
#define LUMVAR_PRINT_CY_CASTYARDDXF_H

#include "dxf/ai_dxfwriter.h"
#include "model/cy_cumuldata.h"

// Layer names of the state-dependent kinds for a data state: 0 casting curve, 1 to 4 setting out, 5 and above
// as cast. Setting-out global points have no layer ("Undefined") and are never drawn.
const char* dxfLayerCs(int state);
const char* dxfLayerCastingSys(int state);
const char* dxfLayerCtrPoints(int state);
const char* dxfLayerGlobPoints(int state);
const char* dxfLayerAxisLine();
const char* dxfLayerAxisSys();
const char* dxfLayerSegmentName();
const char* dxfLayerCtrPointsName();
const char* dxfLayerGlobPointsName();
const char* dxfLayerStationText();

// The writer with the yard's layers registered in table order; entity writers look their layer up by name.
class CYCastYardDxf {
public:
    CYCastYardDxf() {}
    AiDxfWriter& writer() { return m_writer; }
    // The id of a registered layer, 0 for any other name.
    int layerId(const char* name) const;
    void writeLayers();

private:
    AiDxfWriter m_writer;
};

// Minimum and maximum corner over every outline point of every segment (segment system). Without any outline
// point (no segments, or none with outlines) 0 .. 1 on every axis, so the header's extents stay ordered.
void dxfProjectBounds(const FinSegmentList& segments, AiPoint3D& minimum, AiPoint3D& maximum);

void dxfWriteLine(CYCastYardDxf& file, const AiPoint3D& start, const AiPoint3D& end, const char* layer);
void dxfWriteText(CYCastYardDxf& file, const AiPoint3D& position, const AIString& text, const char* layer);
// A circle of radius 0.1 and a radius to the upper left.
void dxfWritePointMark(CYCastYardDxf& file, const AiPoint3D& centre, const char* layer);
// Three lines: origin to origin + length X, origin + length Y to origin, origin + length Z to origin.
void dxfWriteAxisTriad(CYCastYardDxf& file, const CPLocSystem3D& system, double length, const char* layer);

void dxfWriteAxisStations(CYCastYardDxf& file, const TTAiList<CYStationMark>& stations);
void dxfWriteSegments(const FinSegmentList& segments, CYCastYardDxf& file);
// Per segment; state 0, 1 or 5 (nothing while the segment's state is below it).
void dxfWriteSegmentOutlines(CYCastYardDxf& file, const FinSegment& segment, int state);
void dxfWriteControlPointMarks(CYCastYardDxf& file, const FinSegment& segment, int state);
void dxfWriteGlobalItemMarks(CYCastYardDxf& file, const FinSegment& segment, int state);
void dxfWriteGlobalItemNames(CYCastYardDxf& file, const FinSegment& segment);

// The whole drawing of the project. False when the file could not be written completely; a previous file of the
// name stays then and no temporary file is left, and *reason (when given) holds the system's reason of the call that
// failed.
bool cyWriteCastYardDxf(const CYCumulData& model, const AIString& fileName, AIString* reason = nullptr);

#endif
