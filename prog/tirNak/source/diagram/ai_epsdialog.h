// The print layout of a 2D diagram: the page window (origin, width, paper, orientation), its raster, header texts
// and colours, edited in place in the frame's working Perspect2D with a redraw on every change; "Preview/Print"
// records the diagram with the layout and opens the preview. Cancel and the close box put both records back.
#ifndef TIRNAK_DIAGRAM_AI_EPSDIALOG_H
#define TIRNAK_DIAGRAM_AI_EPSDIALOG_H

#include "ai_modaldialog.h"
#include "ai_stringlist.h"
#include "model/ai_viewparam.h"

#include <ctime>

class wxStaticText;

enum AiEpsDialogId { AiEpsDialog_Preview = 13754, AiEpsDialog_Default = 13760, AiEpsDialog_Today = 13762 };

// "Today"'s clock; null restores the system clock. Tests set a fixed time.
typedef time_t (*AiEpsClock)();
void aiSetEpsDialogClock(AiEpsClock clock);
// The local date of the time as day.month.year, day and month with two digits.
AIString aiEpsDateText(time_t time);

class AiEpsDialog : public AiModalDialogBase {
public:
    AiEpsDialog(wxWindow* parent, const wxString& title, Perspect2D* view, AiViewMaster* master);

    bool cancelDialog() override;
    void createControls(wxSizer* mainSizer) override;
    void onOtherButton(wxCommandEvent& event) override;
    void paramChanged(const char* name) override;

    wxStaticText* mainSwatch() const { return m_swatches[0]; }
    wxStaticText* subSwatch() const { return m_swatches[1]; }

private:
    void colourSwatch(int index);
    void takeDefaultArea();

    AiEpsParam2D m_backupEps;
    Perspect2D m_backupView;
    AiEpsParam2D* m_eps;
    Perspect2D* m_view;
    AiViewMaster* m_master;
    wxStaticText* m_swatches[2];
    AIStringList m_orientations;
    AIStringList m_papers;
    AIStringList m_lineTypes;
};

#endif
