// What lumVar's diagram windows plot: the points of a diagram line along the bridge (hints and control points of
// the segments in station order) in one of eight data states, optionally against a reference state, with ten
// values per point of which the data item picks x and y.
#ifndef LUMVAR_MODEL_CY_DIADATA_H
#define LUMVAR_MODEL_CY_DIADATA_H

#include "ai_stringlist.h"
#include "model/cp_system3d.h"
#include "tt_ailist.h"

class FinSegment;
struct ControlPoint3D;

// No data state: what a text that names none gives.
constexpr int kCyDataStateNone = 8;

// The index whose name equals the text; kCyDataStateNone for any other text.
int cyDataStateFromText(const char* text);
// The lowest segment state at which a segment takes part; 7 (reached by none) for kCyDataStateNone and others.
int cyDataStateMinSegState(int state);
// "Cent", "Out0", "Out1" for 0..2; "unknown" otherwise.
const char* cyJointPosText(int i);
// "TH_" + cyJointPosText(i) (nothing for other i) + "_St" (end 0) or "_En" (end 1).
AIString& cyTopoHintPointName(AIString& text, int i, int end);
// "%d" of the value into the text; its characters returned.
const char* cyFormatInt(int value, AIString& text);
// "sta", "x", "y", "z", "len", "loc x", "loc y", "loc z", "StaSegI", "StaJntI"; "unknown" otherwise.
const char* aiProjValueName(int kind);

// A control point's global position in the data state; (0, 0, 0) outside 0..7.
AiPoint3D cyPointOfDataState(const ControlPoint3D& point, const FinSegment& segment, int state, bool withPrecamber);
// A hint (y, z in the joint plane) of joint 0 (start) or 1 (end) in the data state.
AiPoint3D cyTopoHintPointOfDataState(const FinSegment& segment, int joint, int state, double y, double z);
// Origin at the start joint, x towards the end joint, y across, z up, for the joints of the state.
CPLocSystem3D cyDataStateChordSystem(const FinSegment& segment, int state);

// One point of a diagram line.
struct CYLineSeriesPoint {
    AIString m_segIndexText;
    AIString m_segName;
    AIString m_pointName;
    AiPoint3D m_value;
    AiPoint3D m_local;
    double m_station = 0.0;
    double m_segOrdinal = 0.0;
    double m_jointOrdinal = 0.0;

    // Value kind 0..9 (aiProjValueName); 0 for any other kind.
    double valueOfKind(int kind) const;
};
typedef TTAiList<CYLineSeriesPoint> CYLineSeries;

// The record getProjLineData fills: count x, y pairs and the labels the item asked for.
struct CYProjLineData {
    CYProjLineData() = default;
    CYProjLineData(const CYProjLineData&) = delete;
    CYProjLineData& operator=(const CYProjLineData&) = delete;
    ~CYProjLineData() { delete[] m_pairs; }

    int m_count = 0;
    double* m_pairs = nullptr; // 2 x m_count
    AIStringList m_labels;
};

#endif
