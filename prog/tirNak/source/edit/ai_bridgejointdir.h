// The joint alignment dialog: rows of two control points on segment faces and a run of joints, filled through cell
// menus, pasted or typed; "Calculate" gives every joint of the bridge its beta and gamma. OK is taken only after a
// successful calculation of the rows as they are.
#ifndef TIRNAK_EDIT_AI_BRIDGEJOINTDIR_H
#define TIRNAK_EDIT_AI_BRIDGEJOINTDIR_H

#include "ai_grid.h"
#include "ai_modaldialog.h"
#include "ai_stringlist.h"
#include "bridge/bibridges.h"
#include "edit/ai_jointdircalc.h"

#include <vector>

enum AiBridegJointDirId {
    AiBridegJointDir_Calculate = 13757,
    AiBridegJointDir_Paste = 13758,
    AiBridegJointDir_Resize = 13759,
    AiSetJointDirGrid_FirstName = 6011,
    AiSetJointDirGrid_AllOptions = 6041
};

// The dialog's states.
enum AiBridegJointDirState { AiBridegJointDir_New = 0, AiBridegJointDir_Valid = 1, AiBridegJointDir_Stale = 2 };

// At most this many names stand in a cell menu; "... all options" follows.
const int kJointDirMenuNames = 30;

class AiSetJointDirGrid : public AiGrid {
public:
    AiSetJointDirGrid(wxWindow* parent, AiRemoteWindowBase* owner, const AiJointDirCalc* calc);

    // Face names (columns 0, 2), control points of the row's face (1, 3), joint names (4, 5); false for other
    // cells and rows outside the grid.
    bool menuNames(int row, int col, std::vector<AIString>* names) const;
    void appendCellMenuItems(wxMenu* menu) override;
    bool handleMenuCommand(wxCommandEvent& event) override;

private:
    const AiJointDirCalc* m_calc;
    std::vector<AIString> m_menuNames;
};

class AiBridegJointDirDialog : public AiModalSizePosDialog {
public:
    // The bridge (the accepted item's) must outlive the dialog; the rows are a copy.
    AiBridegJointDirDialog(wxWindow* parent, const wxString& title, AiSizePos* record, const BIBridges* bridge,
                           const JointDirData& rows);

    void createControls(wxSizer* mainSizer) override;
    void onOtherButton(wxCommandEvent& event) override;
    // Only after a successful "Calculate" of the rows as they stand; the grid's rows become the input rows.
    bool acceptDialog() override;
    void gridChanged(const char* gridName) override;
    void gridRowsChanged(const char* gridName) override;

    // State 1 and the angles in "aiGridAngles" on success; otherwise the "Error Occured!" message, state 2.
    bool calculate();
    // The clipboard table replaces the rows, narrower tables padded with empty cells; false (logged) keeps them.
    bool paste();
    bool resize();

    int getState() const { return m_state; }
    const JointDirData& getJointDirData() const { return m_rows; }
    const AIStringList& getResultLines() const { return m_resultLines; }
    const AiJointDirCalc& getCalc() const { return m_calc; }
    AiSetJointDirGrid* getInputGrid() const { return m_input; }
    AiGrid* getResultGrid() const { return m_angles; }

private:
    void rowsFromGrid(JointDirData* rows) const;

    AiJointDirCalc m_calc;
    JointDirData m_rows;
    AIStringList m_resultLines;
    int m_state;
    AiSetJointDirGrid* m_input;
    AiGrid* m_angles;
};

#endif
