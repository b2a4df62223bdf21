// The editor of a transfer item: the target, the text and the selected casting sequences and tendons on a working
// copy of the item's data; its Export writes the transfer file for the casting yard.
#ifndef TIRNAK_EDIT_AI_EDITTRANSFER_H
#define TIRNAK_EDIT_AI_EDITTRANSFER_H

#include "ai_grid.h"
#include "edit/ai_editwindow.h"
#include "model/bitransfer.h"

class TirNakProject;

enum AiEditTransferId {
    AiEditTransfer_Export = 13737,
    AiEditTransfer_SyncCastSeqs = 13738,
    AiEditTransfer_FitCastSeqs = 13739,
    AiEditTransfer_SyncTendons = 13740,
    AiEditTransfer_FitTendons = 13741,
    AiEditTransfer_All = 13742,
    AiEditTransfer_None = 13743
};

// Bridge, group, casting sequence (read-only) and the Active check.
class AiTransCastSeqGrid : public AiGrid {
public:
    AiTransCastSeqGrid(wxWindow* parent, AiRemoteWindowBase* owner);
};

// Bridge, tendon (read-only) and the Active check.
class AiTransTendonsGrid : public AiGrid {
public:
    AiTransTendonsGrid(wxWindow* parent, AiRemoteWindowBase* owner);
};

// A path the writer gets: kept when it ends in ".xtb" in any case, else ".xtb" appended as typed.
AIString aiTransferPathWithExtension(const AIString& path);

class AiEditTransfer : public AiEditWindow {
public:
    AiEditTransfer(AiEditFrame* frame, wxWindow* parent, AiProjItemData* node);

    void loadData() override;
    // The active rows become the selections; the copy goes into the item, which is recalculated.
    void storeData() override;
    void onCommand(wxCommandEvent& event) override;
    void gridCheckCellToggled(const char* gridName, int row, int col, bool state) override;

    // Pending edits accepted, the item checked, the file asked for and written. The file name the item keeps
    // changes only after a successful write, in an accept of its own. An item, a bridge or anything they depend on
    // that is not valid refuses the export with a message naming them; no file is asked for or written.
    void exportFile();
    // The line naming what stops an export (the item, the bridges and what they depend on, when not valid);
    // empty when nothing does.
    AIString exportBlockers() const;
    // The project's casting sequences of the working copy's type (tendons: all), Active from the working
    // selection. An invalid bridge item: a message, the grid unchanged.
    void syncCastSeqs();
    void syncTendons();

    void readCastSeqGrid();
    void fillCastSeqGrid();
    void fillCastSeqGridFromList(const TNBridgeCastSeqTripleList& list);
    void readTendonsGrid();
    void fillTendonsGrid();
    void fillTendonsGridFromList(const TNBridgeTendonPairList& list);

    const BITransfer& getWorkingCopy() const { return m_transfer; }
    AiTransCastSeqGrid* getCastSeqGrid() const { return m_castSeqGrid; }
    AiTransTendonsGrid* getTendonsGrid() const { return m_tendonsGrid; }

private:
    BITransfer* itemTransfer() const;
    void showData();
    void showFileName();
    void setAllActive(const char* value);

    TirNakProject* m_project;
    BITransfer m_transfer;
    AiTransCastSeqGrid* m_castSeqGrid;
    AiTransTendonsGrid* m_tendonsGrid;
};

#endif
