// A table of named formulas (parameters), one row each with a comment.
#ifndef TIRNAK_MODEL_TN_PARAMTABLE_H
#define TIRNAK_MODEL_TN_PARAMTABLE_H

#include "ai_string.h"
#include "tn_formula.h"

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

    int m_countParams;
    TNParam* m_params;
};

#endif
