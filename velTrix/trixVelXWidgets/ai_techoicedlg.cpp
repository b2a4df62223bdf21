/*
 * Builds three modal dialogs for the test engine: a list to choose a row from, a read-only text
 * and a read-only table. Each has a free function that first looks for an active prompt script and
 * lets it take the prompt, so that no dialog opens. Otherwise the function constructs the dialog,
 * has its layout built and runs it. The controls are made in createControls and not in the
 * constructors, so the data to show must be in the members by then.
 */
#include "ai_techoicedlg.h"

#include <wx/listbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "ai_layouthelpers.h"
#include "ai_msgdialog.h"
#include "ai_prompt.h"
#include "ai_reltestengifa.h"
#include "ai_wxstring.h"

namespace {

const char* const kListBoxName = "listBox";

// Walks the linked list, as it is followed here by next pointers: index 2 takes two steps from the
// first row. A negative index, such as wxNOT_FOUND, or one past the end gives null.
const AIStringListItem* rowAt(const AIStringList& rows, int index) {
    const AIStringListItem* row = index >= 0 ? rows.first() : nullptr;
    for (int i = 0; row && i < index; i++)
        row = row->next;
    return row;
}

} // namespace

// ---- choice --------------------------------------------------------------------------------------------------------

AiTEModalChoiceOfDataRowDlg::AiTEModalChoiceOfDataRowDlg(wxWindow* parent, GuiRelTestEngIFA* engine, AIString* result,
                                                         const AIStringList& rows, const AIString& preselected,
                                                         const wxString& title, const wxString& prompt)
    : AiTEModalDlg(parent, engine, title, AI_DIALOG_OK | AI_DIALOG_CANCEL), m_result(result), m_rows(rows),
      m_preselected(preselected), m_prompt(prompt), m_listBox(nullptr) {}

void AiTEModalChoiceOfDataRowDlg::createControls(wxSizer* mainSizer) {
    mainSizer->Add(createAiStaticText(this, m_prompt, -1), 0, wxEXPAND);
    m_listBox = new wxListBox(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, toWxArrayString(m_rows),
                              wxLB_SINGLE | wxLB_HSCROLL);
    // Room for a few rows: the smallest size of a list box shows hardly one.
    m_listBox->SetMinSize(aiScaledSize(200, 120));
    m_listBox->Bind(wxEVT_LISTBOX_DCLICK, &AiTEModalChoiceOfDataRowDlg::OnListDClick, this);
    mainSizer->Add(m_listBox, 100, wxEXPAND);
    // The preselected text wins; without a match the first row is selected, so that OK has a row
    // to take. The count check keeps SetSelection off an empty list box.
    if (!selectRowByText(m_preselected) && m_listBox->GetCount() > 0)
        m_listBox->SetSelection(0);
}

bool AiTEModalChoiceOfDataRowDlg::acceptDialog() {
    // Before createControls has run there is no list box, which counts as no selection.
    chooseRow(m_listBox ? m_listBox->GetSelection() : wxNOT_FOUND);
    return true;
}

bool AiTEModalChoiceOfDataRowDlg::setGeneralParamToValue(const char* name, const AIString& value) {
    if (!isEqualText(name, kListBoxName, 16))
        return false;
    // The outcome is ignored: true tells the caller that the name belongs to this dialog, not that
    // a row matched.
    selectRowByText(value);
    return true;
}

// The index is counted along m_rows and used directly in the list box, which works because the box
// was filled from the same list in the same order and is not sorted. Adding wxLB_SORT would select
// wrong rows here and return wrong ones in chooseRow.
bool AiTEModalChoiceOfDataRowDlg::selectRowByText(const AIString& text) {
    int index = 0;
    for (const AIStringListItem* row = m_rows.first(); row; row = row->next, index++) {
        if (text == row->text) {
            if (m_listBox)
                m_listBox->SetSelection(index);
            return true;
        }
    }
    return false;
}

void AiTEModalChoiceOfDataRowDlg::chooseRow(int index) {
    if (!m_result)
        return;
    if (const AIStringListItem* row = rowAt(m_rows, index))
        *m_result = row->text;
    // The report carries what the result holds now, so an index outside the rows reports the text
    // the caller had put there.
    if (m_engine)
        m_engine->paramAltered(kListBoxName, m_result->text());
}

void AiTEModalChoiceOfDataRowDlg::OnListDClick(wxCommandEvent& event) {
    // The row comes from the event, and it is stored before the dialog ends because the caller
    // reads the result once ShowModal returns.
    chooseRow(event.GetSelection());
    endWithButton(wxID_OK);
}

bool chooseAiTEDataRow(wxWindow* parent, GuiRelTestEngIFA* engine, AIString* result, const AIStringList& rows,
                       const AIString& preselected, const wxString& title, const wxString& prompt) {
    // Tested before the script, so an empty list gives the message and takes no scripted choice.
    if (!rows.first()) {
        showAiMessage(parent, _("Attention"), _("No valid item available"));
        return false;
    }
    if (AiPromptScript* script = AiPromptScript::active()) {
        const AiPromptAnswer* a = script->take(AiPrompt_Choice, toAIString(title).text(), toAIString(prompt).text());
        if (!a || a->result != wxID_OK)
            return false;
        // The answer is checked against the rows before it is stored; a text that is no row is
        // reported as a script fault and leaves the result unchanged.
        if (!rows.find(a->text)) {
            AIString text("the scripted choice is not one of the choices: ");
            text.append(a->text);
            script->fault(text.text());
            return false;
        }
        if (result)
            *result = a->text;
        return true;
    }
    AiTEModalChoiceOfDataRowDlg dialog(parent, engine, result, rows, preselected, title, prompt);
    // Has to follow construction: a virtual call made from the base constructor would not reach
    // this class's createControls.
    dialog.buildLayout();
    return dialog.ShowModal() == wxID_OK;
}

// ---- information -----------------------------------------------------------------------------------------------

AiTEModalTextEditInfoDlg::AiTEModalTextEditInfoDlg(wxWindow* parent, GuiRelTestEngIFA* engine, const wxString& title,
                                                   const wxString& text)
    : AiTEModalDlg(parent, engine, title, AI_DIALOG_OK), m_text(text) {}

void AiTEModalTextEditInfoDlg::createControls(wxSizer* mainSizer) {
    wxTextCtrl* text = new wxTextCtrl(this, wxID_ANY, m_text, wxDefaultPosition, wxDefaultSize,
                                      wxTE_MULTILINE | wxTE_RICH | wxTE_DONTWRAP | wxHSCROLL);
    text->SetEditable(false);
    text->SetMinSize(aiScaledSize(300, 300));
    mainSizer->Add(text, 1, wxEXPAND | wxALL, aiScale(5));
    mainSizer->AddSpacer(aiScale(10));
}

void showAiTEInfoText(wxWindow* parent, GuiRelTestEngIFA* engine, const wxString& title, const wxString& text,
                      const wxSize& size) {
    if (AiPromptScript* script = AiPromptScript::active()) {
        script->take(AiPrompt_TextView, toAIString(title).text(), toAIString(text).text());
        return;
    }
    AiTEModalTextEditInfoDlg dialog(parent, engine, title, text);
    dialog.buildLayout();
    if (parent)
        dialog.CentreOnParent(wxBOTH);
    // wxDefaultSize is -1 by -1 and stands for no wish, which leaves the size the layout gave.
    if (size != wxDefaultSize)
        dialog.SetSize(size);
    dialog.ShowModal();
}

// ---- AiGridRteDisplayDialog --------------------------------------------------------------------------------------

AiGridRteDisplayDialog::AiGridRteDisplayDialog(wxWindow* parent, GuiRelTestEngIFA* engine, const wxString& title,
                                               AiSizePos* record)
    : AiTEModalSizePosDlg(parent, engine, title, record, AI_DIALOG_OK), m_grid(nullptr) {}

// The grid takes its dimensions and name from the members, so setTableData and setGridName must be
// called before this runs; later calls would not change the grid.
void AiGridRteDisplayDialog::createControls(wxSizer* mainSizer) {
    m_grid = new AiGrid(this, -1, this, m_table.getMaxRow(), m_table.getMaxCol(), m_gridName);
    for (int row = 0; row < m_table.getMaxRow(); row++)
        for (int col = 0; col < m_table.getMaxCol(); col++)
            m_grid->SetCellValue(row, col, toWxString(m_table.cellText(row, col)));
    m_grid->EnableEditing(false);
    mainSizer->Add(m_grid, 100, wxEXPAND | wxALL, 2);
    // Recorded once the cells are filled, while the dialog is being built and not when it closes.
    if (m_engine && m_engine->isRecording())
        m_engine->miscAction(4, toAIString(m_gridName).text(), "", &m_table);
}

void showAiGridRteDisplayDialog(wxWindow* parent, GuiRelTestEngIFA* engine, const wxString& title,
                                const AiGTETable& table, AiSizePos* record, const wxString& gridName) {
    AiSizePos local;
    AiSizePos* sizePos = record ? record : &local;
    // Both must be -1 to count as no size; a record with just one of them set is left alone. This
    // precedes the script check, so the caller's record is filled in even when no dialog opens.
    if (sizePos->width == -1 && sizePos->height == -1) {
        const wxSize size = aiScaledSize(300, 300);
        sizePos->width = size.GetWidth();
        sizePos->height = size.GetHeight();
    }
    if (AiPromptScript* script = AiPromptScript::active()) {
        script->take(AiPrompt_TableView, toAIString(title).text(), toAIString(gridName).text());
        return;
    }
    AiGridRteDisplayDialog dialog(parent, engine, title, sizePos);
    dialog.setGridName(gridName);
    dialog.setTableData(table);
    runAiTEModalDialog(dialog);
}
