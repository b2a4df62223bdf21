// The segment groups of a bridge as one table exchanged with a spreadsheet: one row per entry, its name, its
// reference group and any number of XP pairs. The dialog edits the caller's lines; reading them back and the
// checks belong to the caller (ai_seggrouplines.h).
#ifndef TIRNAK_EDIT_AI_SEGGROUPIMPORT_H
#define TIRNAK_EDIT_AI_SEGGROUPIMPORT_H

#include "ai_modaldialog.h"
#include "ai_stringlist.h"

class AiGrid;

enum AiBridegListImportId {
    AiBridegListImport_ResizeX = 13737,
    AiBridegListImport_Paste = 13758,
    AiBridegListImport_ResizeRows = 13759
};

class AiBridegListImportDialog : public AiModalSizePosDialog {
public:
    // `lines` are read when the layout is built and replaced on OK.
    AiBridegListImportDialog(wxWindow* parent, const wxString& title, AiSizePos* record, AIStringList* lines);

    void createControls(wxSizer* mainSizer) override;
    void onOtherButton(wxCommandEvent& event) override;
    // One line per grid row, every cell followed by a TAB. Refused without a lines list.
    bool acceptDialog() override;

    AiGrid* getGrid() const { return m_grid; }
    int getPairCount() const { return m_pairCount; }

    void pasteFromClipboard();
    void resizeRows();
    void resizePairs();

private:
    void fillFromLines();
    // Columns for n pairs; only the new columns get labels.
    void setPairCount(int rows, int n);

    AIStringList* m_lines;
    AiGrid* m_grid;
    int m_pairCount;
};

#endif
