// The link from an item's data object to the dependency name sets of the item that owns it.
#ifndef TIRNAK_MODEL_TN_DEPENDREF_H
#define TIRNAK_MODEL_TN_DEPENDREF_H

#include "model/ai_value.h"

class ProjBaseItem;

class TNDependRef {
public:
    TNDependRef() : m_dependItems(nullptr), m_dependVars(nullptr), m_dependParams(nullptr) {}

    // Points at the item's three sets; null unsets.
    void set(ProjBaseItem* item);
    bool isSet() const { return m_dependItems != nullptr; }
    // Empties all three sets; nothing when unset.
    void clearAll();
    // Enters the name with value 0 into the referenced items; ignored when unset or the name is blank.
    void addItemName(const AIString& name);
    // The set in which formula evaluations count the parameters they used; null when unset.
    TNNameSet* getParamNameSet() const { return m_dependParams; }

    TNNameSet* m_dependItems;
    TNNameSet* m_dependVars;
    TNNameSet* m_dependParams;
};

#endif
