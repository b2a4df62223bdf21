// The dialog "Alignment Settings": how the bulkhead at one joint of a segment is aligned, by a cross-fall rotation
// from two points of the joint and a translation from one. The results are computed in the joint frame while the
// user chooses and shown on fields coloured by their state. The caller copies the record into m_align before
// showing and takes it back after OK.
#ifndef LUMVAR_ALIGN_CY_ALIGNSEGMENTDIALOG_H
#define LUMVAR_ALIGN_CY_ALIGNSEGMENTDIALOG_H

#include "ai_modaldialog.h"
#include "ai_stringlist.h"
#include "model/cy_equipment.h"

class CYSettings;
class FinSegment;
class wxTextCtrl;

class AlignSegmentDialog : public AiModalSizePosDialog {
public:
    // jointSide 0: the segment's start joint, 1 its end joint.
    AlignSegmentDialog(wxWindow* parent, FinSegment* segment, int jointSide, CYSettings* settings,
                       const AIString& description, AiSizePos* sizePos);

    void createControls(wxSizer* mainSizer) override;
    void paramChanged(const char* name) override;

    // The offered kinds and the joint's control points, the record's choices made valid for this joint.
    void fillChoices();
    // Both results from the record and the joint, then shown.
    void evaluate();
    void showResults();

    wxTextCtrl* rotText() const { return m_rotText; }
    wxTextCtrl* transText() const { return m_transText; }
    int rotStatus() const { return m_rotStatus; }
    int transStatus() const { return m_transStatus; }

    CYJointBHAlign m_align;

private:
    void fillCombo(const char* name, const AIStringList& items, const AIString& current);
    AIString comboText(const char* name);

    AIString m_description;
    FinSegment* m_finSegment;
    int m_jointSide;
    CYSettings* m_settings;
    AIStringList m_rotTypeNames;
    AIStringList m_transTypeNames;
    NamedPointList m_jointCps;
    wxTextCtrl* m_rotText = nullptr;
    wxTextCtrl* m_transText = nullptr;
    AIString m_rotResult;
    AIString m_transResult;
    int m_rotStatus = -1;
    int m_transStatus = -1;
};

#endif
