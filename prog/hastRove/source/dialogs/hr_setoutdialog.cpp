/*
 * Fits a component's as-cast control points onto target coordinates, or links the component to
 * another one already set out. The grid holds working copies of the day, the pre-camber choice and
 * the point list, and m_linkedTo holds the link, so the component stays unchanged until
 * acceptDialog. A blank link means that the component has its own fit. The link decides which
 * controls are enabled, which buttons act and which branch acceptDialog takes; without a link, a
 * result is stored only when the grid's fitValid is set.
 */
#include "dialogs/hr_setoutdialog.h"

#include <wx/button.h>
#include <wx/sizer.h>

#include "ai_gtegrid.h"
#include "ai_gteitem.h"
#include "ai_inputdialogs.h"
#include "ai_layouthelpers.h"
#include "ai_msgdialog.h"
#include "ai_reltestengifa.h"
#include "ai_textdialog.h"
#include "ai_valuectrls.h"
#include "ai_wxstring.h"
#include "dialogs/hr_dialoghelpers.h"
#include "dialogs/hr_fitgrid.h"
#include "dialogs/hr_help.h"
#include "model/hr_data.h"
#include "model/hr_fit.h"

namespace {

// Control names: createControls registers the fields under them, and paramChanged compares against
// them to see which field changed.
const char kDayName[] = "HRSetOutDay_Name";
const char kPrecamberName[] = "HRSetOutConsPrecamb_Name";
const char kLinkedName[] = "HRSetOutLinkedCB_Name";
// Grid columns handed to the test recording when the dialog is accepted.
const char kTableColumns[] = "0 1 2 3 4 5 6 7 8";
// Lower limit for Resize, matching the three points the dialog's own text asks for.
const int kMinRows = 3;

wxButton* addButton(wxWindow* parent, wxSizer* row, int id, const wxString& label, const wxString& tip) {
    wxButton* button = new wxButton(parent, id, label);
    button->SetToolTip(tip);
    row->Add(button, 0, wxALL, aiScale(2));
    return button;
}

} // namespace

// Read-only mode offers no OK button. The link is copied into m_linkedTo, so choosing another one
// does not touch the component before acceptDialog.
HrvSetOutDialog::HrvSetOutDialog(wxWindow* parent, HrvData* project, AComponent* compo, bool readOnly)
    : AiTEModalDlg(parent, project->Settings.RelTestEngine, _("Set Out by control point input"),
                   readOnly ? AI_DIALOG_CANCEL : AI_DIALOG_OK | AI_DIALOG_CANCEL),
      m_project(project), m_compo(compo), m_linkedTo(compo->SetOutInfo.LinkedTo), m_readOnly(readOnly) {
    disableAiDialogEscape(*this);
}

// The engine pointer may be null, which counts as no test running.
bool HrvSetOutDialog::isRunningTest() const {
    return m_engine && m_engine->isRunning();
}

void HrvSetOutDialog::createControls(wxSizer* mainSizer) {
    // The grid comes first so that the day and precamber fields can bind to it; it is placed below them.
    m_grid = new SetOutGrid(this, this, m_project, m_compo);
    // The fields below bind to these grid members, not to the component; acceptDialog copies them
    // back.
    m_grid->day = m_compo->SetOutInfo.Day;
    m_grid->considerPrecamber = m_compo->SetOutInfo.ConsiderPrecamber;

    wxBoxSizer* info = new wxBoxSizer(wxHORIZONTAL);
    wxString text =
        wxString::Format("Insert target control point coordinates. At least 3 points are required. Component '%s'",
                         toWxString(m_compo->Name));
    info->Add(createAiInfoWindow(this, text, -1), 1, wxALIGN_CENTER_VERTICAL);
    info->AddSpacer(10);
    addUnitsRow(this, this, info, m_project->Settings, 0);
    mainSizer->Add(info, 0, wxALL | wxEXPAND, aiScale(2));

    wxBoxSizer* precamber = new wxBoxSizer(wxHORIZONTAL);
    AiCheckCtrl* check =
        new AiCheckCtrl(this, this, _("Pre-camber consideration"), kPrecamberName, &m_grid->considerPrecamber, 150);
    check->SetToolTip(_("Attention: Target data will be cleared on changing 'Pre-camber consideration'"));
    precamber->Add(check, 0, wxALL, aiScale(2));
    wxButton* infoButton =
        new wxButton(this, HRSetOut_PrecamberInfo, "?", wxDefaultPosition, aiScaledSize(20, 20), wxBU_EXACTFIT);
    infoButton->SetToolTip(_("Show info on precamber consideration"));
    precamber->Add(infoButton, 0, wxALL, aiScale(2));
    mainSizer->Add(precamber, 0, wxEXPAND);

    wxBoxSizer* dayRow = new wxBoxSizer(wxHORIZONTAL);
    dayRow->Add(createAiStaticText(this, _("Day"), -1), 0, wxALL | wxALIGN_CENTER_VERTICAL, aiScale(2));
    AiIntTxtCtrl* day = new AiIntTxtCtrl(this, this, kDayName, &m_grid->day, AiLimit_None, 0, 0, 50);
    dayRow->Add(day, 0, wxALL, aiScale(2));
    // The blank first entry stands for "not linked". The component itself is left out by name, and
    // only components that have reached HRState_SettingOut are offered, the same condition
    // acceptDialog checks again.
    AIStringList others;
    others.append("", 0);
    for (int i = 0; i < m_project->componentCount(); ++i) {
        const AComponent* c = m_project->componentAt(i);
        if (c->Name != m_compo->Name.text() && c->State >= HRState_SettingOut)
            others.append(c->Name, 0);
    }
    int count = 0;
    wxString* items = toWxStringArray(&others, &count, -1);
    dayRow->Add(createAiStaticText(this, _("Linked to component"), 150), 0, wxALL | wxALIGN_CENTER_VERTICAL,
                aiScale(2));
    dayRow->Add(new AiComboBoxCtrl(this, this, count, items, kLinkedName, &m_linkedTo, 300), 0, wxALL, aiScale(2));
    // The array made by toWxStringArray belongs to this method and is released once the control
    // has been built from it.
    delete[] items;
    mainSizer->Add(dayRow, 0, wxEXPAND);

    wxBoxSizer* buttons = new wxBoxSizer(wxHORIZONTAL);
    m_resize = addButton(this, buttons, HRSetOut_Resize, _("Resize"), _("Set number of rows"));
    m_fit = addButton(this, buttons, HRSetOut_Fit, _("Fit"), _("Fit"));
    m_allCp = addButton(this, buttons, HRSetOut_AllCp, _("All cp"), _("Activate all control points of all segments"));
    m_byUCC = addButton(this, buttons, HRSetOut_TargetByUCC, _("Target by UCC"),
                        _("Set target by updated casting curve (BaseUCC)"));
    m_byAsCast = addButton(this, buttons, HRSetOut_TargetByAsCast, _("Target by AsCast"), _("Set target by AsCast"));
    buttons->Add(createAiInfoWindow(this, _("Err is SetOut - Target, Trans is SetOut - AsCast"), -1), 1,
                 wxALIGN_CENTER_VERTICAL);
    mainSizer->Add(buttons, 0, wxEXPAND);
    mainSizer->Add(m_grid, 100, wxALL | wxEXPAND, aiScale(2));
    // Tab reaches the grid where it stands, after the buttons above it.
    m_grid->MoveAfterInTabOrder(m_byAsCast);

    // The dialog opens with the keys in its first field: typed digits go to the day. Given once the dialog shows, after
    // a layout that fits it to a small screen and after the toolkit chose a first widget itself.
    if (!m_readOnly) {
        // Focus is set now and again after the show event. CallAfter delays the second call until
        // the pending events have been handled, so it comes after the toolkit's own choice.
        day->SetFocus();
        Bind(wxEVT_SHOW, [this, day](wxShowEvent& event) {
            event.Skip();
            if (event.IsShown())
                CallAfter([day] { day->SetFocus(); });
        });
    }
    if (m_readOnly) {
        setCtrlsEditable(kDayName, false);
        setCtrlsEditable(kPrecamberName, false);
        enableCtrls(kLinkedName, false);
    }
    // The choices and the point list must be in the grid before showList displays them.
    // enableByLinkState comes last because it uses all the buttons created above.
    m_grid->choices = hrSetOutChoices(*m_project, *m_compo);
    m_grid->fitList = m_compo->SetOutInfo.SetOut;
    m_grid->showList();
    enableByLinkState();

    // A read-only dialog stores nothing, so the fit is computed again here to show its results for
    // an unlinked component. It is skipped when a reference is missing or the table cannot be
    // read; the points are then shown without fit results.
    if (m_readOnly && m_linkedTo.isBlank()) {
        bool found = true;
        // The call stands before "&& found" so that every item gets its reference, even after an
        // earlier one has failed.
        for (HRSetOutItem& item : m_grid->fitList)
            found = m_grid->setItemReference(item, "AsCast") && found;
        HRFitTableValidity valid;
        if (found && m_grid->readTable(valid)) {
            AIString report;
            double maxDisp[4] = {0.0, 0.0, 0.0, 0.0};
            CPLocSystem3D sys;
            // The system and the valid flag are set only when the fit succeeds, and before
            // showFitResults displays them.
            if (conductFit(m_grid->fitList, sys, report, maxDisp)) {
                m_grid->fittedSystem = sys;
                m_grid->fitValid = true;
                m_grid->showFitResults();
            }
        }
    }
}

bool HrvSetOutDialog::createExtraButtons(wxSizer* buttonRow) {
    addHelpButton(buttonRow, this);
    return true;
}

// Applies the link and read-only state to the controls. Linked: the grid and its buttons are
// disabled. Unlinked but read-only: the grid is enabled without editing, and of these buttons only
// Fit can be used. Unlinked and editable: everything is available, but Target by UCC also needs
// WithUCC to be 1. It must run again whenever m_linkedTo changes.
void HrvSetOutDialog::enableByLinkState() {
    const bool notLinked = m_linkedTo.isBlank();
    const bool editable = notLinked && !m_readOnly;
    m_grid->Enable(notLinked);
    m_grid->EnableEditing(editable);
    m_grid->m_rowMenu = editable;
    m_resize->Enable(editable);
    m_allCp->Enable(editable);
    m_byAsCast->Enable(editable);
    m_fit->Enable(notLinked);
    m_byUCC->Enable(editable && m_compo->MiscInfo.WithUCC == 1);
}

// The last argument is false while a test runs. The callers in this class ignore the result;
// acceptDialog goes by the grid's fitValid instead.
bool HrvSetOutDialog::validateAndFit() {
    return m_grid->validateAndFit(this, true, !isRunningTest());
}

// Help and the pre-camber info are handled first, so they also work for a linked component. Every
// other button works on the component's own table, so with a link set it only shows a message.
void HrvSetOutDialog::onOtherButton(wxCommandEvent& event) {
    const int id = event.GetId();
    if (id == HR_HELP_BUTTON_ID) {
        openHelpTopic(HRHelp_SettingOut);
        return;
    }
    if (id == HRSetOut_PrecamberInfo) {
        showAiText(this, _("Info on 'Pre-camber consideration'"),
                   "Pre-camber consideration:\n\n"
                   "tick: Target geometry and As-cast\ngeometry do NOT include pre-camber.\n\n"
                   "untick: Target and As-Cast geometry\ninclude pre-camber.",
                   wxDefaultSize);
        return;
    }
    if (!m_linkedTo.isBlank()) {
        showAiMessage(this, _("No input required!"),
                      _("Setting out will be done by reference component!\nNo additional data required!"));
        return;
    }
    switch (id) {
        case HRSetOut_Resize: {
            // The prompt starts with the present row count, and the grid is resized only when the
            // entry is confirmed.
            int rows = m_grid->GetNumberRows();
            if (enterAiInteger(this, _("Number of rows"), _("Number of rows"), &rows, AiLimit_Lower, kMinRows, 0))
                m_grid->setSize(rows, -1, true);
            break;
        }
        case HRSetOut_Fit:
            validateAndFit();
            break;
        case HRSetOut_AllCp:
            m_grid->fillAllControlPoints();
            break;
        // Both target buttons share one routine, and the button id tells it which state supplies
        // the targets.
        case HRSetOut_TargetByAsCast:
        case HRSetOut_TargetByUCC:
            m_grid->setTargetsByState(id);
            break;
        default:
            break;
    }
}

// A changed link only switches the controls. A changed pre-camber choice makes the old targets
// meaningless, so they are cleared.
void HrvSetOutDialog::paramChanged(const char* name) {
    AiTEModalDlg::paramChanged(name);
    // A null name becomes an empty text and matches neither field.
    const AIString n(name ? name : "");
    if (n == kLinkedName) {
        enableByLinkState();
    } else if (n == kPrecamberName) {
        // The three target columns are emptied only in rows whose marker cell is blank after
        // trimming both ends: a marker of two spaces counts as blank, while " x " keeps the row's
        // targets. The rows are refreshed once, after all cells are cleared.
        for (int r = 0; r < m_grid->GetNumberRows(); ++r)
            if (m_grid->GetCellValue(r, HRFitCol_Marker).Trim().Trim(false).empty())
                for (int c = HRFitCol_Target; c < HRFitCol_Target + 3; ++c)
                    m_grid->SetCellValue(r, c, wxEmptyString);
        m_grid->refreshRows(-1);
    }
}

void HrvSetOutDialog::gridRowsChanged(const char* gridName) {
    m_grid->refreshRows(-1);
}

// Everything that can refuse OK is checked before the component is written, so a false return
// leaves it as it was. While a test runs the fit is made here, so a replayed OK does not depend on
// an earlier Fit.
bool HrvSetOutDialog::acceptDialog() {
    if (isRunningTest())
        validateAndFit();
    HRSetOutInfo& info = m_compo->SetOutInfo;
    if (m_linkedTo.isBlank()) {
        // Entered points alone are not enough: the last fit must still count as valid.
        if (!m_grid->fitValid) {
            showAiMessage(this, _("No valid fit done"),
                          _("No valid fit done, either conduct valid for or cancel dialog!"));
            return false;
        }
        // The points and the system fitted to them are stored together, and any earlier link is
        // dropped.
        info.SetOut = m_grid->fitList;
        info.LocSystem3D = m_grid->fittedSystem;
        info.LinkedTo.clear();
    } else {
        // The component is looked up again by name, and both its existence and its state are
        // checked before its system is used.
        const AComponent* ref = m_project->findComponent(m_linkedTo.text());
        if (!ref || ref->State < HRState_SettingOut) {
            showAiMessage(this, _("Internal error!"),
                          "HrvSetOutDialog::onOk !aCompo || aCompo->m_state < HrvState_SettingOut\n"
                          "please contact programmer!");
            return false;
        }
        // A linked component keeps no points of its own; it takes over the reference's system and
        // remembers its name.
        info.SetOut.clear();
        info.LocSystem3D = ref->SetOutInfo.LocSystem3D;
        info.LinkedTo = m_linkedTo;
    }
    info.ConsiderPrecamber = m_grid->considerPrecamber;
    info.Day = m_grid->day;
    // Builds the "SetOut" state from "AsCast" with the system just stored, so it must follow both
    // branches above.
    m_compo->addStateCopy("AsCast", "SetOut", info.LocSystem3D, nullptr);
    // Only an accepted dialog reaches this point, so a refused OK records no table.
    if (m_engine && m_engine->isRecording()) {
        AiGTETable table;
        readFromGrid(table, m_grid, kTableColumns);
        m_engine->miscAction(3, toAIString(m_grid->getName()).text(), "", &table);
    }
    return true;
}
