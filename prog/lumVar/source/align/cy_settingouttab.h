// Pane 2 of the main frame, "Setting-Out Corrections" ("WinSettingOut"): the first casting steps of a segment.
// For a base segment the user chooses where the casting system and the bulkhead lie (a long-line segment shows
// its mould instead); for a built segment the pane shows the setting-out correction panel with a manual
// adjustment on top, and "Info" opens its visual information. The pane writes nothing into the model: when the
// step is accepted the frame reads the public fields below and stores them on the segment.
#ifndef LUMVAR_ALIGN_CY_SETTINGOUTTAB_H
#define LUMVAR_ALIGN_CY_SETTINGOUTTAB_H

#include "ai_diatab.h"
#include "ai_modaldialog.h"
#include "ai_tedialog.h"
#include "align/cy_setoutcorr.h"
#include "model/cy_setout.h"

class AiComboBoxCtrl;
class CYCumulData;
class FinSegment;
class wxTextCtrl;

class CYSettingOutTab : public AiScrolledDiaTab, public AiTERemoteWindowBase {
public:
    // Reports to the release-test engine the model holds.
    CYSettingOutTab(wxWindow* parent, CYCumulData* model);

    // Fills the pane for the segment's setting-out step. castSeqLabel: the casting sequence chosen in the control
    // area when a step starts ("bridge: sequence"), null when the last step is re-opened. Without a current bridge,
    // one without segments, or without a segment, the description says "Invalid Bridge!!" and the pane holds no
    // segment; nothing else changes.
    void prepareStep(CYCumulData* model, FinSegment* segment, const AIString* castSeqLabel);
    // Forgets the segment, for when the step ends or the model replaces its segments: "Info" then does nothing and
    // the manual adjustment updates the final row without a segment. The fields keep their values.
    void reset();

    void paramChanged(const char* name) override;
    // Id 1, "Info": the visual information dialog for a built segment, refusals for a base segment and for one past
    // a gap. Every other id is not handled.
    bool onCommand(int id) override;

    // The base segment's mould choice as the frame applies it (cySetSegmentMould).
    CYSegMouldSetting mouldSetting() const;
    FinSegment* segment() const { return m_segment; }
    wxTextCtrl* infoText() const { return m_infoText; }
    AiComboBoxCtrl* bulkheadCombo() const { return m_bulkheadCombo; }
    bool isLongLineBlockShown() const;
    bool isBulkheadBlockShown() const;
    bool isCorrPanelShown() const;

    // ---- what the frame reads when the step is accepted ----
    AIString m_remark;           // the history entry's remark
    int m_bulkheadChoice = 0;    // 0 casting down, 1 casting up
    CYSetOutCorrData m_corrData; // the manual adjustment: degrees and project units
    AIString m_longLineMouldText;
    AiSizePos m_infoDlgSizePos; // where the information dialog was last shown

private:
    void prepareBuilt(CYCumulData* model, FinSegment* segment, AIString& description);
    void prepareBase(CYCumulData* model, FinSegment* segment, const AIString* castSeqLabel, AIString& description);
    void showBlocks(bool longLine, bool bulkhead, bool corrPanel);
    void showInfoDialog();

    CYCumulData* m_cumulData; // not owned
    AiComboBoxCtrl* m_bulkheadCombo = nullptr;
    wxTextCtrl* m_infoText = nullptr;
    wxSizer* m_content = nullptr;
    wxSizer* m_longLineBlock = nullptr;
    wxSizer* m_bulkheadBlock = nullptr;
    wxSizer* m_corrPanel = nullptr;
    FinSegment* m_segment = nullptr; // not owned
};

#endif
