// One notebook page of the long-line mould dialog: a fixed and a moving bulkhead side by side, each as a system
// grid and a control-point grid shown in the survey station's coordinates. The grids are read-only; the editors
// the buttons open write straight into the bulkhead pair the page was given.
#ifndef LUMVAR_SETUP_CY_LONGLINEFIXMOVTAB_H
#define LUMVAR_SETUP_CY_LONGLINEFIXMOVTAB_H

#include "ai_diatab.h"
#include "ai_remotewindow.h"
#include "model/cy_equipment.h"
#include "model/cy_finsegment.h"

class CYMouldBHPointGrid;
class CYSettings;
class CYSysGrid;
class wxButton;

enum CYLongLineTabButton {
    CYLongLineTab_FixedSys = 100,
    CYLongLineTab_FixedPoints = 101,
    CYLongLineTab_MovingPoints = 102,
    CYLongLineTab_MovingSegment = 103,
    CYLongLineTab_Help = 104,
};

class CYLongLineFixMovTab : public AiDiaTab, public AiRemoteWindowBase {
public:
    // mould: the dialog's copy, source of the two restrictions (its secondary bulkhead's for the fixed side, its own
    // for the moving side). Nothing is owned.
    CYLongLineFixMovTab(wxWindow* notebook, LLSubMould* subMould, const FinSegmentList* segments, CYSettings* settings,
                        CYMould* mould, bool longLinePrepOpen, bool isMouldOrigin);

    void setSurveyStation(bool stationIsLocal, bool stationFound, const CPLocSystem3D& stationSys);
    // The fixed side shown again (system, points) and the comment reloaded.
    void reloadFixedSide();
    // Buttons 100 to 104; the fixed side's "Segment" (7) goes on to the dialog.
    bool onCommand(int id) override;

    LLSubMould* subMould() const { return m_subMould; }
    CYSysGrid* fixedSysGrid() const { return m_fixedSysGrid; }
    CYSysGrid* movingSysGrid() const { return m_movingSysGrid; }
    CYMouldBHPointGrid* fixedPointGrid() const { return m_fixedPointGrid; }
    CYMouldBHPointGrid* movingPointGrid() const { return m_movingPointGrid; }

private:
    void warnLongLinePrep();
    void editSystem(bool help);
    void editPoints(NamedPointList& points, CYMouldBHPointGrid* grid, const CPLocSystem3D& sys);
    void setMovingBySegment();
    void fillPoints(CYMouldBHPointGrid* grid, const CPLocSystem3D& sys);

    LLSubMould* m_subMould;
    const FinSegmentList* m_segments;
    CYSettings* m_settings;
    CYMould* m_mould;
    CYSysGrid* m_fixedSysGrid = nullptr;
    CYSysGrid* m_movingSysGrid = nullptr;
    CYMouldBHPointGrid* m_fixedPointGrid = nullptr;
    CYMouldBHPointGrid* m_movingPointGrid = nullptr;
    wxButton* m_fixedSysButton = nullptr;
    wxButton* m_fixedPointsButton = nullptr;
    wxButton* m_movingPointsButton = nullptr;
    bool m_stationIsLocal = true;
    bool m_stationFound = false;
    CPLocSystem3D m_stationSys;
    bool m_longLinePrepOpen;
    bool m_isMouldOrigin;
};

#endif
