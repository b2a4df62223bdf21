/*
 * Lets the user try a manual setting-out adjustment on a private copy and see it in 3D. The
 * constructor copies the opener's angles and length into m_corrData and sets up the camera.
 * createControls then builds the correction panel, the 3D view and the view settings, whose
 * controls write straight into the view's variables. A change arrives in paramChanged, which
 * brings the final row up to date, converts the adjustment into m_viewCorr and redraws the view.
 */
#include "align/cy_setoutinfodialog.h"

#include "ai_layouthelpers.h"
#include "ai_xmledit.h"
#include "model/cy_cumuldata.h"
#include "views/cyglsetoutcorrwidget.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/stattext.h>

namespace {

// This is pi / 180: 90 degrees become about 1.5708 radians.
constexpr double kDegToRad = 0.017453292519943295;
constexpr int kStandardView = 12;
constexpr double kExagMin = 1.0;
constexpr double kExagMax = 10000.0;
constexpr double kExagCurvature = 10.0;

struct SwitchBox {
    const char* label;
    const char* name;
    // Index into the view's switches() array, whose element the check box changes directly.
    int viewSwitch;
    const char* toolTip;
};
const SwitchBox kSwitchBoxes[kCySetOutInfoSwitchCount] = {
    {"Seg.Edges", "NGL_View_MoSegs", 21, "Outlines of segments"},
    {"Seg.Sys", "NGL_View_MoSeSy", 26, "Segments systems"},
    {"Seg.Cp", "NGL_View_MoSeCp", 25, "Segments control points (and global points)"},
    {"Topo hint", "NGL_View_MoTopH", 27, "topology hints (center, surface)"},
    {"Seg.Slab", "NGL_View_MoSlab", 22, "Slab of segments"},
    {"Seg.Name", "NGL_View_SeName", 5, "Segments names"},
};

} // namespace

CYSetOutInfoDialog::CYSetOutInfoDialog(wxWindow* parent, CYCumulData* model, FinSegment* segment, AiSizePos* sizePos,
                                       const AiPoint3D& manualAngles, double manualLength)
    : AiModalSizePosDialog(parent, _("Visual Information on Setting Out Correction"), sizePos,
                           AI_DIALOG_OK | AI_DIALOG_CANCEL),
      m_cumulData(model), m_segment(segment) {
    m_corrData.m_settings = model ? &model->m_settings : nullptr;
    AiPanShotView3D view;
    m_camera.toPanShot(view);
    // The standard view is set in the pan/shot form and written back before createControls hands
    // the camera's address to the view.
    aiSetStandardView(view, kStandardView);
    m_camera.setFromPanShot(view);
    m_corrData.m_manualAngles = manualAngles;
    m_corrData.m_manualLength = manualLength;
}

void CYSetOutInfoDialog::updateViewCorrection() {
    m_viewCorr.m_setOutCorrPhi = m_corrData.m_manualAngles * kDegToRad;
    // Without a model there are no settings to convert project units with, so the stretch is 0.
    m_viewCorr.m_stretch = m_cumulData ? m_cumulData->m_settings.fromUnits(m_corrData.m_manualLength) : 0.0;
}

void CYSetOutInfoDialog::createControls(wxSizer* mainSizer) {
    cyCreateSetOutCorrPanel(mainSizer, this, this, &m_corrData, false);
    // Has to come before updateFromSegment, which takes the length in metres from
    // m_viewCorr.m_stretch.
    updateViewCorrection();
    // Filling the panel sets the manual length from metres: it comes back as it was copied in.
    m_corrData.updateFromSegment(this, m_viewCorr.m_stretch, m_segment);

    wxStaticText* status = new wxStaticText(this, wxID_ANY, wxEmptyString);
    // The view gets the address of m_viewCorr, so later changes need no more than a Refresh. It is
    // created before the settings row because the check boxes and the slider bind to its
    // variables, although it is placed below that row.
    m_view = new CYGlSetOutCorrWidget(this, m_cumulData, m_segment, &m_viewCorr, &m_camera, status);
    m_view->SetMinSize(wxSize(-1, aiScale(100)));

    addLabelledLine(this, mainSizer, _("View Settings"), 10, 1);
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    wxButton* fit = new wxButton(this, 1, _("Fit"), wxDefaultPosition, aiScaledRowSize(-1, -2));
    fit->SetToolTip(_("Fit view"));
    row->Add(fit, 0, wxALL, aiScale(2));
    for (const SwitchBox& box : kSwitchBoxes) {
        row->Add(new AiXmlCheckEdit(this, this, wxGetTranslation(box.label), box.name,
                                    &m_view->switches()[box.viewSwitch], -2),
                 0, wxALIGN_CENTER_VERTICAL);
        setCtrlToolTip(box.name, wxGetTranslation(box.toolTip));
    }
    row->Add(new AiLogBarEdit(this, this, "InfoSO_Exag", m_view->blendFactorVariable(), &m_exagPos, kCySetOutExagSteps,
                              kExagMin, kExagMax, kExagCurvature),
             100, wxEXPAND | wxALL, aiScale(2));
    setCtrlToolTip("InfoSO_Exag", _("Exagerate visualisation of setting out compared to casting-curve"));
    mainSizer->Add(row, 0, wxEXPAND | wxALL, aiScale(2));
    updateCtrls(nullptr);

    mainSizer->Add(m_view, 100, wxEXPAND | wxALL, aiScale(2));
    mainSizer->Add(status, 0, wxEXPAND | wxALL, aiScale(2));
}

void CYSetOutInfoDialog::onOtherButton(wxCommandEvent& event) {
    if (event.GetId() == 1 && m_view)
        m_view->standardView(-1);
}

void CYSetOutInfoDialog::paramChanged(const char* name) {
    // The switches and the slider do not touch the adjustment, so they skip the final row and just
    // lead to a redraw.
    if (cyIsSetOutManualCtrl(name))
        m_corrData.updateFinal(this, m_segment);
    updateViewCorrection();
    // m_view is still null while createControls builds the correction panel.
    if (m_view)
        m_view->Refresh();
}
