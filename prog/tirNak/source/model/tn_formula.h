// A numeric input as the user entered it: formula text, resolution state and value.
#ifndef TIRNAK_MODEL_TN_FORMULA_H
#define TIRNAK_MODEL_TN_FORMULA_H

#include "ai_string.h"
#include "model/ai_value.h"
#include "model/tn_numberformat.h"

#include <vector>

class AIStringList;
class AIXmlDomTag;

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

// Formula errors and formulas with a missing variable.
struct TNResolveCount {
    TNResolveCount() : m_errors(0), m_missing(0) {}
    TNResolveCount(int errors, int missing) : m_errors(errors), m_missing(missing) {}
    void reset() {
        m_errors = 0;
        m_missing = 0;
    }
    void add(const TNResolveCount& other) {
        m_errors += other.m_errors;
        m_missing += other.m_missing;
    }
    int total() const { return m_errors + m_missing; }

    int m_errors;
    int m_missing;
};

// What a formula with a missing variable waited for: the name, and the names it counted before meeting it.
struct TNMissingVar {
    AIString m_name;
    std::vector<AIString> m_countedNames;
};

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

    // Evaluates the text against the value tree (a blank text is 0). On failure the message - the prefix,
    // the evaluator's error and the state's name - goes to the log list and, when asked, to `message`.
    // Every variable found is counted in `usedNames`. After a missing variable, `missing` (when given) tells
    // which one.
    TNResolveCount resolve(TNValueTree* values, AIStringList* log, const char* prefix, TNNameSet* usedNames,
                           AIString* message = nullptr, TNMissingVar* missing = nullptr);

    // As resolve, for a place in metres stored in that attribute of that element: a value that is not finite or
    // beyond kAiMaxFileCoordinate in size is an error of the formula (TNParam_ErrFormula), as the plain number is
    // when the file is read, and the line that says so names the element and the attribute.
    TNResolveCount resolvePlace(TNValueTree* values, AIStringList* log, const char* prefix, TNNameSet* usedNames,
                                const char* element, const char* attribute, AIString* message = nullptr);

    // State 0: the value by the format ("%lg" without one); otherwise the state's name.
    AIString valueText(const TNNumberFormat* format) const;

    // Three formulas from the attributes FX, FY, FZ (two from FY, FZ) of the first child of that name; a
    // missing attribute gives an empty text; nothing happens without the child.
    static void readXyzFromXml(const AIXmlDomTag* parent, const char* childName, TNFormula& x, TNFormula& y,
                               TNFormula& z);
    static void readYzFromXml(const AIXmlDomTag* parent, const char* childName, TNFormula& y, TNFormula& z);
    static void writeXyzToXml(AIXmlDomTag* parent, const char* childName, const TNFormula& x, const TNFormula& y,
                              const TNFormula& z);
    static void writeYzToXml(AIXmlDomTag* parent, const char* childName, const TNFormula& y, const TNFormula& z);

    AIString m_text;
    int m_state;
    double m_value;
};

#endif
