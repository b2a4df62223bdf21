// The sketch of a casting report's parts with its view options: which parts, systems, control points and outlines
// show, and two displays of the casting errors magnified by a factor. Every option is bound straight to a variable
// of the view, so the panel keeps nothing but the slider positions. lumVar's report dialogs and minTorp's place it.
#ifndef LUMVAR_SHARED_GENSEGALLVIEWWIDGET_H
#define LUMVAR_SHARED_GENSEGALLVIEWWIDGET_H

#include "ai_diatab.h"
#include "ai_remotewindow.h"
#include "ai_viewparam3d.h"
#include "shared/gensegallglwidget.h"

// What the two exaggerated displays of a part list show, as the panel offers them.
struct GenSegDisplayChoice {
    const char* label[2];
    const char* toolTip[2];
    int kind[2];
    int count; // 1 or 2
};
// One part of type CastUp/CastDown, GlobPts, SecBH/Mould/Conj or another type chooses its errors; no part or
// several parts show the as-cast state only.
GenSegDisplayChoice genSegDisplayChoice(const TTAiList<CYGenSegData>& parts);

class GenSegAllViewWidget : public AiDiaTab, public AiRemoteWindowBase {
public:
    // The view copies the parts: the caller keeps and frees its list. movement: the program's reference system of
    // the parts after casting (GenSegMovement_*).
    GenSegAllViewWidget(wxWindow* parent, const TTAiList<CYGenSegData>& parts, int movement = GenSegMovement_MouldMove);

    // "Fit" (id 1): the sketch fitted to its content in an animated move.
    bool onCommand(int id) override;
    void paramChanged(const char* name) override;

    GenSegAllGlWidget* view() const { return m_view; }
    int displayCount() const { return m_displayCount; }

private:
    void addDisplayRow(wxSizer* row, int display, const GenSegDisplayChoice& choice);

    AiViewParam3D m_camera;
    int m_exagPos1 = 0;
    int m_exagPos2 = 0;
    int m_displayKind1 = 0;
    int m_displayKind2 = 0;
    int m_displayCount = 1;
    GenSegAllGlWidget* m_view = nullptr;
};

#endif
