// What the secondary-axis queries of an axis remember between evaluations: per formula text, the result of its
// last evaluation and the values of the station-dependent entries it read. A formula reads the tree's values of
// the names it uses and nothing else (all names are looked up before anything is computed), so equal values
// give the same result without parsing the text again.
#ifndef TIRNAK_AXIS_BIAXIS_QUERYCACHE_H
#define TIRNAK_AXIS_BIAXIS_QUERYCACHE_H

#include "ai_string.h"
#include "model/ai_value.h"

#include <vector>

class BIAxisQueryCache {
public:
    // A station-dependent name the formula reads, and its value in the tree at the last evaluation (looked up
    // by name each time, so that no pointer into the tree outlives a change of it).
    struct KeyEntry {
        AIString name;
        bool present;
        double number;
        int type;
    };
    struct Slot {
        AIString text;
        std::vector<KeyEntry> key;
        bool ok;
        double result;
    };

    // More distinct texts than this start the list afresh; the axis's own formulas are far fewer.
    static const int MaxSlots = 64;

    std::vector<Slot> m_slots;
};

#endif
