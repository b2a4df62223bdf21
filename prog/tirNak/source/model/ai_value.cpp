/*
 * Holds one value whose m_type tells which member counts, together with an error code and message.
 * The setters start from clear(), so nothing of an earlier value or error remains. Copying, moving
 * and assigning rest on swap(), which keeps each array with exactly one owner. Text is turned into
 * a string, a boolean or a float by setFromText, and a small helper counts how often names occur.
 */
#include "model/ai_value.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

AiValue::AiValue()
    : m_errorCode(AiValueError_None), m_int(0), m_float(0.0), m_bool(0), m_maxArr(0), m_array(nullptr),
      m_type(AiValue_Void) {}

AiValue::AiValue(int type, double floatValue, int intValue) : AiValue() {
    m_type = type;
    m_float = floatValue;
    m_int = intValue;
}

// Copies the numbers into an array of its own; a null pointer or a count below 1 leaves the value
// Void.
AiValue::AiValue(const double* values, int count) : AiValue() {
    if (count < 1 || !values)
        return;
    m_array = new double[count];
    std::memcpy(m_array, values, sizeof(double) * static_cast<size_t>(count));
    m_maxArr = count;
    m_type = AiValue_Array;
}

// Builds an error value: the type stays Void, and the code is set before the null test, so a null
// format still counts as a failure, without a message.
AiValue::AiValue(const char* format, ...) : AiValue() {
    m_errorCode = AiValueError_Failed;
    if (!format)
        return;
    char buffer[1024];
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(buffer, sizeof(buffer), format, args);
    va_end(args);
    // vsnprintf returns the length the full text would need, so a text of 1500 characters is cut
    // to the 1023 that fit; a negative result leaves the message empty.
    if (n > 0)
        m_message.append(buffer, n > 1023 ? 1023 : n);
}

// The array starts as null and is then duplicated, since sharing the pointer would make both
// destructors delete it.
AiValue::AiValue(const AiValue& other)
    : m_message(other.m_message), m_errorCode(other.m_errorCode), m_int(other.m_int), m_float(other.m_float),
      m_bool(other.m_bool), m_string(other.m_string), m_maxArr(other.m_maxArr), m_array(nullptr), m_type(other.m_type) {
    if (other.m_type == AiValue_Array && other.m_maxArr > 0 && other.m_array) {
        m_array = new double[other.m_maxArr];
        std::memcpy(m_array, other.m_array, sizeof(double) * static_cast<size_t>(other.m_maxArr));
    }
}

// Swapping with a fresh Void value leaves the source Void and without an array.
AiValue::AiValue(AiValue&& other) noexcept : AiValue() {
    swap(other);
}

AiValue& AiValue::operator=(const AiValue& other) {
    if (this != &other) {
        // The copy is made before anything here changes, so a failed allocation leaves the old
        // value whole; the old array is freed with the copy.
        AiValue copy(other);
        swap(copy);
    }
    return *this;
}

AiValue& AiValue::operator=(AiValue&& other) noexcept {
    if (this != &other) {
        // Going through a local frees the old content at the end of this block instead of handing
        // it to the source.
        AiValue taken(std::move(other));
        swap(taken);
    }
    return *this;
}

AiValue::~AiValue() {
    delete[] m_array;
}

// A new member has to be added here, in the copy constructor and in clear(), or it would be lost
// in assignments or outlive a reset.
void AiValue::swap(AiValue& other) noexcept {
    m_message.swap(other.m_message);
    std::swap(m_errorCode, other.m_errorCode);
    std::swap(m_int, other.m_int);
    std::swap(m_float, other.m_float);
    std::swap(m_bool, other.m_bool);
    m_string.swap(other.m_string);
    std::swap(m_maxArr, other.m_maxArr);
    std::swap(m_array, other.m_array);
    std::swap(m_type, other.m_type);
}

void AiValue::clear() {
    delete[] m_array;
    m_array = nullptr;
    m_maxArr = 0;
    m_int = 0;
    m_float = 0.0;
    m_bool = 0;
    m_string.clear();
    m_message.clear();
    m_errorCode = AiValueError_None;
    m_type = AiValue_Void;
}

void AiValue::setInt(int value) {
    clear();
    m_type = AiValue_Int;
    m_int = value;
}

void AiValue::setFloat(double value) {
    clear();
    m_type = AiValue_Float;
    m_float = value;
}

void AiValue::setBool(bool value) {
    clear();
    m_type = AiValue_Bool;
    m_bool = value ? 1 : 0;
}

void AiValue::setString(const AIString& value) {
    // Copied first because the argument may be this value's own m_string, which clear() empties.
    AIString copy(value);
    takeString(copy);
}

void AiValue::setString(const char* value) {
    AIString copy(value);
    takeString(copy);
}

// Takes the text over by swap, without copying it; the argument must not be m_string itself, which
// is emptied first.
void AiValue::takeString(AIString& value) {
    clear();
    m_type = AiValue_String;
    m_string.swap(value);
}

// Types are not converted, so Int 1 differs from Float 1.0. A Void value equals nothing, not even
// itself, and the same holds for an array without elements.
bool AiValue::operator==(const AiValue& other) const {
    if (m_type != other.m_type)
        return false;
    switch (m_type) {
        case AiValue_Int:
            return m_int == other.m_int;
        case AiValue_Float:
            return m_float == other.m_float;
        case AiValue_Bool:
            return m_bool == other.m_bool;
        case AiValue_String:
            return m_string == other.m_string;
        case AiValue_Array:
            if (m_maxArr != other.m_maxArr || m_maxArr < 1 || !m_array || !other.m_array)
                return false;
            for (int i = 0; i < m_maxArr; ++i)
                if (!(m_array[i] == other.m_array[i]))
                    return false;
            return true;
        default:
            return false;
    }
}

// Strings, arrays and Void are refused, as is a Float that is infinite or not a number; out is
// then left untouched.
bool AiValue::getDouble(double& out) const {
    switch (m_type) {
        case AiValue_Int:
            out = m_int;
            return true;
        case AiValue_Bool:
            out = m_bool ? 1.0 : 0.0;
            return true;
        case AiValue_Float:
            if (!std::isfinite(m_float))
                return false;
            out = m_float;
            return true;
        default:
            return false;
    }
}

namespace {

// A decimal integer as "%d" reads it (blanks, sign, digits; the rest ignored), but as a double so that
// literals beyond the int range keep their value instead of overflowing.
bool readDecimalAsDouble(const char* text, double& out) {
    const char* p = text;
    while (*p == ' ' || (*p >= 9 && *p <= 13))
        ++p;
    const char* start = p;
    if (*p == '+' || *p == '-')
        ++p;
    const char* digits = p;
    while (*p >= '0' && *p <= '9')
        ++p;
    // A sign alone, or text that starts with neither sign nor digit, is no number.
    if (p == digits)
        return false;
    // strtod on the copied prefix only: it would otherwise also accept hex, "inf" and exponents.
    AIString prefix;
    prefix.append(start, static_cast<int>(p - start));
    out = std::strtod(prefix.text(), nullptr);
    return true;
}

} // namespace

bool AiValue::setFromText(const char* text) {
    AIString trimmed(text);
    trimmed.trim();
    const int n = trimmed.getLength();
    if (n > 0 && trimmed.charAt(0) == '"' && trimmed.charAt(n - 1) == '"') {
        // All quotes become blanks, inner ones too, so "a"b" ends up as a b, and blanks just
        // inside the outer quotes are trimmed away.
        trimmed.replaceChar('"', ' ');
        trimmed.trim();
        takeString(trimmed);
        return true;
    }
    // Works on the untrimmed text from here on, so true with a blank before it is not matched as a
    // boolean.
    AIString input(text);
    if (input == "true" || input == "false") {
        setBool(input == "true");
        return true;
    }
    const char* s = input.text();
    int dots = input.countChar('.');
    char expLetter = input.countChar('E') > 0 ? 'E' : 'e';
    int exps = input.countChar(expLetter);
    double value = 0.0;
    // The counts choose the reader: 42 goes to the integer one, 1.5 and 2e3 to readDoubleFromText,
    // and 1.2.3 to neither. Whole numbers are stored as Float too, not as Int.
    if (dots == 0 && exps == 0) {
        if (readDecimalAsDouble(s, value)) {
            setFloat(value);
            return true;
        }
    } else if (dots <= 1 && exps <= 1) {
        if (dots == 1 && exps == 1 && std::strchr(s, expLetter) < std::strchr(s, '.'))
            return false;
        if (readDoubleFromText(&value, s)) {
            setFloat(value);
            return true;
        }
    }
    clear();
    return false;
}

// The first sight of a name stores 1 and later ones raise the stored count in place: A, B, A gives
// A 2 and B 1.
void aiCountName(TNNameSet* names, const AIString& name) {
    if (!names)
        return;
    int* count = names->getObjectByLabel(name);
    if (count)
        ++*count;
    else
        names->insertItem(name, 1);
}
