// The dialog in which a short-line mould of the casting yard is created or edited: name, bulkhead system (also
// from a cast segment or a casting-curve segment), control points, survey station, visibility and bed extents.
// It edits its own copy; the opener takes the copy back after OK.
#ifndef LUMVAR_SETUP_CY_SETMOULDSHORTLINE_H
#define LUMVAR_SETUP_CY_SETMOULDSHORTLINE_H

#include "ai_modaldialog.h"
#include "model/cy_equipment.h"
#include "model/cy_finsegment.h"
#include "setup/cy_mouldsetup.h"

class CYMouldBHPointGrid;
class CYSettings;
class CYSysGrid;
class wxButton;

enum CYSetMouldButton {
    CYSetMouldButton_Edit = 1,
    CYSetMouldButton_Update = 2,
};

class CYSetMouldShortLine : public AiModalDialogBase {
public:
    CYSetMouldShortLine(wxWindow* parent, const wxString& title, const CYMould& mould, const AIStringList* otherNames,
                        CYSettings* settings, AIString* remark, bool nameEditable,
                        const TTAiList<CYSurveyStation>* stations, const FinSegmentList* segments);

    void createControls(wxSizer* mainSizer) override;
    // Takes the system grid, then refuses a system the grid cannot give, a blank or taken name and weakly placed
    // points; the mould copy keeps every edit.
    bool acceptDialog() override;
    void onOtherButton(wxCommandEvent& event) override;
    void paramChanged(const char* name) override;
    void gridChanged(const char* gridName) override;
    void gridDoubleCellChanged(const char* gridName, int row, int col, double value) override;

    void refillPointGrid();
    // Takes the system table into the mould and shows the points anew; false, with the refusal told, when a cell
    // holds no number or the directions define no system.
    bool applySystemGrid();
    void setBulkheadBySegment();
    void setMouldByCastingCurveSegment();
    void updateSystemEditability();

    const CYMould& mould() const { return m_mould; }
    CYSysGrid* systemGrid() const { return m_sysGrid; }
    CYMouldBHPointGrid* pointGrid() const { return m_pointGrid; }
    bool systemChanged() const { return m_systemChanged; }
    wxButton* editButton() const { return m_editButton; }
    wxButton* updateButton() const { return m_updateButton; }

private:
    // Point grid white and "Update" off: the points shown match the system.
    void markPointsCurrent();

    CYMould m_mould;
    const AIStringList* m_otherNames;
    AIString* m_remark;
    bool m_nameEditable;
    CYSettings* m_settings;
    CYBedExtents m_extents;
    CYSysGrid* m_sysGrid = nullptr;
    CYMouldBHPointGrid* m_pointGrid = nullptr;
    const TTAiList<CYSurveyStation>* m_stations;
    AIStringList m_stationItems;
    AIStringList m_fixedSysItems;
    wxButton* m_editButton = nullptr;
    wxButton* m_updateButton = nullptr;
    const FinSegmentList* m_segments;
    bool m_systemChanged = false;
};

#endif
