/*
 * Builds the rows of controls for the 2D and the 3D view options and ties each control to the
 * variable it edits. The helpers in the unnamed namespace wrap one kind of control each, and
 * createControls passes them the address of a field in the caller's record. So OK needs no copying
 * step here, but the record must outlive the dialog. The constructors copy the record before a
 * control exists; paramChanged then passes edits on to the canvas, and cancelDialog writes the
 * copy back.
 */
#include "diagram/ai_viewparamdialogs.h"

#include "ai_diatab.h"
#include "ai_xmledit.h"

namespace {

const int kBorder = 2;

// The new row belongs to mainSizer once added, so callers only fill the returned pointer and never
// delete it.
wxBoxSizer* addRow(wxWindow* parent, wxSizer* mainSizer, const char* title) {
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(createAiBottomLabel(parent, wxGetTranslation(title), aiScaledSize(70, -1)), 0, wxALL, kBorder);
    mainSizer->Add(row, 0, wxEXPAND);
    return row;
}

void addCheck(wxWindow* parent, AiRemoteWindowBase* owner, wxSizer* row, const char* label, const char* name,
              int* value) {
    row->Add(new AiXmlCheckEdit(parent, owner, wxGetTranslation(label), name, value, 70), 0, wxALL, kBorder);
}

void addDouble(wxWindow* parent, AiRemoteWindowBase* owner, wxSizer* row, const char* label, const char* name,
               double* value, double wheel, int mode, double lower, double upper) {
    row->Add(
        new AiXmlDoubleEdit(parent, owner, wxGetTranslation(label), name, value, wheel, mode, lower, upper, 70, 70), 0,
        wxALL, kBorder);
}

// The upper bound goes in as 0, below the lower bound 2 that the callers use, so the mode has to
// stay lower-only.
void addInt(wxWindow* parent, AiRemoteWindowBase* owner, wxSizer* row, const char* label, const char* name, int* value,
            int lower) {
    row->Add(new AiXmlIntEdit(parent, owner, wxGetTranslation(label), name, value, AiLimit_Lower, lower, 0, 70, 70), 0,
             wxALL, kBorder);
}

void addText(wxWindow* parent, AiRemoteWindowBase* owner, wxSizer* row, const char* label, const char* name,
             AIString* value) {
    row->Add(new AiXmlLabelEdit(parent, owner, wxGetTranslation(label), name, 70, 70, value), 0, wxALL, kBorder);
}

} // namespace

// ---- 2D ----------------------------------------------------------------------------------------------------------

AiViewParam2DDialog::AiViewParam2DDialog(wxWindow* parent, const wxString& title, Perspect2D* view,
                                         AiViewMaster* master)
    : AiModalDialogBase(parent, title, AI_DIALOG_OK | AI_DIALOG_CANCEL), m_view(view), m_master(master),
      m_liveUpdate(1) {
    // Without a view the backup stays default-constructed; cancelDialog tests the same pointer and
    // never copies it out.
    if (view)
        m_backup = *view;
    setColourLabels(true);
}

void AiViewParam2DDialog::createControls(wxSizer* mainSizer) {
    if (!m_view)
        return;
    Perspect2D& v = *m_view;
    wxBoxSizer* row = addRow(this, mainSizer, "Sys name");
    addText(this, this, row, "name X", "nameX", &v.m_nameX);
    addText(this, this, row, "name Y", "nameY", &v.m_nameY);
    row = addRow(this, mainSizer, "Grid X");
    // Labels such as "main" recur in several rows, so the control names tell them apart: mainXS is
    // the check box and mainX the step size below it.
    addCheck(this, this, row, "main", "mainXS", &v.m_showRasterX);
    // The control's name ends with a blank.
    addCheck(this, this, row, "val text", "textXS ", &v.m_showTextValX);
    addCheck(this, this, row, "sub", "subXS", &v.m_showSubRasterX);
    row = addRow(this, mainSizer, "Steps X");
    addDouble(this, this, row, "main", "mainX", &v.m_stepSizeX, 0.01, AiLimit_Lower, 0.0, 0.0);
    // The least value is 2, because a main step divided into one part has no subdivision.
    addInt(this, this, row, "sub/main", "subX", &v.m_subStepsX, 2);
    row = addRow(this, mainSizer, "Grid Y");
    addCheck(this, this, row, "main", "mainYS", &v.m_showRasterY);
    addCheck(this, this, row, "val text", "textYS", &v.m_showTextValY);
    addCheck(this, this, row, "sub", "subYS", &v.m_showSubRasterY);
    row = addRow(this, mainSizer, "Steps Y");
    addDouble(this, this, row, "main", "mainY", &v.m_stepSizeY, 0.01, AiLimit_Lower, 0.0, 0.0);
    addInt(this, this, row, "sub/main", "subY", &v.m_subStepsY, 2);
    row = addRow(this, mainSizer, "Aspect");
    addDouble(this, this, row, "ratio X", "ratioX", &v.m_aspectRatX, 0.1, AiLimit_None, 0.0, 0.0);
    addCheck(this, this, row, "inverse Y", "inverseY", &v.m_inverseY);
    row = addRow(this, mainSizer, "Automatic");
    addCheck(this, this, row, "stepSize", "stepSize", &v.m_stepByAuto);
    row = addRow(this, mainSizer, "Live update");
    // The switch is a member of the dialog and not of the record: it starts at 1 with each new
    // dialog, and Cancel leaves it as the user set it.
    addCheck(this, this, row, "active", "liveUpdate", &m_liveUpdate);
}

// The name of the changed control is ignored, since one redraw covers a change to any field.
void AiViewParam2DDialog::paramChanged(const char*) {
    if (m_liveUpdate && m_master)
        m_master->refreshCanvas();
}

// The whole record is assigned, so fields without a control here return to their opening values
// too.
bool AiViewParam2DDialog::cancelDialog() {
    if (m_view)
        *m_view = m_backup;
    return true;
}

// ---- 3D ----------------------------------------------------------------------------------------------------------

AiViewParam3DDialog::AiViewParam3DDialog(wxWindow* parent, const wxString& title, AiViewParam3D* view,
                                         AiViewMaster* master)
    : AiModalDialogBase(parent, title, AI_DIALOG_OK | AI_DIALOG_CANCEL), m_view(view), m_master(master),
      m_liveUpdate(1), m_zNearFar(view ? view->m_zNearFar : 0.0) {
    if (view)
        m_backup = *view;
    setColourLabels(true);
}

// Without a view the dialog gets no rows, as there would be no fields to point the controls at.
void AiViewParam3DDialog::createControls(wxSizer* mainSizer) {
    if (!m_view)
        return;
    AiViewParam3D& v = *m_view;
    wxBoxSizer* row = addRow(this, mainSizer, "Sys name");
    addText(this, this, row, "name X", "nameX", &v.m_nameX);
    addText(this, this, row, "name Y", "nameY", &v.m_nameY);
    addText(this, this, row, "name Z", "nameZ", &v.m_nameZ);
    row = addRow(this, mainSizer, "System");
    addDouble(this, this, row, "size", "syssize", &v.m_systemLength, 0.01, AiLimit_Lower, 0.0, 0.0);
    addCheck(this, this, row, "visible", "sysvisible", &v.m_systemVisible);
    row = addRow(this, mainSizer, "Aspect");
    // The bound 0.0001 keeps the ratio above zero. The 0.0 after it is only a filler for the upper
    // bound; with AiLimit_Both no value could satisfy the pair.
    addDouble(this, this, row, "ratio X", "ratioX", &v.m_aspectRatX, 0.01, AiLimit_Lower, 0.0001, 0.0);
    addDouble(this, this, row, "ratio Y", "ratioY", &v.m_aspectRatY, 0.01, AiLimit_Lower, 0.0001, 0.0);
    row = addRow(this, mainSizer, "Light Source");
    // Both bounds count here, which allows one full turn in either direction.
    addDouble(this, this, row, "Alf Deg", "lightAlfDeg", &v.m_lightAlfDeg, 1.0, AiLimit_Both, -360.0, 360.0);
    addDouble(this, this, row, "Bet Deg", "lightBetDeg", &v.m_lightBetDeg, 1.0, AiLimit_Both, -360.0, 360.0);
    row = addRow(this, mainSizer, "Live update");
    addCheck(this, this, row, "active", "liveUpdate", &m_liveUpdate);
}

// Unlike the 2D dialog, this one writes to the record before redrawing, hence the extra test of
// m_view.
void AiViewParam3DDialog::paramChanged(const char*) {
    if (!m_liveUpdate || !m_view)
        return;
    // No control of this dialog edits the depth, so a differing value was set elsewhere while the
    // dialog was open. It must be put back before refreshCanvas, or the redraw would be asked for
    // with that other depth.
    m_view->m_zNearFar = m_zNearFar;
    if (m_master)
        m_master->refreshCanvas();
}

bool AiViewParam3DDialog::cancelDialog() {
    if (m_view)
        *m_view = m_backup;
    return true;
}
