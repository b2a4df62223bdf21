// Two ready-made test-aware dialogs: one lets the user choose one text from a list, the other shows a long text.
// Both are on the engine's window stack while open and report their OK and Cancel buttons; the choice also
// reports the chosen row as the parameter "listBox", through which a replay selects it again.
#ifndef VELTRIX_WIDGETS_AI_TECHOICEDLG_H
#define VELTRIX_WIDGETS_AI_TECHOICEDLG_H

#include "ai_gteitem.h"
#include "ai_stringlist.h"
#include "ai_tedialog.h"

class wxListBox;

class AiTEModalChoiceOfDataRowDlg : public AiTEModalDlg {
public:
    // The result is the caller's and may be null; the rows are copied.
    AiTEModalChoiceOfDataRowDlg(wxWindow* parent, GuiRelTestEngIFA* engine, AIString* result, const AIStringList& rows,
                                const AIString& preselected, const wxString& title, const wxString& prompt);

    void createControls(wxSizer* mainSizer) override;
    // Takes the selected row.
    bool acceptDialog() override;
    // "listBox" selects the row of the value (a text that is no row leaves the selection) and answers true.
    bool setGeneralParamToValue(const char* name, const AIString& value) override;

    // Selects the first row equal to the text; false when there is none.
    bool selectRowByText(const AIString& text);
    // The row at the index (the result stays unchanged outside the rows) goes into the result and is reported
    // as "listBox"; nothing without a result.
    void chooseRow(int index);

    wxListBox* getListBox() const { return m_listBox; }

private:
    // A double click chooses the row and ends the dialog as OK does, without asking acceptDialog.
    void OnListDClick(wxCommandEvent& event);

    AIString* m_result;
    AIStringList m_rows;
    AIString m_preselected;
    wxString m_prompt;
    wxListBox* m_listBox;
};

class AiTEModalTextEditInfoDlg : public AiTEModalDlg {
public:
    AiTEModalTextEditInfoDlg(wxWindow* parent, GuiRelTestEngIFA* engine, const wxString& title, const wxString& text);

    // The text, read-only, unwrapped.
    void createControls(wxSizer* mainSizer) override;

private:
    wxString m_text;
};

// Lets the user choose one of the rows (OK and Cancel); true on OK. Without rows the message "No valid item
// available" is shown instead and the answer is false. Under a prompt script (ai_prompt.h) the scripted choice
// (AiPrompt_Choice) is taken instead of showing the dialog, and the engine hears nothing.
bool chooseAiTEDataRow(wxWindow* parent, GuiRelTestEngIFA* engine, AIString* result, const AIStringList& rows,
                       const AIString& preselected, const wxString& title, const wxString& prompt);

// Shows the text with an OK button, in the given size unless it is wxDefaultSize. Under a prompt script the
// text is taken as an AiPrompt_TextView prompt instead.
void showAiTEInfoText(wxWindow* parent, GuiRelTestEngIFA* engine, const wxString& title, const wxString& text,
                      const wxSize& size);

// A table shown read-only in a grid named for the engine; while the engine records, the table shown is recorded
// too (a SetTable-style action of kind 4 under the grid's name).
class AiGridRteDisplayDialog : public AiTEModalSizePosDlg {
public:
    AiGridRteDisplayDialog(wxWindow* parent, GuiRelTestEngIFA* engine, const wxString& title, AiSizePos* record);

    void setGridName(const wxString& name) { m_gridName = name; }
    // Copied.
    void setTableData(const AiGTETable& table) { m_table = table; }
    void createControls(wxSizer* mainSizer) override;

    AiGrid* getGrid() const { return m_grid; }

private:
    wxString m_gridName;
    AiGTETable m_table;
    AiGrid* m_grid;
};

// Shows the table with an OK button and returns when it is closed. A record (a local one when null) holding no
// size is given 300 x 300 design units first; afterwards it holds the dialog's last size and position. Under a
// prompt script the table is taken as an AiPrompt_TableView prompt instead.
void showAiGridRteDisplayDialog(wxWindow* parent, GuiRelTestEngIFA* engine, const wxString& title,
                                const AiGTETable& table, AiSizePos* record, const wxString& gridName);

#endif
