// The project parameter values with their validity, and the record of what changed in a recalculation.
#ifndef TIRNAK_MODEL_TN_PARAMTREES_H
#define TIRNAK_MODEL_TN_PARAMTREES_H

#include "ai_stringlist.h"
#include "ai_value.h"

// A value tree that formulas see, with the flag telling whether it was built completely.
class TirNakParamTrees : public TNValueTree {
public:
    TirNakParamTrees() : m_validParamValueTree(false) {}

    // Frees all entries; not valid.
    void clearAndInvalidate() {
        clear();
        m_validParamValueTree = false;
    }

    bool m_validParamValueTree;
};

// Changed parameter names and altered item names of the last recalculation or edit.
class TNChangeRecord {
public:
    TNNameSet m_changedParams;
    AIStringList m_alteredItems;
};

#endif
