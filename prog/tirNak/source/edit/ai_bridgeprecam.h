// The "Pre-camber" page of the bridges editor: the input system, rotation treatment, factor, pivot and rotation
// centre of the bridge's pre-camber, and the table of its joints with coloured headers and resolution marks.
// Its buttons go to the bridges editor, which carries them out.
#ifndef TIRNAK_EDIT_AI_BRIDGEPRECAM_H
#define TIRNAK_EDIT_AI_BRIDGEPRECAM_H

#include "ai_grid.h"

#include <wx/grid.h>
#include <wx/window.h>

class AiFormulaXYZWidget;
class AiFormulaYZWidget;
class BIBridges;
class TirNakParamTrees;
class TNNumberFormat;

enum AiBridgesPreCamId {
    AiBridgesPreCam_Sync = 13742,
    AiBridgesPreCam_Resolve = 13743,
    AiBridgesPreCam_LongLine = 13745,
    AiBridgesPreCam_Info = 13746
};

// Fills the header cell with its colour; the label is drawn over it as usual.
class CustomColumnHeaderRenderer : public wxGridColumnHeaderRenderer {
public:
    explicit CustomColumnHeaderRenderer(const wxColour& colour) : m_colour(colour) {}
    void DrawBorder(const wxGrid& grid, wxDC& dc, wxRect& rect) const override;

private:
    wxColour m_colour;
};

// Translations (columns 3 to 5), rotation (6) and joint rotations (7, 8) in their colours.
class CustomColumnHeadersProvider : public wxGridCellAttrProvider {
public:
    CustomColumnHeadersProvider();
    const wxGridColumnHeaderRenderer& GetColumnHeaderRenderer(int col) override;

private:
    CustomColumnHeaderRenderer m_translation;
    CustomColumnHeaderRenderer m_rotation;
    CustomColumnHeaderRenderer m_joint;
};

class AiBridgesPreCamGrid : public AiGrid {
public:
    AiBridgesPreCamGrid(wxWindow* parent, AiRemoteWindowBase* owner, BIBridges* bridges, const TNNumberFormat* format);

    // One row per joint (the frame is not marked changed), then resolved, marked and labelled.
    void fillGrid(TirNakParamTrees* projectValues, TirNakParamTrees* localValues);
    // The six formula texts per row as typed. When the rows differ from the joints nothing is stored (logged).
    void getDataFromGrid();
    // Resolves the whole pre-camber and, when the rows match the joints, marks each formula and value cell.
    void resolveAndMark(TirNakParamTrees* projectValues, TirNakParamTrees* localValues);
    // Headers of columns 3 to 5 from the input system.
    void setSystemLabels();
    // White formula and value cells, once after each resolution.
    void clearMarks();
    bool marksCleared() const { return m_marksCleared; }

private:
    BIBridges* m_bridges;
    const TNNumberFormat* m_format;
    bool m_marksCleared;
};

class AiBridgesPreCamWidget : public wxWindow, public AiRemoteWindowBase {
public:
    AiBridgesPreCamWidget(wxWindow* parent, AiRemoteWindowBase* owner, BIBridges* bridges, const TNNumberFormat* format,
                          TirNakParamTrees* projectValues, TirNakParamTrees* localValues);

    void loadData();
    void storeData();

    AiBridgesPreCamGrid* getGrid() const { return m_grid; }

private:
    void OnSize(wxSizeEvent& event);

    AiBridgesPreCamGrid* m_grid;
    AiFormulaXYZWidget* m_factor;
    AiFormulaYZWidget* m_pivot;
    AiFormulaYZWidget* m_rotCenter;
    TirNakParamTrees* m_projectValues;
    TirNakParamTrees* m_localValues;

    wxDECLARE_EVENT_TABLE();
};

#endif
