/*
 * Builds the layout dialog with its edits bound to the fields of m_settings, the dialog's own
 * copy. Both check boxes carry one name, so paramChanged handles either and takes the enabled
 * states from the record, which must already hold the new value.
 */
#include "ai_viewsettingsdialog.h"

#include "ai_layouthelpers.h"
#include "ai_stringlist.h"
#include "ai_xmledit.h"

#include <cstring>

namespace {
const char* const kCheckName = "AiCheckEnabled_Name";
const char* const kFontSizeName = "AiFontSize_Name";
const char* const kGlutFontName = "AiGlutFont_Name";
} // namespace

AiViewSettingsDialog::AiViewSettingsDialog(wxWindow* parent, const wxString& title, const AiViewSettings* settings)
    : AiModalDialogBase(parent, title, AI_DIALOG_OK | AI_DIALOG_CANCEL) {
    // Defaults come first, so that a null settings still leaves a filled record.
    aiViewSettingsDefaults(&m_settings);
    if (settings)
        m_settings = *settings;
}

void AiViewSettingsDialog::createControls(wxSizer* mainSizer) {
    const int border = aiScale(5);
    mainSizer->Add(
        createAiInfoWindow(this, wxString::Format(_("Current dialog font pixel size is %d"), getAiGuiScale()), -1), 0,
        wxEXPAND | wxALL, border);
    mainSizer->Add(new AiXmlCheckEdit(this, this, _("Font Size Auto"), kCheckName, &m_settings.FontSizeAuto, 300), 0,
                   wxEXPAND | wxALL, border);
    // The limits 4 and 200 equal kAiMinFontPixels and kAiMaxFontPixels; a wider range here would
    // accept sizes that aiReadViewSettings clamps at the next read.
    mainSizer->Add(new AiXmlIntEdit(this, this, _("Font Size Pixels"), kFontSizeName, &m_settings.FontSizePix,
                                    AiLimit_Both, 4, 200, 100, 50),
                   0, wxEXPAND | wxALL, border);
    mainSizer->AddSpacer(aiScale(3));
    mainSizer->Add(createAiInfoWindow(this, _("Changing 'Font Size' will take effect at next program start!"), -1), 0,
                   wxEXPAND | wxALL, border);
    mainSizer->AddSpacer(aiScale(3));
    mainSizer->Add(new AiXmlCheckEdit(this, this, _("Glut Font Auto"), kCheckName, &m_settings.GlutFontAuto, 300), 0,
                   wxEXPAND | wxALL, border);
    AIStringList names;
    // Appended in index order, so a name's place in the list is its font index.
    for (int i = 0; i < kAiGlutFontCount; ++i)
        names.append(aiGlutFontName(i), -1);
    mainSizer->Add(
        new AiXmlComboBoxEdit(this, this, _("Glut Font"), kGlutFontName, &names, &m_settings.GlutFont, -2, -2), 0,
        wxEXPAND | wxALL, border);
    mainSizer->AddSpacer(aiScale(10));
    // Called once the edits exist, to set their first state: with FontSizeAuto 1 the pixel field
    // opens disabled.
    paramChanged(kCheckName);
}

void AiViewSettingsDialog::paramChanged(const char* name) {
    if (!name || std::strcmp(name, kCheckName) != 0)
        return;
    // The shared name does not tell which box changed, so both states are set.
    enableCtrls(kFontSizeName, m_settings.FontSizeAuto != 1);
    enableCtrls(kGlutFontName, m_settings.GlutFontAuto != 1);
}
