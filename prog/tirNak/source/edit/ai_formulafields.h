// One-line formula fields: one formula, a point of three (x, y, z) or a pair (y, z), each text edited in place
// in the caller's formulas, with one read-only field showing the resolved values joined by "|".
#ifndef TIRNAK_EDIT_AI_FORMULAFIELDS_H
#define TIRNAK_EDIT_AI_FORMULAFIELDS_H

#include "ai_diatab.h"
#include "ai_remotewindow.h"
#include "ai_string.h"

class AIStringList;
class TirNakParamTrees;
class TNFormula;
class TNNumberFormat;

// Shared part of the fields: the formulas, the values they resolve against and the result text.
class AiFormulaFieldBase : public AiOnSizeWindow, public AiRemoteWindowBase {
public:
    // A change of a formula text empties the result and is passed to the owner.
    void paramChanged(const char* name) override;
    const AIString& getResultText() const { return m_result; }

protected:
    AiFormulaFieldBase(wxWindow* parent, AiRemoteWindowBase* owner, TNFormula* formulas, int count,
                       TirNakParamTrees* values, const TNNumberFormat* format, const char* resultName);
    // Resolves the formulas in order against the values (an invalid tree leaves them all in state 4), joins
    // their value texts with "|" into the result and, when logging, logs the messages of the failed ones.
    void resolveAll(bool log);
    void showResult();

    AiRemoteWindowBase* m_owner;
    TirNakParamTrees* m_values;
    TNFormula* m_formulas;
    int m_count;
    const TNNumberFormat* m_format;
    AIString m_result;
    const char* m_resultName;
};

class AiFormulaDoubleWidget : public AiFormulaFieldBase {
public:
    // No label for an empty text; a label width of 0 or less takes the label's default size.
    AiFormulaDoubleWidget(wxWindow* parent, AiRemoteWindowBase* owner, TNFormula* formula, TirNakParamTrees* values,
                          const TNNumberFormat* format, const wxString& label, int labelWidth);
    // Shows the formula text again, then the result without logging.
    void updateResult();
    // A read-only field shows the stored value; an editable one resolves first.
    void resolveAndShow(bool log);
    void clearResult();
    void setEditable(bool editable);
    bool isEditable() const { return m_editable; }

private:
    bool m_editable;
};

class AiFormulaXYZWidget : public AiFormulaFieldBase {
public:
    // labels: three texts, or null for " X", " Y", " Z"; a label width of 0 or less becomes 12.
    AiFormulaXYZWidget(wxWindow* parent, AiRemoteWindowBase* owner, TNFormula* first, TirNakParamTrees* values,
                       const TNNumberFormat* format, int labelWidth, const wxString* labels = nullptr);
    // Shows the formula texts again, then the results without logging.
    void reload();
    void updateResult(bool log);
};

class AiFormulaYZWidget : public AiFormulaFieldBase {
public:
    // labels: two texts, or null for " Y", " Z"; a label width of 0 or less becomes 12.
    AiFormulaYZWidget(wxWindow* parent, AiRemoteWindowBase* owner, TNFormula* first, TirNakParamTrees* values,
                      const TNNumberFormat* format, int labelWidth, const wxString* labels = nullptr);
    void reload();
    void updateResult(bool log);
};

#endif
