/*
 * Builds small rows of formula text controls with one read-only result control, and keeps that
 * result in step with the formulas. The controls name the field itself as their owner, so an edit
 * arrives at paramChanged, which blanks the result and hands the change to the outer owner.
 * Nothing is resolved at that moment: a caller asks for it later, and then resolveAll sets the
 * state of the formulas, showResult joins their value texts and updateCtrls shows the text.
 * Formulas, value trees and number format are kept as plain pointers, so they must outlive the
 * field.
 */
#include "edit/ai_formulafields.h"

#include "ai_layouthelpers.h"
#include "ai_stringlist.h"
#include "ai_valuectrls.h"
#include "model/tn_formula.h"
#include "model/tn_log.h"
#include "model/tn_paramtrees.h"

#include <wx/sizer.h>

namespace {

const char* const kDoubleText = "AiFormulaDoubleWidgetValTxt";
const char* const kDoubleResult = "AiFormulaDoubleWidgetResult";
const char* const kXyzNames[] = {"AiFormulaXYZWidgetValX", "AiFormulaXYZWidgetValY", "AiFormulaXYZWidgetValZ"};
// The pair field uses this array too, starting at its second entry, so the order X, Y, Z matters
// to both.
const char* const kXyzTips[] = {"Formula X string", "Formula Y string", "Formula Z string"};
const char* const kXyzResult = "AiFormulaXYZWidgetResult";
const char* const kYzNames[] = {"AiFormulaYZWidgetValY", "AiFormulaYZWidgetValZ"};
const char* const kYzResult = "AiFormulaYZWidgetResult";

wxWindow* createLabel(wxWindow* parent, const wxString& text, const wxSize& size) {
    AiBottomTextLabel* label = new AiBottomTextLabel(parent, text, size, 0);
    label->SetToolTip(text);
    return label;
}

// Label and formula control per formula, then the result control, in one row.
void buildRow(wxWindow* parent, AiRemoteWindowBase* owner, TNFormula* formulas, int count, const char* const* names,
              const char* const* tips, const wxString* labels, const char* const* defaults, int labelWidth,
              AIString* result, const char* resultName) {
    if (labelWidth <= 0)
        labelWidth = 12;
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    for (int i = 0; i < count; i++) {
        // With labels given, the array must hold count texts; the defaults are read only when it
        // is null.
        row->Add(createLabel(parent, labels ? labels[i] : wxString(defaults[i]), aiScaledSize(labelWidth, 20)), 0,
                 wxEXPAND);
        AiLabelCtrl* ctrl = new AiLabelCtrl(parent, owner, names[i], &formulas[i].m_text, true, -2);
        ctrl->SetToolTip(tips[i]);
        row->Add(ctrl, 10, 0);
    }
    AiLabelCtrl* shown = new AiLabelCtrl(parent, owner, resultName, result, false, 90);
    shown->SetToolTip("Formula result");
    // Each formula weighs 10 and the result 20: beside three formulas the result gets two fifths
    // of the shared width, beside two formulas half of it, as far as minimum sizes allow.
    row->Add(shown, 20, 0);
    parent->SetSizer(row);
    row->SetSizeHints(parent);
}

} // namespace

// The formulas pointer is the first of count consecutive objects. Nothing is resolved here, so the
// result stays empty until the first update.
AiFormulaFieldBase::AiFormulaFieldBase(wxWindow* parent, AiRemoteWindowBase* owner, TNFormula* formulas, int count,
                                       TirNakParamTrees* values, const TNNumberFormat* format, const char* resultName)
    : AiOnSizeWindow(parent), m_owner(owner), m_values(values), m_formulas(formulas), m_count(count), m_format(format),
      m_resultName(resultName) {}

// The shown value belongs to the old text, so it is blanked rather than left stale. The owner gets
// the name of the changed control and may be null.
void AiFormulaFieldBase::paramChanged(const char* name) {
    m_result.clear();
    updateCtrls(m_resultName);
    if (m_owner)
        m_owner->paramChanged(name);
}

// Reads the formulas as they stand, without resolving. Value texts 1, 2.5 and 0 give "1|2.5|0"; a
// single formula gives its text with no separator.
void AiFormulaFieldBase::showResult() {
    m_result.clear();
    for (int i = 0; i < m_count; i++) {
        if (i > 0)
            m_result.append('|');
        m_result.append(m_formulas[i].valueText(m_format));
    }
    updateCtrls(m_resultName);
}

void AiFormulaFieldBase::resolveAll(bool log) {
    AIStringList lines;
    // Only a tree that exists and is marked invalid ends here. A null tree takes the other branch
    // and is passed on to resolve as null.
    if (m_values && !m_values->m_validParamValueTree) {
        // Overwriting the states keeps a success from an earlier run from standing beside an
        // unusable tree.
        for (int i = 0; i < m_count; i++)
            m_formulas[i].m_state = TNParam_UnknownErr;
        if (log)
            lines.append("Invalid paramValueTree!", -1);
    } else {
        for (int i = 0; i < m_count; i++) {
            // A list per formula lets the messages of one that ended in the Ok state be dropped.
            // Lines already collected are skipped, so x and y failing with the same text log it
            // once.
            AIStringList own;
            m_formulas[i].resolve(m_values, log ? &own : nullptr, "", nullptr);
            if (log && m_formulas[i].m_state != TNParam_Ok)
                for (const AIStringListItem* line = own.first(); line; line = line->next)
                    if (!lines.find(line->text))
                        lines.append(line->text, -1);
        }
    }
    showResult();
    if (log)
        aiLogStringList(TNLogLevel_Error, lines);
}

AiFormulaDoubleWidget::AiFormulaDoubleWidget(wxWindow* parent, AiRemoteWindowBase* owner, TNFormula* formula,
                                             TirNakParamTrees* values, const TNNumberFormat* format,
                                             const wxString& label, int labelWidth)
    : AiFormulaFieldBase(parent, owner, formula, 1, values, format, kDoubleResult), m_editable(true) {
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    if (!label.empty())
        row->Add(createLabel(this, label, labelWidth > 0 ? aiScaledSize(labelWidth, 20) : wxDefaultSize), 0, wxEXPAND);
    // The control works on the text inside the caller's formula, and the field is its owner, so
    // typing goes through paramChanged first.
    AiLabelCtrl* text = new AiLabelCtrl(this, this, kDoubleText, &formula->m_text, true, -2);
    text->SetToolTip("Formula string");
    row->Add(text, 10, wxALIGN_CENTER_VERTICAL);
    AiLabelCtrl* shown = new AiLabelCtrl(this, this, kDoubleResult, &m_result, false, 90);
    shown->SetToolTip("Formula result");
    // A weight of 0 keeps the result at its own width, while the formula text takes the rest of
    // the row.
    row->Add(shown, 0, wxALIGN_CENTER_VERTICAL);
    SetSizer(row);
    row->SetSizeHints(this);
}

void AiFormulaDoubleWidget::updateResult() {
    updateCtrls(kDoubleText);
    resolveAndShow(false);
}

void AiFormulaDoubleWidget::resolveAndShow(bool log) {
    // Without a resolve the formula keeps its state and value, and log has no effect.
    if (!m_editable) {
        showResult();
        return;
    }
    resolveAll(log);
}

// Empties only the displayed text. The formula is untouched, so a later showResult brings its
// value back.
void AiFormulaDoubleWidget::clearResult() {
    m_result.clear();
    updateCtrls(kDoubleResult);
}

// The flag also decides whether resolveAndShow resolves. The shown result is not refreshed here.
void AiFormulaDoubleWidget::setEditable(bool editable) {
    m_editable = editable;
    setCtrlsEditable(kDoubleText, editable);
}

AiFormulaXYZWidget::AiFormulaXYZWidget(wxWindow* parent, AiRemoteWindowBase* owner, TNFormula* first,
                                       TirNakParamTrees* values, const TNNumberFormat* format, int labelWidth,
                                       const wxString* labels)
    : AiFormulaFieldBase(parent, owner, first, 3, values, format, kXyzResult) {
    static const char* const defaults[] = {" X", " Y", " Z"};
    buildRow(this, this, first, 3, kXyzNames, kXyzTips, labels, defaults, labelWidth, &m_result, kXyzResult);
}

void AiFormulaXYZWidget::reload() {
    updateCtrls(nullptr);
    updateResult(false);
}

void AiFormulaXYZWidget::updateResult(bool log) {
    resolveAll(log);
}

AiFormulaYZWidget::AiFormulaYZWidget(wxWindow* parent, AiRemoteWindowBase* owner, TNFormula* first,
                                     TirNakParamTrees* values, const TNNumberFormat* format, int labelWidth,
                                     const wxString* labels)
    : AiFormulaFieldBase(parent, owner, first, 2, values, format, kYzResult) {
    static const char* const defaults[] = {" Y", " Z"};
    // Skipping the X entry lines the tips up with the names, so index 0 is Y in both arrays.
    buildRow(this, this, first, 2, kYzNames, kXyzTips + 1, labels, defaults, labelWidth, &m_result, kYzResult);
}

void AiFormulaYZWidget::reload() {
    updateCtrls(nullptr);
    updateResult(false);
}

void AiFormulaYZWidget::updateResult(bool log) {
    resolveAll(log);
}
