// The pane "Global View": the control panel of the global 3D view. Check boxes for the geometry states and the
// items drawn, the two exaggeration sliders (linkable), the view itself and the segment grid with buttons that
// show all, none or one casting sequence's segments. Every control is bound to a value of the model, so the
// settings are saved with the project.
#ifndef LUMVAR_FRAME_AI_GENERALTAB_H
#define LUMVAR_FRAME_AI_GENERALTAB_H

#include "ai_diatab.h"
#include "ai_tedialog.h"
#include "model/cy_interfaces.h"

class AiSegGrid;
class wxSizer;
class CYCumulData;
class MainGlWidget;

enum AiGeneralTabButton {
    AiGeneralTab_FitView = 0,
    AiGeneralTab_CastSeq = 1,
    AiGeneralTab_All = 2,
    AiGeneralTab_None = 3,
};

class AiGeneralTab : public AiScrolledDiaTab, public AiTERemoteWindowBase, public GeneralIfa {
public:
    // Registers itself as "WinGeneral" with the model's release-test engine and as the model's General pane; the
    // global view it builds becomes the model's GlMain.
    AiGeneralTab(wxWindow* parent, CYCumulData* model);
    ~AiGeneralTab() override;

    // Every control reloaded from the model, then the segment grid refilled.
    void refresh();
    // 0 refills the segment grid.
    void onModelChanged(int what) override;
    // The slider link, then a repaint of the view; the engine is not told.
    void paramChanged(const char* name) override;
    // Names typed into the segment grid reach the segments.
    void gridChanged(const char* gridName) override;
    bool onCommand(int id) override;

    MainGlWidget* glView() const { return m_glView; }
    AiSegGrid* segGrid() const { return m_segGrid; }

private:
    void makeContent(wxSizer* sizer);
    void addStateColumns(wxSizer* sizer);
    void showCastSeq();
    void setAllVisible(int visible);
    void refreshView();
    void onSize(wxSizeEvent& event);
    // The global view as wide as the visible page beside the segment column, or the whole visible width.
    void fitViewToVisibleWidth();

    CYCumulData* m_model;
    MainGlWidget* m_glView = nullptr;
    wxSizer* m_segColumn = nullptr;
    AiSegGrid* m_segGrid = nullptr;
    AIString m_castSeqLabel;
};

#endif
