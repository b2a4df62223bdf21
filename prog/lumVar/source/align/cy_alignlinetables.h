// The two line tables of the alignment pane: global lines and target lines of the segment, each with a guide-pipe
// choice per line in a combo cell. The pane fills them and recomputes a row when its pipe changes.
#ifndef LUMVAR_ALIGN_CY_ALIGNLINETABLES_H
#define LUMVAR_ALIGN_CY_ALIGNLINETABLES_H

#include "ai_grid.h"
#include "ai_stringlist.h"

class AiGridComboCellEditor;

// A line table: read-only but for its guide-pipe column; cell edits are reported to the owner.
class CYAlignLineTable : public AiGrid {
public:
    // The pipe choices of the combo cells; the first is the fallback text for a pipe the yard does not hold.
    void setPipeChoices(const AIStringList& choices);
    int pipeColumn() const { return m_pipeColumn; }
    AiGridComboCellEditor* pipeEditor() const { return m_pipeEditor; }

protected:
    CYAlignLineTable(wxWindow* parent, AiRemoteWindowBase* owner, const char* name, const char* const* labels,
                     int pipeColumn, const char* firstChoice);

private:
    int m_pipeColumn;
    AiGridComboCellEditor* m_pipeEditor;
};

// "CPGlLineAlignTable": Seg, Name, both ends (X, Y, Z each) and the guide pipe.
class GlobLineAlignTable : public CYAlignLineTable {
public:
    GlobLineAlignTable(wxWindow* parent, AiRemoteWindowBase* owner);
};

// "CPTargLineAlignTable": Seg, Name, the guide pipe, the setting-out point and the target point.
class TargLineAlignTable : public CYAlignLineTable {
public:
    TargLineAlignTable(wxWindow* parent, AiRemoteWindowBase* owner);
};

#endif
