// The formula evaluator: one formula text to one AiValue, variables looked up by name in a value tree and
// every variable used counted in a name set.
#ifndef TIRNAK_MODEL_AI_EQPARSE_H
#define TIRNAK_MODEL_AI_EQPARSE_H

#include "ai_string.h"
#include "model/ai_value.h"

#include <vector>

enum AiEqAtomType {
    AiEqAtom_Unknown = 1,
    AiEqAtom_Value = 2,
    AiEqAtom_String = 3,
    AiEqAtom_Name = 4,
    AiEqAtom_DotOp = 5,
    AiEqAtom_AddOp = 6,
    AiEqAtom_CmpOp = 7,
    AiEqAtom_Separator = 8,
    AiEqAtom_BraceOpen = 9,
    AiEqAtom_BraceClose = 10,
    AiEqAtom_ScopeOpen = 11
};

// One token of the formula, later the value it was reduced to.
class AiEqAtom {
public:
    AiEqAtom() : m_errorCode(AiValueError_None), m_prev(nullptr), m_next(nullptr), m_type(AiEqAtom_Unknown) {}

    AIString m_text; // the characters; a function's name for a scope atom ("(" for a plain bracket)
    AIString m_message;
    int m_errorCode;
    AiEqAtom* m_prev;
    AiEqAtom* m_next;
    int m_type;
    AiValue m_value;
};

enum AiEqFunctionId {
    AiEqFunction_Unknown = 0,
    AiEqFunction_Bracket = 1,
    AiEqFunction_Min,
    AiEqFunction_Max,
    AiEqFunction_Sin,
    AiEqFunction_Cos,
    AiEqFunction_Tan,
    AiEqFunction_ASin,
    AiEqFunction_ACos,
    AiEqFunction_ATan,
    AiEqFunction_Exp,
    AiEqFunction_Ln,
    AiEqFunction_Pow,
    AiEqFunction_Vec2D,
    AiEqFunction_Vec3D
};

struct AiEqFunction {
    int m_id;
    const char* m_name;
    int m_minArgs;
    int m_maxArgs;
};

// The descriptor of a built-in function (names compared case-sensitively), or null.
const AiEqFunction* aiEqFunction(const AIString& name);
// The function's id; 0 for an unknown name.
int aiEqFunctionId(const AIString& name);
// True for the function names other than the plain bracket "(".
bool aiIsEqFunctionName(const AIString& name);
// True for a name that may be defined as a variable: a letter or "_" first, then letters, digits or "_",
// and neither a function name nor M_PI, M_E, true or false.
bool aiIsValidParamName(const AIString& name);

// The arguments of one call.
class AiValueList {
public:
    AiValueList() : m_errorCode(AiValueError_None) {}
    int count() const { return static_cast<int>(m_values.size()); }

    AIString m_message;
    int m_errorCode;
    std::vector<AiValue> m_values;
};

// One evaluation: construct, resolve once, read m_result.
class AiEqParse {
public:
    AiEqParse(const AIString& formula, TNValueTree* values, TNNameSet* usedNames);
    AiEqParse(const char* formula, TNValueTree* values, TNNameSet* usedNames);
    AiEqParse(const AiEqParse&) = delete;
    AiEqParse& operator=(const AiEqParse&) = delete;
    ~AiEqParse();

    // Evaluates; returns AiValueError_None on success, AiValueError_MissingVar when a variable is missing,
    // AiValueError_Failed on any other failure. On failure, appends
    // "Error resolving equation '<formula>': Message '<message>'" to `errorText` when given.
    AiValueError resolve(AIString* errorText);

    AIString m_message;
    int m_errorCode;
    AIString m_formula; // trimmed
    AiEqAtom* m_atomFirst;
    AiEqAtom* m_atomLast;
    TNValueTree* m_valueTree;
    TNNameSet* m_nameSet;
    AiValue m_result;
    // After a missing variable (AiValueError_MissingVar): its name, and the names that were counted before it was met.
    AIString m_missingName;
    std::vector<AIString> m_countedNames; // filled only when a name set is given

private:
    void init();
    void freeAtoms();
    void fail(int code, const AIString& message);
    void failFormat(int code, const char* format, ...)
#if defined(__GNUC__)
        __attribute__((format(printf, 3, 4)))
#endif
        ;
    AiEqAtom* appendAtom(int type, const char* text, int length);
    AiEqAtom* removeAtom(AiEqAtom* atom); // returns the atom after it

    bool nextAtom(int& pos);
    bool splitIntoAtoms();
    bool resolveAtoms();
    bool resolveFromEqString();
    bool resolveInScope(AiEqAtom* scope, AiEqAtom* brace, bool baseScope);
    bool resolveOperators(AiEqAtom* scope, AiEqAtom* brace, int pass);
    bool foldSigns(AiEqAtom* op);
};

#endif
