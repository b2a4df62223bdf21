// The typed value of the formula system, and the trees that hold values and used names under their names.
#ifndef TIRNAK_MODEL_AI_VALUE_H
#define TIRNAK_MODEL_AI_VALUE_H

#include "ai_bintree.h"
#include "ai_string.h"

enum AiValueType {
    AiValue_Void = 0,
    AiValue_Int = 1,
    AiValue_Float = 2,
    AiValue_Bool = 3,
    AiValue_String = 4,
    AiValue_Array = 5
};

// Error codes of values and evaluations.
enum AiValueError { AiValueError_None = 0, AiValueError_MissingVar = 1, AiValueError_Failed = 2 };

class AiValue {
public:
    AiValue();
    // Sets the type and both numbers as given: a float is (2, x, 0), an int (1, 0, n).
    AiValue(int type, double floatValue, int intValue);
    // An array of a copy of the doubles; a count below 1 gives a void value.
    AiValue(const double* values, int count);
    // A failed value: void, AiValueError_Failed, the formatted message (cut at 1023 characters).
    explicit AiValue(const char* format, ...)
#if defined(__GNUC__)
        __attribute__((format(printf, 2, 3)))
#endif
        ;
    AiValue(const AiValue& other);
    AiValue(AiValue&& other) noexcept;
    AiValue& operator=(const AiValue& other);
    AiValue& operator=(AiValue&& other) noexcept;
    ~AiValue();

    void swap(AiValue& other) noexcept;

    // Each clears the whole value (message and error code included), then sets the type and its one member.
    void setInt(int value);
    void setFloat(double value);
    void setBool(bool value);
    void setString(const AIString& value);
    void setString(const char* value);
    // Takes the text over, leaving `value` empty.
    void takeString(AIString& value);
    void clear();

    // Same type and equal contents; void values, NaNs and empty texts are never equal.
    bool operator==(const AiValue& other) const;
    bool operator!=(const AiValue& other) const {
        return !(*this == other);
    }

    // True for an int, a bool (0 or 1) and a finite float; nothing is written otherwise.
    bool getDouble(double& out) const;

    // Reads a literal: a quoted text, true or false, or a number (always as a float).
    bool setFromText(const char* text);

    bool isVoid() const {
        return m_type == AiValue_Void;
    }

    AIString m_message;
    int m_errorCode;
    int m_int;
    double m_float;
    unsigned char m_bool;
    AIString m_string;
    int m_maxArr;
    double* m_array;
    int m_type;
};

// Values under their names; formulas find their variables here.
typedef TTAIBinTree<AIString, AiValue> TNValueTree;
// Names with a use count: every variable a formula used.
typedef TTAIBinTree<AIString, int> TNNameSet;

// Adds one use of the name (inserting it with 1 when new). Nothing for a null set.
void aiCountName(TNNameSet* names, const AIString& name);

// The pointer stored under the name in a name-keyed tree of pointers, or null.
template <class T> T* aiFindInNameTree(TTAIBinTree<AIString, T*>* tree, const AIString& name) {
    if (!tree)
        return nullptr;
    T** found = tree->getObjectByLabel(name);
    return found ? *found : nullptr;
}

#endif
