// The point tables of the casting-sequence items view: control points (CC, SO, AC and, in global output, the
// updated casting curve with the casting and setting errors) and the global points, lines and target lines of the
// shown segments, all in the output system and unit of the project settings. Listings: nothing can be edited.
#ifndef LUMVAR_ALIGN_CY_SEQITEMSTABLES_H
#define LUMVAR_ALIGN_CY_SEQITEMSTABLES_H

#include "ai_grid.h"
#include "model/cy_outputconv.h"

class CYCumulData;
class CYSettings;

// "CYGlobalPointOutputTable": Seg, SegName, Pt Name, CC, AC, Err = AC - CC, AP (as cast without precamber).
class CYGlobalPointOutputTable : public AiGrid {
public:
    CYGlobalPointOutputTable(wxWindow* parent, AiRemoteWindowBase* owner, const wxString& name);

    // The segment's global points (one row), global lines (two) and target lines (two) from firstRow; the grid
    // grows when it is short. Returns the row after the last one written.
    int fillSegmentRows(const FinSegment& segment, const CYSettings& settings, int firstRow, const ValidSegSys& prep);
    // The global point in the output system (kind CYOutPos_*), written into three cells; returned in metres.
    AiPoint3D writeOutputPoint(int row, int col, const AiPoint3D& global, int kind);
    void writeSkipped(int row, int col);

private:
    // One global point or line end: CC, and from AsCast AC, Err and AP.
    void writePointRow(int row, const char* name, const AiPoint3D& idealWithPrecamber, int skipped,
                       const AiPoint3D& posReal, const AiPoint3D& precamber);
    void writeTargetLineRows(int row, const CpPosTargLines& line);
    void writeHead(int row, const char* name);
    // The ideal point in the output system, or placed with the preparation's system in the unit alone.
    AiPoint3D idealOut(const AiPoint3D& global) const;

    const FinSegment* m_segment = nullptr;
    const CYSettings* m_settings = nullptr;
    ValidSegSys m_prep;
};

// "CYSeqItemsTable": one row per control point; 24 columns with the updated casting curve, else 15.
class CYSeqItemsTable : public AiGrid {
public:
    CYSeqItemsTable(wxWindow* parent, AiRemoteWindowBase* owner, bool showUcc, CYCumulData* model,
                    const wxString& name);

    bool showUcc() const { return m_showUcc; }
    CYCumulData* model() const { return m_model; }

private:
    unsigned char m_showUcc;
    CYCumulData* m_model;
};

// The control-point rows of the segment from firstRow (the grid grows when it is short); prep becomes valid when
// Casting Yard output finds the segment in a long-line preparation. Returns the row after the last one written.
int cyFillSeqItemRows(CYSeqItemsTable* table, ValidSegSys& prep, const FinSegment& segment, const CYSettings& settings,
                      int firstRow);

// The column labels of the control-point table (24).
extern const char* const kCySeqItemsColumns[];
constexpr int kCySeqItemsColumnsUcc = 24;
constexpr int kCySeqItemsColumnsPlain = 15;

#endif
