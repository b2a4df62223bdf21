// "Reference": where a joint's shims sit, how its shimming report looks at it, which control points it offers,
// and its custom shim system made from three control points on the shim segment's face. Works on copies; the
// definition changes only on an OK that found the three points usable.
#ifndef HASTROVE_SHIMS_HR_CUSTOMSYSDIALOG_H
#define HASTROVE_SHIMS_HR_CUSTOMSYSDIALOG_H

#include "ai_tedialog.h"
#include "model/hr_records.h"

class HrvCustomSysDialog : public AiTEModalSizePosDlg {
public:
    // record: the caller's size and position, may be null. side: the joint side of the page (0 or 1).
    HrvCustomSysDialog(wxWindow* parent, GuiRelTestEngIFA* engine, const wxString& title, AiSizePos* record,
                       HRShimDef* def, const HRSegment* bridge, const HRSegment* newSeg, int side);

    void createControls(wxSizer* mainSizer) override;
    // Keeps the dialog open, with a message, while the active custom system cannot be made.
    bool acceptDialog() override;
    void paramChanged(const char* name) override;

    // The three point combos offer the control points on the joint face of the shim segment.
    void fillCpCombos();

    const HRCustomShimSys& workingSystem() const { return m_custom; }

private:
    const HRSegment* shimSegment(int* end) const;
    void storeInto(HRShimDef& def) const;

    HRCustomShimSys m_custom;
    HRShimDef* m_def;
    int m_side;
    const HRSegment* m_bridge;
    const HRSegment* m_newSeg;
    int m_onBridge;
    int m_viewDirection;
    int m_onlyJointCp;
};

#endif
