// The editor of an axis item: the local parameters beside a notebook with one page per part of the axis input
// (plan, elevation or 3D polygon, station points, secondary axes, station-dependent parameters), all on a working
// copy of the axis that reaches the item only on Accept.
#ifndef TIRNAK_EDIT_AI_EDITAXIS_H
#define TIRNAK_EDIT_AI_EDITAXIS_H

#include "axis/biaxis.h"
#include "edit/ai_editwindow.h"
#include "model/tn_numberformat.h"

class AiAxisParamsWidget;
class AiAxisPlanViewElemsWidget;
class AiAxisPlanViewKEKneesWidget;
class AiAxisPolygonWidget;
class AiAxisShearPlanWidget;
class AiAxisSideWidget;
class AiAxisStationPosWidget;
class AiFormulaXYZWidget;
class AiParamsGeneralWidget;
class TirNakProject;
class wxNotebook;
class wxSizer;

// The button of the type row.
const int kAiEditAxisResolveId = 13763;

class AiEditAxis : public AiEditWindow {
public:
    AiEditAxis(AiEditFrame* frame, wxWindow* parent, AiProjItemData* node);

    void loadData() override;
    // Stores every table into the working copy, copies it into the item and recalculates the item.
    void storeData() override;
    void clearResults() override;
    void onCommand(wxCommandEvent& event) override;
    // A change of the local parameters outdates every shown value.
    void gridChanged(const char* gridName) override;
    void gridRowsChanged(const char* gridName) override { gridChanged(gridName); }

    void updateStationResult();

    int getAxisType() const { return m_axisType; }
    const BIAxis& getWorkingCopy() const { return m_axis; }
    const AIString& getStationResult() const { return m_stationResult; }
    wxNotebook* getNotebook() const { return m_notebook; }
    AiParamsGeneralWidget* getLocalTable() const { return m_localTable; }
    AiAxisPlanViewKEKneesWidget* getKneeTable() const { return m_knees; }
    AiAxisPlanViewElemsWidget* getElemTable() const { return m_elems; }
    AiAxisShearPlanWidget* getElevationTable() const { return m_shear; }
    AiAxisPolygonWidget* getPolygonTable() const { return m_polygonTable; }
    AiAxisStationPosWidget* getStationTable() const { return m_stations; }
    AiAxisSideWidget* getSideWidget() const { return m_sides; }
    AiAxisParamsWidget* getParamsWidget() const { return m_params; }

private:
    BIAxis* itemAxis() const;
    void buildLayout();
    // The second header row: the 3D polygon's settings, shown for type 2 axes.
    wxSizer* buildPolygonRow();
    void loadSequence();
    // The plan, elevation, polygon and station point tables lose their colouring; the station result empties.
    void clearTableResults();

    TirNakProject* m_project;
    BIAxis m_axis;
    int m_axisType;
    AIString m_typeText;
    AIString m_stationResult;
    TNNumberFormat m_format;

    AiParamsGeneralWidget* m_localTable;
    AiAxisPlanViewKEKneesWidget* m_knees;
    AiAxisPlanViewElemsWidget* m_elems;
    AiAxisShearPlanWidget* m_shear;
    AiAxisPolygonWidget* m_polygonTable;
    AiAxisStationPosWidget* m_stations;
    AiAxisSideWidget* m_sides;
    AiAxisParamsWidget* m_params;
    AiFormulaXYZWidget* m_refDirZ;
    wxNotebook* m_notebook;
    wxSizer* m_headerRows[2];
};

#endif
