// A numeric input as the user entered it: formula text, resolution state and value.
#ifndef TIRNAK_MODEL_TN_FORMULA_H
#define TIRNAK_MODEL_TN_FORMULA_H

#include "ai_string.h"

// Formula states; the rows of parameter tables use the same numbers.
enum TNParamState {
    TNParam_Ok = 0,
    TNParam_ErrFormula = 1,
    TNParam_AmbigousName = 2,
    TNParam_MissVarInFormula = 3,
    TNParam_UnknownErr = 4
};

// The state's name; "undefined" for any other value.
const char* tnParamStateName(int state);

class TNFormula {
public:
    TNFormula() : m_state(TNParam_UnknownErr), m_value(0.0) {}
    explicit TNFormula(const char* text) : m_text(text), m_state(TNParam_UnknownErr), m_value(0.0) {}

    // Empty text, not resolved.
    void reset() {
        m_text.clear();
        m_state = TNParam_UnknownErr;
        m_value = 0.0;
    }

    AIString m_text;
    int m_state;
    double m_value;
};

#endif
