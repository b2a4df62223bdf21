/*
 * Builds modal dialogs that edit a document's input files, item columns, item filters and
 * evaluation choice. In the column, filter and evaluation dialogs createControls copies the
 * document's values into member buffers and gives the controls the addresses of these buffers;
 * acceptDialog moves the buffers into the document, so it relies on createControls having run. The
 * file dialog keeps its names in the grid instead. Extra buttons arrive in onOtherButton, told
 * apart by their id. The example buttons gather distinct names from the document's items, let the
 * user choose one and refresh the controls.
 */
#include "mt_dialogs.h"

#include "ai_busycursor.h"
#include "ai_diatab.h"
#include "ai_filenamectrl.h"
#include "ai_grid.h"
#include "ai_inputdialogs.h"
#include "ai_layouthelpers.h"
#include "ai_modaldialog.h"
#include "ai_msgdialog.h"
#include "ai_pathtext.h"
#include "ai_valuectrls.h"
#include "ai_wxstring.h"
#include "ai_xmledit.h"
#include "model/cy_projectxml.h"
#include "mt_xmlread.h"

#include <wx/button.h>
#include <wx/filedlg.h>

#include <memory>
#include <string>
#include <unordered_set>

namespace {

// openInputFile in mt_dumpitem.cpp reads the dumps by the same element name. Were the two to
// differ, a file could pass the check in addFile and still yield no items.
const char* const kDumpElementName = "TAZULumVarDataDump";
const char* const kDateExample = "YYYY.MM.DD e.g. 2024.10.24 or 2023.01.01";
const char* const kTimeExample = "HH:MM:SS e.g. 15:24:21";
const char* const kSelectTip = "Selecting items e.g. 'thi*s|t*ha*t'";
const char* const kExcludeTip = "Excluding items e.g. 'thi*s|t*ha*t'";
const char* const kTemplateTip = "For copy and paste to filters on the left";

bool endsWith(const wxString& text, const char* end) {
    return text.EndsWith(end);
}

// The id is the row of the filter the button stands in; onOtherButton gets it back from the event
// and uses it as an index.
wxButton* createExampleButton(wxWindow* parent, int id) {
    wxButton* button = createAiNarrowButton(parent, id, _("E.g."), 30, -2);
    button->SetToolTip(_("See available names"));
    return button;
}

// Each distinct, not blank text once, in the order of first appearance. The texts met are kept in a set: tens of
// thousands of items cost no search of the list per name.
class DistinctNames {
public:
    void add(const AIString& text) {
        // emplace tells in its second value whether the text was new, so one lookup both tests and
        // records it. Adding A1, B2 and A1 again leaves the list at A1, B2.
        if (!text.isBlank() && m_seen.emplace(text.text(), static_cast<size_t>(text.getLength())).second)
            m_names.append(text, -1);
    }
    const AIStringList& names() const { return m_names; }

private:
    std::unordered_set<std::string> m_seen;
    AIStringList m_names;
};

// The chooser over the names; a choice replaces *target. The message when there is none.
bool chooseTemplate(wxWindow* parent, const AIStringList& names, AIString* target) {
    // An empty list has no first entry; the user then gets a message instead of a chooser with
    // nothing in it.
    if (!names.first()) {
        showAiMessage(parent, _("No Template Text Available"), _("No template text available!"));
        return false;
    }
    // The choice goes into a local and is copied to *target only when the chooser reports success,
    // so a cancel assigns nothing.
    AIString chosen;
    if (!chooseAiItem(parent, &chosen, &names, target, _("Choose Name"), _("Choose Name")))
        return false;
    *target = chosen;
    return true;
}

wxFlexGridSizer* createFilterGrid(int cols) {
    return new wxFlexGridSizer(cols, aiScale(3), aiScale(3));
}

void addHeadings(wxWindow* parent, wxFlexGridSizer* grid, const std::vector<const char*>& headings) {
    // An empty heading does not go through the translation: in gettext catalogs the empty string
    // is the key of the header entry, not a text to translate.
    for (const char* heading : headings)
        grid->Add(
            createAiBottomLabelSized(parent, *heading ? wxGetTranslation(heading) : wxString(), aiScaledSize(100, -1)),
            0, wxEXPAND);
}

} // namespace

wxWindow* createAiBottomLabelSized(wxWindow* dialog, const wxString& text, const wxSize& size) {
    return createAiBottomLabel(dialog, text, size);
}

// ---- input files ------------------------------------------------------------------------------------------------

InputFilesDialog::InputFilesDialog(wxWindow* parent, AIStringList* inputFiles, AiSizePos* record)
    : AiModalSizePosDialog(parent, _("Select Input Files"), record, AI_DIALOG_OK | AI_DIALOG_CANCEL),
      m_inputFiles(inputFiles) {}

void InputFilesDialog::createControls(wxSizer* mainSizer) {
    // The grid is created with its number of rows, so the list is walked once to count and again
    // below to fill.
    int rows = 0;
    for (const AIStringListItem* f = m_inputFiles->first(); f; f = f->next)
        ++rows;
    m_grid = new AiGrid(this, this, wxID_ANY, rows, 1, "InputFilesDialogGrid");
    // The names are the file system's bytes: any letter a folder's name has.
    aiMarkFileNameCtrl(m_grid);
    mainSizer->Add(m_grid, 100, wxEXPAND);
    m_grid->SetMinSize(aiScaledSize(80, 80));
    setupAiGrid(m_grid, true, false, true);
    m_grid->SetColLabelValue(0, _("FileName"));
    m_grid->SetColSize(0, aiScale(400));
    // The same walk as the count, so row stays below the number of rows created.
    int row = 0;
    for (const AIStringListItem* f = m_inputFiles->first(); f; f = f->next)
        m_grid->SetCellValue(row++, 0, aiPathText(f->text));
}

bool InputFilesDialog::createExtraButtons(wxSizer* buttonRow) {
    buttonRow->AddStretchSpacer();
    // Id 0 is what onOtherButton tests for; the two have to change together.
    wxButton* add = new wxButton(this, 0, _("Add File"), wxDefaultPosition, aiScaledRowSize(-1, -2));
    add->SetToolTip(_("Add one casting report dump file"));
    buttonRow->Add(add, 0, wxALL, aiScale(5));
    return true;
}

void InputFilesDialog::onOtherButton(wxCommandEvent& event) {
    if (event.GetId() != 0)
        return;
    int filter = 0;
    const wxString path = selectAiFile(nullptr, _("Choose a file to open project"), wxEmptyString, wxEmptyString,
                                       "All (*.xml;*.lvb)|*.xml;*.lvb|Dump (*.xml )|*.xml|LumVar (*.lvb)|*.lvb",
                                       &filter, wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    // An empty path means that the file dialog was cancelled.
    if (!path.empty())
        addFile(path);
}

// An .xml file is parsed completely, only to see whether it has a dump element, and the tree is
// freed again before the row is added. An .lvb file is taken by its extension without being
// opened. Any other ending returns false with no message.
bool InputFilesDialog::addFile(const wxString& path) {
    if (endsWith(path, ".xml")) {
        const AIString file = aiPathBytes(path);
        AIString reason;
        std::unique_ptr<AIXmlDomTag> document(parseAIXmlDomFile(file.text(), nullptr, cyLogXmlError, nullptr, &reason));
        if (!document) {
            showAiMessage(this, _("Error Open File"), aiWithReason(_("Invalid file, wrong format!"), reason));
            return false;
        }
        if (!mtChild(document.get(), kDumpElementName)) {
            showAiMessage(this, _("Error Open File"), _("File does not contain any data dumps!"));
            return false;
        }
    } else if (!endsWith(path, ".lvb")) {
        return false;
    }
    // The row count before appending is the index of the new row: with three rows present, rows 0
    // to 2, the file goes into row 3.
    const int row = m_grid->GetNumberRows();
    m_grid->AppendRows(1);
    AiGrid::notifyRowsChanged(m_grid);
    m_grid->SetCellValue(row, 0, path);
    return true;
}

bool InputFilesDialog::acceptDialog() {
    // A cell still being edited holds its text in the editor, not in the table; without this step
    // the loop below would read the old name.
    if (m_grid->IsCellEditControlEnabled())
        m_grid->SaveEditControlValue();
    // The grid shows the names; the project keeps them as the file system's bytes.
    m_inputFiles->clear();
    // The list is rebuilt from the grid in row order, so it follows what the user sees, including
    // changed names.
    for (int r = 0; r < m_grid->GetNumberRows(); ++r)
        m_inputFiles->append(aiPathBytes(m_grid->GetCellValue(r, 0)), -1);
    return true;
}

// ---- item columns -----------------------------------------------------------------------------------------------

ItemColumnsDialog::ItemColumnsDialog(wxWindow* parent, EvalDocument* document, AiSizePos* record)
    : AiModalSizePosDialog(parent, _("Select Item Columns"), record, AI_DIALOG_OK | AI_DIALOG_CANCEL),
      m_document(document) {}

void ItemColumnsDialog::createControls(wxSizer* mainSizer) {
    // The flags are indexed by column number and start at zero, so that only the headers found in
    // the document switch one on.
    for (int& flag : m_flags)
        flag = 0;
    for (const AIStringListItem* h = m_document->m_itemHeaders.first(); h; h = h->next) {
        const ItemColumn column = itemColumnFromName(h->text.text());
        // Anything but ItemColumn_Unknown is a valid index into m_flags. A header name that is not
        // known sets no flag and so drops out of the document on OK.
        if (column != ItemColumn_Unknown)
            m_flags[column] = 1;
    }
    for (int c = 0; c < kItemTextCount; ++c) {
        const wxString name = toWxString(itemColumnName(c));
        mainSizer->Add(new AiXmlCheckEdit(this, this, name, name, &m_flags[c], -1), 100, wxEXPAND | wxALL, aiScale(2));
    }
}

bool ItemColumnsDialog::acceptDialog() {
    // The list is written in column order, not in the order it had before: headers stored as Time,
    // Mould Name come back as Mould Name, Time.
    m_document->m_itemHeaders.clear();
    for (int c = 0; c < kItemTextCount; ++c)
        if (m_flags[c])
            m_document->m_itemHeaders.append(itemColumnName(c), -1);
    return true;
}

// ---- item filters -----------------------------------------------------------------------------------------------

ItemFilterDialog::ItemFilterDialog(wxWindow* parent, EvalDocument* document, AIString* templates, AiSizePos* record)
    : AiModalSizePosDialog(parent, _("Select Item Filters"), record, AI_DIALOG_OK | AI_DIALOG_CANCEL),
      m_document(document), m_frameTemplates(templates) {
    // Works on copies of the frame's texts, so that choosing an example here changes nothing in
    // the frame until acceptDialog.
    for (int k = 0; k < kTextFilterCount; ++k)
        m_templates[k] = templates[k];
}

void ItemFilterDialog::createControls(wxSizer* mainSizer) {
    mainSizer->AddSpacer(aiScale(3));
    addLabelledLine(this, mainSizer, _("Text Filters"), -1, -1);

    wxFlexGridSizer* texts = createFilterGrid(5);
    // Column 3 holds the narrow example button and is left out, so it keeps its width while the
    // others share the space.
    for (int c : {0, 1, 2, 4})
        texts->AddGrowableCol(c, 100);
    addHeadings(this, texts, {"", "Select", "Exclude", "", ""});
    for (int k = 0; k < kTextFilterCount; ++k) {
        const TextFilter& filter = m_document->m_textFilters[k];
        m_select[k] = filter.m_select.m_text;
        m_exclude[k] = filter.m_exclude.m_text;
        // The sizer fills its cells from left to right, so each row has to add exactly five: name,
        // select, exclude, button and template.
        texts->Add(createAiBottomLabelSized(this, toWxString(textFilterName(k)), aiScaledSize(100, -1)), 0, wxEXPAND);
        texts->Add(new AiLabelCtrl(this, this, "strgPos", &m_select[k], true, -1), 100, wxEXPAND);
        texts->Add(new AiLabelCtrl(this, this, "strgNeg", &m_exclude[k], true, -1), 100, wxEXPAND);
        texts->Add(createExampleButton(this, k), 0);
        texts->Add(new AiLabelCtrl(this, this, "comboTxt", &m_templates[k], false, -1), 100, wxEXPAND);
    }
    setCtrlToolTip("strgPos", _(kSelectTip));
    setCtrlToolTip("strgNeg", _(kExcludeTip));
    setCtrlToolTip("comboTxt", _(kTemplateTip));
    mainSizer->Add(texts, 0, wxEXPAND);
    mainSizer->AddSpacer(aiScale(3));
    addLabelledLine(this, mainSizer, _("Value Filters"), -1, -1);

    wxFlexGridSizer* values = createFilterGrid(6);
    values->AddGrowableCol(0, 100);
    values->AddGrowableCol(5, 100);
    for (int c : {1, 2, 4})
        values->AddGrowableCol(c, 0);
    addHeadings(this, values, {"", "Filter", "Exclude", "Low Limit", "Hight Limit", "Info, e.g."});
    // m_types carries the filter type as an int between the combo box and valueFilterTypeFromInt,
    // so the order of these names has to agree with the order of the type's enumerators.
    const wxString types[4] = {_("None"), _("HighPass"), _("LowPass"), _("BandPass")};
    for (int j = 0; j < kValueFilterCount; ++j) {
        const ValueFilter& filter = m_document->m_valueFilters[j];
        m_types[j] = filter.m_type;
        m_exclusions[j] = filter.m_exclude;
        values->Add(createAiBottomLabelSized(this, toWxString(valueFilterName(j)), aiScaledSize(100, -1)), 0, wxEXPAND);
        values->Add(new AiComboBoxCtrl(this, this, 4, types, "comboVal", &m_types[j], -1), 0, wxEXPAND);
        values->Add(new AiCheckCtrl(this, this, _("Exclude"), "excl", &m_exclusions[j], -1), 0, wxEXPAND);
        // A filter has its limits either as numbers or as text. valueFilterIsNumeric decides here
        // and again in acceptDialog, so the pair that was loaded is also the pair that is written
        // back.
        if (valueFilterIsNumeric(j)) {
            m_low[j] = filter.m_low;
            m_high[j] = filter.m_high;
            AiDoubleTxtCtrl* low =
                new AiDoubleTxtCtrl(this, this, "valMin", &m_low[j], 1.0, AiLimit_None, 0.0, 0.0, -1);
            AiDoubleTxtCtrl* high =
                new AiDoubleTxtCtrl(this, this, "valMax", &m_high[j], 1.0, AiLimit_None, 0.0, 0.0, -1);
            // Every row's fields share their names: a message names them by row and column.
            low->setFieldLabel(toWxString(valueFilterName(j)) + " " + _("Low Limit"));
            high->setFieldLabel(toWxString(valueFilterName(j)) + " " + _("High Limit"));
            values->Add(low, 0, wxEXPAND);
            values->Add(high, 0, wxEXPAND);
        } else {
            m_lowText[j] = filter.m_lowText;
            m_highText[j] = filter.m_highText;
            values->Add(new AiLabelCtrl(this, this, "valMin", &m_lowText[j], true, -1), 0, wxEXPAND);
            values->Add(new AiLabelCtrl(this, this, "valMax", &m_highText[j], true, -1), 0, wxEXPAND);
        }
        if (j == ValueFilter_Date || j == ValueFilter_Time) {
            const char* name = j == ValueFilter_Date ? "egDate" : "egTime";
            const char* example = j == ValueFilter_Date ? kDateExample : kTimeExample;
            AiLabelCtrl* info = new AiLabelCtrl(this, this, name, false, -1);
            // The example shows whole; two blanks more for the field's frame, which GTK measures in full only once the
            // field is shown.
            const int text = info->GetTextExtent(wxString(example) + "  ").x;
            info->SetMinSize(wxSize(info->GetSizeFromTextSize(text).x, -1));
            values->Add(info, 100, wxEXPAND);
        } else {
            // Only the date and time rows have an example. The others need this empty cell as
            // their sixth, or the next row would begin one column too early.
            values->AddSpacer(0);
        }
    }
    mainSizer->Add(values, 0, wxEXPAND);
    mainSizer->AddStretchSpacer();
    // The example labels are addressed by name, so this has to wait until the loop has created
    // them.
    setLabelText("egDate", kDateExample);
    setLabelText("egTime", kTimeExample);
    updateCtrls(nullptr);
}

void ItemFilterDialog::onOtherButton(wxCommandEvent& event) {
    // The id doubles as the row number; the range test keeps ids of other buttons from being used
    // as an index into m_texts and m_templates.
    const int k = event.GetId();
    if (k < 0 || k >= kTextFilterCount)
        return;
    DistinctNames names;
    {
        // The block ends the busy cursor before the chooser opens and waits for the user.
        AiBusyCursor busy;
        // Text filter k works on item text k, so the names offered are those of the column this
        // row filters. All items count here, checked or not.
        for (const DumpItem& item : m_document->m_items)
            names.add(item.m_texts[k]);
    }
    if (chooseTemplate(this, names.names(), &m_templates[k]))
        updateCtrls(nullptr);
}

bool ItemFilterDialog::acceptDialog() {
    for (int k = 0; k < kTextFilterCount; ++k) {
        TextFilter& filter = m_document->m_textFilters[k];
        // The patterns are handed over with setText rather than by assigning m_text, which
        // createControls only reads.
        filter.m_select.setText(m_select[k].text());
        filter.m_exclude.setText(m_exclude[k].text());
        m_frameTemplates[k] = m_templates[k];
    }
    for (int j = 0; j < kValueFilterCount; ++j) {
        ValueFilter& filter = m_document->m_valueFilters[j];
        filter.m_type = valueFilterTypeFromInt(m_types[j]);
        filter.m_exclude = m_exclusions[j];
        // Only the pair of limits that was shown is written; the other pair of the filter keeps
        // its value.
        if (valueFilterIsNumeric(j)) {
            filter.m_low = m_low[j];
            filter.m_high = m_high[j];
        } else {
            filter.m_lowText = m_lowText[j];
            filter.m_highText = m_highText[j];
        }
    }
    return true;
}

// ---- evaluation -------------------------------------------------------------------------------------------------

EvaluateDialog::EvaluateDialog(wxWindow* parent, EvalDocument* document, AIString* templateText, AiSizePos* record)
    : AiModalSizePosDialog(parent, _("Select Evaluation"), record, AI_DIALOG_OK | AI_DIALOG_CANCEL),
      m_document(document), m_template(templateText) {
    // Return evaluates: OK is the default button. The buttons are made with the layout, when the dialog is shown.
    Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent& event) {
        // Skip lets the default handling of the event run as well; without it this handler would
        // replace the transfer of data to the controls that wxWidgets does at this point.
        event.Skip();
        if (wxButton* ok = dynamic_cast<wxButton*>(FindWindow(wxID_OK)))
            ok->SetDefault();
    });
}

void EvaluateDialog::createControls(wxSizer* mainSizer) {
    m_quantity = m_document->m_resultQuantity;
    addLabelledLine(this, mainSizer, _("Table Filters"), -1, -1);
    AIStringList quantities;
    // The names are added in the order of the quantity numbers from 0 on, as m_quantity is turned
    // back with evalQuantityFromInt.
    for (int q = 0; q < EvalQuantity_Unknown; ++q)
        quantities.append(evalQuantityName(q), -1);
    mainSizer->Add(new AiXmlComboBoxEdit(this, this, _("Table"), "alertTable", &quantities, &m_quantity, -2, -2), 0,
                   wxEXPAND | wxALL, aiScale(3));
    mainSizer->AddSpacer(aiScale(3));

    addLabelledLine(this, mainSizer, _("Text Filters"), -1, -1);
    wxFlexGridSizer* texts = createFilterGrid(5);
    for (int c : {1, 2, 4})
        texts->AddGrowableCol(c, 100);
    addHeadings(this, texts, {"", "Select", "Exclude", "", ""});
    m_select = m_document->m_resFilterAll.m_select.m_text;
    m_exclude = m_document->m_resFilterAll.m_exclude.m_text;
    texts->Add(createAiBottomLabelSized(this, "CpName", aiScaledSize(100, -1)), 0, wxEXPAND);
    texts->Add(new AiLabelCtrl(this, this, "strgPos", &m_select, true, -1), 100, wxEXPAND);
    texts->Add(new AiLabelCtrl(this, this, "strgNeg", &m_exclude, true, -1), 100, wxEXPAND);
    // There is a single row of text filters, hence id 0, the one onOtherButton accepts.
    texts->Add(createExampleButton(this, 0), 0);
    texts->Add(new AiLabelCtrl(this, this, "combo", m_template, false, -1), 100, wxEXPAND);
    setCtrlToolTip("strgPos", _(kSelectTip));
    setCtrlToolTip("strgNeg", _(kExcludeTip));
    setCtrlToolTip("combo", _(kTemplateTip));
    mainSizer->Add(texts, 100, wxEXPAND);
}

void EvaluateDialog::onOtherButton(wxCommandEvent& event) {
    if (event.GetId() != 0)
        return;
    // Offers the point names that occur for the quantity now chosen in the dialog, not the one
    // stored in the document. Only checked items contribute.
    DistinctNames names;
    {
        // Evaluating many checked items takes a while.
        AiBusyCursor busy;
        for (DumpItem& item : m_document->m_items) {
            if (!item.m_checked)
                continue;
            // The quantities after EvalQuantity_GlobalPtSettingErr, which are CPPre, CPMeas and
            // CPFit, get no entry from DumpItem::evaluate. Their names come straight from the
            // control points of all parts, and the item needs no evaluation.
            if (m_quantity > EvalQuantity_GlobalPtSettingErr) {
                for (const CYGenSegData& part : item.m_parts)
                    for (const CYGenSegCp& cp : part.m_cps)
                        names.add(cp.m_name);
                continue;
            }
            // Returns at once when the item already has entries, so pressing the button again does
            // not repeat the work.
            item.evaluate();
            for (const EvalEntry& entry : item.m_entries) {
                // An item's entries cover several quantities; only the point tables of the chosen
                // one have a point name in column 0.
                if (entry.quantity != m_quantity || !entry.table.isPointTable())
                    continue;
                for (int r = 0; r < entry.table.rows(); ++r)
                    names.add(AIString(entry.table.cellText(r, 0)));
            }
        }
    }
    if (chooseTemplate(this, names.names(), m_template))
        updateCtrls(nullptr);
}

bool EvaluateDialog::acceptDialog() {
    // A number outside the known range becomes EvalQuantity_Unknown instead of being cast to an
    // enumerator that does not exist.
    m_document->m_resultQuantity = evalQuantityFromInt(m_quantity);
    m_document->m_resFilterAll.m_select.setText(m_select.text());
    m_document->m_resFilterAll.m_exclude.setText(m_exclude.text());
    return true;
}
