// "Layout Settings": the dialog font size and the GLUT bitmap font of the diagram views, edited on a copy of the
// caller's record; the caller reads the copy after OK, stores it and applies the GLUT font.
#ifndef VELTRIX_GL_AI_VIEWSETTINGSDIALOG_H
#define VELTRIX_GL_AI_VIEWSETTINGSDIALOG_H

#include "ai_glhelpers.h"
#include "ai_viewsettings.h"
#include "ai_modaldialog.h"

class AiViewSettingsDialog : public AiModalDialogBase {
public:
    AiViewSettingsDialog(wxWindow* parent, const wxString& title, const AiViewSettings* settings);

    void createControls(wxSizer* mainSizer) override;
    // The pixel field is enabled exactly when FontSizeAuto is not 1, the font choice when GlutFontAuto is not 1.
    void paramChanged(const char* name) override;

    AiViewSettings m_settings;
};

#endif
