/*
 * Edits a transfer item on the working copy m_transfer and writes the transfer file from it. Type,
 * text and file name are bound to m_transfer directly, but the Active checks live only in the grid
 * cells until readCastSeqGrid and readTendonsGrid rebuild the selections from them. Sync fills a
 * grid with the project's whole list, Fit reduces it to its active rows, and storing reads both
 * grids before the item is overwritten. Export first has pending edits accepted, then checks
 * validity, asks for a file, writes it, and finally keeps a changed file name.
 */
#include "edit/ai_edittransfer.h"

#include "ai_colour.h"
#include "ai_diatab.h"
#include "ai_grideditors.h"
#include "ai_inputdialogs.h"
#include "ai_layouthelpers.h"
#include "ai_msgdialog.h"
#include "ai_pathname.h"
#include "ai_pathtext.h"
#include "ai_progresswindow.h"
#include "ai_valuectrls.h"
#include "ai_wxstring.h"
#include "ai_xmledit.h"
#include "edit/ai_editframe.h"
#include "edit/ai_projitemdata.h"
#include "model/proj_baseitem.h"
#include "model/tirnak_project.h"
#include "model/tn_log.h"

#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/utils.h>

#include <cstring>
#include <vector>

namespace {

const char* const kCastSeqGridName = "AiTransCastSeqGridName";
const char* const kTendonsGridName = "AiTransTendonsGridName";
// One name serves to create the file name label, to refresh it and to find it again, so the three
// uses must stay in step.
const char* const kFileNameCtrl = "AiTransfileName";
const wxColour kReadOnlyGrey(230, 230, 230);

// The given names take the columns from 0 and the Active check takes the next one: three names put
// it in column 3, two names in column 2. The grid must therefore be created with one column more
// than there are names, and the column numbers in the read and fill methods depend on this order.
void setupSelectionGrid(AiGrid* grid, AiRemoteWindowBase* owner, const char* gridName,
                        std::initializer_list<const char*> names) {
    setupAiGrid(grid, false, false, true);
    int col = 0;
    for (const char* name : names) {
        grid->SetColLabelValue(col, name);
        grid->SetColSize(col, aiScale(140));
        wxGridCellAttr* attr = AiGrid::getColAttr(grid, col);
        attr->SetReadOnly(true);
        aiSetFixedBackground(attr, kReadOnlyGrey);
        grid->SetColAttr(col, attr);
        ++col;
    }
    grid->SetColLabelValue(col, "Active");
    grid->SetColSize(col, aiScale(40));
    grid->setCheckColumn(col, new AiGridCheckCellEditor(owner, gridName, wxString()));
}

wxButton* addButton(wxWindow* parent, wxSizer* row, int id, const char* label, const char* tip) {
    wxButton* button = new wxButton(parent, id, label, wxDefaultPosition, aiScaledRowSize(40, -2));
    button->SetToolTip(tip);
    row->Add(button, 0, wxALL, 1);
    return button;
}

AIString cell(wxGrid* grid, int row, int col) {
    return toAIString(grid->GetCellValue(row, col));
}

// A check is held as cell text: "1" is active, and everything else, an empty cell included, is
// inactive.
bool activeRow(wxGrid* grid, int row, int col) {
    return grid->GetCellValue(row, col) == "1";
}

} // namespace

AiTransCastSeqGrid::AiTransCastSeqGrid(wxWindow* parent, AiRemoteWindowBase* owner)
    : AiGrid(parent, wxID_ANY, owner, 0, 4, kCastSeqGridName) {
    setupSelectionGrid(this, owner, kCastSeqGridName, {"Bridge", "Group", "CastSeq"});
}

AiTransTendonsGrid::AiTransTendonsGrid(wxWindow* parent, AiRemoteWindowBase* owner)
    : AiGrid(parent, wxID_ANY, owner, 0, 3, kTendonsGridName) {
    setupSelectionGrid(this, owner, kTendonsGridName, {"Bridge", "Tendon"});
}

AIString aiTransferPathWithExtension(const AIString& path) {
    AIString lower = path;
    lower.toLower();
    const int n = lower.getLength();
    // The length test keeps the offset n - 4 from going negative on short names. "Yard.XTB" has n
    // = 8 and its last four characters match in lower case, so it comes back with its capitals;
    // "a.b" has n = 3 and becomes "a.b.xtb".
    if (n >= 4 && std::strcmp(lower.text() + n - 4, ".xtb") == 0)
        return path;
    AIString withExtension = path;
    withExtension.append(".xtb");
    return withExtension;
}

AiEditTransfer::AiEditTransfer(AiEditFrame* frame, wxWindow* parent, AiProjItemData* node)
    : AiEditWindow(frame, parent), m_project(node ? node->getProject() : nullptr) {
    m_node = node;
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);

    wxBoxSizer* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(createAiBottomLabel(this, "Transfer"), 0, wxALIGN_CENTER_VERTICAL);
    AIStringList types;
    types.append("LumVar", -1);
    types.append("InSitu", -1);
    // The controls are bound to members of m_transfer while it still holds its initial data; the
    // showData call at the end of the constructor brings in the item's values.
    top->Add(new AiXmlComboBoxEdit(this, this, "Target", "TransType", &types, &m_transfer.m_transType, 50, 100), 0,
             wxALIGN_CENTER_VERTICAL);
    addButton(this, top, AiEditTransfer_Export, "&Export", "Export transfer file");
    AiLabelCtrl* fileName = new AiLabelCtrl(this, this, kFileNameCtrl, &m_transfer.m_fileName, false, -1);
    fileName->SetToolTip("Transferfile name, press 'Export'");
    top->Add(fileName, 1, wxALIGN_CENTER_VERTICAL);
    sizer->Add(top, 0, wxEXPAND);

    wxBoxSizer* textRow = new wxBoxSizer(wxHORIZONTAL);
    textRow->Add(createAiBottomLabel(this, "Text"), 0, wxALIGN_CENTER_VERTICAL);
    AiLabelCtrl* text = new AiLabelCtrl(this, this, "AiTransTextName", &m_transfer.m_transText, true, -1);
    text->SetToolTip("Transfer text will be passed with transfer file");
    textRow->Add(text, 1, wxALIGN_CENTER_VERTICAL);
    sizer->Add(textRow, 0, wxEXPAND);
    sizer->AddSpacer(aiScale(5));

    wxNotebook* notebook = new wxNotebook(this, wxID_ANY);
    wxWindow* castSeqs = new wxWindow(notebook, wxID_ANY);
    wxBoxSizer* page = new wxBoxSizer(wxVERTICAL);
    wxBoxSizer* buttons = new wxBoxSizer(wxHORIZONTAL);
    addButton(castSeqs, buttons, AiEditTransfer_SyncCastSeqs, "Sync", "Synchronize with entire bridges data");
    addButton(castSeqs, buttons, AiEditTransfer_FitCastSeqs, "Fit", "Reduce to only active sequences");
    buttons->AddSpacer(aiScale(30));
    addButton(castSeqs, buttons, AiEditTransfer_All, "All", "Activate all displayed sequences");
    addButton(castSeqs, buttons, AiEditTransfer_None, "None", "In-Activate all displayed sequences");
    page->Add(buttons, 0);
    m_castSeqGrid = new AiTransCastSeqGrid(castSeqs, this);
    page->Add(m_castSeqGrid, 1, wxEXPAND);
    castSeqs->SetSizer(page);
    notebook->AddPage(castSeqs, "SegGroups");

    wxWindow* tendons = new wxWindow(notebook, wxID_ANY);
    page = new wxBoxSizer(wxVERTICAL);
    buttons = new wxBoxSizer(wxHORIZONTAL);
    addButton(tendons, buttons, AiEditTransfer_SyncTendons, "Sync", "Synchronize with entire tendons data");
    addButton(tendons, buttons, AiEditTransfer_FitTendons, "Fit", "Reduce to only active tendons");
    page->Add(buttons, 0);
    m_tendonsGrid = new AiTransTendonsGrid(tendons, this);
    page->Add(m_tendonsGrid, 1, wxEXPAND);
    tendons->SetSizer(page);
    notebook->AddPage(tendons, "Tendons");
    sizer->Add(notebook, 1, wxEXPAND);
    SetSizer(sizer);

    // With no transfer data behind the node, the editor shows the initial working copy instead.
    if (BITransfer* transfer = itemTransfer())
        m_transfer = *transfer;
    showData();
}

// Null when the node, its item or the item's transfer data is absent; callers test for it before
// copying in either direction.
BITransfer* AiEditTransfer::itemTransfer() const {
    return m_node && m_node->m_item ? m_node->m_item->m_biTransfer : nullptr;
}

// Refreshes every control from m_transfer. showFileName has to follow updateCtrls, which would
// otherwise leave the raw bytes of the name in the label. The changed flag is cleared last, so
// that nothing the refill triggers leaves a freshly loaded editor marked as changed.
void AiEditTransfer::showData() {
    updateCtrls(nullptr);
    showFileName();
    fillCastSeqGrid();
    fillTendonsGrid();
    if (m_frame)
        m_frame->setChanged(false);
}

void AiEditTransfer::showFileName() {
    // The bound text holds the name's bytes; the label shows it as the file system spells it.
    if (AiLabelCtrl* label = findLabelCtrl(kFileNameCtrl))
        label->ChangeValue(aiPathText(m_transfer.m_fileName));
}

void AiEditTransfer::loadData() {
    if (BITransfer* transfer = itemTransfer())
        m_transfer = *transfer;
    showData();
}

void AiEditTransfer::storeData() {
    // Both grids are read before the copy; without this, checks toggled since the last read would
    // not reach the item.
    readCastSeqGrid();
    readTendonsGrid();
    if (BITransfer* transfer = itemTransfer())
        *transfer = m_transfer;
    if (m_node)
        m_node->recalcItem(true);
}

// A toggle changes only the cell; m_transfer takes it over at the next read of the grid.
void AiEditTransfer::gridCheckCellToggled(const char*, int, int, bool) {
    markChanged();
}

// ---- grid helpers -----------------------------------------------------------------------------------------------

void AiEditTransfer::readCastSeqGrid() {
    // A cell editor that is still open holds a value the cell does not have yet, so it is saved
    // before the rows are read.
    if (m_castSeqGrid->IsCellEditControlEnabled())
        m_castSeqGrid->SaveEditControlValue();
    // The selection is rebuilt from nothing: with five rows of which two are active, m_transfer
    // ends up with two triples in row order. The inactive rows stay visible until the grid is
    // filled again.
    m_transfer.m_castSeqs.clear();
    for (int r = 0; r < m_castSeqGrid->GetNumberRows(); ++r) {
        if (!activeRow(m_castSeqGrid, r, 3))
            continue;
        TNBridgeCastSeqTriple* triple = m_transfer.m_castSeqs.appendNew();
        triple->m_bridge = cell(m_castSeqGrid, r, 0);
        triple->m_group = cell(m_castSeqGrid, r, 1);
        triple->m_castSeq = cell(m_castSeqGrid, r, 2);
    }
}

// Shows the selection alone. An entry is in m_transfer only because it is selected, so each row
// gets "1". The rows must exist before their cells are set, hence setSize first.
void AiEditTransfer::fillCastSeqGrid() {
    m_castSeqGrid->BeginBatch();
    m_castSeqGrid->setSize(m_transfer.m_castSeqs.count(), -1, false);
    int r = 0;
    for (const TNBridgeCastSeqTriple& triple : m_transfer.m_castSeqs) {
        m_castSeqGrid->SetCellValue(r, 0, toWxString(triple.m_bridge));
        m_castSeqGrid->SetCellValue(r, 1, toWxString(triple.m_group));
        m_castSeqGrid->SetCellValue(r, 2, toWxString(triple.m_castSeq));
        m_castSeqGrid->SetCellValue(r, 3, "1");
        ++r;
    }
    m_castSeqGrid->EndBatch();
}

// Shows a full list and ticks the triples that m_transfer selects. With a list of A, B and C and a
// selection of B and D, the checks become 0, 1, 0. D has no row, so the next readCastSeqGrid drops
// it from the selection.
void AiEditTransfer::fillCastSeqGridFromList(const TNBridgeCastSeqTripleList& list) {
    const TNCastSeqSelectionIndex selected(m_transfer.m_castSeqs);
    m_castSeqGrid->BeginBatch();
    m_castSeqGrid->setSize(list.count(), -1, false);
    int r = 0;
    for (const TNBridgeCastSeqTriple& triple : list) {
        m_castSeqGrid->SetCellValue(r, 0, toWxString(triple.m_bridge));
        m_castSeqGrid->SetCellValue(r, 1, toWxString(triple.m_group));
        m_castSeqGrid->SetCellValue(r, 2, toWxString(triple.m_castSeq));
        m_castSeqGrid->SetCellValue(r, 3,
                                    selected.hasCastSeq(triple.m_bridge, triple.m_group, triple.m_castSeq) ? "1" : "0");
        ++r;
    }
    m_castSeqGrid->EndBatch();
}

// Works as readCastSeqGrid does, on pairs; the Active check is in column 2 here because there is
// no group column.
void AiEditTransfer::readTendonsGrid() {
    if (m_tendonsGrid->IsCellEditControlEnabled())
        m_tendonsGrid->SaveEditControlValue();
    m_transfer.m_tendons.clear();
    for (int r = 0; r < m_tendonsGrid->GetNumberRows(); ++r) {
        if (!activeRow(m_tendonsGrid, r, 2))
            continue;
        TNBridgeTendonPair* pair = m_transfer.m_tendons.appendNew();
        pair->m_bridge = cell(m_tendonsGrid, r, 0);
        pair->m_tendon = cell(m_tendonsGrid, r, 1);
    }
}

void AiEditTransfer::fillTendonsGrid() {
    m_tendonsGrid->BeginBatch();
    m_tendonsGrid->setSize(m_transfer.m_tendons.count(), -1, false);
    int r = 0;
    for (const TNBridgeTendonPair& pair : m_transfer.m_tendons) {
        m_tendonsGrid->SetCellValue(r, 0, toWxString(pair.m_bridge));
        m_tendonsGrid->SetCellValue(r, 1, toWxString(pair.m_tendon));
        m_tendonsGrid->SetCellValue(r, 2, "1");
        ++r;
    }
    m_tendonsGrid->EndBatch();
}

// The counterpart of fillCastSeqGridFromList: a selected pair that the list lacks gets no row and
// is lost at the next readTendonsGrid.
void AiEditTransfer::fillTendonsGridFromList(const TNBridgeTendonPairList& list) {
    const TNTendonSelectionIndex selected(m_transfer.m_tendons);
    m_tendonsGrid->BeginBatch();
    m_tendonsGrid->setSize(list.count(), -1, false);
    int r = 0;
    for (const TNBridgeTendonPair& pair : list) {
        m_tendonsGrid->SetCellValue(r, 0, toWxString(pair.m_bridge));
        m_tendonsGrid->SetCellValue(r, 1, toWxString(pair.m_tendon));
        m_tendonsGrid->SetCellValue(r, 2, selected.hasPair(pair.m_bridge, pair.m_tendon) ? "1" : "0");
        ++r;
    }
    m_tendonsGrid->EndBatch();
}

// ---- commands ---------------------------------------------------------------------------------------------------

void AiEditTransfer::syncCastSeqs() {
    // Collected into a local, so whatever a failed call has gathered never reaches the grid. A
    // missing project ends in the same message as an invalid bridge.
    TNBridgeCastSeqTripleList list;
    if (!m_project || !m_project->appendAllBridgeCastSeqs(&list, m_transfer.m_transType)) {
        showAiMessage(this, "Invalid bridge data!", "There are invalid bridges!\nResolve errors before sync!");
        return;
    }
    fillCastSeqGridFromList(list);
    markChanged();
}

void AiEditTransfer::syncTendons() {
    // Unlike the casting sequences, the tendons are collected without regard to the transfer type.
    TNBridgeTendonPairList list;
    if (!m_project || !m_project->appendAllBridgeTendons(&list)) {
        showAiMessage(this, "Invalid bridge data!", "There are invalid bridges!\nResolve errors before sync!");
        return;
    }
    fillTendonsGridFromList(list);
    markChanged();
}

// Takes "1" or "0", the texts activeRow distinguishes, and sets it in each row of the casting
// sequence grid; the tendons keep their checks. m_transfer follows only when the grid is read.
void AiEditTransfer::setAllActive(const char* value) {
    for (int r = 0; r < m_castSeqGrid->GetNumberRows(); ++r)
        m_castSeqGrid->SetCellValue(r, 3, value);
    markChanged();
}

// Gathers the transfer item and then each entry of the project's bridge list, and lets the project
// name the invalid ones. The empty text it returns without an item or project does not mean that
// an export can run, so exportFile tests the node and its state as well.
AIString AiEditTransfer::exportBlockers() const {
    const ProjBaseItem* transfer = m_node ? m_node->m_item : nullptr;
    if (!transfer || !m_project)
        return AIString();
    // Any bridge that is not valid stops the writer, whether or not the selections name it.
    std::vector<const ProjBaseItem*> items{transfer};
    for (TNProjItemNode* node = m_project->m_itemLists[ProjBaseItem_Bridges].m_head; node; node = node->m_next)
        items.push_back(node->m_item);
    return m_project->invalidItemsText(items.data(), static_cast<int>(items.size()));
}

void AiEditTransfer::exportFile() {
    // Edits that cannot be accepted end the export before anything is checked or asked. Accepting
    // comes first because the checks below look at the item, not at the controls.
    if (m_frame && m_frame->isChanged() && !m_frame->acceptChangesConduct())
        return;
    const AIString blockers = exportBlockers();
    // Three separate reasons to refuse: no node, an item whose own state is not valid, or
    // something named by exportBlockers. The names are added to the message only when there are
    // some.
    if (!m_node || m_node->getItemState() != BIValidState_Valid || !blockers.isEmpty()) {
        wxString text = "Items are invalid!\nResolve errors before exporting!";
        if (!blockers.isEmpty())
            text += "\n" + toWxString(blockers);
        showAiMessage(this, "Ivalid item!", text);
        return;
    }
    const wxString answer =
        chooseAiSaveFile(nullptr, "Choose a file to save transfer file", aiPathText(m_transfer.m_fileName),
                         "Transfer files binary (*.xtb)|*.xtb", nullptr, ".xtb");
    // An empty answer means that no file was chosen; the stored name stays as it is.
    if (answer.empty())
        return;
    // The item keeps the name as the file system's bytes, as the project file stores it.
    const AIString path = aiPathBytes(answer);
    AIString error;
    // Declared outside the block so that the result outlives the progress window, which is
    // destroyed at the closing brace, before any failure message is shown.
    int written;
    {
        // A large bridge writes for seconds: its steps show, and Cancel keeps the file on disk as it was.
        AiProgressWindow progress(wxGetTopLevelParent(this), _("Export Transfer File"));
        written = m_transfer.writeTransferFile(path.text(), m_project, &error, &progress);
    }
    // Cancelling is not treated as an error: it leaves a log line and opens no message. Like a
    // failed write, it returns before m_fileName is changed.
    if (written == TNTransferWrite_Cancelled) {
        aiLogMessage(TNLogLevel_Info, "Export of the transfer file '%s' cancelled: the file stays as it was",
                     aiPathDisplayText(path.text()).text());
        return;
    }
    if (written != TNTransferWrite_Ok) {
        showAiWriteFailure(this, answer, toWxString(error), "the transfer file", "Error exporting file!");
        return;
    }
    // Writing again to the stored name leaves nothing new to keep, so there is no second accept.
    if (path == m_transfer.m_fileName)
        return;
    // The new name enters the working copy first, since both label updates read it from there. As
    // in showData, showFileName comes after updateCtrls to replace the raw bytes.
    m_transfer.m_fileName = path;
    updateCtrls(kFileNameCtrl);
    showFileName();
    markChanged();
    // The result is not used: the file is already written, and no step here depends on the accept.
    if (m_frame)
        m_frame->acceptChangesConduct();
}

void AiEditTransfer::onCommand(wxCommandEvent& event) {
    switch (event.GetId()) {
        case AiEditTransfer_Export:
            exportFile();
            break;
        case AiEditTransfer_SyncCastSeqs:
            syncCastSeqs();
            break;
        case AiEditTransfer_FitCastSeqs:
            // Fit is a read followed by a fill: the read drops the inactive rows from m_transfer,
            // and the fill shows what is left. The order matters, as filling first would overwrite
            // the checks with the old selection. The changed flag is not set, because a store
            // would keep the same rows before and after.
            readCastSeqGrid();
            fillCastSeqGrid();
            break;
        case AiEditTransfer_SyncTendons:
            syncTendons();
            break;
        case AiEditTransfer_FitTendons:
            readTendonsGrid();
            fillTendonsGrid();
            break;
        case AiEditTransfer_All:
            setAllActive("1");
            break;
        case AiEditTransfer_None:
            setAllActive("0");
            break;
        default:
            break;
    }
}
