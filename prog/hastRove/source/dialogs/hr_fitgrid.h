// The target-point table of the set-out and as-built dialogs: one row per control point with its weights, target,
// reference position and, after a fit, the fitted position and the differences. The table edits a copy
// (fitList); nothing reaches the component before the dialog's OK.
#ifndef HASTROVE_DIALOGS_HR_FITGRID_H
#define HASTROVE_DIALOGS_HR_FITGRID_H

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "ai_grid.h"
#include "ai_modaldialog.h"
#include "model/cp_system3d.h"
#include "model/hr_records.h"

class HrvData;
class HRSettings;

// Column layout.
enum HRFitGridColumn {
    HRFitCol_Segment = 0,
    HRFitCol_Point = 1,
    HRFitCol_Weight = 2,
    HRFitCol_Target = 5,
    HRFitCol_Marker = 8,
    HRFitCol_Reference = 9,
    HRFitCol_Fitted = 12,
    HRFitCol_Error = 15,
    HRFitCol_Trans = 18,
    HRFitCol_Count = 21,
};

// First id of the items a cell menu adds.
const int HR_CELL_MENU_FIRST_ID = 6011;

// A segment and its points (name, description " - Sta. %.2lf") offered in the cell menus.
struct HRFitChoice {
    AIString SegName;
    std::vector<std::pair<AIString, AIString>> Points;
};
typedef std::vector<HRFitChoice> HRFitChoices;

// Which parts of the table could be read.
struct HRFitTableValidity {
    bool reference = true;
    bool weight = true;
    bool target = true;
};

class FitBySegmentCPGrid : public AiGrid {
public:
    FitBySegmentCPGrid(wxWindow* parent, AiRemoteWindowBase* owner, HrvData* project, AComponent* compo,
                       const char* referenceState);

    // Targets from markers; the defaults do nothing.
    virtual bool chooseMarker(int row) { return false; }
    virtual void updateMarkerTargets(int row) {}

    bool isSetOut() const;
    // At least 3 rows, one per item of fitList, then refreshRows for all.
    void showList();
    // One row; a row outside the table means all rows. Invalidates the fit.
    void refreshRows(int row);
    // fitList made anew from the table; false when a reference, weight or target could not be read.
    bool readTable(HRFitTableValidity& valid);
    void clearFitColumns();
    void showFitResults();
    // The position of the point (a control point, "JointA"/"JointB" or a joint-face marker) in the state.
    bool findReferencePosition(const char* seg, const char* cp, const char* state, AiPoint3D& out) const;
    bool setItemReference(HRSetOutItem& item, const char* state) const;
    void fillAllControlPoints();
    // 15: targets from "AsCast", 16: from "BaseUCC".
    void setTargetsByState(int buttonId);
    // readTable and conductFit. Messages: the invalid table always; the report (success) and the fit error dialog
    // (failure) only when showReports. False only when the table could not be read.
    bool validateAndFit(wxWindow* parent, bool showReports, bool reportOnSuccess);

    void appendCellMenuItems(wxMenu* menu) override;
    bool handleMenuCommand(wxCommandEvent& event) override;
    void dataChanged() override;

    HRFitChoices choices;
    HRSetOutList fitList;
    bool fitValid = false;
    CPLocSystem3D fittedSystem;
    int considerPrecamber = 0;
    AIString referenceState;

protected:
    const HRSettings& settings() const;
    void setPointCells(int row, int col, const AiPoint3D& p, bool withoutOffset);
    void clearCells(int row, int col, int count);

    HrvData* m_project;
    AComponent* m_compo;

private:
    // Segment index by name (the first of a name), made once: every row looks its segment up several times.
    const HRSegment* findSegment(const char* name) const;
    std::unordered_map<std::string, int> m_segIndex;
};

class SetOutGrid : public FitBySegmentCPGrid {
public:
    SetOutGrid(wxWindow* parent, AiRemoteWindowBase* owner, HrvData* project, AComponent* compo);

    bool chooseMarker(int row) override;
    void updateMarkerTargets(int row) override;

    int day = 1;
    AiSizePos markerDialogPlace;
};

// The set-out choices of a component: per segment with AsCast its control points, "JointA", "JointB" and the
// joint-face markers of that segment.
HRFitChoices hrSetOutChoices(const HrvData& project, const AComponent& compo);

#endif
