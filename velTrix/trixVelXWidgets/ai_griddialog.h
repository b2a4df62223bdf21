// Read-only tables shown without a dialog of their own: the program puts one line per row into an AIStringList,
// the cells separated by TAB, and calls showAiGridDisplayDialog. A line tagged 0 or more is shown bold.
// The user can resize the dialog and copy cells or the whole table to the clipboard.
#ifndef VELTRIX_WIDGETS_AI_GRIDDIALOG_H
#define VELTRIX_WIDGETS_AI_GRIDDIALOG_H

#include "ai_grid.h"
#include "ai_modaldialog.h"
#include "ai_stringlist.h"

class AiGridDisplayDialog : public AiModalSizePosDialog {
public:
    // The lines are not owned; without lines the dialog shows no grid.
    AiGridDisplayDialog(wxWindow* parent, const wxString& title, const AIStringList* lines, AiSizePos* record);

    void createControls(wxSizer* mainSizer) override;
    // Shown by a command that holds the busy cursor while the table fills, the table takes input with its own
    // cursors; the busy cursor comes back as it closes.
    int ShowModal() override;

    AiGrid* getGrid() const { return m_grid; }

private:
    const AIStringList* m_lines;
    AiGrid* m_grid;
};

// Shows the lines modally with an OK button. A record holding no size is given 300 x 300 design units first; a
// record that holds no position yet grows to show the table's columns and rows within the screen; afterwards it
// holds the dialog's last size and position. record may be null.
void showAiGridDisplayDialog(wxWindow* parent, const wxString& title, const AIStringList* lines, AiSizePos* record);

// Sizes the grid to the lines (columns: the most cells in one line), sets it up read-only and fills it. When any
// line is tagged 0 or more, the cells take the font of fontSource, tagged lines its bold form, and every row
// height is fitted. Nothing when an argument is null.
void fillAiGridFromLines(wxWindow* fontSource, AiGrid* grid, const AIStringList* lines);

#endif
