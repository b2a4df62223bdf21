/*
 * Shows and edits a report's casting crew, survey team, timestamp and environment readings.
 * addReportInfoControls lays out buttons and fields that are given pointers into one ReportInfo
 * block, so the block must outlive them. The buttons' ids come back through editReportInfo, which
 * runs the name chooser or EnvDialog, changes the block and refreshes the fields through the owner
 * by control name. The environment field shows a text derived from the readings, so
 * environmentText has to run before that field is refreshed.
 */
#include "shared/ai_reportinfo.h"

#include "ai_inputdialogs.h"
#include "ai_remotewindow.h"
#include "ai_valuectrls.h"
#include "model/ai_history.h"
#include "model/cy_castyard.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/wrapsizer.h>

namespace {

void addButton(wxWindow* parent, wxSizer* row, int id, const wxString& label) {
    row->Add(new wxButton(parent, id, label), 0, wxALL, aiScale(1));
}

void addField(wxWindow* parent, wxSizer* row, AiRemoteWindowBase* owner, const char* name, AIString* bound,
              bool editable, int width, int proportion, const wxString& tip) {
    auto* field = new AiLabelCtrl(parent, owner, name, bound, editable, width);
    field->SetToolTip(tip);
    row->Add(field, proportion, wxEXPAND | wxALL, aiScale(2));
}

// A button or label with its field, kept on one line when a narrow pane wraps the row; the field takes the room the
// pair is given.
wxSizer* addPair(wxSizer* row, int proportion) {
    auto* pair = new wxBoxSizer(wxHORIZONTAL);
    row->Add(pair, proportion, wxEXPAND);
    return pair;
}

// Any id other than the casting crew's gives the survey teams, so callers must pass one of the
// two. The result points into the yard's own list.
const TTAiList<NameLeaderComment>* choicesOf(const CYCastYardData* yard, int id) {
    if (!yard)
        return nullptr;
    return id == ID_REPORTINFO_CASTCREW ? &yard->m_castCrews : &yard->m_survTeams;
}

void chooseCrewOrTeam(ReportInfo* block, int id, const CYCastYardData* yard, wxWindow* parent,
                      AiRemoteWindowBase* owner) {
    NameLeaderComment& target = id == ID_REPORTINFO_CASTCREW ? block->m_info.m_castCrew : block->m_info.m_survTeam;
    AIStringList names;
    if (const TTAiList<NameLeaderComment>* list = choicesOf(yard, id))
        for (auto it = list->begin(); it != list->end(); ++it)
            names.append(it->m_name, -1);
    AIString chosen;
    if (!chooseAiItem(parent, &chosen, &names, &target.m_name, _("Choose Name"), _("Choose Name")))
        return;
    const TTAiList<NameLeaderComment>* list = choicesOf(yard, id);
    for (auto it = list->begin(); it != list->end(); ++it) {
        // The chooser gives back only a name, so the list is searched again to copy the whole
        // entry, not just its name. Of two entries with the same name the first is taken.
        if (it->m_name == chosen) {
            target = *it;
            if (owner)
                owner->updateCtrls(id == ID_REPORTINFO_CASTCREW ? "CastCrew_Name" : "SurvTeam_Name");
            return;
        }
    }
}

} // namespace

// The reset comes first, so that it cannot touch the time text written after it.
AIString ReportInfo::stampNow(CYReportInfo* info) {
    info->reset();
    setCurrentTimeText(info->m_timeStamp);
    return info->m_timeStamp;
}

void ReportInfo::environmentText() {
    m_envText.clear();
    m_envText.appendFormat("%lg [degC] %lg [pC] ", m_info.m_temperature, m_info.m_humidity);
    m_envText.appendFormat("%lg [hPa]", m_info.m_atmoPres);
}

// In the one-row form all four pairs share one row and the environment takes the spare width. In
// the two-row form the environment gets a row to itself and the timestamp stretches in the first.
void addReportInfoControls(ReportInfo* block, wxWindow* parent, wxSizer* sizer, AiRemoteWindowBase* owner,
                           bool twoRows) {
    // The two-row form is a pane's: a pane narrower than the first row takes its end onto the next line.
    wxBoxSizer* row = twoRows ? new wxWrapSizer(wxHORIZONTAL) : new wxBoxSizer(wxHORIZONTAL);
    wxSizer* pair = addPair(row, 0);
    addButton(parent, pair, ID_REPORTINFO_CASTCREW, _("Casting Crew"));
    addField(parent, pair, owner, "CastCrew_Name", &block->m_info.m_castCrew.m_name, false, -1, 0,
             _("Name of Casting Crew"));
    pair = addPair(row, 0);
    addButton(parent, pair, ID_REPORTINFO_SURVTEAM, _("Survey Team"));
    addField(parent, pair, owner, "SurvTeam_Name", &block->m_info.m_survTeam.m_name, false, -1, 0,
             _("Name of Survey Team"));
    pair = addPair(row, twoRows ? 10 : 0);
    pair->Add(new wxStaticText(parent, wxID_ANY, _("Timestamp"), wxDefaultPosition, wxSize(aiScale(70), -1)), 0,
              wxALIGN_CENTER_VERTICAL | wxALL, aiScale(2));
    addField(parent, pair, owner, "Timestamp_Name", &block->m_info.m_timeStamp, true, aiScale(100), twoRows ? 1 : 0,
             _("Timestamp"));
    // The first row must be handed to the sizer before the variable is reused for the second.
    if (twoRows) {
        sizer->Add(row, 0, wxEXPAND | wxALL, aiScale(2));
        row = new wxBoxSizer(wxHORIZONTAL);
    }
    pair = addPair(row, 10);
    addButton(parent, pair, ID_REPORTINFO_ENVIRONMENT, _("Environment"));
    addField(parent, pair, owner, "EnvInfo_Name", &block->m_envText, false, -1, 1, _("Environmental info"));
    sizer->Add(row, 0, wxEXPAND | wxALL, aiScale(2));
    // The environment field was created before its text was built, so it needs a refresh; without
    // an owner only the text is brought up to date.
    block->environmentText();
    if (owner)
        owner->updateCtrls("EnvInfo_Name");
}

// Without an owner nothing happens, not even the rebuilding of the environment text.
void updateReportInfoControls(ReportInfo* block, AiRemoteWindowBase* owner) {
    if (!owner)
        return;
    block->environmentText();
    owner->updateCtrls("CastCrew_Name");
    owner->updateCtrls("SurvTeam_Name");
    owner->updateCtrls("Timestamp_Name");
    owner->updateCtrls("EnvInfo_Name");
}

// True means that the id belongs to this block, even if the user cancelled; false tells the caller
// that the id is not handled here.
bool editReportInfo(ReportInfo* block, int id, const CYCastYardData* yard, wxWindow* parent,
                    AiRemoteWindowBase* owner) {
    switch (id) {
        case ID_REPORTINFO_CASTCREW:
        case ID_REPORTINFO_SURVTEAM:
            chooseCrewOrTeam(block, id, yard, parent, owner);
            return true;
        case ID_REPORTINFO_ENVIRONMENT: {
            // EnvDialog writes straight into the info it is given, so it gets a copy and Cancel
            // simply drops it.
            CYReportInfo work = block->m_info;
            EnvDialog dialog(parent, &work, &block->m_envDialogPlace);
            if (runAiModalDialog(dialog) == 5100) {
                block->m_info = work;
                block->environmentText();
                if (owner)
                    owner->updateCtrls("EnvInfo_Name");
            }
            return true;
        }
        default:
            return false;
    }
}

// Does not own the info, which must stay alive while the dialog is open.
EnvDialog::EnvDialog(wxWindow* parent, CYReportInfo* info, AiSizePos* place)
    : AiModalSizePosDialog(parent, _("Environmental Parameters"), place, AI_DIALOG_OK | AI_DIALOG_CANCEL),
      m_info(info) {}

void EnvDialog::createControls(wxSizer* mainSizer) {
    struct Row {
        const char* label;
        const char* name;
        double* value;
        const char* tip;
    };
    // The table holds pointers into m_info, so each number field edits its reading in place.
    // Labels and tips stay untranslated here and are translated in addRow.
    const Row rows[] = {
        {"Temperature [degC]", "Temperat_Name", &m_info->m_temperature, "Temperature degC"},
        {"Humidity [pC]", "Humidity_Name", &m_info->m_humidity, "Humidity percent"},
        {"AtmPres [hPa]", "AtmPres_Name", &m_info->m_atmoPres, "atmospheric pressure hPa"},
    };
    auto addRow = [&](const char* label, wxWindow* field, const char* tip) {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(new wxStaticText(this, wxID_ANY, wxGetTranslation(label), wxDefaultPosition, wxSize(aiScale(120), -1)),
                 0, wxALIGN_CENTER_VERTICAL);
        row->Add(field, 1, wxEXPAND);
        field->SetToolTip(wxGetTranslation(tip));
        mainSizer->Add(row, 0, wxEXPAND | wxALL, 3);
    };
    for (const Row& r : rows)
        addRow(r.label, new AiDoubleTxtCtrl(this, this, r.name, r.value, 0.0, AiLimit_None, 0.0, 0.0, aiScale(100)),
               r.tip);
    // The comment is text, not a number, so it needs another control and stands outside the table.
    addRow("Comment", new AiLabelCtrl(this, this, "EnvirCom_Name", &m_info->m_comment, true, aiScale(100)),
           "Environmental comment");
    // Takes up the spare height, so that the rows stay together at the top when the dialog grows.
    mainSizer->AddStretchSpacer(100);
}
