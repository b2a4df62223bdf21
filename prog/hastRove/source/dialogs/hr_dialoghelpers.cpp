/*
 * Converts between stored model points and the text of three adjacent grid cells, and builds two
 * small pieces of dialog layout. Writing goes through HRSettings to display values and then to
 * formatted text; reading parses the cells and converts back through the inverse HRSettings
 * function. Both directions have to be called with the same withoutOffset, or the point read back
 * differs from the stored one by the project's offset.
 */
#include "dialogs/hr_dialoghelpers.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/grid.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "ai_modaldialog.h"
#include "ai_typednumber.h"
#include "ai_valuectrls.h"
#include "ai_wxstring.h"
#include "model/hr_settings.h"

namespace {

const int kUnitsLabelWidth = 70; // design units
const int kHelpButtonWidth = 20; // design units
const int kHelpButtonBorder = 5; // design units
const int kHelpSpacerProportion = 100;

} // namespace

void addUnitsRow(wxWindow* window, AiRemoteWindowBase* owner, wxSizer* sizer, const HRSettings& settings, int border) {
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(window, wxID_ANY, _("Units"), wxDefaultPosition, aiScaledSize(kUnitsLabelWidth, -1)), 0,
             wxALIGN_CENTER_VERTICAL);
    AiLabelCtrl* unit = new AiLabelCtrl(window, owner, "Units", false, -1);
    unit->setText(AIString("Void"));
    unit->setText(AIString(settings.unitsLabel()));
    row->Add(unit, 0, wxALIGN_CENTER_VERTICAL);
    sizer->Add(row, 0, wxALL, border);
}

void setGridPointCells(wxGrid* grid, int row, int col, const AiPoint3D& point, const HRSettings& settings,
                       bool withoutOffset) {
    const AiPoint3D shown = withoutOffset ? settings.toDisplayUnits(point) : settings.toDisplay(point);
    setGridNumberCells(grid, row, col, shown.x, shown.y, shown.z, settings);
}

bool readGridNumberCell(wxGrid* grid, int row, int col, double* value) {
    *value = 0.0;
    // Typed or pasted: ',' or '.' as decimal point, the whole text one finite number.
    return aiReadTypedDouble(toAIString(grid->GetCellValue(row, col)).text(), value);
}

// The result of each cell read is dropped here, so a cell with "abc" counts as 0 just like one
// with "0". A caller that has to tell them apart checks the cells with readGridNumberCell first,
// as FitBySegmentCPGrid::readTable does.
AiPoint3D getGridPointCells(wxGrid* grid, int row, int col, const HRSettings& settings, bool withoutOffset) {
    double c[3];
    for (int i = 0; i < 3; ++i)
        readGridNumberCell(grid, row, col + i, &c[i]);
    const AiPoint3D shown(c[0], c[1], c[2]);
    return withoutOffset ? settings.fromDisplayUnits(shown) : settings.fromDisplay(shown);
}

// The cells hold only the formatted text, so digits beyond the project's decimals are lost when a
// value is read back from the grid.
void setGridNumberCells(wxGrid* grid, int row, int col, double x, double y, double z, const HRSettings& settings) {
    grid->SetCellValue(row, col, toWxString(settings.formatNumber(x)));
    grid->SetCellValue(row, col + 1, toWxString(settings.formatNumber(y)));
    grid->SetCellValue(row, col + 2, toWxString(settings.formatNumber(z)));
}

void addHelpButton(wxSizer* buttonRow, wxDialog* dialog) {
    buttonRow->AddStretchSpacer(kHelpSpacerProportion);
    wxButton* help = createAiNarrowButton(dialog, HR_HELP_BUTTON_ID, "?", kHelpButtonWidth, -2);
    help->SetToolTip(_("Show hastRove help chm topic"));
    buttonRow->Add(help, 0, wxALL, aiScale(kHelpButtonBorder));
    buttonRow->AddSpacer(aiScale(kHelpButtonBorder));
}
