// The assembly-control export: the segments of each bridge grouped into components (runs that the assembly
// program treats as one unit) and written with their joint systems, control points, outlines and global items in
// the state in which they were cast. Segments not yet cast are written provisionally in the all-components mode.
#ifndef LUMVAR_MODEL_CY_EXPORT_H
#define LUMVAR_MODEL_CY_EXPORT_H

#include "ai_string.h"
#include "model/cp_system3d.h"
#include "tt_ailist.h"

class AIProgress;
class AIXmlDomTag;
class CYCumulData;
class FinSegment;
struct BridgeInfo;

constexpr const char* kCyExportContainerTag = "TAZUhastRove_Transfer";
constexpr const char* kCyExportKey = "Wb4Nc7Qe1Rv8Ty3Ui6Op9As2Df5Gh0Jk/Lz4Xm7Cv1Bn8Mq3We6Rt";
constexpr const char* kCyExportRoot = "AssemblyControlData";

// One component of a bridge while the export forms them.
struct ExportComponent {
    AIString m_name;
    AIString m_seqName;
    unsigned char m_complete = 1;   // every segment added so far exists and is cast
    unsigned char m_absorbed = 0;   // joined into another component: never written on its own
    unsigned char m_hasSegment = 0; // a segment exists at one of its positions: its sequence was chosen
    int m_anchor = -1;
    int m_first = -1; // positions in the bridge's segment list, -1 while empty
    int m_last = -1;
};
typedef TTAiList<ExportComponent> ExportComponentList;

// Carried from segment to segment of a bridge: once a both-match segment is written, the later ones move by where
// its end joint was cast compared with where it was set out.
struct ExportFramePair {
    void reset();
    AiPoint3D movePoint(const AiPoint3D& p) const;
    CPLocSystem3D moveSystem(const CPLocSystem3D& sys) const;

    CPLocSystem3D m_from;
    CPLocSystem3D m_to;
    unsigned char m_set = 0;
};

// The bridge's components in list order, absorbed and incomplete ones included (the list is emptied first).
void cyFormExportComponents(const BridgeInfo& bridge, ExportComponentList& list);
// Whether the component is written: complete ones always, with allComponents every one not absorbed by another.
// A component without any segment (its casting sequence was not chosen) has nothing to assemble: never written.
bool cyIsExportComponentWritten(const ExportComponent& component, unsigned char allComponents);

// The number of Bridge elements cyWriteExportToHastRove writes, over all bridges. The model is not changed.
int cyCountExportSegments(const CYCumulData& model, unsigned char allComponents);
// Fills the root element. False with nothing written for a null root. A position of a component without a segment
// is skipped, the rest written, and false returned with one line per skipped position (bridge, component,
// position and the casting sequence to choose first) appended to error when given. The model is not changed.
// `progress` (when given) hears each segment position and may stop the writing: false then, nothing appended to
// error, the root partly filled.
bool cyWriteExportToHastRove(const CYCumulData& model, AIXmlDomTag* root, unsigned char allComponents,
                             AIString* error = nullptr, AIProgress* progress = nullptr);

// Whether a component the export would write lacks a segment at one of its positions: one line per such position
// appended to error, as cyWriteExportToHastRove reports it. Lets a command refuse before asking for a file.
bool cyFindMissingExportPositions(const CYCumulData& model, unsigned char allComponents, AIString& error);

// One Segment element: attributes, casting-curve and axis systems, hints, precamber, then the point data of the
// segment as cast (or provisional).
void cyWriteExportSegment(AIXmlDomTag* element, const FinSegment& segment, const CYCumulData& model,
                          ExportFramePair& pair);
// Control points, outlines, as-cast joint systems and global items of a segment in state AsCast or later; the
// pair advances at a both-match segment.
void cyWriteExportSegmentData(AIXmlDomTag* element, const FinSegment& segment, ExportFramePair& pair);
// The point data of a segment still on its casting curve, as it would be cast when set out now.
void cyWriteExportSegmentUCC(AIXmlDomTag* element, const FinSegment& segment, ExportFramePair& pair);

// The whole export in the scrambled container with the assembly program's tag and key, written beside the target
// and renamed over it. False, the previous file intact, with the reason in error when positions were skipped (one
// line each), the root could not be serialised or the file not written; then *reason (when given) holds the system's
// reason of the call that failed. `progress` (when given) hears the steps and the segments written and may stop the
// export: false then, nothing in error, no file made and the previous one as it was.
bool cySaveAssemblyControlFile(const CYCumulData& model, const char* path, unsigned char allComponents, AIString& error,
                               AIString* reason = nullptr, AIProgress* progress = nullptr);

#endif
