/*
 * Evaluates a formula text such as "2 * max(a, 3)" to a typed value: int, float, bool, text or
 * array. resolve() is the entry; the text is cut into a doubly linked list of atoms, names and
 * numbers receive their values, and the scopes are then reduced innermost first until one atom
 * holds the result. Within a scope the operators "*" and "/" go first, then "+" and "-", then
 * comparisons, and the remaining values become a function's arguments. Helpers return false on
 * failure, with the code and message kept in the parser.
 */
#include "model/ai_eqparse.h"

#include "ai_typednumber.h"

#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <utility>

namespace {

const double kPi = 3.141592653589793;
const double kE = 2.718281828459045;

// One row per function: id, name, least and greatest number of arguments. The plain bracket is a
// function of one argument named "(", so that resolveInScope() reduces a bracketed term and a
// function call by the same code.
const AiEqFunction kFunctions[] = {
    {AiEqFunction_Bracket, "(", 1, 1},   {AiEqFunction_Min, "min", 2, 2},     {AiEqFunction_Max, "max", 2, 2},
    {AiEqFunction_Sin, "sin", 1, 1},     {AiEqFunction_Cos, "cos", 1, 1},     {AiEqFunction_Tan, "tan", 1, 1},
    {AiEqFunction_ASin, "asin", 1, 1},   {AiEqFunction_ACos, "acos", 1, 1},   {AiEqFunction_ATan, "atan", 1, 1},
    {AiEqFunction_Exp, "exp", 1, 1},     {AiEqFunction_Ln, "ln", 1, 1},       {AiEqFunction_Pow, "pow", 2, 2},
    {AiEqFunction_Vec2D, "Vec2D", 2, 2}, {AiEqFunction_Vec3D, "Vec3D", 3, 3},
};

// The collection of arguments stops here; no function takes more than three.
const int kMaxArguments = 1000;

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
// Bytes from 0x80 up count as blanks, so a UTF-8 no-break space between atoms is skipped, and so
// is any other non-ASCII character outside a quoted text. The cast is needed because char may be
// signed, which would make those bytes negative.
bool isSpaceByte(char ch) {
    unsigned char c = static_cast<unsigned char>(ch);
    return c == 9 || c == 10 || c == 11 || c == 13 || c == 32 || c >= 0x80;
}

// Where the number atom that begins at `pos` ends: digits and points, an exponent letter with its sign.
int numberAtomEnd(const char* s, int pos, int length) {
    // Only finds the extent; whether the text is a number is decided by setFromText(). In "2e-3+1"
    // the sign after the e is taken in with it and the end is 4, before the plus.
    int end = pos;
    while (end < length) {
        const char d = s[end];
        if (d == 'e' || d == 'E') {
            end += (end + 1 < length && (s[end + 1] == '+' || s[end + 1] == '-')) ? 2 : 1;
            continue;
        }
        if (!isDigit(d) && d != '.')
            break;
        ++end;
    }
    return end;
}

// ---- operands ----------------------------------------------------------------------------------------------

// A bool takes part in arithmetic as the int 0 or 1.
int operandType(const AiValue& v) {
    return v.m_type == AiValue_Bool ? AiValue_Int : v.m_type;
}
int intOf(const AiValue& v) {
    return v.m_type == AiValue_Bool ? v.m_bool : v.m_int;
}
double floatOf(const AiValue& v) {
    return v.m_type == AiValue_Float ? v.m_float : static_cast<double>(intOf(v));
}
bool isNumber(int type) {
    return type == AiValue_Int || type == AiValue_Float;
}

// An int result that leaves the int range becomes a float instead of overflowing.
void setIntOrFloat(AiValue& out, int64_t v) {
    if (v >= INT_MIN && v <= INT_MAX)
        out.setInt(static_cast<int>(v));
    else
        out.setFloat(static_cast<double>(v));
}

// What the three operator functions share: true with the result in `out`, or false with the reason
// in `message`. The operands may be moved from, so the caller must not rely on them after the
// call.
typedef bool (*OperatorFunction)(const AIString& op, AiValue& prev, AiValue& next, AiValue& out, AIString& message);

bool failWith(AIString& message, const char* text) {
    message = text;
    return false;
}

// Handles "*" and "/". Two ints are tried before numbers in general, since those go to float; two
// arrays give a scalar product, so (1, 2) * (3, 4) is the float 11, and an array with a number is
// scaled. A bool counts as 0 or 1, so true * 3 is the int 3.
bool resolveDotOperator(const AIString& op, AiValue& prev, AiValue& next, AiValue& out, AIString& message) {
    if (prev.isVoid())
        return failWith(message, "AiEqAtom::resolveDotOperator: prevVal or next is void");
    if (prev.m_type == AiValue_String || next.m_type == AiValue_String)
        return failWith(message, "AiEqAtom::resolveDotOperator: prevVal or nextVal is String");
    const bool divide = op == "/";
    if (divide && (prev.m_type == AiValue_Array || next.m_type == AiValue_Array))
        return failWith(message, "AiEqAtom::resolveDotOperator: division not allowed for arrays");
    const int pt = operandType(prev);
    const int nt = operandType(next);
    if (pt == AiValue_Int && nt == AiValue_Int) {
        // 64 bits hold the product of any two ints, so the range is checked after the
        // multiplication: 100000 * 100000 comes out as the float 1e10.
        const int64_t a = intOf(prev);
        const int64_t b = intOf(next);
        if (!divide) {
            setIntOrFloat(out, a * b);
            return true;
        }
        if (b == 0)
            return failWith(message, "AiEqAtom::resolveDotOperator: int div by zero");
        // Division of ints cuts towards zero: 7 / 2 is 3 and -7 / 2 is -3. INT_MIN / -1 fits in 64
        // bits and becomes a float.
        setIntOrFloat(out, a / b);
        return true;
    }
    if (pt == AiValue_Array && nt == AiValue_Array) {
        if (prev.m_maxArr != next.m_maxArr)
            return failWith(message, "AiEqAtom::resolveDotOperator: prevVal.m_maxArr != nextVal.m_maxArr");
        double sum = 0.0;
        for (int i = 0; i < prev.m_maxArr; ++i)
            sum += prev.m_array[i] * next.m_array[i];
        out.setFloat(sum);
        return true;
    }
    if (isNumber(pt) && isNumber(nt)) {
        const double a = floatOf(prev);
        const double b = floatOf(next);
        if (!divide) {
            out.setFloat(a * b);
            return true;
        }
        if (std::fabs(b) < 1e-60)
            return failWith(message, "AiEqAtom::resolveDotOperator: float div by zero");
        out.setFloat(a / b);
        return true;
    }
    if ((isNumber(pt) && nt == AiValue_Array) || (pt == AiValue_Array && isNumber(nt))) {
        AiValue& array = pt == AiValue_Array ? prev : next;
        const double factor = floatOf(pt == AiValue_Array ? next : prev);
        // The array operand is reused instead of copied; the message and error code it may bring
        // along are reset, as the result is a new value.
        out = std::move(array);
        out.m_message.clear();
        out.m_errorCode = AiValueError_None;
        for (int i = 0; i < out.m_maxArr; ++i)
            out.m_array[i] *= factor;
        return true;
    }
    return failWith(message, "AiEqAtom::resolveDotOperator: not managed");
}

// Applies a leading sign and may consume `next`. A bool is inverted logically, so -true is false,
// while in 1 - true it counts as the int 1. The 64-bit negation lets -INT_MIN become a float.
void applySign(bool negate, AiValue& next, AiValue& out) {
    if (!negate) {
        out = std::move(next);
        return;
    }
    switch (next.m_type) {
        case AiValue_Int:
            setIntOrFloat(out, -static_cast<int64_t>(next.m_int));
            break;
        case AiValue_Float:
            out.setFloat(-next.m_float);
            break;
        case AiValue_Bool:
            out.setBool(!next.m_bool);
            break;
        case AiValue_Array:
            out = std::move(next);
            for (int i = 0; i < out.m_maxArr; ++i)
                out.m_array[i] = -out.m_array[i];
            break;
        default:
            out = std::move(next);
            break;
    }
}

// Appends with a doubling capacity, so that long chains of "+" on a text stay linear.
void appendGrowing(AIString& s, const char* bytes, int n) {
    if (n <= 0)
        return;
    // With length 10, capacity 16 and 8 more bytes, 18 does not fit, 19 would do and 32 is
    // reserved. The sums are 64-bit so that doubling a large capacity cannot overflow.
    if (static_cast<int64_t>(s.getLength()) + n >= s.getCapacity()) {
        int64_t want = static_cast<int64_t>(s.getLength()) + n + 1;
        int64_t doubled = static_cast<int64_t>(s.getCapacity()) * 2;
        int64_t target = doubled > want ? doubled : want;
        if (target > AISTRING_MAX_LENGTH_ALLOWED - 256)
            target = want; // let the string itself report a text that is too long
        s.reserve(static_cast<int>(target > INT_MAX ? INT_MAX : target));
    }
    s.append(bytes, n);
}

// Handles "+" and "-", both between operands and as a leading sign; a void `prev` marks the
// latter. With a text on the left, "+" appends the right operand as text, so "a" + 1 is "a1",
// while 1 + "a" is refused. Arrays are added element by element and must have equal lengths.
bool resolveAddOperator(const AIString& op, AiValue& prev, AiValue& next, AiValue& out, AIString& message) {
    const bool minus = op == "-";
    if (prev.isVoid()) {
        applySign(minus, next, out);
        return true;
    }
    if (prev.m_type == AiValue_String) {
        if (minus)
            return failWith(message, "AiEqAtom::resolveAddOperator: string operator '-' not defined");
        char buffer[64];
        const char* add = buffer;
        int n = 0;
        switch (next.m_type) {
            case AiValue_String:
                add = next.m_string.text();
                n = next.m_string.getLength();
                break;
            case AiValue_Int:
                n = std::snprintf(buffer, sizeof(buffer), "%d", next.m_int);
                break;
            case AiValue_Float:
                // %lg writes six significant digits: 0.1234567 is appended as 0.123457.
                n = std::snprintf(buffer, sizeof(buffer), "%lg", next.m_float);
                break;
            case AiValue_Bool:
                add = next.m_bool ? "true" : "false";
                n = static_cast<int>(std::strlen(add));
                break;
            default:
                return failWith(message,
                                "AiEqAtom::resolveAddOperator: string operator + not allowed with chosen types");
        }
        if (n < 0)
            n = 0;
        // snprintf returns the length the full text would have had, so the count is limited to
        // what the buffer holds. Texts that do not come from the buffer keep their length.
        if (n >= static_cast<int>(sizeof(buffer)) && add == buffer)
            n = static_cast<int>(sizeof(buffer)) - 1;
        AIString text;
        text.swap(prev.m_string); // the operand is consumed: no copy of a growing text
        appendGrowing(text, add, n);
        out.takeString(text);
        return true;
    }
    const int pt = operandType(prev);
    const int nt = operandType(next);
    if (pt == AiValue_Int && nt == AiValue_Int) {
        const int64_t a = intOf(prev);
        const int64_t b = intOf(next);
        setIntOrFloat(out, minus ? a - b : a + b);
        return true;
    }
    if (isNumber(pt) && isNumber(nt)) {
        out.setFloat(minus ? floatOf(prev) - floatOf(next) : floatOf(prev) + floatOf(next));
        return true;
    }
    if (pt == AiValue_Array && nt == AiValue_Array) {
        if (prev.m_maxArr != next.m_maxArr) {
            char buffer[160];
            std::snprintf(buffer, sizeof(buffer),
                          "AiEqAtom::resolveAddOperator: prevVal.m_maxArr (%d) != nextVal.m_maxArr (%d)", prev.m_maxArr,
                          next.m_maxArr);
            return failWith(message, buffer);
        }
        out = std::move(prev);
        out.m_message.clear();
        out.m_errorCode = AiValueError_None;
        for (int i = 0; i < out.m_maxArr; ++i)
            out.m_array[i] = minus ? out.m_array[i] - next.m_array[i] : out.m_array[i] + next.m_array[i];
        return true;
    }
    return failWith(message, "AiEqAtom::resolveAddOperator: not managed");
}

// Derives six comparisons from "equal" and "less". That holds only where one value is less than,
// equal to or greater than the other, so ints and texts come here and floats do not: a NaN would
// count as greater.
bool compareResult(const AIString& op, bool equal, bool less, bool& result, bool& handled) {
    handled = true;
    if (op == "==")
        result = equal;
    else if (op == "!=")
        result = !equal;
    else if (op == "<")
        result = less;
    else if (op == ">")
        result = !equal && !less;
    else if (op == "<=")
        result = equal || less;
    else if (op == ">=")
        result = !less;
    else
        handled = false;
    return handled;
}

// Arrays meet only arrays and texts only texts; two arrays or two bools know just == and !=.
// Otherwise numbers are compared, with a bool as 0 or 1. As results are bools, 3 > 2 > 1 is worked
// out as true > 1, which is 1 > 1 and false.
bool resolveCmpOperator(const AIString& op, AiValue& prev, AiValue& next, AiValue& out, AIString& message) {
    if (prev.isVoid())
        return failWith(message, "AiEqAtom::resolveCmpOperator: prevVal or next is void");
    const bool isEq = op == "==";
    const bool isNe = op == "!=";
    if (prev.m_type == AiValue_Array || next.m_type == AiValue_Array) {
        if (prev.m_type != AiValue_Array || next.m_type != AiValue_Array)
            return failWith(message, "AiEqAtom::resolveCmpOperator: unhandled operator with arrays mixed with other");
        if (prev.m_maxArr != next.m_maxArr) {
            char buffer[160];
            std::snprintf(buffer, sizeof(buffer),
                          "AiEqAtom::resolveCmpOperator: prevVal.m_maxArr (%d) != nextVal.m_maxArr (%d)", prev.m_maxArr,
                          next.m_maxArr);
            return failWith(message, buffer);
        }
        if (!isEq && !isNe)
            return failWith(message, "AiEqAtom::resolveCmpOperator: unhandled operator with arrays");
        bool equal = true;
        for (int i = 0; i < prev.m_maxArr && equal; ++i)
            equal = prev.m_array[i] == next.m_array[i];
        out.setBool(isEq ? equal : !equal);
        return true;
    }
    bool result = false;
    bool handled = false;
    if (prev.m_type == AiValue_String || next.m_type == AiValue_String) {
        if (prev.m_type != AiValue_String || next.m_type != AiValue_String)
            return failWith(message, "AiEqAtom::resolveCmpOperator: unhandled operator with strings mixed with other");
        compareResult(op, prev.m_string == next.m_string, prev.m_string < next.m_string, result, handled);
    } else if (prev.m_type == AiValue_Bool && next.m_type == AiValue_Bool) {
        if (!isEq && !isNe)
            return failWith(message, "AiEqAtom::resolveCmpOperator: not managed with booleans");
        result = isEq ? prev.m_bool == next.m_bool : prev.m_bool != next.m_bool;
        handled = true;
    } else if (operandType(prev) == AiValue_Int && operandType(next) == AiValue_Int) {
        compareResult(op, intOf(prev) == intOf(next), intOf(prev) < intOf(next), result, handled);
    } else if (isNumber(operandType(prev)) && isNumber(operandType(next))) {
        const double a = floatOf(prev);
        const double b = floatOf(next);
        // Direct comparisons, so that a NaN makes "!=" true and every other comparison false.
        handled = true;
        if (isEq)
            result = a == b;
        else if (isNe)
            result = a != b;
        else if (op == "<")
            result = a < b;
        else if (op == ">")
            result = a > b;
        else if (op == "<=")
            result = a <= b;
        else if (op == ">=")
            result = a >= b;
        else
            handled = false;
    }
    if (!handled)
        return failWith(message, "AiEqAtom::resolveCmpOperator: not managed");
    out.setBool(result);
    return true;
}

// ---- functions ---------------------------------------------------------------------------------------------

bool numberArgument(const AiValue& v) {
    // A bool is not taken as a number here, unlike in arithmetic, so sin(true) fails.
    return v.m_type == AiValue_Int || v.m_type == AiValue_Float;
}

double numberOf(const AiValue& v) {
    return v.m_type == AiValue_Int ? static_cast<double>(v.m_int) : v.m_float;
}

// Expects the argument count to be checked against the table already, as resolveInScope() does,
// and may move or convert the arguments. A failure is returned as an AiValue built from a message;
// the caller finds it by the error code.
AiValue getValueByFunction(int id, std::vector<AiValue>& args) {
    AiValue out;
    switch (id) {
        case AiEqFunction_Bracket:
            return std::move(args[0]);
        case AiEqFunction_Min:
        case AiEqFunction_Max: {
            AiValue& a = args[0];
            AiValue& b = args[1];
            // Two ints keep the result an int; when the types differ, an int is made a float
            // first, so min(2, 3.5) is the float 2.
            if (a.m_type != b.m_type) {
                if (a.m_type == AiValue_Int)
                    a.setFloat(a.m_int);
                if (b.m_type == AiValue_Int)
                    b.setFloat(b.m_int);
            }
            const bool wantMin = id == AiEqFunction_Min;
            if (a.m_type == AiValue_Int) {
                int v = wantMin ? (b.m_int < a.m_int ? b.m_int : a.m_int) : (b.m_int > a.m_int ? b.m_int : a.m_int);
                out.setInt(v);
            } else {
                double x = a.m_float;
                double y = b.m_float;
                out.setFloat(wantMin ? (y < x ? y : x) : (y > x ? y : x));
            }
            return out;
        }
        case AiEqFunction_Sin:
        case AiEqFunction_Cos:
        case AiEqFunction_Tan:
        case AiEqFunction_ASin:
        case AiEqFunction_ACos:
        case AiEqFunction_ATan:
        case AiEqFunction_Exp:
        case AiEqFunction_Ln: {
            // Indexed by id - AiEqFunction_Sin, so this order has to follow the ids from Sin to
            // Ln, without gaps.
            static const char* const names[] = {"globalSin",  "globalCos",  "globalTan", "globalASin",
                                                "globalACos", "globalATan", "globalExp", "globalLn"};
            const char* name = names[id - AiEqFunction_Sin];
            if (!numberArgument(args[0]))
                return AiValue("%s: void Data", name);
            const double x = numberOf(args[0]);
            switch (id) {
                case AiEqFunction_Sin:
                    out.setFloat(std::sin(x));
                    break;
                case AiEqFunction_Cos:
                    out.setFloat(std::cos(x));
                    break;
                case AiEqFunction_Tan: {
                    const double c = std::cos(x);
                    if (std::fabs(c) < 1e-60)
                        return AiValue("globalTan: infinite (div by 0)");
                    out.setFloat(std::sin(x) / c);
                    break;
                }
                case AiEqFunction_ASin:
                    // std::asin gives NaN outside -1..1; the test gives a message instead.
                    if (std::fabs(x) > 1.0)
                        return AiValue("globalASin: undefined, |val| > 1");
                    out.setFloat(std::asin(x));
                    break;
                case AiEqFunction_ACos:
                    if (std::fabs(x) > 1.0)
                        return AiValue("globalACos: undefined, |val| > 1");
                    out.setFloat(std::acos(x));
                    break;
                case AiEqFunction_ATan:
                    out.setFloat(std::atan(x));
                    break;
                case AiEqFunction_Exp:
                    out.setFloat(std::exp(x));
                    break;
                // Only Ln is left here, as the outer labels admit just the eight ids.
                default:
                    if (x <= 0.0)
                        return AiValue("globalLn: val <= 0");
                    out.setFloat(std::log(x));
                    break;
            }
            return out;
        }
        case AiEqFunction_Pow:
            if (!numberArgument(args[0]) || !numberArgument(args[1]))
                return AiValue("globalPow: void Data");
            out.setFloat(std::pow(numberOf(args[0]), numberOf(args[1])));
            return out;
        case AiEqFunction_Vec2D:
        case AiEqFunction_Vec3D: {
            double v[3] = {0.0, 0.0, 0.0};
            // The table fixes the count at 2 for Vec2D and 3 for Vec3D, so n is also the length of
            // the array. Ints are stored as doubles: Vec2D(1, 2) becomes (1.0, 2.0).
            const int n = static_cast<int>(args.size());
            for (int i = 0; i < n && i < 3; ++i) {
                if (!numberArgument(args[i]))
                    return AiValue("globalVec2D: void Data");
                v[i] = numberOf(args[i]);
            }
            return AiValue(v, n < 3 ? n : 3);
        }
        default:
            return AiValue("getValueByFunction: unknown function");
    }
}

} // namespace

// ---- names -------------------------------------------------------------------------------------------------

const AiEqFunction* aiEqFunction(const AIString& name) {
    for (const AiEqFunction& f : kFunctions)
        if (name == f.m_name)
            return &f;
    return nullptr;
}

int aiEqFunctionId(const AIString& name) {
    const AiEqFunction* f = aiEqFunction(name);
    return f ? f->m_id : AiEqFunction_Unknown;
}

bool aiIsEqFunctionName(const AIString& name) {
    int id = aiEqFunctionId(name);
    return id != AiEqFunction_Unknown && id != AiEqFunction_Bracket;
}

// Accepts letters, digits and "_", with no digit in front and no function's name. A dot is
// refused, although splitIntoAtoms() joins dotted names: a_1 passes, 1a and a.b do not.
bool aiIsValidParamName(const AIString& name) {
    if (name.isBlank())
        return false;
    const char first = name.charAt(0);
    if (!isLetter(first) && first != '_')
        return false;
    for (int i = 0; i < name.getLength(); ++i) {
        const char c = name.charAt(i);
        if (!isLetter(c) && !isDigit(c) && c != '_')
            return false;
    }
    if (aiIsEqFunctionName(name))
        return false;
    // resolveAtoms() asks the value tree before it tries these four words, so a parameter of that
    // name would hide the constant.
    return !(name == "M_PI" || name == "M_E" || name == "true" || name == "false");
}

// ---- the parser --------------------------------------------------------------------------------------------

AiEqParse::AiEqParse(const AIString& formula, TNValueTree* values, TNNameSet* usedNames)
    : m_errorCode(AiValueError_None), m_formula(formula), m_atomFirst(nullptr), m_atomLast(nullptr),
      m_valueTree(values), m_nameSet(usedNames) {
    // Trimmed once here, since resolveFromEqString() looks for a sign or digit at the very first
    // character. The value tree and the name set are only pointed to: both may be null, and the
    // destructor frees neither.
    m_formula.trim();
}

AiEqParse::AiEqParse(const char* formula, TNValueTree* values, TNNameSet* usedNames)
    : AiEqParse(AIString(formula), values, usedNames) {}

AiEqParse::~AiEqParse() {
    freeAtoms();
}

// Leaves an empty list, so it may run twice: at the end of resolve() and again in the destructor.
void AiEqParse::freeAtoms() {
    while (m_atomFirst) {
        AiEqAtom* next = m_atomFirst->m_next;
        delete m_atomFirst;
        m_atomFirst = next;
    }
    m_atomLast = nullptr;
}

void AiEqParse::fail(int code, const AIString& message) {
    m_errorCode = code;
    m_message = message;
}

void AiEqParse::failFormat(int code, const char* format, ...) {
    char buffer[1024];
    va_list args;
    va_start(args, format);
    // The text is formatted before m_message is cleared, so an argument may point into the old
    // message. vsnprintf returns the untruncated length, hence the limit of 1023 bytes below.
    int n = std::vsnprintf(buffer, sizeof(buffer), format, args);
    va_end(args);
    m_errorCode = code;
    m_message.clear();
    if (n > 0)
        m_message.append(buffer, n > 1023 ? 1023 : n);
}

AiEqAtom* AiEqParse::appendAtom(int type, const char* text, int length) {
    AiEqAtom* atom = new AiEqAtom;
    atom->m_type = type;
    atom->m_text.append(text, length);
    atom->m_prev = m_atomLast;
    if (m_atomLast)
        m_atomLast->m_next = atom;
    else
        m_atomFirst = atom;
    m_atomLast = atom;
    return atom;
}

// Unlinks and deletes the atom and returns the one after it, so that a walk can go on; other
// pointers to the removed atom are dead afterwards.
AiEqAtom* AiEqParse::removeAtom(AiEqAtom* atom) {
    AiEqAtom* next = atom->m_next;
    if (atom->m_prev)
        atom->m_prev->m_next = next;
    else
        m_atomFirst = next;
    if (next)
        next->m_prev = atom->m_prev;
    else
        m_atomLast = atom->m_prev;
    delete atom;
    return next;
}

// Runs the whole evaluation and turns string exceptions and a lack of memory into an ordinary
// error. `errorText` may be null; otherwise the report is appended to what it already holds. The
// atoms are freed on success and failure alike, which is why the result, the message and the
// missing name are kept in the parser itself.
AiValueError AiEqParse::resolve(AIString* errorText) {
    try {
        resolveFromEqString();
    } catch (const AIStringException& e) {
        failFormat(AiValueError_Failed, "%s", e.getMessage());
    } catch (const std::bad_alloc&) {
        failFormat(AiValueError_Failed, "AiEqParse::resolve: out of memory");
    }
    freeAtoms();
    if (m_errorCode != AiValueError_None && errorText) {
        errorText->append("Error resolving equation '");
        errorText->append(m_formula);
        errorText->append("': Message '");
        errorText->append(m_message);
        errorText->append("'");
    }
    return static_cast<AiValueError>(m_errorCode);
}

// Appends one atom and moves `pos` behind it; false at the end of the text or at a zero byte.
// Whether the atom fits its neighbours is not asked here.
bool AiEqParse::nextAtom(int& pos) {
    const char* s = m_formula.text();
    const int length = m_formula.getLength();
    while (pos < length && s[pos] != 0 && isSpaceByte(s[pos]))
        ++pos;
    if (pos >= length || s[pos] == 0)
        return false;
    const int start = pos;
    const char c = s[pos];
    const char after = pos + 1 < length ? s[pos + 1] : 0;
    // Tested before the single characters, or "<=" would become "<" and a stray "=". A lone "=" or
    // "!" matches nothing and ends as an unknown atom.
    if ((c == '!' || c == '<' || c == '=' || c == '>') && after == '=') {
        appendAtom(AiEqAtom_CmpOp, s + start, 2);
        pos += 2;
        return true;
    }
    // The atom holds the text without its quotes. There is no escape character, and a text without
    // a closing quote runs to the end of the formula.
    if (c == '"') {
        int end = pos + 1;
        while (end < length && s[end] != 0 && s[end] != '"')
            ++end;
        appendAtom(AiEqAtom_String, s + start + 1, end - start - 1);
        pos = (end < length && s[end] == '"') ? end + 1 : end;
        return true;
    }
    int type = 0;
    switch (c) {
        case '(':
            type = AiEqAtom_BraceOpen;
            break;
        case ')':
            type = AiEqAtom_BraceClose;
            break;
        case '*':
        case '/':
            type = AiEqAtom_DotOp;
            break;
        case '+':
        case '-':
            type = AiEqAtom_AddOp;
            break;
        case ',':
            type = AiEqAtom_Separator;
            break;
        case '<':
        case '>':
            type = AiEqAtom_CmpOp;
            break;
        default:
            break;
    }
    if (type != 0) {
        appendAtom(type, s + start, 1);
        pos += 1;
        return true;
    }
    // A lone "." also becomes a value atom; splitIntoAtoms() relies on this to join a.b.
    if (isDigit(c) || c == '.') {
        const int end = numberAtomEnd(s, pos, length);
        appendAtom(AiEqAtom_Value, s + start, end - start);
        pos = end;
        return true;
    }
    if (isLetter(c) || c == '_') {
        int end = pos;
        while (end < length && (isLetter(s[end]) || isDigit(s[end]) || s[end] == '_'))
            ++end;
        appendAtom(AiEqAtom_Name, s + start, end - start);
        pos = end;
        return true;
    }
    // Kept as an atom without a value, so that the formula fails later instead of the character
    // being dropped: "2 # 3" ends in "too many parameters", as the bracket around it takes one
    // argument.
    appendAtom(AiEqAtom_Unknown, s + start, 1);
    pos += 1;
    return true;
}

bool AiEqParse::splitIntoAtoms() {
    // The added outer bracket makes the formula itself a scope: 1 + 2 becomes ( 1 + 2 ) and is
    // reduced like any other bracket.
    appendAtom(AiEqAtom_BraceOpen, "(", 1);
    int pos = 0;
    while (nextAtom(pos)) {
    }
    appendAtom(AiEqAtom_BraceClose, ")", 1);

    // name . name . name ... becomes one name; the joined text is built once for the whole run.
    for (AiEqAtom* atom = m_atomFirst; atom; atom = atom->m_next) {
        if (atom->m_type != AiEqAtom_Name)
            continue;
        // Finds the run first: for a.b.c `end` stops at c and total is 5. Blanks were dropped by
        // nextAtom(), so a . b gives the same name as a.b.
        int total = atom->m_text.getLength();
        AiEqAtom* end = atom;
        while (end->m_next && end->m_next->m_type == AiEqAtom_Value && end->m_next->m_text == "." &&
               end->m_next->m_next && end->m_next->m_next->m_type == AiEqAtom_Name) {
            end = end->m_next->m_next;
            total += 1 + end->m_text.getLength();
        }
        if (end == atom)
            continue;
        atom->m_text.reserve(total + 1);
        // The atom after the run stays in the list and marks where to stop; `end` itself is
        // deleted by the loop.
        AiEqAtom* stop = end->m_next;
        while (atom->m_next != stop) {
            AiEqAtom* dot = atom->m_next;
            AiEqAtom* name = dot->m_next;
            atom->m_text.append('.');
            atom->m_text.append(name->m_text);
            removeAtom(dot);
            removeAtom(name);
        }
    }
    return true;
}

// Gives the operand atoms their values and turns opening brackets into scopes. A scope's text is
// its function's name, or "(" for a plain bracket. The first number that cannot be read or name
// that is not known ends the walk.
bool AiEqParse::resolveAtoms() {
    for (AiEqAtom* atom = m_atomFirst; atom; atom = atom->m_next) {
        switch (atom->m_type) {
            case AiEqAtom_Value:
                if (!atom->m_value.setFromText(atom->m_text.text())) {
                    failFormat(AiValueError_Failed, "void number '%s'", atom->m_text.text());
                    atom->m_message = m_message;
                    atom->m_errorCode = m_errorCode;
                    return false;
                }
                break;
            case AiEqAtom_String:
                atom->m_value.takeString(atom->m_text);
                break;
            case AiEqAtom_Name: {
                // A name before a bracket opens a scope, known or not; an unknown one is reported
                // by resolveInScope(). The bracket atom goes, as the name atom takes its place.
                if (atom->m_next && atom->m_next->m_type == AiEqAtom_BraceOpen) {
                    atom->m_type = AiEqAtom_ScopeOpen;
                    removeAtom(atom->m_next);
                    break;
                }
                AiValue* found = m_valueTree ? m_valueTree->getObjectByLabel(atom->m_text) : nullptr;
                if (found) {
                    // Copied, because the operators later move values out of the atoms and the
                    // tree has to keep its own.
                    atom->m_value = *found;
                    atom->m_type = AiEqAtom_Value;
                    // Counted per occurrence: a + a counts a twice.
                    if (m_nameSet) {
                        aiCountName(m_nameSet, atom->m_text);
                        m_countedNames.push_back(atom->m_text);
                    }
                } else if (atom->m_text == "M_PI") {
                    atom->m_value.setFloat(kPi);
                    atom->m_type = AiEqAtom_Value;
                } else if (atom->m_text == "M_E") {
                    atom->m_value.setFloat(kE);
                    atom->m_type = AiEqAtom_Value;
                } else if (atom->m_text == "true" || atom->m_text == "false") {
                    atom->m_value.setBool(atom->m_text == "true");
                    atom->m_type = AiEqAtom_Value;
                } else {
                    // The separate code and m_missingName let a caller tell a missing variable
                    // from a malformed formula and learn its name.
                    failFormat(AiValueError_MissingVar, "missing variable '%s'", atom->m_text.text());
                    m_missingName = atom->m_text;
                    atom->m_message = m_message;
                    atom->m_errorCode = m_errorCode;
                    return false;
                }
                break;
            }
            case AiEqAtom_BraceOpen:
                atom->m_type = AiEqAtom_ScopeOpen;
                break;
            default:
                break;
        }
    }
    return true;
}

// Tries two short ways for a formula that is a single number, then builds the atoms, checks the
// brackets and reduces scope by scope. Whenever it returns false, the reason has been set by
// fail() or failFormat().
bool AiEqParse::resolveFromEqString() {
    m_result.clear();
    if (m_formula.isBlank()) {
        fail(AiValueError_Failed, "AiEqParse::resolveFromEqString: contents only whitespace");
        return false;
    }
    // A formula that is one number typed with a decimal comma ("12,5"), as desktops in many languages write it, is
    // that number; a comma anywhere else separates a function's arguments.
    const char* text = m_formula.text();
    double typed = 0.0;
    if (std::strchr(text, ',') && aiReadTypedDouble(text, &typed)) {
        m_result.setFloat(typed);
        return true;
    }
    // A formula that is one number, signed or not, as most are, is read and signed as its atoms would be, without
    // building any atoms.
    const int length = m_formula.getLength();
    const int digits = (text[0] == '-' || text[0] == '+') ? 1 : 0;
    // The number has to reach the end of the formula: in "-5+2" it ends at 2 of 4, so the atoms
    // are used.
    if ((isDigit(text[digits]) || text[digits] == '.') && numberAtomEnd(text, digits, length) == length) {
        AiValue number;
        // A text that setFromText() refuses goes on to the atoms, where resolveAtoms() reports it
        // as a void number.
        if (number.setFromText(text + digits)) {
            applySign(text[0] == '-', number, m_result);
            return true;
        }
    }
    splitIntoAtoms();
    if (!resolveAtoms())
        return false;
    if (!m_atomFirst) {
        fail(AiValueError_Failed, "AiEqParse::resolveFromEqString: !m_atomFirst");
        return false;
    }
    if (m_atomFirst->m_type != AiEqAtom_ScopeOpen) {
        fail(AiValueError_Failed, "AiEqParse::resolveFromEqString: !atom || atom->m_type != AiEqAtom_ScopeOpen");
        return false;
    }
    if (!m_atomFirst->m_next) {
        fail(AiValueError_Failed, "AiEqParse::resolveFromEqString: !atom->m_next");
        return false;
    }

    // A bracket left open anywhere is reported as such, before any scope is reduced.
    int depth = 0;
    // Follows the outer bracket until it closes. "(1+2" leaves depth 1 and fails here; in "1)+2"
    // the outer bracket closes early, the loop ends with depth 0, and the surplus is found by
    // resolveInScope() on the base scope.
    for (AiEqAtom* atom = m_atomFirst; atom && (atom == m_atomFirst || depth > 0); atom = atom->m_next) {
        if (atom->m_type == AiEqAtom_ScopeOpen)
            ++depth;
        else if (atom->m_type == AiEqAtom_BraceClose)
            --depth;
    }
    if (depth > 0) {
        fail(AiValueError_Failed, "AiEqParse::resolveInScope: !atom");
        return false;
    }

    // Scopes are reduced innermost first, each when its closing bracket is reached. An explicit stack keeps
    // any depth of nesting off the call stack, and every atom is visited in its own scope only.
    std::vector<AiEqAtom*> open;
    open.push_back(m_atomFirst);
    AiEqAtom* atom = m_atomFirst->m_next;
    for (;;) {
        if (!atom) {
            fail(AiValueError_Failed, "AiEqParse::resolveInScope: !atom");
            return false;
        }
        if (atom->m_type == AiEqAtom_ScopeOpen) {
            open.push_back(atom);
            atom = atom->m_next;
            continue;
        }
        if (atom->m_type != AiEqAtom_BraceClose) {
            atom = atom->m_next;
            continue;
        }
        // For 2 * (3 + 4) the inner bracket closes first and its scope atom becomes 7; the walk
        // goes on behind it, and the outer bracket then computes 2 * 7 = 14.
        AiEqAtom* scope = open.back();
        open.pop_back();
        if (!resolveInScope(scope, atom, open.empty()))
            return false;
        if (open.empty())
            break;
        // The closing bracket's atom has been deleted by resolveInScope(), so the walk continues
        // from the scope, which stays in the list.
        atom = scope->m_next;
    }

    m_result = m_atomFirst->m_value;
    if (m_result.m_errorCode != AiValueError_None) {
        fail(m_result.m_errorCode, m_result.m_message);
        return false;
    }
    return true;
}

// Works from the last sign back to the first; each sign atom takes the signed value and the atom
// after it goes. In 2 * - -3 the 3 becomes -3, then 3, and `op` is left with one value as its
// right neighbour. The caller has checked that op->m_next is a sign.
bool AiEqParse::foldSigns(AiEqAtom* op) {
    AiEqAtom* last = op->m_next;
    while (last->m_next && last->m_next->m_type == AiEqAtom_AddOp)
        last = last->m_next;
    if (!last->m_next || last->m_next->m_value.isVoid()) {
        fail(AiValueError_Failed, "AiEqAtom::resolveOperator: nextVal is void");
        return false;
    }
    for (AiEqAtom* sign = last; sign != op;) {
        AiEqAtom* before = sign->m_prev;
        AiValue result;
        applySign(sign->m_text == "-", sign->m_next->m_value, result);
        sign->m_value = std::move(result);
        sign->m_type = AiEqAtom_Value;
        removeAtom(sign->m_next);
        sign = before;
    }
    return true;
}

// Reduces the operators of one kind from left to right, so 8 / 4 / 2 is (8 / 4) / 2 = 1. The
// operator's atom takes the result and its operands are removed, which makes the result the left
// operand of the next operator. Inner scopes are values by now, so the walk up to `brace` meets
// this scope's atoms only.
bool AiEqParse::resolveOperators(AiEqAtom* scope, AiEqAtom* brace, int pass) {
    OperatorFunction apply = pass == AiEqAtom_DotOp   ? resolveDotOperator
                             : pass == AiEqAtom_AddOp ? resolveAddOperator
                                                      : resolveCmpOperator;
    AiEqAtom* atom = scope->m_next;
    while (atom && atom != brace) {
        if (atom->m_type != pass) {
            atom = atom->m_next;
            continue;
        }
        if (!atom->m_prev || !atom->m_next) {
            fail(AiValueError_Failed, "AiEqAtom::resolveOperator: missing neighbours");
            return false;
        }
        // A sign right after "*", "/", "+" or "-" belongs to the operand that follows it (2 * -3, 2 - -3).
        if (pass != AiEqAtom_CmpOp && atom->m_next->m_type == AiEqAtom_AddOp && !foldSigns(atom))
            return false;
        AiEqAtom* prev = atom->m_prev;
        AiEqAtom* next = atom->m_next;
        // The closing bracket has no value, so an operator without a right operand fails here and
        // `brace` is not removed as if it were one.
        if (next->m_value.isVoid()) {
            fail(AiValueError_Failed, "AiEqAtom::resolveOperator: nextVal is void");
            return false;
        }
        // Before a leading sign stands an opening bracket, a separator or a comparison, as in
        // max(1, -2): it has no value and has to stay in the list.
        const bool unary = pass == AiEqAtom_AddOp && prev->m_value.isVoid();
        AiValue result;
        AIString message;
        if (!apply(atom->m_text, prev->m_value, next->m_value, result, message)) {
            atom->m_message = message;
            atom->m_errorCode = AiValueError_Failed;
            fail(AiValueError_Failed, message);
            return false;
        }
        atom->m_value = std::move(result);
        atom->m_type = AiEqAtom_Value;
        removeAtom(next);
        if (!unary)
            removeAtom(prev);
        atom = atom->m_next;
    }
    return true;
}

// The order of the three passes is the operator precedence: in -2 * 3 < 1 the product 6 comes
// first, then -6, then -6 < 1, which is true. What remains must be values with separators between
// them; they become the function's arguments, and the scope's atom takes the result.
bool AiEqParse::resolveInScope(AiEqAtom* scope, AiEqAtom* brace, bool baseScope) {
    if (!resolveOperators(scope, brace, AiEqAtom_DotOp) || !resolveOperators(scope, brace, AiEqAtom_AddOp) ||
        !resolveOperators(scope, brace, AiEqAtom_CmpOp))
        return false;
    const AiEqFunction* function = aiEqFunction(scope->m_text);
    if (!function) {
        failFormat(AiValueError_Failed, "AiEqParse::resolveInScope undefined function %s", scope->m_text.text());
        return false;
    }

    AiValueList list;
    list.m_values.reserve(static_cast<size_t>(function->m_maxArgs));
    AiEqAtom* atom = scope->m_next;
    for (;;) {
        // Empty brackets and missing arguments end here, as in max(,2) or max(1,).
        if (atom == brace || atom->m_value.isVoid()) {
            fail(AiValueError_Failed, "AiEqParse::resolveInScope: void within scope");
            return false;
        }
        list.m_values.push_back(std::move(atom->m_value));
        atom = removeAtom(atom);
        if (list.count() >= kMaxArguments) {
            fail(AiValueError_Failed, "AiEqParse::resolveInScope: aiValueList.count() >= 1000 internal error");
            return false;
        }
        if (atom == brace) {
            if (list.count() < function->m_minArgs) {
                fail(AiValueError_Failed, "AiEqParse::resolveInScope: void within scope, too view parameters");
                return false;
            }
            break;
        }
        // Asked before the separator, so (2 3) is reported as too many parameters, not as a
        // missing separator.
        if (list.count() >= function->m_maxArgs) {
            fail(AiValueError_Failed, "AiEqParse::resolveInScope: void within scope, too many parameters");
            return false;
        }
        if (atom->m_type != AiEqAtom_Separator) {
            fail(AiValueError_Failed, "AiEqParse::resolveInScope: no valid seperation");
            return false;
        }
        atom = removeAtom(atom);
    }

    scope->m_value = getValueByFunction(function->m_id, list.m_values);
    scope->m_type = AiEqAtom_Value;
    // The argument atoms are gone already, so with the bracket removed the whole call is one value
    // atom.
    removeAtom(brace);
    if (scope->m_value.m_errorCode != AiValueError_None) {
        fail(scope->m_value.m_errorCode, scope->m_value.m_message);
        return false;
    }
    // Only the outer bracket has to be last in the list; an inner scope still has the closing
    // bracket of its outer scope behind it.
    if (baseScope && scope->m_next) {
        fail(AiValueError_Failed, "AiEqParse::resolveInScope: base Atom has successor, not wellformed");
        return false;
    }
    return true;
}
