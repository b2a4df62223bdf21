// A table of named formulas (parameters), one row each with a comment. Rows may refer to each other and to
// the values visible to the table; resolved rows enter a value tree under their names.
#ifndef TIRNAK_MODEL_TN_PARAMTABLE_H
#define TIRNAK_MODEL_TN_PARAMTABLE_H

#include "ai_string.h"
#include "model/ai_value.h"
#include "model/tn_formula.h"

class AiReport;
class AIStringList;
class AIXmlDomTag;

struct TNParam {
    AIString m_name;
    AIString m_comment;
    TNFormula m_formula;
};

class TNParamTable {
public:
    TNParamTable() : m_countParams(0), m_params(nullptr) {}
    TNParamTable(const TNParamTable& other);
    TNParamTable& operator=(const TNParamTable& other);
    ~TNParamTable() { clear(); }

    // The same count empties every row; another count frees the rows and makes max(n, 0) empty ones.
    void resize(int n);
    void clear();
    void setAllStates(int state);
    // The first row bearing the name; an empty name matches nothing.
    TNParam* findParam(const AIString& name) const;
    // Replaces the rows by the default drawing parameters of a draw item kind, unresolved.
    void setDrawItemDefaults(int kind);

    // Reads CountParams and the "TNParam" children (Name, Formula, Comment); rows read are unresolved.
    // A count beyond the children present is cut to them. A CountParams that is not a number throws
    // AIStringException, as the XML tree's int reading does.
    void openFromXml(const AIXmlDomTag* element);
    // CountParams, then one "TNParam" child per row; the caller made the element.
    void saveToXml(AIXmlDomTag* element) const;
    // Appends a table item: No, Name, Formula, Value.
    void buildReport(AiReport* report, const TNNumberFormat* format) const;
    // Logs the rows at TNLogLevel_Info.
    void logParamTable(const char* name) const;

    // One pass against `values` (the variables visible to the table), the rows not seeing each other;
    // `target` is emptied and receives every resolved row. Returns 0 when every row resolved and was entered.
    int resolveToValueTree(TNValueTree* target, TNValueTree* values, AIStringList* log, TNNameSet* usedNames);
    // One pass over the rows in `state`, each against `target` (rows above it already in there); a resolved
    // row with a valid, new name is entered, any other gets TNParam_AmbigousName.
    TNResolveCount resolveRowsWithState(TNValueTree* target, AIStringList* log, int state, TNNameSet* usedNames);
    // Passes over the rows in TNParam_MissVarInFormula until all are resolved (0), an error occurs (the error
    // count) or a pass makes no progress (1). With `markAll` every row is put into that state first.
    int resolveFormulasRecursive(TNValueTree* target, AIStringList* log, bool markAll, TNNameSet* usedNames);

    int m_countParams;
    TNParam* m_params;

private:
    struct PassCache;
    TNResolveCount resolvePass(TNValueTree* target, AIStringList* log, int state, TNNameSet* usedNames,
                               PassCache* cache);
};

#endif
