// Two dialogs over the project's list of components: giving components convenient, unique names, and pairing
// each component with one of a transfer file to update it. Both work on (component, name) tables and change no
// component themselves; the caller applies the tables.
#ifndef HASTROVE_FRAME_HR_COMPODIALOGS_H
#define HASTROVE_FRAME_HR_COMPODIALOGS_H

#include "ai_stringlist.h"
#include "ai_tedialog.h"
#include "model/hr_data.h"
#include "model/hr_markerlinks.h"

class HrvRenameCompoDialog : public AiTEModalSizePosDlg {
public:
    // fixed: shown for information; editable: its names are the dialog's output. note: null or blank for none.
    HrvRenameCompoDialog(wxWindow* parent, GuiRelTestEngIFA* engine, const HRCompoTable* fixed, HRCompoTable* editable,
                         const char* note, AiSizePos* record);

    void createControls(wxSizer* mainSizer) override;
    // Only when every row holds a name that is not blank and not taken are the names written into the editable
    // table; otherwise the first bad row is marked, the message shown and the table left as it was.
    bool acceptDialog() override;
    // When an editable component's name clashes with a fixed one: asks; Yes stays, No makes the names unique
    // with "(n)".
    bool cancelDialog() override;

    AiGrid* fixedGrid() const { return m_fixedGrid; }
    AiGrid* editGrid() const { return m_editGrid; }

private:
    AiGrid* addGrid(wxSizer* sizer, const HRCompoTable& table, const char* name, bool editable);

    const HRCompoTable* m_fixed;
    HRCompoTable* m_editable;
    AIString m_note;
    AiGrid* m_fixedGrid;
    AiGrid* m_editGrid;
};

class HrvUpdateCompoDialog : public AiTEModalSizePosDlg {
public:
    HrvUpdateCompoDialog(wxWindow* parent, GuiRelTestEngIFA* engine, const HRCompoTable* project,
                         const HRCompoTable* transfer, AiSizePos* record);

    void createControls(wxSizer* mainSizer) override;
    // The pairing list: each row's "Update" text ("SKIP" or a transfer component's name), in row order.
    bool acceptDialog() override;

    // Empty until OK.
    const AIStringList& pairing() const { return m_pairing; }
    AiGrid* grid() const { return m_grid; }
    // "SKIP" and the transfer components with as many segments as the component.
    AIStringList choicesFor(const AComponent* compo) const;

private:
    const HRCompoTable* m_project;
    const HRCompoTable* m_transfer;
    AIStringList m_pairing;
    AiGrid* m_grid;
};

#endif
