// How the opposite (joint) bulkhead of a segment cast without conjugate segment stands against the segment's
// joint: turned by two control points at the joint, by the joint's surface points or to the front bulkhead, and
// shifted by a point or the joint's centre. The caller's record is written on OK only.
#ifndef LUMVAR_ALIGN_CY_JOINTBHALIGNDIALOG_H
#define LUMVAR_ALIGN_CY_JOINTBHALIGNDIALOG_H

#include "ai_tedialog.h"
#include "model/cy_aligneval.h"

class CYSettings;

class CYJointBHAlignDialog : public AiTEModalDlg {
public:
    // The record, points and settings are the caller's and must outlive the dialog. mouldCps: the control points
    // at the joint with their y and z in the bulkhead-side joint frame; jointPoints: "Cent", "F0", "F1" there.
    CYJointBHAlignDialog(wxWindow* parent, CYJointBHAlign* target, const CYJointMouldCpList* mouldCps,
                         const CYTopoHintList* jointPoints, CYSettings* settings);

    void createControls(wxSizer* mainSizer) override;
    // Computes the alignment from the choices; a failure is shown and keeps the dialog open.
    bool acceptDialog() override;
    void paramChanged(const char* name) override;
    void enablePointChoices();

    const CYJointBHAlign& working() const { return m_align; }

private:
    CYJointBHAlign* m_target;
    CYJointBHAlign m_align;
    const CYJointMouldCpList* m_jointMouldCps;
    const CYTopoHintList* m_jointPoints;
};

#endif
