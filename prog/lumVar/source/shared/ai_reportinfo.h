// Who cast and surveyed, and under which weather: the block a step pane or survey dialog owns, its row of buttons
// and fields, and the dialog "Environmental Parameters".
#ifndef LUMVAR_SHARED_AI_REPORTINFO_H
#define LUMVAR_SHARED_AI_REPORTINFO_H

#include "ai_modaldialog.h"
#include "model/cy_report.h"

class AiRemoteWindowBase;
class CYCastYardData;
class wxSizer;
class wxWindow;

// Command ids of the block's buttons.
enum {
    ID_REPORTINFO_CASTCREW = 6542,
    ID_REPORTINFO_SURVTEAM = 6543,
    ID_REPORTINFO_ENVIRONMENT = 6544,
};

struct ReportInfo {
    // Weather back to the defaults, crew, team and comment emptied, then the time stamp set to now; returns it.
    static AIString stampNow(CYReportInfo* info);
    // "%lg [degC] %lg [pC] %lg [hPa]" of temperature, humidity and air pressure.
    void environmentText();

    CYReportInfo m_info;
    AIString m_envText;
    AiSizePos m_envDialogPlace;
};

// The buttons "Casting Crew", "Survey Team", "Environment" with their read-only fields and the editable
// "Timestamp"; with twoRows the environment starts a second row and the time stamp stretches.
void addReportInfoControls(ReportInfo* block, wxWindow* parent, wxSizer* sizer, AiRemoteWindowBase* owner,
                           bool twoRows);
// Rebuilds the environment text and reloads the four fields; nothing without an owner.
void updateReportInfoControls(ReportInfo* block, AiRemoteWindowBase* owner);
// The action of one of the three buttons; false for any other id. Cancel leaves the block unchanged.
bool editReportInfo(ReportInfo* block, int id, const CYCastYardData* yard, wxWindow* parent, AiRemoteWindowBase* owner);

// Edits a working copy of the weather and comment.
class EnvDialog : public AiModalSizePosDialog {
public:
    EnvDialog(wxWindow* parent, CYReportInfo* info, AiSizePos* place);

    void createControls(wxSizer* mainSizer) override;

private:
    CYReportInfo* m_info;
};

#endif
