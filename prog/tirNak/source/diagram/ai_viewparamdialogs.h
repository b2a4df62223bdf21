// The view options of a diagram: the 2D dialog on the frame's working Perspect2D, the 3D dialog on its working
// AiViewParam3D. Both edit the record in place, redraw the canvas on every change while "Live update" is on, and
// put the record back as it was on Cancel or the close box.
#ifndef TIRNAK_DIAGRAM_AI_VIEWPARAMDIALOGS_H
#define TIRNAK_DIAGRAM_AI_VIEWPARAMDIALOGS_H

#include "ai_modaldialog.h"
#include "model/ai_viewparam.h"

class AiViewParam2DDialog : public AiModalDialogBase {
public:
    AiViewParam2DDialog(wxWindow* parent, const wxString& title, Perspect2D* view, AiViewMaster* master);

    bool cancelDialog() override;
    void createControls(wxSizer* mainSizer) override;
    void paramChanged(const char* name) override;

    int liveUpdate() const { return m_liveUpdate; }

private:
    Perspect2D m_backup;
    Perspect2D* m_view;
    AiViewMaster* m_master;
    int m_liveUpdate;
};

class AiViewParam3DDialog : public AiModalDialogBase {
public:
    AiViewParam3DDialog(wxWindow* parent, const wxString& title, AiViewParam3D* view, AiViewMaster* master);

    bool cancelDialog() override;
    void createControls(wxSizer* mainSizer) override;
    // With live update, the depth goes back to its value at opening before the redraw.
    void paramChanged(const char* name) override;

private:
    AiViewParam3D m_backup;
    AiViewParam3D* m_view;
    AiViewMaster* m_master;
    int m_liveUpdate;
    double m_zNearFar;
};

#endif
