/*
 * Builds a form from the parameter table of a draw item and carries edits between the item, the
 * working copy m_copy and the int buffer m_ints. Loading copies texts and values from the item,
 * resolves the formulas, cuts values to ints, refreshes the controls and takes a snapshot. Storing
 * runs the other way: fields that differ from the snapshot become number texts in m_copy, which
 * then goes to the item row by row. The controls hold pointers into m_copy and m_ints, so both
 * keep the length they had at construction, and a table of another length is refused.
 */
#include "edit/ai_editdrawitem.h"

#include "ai_diatab.h"
#include "ai_msgdialog.h"
#include "ai_valuectrls.h"
#include "ai_wxstring.h"
#include "ai_xmledit.h"
#include "edit/ai_drawvalues.h"
#include "edit/ai_editframe.h"
#include "edit/ai_paramswidget.h"
#include "edit/ai_projitemdata.h"
#include "model/proj_baseitem.h"
#include "model/tirnak_project.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <cmath>
#include <cstring>

namespace {

// Form_Real fields edit the double of the formula directly; Form_Whole and Form_Check fields edit
// an entry of m_ints, which has to be carried to and from the double.
enum FormKind { Form_Real, Form_Whole, Form_Check };

struct FormField {
    const char* name;
    FormKind kind;
    const char* tip;
};

// Looked up by name only: the order on screen follows the parameter table, not this list. A
// parameter missing here gets no field, just the "Unhandled parameter" line.
const FormField kFormFields[] = {
    {"OrigX", Form_Real, "Origin coordinate X"},
    {"OrigY", Form_Real, "Origin coordinate Y"},
    {"TextSize", Form_Real, "Size of text letters"},
    {"Spacing", Form_Real, "Text spacing"},
    {"RowHeight", Form_Real, "Table row height"},
    {"FlipX", Form_Check, "Flip x"},
    {"DefPoints", Form_Check, "Show all points"},
    {"CtrlPoints", Form_Check, "Show control points"},
    {"XPoints", Form_Check, "Show connection points"},
    {"RepPoints", Form_Check, "Show report points"},
    {"TendonPoints", Form_Check, "Show tendon points"},
    {"TendonCut", Form_Check, "Show cut tendon with segment face"},
    {"AxisCut", Form_Check, "Show cut axis with segment face"},
    {"HeaderLines", Form_Check, "Show header lines"},
    {"ColumnLines", Form_Check, "Show column lines"},
    {"CountDigits", Form_Whole, "Count of digits"},
    {"CG", Form_Check, "Show center of gravity"},
    {"ViewDir", Form_Check, "View direction normal to face"},
};

// The form field of a parameter name (exact, case-sensitive), or null.
const FormField* formFieldOf(const AIString& name) {
    for (const FormField& field : kFormFields)
        if (strcmp(name.text(), field.name) == 0)
            return &field;
    return nullptr;
}

// NaN never equals itself, so without the second test an untouched NaN field would count as
// changed and its formula would be overwritten on the next store.
bool sameValue(double a, double b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

// Texts and values of the source rows into the target; false (nothing copied) unless both have the same,
// non-zero number of rows.
bool copyTextsAndValues(TNParamTable& target, const TNParamTable& source) {
    if (target.m_countParams != source.m_countParams || target.m_countParams < 1)
        return false;
    // Rows are paired by index. Names and states of the target stay as they are.
    for (int i = 0; i < target.m_countParams; ++i) {
        target.m_params[i].m_formula.m_text = source.m_params[i].m_formula.m_text;
        target.m_params[i].m_formula.m_value = source.m_params[i].m_formula.m_value;
    }
    return true;
}

} // namespace

// ---- tabular dialog ---------------------------------------------------------------------------------------------

AiParamsGeneralDialog::AiParamsGeneralDialog(wxWindow* parent, const wxString& title, TNParamTable* table,
                                             TirNakParamTrees* projectValues, TirNakParamTrees* localValues,
                                             const TNNumberFormat* format)
    : AiModalDialogBase(parent, title, AI_DIALOG_OK | AI_DIALOG_CANCEL), m_table(table), m_projectValues(projectValues),
      m_localValues(localValues), m_format(format), m_widget(nullptr) {}

void AiParamsGeneralDialog::createControls(wxSizer* mainSizer) {
    m_widget = new AiParamsGeneralWidget(this, this, m_table, m_projectValues, m_localValues, m_format, "paramsWidget",
                                         false, true);
    mainSizer->Add(m_widget, 100, wxEXPAND);
    m_widget->loadGrid();
}

bool AiParamsGeneralDialog::acceptDialog() {
    m_widget->resolveFormulas();
    return true;
}

// ---- editor -----------------------------------------------------------------------------------------------------

AiEditDrawItem::AiEditDrawItem(AiEditFrame* frame, wxWindow* parent, AiProjItemData* node)
    : AiEditWindow(frame, parent), m_project(node ? node->getProject() : nullptr), m_type(TNDrawItemType_CSSketch) {
    // Set before itemDrawItem() is called below, which reads it.
    m_node = node;
    if (m_project)
        m_format = m_project->m_projSetting.m_dialogFormat;
    setDefaultLabelWidth(70);
    BIDrawItem* item = itemDrawItem();
    if (item)
        m_type = item->m_kind;
    m_typeName = tnDrawItemTypeName(m_type);

    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    wxBoxSizer* typeRow = new wxBoxSizer(wxHORIZONTAL);
    typeRow->Add(createAiBottomLabel(this, "Type"), 0);
    typeRow->Add(new AiLabelCtrl(this, this, "AiUnnamed", &m_typeName, false, 170), 0);
    sizer->Add(typeRow, 0, wxEXPAND);
    wxButton* tabular =
        new wxButton(this, AiEditDrawItem_Tabular, "Edit tabular", wxDefaultPosition, aiScaledRowSize(-1, -2));
    tabular->SetToolTip("Edit all parameters in tabular manner");
    sizer->Add(tabular, 0, wxEXPAND);

    // Copied before the form is built, because the controls take addresses inside these rows.
    // Later loads write into the existing rows instead of assigning m_copy again.
    if (item)
        m_copy = *item;
    const int count = m_copy.m_paramTable.m_countParams;
    // Sized once, before buildForm: the controls keep pointers to elements of m_ints, and a later
    // resize could move them.
    m_fieldKinds.assign(count, AiDrawParamField_None);
    m_ints.assign(count, 0);
    buildForm(sizer);
    copyFromItem();
    resolveAndShow();
    SetSizer(sizer);
    sizer->SetSizeHints(this);
}

// Asked anew through the node at each use, never cached. Null without a node, without an item, or
// when the item holds no draw item, so callers test it.
BIDrawItem* AiEditDrawItem::itemDrawItem() const {
    return m_node && m_node->m_item ? m_node->m_item->m_biDrawItem : nullptr;
}

// One pass per kind, so the fields are grouped by kind and keep table order within a group: a
// table of OrigX, FlipX, CountDigits, TextSize shows OrigX, TextSize, CountDigits, FlipX. Rows
// left at AiDrawParamField_None get a text line and are skipped when values are turned into texts.
void AiEditDrawItem::buildForm(wxSizer* sizer) {
    TNParamTable& table = m_copy.m_paramTable;
    const int count = table.m_countParams;
    for (int i = 0; i < count; ++i) {
        const FormField* field = formFieldOf(table.m_params[i].m_name);
        if (!field || field->kind != Form_Real)
            continue;
        const wxString name = toWxString(table.m_params[i].m_name);
        sizer->Add(
            new AiXmlDoubleEdit(this, this, name, name, &table.m_params[i].m_formula.m_value, 0.1, 0, 0.0, 0.0, -2, -2),
            0, wxEXPAND);
        m_fieldKinds[i] = AiDrawParamField_Real;
    }
    for (int i = 0; i < count; ++i) {
        const FormField* field = formFieldOf(table.m_params[i].m_name);
        if (!field || field->kind != Form_Whole)
            continue;
        const wxString name = toWxString(table.m_params[i].m_name);
        sizer->Add(new AiXmlIntEdit(this, this, name, name, &m_ints[i], 1, 1, 0, -2, -2), 0, wxEXPAND);
        m_fieldKinds[i] = AiDrawParamField_Int;
    }
    // Check fields stand two to a row. A full row goes to the sizer and pair is reset; an odd last
    // one is added after the loop, so five checks give rows of 2, 2 and 1.
    wxBoxSizer* pair = nullptr;
    for (int i = 0; i < count; ++i) {
        const FormField* field = formFieldOf(table.m_params[i].m_name);
        if (!field || field->kind != Form_Check)
            continue;
        if (!pair)
            pair = new wxBoxSizer(wxHORIZONTAL);
        const wxString name = toWxString(table.m_params[i].m_name);
        pair->Add(new AiXmlCheckEdit(this, this, name, name, &m_ints[i], 120), 0, wxEXPAND);
        m_fieldKinds[i] = AiDrawParamField_Int;
        if (pair->GetItemCount() == 2) {
            sizer->Add(pair, 0, wxEXPAND);
            pair = nullptr;
        }
    }
    if (pair)
        sizer->Add(pair, 0, wxEXPAND);
    for (int i = 0; i < count; ++i) {
        if (m_fieldKinds[i] != AiDrawParamField_None)
            continue;
        AIString line;
        line.appendFormat("Attention: Unhandled parameter '%s'", table.m_params[i].m_name.text());
        sizer->Add(new wxStaticText(this, wxID_ANY, toWxString(line)), 0, wxEXPAND);
    }
    // Runs last, since the tips are attached by control name and the controls must exist by then.
    for (int i = 0; i < count; ++i)
        if (const FormField* field = formFieldOf(table.m_params[i].m_name))
            setCtrlToolTip(field->name, field->tip);
}

void AiEditDrawItem::copyFromItem() {
    if (BIDrawItem* item = itemDrawItem())
        copyTextsAndValues(m_copy.m_paramTable, item->m_paramTable);
}

void AiEditDrawItem::resolveAndShow() {
    if (m_project)
        m_copy.m_localParamTree.copyFrom(m_project->m_paramTrees);
    AIStringList dropped;
    // Resolution may change values, so ints, controls and snapshot follow it. A snapshot taken
    // earlier would make a formula whose result moved look like a user's edit, and storing would
    // replace it with its number.
    m_copy.m_paramTable.resolveFormulasRecursive(&m_copy.m_localParamTree, &dropped, true, nullptr);
    valuesToInts();
    updateCtrls(nullptr);
    rememberLoaded();
    if (m_frame)
        m_frame->setChanged(false);
}

// The baseline for fieldChanged, renewed after each load, store and accepted tabular edit.
void AiEditDrawItem::rememberLoaded() {
    const TNParamTable& table = m_copy.m_paramTable;
    m_loadedValues.assign(m_fieldKinds.size(), 0.0);
    for (size_t i = 0; i < m_fieldKinds.size(); ++i)
        m_loadedValues[i] = table.m_params[i].m_formula.m_value;
    m_loadedInts = m_ints;
}

bool AiEditDrawItem::fieldChanged(int index) const {
    // Compared as ints because the field shows the cut value: a formula giving 2.7 shows 2, and as
    // long as it stays 2 the formula is kept.
    if (m_fieldKinds[index] == AiDrawParamField_Int)
        return m_ints[index] != m_loadedInts[index];
    return !sameValue(m_copy.m_paramTable.m_params[index].m_formula.m_value, m_loadedValues[index]);
}

void AiEditDrawItem::loadData() {
    copyFromItem();
    resolveAndShow();
}

void AiEditDrawItem::valuesToInts() {
    const TNParamTable& table = m_copy.m_paramTable;
    for (size_t i = 0; i < m_fieldKinds.size(); ++i)
        if (m_fieldKinds[i] == AiDrawParamField_Int)
            m_ints[i] = aiDrawParamInt(table.m_params[i].m_formula.m_value);
}

void AiEditDrawItem::valuesToTexts() {
    TNParamTable& table = m_copy.m_paramTable;
    for (size_t i = 0; i < m_fieldKinds.size(); ++i) {
        const int index = static_cast<int>(i);
        if (m_fieldKinds[i] == AiDrawParamField_None || !fieldChanged(index))
            continue;
        TNFormula& formula = table.m_params[i].m_formula;
        formula.m_text.clear();
        if (m_fieldKinds[i] == AiDrawParamField_Int) {
            // The control wrote only m_ints, so the double has to follow here. For a real field
            // the control has already changed m_value.
            formula.m_value = m_ints[i];
            formula.m_text.appendFormat("%d", m_ints[i]);
        } else {
            formula.m_text = aiExactNumberText(formula.m_value);
        }
        formula.m_state = TNParam_Ok;
    }
}

// Runs before anything is written. With 18 parameters in the item and 17 in the form the copy in
// storeData would be refused as a whole, so the user is told and the frame keeps its changes.
bool AiEditDrawItem::checkStore() {
    BIDrawItem* item = itemDrawItem();
    const int formCount = static_cast<int>(m_fieldKinds.size());
    if (!item || item->m_paramTable.m_countParams == formCount)
        return true;
    AIString text;
    text.appendFormat("Draw item '%s' now has %d parameters, this editor was opened with %d.\n",
                      m_node->m_item->m_name.text(), item->m_paramTable.m_countParams, formCount);
    text.append("Nothing was stored. Close the editor and open it again.");
    showAiMessage(this, "Unable to accept", toWxString(text));
    return false;
}

void AiEditDrawItem::storeData() {
    // Must precede the copy, which takes the texts as well as the values to the item.
    valuesToTexts();
    if (BIDrawItem* item = itemDrawItem())
        copyTextsAndValues(item->m_paramTable, m_copy.m_paramTable);
    rememberLoaded();
    if (m_node)
        m_node->recalcItem(true);
}

void AiEditDrawItem::onCommand(wxCommandEvent& event) {
    if (event.GetId() != AiEditDrawItem_Tabular)
        return;
    // Brings pending form edits into the texts, so that the table shows them and not the formulas
    // they replace.
    valuesToTexts();
    // The dialog works on a copy of the table; unless it ends with wxID_OK (5100), its edits are
    // dropped with the copy.
    TNParamTable working(m_copy.m_paramTable);
    TirNakParamTrees localValues;
    AiParamsGeneralDialog dialog(this, "Tabular parameter edit", &working,
                                 m_project ? &m_project->m_paramTrees : nullptr, &localValues, &m_format);
    dialog.buildLayout();
    dialog.CentreOnParent();
    dialog.SetSize(300, 500);
    if (dialog.ShowModal() != 5100)
        return;
    copyTextsAndValues(m_copy.m_paramTable, working);
    valuesToInts();
    updateCtrls(nullptr);
    // Makes the dialog's result the new baseline. Otherwise a formula such as "2*3" typed there,
    // with 5 as the value loaded before, would look like a form edit to 6, and the next
    // valuesToTexts would turn it into the plain text "6".
    rememberLoaded();
    // The new baseline hides the edit from fieldChanged, so the frame has to be told that there is
    // something to accept.
    markChanged();
}
