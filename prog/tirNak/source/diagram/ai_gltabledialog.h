// The dialog of a 2D diagram's recorded spots: the spots as an X/Y table that can be typed, pasted and cleared,
// with the recording and visibility switches. Nothing reaches the frame's coordinate table before OK.
#ifndef TIRNAK_DIAGRAM_AI_GLTABLEDIALOG_H
#define TIRNAK_DIAGRAM_AI_GLTABLEDIALOG_H

#include "ai_modaldialog.h"

class AiGlCoordTable;
class AiGrid;

enum AiGlTableDialogId { AiGlTableDialog_Clear = 13725, AiGlTableDialog_Paste = 13758 };

class AiGlTableDialog : public AiModalDialogBase {
public:
    AiGlTableDialog(wxWindow* parent, const wxString& title, AiGlCoordTable* table);

    // The flags, then the spots: every row's X and Y as their leading numbers (0 for none, or for a number that
    // is not finite).
    bool acceptDialog() override;
    void createControls(wxSizer* mainSizer) override;
    void onOtherButton(wxCommandEvent& event) override;

    AiGrid* grid() const { return m_grid; }

private:
    // The clipboard's table into the grid, its first two columns; a warning and no change without text.
    void pasteTable();

    int m_recording;
    int m_visible;
    AiGlCoordTable* m_table;
    AiGrid* m_grid;
};

#endif
