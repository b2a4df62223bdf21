// Table dialogs with one row per joint of a component (the end faces count as joints): "Reset joint position
// input" confirms the estimated joint systems of the AsCast states, "Precamber at joint position" edits the
// precamber at the joints in semi-local coordinates and rebuilds AsPlanned. Both change the component only on an
// accepted OK; every check runs before anything is written.
#ifndef HASTROVE_DIALOGS_HR_JOINTDIALOGS_H
#define HASTROVE_DIALOGS_HR_JOINTDIALOGS_H

#include "ai_modaldialog.h"

class AiGrid;
class AComponent;
class HrvData;

// Shared columns: segment before, segment after, station.
enum HRJointColumn {
    HRJointCol_SegBefore = 0,
    HRJointCol_SegAfter = 1,
    HRJointCol_Station = 2,
    HRJointCol_First = 3, // the dialog's own values from here
};

// Smallest sine of the angle between a typed joint system's y and z axes that still makes a system.
constexpr double kHRMinJointAxisSine = 1e-6;

class HRJointTableDialog : public AiModalDialogBase {
public:
    // Edits of the grid set the modified flag.
    void gridChanged(const char* gridName) override;

    AiGrid* grid() const { return m_grid; }
    bool isModified() const { return m_modified; }

protected:
    HRJointTableDialog(wxWindow* parent, const wxString& title, HrvData* data, AComponent* compo, bool readOnly);
    // The grid of joint rows with the shared columns filled and the dialog's columns labelled.
    void createJointGrid(wxSizer* sizer, int columns, const char* const* labels);
    // Every cell of the columns first .. last must hold a finite number, and there must be a row per joint; else
    // the message, and false.
    bool checkTable(int first, int last);

    HrvData* m_data;
    AComponent* m_compo;
    bool m_readOnly;
    bool m_modified = false;
    AiGrid* m_grid = nullptr;
};

class HrvResetJointDialog : public HRJointTableDialog {
public:
    HrvResetJointDialog(wxWindow* parent, HrvData* data, AComponent* compo, bool readOnly);
    void createControls(wxSizer* mainSizer) override;
    bool acceptDialog() override;
};

class AsPlannedDialog : public HRJointTableDialog {
public:
    AsPlannedDialog(wxWindow* parent, HrvData* data, AComponent* compo, bool readOnly);
    void createControls(wxSizer* mainSizer) override;
    bool acceptDialog() override;
};

#endif
