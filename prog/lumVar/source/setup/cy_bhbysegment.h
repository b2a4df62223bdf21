// The dialog that defines a joint bulkhead or a mould bulkhead by a joint of a cast segment, and the "Segment" row
// through which the mould and secondary-bulkhead dialogs show such a definition and open the dialog.
#ifndef LUMVAR_SETUP_CY_BHBYSEGMENT_H
#define LUMVAR_SETUP_CY_BHBYSEGMENT_H

#include "ai_modaldialog.h"
#include "setup/cy_bhbysegcore.h"

class wxTextCtrl;

// Button ids of the "Segment" row; they reach the owning dialog's onOtherButton.
enum CYBHBySegmentButton {
    CYBHBySegmentButton_Segment = 7,
    CYBHBySegmentButton_CC = 8,
};

// The row "Segment" button, the read-only label "BHSegName_Name" bound to SegNameText and, with withCC, the "CC"
// button; a blank SegNameText first takes SegName.
void addBHBySegmentRow(AiModalDialogBase* dialog, CYBulkheadBySeg* def, wxSizer* sizer, int border, bool enabled,
                       bool withCC);

// Works on the records the opener passes (copies): every change recomputes their points, and OK writes the
// definition into them. Only OK counts; the close box cancels.
class CYBHBySegmentDialog : public AiModalDialogBase {
public:
    CYBHBySegmentDialog(wxWindow* parent, CYJointBulkhead* jointBulkhead, CYMould* mould,
                        const FinSegmentList* segments, CYSettings* settings);

    void createControls(wxSizer* mainSizer) override;
    // Writes the definition into the records; refuses an unresolved rotation or translation.
    bool acceptDialog() override;
    void paramChanged(const char* name) override;

    void fillAlignmentLists();
    void updateEnabling();
    void computeAlignment();

    const CYBulkheadBySeg& definition() const { return m_def; }
    // The statuses and result lines of the last computeAlignment.
    const CYBHAlignResult& lastResult() const { return m_result; }
    wxTextCtrl* rotationText() const { return m_rotText; }
    wxTextCtrl* translationText() const { return m_transText; }

private:
    const FinSegment* chosenSegment() const;
    void fillStationItems();

    AIStringList m_cpNames;
    AIStringList m_rotTypes;
    AIStringList m_transTypes;
    CYSettings* m_settings;
    const FinSegmentList* m_segments;
    CYJointBulkhead* m_jointBulkhead;
    CYMould* m_mould;
    CYBulkheadBySeg m_def;
    wxTextCtrl* m_rotText = nullptr;
    wxTextCtrl* m_transText = nullptr;
    CYBHAlignResult m_result;
};

// Opens the dialog on a copy of the mould, centred on the parent; true when it ended with OK.
bool cyRunBHBySegmentOnMould(wxWindow* parent, CYMould& copy, const FinSegmentList* segments, CYSettings* settings);
// The opener's side of an accepted definition: without a segment ("No Segment" or blank) the own definition's
// segment is cleared and false returned (the opener keeps its points); otherwise the definition is taken. CCType
// becomes 0 either way.
bool cyTakeBHBySegmentResult(CYBulkheadBySeg& own, const CYBulkheadBySeg& result);

// Background of a result line by its status.
wxColour cyBHAlignStatusColour(int status);

#endif
