// The diagram windows as a project model reaches them; apart from the other window interfaces so that hastRove's
// frame, which has its own of those, can take it too.
#ifndef LUMVAR_MODEL_AI_DIAPARENTIFA_H
#define LUMVAR_MODEL_AI_DIAPARENTIFA_H

// The diagram windows. A name selects the windows whose diagram has exactly that name; null selects all.
class DiaParentIfa {
public:
    virtual ~DiaParentIfa() = default;
    virtual void closeAllDiagrams() = 0;
    virtual bool showDiagram(const char* name) = 0;
    virtual void closeDiagram(const char* name) = 0;
    virtual void storeDiagrams(const char* name) = 0;
    virtual void updateTitles() = 0;
    virtual void reloadDiagrams(const char* name) = 0;
    virtual void openStoredDiagrams() = 0;
};

#endif
