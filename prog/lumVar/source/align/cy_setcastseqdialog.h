// The dialog "Set casting sequence": which casting sequences of the project's bridges are cast. It works on copies
// of the model's two tag lists (ordinary and long-line pool) and changes nothing in the model; after OK the caller
// applies m_seqTags and m_seqTagsLLPool.
#ifndef LUMVAR_ALIGN_CY_SETCASTSEQDIALOG_H
#define LUMVAR_ALIGN_CY_SETCASTSEQDIALOG_H

#include "ai_modaldialog.h"
#include "ai_stringlist.h"
#include "tt_ailist.h"

class wxListBox;
struct BridgeInfo;

enum CYSetCastSeqId {
    CYSetCastSeq_Add = 6000,
    CYSetCastSeq_Del = 6001,
    CYSetCastSeq_AddAll = 6002,
    CYSetCastSeq_DelAll = 6003,
};

// Whether a label names a long-line pool sequence: it holds ": LL_" anywhere.
bool cyIsLongLinePoolLabel(const char* label);

class CYSetCastSeqDialog : public AiModalDialogBase {
public:
    CYSetCastSeqDialog(wxWindow* parent, const TTAiList<BridgeInfo>* bridges, const AIStringList& seqTags,
                       const AIStringList& seqTagsLLPool);

    void createControls(wxSizer* mainSizer) override;
    void onOtherButton(wxCommandEvent& event) override;
    // Splits the list "Sequences to cast", top to bottom, into the two tag lists; always true.
    bool acceptDialog() override;

    wxListBox* availableList() const { return m_availableList; }
    wxListBox* toCastList() const { return m_toCastList; }

    AIStringList m_seqTags;
    AIStringList m_seqTagsLLPool;

private:
    void onAvailableDClick(wxCommandEvent& event);
    // Appends the label unless "Sequences to cast" holds it already.
    void appendToCast(const wxString& label);

    const TTAiList<BridgeInfo>* m_bridgeInfoList;
    AIStringList m_availableLabels;
    wxListBox* m_availableList = nullptr;
    wxListBox* m_toCastList = nullptr;

    wxDECLARE_EVENT_TABLE();
};

#endif
