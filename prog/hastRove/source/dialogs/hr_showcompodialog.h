// "Display all Segments of Components": one check per component switches it on or off in the views. The dialog
// changes only the tags of the caller's list; the caller applies them.
#ifndef HASTROVE_DIALOGS_HR_SHOWCOMPODIALOG_H
#define HASTROVE_DIALOGS_HR_SHOWCOMPODIALOG_H

#include "ai_modaldialog.h"

class AiGrid;
class AIStringList;

class HrvShowCompoDialog : public AiModalSizePosDialog {
public:
    // names: one line per component, its tag 1 shown or 0 hidden; the tags are the dialog's output.
    HrvShowCompoDialog(wxWindow* parent, AIStringList* names, AiSizePos* record);

    void createControls(wxSizer* mainSizer) override;
    // Each line's tag := 1 when its "Show" cell reads "1", else 0.
    bool acceptDialog() override;

    AiGrid* grid() const { return m_grid; }

private:
    AIStringList* m_names;
    AiGrid* m_grid = nullptr;
};

#endif
