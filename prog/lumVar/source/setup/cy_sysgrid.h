// Tables of a local coordinate system (origin and two directions, or three points) and the two small dialogs that
// host them.
#ifndef LUMVAR_SETUP_CY_SYSGRID_H
#define LUMVAR_SETUP_CY_SYSGRID_H

#include "ai_grid.h"
#include "ai_modaldialog.h"
#include "model/cy_settings.h"
#include "setup/cy_sysgridcore.h"

enum CYSysGridRow { CYSysGrid_Pos = 0, CYSysGrid_DirX = 1, CYSysGrid_DirY = 2 };

// Rows "Pos" (display units), "Dir X" and "Dir Y" (plain numbers). The rows remember the texts they were shown
// with, so that unchanged rows read back exactly.
class CYSysGrid : public AiGrid {
public:
    CYSysGrid(wxWindow* parent, AiRemoteWindowBase* owner, const wxString& name, CYSettings* settings,
              CPLocSystem3D* system, int* fixedSys);

    void showSystem();
    // Another system in the three rows (a view of the bound one, e.g. in a station's coordinates); the rows then
    // read back from their texts.
    void showOtherSystem(const CPLocSystem3D& sys);
    // False when a cell it uses holds no number or the directions define no system (the system is then kept;
    // tellRefusal names why). Unchanged texts and fixed flag keep the system bit for bit.
    bool readSystem();
    // numbers (may be null): false when a cell of the row holds no number (its value is then 0).
    AiPoint3D readRow(int row, bool* numbers = nullptr);
    int lastCheck() const { return m_lastCheck; }
    // The message of the last failed readSystem over the window: the cell that holds no number, else the direction.
    void tellRefusal(wxWindow* window);
    CPLocSystem3D* getSystem() const { return m_system; }

private:
    void writeRows(const CPLocSystem3D& sys, bool remember);
    bool unchangedRow(int row) const;
    bool fixedZ() const { return m_fixedSys && *m_fixedSys == 1; }

    CYSettings* m_settings;
    CPLocSystem3D* m_system;
    int* m_fixedSys;
    CYShownRows m_shown;
    bool m_shownFixedZ = false;
    int m_lastCheck = CYSysDir_Ok;
    // The first used cell of the last readSystem that held no number; row -1 when none.
    int m_refusedRow = -1, m_refusedCol = -1;
};

// Rows "Pos", "Pos X" and "Pos Y" (only the first two with fixed Z), all positions in display units.
class CYSysHelpGrid : public AiGrid {
public:
    CYSysHelpGrid(wxWindow* parent, AiRemoteWindowBase* owner, const wxString& name, CYSettings* settings,
                  CPLocSystem3D* system, int fixedSys);

    // numbers (may be null): false when a cell of the row holds no number (its value is then 0).
    AiPoint3D readPoint(int row, bool* numbers = nullptr);
    bool isFixedZ() const { return m_fixedZ; }

private:
    CYSettings* m_settings;
    CPLocSystem3D* m_system;
    bool m_fixedZ;
};

class CYSysGridEdit : public AiModalDialogBase {
public:
    CYSysGridEdit(wxWindow* parent, const wxString& title);
    void createControls(wxSizer* mainSizer) override;
    // Refuses a cell that holds no number, naming it ("Not a number"), and directions that define no system,
    // naming the row ("Invalid input").
    bool acceptDialog() override;

    CPLocSystem3D* m_system = nullptr;
    CYSettings* m_settings = nullptr;
    CYSysGrid* m_grid = nullptr;
    int* m_fixedSys = nullptr;
};

class CYSysHelpGridEdit : public AiModalDialogBase {
public:
    CYSysHelpGridEdit(wxWindow* parent, const wxString& title);
    void createControls(wxSizer* mainSizer) override;
    // Refuses a cell that holds no number, naming it, before the checks of the points.
    bool acceptDialog() override;

    CPLocSystem3D* m_system = nullptr;
    CYSettings* m_settings = nullptr;
    CYSysHelpGrid* m_grid = nullptr;
    int m_fixedSys = 0;
};

#endif
