// Control points added to a segment after casting: "Add CP to Segment" fits the instrument frame of a survey to
// the segment by its existing points and adds the new points to every state of the segment; "Rename Additional
// CP" gives one such point a new name. Nothing is written to the segment before OK.
#ifndef HASTROVE_DIALOGS_HR_MANUALCPDIALOGS_H
#define HASTROVE_DIALOGS_HR_MANUALCPDIALOGS_H

#include "ai_modaldialog.h"
#include "ai_stringlist.h"
#include "model/cp_system3d.h"
#include "model/hr_records.h"

class AiGrid;
class HRSettings;

enum HRAddCpPreColumn {
    HRAddCpCol_Name = 0,
    HRAddCpCol_Skip = 1,
    HRAddCpCol_Meas = 2, // X, Y, Z
    HRAddCpCol_Pos = 5,
    HRAddCpCol_Err = 8,
    kHRAddCpPreColumns = 11,
};

enum HRAddCpButton {
    HRAddCp_Fit = 0,
    HRAddCp_Resize = 1,
    HRAddCp_Dummy = 2,
};

class AddManualCpDialog : public AiModalSizePosDialog {
public:
    AddManualCpDialog(wxWindow* parent, AiSizePos* record, const HRSettings* settings, HRSegment* segment);

    void createControls(wxSizer* mainSizer) override;
    void onOtherButton(wxCommandEvent& event) override;
    // A valid fit, the state and at least one new row of unique names and numbers; then every state of the segment
    // gets the new points.
    bool acceptDialog() override;
    void paramChanged(const char* name) override;
    void gridChanged(const char* gridName) override;
    void gridCheckCellToggled(const char* gridName, int row, int col, bool state) override;

    // Reads the measured rows and fits; false (fit cleared) with the reason shown.
    bool fit();
    // Exact measurements in the segment's own frame.
    void dummyFill();

    AiGrid* existingGrid() const { return m_pre; }
    AiGrid* additionalGrid() const { return m_add; }
    bool isFitValid() const { return m_fitValid; }
    const CPLocSystem3D& fittedSystem() const { return m_fitted; }

private:
    // The chosen state, when it still has one point per row of the existing-points table; else the message shown.
    const HRSegState* checkedState();
    void colourRow(int row);

    const HRSettings* m_settings;
    HRSegment* m_segment;
    AIString m_stateName;
    HRSetOutList m_fitList;
    CPLocSystem3D m_fitted;
    bool m_fitValid = false;
    AiGrid* m_pre = nullptr;
    AiGrid* m_add = nullptr;
};

class RenameAddCpDialog : public AiModalSizePosDialog {
public:
    // selectable: the segment's additional points; notAvailable: names the caller refuses. The segment's other
    // control points are refused as well.
    RenameAddCpDialog(wxWindow* parent, AiSizePos* record, const AIStringList& selectable,
                      const AIStringList& notAvailable, const HRSegment* segment);

    void createControls(wxSizer* mainSizer) override;
    // The new name, trimmed: the old one closes with nothing to do; blank or taken keeps the dialog open.
    bool acceptDialog() override;

    const AIString& oldName() const { return m_old; }
    const AIString& newName() const { return m_new; }

private:
    AIStringList m_selectable;
    AIStringList m_notAvailable;
    const HRSegment* m_segment;
    AIString m_old;
    AIString m_new;
};

#endif
