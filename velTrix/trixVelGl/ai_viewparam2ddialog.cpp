/*
 * Turns a display range into the scale and centre of a 2D view, and runs the dialog around it. The
 * controls are given the fields of the caller's view itself, so editing and Apply change that
 * view, while the copy taken at opening waits for Cancel. Set puts the range last shown into the
 * min and max fields and leaves the picture alone; Apply converts those fields through the two
 * range functions and redraws. The y range determines the view's length, and the x ratio is
 * computed from that length.
 */
#include "ai_viewparam2ddialog.h"

#include "ai_diatab.h"
#include "ai_glbaseproject.h"
#include "ai_glrasterrows.h"
#include "ai_valuectrls.h"
#include "ai_xmledit.h"

#include <wx/button.h>

#include <algorithm>
#include <cmath>

// The ratio stretches the range to transLength, and the centre is kept in stretched units: with
// transLength 20, a range of 0 to 10 gives ratio 2 and cenX 10. A min above max passes the width
// test and gives a negative ratio.
bool aiApplyDisplayRangeX(Perspect2D& view, double minX, double maxX) {
    if (std::fabs(maxX - minX) < kAiMinDisplayRange)
        return false;
    view.aspectRatX = view.transLength / (maxX - minX);
    view.cenX = (maxX + minX) * view.aspectRatX / 2.0;
    return true;
}

bool aiApplyDisplayRangeY(Perspect2D& view) {
    const double range = view.displayMaxY - view.displayMinY;
    if (std::fabs(range) < kAiMinDisplayRange)
        return false;
    // The width that goes with the y range at the canvas's proportions: 800 x 400 pixels and a
    // range of 0 to 10 give e = 20 and cenY 5. A range of 10 to 0 gives e = -20: the same length,
    // y inverted and cenY -5.
    const double e = view.pixelWidth * range / std::max(1, view.pixelHeight);
    view.transLength = std::fabs(e);
    view.inverseY = e <= 0 ? 1 : 0;
    const double middle = (view.displayMinY + view.displayMaxY) / 2.0;
    view.cenY = view.inverseY == 0 ? middle : -middle;
    view.updateScale();
    // Has to follow the new transLength, from which the ratio is computed. If the shown x range is
    // too narrow, ratio and centre in x stay, and the y range still counts as applied.
    aiApplyDisplayRangeX(view, view.shownMinX, view.shownMaxX);
    return true;
}

AiViewParam2DDialog::AiViewParam2DDialog(wxWindow* parent, const wxString& title, const Perspect2D& copy,
                                         Perspect2D* edited, AiViewMaster* master, int liveUpdate)
    : AiModalDialogBase(parent, title, AI_DIALOG_OK | AI_DIALOG_CANCEL), m_copy(copy), m_edited(edited),
      m_master(master), m_liveUpdate(liveUpdate) {}

void AiViewParam2DDialog::createControls(wxSizer* mainSizer) {
    setColourLabels(true);
    setDefaultLabelWidth(70);
    Perspect2D& v = *m_edited;
    const int w = 70;
    auto row = [&](const wxString& title) {
        wxBoxSizer* r = new wxBoxSizer(wxHORIZONTAL);
        r->Add(createAiBottomLabel(this, title), 0, wxALL, 1);
        mainSizer->Add(r, 0, wxEXPAND);
        return r;
    };
    auto check = [&](wxSizer* r, const wxString& label, const char* name, int* field) {
        r->Add(new AiXmlCheckEdit(this, this, label, name, field, kAiNaturalWidth), 0, wxALL, 1);
    };
    auto number = [&](wxSizer* r, const wxString& label, const char* name, double* field, double step, int mode,
                      double lower) {
        r->Add(new AiXmlDoubleEdit(this, this, label, name, field, step, mode, lower, 0.0, w, w), 0, wxALL, 1);
    };
    auto button = [&](wxSizer* r, int id, const wxString& label, const wxString& tip) {
        wxButton* b = new wxButton(this, id, label, wxDefaultPosition, aiScaledRowSize(40, -2));
        b->SetToolTip(tip);
        r->Add(b, 0, wxALL, 1);
    };

    wxSizer* r = row(_("Sys name"));
    r->Add(new AiXmlLabelEdit(this, this, _("name X"), "nameX", w, w, &v.nameX), 0, wxALL, 1);
    r->Add(new AiXmlLabelEdit(this, this, _("name Y"), "nameY", w, w, &v.nameY), 0, wxALL, 1);
    aiAddRasterRows(this, this, mainSizer, 'X',
                    {&v.showTextValX, &v.showRasterX, &v.showSubRasterX, &v.stepSizeRasterX, &v.subStepsX}, false);
    aiAddRasterRows(this, this, mainSizer, 'Y',
                    {&v.showTextValY, &v.showRasterY, &v.showSubRasterY, &v.stepSizeRasterY, &v.subStepsY}, false);
    r = row(_("Aspect"));
    number(r, _("ratio X"), "ratioX", &v.aspectRatX, 0.1, AiLimit_None, 0.0);
    check(r, _("inverse Y"), "inverseY", &v.inverseY);
    r = row(_("Automatic"));
    check(r, _("stepSize"), "stepSize", &v.stepByAuto);
    r = row(_("Live update"));
    check(r, _("active"), "liveUpdate", &m_liveUpdate);
    r = row(_("DisplayX"));
    button(r, kSetXId, _("Set"), _("Fill Min-Max by currently displayed data"));
    button(r, kApplyXId, _("Apply"), _("Apply Min-Max to display"));
    // The four display names are also the keys that onOtherButton passes to updateCtrls, so both
    // places have to change together.
    number(r, _("MinX"), "DisplayMinX", &v.displayMinX, 1.0, AiLimit_None, 0.0);
    number(r, _("MaxX"), "DisplayMaxX", &v.displayMaxX, 1.0, AiLimit_None, 0.0);
    r = row(_("DisplayY"));
    button(r, kSetYId, _("Set"), _("Fill Min-Max by currently displayed data"));
    button(r, kApplyYId, _("Apply"), _("Apply Min-Max to display"));
    number(r, _("MinY"), "DisplayMinY", &v.displayMinY, 1.0, AiLimit_None, 0.0);
    number(r, _("MaxY"), "DisplayMaxY", &v.displayMaxY, 1.0, AiLimit_None, 0.0);
    mainSizer->AddSpacer(aiScale(10));
}

// The whole view goes back, ranges already applied included. m_liveUpdate belongs to the dialog
// and keeps its last state for liveUpdate().
bool AiViewParam2DDialog::cancelDialog() {
    *m_edited = m_copy;
    return true;
}

void AiViewParam2DDialog::paramChanged(const char*) {
    if (m_master && m_liveUpdate != 0)
        m_master->refreshCanvas();
}

void AiViewParam2DDialog::onOtherButton(wxCommandEvent& event) {
    Perspect2D& v = *m_edited;
    // Apply checks the typed numbers as OK does: a field that is not one number is named, never shown as the
    // number typed before it went wrong.
    if ((event.GetId() == kApplyXId || event.GetId() == kApplyYId) && !aiNumberFieldsAccepted(this))
        return;
    switch (event.GetId()) {
        case kSetXId:
            v.displayMinX = v.shownMinX;
            v.displayMaxX = v.shownMaxX;
            updateCtrls("DisplayMinX");
            updateCtrls("DisplayMaxX");
            break;
        case kApplyXId:
            aiApplyDisplayRangeX(v, v.displayMinX, v.displayMaxX);
            if (m_master)
                m_master->refreshCanvas();
            break;
        case kSetYId:
            v.displayMinY = v.shownMinY;
            v.displayMaxY = v.shownMaxY;
            updateCtrls("DisplayMinY");
            updateCtrls("DisplayMaxY");
            break;
        // A y range also changes inverse Y and ratio X, which have fields of their own, so the
        // update names no single field.
        case kApplyYId:
            aiApplyDisplayRangeY(v);
            updateCtrls(nullptr);
            if (m_master)
                m_master->refreshCanvas();
            break;
        default:
            break;
    }
}
