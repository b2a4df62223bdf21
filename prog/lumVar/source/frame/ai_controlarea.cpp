/*
 * Builds the control pane of a casting sequence and runs its steps: Next or Correct opens a step,
 * Accept or Cancel closes it. The chosen sequence label is resolved into the model's slot array,
 * one slot per list row, and the current segment, its follower and the selected segments are read
 * from there, so fillListSelSeq must have run before them. m_stepOpen decides which step buttons
 * are enabled, and the frame does the actual work of a step and may refuse it. Where a test engine
 * is present, button presses and list selections are also reported to it, and a reported selection
 * can be set again by row position.
 */
#include "frame/ai_controlarea.h"

#include "ai_apphooks.h"
#include "ai_busycursor.h"
#include "ai_displayfit.h"
#include "ai_gteitem.h"
#include "ai_inputdialogs.h"
#include "ai_layouthelpers.h"
#include "ai_msgdialog.h"
#include "ai_panekeys.h"
#include "ai_pathname.h"
#include "ai_pathtext.h"
#include "ai_reltestengifa.h"
#include "ai_valuectrls.h"
#include "ai_wxstring.h"
#include "ai_xmledit.h"
#include "align/cy_viewseqitemsdialog.h"
#include "frame/ai_cystepwidget.h"
#include "frame/lv_rowpositions.h"
#include "model/cy_bridge.h"
#include "model/cy_castyard.h"
#include "model/cy_cumuldata.h"
#include "model/cy_segstate.h"
#include "setup/cy_optionsdialog.h"
#include "survey/cy_postcastsurveydialog.h"
#include "survey/cy_precastsurveydialog.h"

#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/intl.h>
#include <wx/listctrl.h>
#include <wx/scrolwin.h>
#include <wx/statline.h>
#include <wx/utils.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

namespace {

// Shared by the row arrays and the column table in addSequenceList; a new column needs a title
// there and a cell in fillListSelSeq.
const int kSeqListColumns = 5;

// The segments of the chosen sequence as rows: the pane keeps their texts and the list asks for those it shows, so a
// sequence of thousands of segments fills at once instead of cell by cell.
class SeqRowList : public wxListCtrl {
public:
    // With wxLC_VIRTUAL the control stores no texts and asks OnGetItemText for the cells it draws.
    explicit SeqRowList(wxWindow* parent)
        : wxListCtrl(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT | wxLC_HRULES | wxLC_VIRTUAL) {}

    // Shows these rows: the selection stays where the count does, and goes with the rows otherwise.
    void setRows(std::vector<std::array<wxString, kSeqListColumns>> rows) {
        // Compared before the move, because afterwards the old row count is gone.
        const bool sameCount = rows.size() == m_rows.size();
        m_rows = std::move(rows);
        if (!sameCount) {
            // The new rows are already in place here, so a text the control asks for while its
            // count changes comes from the new data.
            DeleteAllItems();
            SetItemCount(static_cast<long>(m_rows.size()));
        }
        // With an unchanged count the control has no sign that its texts differ, so it must be
        // told to redraw.
        Refresh();
    }

private:
    wxString OnGetItemText(long item, long column) const override {
        // Checked against m_rows and not against the control's own count: a request that does not
        // fit the stored rows gets an empty text instead of an access out of range.
        if (item < 0 || column < 0 || column >= kSeqListColumns || static_cast<std::size_t>(item) >= m_rows.size())
            return wxString();
        return m_rows[static_cast<std::size_t>(item)][static_cast<std::size_t>(column)];
    }

    std::vector<std::array<wxString, kSeqListColumns>> m_rows;
};

const char* const kWinName = "WinAiControlArea";
const char* const kCurrentName = "ControlCurrentSegName";
const char* const kSeqChoice = "ControlCBSelSequence";
// selectedSegments reports the selected rows under this key and setGeneralParamToValue accepts
// them under the same one, so both must use this constant.
const char* const kFocusReplay = "CastSeqCtrlFoc";

// The pane's own picture: a row of segments on a casting bed.
wxBitmap makeFooterPicture() {
    wxBitmap bitmap(200, 87);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetPen(wxPen(wxColour(90, 90, 90), 2));
    dc.DrawLine(10, 70, 190, 70);
    const wxColour fills[] = {wxColour(110, 255, 110), wxColour(110, 255, 110), wxColour(255, 110, 110),
                              wxColour(255, 255, 100)};
    // The shapes are 40 wide at the top and repeat every 44, which leaves gaps of 4. The last one,
    // i = 3, spans x = 146 to 186 and so still fits the width of 200.
    for (int i = 0; i < 4; ++i) {
        dc.SetBrush(wxBrush(fills[i]));
        const wxPoint deck[] = {wxPoint(14 + 44 * i, 22), wxPoint(54 + 44 * i, 22), wxPoint(50 + 44 * i, 64),
                                wxPoint(18 + 44 * i, 64)};
        dc.DrawPolygon(4, deck);
    }
    // The bitmap has to be released from the memory DC before it is used elsewhere.
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

} // namespace

// Gives the letter of the step's Ctrl+Shift shortcut, the same one that is underlined in the
// button's label. 0 means no shortcut, and makeButton then adds nothing to the tip.
int aiControlStepKey(int id) {
    switch (id) {
        case AiControl_Next:
            return 'N';
        case AiControl_Accept:
            return 'A';
        case AiControl_Cancel:
            return 'C';
        case AiControl_Correct:
            return 'R';
        case AiControl_Clear:
            return 'L';
        default:
            return 0;
    }
}

AiControlArea::AiControlArea(wxWindow* parent, CYCumulData* model)
    : AiDiaTab(parent), AiTERemoteWindowBase(model->m_settings.m_relTestEngine), m_model(model) {
    m_model->m_control = this;
    // The order counts: the fields built next are bound to these copies, showTransferFileName
    // needs its field to exist, and updateEnabling needs the buttons that buildLayout registers.
    copyIdentification();
    buildLayout();
    showTransferFileName();
    updateEnabling();
}

AiControlArea::~AiControlArea() {
    // If another pane has registered itself in the meantime, its pointer must survive the end of
    // this one.
    if (m_model->m_control == this)
        m_model->m_control = nullptr;
}

// Callers pass label and tip untranslated, since both are translated here. The button is also
// stored under its id, where updateEnabling looks it up, so an id used there must have been made
// here first.
wxButton* AiControlArea::makeButton(wxWindow* parent, int id, const char* label, const char* tip, const wxSize& size) {
    wxButton* button = new wxButton(parent, id, wxGetTranslation(label), wxDefaultPosition, size);
    wxString tipText = wxGetTranslation(tip);
    // The Next button's tip, for example, ends in " (Ctrl+Shift+N)".
    if (const int key = aiControlStepKey(id))
        tipText += wxString::Format(" (Ctrl+Shift+%c)", key);
    button->SetToolTip(tipText);
    m_buttons[id] = button;
    return button;
}

void AiControlArea::buildLayout() {
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->AddSpacer(aiScale(3));
    addCaptionRow(sizer);

    wxScrolledWindow* scroll =
        new wxScrolledWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxHSCROLL | wxVSCROLL);
    scroll->SetScrollRate(10, 10);
    aiShowScrollBars(scroll);
    wxBoxSizer* inner = new wxBoxSizer(wxVERTICAL);
    addStepControls(scroll, inner);
    addSurveyAndViewRows(scroll, inner);
    addSequenceList(scroll, inner);
    addProjectIdentification(scroll, inner);

    scroll->SetSizer(inner);
    // Takes the scrollable size from the sizer, so it has to follow SetSizer and the adding of the
    // rows.
    scroll->FitInside();
    // The scrolled part takes the height left below the caption row, which itself stays in place
    // while the commands scroll.
    sizer->Add(scroll, 100, wxEXPAND);
    SetSizer(sizer);
    // Every command stays whole: the splitter never makes the area narrower than its widest row, whatever the
    // frame's size, a maximise or a stored sash; what is taller than the area scrolls.
    SetMinSize(wxSize(aiLeastWidthShowingAll(scroll), -1));
}

// "Control" between two rules.
void AiControlArea::addCaptionRow(wxSizer* sizer) {
    m_captionRow = new wxBoxSizer(wxHORIZONTAL);
    m_captionRow->Add(new wxStaticLine(this, wxID_ANY, wxDefaultPosition, aiScaledSize(20, 2)), 0,
                      wxALIGN_CENTER_VERTICAL);
    m_captionRow->AddSpacer(aiScale(3));
    m_captionLabel = new wxStaticText(this, wxID_ANY, _("Control"));
    m_captionRow->Add(m_captionLabel, 0, wxALIGN_CENTER_VERTICAL);
    m_captionRow->AddSpacer(aiScale(3));
    // The right rule takes the rest of the width, while the left one keeps its 20 units. A caption
    // of another length therefore moves this rule, and setCaptionFor lays the pane out again.
    m_captionRow->Add(new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxSize(-1, 2)), 1, wxALIGN_CENTER_VERTICAL);
    sizer->Add(m_captionRow, 0, wxEXPAND);
}

// The current segment, then Next and Accept left of the step widget and Cancel, Correct and Clear right of it.
void AiControlArea::addStepControls(wxWindow* scroll, wxSizer* inner) {
    const int border = aiScale(1);
    const wxSize rowSize = aiScaledRowSize(-1, -2);
    AiXmlLabelEdit* current = new AiXmlLabelEdit(scroll, this, _("Current Seg"), kCurrentName, &m_currentName);
    // The name follows from the state of the sequence, so it can be read but not typed;
    // updateCtrls brings a new m_currentName into the field.
    current->ctrl()->setEditable(kCurrentName, false);
    inner->Add(current, 0, wxEXPAND | wxALL, border);
    inner->AddSpacer(aiScale(10));

    wxBoxSizer* stepRow = new wxBoxSizer(wxHORIZONTAL);
    wxBoxSizer* left = new wxBoxSizer(wxVERTICAL);
    left->Add(makeButton(scroll, AiControl_Next, "&Next", "Continue with next step in this casting sequence",
                         aiScaledSize(70, 35)),
              0, wxALL, border);
    left->Add(makeButton(scroll, AiControl_Accept, "&Accept", "Accept current step in this casting sequence",
                         aiScaledSize(70, 35)),
              0, wxALL, border);
    stepRow->Add(left, 0);
    stepRow->AddSpacer(aiScale(1));
    m_stepWidget = new AiCyStepWidget(scroll);
    // The step widget takes the spare width, and the button columns on both sides keep their own.
    stepRow->Add(m_stepWidget, 10, wxEXPAND | wxALL, border);
    wxBoxSizer* right = new wxBoxSizer(wxVERTICAL);
    right->Add(makeButton(scroll, AiControl_Cancel, "&Cancel", "Cancel current step in this casting sequence", rowSize),
               0, wxALL, border);
    right->Add(
        makeButton(scroll, AiControl_Correct, "Co&rrect", "Correct the last step in this casting sequence", rowSize), 0,
        wxALL, border);
    right->Add(makeButton(scroll, AiControl_Clear, "C&lear", "Clear the last step in this casting sequence", rowSize),
               0, wxALL, border);
    stepRow->Add(right, 0);
    inner->Add(stepRow, 0, wxEXPAND | wxALL, border);
    addLabelledLine(scroll, inner, wxEmptyString, 10, 1);
    inner->AddSpacer(aiScale(10));
}

// Add and Edit of the pre-cast and the post-cast survey, then Options and the two views.
void AiControlArea::addSurveyAndViewRows(wxWindow* scroll, wxSizer* inner) {
    const int border = aiScale(1);
    const wxSize rowSize = aiScaledRowSize(-1, -2);
    // One entry per survey row ties the label to its two command ids, so both rows come out of the
    // same loop.
    const struct {
        const char* label;
        int add;
        const char* addTip;
        int edit;
        const char* editTip;
    } surveys[] = {
        {"Pre-cast survey", AiControl_PreCastAdd, "Additional pre-cast survey with current segment",
         AiControl_PreCastEdit, "Edit pre-cast survey with current segment"},
        {"Post-cast survey", AiControl_PostCastAdd, "Additional survey with latest casted segment",
         AiControl_PostCastEdit, "Edit post-cast survey data"},
    };
    for (const auto& s : surveys) {
        wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
        // The label is translated here, whereas the tips go to makeButton as they are because it
        // translates them itself.
        row->Add(createAiStaticText(scroll, wxGetTranslation(s.label), 60), 10, wxALIGN_CENTER_VERTICAL | wxALL,
                 border);
        row->Add(makeButton(scroll, s.add, "Add", s.addTip, rowSize), 0, wxALL, border);
        row->Add(makeButton(scroll, s.edit, "Edit", s.editTip, rowSize), 0, wxALL, border);
        inner->Add(row, 0, wxEXPAND);
    }
    inner->AddSpacer(aiScale(10));

    wxBoxSizer* viewRow = new wxBoxSizer(wxHORIZONTAL);
    viewRow->Add(makeButton(scroll, AiControl_Options, "Options", "Set options for control point dialogs", rowSize), 0,
                 wxALL, border);
    // Keeps Options at the left edge and pushes the two view buttons to the right.
    viewRow->AddStretchSpacer();
    viewRow->Add(makeButton(scroll, AiControl_ViewGlobal, "ViewGlobal", "Switch to global view", rowSize), 0, wxALL,
                 border);
    viewRow->Add(makeButton(scroll, AiControl_ViewCastYard, "ViewCastYard", "Switch to casting yard view", rowSize), 0,
                 wxALL, border);
    inner->Add(viewRow, 0, wxEXPAND);
    inner->AddSpacer(aiScale(10));
}

// The casting-sequence choice, its segment list and the buttons on the selected segments.
void AiControlArea::addSequenceList(wxWindow* scroll, wxSizer* inner) {
    const int border = aiScale(1);
    addLabelledLine(scroll, inner, _("Casting sequence"), 10, 1);
    // Created without items; selectCastSeq fills it from the model's active sequence tags and
    // picks the first selection.
    m_seqChoice = new AiComboBoxCtrl(scroll, this, 0, nullptr, kSeqChoice, &m_seqText, -1);
    inner->Add(m_seqChoice, 0, wxEXPAND | wxALL, border);
    // Must be a SeqRowList although the member is used as a plain list control: fillListSelSeq
    // casts it back without a check.
    m_list = new SeqRowList(scroll);
    // The titles stand in the order in which fillListSelSeq fills the cells 0 to 4.
    const struct {
        const char* title;
        int width;
    } columns[] = {{"No", 40}, {"Name", 100}, {"Station", 120}, {"State", 120}, {"BaseName", 70}};
    for (int c = 0; c < kSeqListColumns; ++c)
        m_list->InsertColumn(c, wxGetTranslation(columns[c].title), wxLIST_FORMAT_LEFT, aiScale(columns[c].width));
    // The columns add up to 450 units. With a minimum of 50 the list scrolls sideways instead of
    // asking the pane for that width.
    m_list->SetMinSize(wxSize(aiScale(50), aiScale(50)));
    inner->Add(m_list, 10, wxEXPAND | wxALL, border);
    wxBoxSizer* dataRow = new wxBoxSizer(wxHORIZONTAL);
    const wxSize dataSize = aiScaledRowSize(50, -2);
    dataRow->Add(makeButton(scroll, AiControl_Data, "Data", "View data of selected segments", dataSize), 10, wxALL,
                 aiScale(4));
    dataRow->Add(makeButton(scroll, AiControl_AllData, "All Data", "View data of all segments", dataSize), 10, wxALL,
                 aiScale(4));
    dataRow->Add(makeButton(scroll, AiControl_Focus, "Focus", "Focus to selected segments in 'global view'", dataSize),
                 10, wxALL, aiScale(4));
    inner->Add(dataRow, 0, wxEXPAND);
    addLabelledLine(scroll, inner, wxEmptyString, 10, 1);
    inner->AddSpacer(aiScale(10));
}

// The project name, transfer file and transfer text, read-only, and the footer picture.
void AiControlArea::addProjectIdentification(wxWindow* scroll, wxSizer* inner) {
    const int border = aiScale(1);
    addLabelledLine(scroll, inner, _("Project"), 10, 1);
    // The three fields are bound to m_idTexts by position: 0 is the project name, 1 the transfer
    // file, 2 the transfer text. copyIdentification must keep the same order.
    AiXmlLabelEdit* projName = new AiXmlLabelEdit(scroll, this, wxEmptyString, "Gen_ProjName", &m_idTexts[0]);
    projName->ctrl()->setEditable("Gen_ProjName", false);
    inner->Add(projName, 0, wxEXPAND | wxALL, border);
    inner->Add(createAiStaticText(scroll, _("Transfer File, Transfer Text"), -1), 0, wxALL, border);
    AiXmlLabelEdit* transFile = new AiXmlLabelEdit(scroll, this, wxEmptyString, "Gen_TransFile", &m_idTexts[1]);
    transFile->ctrl()->setEditable("Gen_TransFile", false);
    inner->Add(transFile, 0, wxEXPAND | wxALL, border);
    AiXmlLabelEdit* transText = new AiXmlLabelEdit(scroll, this, wxEmptyString, "Gen_TransText", &m_idTexts[2]);
    transText->ctrl()->setEditable("Gen_TransText", false);
    inner->Add(transText, 0, wxEXPAND | wxALL, border);
    inner->Add(new AiBitmapWindow(scroll, makeFooterPicture()), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, border);
}

// The fields show copies: a one-line field would write a multi-line transfer text back without its line breaks.
void AiControlArea::copyIdentification() {
    m_idTexts[0] = m_model->m_projName;
    // The project keeps the transfer file's name as the file system's bytes; the field shows its letters.
    m_idTexts[1] = aiPathDisplayText(m_model->m_transferFileName.text());
    m_idTexts[2] = m_model->m_transferText;
}

void AiControlArea::showTransferFileName() {
    // The bound copy is 8-bit text: letters beyond ISO-8859-1 show from the name's own bytes.
    if (AiLabelCtrl* field = findLabelCtrl("Gen_TransFile"))
        field->ChangeValue(aiPathText(m_model->m_transferFileName));
}

// ---- the current segment -------------------------------------------------------------------------------------

FinSegment* AiControlArea::currentSegment() const {
    // The current segment is the first one in slot order that is unfinished or in an error state;
    // empty slots are passed over. With finished, finished, empty, unfinished the fourth slot is
    // returned. Null comes back without a bridge, without slots, or when the slots are all empty.
    if (!m_model->m_currentBridge || !m_model->m_slots || m_model->m_slotCount <= 0)
        return nullptr;
    FinSegment* last = nullptr;
    for (int i = 0; i < m_model->m_slotCount; ++i) {
        FinSegment* segment = m_model->m_slots[i];
        if (!segment)
            continue;
        // A finished segment with an error still counts as current, so that startNextStep can
        // report the error instead of passing over it.
        if (segment->m_errorState != 0 || !cyIsSegmentFinished(segment))
            return segment;
        last = segment;
    }
    // Everything is finished here, so the last slot stands for the sequence. If that slot is
    // empty, the last filled one does: finished, finished, empty gives the second slot.
    return m_model->m_slots[m_model->m_slotCount - 1] ? m_model->m_slots[m_model->m_slotCount - 1] : last;
}

// Finds the slot whose predecessor pointer is this segment, so the link decides and not the
// neighbouring position. Slot 0 is not searched, as no row comes before it. Null means that
// nothing in this sequence follows.
FinSegment* AiControlArea::followerOf(const FinSegment* segment) const {
    if (!m_model->m_currentBridge || !m_model->m_slots || !segment)
        return nullptr;
    for (int i = 1; i < m_model->m_slotCount; ++i)
        if (m_model->m_slots[i] && m_model->m_slots[i]->m_finSegPre == segment)
            return m_model->m_slots[i];
    return nullptr;
}

wxString AiControlArea::caption() const {
    return m_captionLabel->GetLabel();
}

// Null stands for no current segment and gives the plain caption. A segment for which the model
// has no info is shown as short line.
void AiControlArea::setCaptionFor(const FinSegment* segment) {
    const char* text = "Control";
    if (segment) {
        const BridgeSegInfo* info = m_model->findSegInfo(segment);
        text = info && info->m_isLongLine ? "Control LongLine " : "Control ShortLine ";
    }
    m_captionLabel->SetLabel(wxGetTranslation(text));
    // The new text can be wider or narrower than the old one, so the rules beside it must be
    // placed again.
    Layout();
}

// Works on the slots as they are now; callers that changed the sequence fill the list first. An
// empty sequence clears both the name and the step widget, so no earlier segment stays on display.
void AiControlArea::updateCurrentSegment() {
    FinSegment* segment = currentSegment();
    setCaptionFor(segment);
    if (!segment) {
        m_currentName = "";
        m_stepWidget->clear();
    } else {
        m_currentName = segment->m_name;
        m_stepWidget->setStepState(segment, segment->m_state, AiCyStepMode_Show, followerOf(segment));
    }
    // Setting m_currentName alone changes nothing on screen; the bound field takes it over here.
    updateCtrls(kCurrentName);
}

// ---- the sequence and its list -------------------------------------------------------------------------------

void AiControlArea::fillListSelSeq(const AIString& label) {
    // Slots and bridge are dropped before the lookup. An unknown label thus leaves an empty list
    // and no current bridge, on which currentSegment and showData rely, while m_castSeqName keeps
    // the last label that was found.
    m_model->allocSlotArray(0);
    m_model->m_currentBridge = nullptr;
    CastSeqInfo* sequence = nullptr;
    AIString name;
    BridgeInfo* bridge = cyFindCastSeq(*m_model, label, sequence, name, 0);
    SeqRowList* list = static_cast<SeqRowList*>(m_list);
    if (!bridge || !sequence) {
        list->setRows({});
        return;
    }
    // Callers may pass m_castSeqName itself as the label, in which case this assigns it to itself.
    m_model->m_castSeqName = label;
    const int count = sequence->m_indexList.count();
    m_model->allocSlotArray(count);
    m_model->m_currentBridge = bridge;
    // The sequence stores positions within the bridge. This table is built once, so that each row
    // needs one access instead of a search.
    const std::vector<FinSegment*> byPosition = bridge->finSegmentsByPosition();
    const int segCount = static_cast<int>(byPosition.size());
    std::vector<std::array<wxString, kSeqListColumns>> rows(static_cast<std::size_t>(count));
    int row = 0;
    for (int segIndex : sequence->m_indexList) {
        // A position outside 0 to segCount - 1 is logged and ends the filling. The rows from there
        // on are still listed, with empty cells, because rows was sized from the full count.
        if (segIndex < 0 || segIndex >= segCount) {
            aiLog("AiGeneralTab::fillListSelSeq ERROR: segIndexInBridgeInfo(%d) < 0 || segIndexInBridgeInfo >= "
                  "bridgeInfo->m_maxSeg(%d)",
                  segIndex, segCount);
            break;
        }
        FinSegment* segment = byPosition[static_cast<std::size_t>(segIndex)];
        // Row number and slot number are the same, which lets selectedSegments use a list row
        // directly as a slot index.
        m_model->m_slots[row] = segment;
        std::array<wxString, kSeqListColumns>& cells = rows[static_cast<std::size_t>(row)];
        if (segment) {
            // Thousands of rows on a large project: no wx formatting per cell. Names are the file's 8-bit text.
            char number[16];
            // The longest 32-bit value, -2147483648, needs 11 characters and the end mark, so 16
            // bytes are enough.
            std::snprintf(number, sizeof(number), "%d", segment->m_segIndex);
            cells[0] = wxString::FromAscii(number);
            cells[1] = toWxString(segment->m_name);
            AIString stations, to;
            // Start and end share one cell, joined by " to ", and both follow the digits setting;
            // that is why runOptions fills the list again.
            cyFormatNumber(segment->m_stationStart, m_model->m_settings.NumberOfDigits, stations);
            cyFormatNumber(segment->m_stationEnd, m_model->m_settings.NumberOfDigits, to);
            stations.append(" to ");
            stations.append(to);
            cells[2] = toWxString(stations);
            cells[3] = toWxString(segment->stateText());
            if (segment->m_errorState)
                cells[3] += ": ERROR";
            cells[4] = toWxString(segment->m_baseName);
        } else {
            // An empty slot keeps its row, marked as an error; leaving it out would shift the
            // later rows against their slots.
            cells = {"-1", "Error", "Error", "Error", "Error CS"};
        }
        ++row;
    }
    list->setRows(std::move(rows));
}

// Selects the given sequence, or the first one when the label is null or not among the items, and
// then fills the list and the current segment in that order.
void AiControlArea::selectCastSeq(const AIString* label) {
    m_seqChoice->setItems(m_model->m_activeSeqTags);
    if (label)
        m_seqChoice->selectText(*label);
    // Comparing the text afterwards shows whether selectText found the label; without items
    // nothing is selected here.
    if ((!label || m_seqChoice->getSelectedText() != *label) && m_seqChoice->getItemCount() > 0)
        m_seqChoice->setSelection(0);
    // Taken from the control and not from the label, because the fallback may have chosen another
    // sequence.
    m_seqText = m_seqChoice->getSelectedText();
    fillListSelSeq(m_seqText);
    updateCurrentSegment();
}

void AiControlArea::refreshCastSeqChoice() {
    // A copy, because fillListSelSeq writes m_castSeqName while this label is still in use as an
    // argument.
    const AIString label = m_model->m_castSeqName;
    selectCastSeq(&label);
    copyIdentification();
    // The bound fields are updated first: showTransferFileName has to come last, or the 8-bit copy
    // would replace the file name it has just shown in full.
    updateCtrls(nullptr);
    showTransferFileName();
}

void AiControlArea::onModelChanged(int what) {
    // Changes of a kind other than 0 do not touch the list.
    if (what != 0)
        return;
    fillListSelSeq(m_model->m_castSeqName);
    // The current segment's name and state show as the list does (a segment renamed in the segment grid); an open
    // step keeps what it shows.
    if (!m_stepOpen)
        updateCurrentSegment();
}

// ---- buttons --------------------------------------------------------------------------------------------------

void AiControlArea::reportButton(int id, const char* name) {
    // Without a test engine there is nothing to report. Otherwise the window is named before the
    // press, so that the press is assigned to this pane. onCommand calls this before it runs the
    // action, so the press precedes whatever the action's own dialog reports.
    if (!m_engine)
        return;
    m_engine->pushWindow(this, this, kWinName);
    m_engine->miscAction(AiGTE_SetPaWin, kWinName, "", nullptr);
    m_engine->buttonPressed(id, name);
}

// Brings the buttons in line with m_stepOpen and m_currentView; whoever changes one of the two has
// to call this afterwards. The survey and data buttons are not touched, so they stay usable while
// a step is open.
void AiControlArea::updateEnabling() {
    const bool open = m_stepOpen;
    // Asked for before anything is disabled, since disabling the focused button can take the focus
    // away.
    wxWindow* const focus = FindFocus();
    enableCtrls(kSeqChoice, !open);
    m_buttons[AiControl_Options]->Enable(!open);
    m_buttons[AiControl_Next]->Enable(!open);
    m_buttons[AiControl_Correct]->Enable(!open);
    m_buttons[AiControl_Clear]->Enable(!open);
    m_buttons[AiControl_Accept]->Enable(open);
    m_buttons[AiControl_Cancel]->Enable(open);
    // m_currentView holds the id of the view button last used, with 0 for the global view and 1
    // for the casting yard. The view already shown cannot be chosen again, and Focus needs the
    // global one.
    m_buttons[AiControl_ViewGlobal]->Enable(!open && m_currentView == 1);
    m_buttons[AiControl_ViewCastYard]->Enable(!open && m_currentView == 0);
    m_buttons[AiControl_Focus]->Enable(!open && m_currentView == 0);
    // A disabled button drops the focus, and with it the keyboard: it goes on to the step's next command.
    if (focus && aiIsInside(focus, this) && !focus->IsEnabled())
        m_buttons[open ? AiControl_Accept : AiControl_Next]->SetFocus();
}

void AiControlArea::reloadDiagrams() {
    if (m_model->m_diaParent)
        m_model->m_diaParent->reloadDiagrams(nullptr);
}

void AiControlArea::paintStep() {
    // A large project's views rebuild what they draw at their next paint: painted here, that wait shows the busy
    // cursor of the step instead of a window that seems frozen afterwards.
    if (wxWindow* top = wxGetTopLevelParent(this))
        top->Update();
}

// True means that the id belongs to this pane, even when the command was refused or cancelled;
// false leaves an unknown id to the caller. Accept and Focus do not call reportButton: acceptStep
// holds its report back until the step is stored, and Focus reports the selected rows instead.
bool AiControlArea::onCommand(int id) {
    switch (id) {
        case AiControl_ViewGlobal:
        case AiControl_ViewCastYard:
            if (m_model->m_frame)
                m_model->m_frame->showPane(id);
            m_currentView = id;
            updateEnabling();
            return true;
        case AiControl_Options:
            reportButton(id, "Options");
            runOptions();
            return true;
        case AiControl_PreCastAdd:
            reportButton(id, "PreCSurveyAdd");
            preCastSurvey(true);
            return true;
        case AiControl_PreCastEdit:
            reportButton(id, "PreCSurveyEdit");
            preCastSurvey(false);
            return true;
        case AiControl_PostCastAdd:
            reportButton(id, "PostCSurveyAdd");
            postCastSurvey(true);
            return true;
        case AiControl_PostCastEdit:
            reportButton(id, "PostCSurveyEdit");
            postCastSurvey(false);
            return true;
        case AiControl_Next:
            reportButton(id, "NextStep");
            // A refused start leaves m_stepOpen and the buttons as they were.
            if (startNextStep()) {
                m_stepOpen = true;
                updateEnabling();
            }
            return true;
        case AiControl_Accept:
            acceptStep();
            return true;
        case AiControl_Cancel:
            reportButton(id, "CancelStep");
            cancelStep();
            return true;
        case AiControl_Correct:
            reportButton(id, "CorrLast");
            if (correctLast()) {
                // Lives until the end of this block, so the busy cursor also covers the repaint
                // that paintStep forces.
                AiBusyCursor busy;
                m_stepOpen = true;
                updateEnabling();
                reloadDiagrams();
                paintStep();
            }
            return true;
        case AiControl_Clear:
            reportButton(id, "ClearStep");
            clearStep();
            return true;
        case AiControl_Data: {
            // Read before the press is reported: selectedSegments reports the rows itself, and the
            // engine should know the selection before the button that uses it.
            const std::vector<int> rows = selectedSegments();
            reportButton(id, "Data");
            showData(&rows);
            return true;
        }
        case AiControl_AllData:
            reportButton(id, "AllData");
            // Null asks for the whole sequence. Data passes a list in any case, also when no row
            // is selected.
            showData(nullptr);
            return true;
        case AiControl_Focus:
            focusSelected();
            return true;
        default:
            return false;
    }
}

// Goes through the reasons against a new step, from no segment at all to a neighbour not yet
// casted, and asks the frame last. True comes back when the frame has opened the step, and
// onCommand then sets m_stepOpen.
bool AiControlArea::startNextStep() {
    FinSegment* segment = currentSegment();
    if (!segment) {
        showAiMessage2(this, _("Information"), _("No item available!"));
        return false;
    }
    // currentSegment also returns a finished segment when nothing is left to do, so this case must
    // be told apart from a real next step.
    if (cyIsSegmentFinished(segment) && segment->m_errorState == 0) {
        showAiMessage2(this, _("All done!"), _("Nothing left to do with this casting sequence!"));
        return false;
    }
    if (segment->m_errorState != 0) {
        showAiMessage2(this, _("Item in error state!"),
                       _("Current item is in error state!\nYou must resolve the error before proceeding!"));
        return false;
    }
    // A negative index means that there is no match neighbour on that side; when both are negative
    // the check is skipped.
    if (segment->m_preNeighIndex >= 0 || segment->m_postNeighIndex >= 0) {
        for (int index : {segment->m_preNeighIndex, segment->m_postNeighIndex}) {
            if (index < 0)
                continue;
            // Looked up through the model and not in the slots, so the neighbour need not belong
            // to the sequence on display.
            FinSegment* neighbour = m_model->findSegment(index);
            if (!neighbour) {
                showAiMessage(this, _("Missing match pre-segment!"),
                              _("Severe internal error: Missing match pre-segment!"));
                return false;
            }
            // State 5 is the first that counts as casted, as in postCastSurvey: a neighbour in
            // state 4 blocks the step, one in state 5 lets it pass.
            if (neighbour->m_state < 5) {
                showAiMessage2(this, _("Match pre-segment not casted, yet!"),
                               _("Match pre-segment not casted, yet!\n") +
                                   wxString::Format(_("You must (at least) cast the match neighbouring segment '%s' "
                                                      "befor casting this sequence!"),
                                                    toWxString(neighbour->m_name)));
                return false;
            }
        }
    }
    if (!m_model->m_frame || !m_model->m_frame->startNextStep(segment, m_openStepKind))
        return false;
    // Done after the frame has agreed, because acceptStep later reads the segment back from this
    // widget.
    m_stepWidget->setStepState(segment, segment->m_state, AiCyStepMode_Open, followerOf(segment));
    return true;
}

void AiControlArea::acceptStep() {
    // The press is only buffered here and sent after the frame has stored the step, so a refused
    // Accept is not flushed as if it had taken place.
    if (m_engine) {
        m_engine->bufferPushWindow(this, this, kWinName);
        m_engine->bufferAction(AiGTE_SetPaWin, kWinName, "", nullptr);
        m_engine->bufferButtonPressed(AiControl_Accept, "AcceptStep");
    }
    // Taken from the step widget and not from currentSegment: after Correct the open step may
    // belong to the predecessor of the current segment.
    FinSegment* segment = m_stepWidget->getSegment();
    if (!segment) {
        showAiMessage2(this, _("Information"), _("No item available!"));
        return;
    }
    // A field of the step holding a text that is no number names itself before anything is stored.
    if (!aiNumberFieldsAccepted(this) || !m_model->m_frame || !m_model->m_frame->acceptStep(segment, m_openStepKind))
        return;
    {
        AiBusyCursor busy;
        // The accepted step changed a state, so list and slots are refilled before the current
        // segment is determined; it may now be the next one.
        fillListSelSeq(m_model->m_castSeqName);
        updateCurrentSegment();
        if (m_engine)
            m_engine->flushBufferAction();
        // Returns to the view that was chosen before the step opened its own pane.
        m_model->m_frame->showPane(m_currentView);
        m_stepOpen = false;
        updateEnabling();
        reloadDiagrams();
        paintStep();
    }
    // Runs after the block, when the busy cursor is gone and the step is closed and shown as
    // accepted.
    m_model->m_frame->autoSaveAfterAccept();
}

void AiControlArea::cancelStep() {
    // The current segment is shown anew if the frame did cancel something. The view and the
    // buttons go back to the closed state in either case, so the pane does not stay locked in a
    // step.
    if (m_model->m_frame && m_model->m_frame->cancelStep())
        updateCurrentSegment();
    if (m_model->m_frame)
        m_model->m_frame->showPane(m_currentView);
    m_stepOpen = false;
    updateEnabling();
}

// Reopens the last step, which may lie in the predecessor when the current segment has not begun.
// The caller sets m_stepOpen when this returns true.
bool AiControlArea::correctLast() {
    FinSegment* segment = currentSegment();
    if (!segment) {
        showAiMessage2(this, _("Information"), _("No item available!"));
        return false;
    }
    // State 0 without a predecessor is the very start of the sequence. State 0 with a predecessor
    // goes on, since the predecessor's last step can still be corrected.
    if (!segment->m_finSegPre && segment->m_state == 0) {
        showAiMessage2(this, _("Nothing to do!"), _("Nothing left to correct!"));
        return false;
    }
    int tookPre = 0;
    if (!m_model->m_frame || !m_model->m_frame->correctLastStep(segment, m_openStepKind, tookPre))
        return false;
    // The frame sets tookPre when it went back to the predecessor. If the third segment is in
    // state 0 and the second is reopened, the widget shows the second with the third as its
    // follower.
    if (tookPre && segment->m_finSegPre) {
        FinSegment* pre = segment->m_finSegPre;
        m_stepWidget->setStepState(pre, m_openStepKind, AiCyStepMode_Correct, segment);
        m_currentName = pre->m_name;
        setCaptionFor(pre);
    } else {
        // The widget gets the kind of the reopened step here, where Next passes the segment's own
        // state.
        m_stepWidget->setStepState(segment, m_openStepKind, AiCyStepMode_Correct, followerOf(segment));
    }
    updateCtrls(kCurrentName);
    return true;
}

void AiControlArea::clearStep() {
    FinSegment* segment = currentSegment();
    if (!segment) {
        showAiMessage2(this, _("Information"), _("No item available!"));
        return;
    }
    // A refusal ends here with the display unchanged. Unlike Correct, a successful Clear opens no
    // step, so m_stepOpen and the buttons stay as they are.
    if (!m_model->m_frame || !m_model->m_frame->clearStep(segment))
        return;
    AiBusyCursor busy;
    updateCurrentSegment();
    fillListSelSeq(m_model->m_castSeqName);
    reloadDiagrams();
    paintStep();
}

void AiControlArea::runOptions() {
    // The dialog works with a pointer to the model's own settings. Anything but OK returns before
    // the model is marked as modified.
    CYOptionsDialog options(this, &m_model->m_settings);
    options.buildLayout();
    options.CentreOnParent();
    if (options.ShowModal() != wxID_OK)
        return;
    m_model->markModified();
    if (m_model->m_glMain)
        m_model->m_glMain->refreshView();
    // The number of digits may have changed, and the stations are stored in the list as finished
    // texts.
    fillListSelSeq(m_model->m_castSeqName);
}

void AiControlArea::preCastSurvey(bool add) {
    FinSegment* segment = currentSegment();
    // A pre-cast survey needs a segment whose mould alignment has been reached; earlier states are
    // turned away with the same message as no segment.
    if (!segment || segment->m_state < FinSegState_AlignMould) {
        showAiMessage(this, _("No Segment Available"), _("No segment available prepared to be casted!"));
        return;
    }
    // Stays null for a new survey. For Edit it points into the segment's own list, so the dialog
    // gets the stored survey and not a copy.
    PreCastSurvey* editSet = nullptr;
    if (!add) {
        AIStringList names;
        for (const PreCastSurvey& survey : segment->m_preCastSurveys)
            names.append(survey.m_name, 0);
        AIString chosen;
        const wxString message =
            wxString::Format(_("Select segment survey with segment '%s' to edit"), toWxString(segment->m_name));
        if (!chooseAiItem(this, &chosen, &names, nullptr, _("Select Survey Name"), message))
            return;
        // The chooser hands back a name, so the survey is searched by it; of two with the same
        // name the first is taken.
        for (PreCastSurvey& survey : segment->m_preCastSurveys)
            if (survey.m_name == chosen) {
                editSet = &survey;
                break;
            }
        if (!editSet)
            return;
    }
    CYPreCastSegSurveyDialog dialog(this, segment, m_model, cyFindMouldRef(segment->m_mouldName, m_model->m_castYard),
                                    &m_model->m_castYard.m_surveyStations, editSet, m_engine);
    // A cancelled dialog moved no mould: the segments aligned in it stay as they are.
    if (runAiTEModalDialogCentred(dialog) == wxID_OK)
        m_model->mouldChangedBySegment(segment, dialog.m_updateMould);
}

void AiControlArea::postCastSurvey(bool add) {
    FinSegment* segment = currentSegment();
    // If the current segment is not casted yet, the one before it is the latest casted: with the
    // current in state 2 and its predecessor in state 5, the survey goes to the predecessor. The
    // search goes back one segment and no further.
    if (segment && segment->m_state < 5)
        segment = segment->m_finSegPre;
    // Reached with null when there is no predecessor, and with a state below 5 when that one is
    // not casted either.
    if (!segment || segment->m_state < 5) {
        showAiMessage(this, _("No Casted Segment Available"), _("No casted segment available!"));
        return;
    }
    // As with the pre-cast survey, null means a new one and a pointer into the segment's list
    // means editing.
    PostCastSurvey* editSet = nullptr;
    if (!add) {
        AIStringList names;
        for (const PostCastSurvey& survey : segment->m_segSurveys)
            names.append(survey.m_name, 0);
        AIString chosen;
        const wxString message =
            wxString::Format(_("Select segment survey with segment '%s' to edit"), toWxString(segment->m_name));
        if (!chooseAiItem(this, &chosen, &names, &segment->m_surNameToSOCh, _("Select Survey Name"), message))
            return;
        for (PostCastSurvey& survey : segment->m_segSurveys)
            if (survey.m_name == chosen) {
                editSet = &survey;
                break;
            }
        if (!editSet)
            return;
    }
    CYPostCastSegSurveyDialog dialog(this, segment, m_model, editSet, m_engine);
    // A cancelled dialog changed nothing: only OK asks for a save.
    if (runAiTEModalDialogCentred(dialog) == wxID_OK)
        m_model->markModified();
}

void AiControlArea::showData(const std::vector<int>* selection) {
    // fillListSelSeq leaves the bridge null when the sequence label was not found, and the dialog
    // needs one.
    if (!m_model->m_currentBridge) {
        showAiMessage(this, _("Invalid casting sequence"),
                      _("There is no valid casting sequence with items to display!"));
        return;
    }
    CYViewSeqItemsDialog dialog(this, m_model->m_currentBridge, m_model, &m_model->m_settings, selection);
    dialog.buildLayout();
    dialog.CentreOnParent();
    dialog.ShowModal();
}

void AiControlArea::focusSelected() {
    CastSeqInfo* sequence = nullptr;
    AIString name;
    // The sequence is looked up again because the model keeps its label and slots, while
    // fitSegments needs its index list.
    BridgeInfo* bridge = cyFindCastSeq(*m_model, m_model->m_castSeqName, sequence, name, 0);
    if (!bridge || !sequence) {
        showAiMessage(this, _("Invalid casting sequence"),
                      _("There is no valid casting sequence with items to focus!"));
        return;
    }
    // Read before the view is checked, so the selection is reported to the test engine even when
    // there is no view to move.
    const std::vector<int> indices = selectedSegments();
    if (!m_model->m_glMain)
        return;
    TTAiList<int> selected;
    for (int index : indices)
        *selected.appendNew() = index;
    m_model->m_glMain->fitSegments(bridge, sequence->m_indexList, selected);
}

// Returns the segment indices of the selected rows, not the row numbers, and reports the rows to
// the test engine on the way. With rows 0 and 2 selected the report is "0 2 " and the result holds
// the m_segIndex of slots 0 and 2.
std::vector<int> AiControlArea::selectedSegments() {
    std::vector<int> indices;
    AIString rows;
    // The search starts before the first row with -1 and ends when the control answers with a
    // negative row.
    for (long row = m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row >= 0;
         row = m_list->GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)) {
        rows.appendFormat("%d ", int(row));
        // A selected row whose slot is empty stays in the reported text but adds no index to the
        // result.
        if (row < m_model->m_slotCount && m_model->m_slots && m_model->m_slots[row])
            indices.push_back(m_model->m_slots[row]->m_segIndex);
    }
    if (!rows.isEmpty() && m_engine) {
        m_engine->miscAction(AiGTE_SetPaWin, kWinName, "", nullptr);
        m_engine->miscAction(AiGTE_Misc, kFocusReplay, rows.text(), nullptr);
    }
    return indices;
}

// ---- remote-window overrides ---------------------------------------------------------------------------------

void AiControlArea::paramChanged(const char* name) {
    // The window is named first, so that what the base class reports about the parameter is
    // assigned to this pane.
    if (m_engine)
        m_engine->miscAction(AiGTE_SetPaWin, kWinName, "", nullptr);
    AiTERemoteWindowBase::paramChanged(name);
    if (name && std::strcmp(name, kSeqChoice) == 0) {
        // Another sequence was chosen: the slots must be refilled before the current segment is
        // read from them.
        fillListSelSeq(m_seqChoice->getSelectedText());
        updateCurrentSegment();
    }
}

// Sets the list selection from a text of row positions, the counterpart of the report in
// selectedSegments. Other names return false, so the caller can look elsewhere.
bool AiControlArea::setGeneralParamToValue(const char* name, const AIString& value) {
    if (!name || std::strcmp(name, kFocusReplay) != 0)
        return false;
    const int count = m_list->GetItemCount();
    const std::vector<bool> wanted = lvParseRowPositions(value.text(), count);
    // Goes over the full list and also clears the rows not named, so an earlier selection does not
    // mix in: "0 2 " on four rows selects 0 and 2 and clears 1 and 3. The last argument limits the
    // change to the selected state.
    for (int row = 0; row < count; ++row)
        m_list->SetItemState(row, wanted[row] ? wxLIST_STATE_SELECTED : 0, wxLIST_STATE_SELECTED);
    return true;
}
