// The general tab, the left pane of hastRove's main window: the twelve view switches of the 3D assembly view, the
// view itself with its status line, and beside it the buttons that fit the view and show or hide segments above
// the segment grid. The tab owns no project data: switches and visibility live in the model.
#ifndef HASTROVE_VIEWS_HR_GENERALTAB_H
#define HASTROVE_VIEWS_HR_GENERALTAB_H

#include "ai_diatab.h"
#include "ai_modaldialog.h"
#include "ai_tedialog.h"
#include "model/hr_data.h"
#include "views/hr_mainglwidget.h"

class AiSegGrid;
class wxScrolledWindow;

enum AiGeneralTabButton {
    AiGeneralTab_FitView = 0,
    AiGeneralTab_Component = 1,
    AiGeneralTab_All = 2,
    AiGeneralTab_None = 3,
    AiGeneralTab_Help = 4,
};

// The grid's name, also the key of its recorded tables.
extern const char* const kHRSegGridName;

class AiGeneralTab : public AiDiaTab, public AiTERemoteWindowBase, public HrvGeneralPaneIfa {
public:
    // Registers itself as the model's general pane and its view as the model's GlMain. calls: where the tab and
    // its view note the calls the frame makes (null: nowhere).
    AiGeneralTab(wxWindow* parent, HrvData* model, HRPaneCalls* calls = nullptr);
    ~AiGeneralTab() override;

    // Every check box reloaded from the model, the grid refilled.
    void refresh();
    // 0 refills the grid.
    void onModelChanged(int what) override;
    bool onCommand(int id) override;

    // A view switch changed: the view is redrawn; the engine is not told.
    void paramChanged(const char* name) override;
    void gridChanged(const char* gridName) override;
    void gridCheckCellToggled(const char* gridName, int row, int col, bool state) override;
    void actionCommitted(int type, const AIString& name) override;

    MainGlWidget* glView() const { return m_glView; }
    AiSegGrid* segGrid() const { return m_segGrid; }

private:
    void makeContent(wxScrolledWindow* area, wxSizer* sizer);
    void reportPress(int id, const char* name);
    void showComponents();
    void setAllVisible(int visible);
    // Push window and SetPaWin "WinGeneral": what every recorded action of the tab starts with.
    void pushToEngine();

    HrvData* m_model;
    HRPaneCalls* m_calls;
    MainGlWidget* m_glView = nullptr;
    AiSegGrid* m_segGrid = nullptr;
    AiSizePos m_compoPlace;
};

#endif
