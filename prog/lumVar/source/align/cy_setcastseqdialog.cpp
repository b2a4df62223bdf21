/*
 * Lets the user pick which casting sequences are cast by moving labels between two list boxes.
 * createControls builds every label from the bridges and fills the right-hand list with those
 * stored tags that still match one. The buttons and a double-click then edit only the right-hand
 * list box, and acceptDialog reads that box back into the two tag lists. The order in the box is
 * therefore the order of the result, and createControls must have run before any other handler,
 * since it creates both boxes.
 */
#include "align/cy_setcastseqdialog.h"

#include "ai_layouthelpers.h"
#include "ai_wxstring.h"
#include "model/cy_bridge.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/listbox.h>

#include <cstring>

namespace {

constexpr int kAvailableListId = 0;
// Used only to create the box. The event table refers to the available list alone, so a
// double-click on this list does nothing here.
constexpr int kToCastListId = 1;
// Serves the note at the foot of the dialog only. cyIsLongLinePoolLabel has its own literal, so a
// new prefix must be changed in both places.
constexpr const char* kLongLinePrefix = "LL_";

} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(CYSetCastSeqDialog, AiModalDialogBase)
    EVT_LISTBOX_DCLICK(kAvailableListId, CYSetCastSeqDialog::onAvailableDClick)
wxEND_EVENT_TABLE();
// clang-format on

bool cyIsLongLinePoolLabel(const char* label) {
    // The colon and space tie the match to the start of a sequence name: "B1: LL_2" matches, while
    // "LL_A: S1" does not, although its bridge part begins with LL_. A null label gives false.
    return label && std::strstr(label, ": LL_") != nullptr;
}

// The tag lists are copied into members, but the bridge list is kept as a pointer and must stay
// valid until createControls has read it. It may be null, which leaves both lists empty.
CYSetCastSeqDialog::CYSetCastSeqDialog(wxWindow* parent, const TTAiList<BridgeInfo>* bridges,
                                       const AIStringList& seqTags, const AIStringList& seqTagsLLPool)
    : AiModalDialogBase(parent, _("Set casting sequence"), AI_DIALOG_OK | AI_DIALOG_CANCEL), m_seqTags(seqTags),
      m_seqTagsLLPool(seqTagsLLPool), m_bridgeInfoList(bridges) {}

void CYSetCastSeqDialog::createControls(wxSizer* mainSizer) {
    mainSizer->Add(createAiInfoWindow(this, _("Select the casting sequences"), -1), 0, wxEXPAND | wxALL, aiScale(5));

    wxArrayString available;
    if (m_bridgeInfoList)
        for (const BridgeInfo& bridge : *m_bridgeInfoList)
            for (int kind : {CastSeqKind_Def, CastSeqKind_TransLL})
                for (const CastSeqInfo& seq : bridge.m_castSeqs[kind]) {
                    const AIString label = cyJoinWithColon(bridge.m_name.text(), seq.m_name.text());
                    // Filled in step with the list box, so "Add all" can later walk these labels
                    // in the order shown.
                    m_availableLabels.append(label, 0);
                    available.Add(toWxString(label));
                }
    // Ordinary tags come first, then the long-line pool. A tag that matches no available label,
    // for example after its sequence was renamed, is left out here and so is also gone from the
    // lists that acceptDialog rebuilds.
    wxArrayString toCast;
    for (const AIStringList* tags : {&m_seqTags, &m_seqTagsLLPool})
        for (const AIStringListItem* tag = tags->first(); tag; tag = tag->next)
            if (m_availableLabels.find(tag->text))
                toCast.Add(toWxString(tag->text));

    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    wxBoxSizer* left = new wxBoxSizer(wxVERTICAL);
    addLabelledLine(this, left, _("Available Sequences"), 10, 1);
    m_availableList = new wxListBox(this, kAvailableListId, wxDefaultPosition, wxDefaultSize, available, wxLB_EXTENDED);
    left->Add(m_availableList, 100, wxEXPAND | wxALL, aiScale(1));
    row->Add(left, 50, wxEXPAND);

    wxBoxSizer* middle = new wxBoxSizer(wxVERTICAL);
    const struct {
        int id;
        const char* label;
        const char* tip;
    } buttons[] = {
        {CYSetCastSeq_Add, "Add", "Add selected sequence to 'Sequences to cast' list"},
        {CYSetCastSeq_Del, "Del", "Remove selected sequence from 'Sequences to cast' list"},
        {CYSetCastSeq_AddAll, "Add all", "Add all available sequences"},
        {CYSetCastSeq_DelAll, "Del all", "Clear entire 'Sequences to cast' list"},
    };
    for (const auto& b : buttons) {
        // The gap separates the two buttons that work on the selection from the two that work on
        // the whole list.
        if (b.id == CYSetCastSeq_AddAll)
            middle->AddSpacer(10);
        wxButton* button =
            new wxButton(this, b.id, wxGetTranslation(b.label), wxDefaultPosition, aiScaledRowSize(60, -2));
        button->SetToolTip(wxGetTranslation(b.tip));
        middle->Add(button, 0, wxALL, aiScale(2));
    }
    row->Add(middle, 0, wxALIGN_CENTER_VERTICAL);

    wxBoxSizer* right = new wxBoxSizer(wxVERTICAL);
    addLabelledLine(this, right, _("Sequences to cast"), 10, 1);
    m_toCastList = new wxListBox(this, kToCastListId, wxDefaultPosition, wxDefaultSize, toCast, wxLB_EXTENDED);
    right->Add(m_toCastList, 100, wxEXPAND);
    row->Add(right, 50, wxEXPAND);
    mainSizer->Add(row, 100, wxEXPAND);

    mainSizer->Add(createAiInfoWindow(this,
                                      wxString::Format(_("'%s' mark long line sequences, that need to be confirmed "
                                                         "before casting!"),
                                                       kLongLinePrefix),
                                      -1),
                   0, wxEXPAND | wxALL, aiScale(5));
}

void CYSetCastSeqDialog::appendToCast(const wxString& label) {
    // The second argument makes the comparison case-sensitive, so labels differing only in case
    // count as two sequences.
    if (m_toCastList->FindString(label, true) == wxNOT_FOUND)
        m_toCastList->Append(label);
}

void CYSetCastSeqDialog::onOtherButton(wxCommandEvent& event) {
    switch (event.GetId()) {
        case CYSetCastSeq_Add: {
            wxArrayInt selected;
            m_availableList->GetSelections(selected);
            // Puts the selected positions in ascending order, so that 4, 1, 3 is appended as 1, 3,
            // 4 and the sequences keep the order of the available list.
            selected.Sort([](int* a, int* b) { return *a - *b; });
            wxArrayString collected;
            for (int i : selected) {
                const wxString text = m_availableList->GetString(i);
                // The second test catches equal labels within the selection itself, which the
                // target list cannot show yet because nothing is appended until the loop ends.
                if (m_toCastList->FindString(text, true) == wxNOT_FOUND && collected.Index(text, true) == wxNOT_FOUND)
                    collected.Add(text);
            }
            for (const wxString& text : collected)
                m_toCastList->Append(text);
            break;
        }
        case CYSetCastSeq_Del: {
            wxArrayInt selected;
            m_toCastList->GetSelections(selected);
            // Texts are collected before anything is deleted, because each Delete shifts the later
            // positions: with 1 and 3 selected, removing 1 moves the other entry to 2.
            wxArrayString collected;
            for (int i : selected)
                collected.Add(m_toCastList->GetString(i));
            for (const wxString& text : collected) {
                const int at = m_toCastList->FindString(text, true);
                if (at != wxNOT_FOUND)
                    m_toCastList->Delete(at);
            }
            break;
        }
        case CYSetCastSeq_AddAll:
            // Appends only what is missing, so entries already chosen keep their places and the
            // rest follow in available order.
            for (const AIStringListItem* label = m_availableLabels.first(); label; label = label->next)
                appendToCast(toWxString(label->text));
            break;
        case CYSetCastSeq_DelAll:
            m_toCastList->Clear();
            break;
        default:
            break;
    }
}

void CYSetCastSeqDialog::onAvailableDClick(wxCommandEvent& event) {
    appendToCast(event.GetString());
}

bool CYSetCastSeqDialog::acceptDialog() {
    // Both lists still hold the tags passed to the constructor and must be emptied first, or the
    // old choice would stay in front of the new one.
    m_seqTags.clear();
    m_seqTagsLLPool.clear();
    for (unsigned int i = 0; i < m_toCastList->GetCount(); ++i) {
        const AIString text = toAIString(m_toCastList->GetString(i));
        (cyIsLongLinePoolLabel(text.text()) ? m_seqTagsLLPool : m_seqTags).append(text, 0);
    }
    return true;
}
