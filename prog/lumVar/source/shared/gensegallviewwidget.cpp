/*
 * Builds the panel around the sketch: a row of check boxes and exaggeration sliders, the view with
 * its status text, and a column of part boxes when there are several parts. genSegDisplayChoice
 * picks from the parts which one or two displays are offered and in which mode each runs. The edit
 * controls are bound to memory inside the view, so they change its switches, factors and
 * visibility flags directly, and paramChanged only has to repaint. The view's part list must
 * therefore stay unchanged while the part boxes exist.
 */
#include "shared/gensegallviewwidget.h"

#include "ai_colour.h"
#include "ai_layouthelpers.h"
#include "ai_wxstring.h"
#include "ai_xmledit.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {

constexpr int kStandardView = 12;
constexpr int kExagSteps = 40;
constexpr double kExagMin = 1.0;
constexpr double kExagMax = 10000.0;
constexpr double kExagCurvature = 10.0;
constexpr int kPartBoxWidth = 90;

const char* const kDisplayNames[2] = {"AsCast", "RigBd"};
const char* const kSliderNames[2] = {"InfoSO_ExagAC", "InfoSO_ExagRigid"};
const wxColour kDisplayColours[2] = {wxColour(200, 200, 250), wxColour(200, 250, 200)};

// Outlines and lines may be present but empty, so the search goes down to a line with at least one
// leg.
bool hasOutlinePoint(const TTAiList<CYGenSegData>& parts) {
    for (const CYGenSegData& part : parts)
        for (const CYSegOutline& outline : part.m_outlines)
            for (const CYOutlineLine& line : outline.m_lines)
                if (line.count() > 0)
                    return true;
    return false;
}

} // namespace

GenSegDisplayChoice genSegDisplayChoice(const TTAiList<CYGenSegData>& parts) {
    // Also catches an empty list, which makes first() below valid. With several parts only one
    // display in mode 0 is offered, as the other modes are chosen by the type of a single part.
    if (parts.count() != 1)
        return {{"AsCast", nullptr}, {"as cast, exaggerated", nullptr}, {0, 0}, 1};
    switch (parts.first()->item.m_type) {
        case CYGenSegType_CastUp:
        case CYGenSegType_CastDown:
            return {{"JointErr", "SetErr"}, {"joint position error", "setting error"}, {1, 2}, 2};
        case CYGenSegType_GlobPts:
            return {{"SettingErr", nullptr}, {"setting error", nullptr}, {2, 0}, 1};
        case CYGenSegType_SecBH:
        case CYGenSegType_Mould:
        case CYGenSegType_Conj:
            return {{"SurvDisc", "RigBd"}, {"survey discrepancy", "rigid body movement"}, {3, 4}, 2};
        default:
            return {{"AsCast", "RigBd"}, {"as cast, exaggerated", "rigid body movement"}, {0, 0}, 2};
    }
}

GenSegAllViewWidget::GenSegAllViewWidget(wxWindow* parent, const TTAiList<CYGenSegData>& parts, int movement)
    : AiDiaTab(parent) {
    // The direction must be set before the view is created, because the view's constructor fits
    // with the direction the camera already has.
    AiPanShotView3D standard;
    m_camera.toPanShot(standard);
    aiSetStandardView(standard, kStandardView);
    m_camera.setFromPanShot(standard);

    wxStaticText* status = new wxStaticText(this, wxID_ANY, wxEmptyString);
    m_view = new GenSegAllGlWidget(this, &m_camera, parts, status, movement);
    m_view->SetMinSize(wxSize(-1, aiScale(100)));

    // The choice follows the parts as the view holds them.
    const GenSegDisplayChoice choice = genSegDisplayChoice(m_view->parts());
    m_displayCount = choice.count;
    m_displayKind1 = choice.kind[0];
    m_displayKind2 = choice.kind[1];

    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    addLabelledLine(this, sizer, _("View Settings"), 10, 1);
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    wxButton* fit = new wxButton(this, 1, _("Fit"), wxDefaultPosition, aiScaledRowSize(-1, -2));
    fit->SetToolTip(_("Fit view"));
    row->Add(fit, 0, wxALL, aiScale(2));
    int* switches = m_view->switches();
    const struct {
        const char* name;
        int viewSwitch;
        const char* toolTip;
    } boxes[] = {
        {"Edges", GenSegSwitch_Outlines, "Outlines of segments"},
        {"Sys", GenSegSwitch_Systems, "Segments or moulds or bulkheads systems"},
        {"Cp", GenSegSwitch_Points, "Control points (and global points)"},
        {"SetOut", GenSegSwitch_Pre, "Setting out"},
    };
    const bool edges = hasOutlinePoint(m_view->parts());
    for (const auto& box : boxes) {
        // Without any outline leg there are no edges to draw, so the box would have no effect.
        if (box.viewSwitch == GenSegSwitch_Outlines && !edges)
            continue;
        row->Add(new AiXmlCheckEdit(this, this, wxGetTranslation(box.name), box.name, &switches[box.viewSwitch], -1), 0,
                 wxALIGN_CENTER_VERTICAL);
        // The box is looked up by name, so it must have been created before.
        setCtrlToolTip(box.name, wxGetTranslation(box.toolTip));
    }
    addDisplayRow(row, 0, choice);
    m_view->modes()[0] = m_displayKind1;
    m_view->modes()[1] = m_displayKind2;
    if (m_displayCount == 2)
        addDisplayRow(row, 1, choice);
    else
        switches[GenSegSwitch_Display1] = 0;
    sizer->Add(row, 0, wxEXPAND | wxALL, aiScale(2));

    wxBoxSizer* body = new wxBoxSizer(wxHORIZONTAL);
    wxBoxSizer* viewColumn = new wxBoxSizer(wxVERTICAL);
    viewColumn->Add(m_view, 100, wxEXPAND);
    viewColumn->Add(status, 0, wxEXPAND);
    body->Add(viewColumn, 100, wxEXPAND);
    updateCtrls(nullptr);
    // Refits with an animation and keeps the direction set at the top.
    m_view->standardView(-1);
    // A single part needs no box to hide it.
    if (m_view->parts().count() > 1) {
        wxBoxSizer* partColumn = new wxBoxSizer(wxVERTICAL);
        for (CYGenSegData& part : m_view->parts()) {
            const wxString name = toWxString(part.m_name);
            // Bound to the flag in the view's copy, not in the caller's list, so hiding a part
            // here leaves the report as it is.
            AiXmlCheckEdit* box = new AiXmlCheckEdit(this, this, name, name, &part.m_visible, kPartBoxWidth);
            box->ctrl()->SetToolTip(name);
            partColumn->Add(box, 0);
        }
        body->Add(partColumn, 0, wxEXPAND);
    }
    sizer->Add(body, 100, wxEXPAND | wxALL, aiScale(2));
    SetSizer(sizer);
}

void GenSegAllViewWidget::addDisplayRow(wxSizer* row, int display, const GenSegDisplayChoice& choice) {
    const wxString toolTip = wxGetTranslation(choice.toolTip[display]);
    // A coloured check box loses its tick on GTK: the colour goes on a holder behind it.
    AiOnSizeWindow* holder = new AiOnSizeWindow(this);
    aiSetFixedBackground(holder, kDisplayColours[display]);
    AiXmlCheckEdit* box =
        new AiXmlCheckEdit(holder, this, wxGetTranslation(choice.label[display]), kDisplayNames[display],
                           &m_view->switches()[GenSegSwitch_Display0 + display], -1);
    box->ctrl()->SetToolTip(toolTip);
    holder->SetSizer(box);
    holder->SetMinSize(box->GetMinSize());
    row->Add(holder, 0, wxALIGN_CENTER_VERTICAL);
    // The slider writes the factor straight into the view, between 1, the true size, and 10000.
    // Each display keeps its own slider position.
    AiLogBarEdit* bar =
        new AiLogBarEdit(this, this, kSliderNames[display], &m_view->factors()[display],
                         display == 0 ? &m_exagPos1 : &m_exagPos2, kExagSteps, kExagMin, kExagMax, kExagCurvature);
    aiSetFixedBackground(bar->ctrl(), kDisplayColours[display]);
    bar->ctrl()->getSlider()->SetToolTip(_("exaggerated ") + toolTip);
    row->Add(bar, 100, wxEXPAND | wxALL, aiScale(2));
}

bool GenSegAllViewWidget::onCommand(int id) {
    // Only the Fit button's id is handled; false tells the caller that the command was not taken.
    if (id != 1)
        return false;
    m_view->standardView(-1);
    return true;
}

void GenSegAllViewWidget::paramChanged(const char* name) {
    // The bound value has already been written when this runs, so one repaint covers every
    // control, whatever its name.
    m_view->Refresh(true);
}
