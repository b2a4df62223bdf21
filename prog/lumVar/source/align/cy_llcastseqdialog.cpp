/*
 * Lists the segments of the sequence pool in a grid and turns selected rows into named casting
 * sequences of one preparation. CYEditSetLLCastSeqDialog holds the result in m_prep, where each
 * added sequence gets an alignment entry of the same name; adding, deleting and moving to the
 * origin treat both lists alike. refill then rebuilds the grid, whose "Applied" and "Current"
 * texts decide which rows can still be added. CYSetLLCastSeqDialog asks for the name and direction
 * of one sequence; its ids and used names have to be set before it runs.
 */
#include "align/cy_llcastseqdialog.h"

#include "ai_inputdialogs.h"
#include "ai_layouthelpers.h"
#include "ai_msgdialog.h"
#include "ai_typedtext.h"
#include "ai_wxstring.h"
#include "ai_xmledit.h"
#include "align/cy_alignsegmentdialog.h"
#include "model/cy_llprep.h"
#include "model/cy_segstate.h"
#include "model/cy_settings.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/textctrl.h>

#include <vector>

// ---- LLCastSeqGrid ------------------------------------------------------------------------------------------------

LLCastSeqGrid::LLCastSeqGrid(wxWindow* parent, AiRemoteWindowBase* owner)
    : AiGrid(parent, wxID_ANY, owner, 0, kLLCastSeqColCount, "LLCastSeqGrid") {
    setupAiGridReadOnly(this);
    // The labels are assigned by position, so their order has to follow the LLCastSeqCol values.
    const char* labels[kLLCastSeqColCount] = {"Sequence Name", "Id",      "SegIndex", "SegName",
                                              "SegState",      "Applied", "Current"};
    for (int col = 0; col < kLLCastSeqColCount; ++col)
        SetColLabelValue(col, wxGetTranslation(labels[col]));
    SetColSize(LLCastSeqCol_SeqName, aiScale(120));
    for (int col : {LLCastSeqCol_Id, LLCastSeqCol_SegIndex}) {
        wxGridCellAttr* attr = getColAttr(this, col);
        attr->SetAlignment(wxALIGN_CENTRE, wxALIGN_CENTRE);
        SetColAttr(col, attr);
    }
}

// Gives every id of every pool sequence its own row, repeating the sequence name: sequences of 3
// and 2 ids make 5 rows. "Applied" tells what the bridge knows of the id, without the sequences
// named in leaveOut, and "Current" what the sequences being edited say of it.
void fillLLCastSeqGrid(AiGrid* grid, const BridgeInfo* bridge, const CastSeqDefList& pool,
                       const CastSeqDefList& current, const AIStringList& leaveOut) {
    if (!grid || !bridge)
        return;
    // Counted beforehand, so the grid is resized once and the row index below stays within it.
    int rows = 0;
    for (const CastSeqInfo& seq : pool)
        rows += seq.m_indexList.count();
    grid->setSize(rows, -1, false);
    int row = 0;
    for (const CastSeqInfo& seq : pool)
        for (int id : seq.m_indexList) {
            AIString text;
            grid->SetCellValue(row, LLCastSeqCol_SeqName, toWxString(seq.m_name));
            grid->SetCellValue(row, LLCastSeqCol_Id, wxString::Format("%d", id));
            // An id without a segment keeps its row, with the error text in place of the index and
            // with name and state blank.
            const FinSegment* segment = bridge->finSegmentAt(id);
            grid->SetCellValue(row, LLCastSeqCol_SegIndex,
                               segment ? wxString::Format("%d", segment->m_segIndex)
                                       : wxString("Missing item, internal error!"));
            grid->SetCellValue(row, LLCastSeqCol_SegName, segment ? toWxString(segment->m_name) : wxString());
            grid->SetCellValue(row, LLCastSeqCol_SegState,
                               segment ? wxString(cyFinSegStateText(segment->m_state)) : wxString());
            bridge->describeSeqMembership(id, text, leaveOut);
            grid->SetCellValue(row, LLCastSeqCol_Applied, toWxString(text));
            // Emptied so that nothing from "Applied" runs into "Current". The loop hands the same
            // text to each sequence in turn.
            text.clear();
            for (const CastSeqInfo& own : current)
                cyDescribeSeqMembership(own, id, text);
            grid->SetCellValue(row, LLCastSeqCol_Current, toWxString(text));
            ++row;
        }
}

// ---- CYSetLLCastSeqDialog -----------------------------------------------------------------------------------------

CYSetLLCastSeqDialog::CYSetLLCastSeqDialog(wxWindow* parent, const wxString& title, AiSizePos* sizePos)
    : AiModalSizePosDialog(parent, title, sizePos, AI_DIALOG_OK | AI_DIALOG_CANCEL) {
    // The position is the value: 0 is down and 1 is up, as acceptDialog reads m_castDir.
    m_castDirItems.append("Casting Down", 0);
    m_castDirItems.append("Casting Up", 0);
}

void CYSetLLCastSeqDialog::createControls(wxSizer* mainSizer) {
    setDefaultLabelWidth(100);
    setDefaultCtrlWidth(100);
    // Carries a preset direction over to the combo's value; otherwise acceptDialog could take it
    // for a change and turn the ids round.
    if (m_isCastUp)
        m_castDir = 1;
    const int border = aiScale(2);
    mainSizer->Add(new AiXmlLabelEdit(this, this, _("Name"), "name", -2, -2, &m_name), 0, wxEXPAND | wxALL, border);
    AIString ids("Segment Ids: ");
    // The first node goes without a comma, so ids 4, 5 and 6 read "Segment Ids: 4, 5, 6".
    for (const TTAiListNode<int>* id = m_segIds.first(); id; id = id->next)
        ids.appendFormat(id == m_segIds.first() ? "%d" : ", %d", id->item);
    mainSizer->Add(createAiInfoWindow(this, toWxString(ids), -1), 0, wxEXPAND | wxALL, border);
    // One segment has no order to cast in, so the direction is asked for from two segments on and
    // a single one gets the "MatchBoth" choice instead.
    if (m_segIds.count() == 1)
        mainSizer->Add(new AiXmlCheckEdit(this, this, _("MatchBoth"), "matchBoth", &m_isMatchBoth, -2), 0,
                       wxEXPAND | wxALL, border);
    else
        mainSizer->Add(
            new AiXmlComboBoxEdit(this, this, _("Casting direction"), "castDir", &m_castDirItems, &m_castDir, -2, -2),
            0, wxEXPAND | wxALL, border);
}

bool CYSetLLCastSeqDialog::acceptDialog() {
    // Trimmed before both checks, so a name of blanks counts as empty and surrounding blanks do
    // not make a used name look new.
    aiTrimTyped(m_name);
    if (m_name.isEmpty()) {
        showAiMessage(this, _("Empty Name not Supported"), _("Please provide a name!"));
        return false;
    }
    if (m_usedNames.find(m_name)) {
        showAiMessage(this, _("Chosen Name not Available"), _("The name is already in use! Please set another name!"));
        return false;
    }
    const bool up = m_castDir == 1;
    // The ids are in the order that belongs to m_isCastUp, so they are reversed only when the
    // direction differs from it: 4, 5, 6 chosen as casting up become 6, 5, 4. m_isCastUp is
    // updated afterwards and again matches the list.
    if (up != m_isCastUp && m_segIds.count() > 1) {
        std::vector<int> ids;
        for (int id : m_segIds)
            ids.push_back(id);
        m_segIds.clear();
        for (auto id = ids.rbegin(); id != ids.rend(); ++id)
            m_segIds.append(*id);
    }
    m_isCastUp = up;
    return true;
}

// ---- CYEditSetLLCastSeqDialog -------------------------------------------------------------------------------------

CYEditSetLLCastSeqDialog::CYEditSetLLCastSeqDialog(wxWindow* parent, BridgeInfo* bridge, const CastSeqDefList& llPool,
                                                   CYSettings* settings, int mode, AiSizePos* sizePos)
    : AiModalSizePosDialog(parent, _("LongLine Prepare Casting Sequences"), sizePos, AI_DIALOG_OK | AI_DIALOG_CANCEL),
      m_bridgeInfo(bridge), m_settings(settings), m_llPool(llPool), m_mode(mode) {}

void CYEditSetLLCastSeqDialog::createControls(wxSizer* mainSizer) {
    const int border = aiScale(2);
    // Taken once, before any editing, so m_prep has to be filled by then. These names are left out
    // of "Applied"; otherwise the preparation's own segments would count as taken there, and those
    // of a sequence deleted in this dialog could not be chosen again.
    if (m_mode == CYLLPrepMode_Edit)
        for (const CastSeqInfo& seq : m_prep.m_sequences)
            m_ownSeqNames.append(seq.m_name, 0);
    // Both early returns leave m_grid and m_alignText null; onOtherButton and updateAlignmentText
    // check for that.
    if (!m_bridgeInfo) {
        mainSizer->Add(createAiInfoWindow(this, "!m_bridgeInfo || !m_castSeqInfo, ERROR", -1), 0, wxEXPAND | wxALL,
                       border);
        return;
    }
    if (m_llPool.isEmpty()) {
        mainSizer->Add(createAiInfoWindow(this, "Empty LLPool, ERROR", -1), 0, wxEXPAND | wxALL, border);
        return;
    }
    mainSizer->Add(new AiXmlLabelEdit(this, this, _("Prep. Name"), "LLPrep_Name", -2, -2, &m_prep.m_name), 0,
                   wxEXPAND | wxALL, border);
    mainSizer->Add(new AiXmlLabelEdit(this, this, _("Bridge"), "briName", m_bridgeInfo->m_name.text(), -2, -2), 0,
                   wxEXPAND | wxALL, border);
    mainSizer->Add(new AiXmlLabelEdit(this, this, _("Mould"), "mouName", -2, -2, &m_prep.m_mouldName), 0,
                   wxEXPAND | wxALL, border);
    setCtrlsEditable("briName", false);
    setCtrlsEditable("mouName", false);
    m_grid = new LLCastSeqGrid(this, this);
    // The alignment text below takes its share of the height: a row of the grid stays in view.
    m_grid->SetMinSize(wxSize(m_grid->GetMinSize().GetWidth(), aiGridRowsHeight(m_grid, 1)));
    // The proportions 100 here and 50 for the alignment text share the free height two to one, as
    // far as the minimum sizes allow.
    mainSizer->Add(m_grid, 100, wxEXPAND | wxALL, border);

    // The ids are the ones onOtherButton switches on, so a new button needs an entry here and a
    // case there.
    const struct {
        int id;
        const char* label;
        const char* tip;
    } buttons[] = {
        {CYLLPrepButton_Add, "Add", "Add casting sequence: Select cells and press 'Add'"},
        {CYLLPrepButton_Delete, "Delete", "Delete casting sequence"},
        {CYLLPrepButton_Origin, "Origin", "Define the sequence to be placed to mould origin"},
        {CYLLPrepButton_Alignment, "Alignment", "Define bulkhead alignment of sequence beginnning"},
    };
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    for (const auto& b : buttons) {
        if (b.id != CYLLPrepButton_Add)
            row->AddSpacer(aiScale(10));
        wxButton* button =
            new wxButton(this, b.id, wxGetTranslation(b.label), wxDefaultPosition, aiScaledRowSize(-1, -2));
        button->SetToolTip(wxGetTranslation(b.tip));
        row->Add(button, 0, wxALL, aiScale(5));
    }
    mainSizer->Add(row, 0, wxEXPAND | wxALL, border);
    m_alignText = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                 wxTE_MULTILINE | wxTE_RICH2 | wxTE_DONTWRAP | wxHSCROLL | wxTE_READONLY);
    mainSizer->Add(m_alignText, 50, wxEXPAND | wxALL, border);
    mainSizer->Add(createAiInfoWindow(this,
                                      "Conventions: no 'MatchBoth' next to 'MatchBoth', 'Casting down' may start next "
                                      "to 'Casting up'\nbut must not end next to 'Casting up' (put 'Match both' "
                                      "inbetween..)",
                                      -1),
                   0, wxEXPAND | wxALL, border);

    // In edit mode too, the other preparations' names are taken: two preparations of one name, or a sequence named
    // like another preparation's, would hide that one's segments from "Applied".
    cyLLPrepUsedNames(*m_bridgeInfo, m_mode == CYLLPrepMode_Edit ? m_prep.m_name.text() : nullptr, m_usedPrepNames,
                      m_usedSeqNames);
    // The default name is chosen against the used names, so they have to be collected first. The
    // name edit already exists and must be told of the new value.
    if (m_mode == CYLLPrepMode_Define) {
        m_prep.m_name = cyDefaultLLPrepName(m_usedPrepNames);
        updateCtrls("LLPrep_Name");
    }
    // Remembered after the default is set: acceptDialog lets an unchanged name pass without
    // looking it up.
    m_originalName = m_prep.m_name;
    // Comes last because it needs the grid, the text field and m_ownSeqNames.
    refill();
}

// Has to follow each change of the sequences, because addSequence judges rows by the texts written
// here.
void CYEditSetLLCastSeqDialog::refill() {
    fillLLCastSeqGrid(m_grid, m_bridgeInfo, m_llPool, m_prep.m_sequences, m_ownSeqNames);
    updateAlignmentText();
}

void CYEditSetLLCastSeqDialog::onOtherButton(wxCommandEvent& event) {
    if (!m_grid)
        return;
    switch (event.GetId()) {
        case CYLLPrepButton_Add:
            addSequence();
            break;
        case CYLLPrepButton_Delete:
            deleteSequence();
            break;
        case CYLLPrepButton_Origin:
            moveSequenceToOrigin();
            break;
        case CYLLPrepButton_Alignment:
            editAlignment();
            break;
        default:
            break;
    }
}

void CYEditSetLLCastSeqDialog::addSequence() {
    // Only the rows of the selection count; which columns it covers makes no difference.
    const AiGridRange range = m_grid->selectionRange();
    if (range.isEmpty()) {
        showAiMessage(this, _("Grid Selection Required!"),
                      _("You need to select a grid cell area to define a sequence"));
        return;
    }
    // Created early to collect the ids, but run only after every selected row has passed the check
    // below.
    CYSetLLCastSeqDialog dialog(this, _("Set LL casting sequence"), &m_setSeqSizePos);
    AIString refused;
    for (int row = range.top; row <= range.bottom; ++row) {
        int id = 0;
        if (!readIntFromText(&id, toAIString(m_grid->GetCellValue(row, LLCastSeqCol_Id)).text()))
            id = 0;
        dialog.m_segIds.append(id);
        // Text in either column means that the segment already belongs to a sequence. One such row
        // refuses the whole selection, and the message counts rows from 1: grid rows 2 and 3 are
        // reported as "3 4".
        if (!toAIString(m_grid->GetCellValue(row, LLCastSeqCol_Applied)).isBlank() ||
            !toAIString(m_grid->GetCellValue(row, LLCastSeqCol_Current)).isBlank())
            refused.appendFormat("%d ", row + 1);
    }
    if (!refused.isEmpty()) {
        AIString message("There are not availabled rows selected: ");
        message.append(" ");
        message.append(refused);
        showAiMessage(this, _("Only Avalable Segments Allowed!"), toWxString(message));
        return;
    }
    // The collected names cover the other preparations. Those of the current sequences are added
    // at each call, so a name becomes free again once its sequence is deleted.
    dialog.m_usedNames = m_usedSeqNames;
    for (const CastSeqInfo& seq : m_prep.m_sequences)
        dialog.m_usedNames.append(seq.m_name, 0);
    if (runAiModalDialog(dialog) != wxID_OK)
        return;
    // For a single segment the dialog offers no direction, so unless it matches both sides it is
    // stored as casting down.
    bool up = dialog.m_isCastUp;
    if (dialog.m_segIds.count() == 1 && !dialog.m_isMatchBoth)
        up = false;
    CastSeqInfo* seq = m_prep.m_sequences.appendNew();
    seq->m_name = dialog.m_name;
    seq->m_indexList = dialog.m_segIds;
    seq->m_isCastUp = up ? 1 : 0;
    seq->m_isMatchBoth = dialog.m_isMatchBoth;
    // Appended together with the sequence and under its name: editAlignment finds the entry by
    // name and does nothing if it is missing. As both lists grow at the end, their order stays the
    // same.
    m_prep.m_namedAligns.appendNew()->m_name = dialog.m_name;
    refill();
}

// On false the callers return without touching m_prep.
bool CYEditSetLLCastSeqDialog::chooseSequenceName(AIString& name) {
    AIStringList names;
    for (const CastSeqInfo& seq : m_prep.m_sequences)
        names.append(seq.m_name, 0);
    return chooseAiItem(this, &name, &names, nullptr, _("Choose Name"), _("Choose Name"));
}

namespace {

// Removes the first entry of that name; false when there is none.
template <class List> bool removeFirstNamed(List& list, const AIString& name) {
    // Copies everything but the first match and swaps the result in. Later entries of the same
    // name stay, and pointers to items of the old list are invalid afterwards.
    List kept;
    bool removed = false;
    for (const auto& item : list) {
        if (!removed && item.m_name == name)
            removed = true;
        else
            kept.append(item);
    }
    list.swap(kept);
    return removed;
}

// The pointer leads into the list itself, so changes through it are kept, but it must not be used
// after the list is rebuilt. The cast gives the null the item's pointer type, as auto needs one
// type for both returns.
template <class List> auto* firstNamed(List& list, const AIString& name) {
    for (auto& item : list)
        if (item.m_name == name)
            return &item;
    return static_cast<decltype(&*list.begin())>(nullptr);
}

} // namespace

void CYEditSetLLCastSeqDialog::deleteSequence() {
    AIString name;
    if (!chooseSequenceName(name))
        return;
    // Both lists lose the entry, as a leftover alignment would still appear in the text and shift
    // the numbering of those behind it.
    removeFirstNamed(m_prep.m_sequences, name);
    removeFirstNamed(m_prep.m_namedAligns, name);
    refill();
}

void CYEditSetLLCastSeqDialog::moveSequenceToOrigin() {
    AIString name;
    if (!chooseSequenceName(name))
        return;
    // Splits the sequences and joins them again with the chosen one in front and the rest in their
    // old order: A, B, C with C chosen becomes C, A, B.
    CastSeqDefList named, others;
    for (const CastSeqInfo& seq : m_prep.m_sequences)
        (seq.m_name == name ? named : others).append(seq);
    for (const CastSeqInfo& seq : others)
        named.append(seq);
    m_prep.m_sequences.swap(named);
    // The alignments have to move along, because updateAlignmentText takes the first of them for
    // the one at the mould origin.
    m_prep.m_namedAligns.moveToFront(name);
    refill();
}

void CYEditSetLLCastSeqDialog::editAlignment() {
    AIString name;
    if (!chooseSequenceName(name))
        return;
    // Both pointers stay in use while the alignment dialog is open, so the two lists must not
    // change before the result is stored.
    CastSeqInfo* seq = firstNamed(m_prep.m_sequences, name);
    CYNamedBHAlign* align = firstNamed(m_prep.m_namedAligns, name);
    if (!seq || !align || seq->m_indexList.isEmpty() || !m_bridgeInfo)
        return;
    // The alignment concerns the beginning of the sequence, hence the first id. In a sequence
    // turned to casting up that is the id selected last.
    FinSegment* segment = m_bridgeInfo->finSegmentAt(seq->m_indexList.first()->item);
    if (!segment)
        return;
    // Casting up uses side 0 of that segment and casting down side 1; the dialog and its
    // description get the same value.
    const int side = seq->m_isCastUp ? 0 : 1;
    AIString description("Sequence: ");
    description.append(seq->m_name);
    description.appendFormat(" Segment: %s, jointSide %s", segment->m_name.text(), cyStartEndText(side));
    AlignSegmentDialog dialog(this, segment, side, m_settings, description, &m_alignSizePos);
    dialog.m_align = align->m_align;
    if (runAiModalDialog(dialog) != wxID_OK)
        return;
    // Reached on OK only. No sequence has changed, so the text is renewed without refilling the
    // grid.
    align->m_align = dialog.m_align;
    updateAlignmentText();
}

// Writes one line per alignment in list order, headed by its place: for A, B and C the lines begin
// with "MouldOrigin", "Sub1" and "Sub2". Without settings the text stays as it is.
void CYEditSetLLCastSeqDialog::updateAlignmentText() {
    if (!m_alignText || !m_settings)
        return;
    AIString text;
    int position = 0;
    for (const CYNamedBHAlign& align : m_prep.m_namedAligns) {
        if (position == 0)
            text.append("MouldOrigin ");
        else
            text.appendFormat("%s%d ", "Sub", position);
        text.appendFormat("Sequence: '%s', alignment: ", align.m_name.text());
        cyJointBHAlignText(text, align.m_align, *m_settings);
        text.append("\n");
        ++position;
    }
    m_alignText->SetValue(toWxString(text));
}

bool CYEditSetLLCastSeqDialog::acceptDialog() {
    if (m_prep.m_name.isBlank()) {
        showAiMessage(this, _("Name of Prep. Missing"), _("Please set name (top of dialog)!"));
        return false;
    }
    // The name the dialog started with is accepted as it stands, while a changed one must not be
    // among those collected in createControls. Changing it and then typing the first name again
    // passes too.
    if (m_prep.m_name != m_originalName && m_usedPrepNames.find(m_prep.m_name)) {
        AIString message("Name is not available! Please set a new name! Used names are:\n");
        for (const AIStringListItem* used = m_usedPrepNames.first(); used; used = used->next) {
            message.append(used->text);
            message.append("\n");
        }
        showAiMessage(this, _("Name of Prep. Invalid"), toWxString(message));
        return false;
    }
    if (m_prep.m_sequences.isEmpty()) {
        showAiMessage(this, _("No Sequence Defined!"), _("Please define at least one sequence!"));
        return false;
    }
    // Nothing is written to the bridge here; the accepted preparation stays in m_prep.
    return true;
}
