// The long-line preparation dialogs: "LongLine Prepare Casting Sequences" edits one preparation of a bridge in a
// long-line mould (its name, its sequences and the bulkhead alignment at each sequence's beginning) over a listing
// of the long-line pool's segments; "Set LL casting sequence" names and directs a new sequence. Both work on their
// own records: the caller takes m_prep after OK.
#ifndef LUMVAR_ALIGN_CY_LLCASTSEQDIALOG_H
#define LUMVAR_ALIGN_CY_LLCASTSEQDIALOG_H

#include "ai_grid.h"
#include "ai_modaldialog.h"
#include "model/cy_bridge.h"

class CYSettings;
class wxTextCtrl;

enum CYLLPrepMode {
    CYLLPrepMode_Define = 0,
    CYLLPrepMode_Edit = 1,
};

enum CYLLPrepButton {
    CYLLPrepButton_Add = 1,
    CYLLPrepButton_Delete = 2,
    CYLLPrepButton_Origin = 3,
    CYLLPrepButton_Alignment = 4,
};

enum LLCastSeqGridCol {
    LLCastSeqCol_SeqName = 0,
    LLCastSeqCol_Id = 1,
    LLCastSeqCol_SegIndex = 2,
    LLCastSeqCol_SegName = 3,
    LLCastSeqCol_SegState = 4,
    LLCastSeqCol_Applied = 5,
    LLCastSeqCol_Current = 6,
    kLLCastSeqColCount = 7,
};

// The read-only listing of the pool's segments, one row per id of each pool sequence.
class LLCastSeqGrid : public AiGrid {
public:
    LLCastSeqGrid(wxWindow* parent, AiRemoteWindowBase* owner);
};

// Sizes the grid to the pool's ids and fills it; "Applied" names the bridge's preparation sequences that hold the
// id, those named in leaveOut aside, "Current" the given sequences that hold it.
void fillLLCastSeqGrid(AiGrid* grid, const BridgeInfo* bridge, const CastSeqDefList& pool,
                       const CastSeqDefList& current, const AIStringList& leaveOut);

class CYSetLLCastSeqDialog : public AiModalSizePosDialog {
public:
    CYSetLLCastSeqDialog(wxWindow* parent, const wxString& title, AiSizePos* sizePos);

    void createControls(wxSizer* mainSizer) override;
    // Refuses a blank name and a used one (trimmed); reverses the ids when the chosen direction differs.
    bool acceptDialog() override;

    AIString m_name;
    TTAiList<int> m_segIds;
    bool m_isCastUp = true;
    int m_isMatchBoth = 0;
    AIStringList m_usedNames;
    int m_castDir = 0; // 0 "Casting Down", 1 "Casting Up"

private:
    AIStringList m_castDirItems;
};

class CYEditSetLLCastSeqDialog : public AiModalSizePosDialog {
public:
    // mode: CYLLPrepMode_Define or CYLLPrepMode_Edit. The pool sequences are copied.
    CYEditSetLLCastSeqDialog(wxWindow* parent, BridgeInfo* bridge, const CastSeqDefList& llPool, CYSettings* settings,
                             int mode, AiSizePos* sizePos);

    void createControls(wxSizer* mainSizer) override;
    void onOtherButton(wxCommandEvent& event) override;
    // Refuses a blank name, a name another preparation of the bridge has and a preparation without sequence.
    bool acceptDialog() override;

    void updateAlignmentText();
    // The name of one of the preparation's sequences; false when none was chosen.
    bool chooseSequenceName(AIString& name);

    LLCastSeqGrid* grid() const { return m_grid; }
    wxTextCtrl* alignText() const { return m_alignText; }

    CYLongLinePrep m_prep;

private:
    void addSequence();
    void deleteSequence();
    void moveSequenceToOrigin();
    void editAlignment();
    void refill();

    AiSizePos m_setSeqSizePos;
    AiSizePos m_alignSizePos;
    LLCastSeqGrid* m_grid = nullptr;
    wxTextCtrl* m_alignText = nullptr;
    BridgeInfo* m_bridgeInfo;
    CYSettings* m_settings;
    CastSeqDefList m_llPool;
    int m_mode;
    AIStringList m_usedSeqNames;
    AIStringList m_usedPrepNames;
    AIStringList m_ownSeqNames;
    AIString m_originalName;
};

#endif
