// What the diagrams manager and the diagram frame act on: a program's diagram definitions and filters, the
// manager's stored place and the modified mark. Each program's model answers it, so the manager's list logic is one
// source for lumVar and hastRove.
#ifndef LUMVAR_MODEL_AI_DIAGRAMSTORE_H
#define LUMVAR_MODEL_AI_DIAGRAMSTORE_H

#include "ai_bintree.h"
#include "ai_gldiagramdef.h"
#include "ai_stringlist.h"

class DiaParentIfa;

class AiDiagramStore {
public:
    virtual ~AiDiagramStore() = default;

    // Every definition in list order, unnamed ones included.
    virtual int diagramCount() const = 0;
    // Null out of range.
    virtual AiGlDiagramDef* diagramAt(int i) const = 0;
    // A new 2D definition with the next id, appended and owned by the list.
    virtual AiGlDiagramDef* addDiagram() = 0;
    // Removes and frees the definition; nothing for one not in the list.
    virtual void removeDiagram(const AiGlDiagramDef* def) = 0;

    virtual int filterCount() const = 0;
    // Empty out of range.
    virtual AIString filterName(int i) const = 0;
    virtual void renameFilter(int i, const char* name) = 0;
    // The filter's key lines, each followed by "\n"; empty out of range.
    virtual AIString filterLines(int i) const = 0;
    virtual void setFilterLines(int i, const char* lines) = 0;
    // A filter of the name set from the key lines, appended.
    virtual void addFilter(const char* name, const char* lines) = 0;
    virtual void removeFilter(int i) = 0;
    // The keys a filter may restrict; false when the project offers none.
    virtual bool filterKeys(AIString& keys) = 0;

    // The manager's size, position and shown state, saved with the project.
    virtual Apperance& managerAppearance() = 0;
    virtual void markModified() = 0;
    // The diagram frame the model calls; null detaches it.
    virtual void setDiaParent(DiaParentIfa* parent) = 0;
};

// Taken names for the unique-name rules, looked up without rescanning the lists.
typedef TTAIBinTree<AIString, int> AiNameSet;

// The names of the definitions whose name is not blank, in list order.
void aiDiagramNames(const AiDiagramStore& store, AIStringList& names);
void aiFilterNames(const AiDiagramStore& store, AIStringList& names);
// The definition shown at row i of a list of the named definitions; null out of range.
AiGlDiagramDef* aiNamedDiagramAt(const AiDiagramStore& store, int row);
// The name itself when not taken, else the name followed by the format ("(%d)" or " (%d)") with n = 1, 2, ...
// until one is free. A blank name is returned as it is.
AIString aiUniqueName(const AIString& name, AiNameSet& taken, const char* format);

#endif
