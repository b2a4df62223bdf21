// The dialog in which a secondary (joint) bulkhead of the casting yard is created or edited: name, comment, fixed
// system, the control points in its local system, or a definition by a cast segment that computes them.
#ifndef LUMVAR_SETUP_CY_SETSECBH_H
#define LUMVAR_SETUP_CY_SETSECBH_H

#include "ai_modaldialog.h"
#include "ai_stringlist.h"
#include "model/cy_equipment.h"

#include <vector>

class AiGrid;
class CYCumulData;
class CYSettings;
class wxButton;

enum CYSetSecBHButton {
    CYSetSecBHButton_Resize = 6,
};

// "Resize" goes no further: far beyond any real bulkhead, and a typed huge count never reaches the grid.
constexpr int kCyMaxSecBHPoints = 1000;

class CYSetSecBH : public AiModalDialogBase {
public:
    // record is the opener's copy, changed in place; renamable false locks the name and the segment definition.
    CYSetSecBH(wxWindow* parent, const wxString& title, CYJointBulkhead* record, const AIStringList* forbiddenNames,
               CYCumulData* model, CYSettings* settings, AIString* remark, bool renamable);

    void createControls(wxSizer* mainSizer) override;
    // Refuses (first failure wins) a blank or forbidden name, too few points, unnamed or, once trimmed, repeated
    // point names, a coordinate cell that holds no number (named) and weakly placed points; on refusal the point list
    // is not changed.
    bool acceptDialog() override;
    void onOtherButton(wxCommandEvent& event) override;

    void fillPointGrid();
    void updateGridEditability();
    // Metres; a row left as it was shown gives its stored point exactly.
    AiPoint3D readPointRow(int row) const;
    void resizePointGrid();
    void setBulkheadBySegment();
    // 3 without a fixed system, 2 under GlobZ.
    int minPointCount() const;

    AiGrid* pointGrid() const { return m_grid; }
    wxButton* resizeButton() const { return m_resizeButton; }

private:
    struct ShownRow {
        AIString text[4];
        AiPoint3D point;
    };

    CYJointBulkhead* m_record;
    const AIStringList* m_forbiddenNames;
    CYCumulData* m_model;
    CYSettings* m_settings;
    AIString* m_remark;
    bool m_renamable;
    AiGrid* m_grid = nullptr;
    wxButton* m_resizeButton = nullptr;
    AIStringList m_fixedSysItems;
    std::vector<ShownRow> m_shown;
};

#endif
