// The data of a drawings item: entries (draw atoms) that each place one picture of a built bridge on a 2D sheet,
// and the sheet's output - polylines and texts - rebuilt by the recalculation. The pictures are the cross-section
// drawing and the control-point table of a section cut at a station or at a segment face.
#ifndef TIRNAK_MODEL_BIDRAWINGS_H
#define TIRNAK_MODEL_BIDRAWINGS_H

#include "ai_string.h"
#include "model/ai_point2d.h"
#include "model/ai_pointchain.h"
#include "model/ai_sys3d.h"
#include "model/tn_dependref.h"
#include "model/tn_formula.h"
#include "tt_ailist.h"

class AIXmlDomTag;
class AiNamedChain3D;
class BIAxis;
class BIDrawItem;
class BridgeSketch3D;
class TirNakParamTrees;
class TirNakProject;
class TNCSSideAxis;
class TNCrossSecAtStation;
struct SketchFacePos;
class SubSegSketch3D;

enum DrawAtomField {
    DrawAtom_DrawItem = 0,
    DrawAtom_Bridge = 1,
    DrawAtom_PosX = 2,
    DrawAtom_PosY = 3,
    DrawAtom_Var1 = 4,
    DrawAtom_Var2 = 5,
    DrawAtom_Var3 = 6,
    DrawAtom_Var4 = 7,
    DrawAtom_FieldCount = 8
};

// Attribute name of a field ("DrawItem" .. "Var4"); "unknown" for any other index.
const char* tnDrawAtomFieldName(int index);

// One entry: eight formulas; DrawItem, Bridge and (at a face) Var2 are used as texts.
struct DrawAtom {
    TNFormula m_fields[DrawAtom_FieldCount];
};

class DrawAtomArray {
public:
    DrawAtomArray() : m_count(0), m_items(nullptr) {}
    ~DrawAtomArray() { delete[] m_items; }
    // A different count discards every entry and makes n empty ones (none for n < 1); the same count keeps them.
    void resize(int n);
    DrawAtomArray& operator=(const DrawAtomArray& other);
    // A copy of the entry inserted before the index (appended when the index is outside the array).
    void insertAt(int index, const DrawAtom& atom);
    // Removes the entry at the index, the later ones moving up; nothing outside the array.
    void removeAt(int index);

    int m_count;
    DrawAtom* m_items;

private:
    DrawAtomArray(const DrawAtomArray&) = delete;
};

// An output polyline: only the points are filled by the drawings.
struct TNDrawPolyline {
    TNDrawPolyline() : m_attr{0, 0} {}
    AiPointChain m_chain;
    AIString m_text;
    int m_attr[2];
};
typedef TTAiList<TNDrawPolyline> TNDrawPolylineList;

// An output text at its position with the size (text height, 0).
struct TNDrawText {
    TNDrawText() : m_attr{0, 0} {}
    AIString m_text;
    int m_attr[2];
    AiPoint2D m_pos;
    AiPoint2D m_size;
};
typedef TTAiList<TNDrawText> TNDrawTextList;

// A text of the sheet as a 2D diagram draws it with its stroke font: the anchor is the left end of the base line,
// the direction one glyph cell wide.
struct TNDrawLabel2D {
    AIString m_text;
    AiPoint2D m_anchor;
    AiPoint2D m_dir;
};
typedef TTAiList<TNDrawLabel2D> TNDrawLabel2DList;

// Which axis a bridge is built along.
struct TNDrawAxisRecord {
    TNDrawAxisRecord() : m_axis(nullptr), m_side(nullptr), m_hasSide(false) {}
    BIAxis* m_axis;
    const TNCSSideAxis* m_side; // null without a secondary axis
    bool m_hasSide;
    AIString m_axisRef; // the bridge's axis reference (axis or axis|secondary axis)
    AIString m_mainName;
    AIString m_sideName;
};

// What one entry draws with, for the time of its build.
struct TNDrawEntryContext {
    DrawAtom* m_atom = nullptr;
    BIDrawItem* m_drawItem = nullptr;
    BridgeSketch3D* m_sketch = nullptr;
    TNDrawAxisRecord m_axis;
    TirNakProject* m_project = nullptr;
    TirNakParamTrees* m_trees = nullptr;
};

// The names of a cut: bridge sketch, group, segment and cross section.
struct TNDrawCutNames {
    AIString m_bridge;
    AIString m_group;
    AIString m_segment;
    AIString m_crossSec;
};

// View directions of a face cut.
enum TNDrawViewDir {
    TNDrawViewDir_Chord = 0, // seen along the segment's chord
    TNDrawViewDir_Face = 1   // seen normal to the face
};

class BIDrawings {
public:
    BIDrawings() {}
    // The entries only; the output is rebuilt by the recalculation.
    BIDrawings& operator=(const BIDrawings& other);

    // Empties both output lists.
    void clearOutput();
    // Copies of every output polyline and text appended to the target lists.
    void appendContentTo(TNDrawPolylineList* polylines, TNDrawTextList* texts) const;
    // The output as a 2D diagram shows it, appended: every polyline's chain, and every text as a label at its
    // position whose direction is its size (h, 0). Answers 0.
    int buildTNO2D(AiPointChainList* lines, TNDrawLabel2DList* labels) const;

    // "DrawAtomArray" with "Size" and one "Item" per entry. Reading empties the entries and takes at most "Size"
    // "Item" children (a negative size gives none); absent attributes give empty texts. Null elements do nothing.
    void openFromXml(const AIXmlDomTag* item);
    void saveToXml(AIXmlDomTag* item) const;

    // Every entry in order into the output; returns the number of entries that failed (each logged).
    int buildDrawings(TirNakProject* project, TirNakParamTrees* trees);
    // The valid bridge of that name with its axis (and secondary axis); false (logged) otherwise.
    bool getBridgeAndAxis(BridgeSketch3D** sketch, TNDrawAxisRecord* axis, TirNakProject* project,
                          const AIString& bridgeName);

    // ---- section cuts ----
    // The section the entry asks for: at a station (Var1 not 0, Var2 the station) or at a segment face (Var2
    // "group|segment", Var3 0 start / else end). False (logged) when it cannot be cut.
    bool getCSDrawItem(TNCrossSecAtStation& section, const TNDrawEntryContext& context, TNDrawCutNames* names,
                       double* station, int viewDir);
    bool getCSAtStation(TNCrossSecAtStation& section, BridgeSketch3D* sketch, const TNDrawAxisRecord& axis,
                        TirNakProject* project, double station, TNDrawCutNames* names, double* stationOut);
    // View directions other than 0 and 1 are treated as 0 (logged as a warning).
    bool getCSBySegName(TNCrossSecAtStation& section, BridgeSketch3D* sketch, const TNDrawAxisRecord& axis,
                        TirNakProject* project, const AIString& segmentName, bool atEnd, TNDrawCutNames* names,
                        double* stationOut, int viewDir);
    // The tendon's cut with the plane of `sys`, when the tendon crosses both faces of the sub-segment.
    void addTendonCut(TNCrossSecAtStation& section, const AiNamedChain3D& tendon, const AiSys3D& sys,
                      const SubSegSketch3D& subSeg);
    // The axis point "AXIS" in the plane of `sys`, searched from the station; none when it does not converge.
    void addAxisPoint(TNCrossSecAtStation& section, const AiSys3D& sys, const TNDrawAxisRecord& axis, double station);

    // ---- renderers: 0 drawn, 1 the cut failed ----
    int buildCSSketch(const TNDrawEntryContext& context);
    int buildCSCpList(const TNDrawEntryContext& context);

    TNDependRef m_dependRef;
    DrawAtomArray m_entries;
    TNDrawPolylineList m_polylines;
    TNDrawTextList m_texts;

private:
    BIDrawings(const BIDrawings&) = delete;
    void addText(const AIString& text, const AiPoint2D& pos, double height);
    void addLine(const AiPoint2D& a, const AiPoint2D& b);
};

// Section coordinates of a point in a system: ((p - origin) . y, (p - origin) . z).
AiPoint2D tnSectionCoords(const AiPoint3D& p, const AiSys3D& sys);

#endif
