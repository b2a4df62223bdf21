/*
 * Builds the lists of named diagrams and of filters from a store, maps a row of the diagram list
 * back to its definition, and finds names not yet taken.
 */
#include "model/ai_diagramstore.h"

void aiDiagramNames(const AiDiagramStore& store, AIStringList& names) {
    names.clear();
    for (int i = 0; i < store.diagramCount(); ++i)
        if (const AiGlDiagramDef* def = store.diagramAt(i))
            if (!def->name.isBlank())
                names.append(def->name, -1);
}

void aiFilterNames(const AiDiagramStore& store, AIStringList& names) {
    names.clear();
    for (int i = 0; i < store.filterCount(); ++i)
        names.append(store.filterName(i), -1);
}

AiGlDiagramDef* aiNamedDiagramAt(const AiDiagramStore& store, int row) {
    if (row < 0)
        return nullptr;
    for (int i = 0; i < store.diagramCount(); ++i) {
        AiGlDiagramDef* def = store.diagramAt(i);
        // Skips the same definitions as aiDiagramNames so that rows agree; row counts down on
        // named ones only: for A, blank, B, row 1 gives B.
        if (def && !def->name.isBlank() && row-- == 0)
            return def;
    }
    return nullptr;
}

AIString aiUniqueName(const AIString& name, AiNameSet& taken, const char* format) {
    if (name.isBlank() || !taken.getObjectByLabel(name))
        return name;
    // The number goes on the original name each time: with A and A(1) taken, "(%d)" gives A(2).
    // The caller must enter the result in taken itself.
    for (int n = 1;; ++n) {
        AIString candidate(name);
        candidate.appendFormat(format, n);
        if (!taken.getObjectByLabel(candidate))
            return candidate;
    }
}
