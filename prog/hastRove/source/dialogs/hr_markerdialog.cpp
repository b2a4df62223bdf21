/*
 * Edits the graphical markers as a table of texts over a working copy. The grid copies the markers
 * of the data and fills its cells from them; from then on the cells lead, and readMarkersFromGrid
 * parses them back into the copy before a preview or OK. Only an accepted OK replaces the markers
 * in the data. Cell backgrounds are derived from the colour and link texts, so code that changes
 * those texts or the number of rows has to recolour afterwards.
 */
#include "dialogs/hr_markerdialog.h"

#include <wx/button.h>
#include <wx/colordlg.h>
#include <wx/menu.h>

#include "ai_colour.h"
#include "ai_grideditors.h"
#include "ai_gtegrid.h"
#include "ai_inputdialogs.h"
#include "ai_layouthelpers.h"
#include "ai_msgdialog.h"
#include "ai_reltestengifa.h"
#include "ai_wxstring.h"
#include "dialogs/hr_dialoghelpers.h"
#include "dialogs/hr_markerlinkdialogs.h"
#include "model/hr_data.h"
#include "model/hr_markerlinks.h"

#include <algorithm>
#include <set>
#include <string>

namespace {

const char kGridName[] = "unnamed";
const int kBorder = 2;             // design units
const int kLabelSize = 20;         // design units
const int kStagesButtonSpace = 20; // design units

// The position in this table is the column number, so the entries must keep the order of the
// HRMarkerCol values.
const struct {
    const char* label;
    int width; // design units
} kColumns[kHRMarkerColumns] = {
    {"Colour", 40}, {"View", 40}, {"Name", 100}, {"X", 100}, {"Y", 100}, {"Z", 100}, {"Link", 200}, {"Comment", 100},
};

// Indexed by the marker type, 0 to 3; a new type needs a colour here before colourLinkCells can
// show it.
const wxColour kLinkColours[4] = {wxColour(255, 255, 255), wxColour(150, 255, 150), wxColour(150, 150, 255),
                                  wxColour(130, 170, 255)};

// Types 1 and 3 keep their position relative to the linked point or face: no global offset.
bool isRelativePosition(int type) {
    return type == HRMarkerType_Linked || type == HRMarkerType_JointFace;
}

// With rowsTo this turns a row argument into a half-open range, where a negative row means the
// whole table. For 10 rows, row 3 gives 3 to 4 and -1 gives 0 to 10; row 12 gives 12 to 10, so the
// loop does not run.
int rowsFrom(int row) {
    return row < 0 ? 0 : row;
}

int rowsTo(int row, int count) {
    return row < 0 ? count : std::min(row + 1, count);
}

// Fills only what the link text determines. Name, position and colours of the returned marker keep
// their defaults and must not be used.
HRMarker parsedLink(wxGrid* grid, int row) {
    HRMarker m;
    m.parseLinkText(toAIString(grid->GetCellValue(row, HRMarkerCol_Link)).text());
    return m;
}

} // namespace

// ---- HrvMarkerGrid ---------------------------------------------------------------------------------------------

HrvMarkerGrid::HrvMarkerGrid(wxWindow* parent, AiRemoteWindowBase* owner, HrvData* data)
    : AiGrid(parent, -1, owner, data->Markers.count(), kHRMarkerColumns, kGridName), m_data(data) {
    setupAiGrid(this, true, false, true);
    m_colMenu = false;
    SetColLabelSize(aiScale(kLabelSize));
    SetRowLabelSize(aiScale(kLabelSize));
    SetMinSize(aiScaledSize(440, 100));
    for (int col = 0; col < kHRMarkerColumns; ++col) {
        SetColLabelValue(col, wxGetTranslation(kColumns[col].label));
        SetColSize(col, aiScale(kColumns[col].width));
    }
    setCheckColumn(HRMarkerCol_View, new AiGridCheckCellEditor(owner, kGridName, ""));
    // Cancel needs no undo because all work is done on this copy. Row and marker numbers agree
    // only at this point; once rows are added or removed, the copy is out of step until
    // readMarkersFromGrid sets its count again.
    m_markers.copyFrom(data->Markers);
    for (int row = 0; row < m_markers.count(); ++row)
        fillRow(row, *m_markers.at(row));
    // Must follow the filling, since both kinds of background are computed from the cell texts.
    recolourAll();
}

void HrvMarkerGrid::fillRow(int row, const HRMarker& marker) {
    const int rgb[3] = {marker.Red, marker.Green, marker.Blue};
    AIString colour;
    colourToText(colour, rgb);
    SetCellValue(row, HRMarkerCol_Colour, toWxString(colour));
    SetCellValue(row, HRMarkerCol_View, boolToText(marker.Visible != 0));
    SetCellValue(row, HRMarkerCol_Name, toWxString(hrNormaliseCompoName(marker.Name)));
    // The type decides how the position is shown: relative to the link target for types 1 and 3,
    // otherwise with the global offset. readMarkersFromGrid has to make the same choice, or a
    // marker would shift by the offset on each round trip.
    setGridPointCells(this, row, HRMarkerCol_Pos, marker.Pos, m_data->Settings, isRelativePosition(marker.Type));
    SetCellValue(row, HRMarkerCol_Link, toWxString(marker.linkText()));
    SetCellValue(row, HRMarkerCol_Comment, toWxString(marker.Comment));
}

// Backgrounds do not follow the texts by themselves, so this is called after changes that may
// touch more than one row.
void HrvMarkerGrid::recolourAll() {
    colourMarkerColourCells(this, -1);
    colourLinkCells(-1);
}

void HrvMarkerGrid::dataChanged() {
    recolourAll();
}

// Parses each link text afresh and checks it against the data, so the colour reflects the cell and
// not the working copy. The background is compared first, and the grid is repainted only if a cell
// really changed.
void HrvMarkerGrid::colourLinkCells(int row) {
    bool changed = false;
    const int rows = GetNumberRows();
    for (int r = rowsFrom(row); r < rowsTo(row, rows); ++r) {
        const HRMarker m = parsedLink(this, r);
        // The validity test comes before the lookup, so the type of a rejected link is never used
        // as an index; such a cell gets the invalid colour instead.
        const wxColour colour = isValidMarkerLink(m, *m_data)
                                    ? kLinkColours[m.Type]
                                    : wxColour(kHRInvalidCell[0], kHRInvalidCell[1], kHRInvalidCell[2]);
        if (GetCellBackgroundColour(r, HRMarkerCol_Link) != colour) {
            aiSetFixedCellBackground(this, r, HRMarkerCol_Link, colour);
            changed = true;
        }
    }
    if (changed)
        ForceRefresh();
}

// The entries appear only over a cell of the Link column. handleMenuCommand accepts their ids as
// one range, so they must stay consecutive.
void HrvMarkerGrid::appendCellMenuItems(wxMenu* menu) {
    if (m_menuCol != HRMarkerCol_Link || m_menuRow < 0)
        return;
    menu->AppendSeparator();
    menu->Append(HRMarkerMenu_LinkCp, _("Link to Cp"));
    menu->Append(HRMarkerMenu_LinkTimeList, _("Link to Time List"));
    menu->Append(HRMarkerMenu_LinkJointFace, _("Link to Joint Face"));
}

// Keeps text and background together when the link is set by code; only this row is recoloured.
void HrvMarkerGrid::setLink(int row, const AIString& text) {
    SetCellValue(row, HRMarkerCol_Link, toWxString(text));
    colourLinkCells(row);
}

// False means the command is not one of the link entries or not on a link cell. For a link command
// the result is true even if its dialog is cancelled, in which case the cell keeps its text.
bool HrvMarkerGrid::handleMenuCommand(wxCommandEvent& event) {
    const int id = event.GetId();
    const int row = m_menuRow;
    if (m_menuCol != HRMarkerCol_Link || row < 0 || row >= GetNumberRows() || id < HRMarkerMenu_LinkCp ||
        id > HRMarkerMenu_LinkJointFace)
        return false;
    // The present link preselects the entries of the dialogs, so a small correction does not start
    // from nothing.
    const HRMarker parsed = parsedLink(this, row);
    if (id == HRMarkerMenu_LinkCp) {
        HRCpLink link{parsed.Compo, parsed.Seg, parsed.Cp};
        HrvMarkerLinkCpDialog dialog(this, m_data, &link, &m_linkDialogPlace);
        if (runAiModalDialogCentred(dialog) == wxID_OK) {
            // A fresh marker serves only to produce the link text, so no field of the previous
            // link can slip into it. The text is in the form that parseLinkText reads back later.
            HRMarker chosen;
            chosen.Type = HRMarkerType_Linked;
            chosen.Compo = link.Compo;
            chosen.Seg = link.Seg;
            chosen.Cp = link.Cp;
            setLink(row, chosen.linkText());
        }
    } else if (id == HRMarkerMenu_LinkTimeList) {
        // For a time list the chosen item name itself becomes the link text; no marker is built
        // for it.
        AIStringList names;
        m_data->listTimeItemNames(names);
        const AIString current = toAIString(GetCellValue(row, HRMarkerCol_Link));
        AIString chosen;
        if (chooseAiItem(this, &chosen, &names, &current, _("Choose Name"), _("Choose Name")))
            setLink(row, chosen);
    } else {
        HRJointFaceLink link;
        link.Compo = parsed.Compo;
        link.Seg = parsed.Seg;
        link.StEn = parsed.StEn;
        link.RefSys = parsed.RefSys;
        HrvMarkerLinkJointFaceDialog dialog(this, m_data, &link, &m_linkDialogPlace);
        if (runAiModalDialogCentred(dialog) == wxID_OK) {
            HRMarker chosen;
            chosen.Type = HRMarkerType_JointFace;
            chosen.Compo = link.Compo;
            chosen.Seg = link.Seg;
            chosen.StEn = link.StEn;
            chosen.RefSys = link.RefSys;
            setLink(row, chosen.linkText());
        }
    }
    return true;
}

// Returns true for a click on a colour cell even when the colour dialog is cancelled, and false
// elsewhere.
bool HrvMarkerGrid::cellLeftClicked() {
    const int row = m_menuRow;
    if (m_menuCol != HRMarkerCol_Colour || row < 0 || row >= GetNumberRows())
        return false;
    AIString text = toAIString(GetCellValue(row, HRMarkerCol_Colour));
    int rgb[3];
    textToColour(text, rgb);
    // Custom colours are shared by every colour dialog of the run.
    wxColourData colourData = aiSharedColourData();
    colourData.SetColour(wxColour(rgb[0], rgb[1], rgb[2]));
    if (chooseAiColour(this, colourData)) {
        // The dialog worked on a local copy, so the shared custom colours change only when the
        // choice is confirmed.
        aiSharedColourData() = colourData;
        const wxColour chosen = colourData.GetColour();
        const int picked[3] = {chosen.Red(), chosen.Green(), chosen.Blue()};
        colourToText(text, picked);
        SetCellValue(row, HRMarkerCol_Colour, toWxString(text));
        aiSetFixedCellBackground(this, row, HRMarkerCol_Colour, chosen);
        ForceRefresh();
    }
    return true;
}

// Paints each colour cell in the colour its text stands for; a negative row means all rows.
void colourMarkerColourCells(HrvMarkerGrid* grid, int row) {
    bool changed = false;
    const int rows = grid->GetNumberRows();
    for (int r = rowsFrom(row); r < rowsTo(row, rows); ++r) {
        const wxString before = grid->GetCellValue(r, HRMarkerCol_Colour);
        AIString text = toAIString(before);
        int rgb[3];
        textToColour(text, rgb);
        const wxColour colour(rgb[0], rgb[1], rgb[2]);
        if (grid->GetCellBackgroundColour(r, HRMarkerCol_Colour) != colour) {
            aiSetFixedCellBackground(grid, r, HRMarkerCol_Colour, colour);
            changed = true;
        }
        // The text is compared after parsing because textToColour may have rewritten it. It goes
        // back into the cell only if it differs, so the cell and its background then agree.
        const wxString after = toWxString(text);
        if (after != before)
            grid->SetCellValue(r, HRMarkerCol_Colour, after);
    }
    if (changed)
        grid->ForceRefresh();
}

// Rebuilds the working copy from the cells. Callers first save the open cell editor, otherwise the
// value being typed would be missed.
void readMarkersFromGrid(HrvMarkerGrid* grid) {
    HRMarkerArray& markers = grid->markers();
    const int rows = grid->GetNumberRows();
    const HRSettings& settings = grid->data()->Settings;
    // Resize and row edits change only the grid, so the array is brought to the same length before
    // it is indexed by row.
    markers.setCount(rows);
    for (int r = 0; r < rows; ++r) {
        HRMarker& m = *markers.at(r);
        m.Name = hrNormaliseCompoName(toAIString(grid->GetCellValue(r, HRMarkerCol_Name)));
        // The link must be parsed before the position is read, because it sets the type. A type 3
        // marker is read as relative, without the global offset; reading the position first would
        // go by the type left in that slot.
        m.parseLinkText(toAIString(grid->GetCellValue(r, HRMarkerCol_Link)).text());
        m.Comment = toAIString(grid->GetCellValue(r, HRMarkerCol_Comment));
        m.Pos = getGridPointCells(grid, r, HRMarkerCol_Pos, settings, isRelativePosition(m.Type));
    }
    for (int r = 0; r < rows; ++r) {
        HRMarker& m = *markers.at(r);
        AIString text = toAIString(grid->GetCellValue(r, HRMarkerCol_Colour));
        int rgb[3];
        textToColour(text, rgb);
        m.Red = rgb[0];
        m.Green = rgb[1];
        m.Blue = rgb[2];
        m.Visible = isTrueText(grid->GetCellValue(r, HRMarkerCol_View)) ? 1 : 0;
    }
}

// ---- HrvMarkerDialog -------------------------------------------------------------------------------------------

HrvMarkerDialog::HrvMarkerDialog(wxWindow* parent, HrvData* data, AiSizePos* record)
    : AiTEModalSizePosDlg(parent, data->Settings.RelTestEngine, _("Graphical Marker"), record,
                          AI_DIALOG_OK | AI_DIALOG_CANCEL),
      m_data(data) {
    disableAiDialogEscape(*this);
}

void HrvMarkerDialog::createControls(wxSizer* mainSizer) {
    const int border = aiScale(kBorder);
    wxBoxSizer* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(createAiInfoWindow(
                 this, _("Click on reference color cell (column Col.) to edit color with standard dialog!"), -1),
             0, wxALL, border);
    addUnitsRow(this, this, top, m_data->Settings, border);
    top->AddSpacer(aiScale(kStagesButtonSpace));
    wxButton* stages = createAiRowButton(this, HRMarker_ShowStages, _("Show stages geometry"));
    stages->SetToolTip(_("Show marker geometry stages"));
    top->Add(stages, 0, wxALL, border);
    mainSizer->Add(top, 0, wxEXPAND);

    wxButton* resize = createAiRowButton(this, HRMarker_Resize, _("Resize"));
    resize->SetToolTip(_("Set number of rows"));
    mainSizer->Add(resize, 0, wxALL, border);

    m_grid = new HrvMarkerGrid(this, this, m_data);
    mainSizer->Add(m_grid, 100, wxEXPAND | wxALL, border);
}

void HrvMarkerDialog::gridRowsChanged(const char* gridName) {
    // The callback may come before createControls has assigned the grid, hence the test. All rows
    // are recoloured because an inserted or deleted row moves the ones below it.
    if (m_grid)
        m_grid->recolourAll();
}

void HrvMarkerDialog::onOtherButton(wxCommandEvent& event) {
    if (event.GetId() == HRMarker_Resize) {
        int rows = m_grid->GetNumberRows();
        if (enterAiInteger(this, _("Number of rows"), _("Number of rows"), &rows, 1, 0, 0)) {
            m_grid->setSize(rows, -1, false);
            // New rows have neither a link nor a colour background yet, so the whole table is
            // recoloured.
            m_grid->recolourAll();
        }
    } else if (event.GetId() == HRMarker_ShowStages) {
        // The preview shows the table as it stands: save the open cell, read the rows, update the
        // links of the working copy, then open the dialog on it. The order matters, since each
        // step uses the result of the one before. The markers in the data are not replaced here.
        m_grid->SaveEditControlValue();
        readMarkersFromGrid(m_grid);
        m_data->updateMarkerLinks(&m_grid->markers());
        HrvMarkerShowStagesDialog stages(this, &m_stagesPlace, m_data, &m_stagesName, &m_grid->markers());
        disableAiDialogEscape(stages);
        runAiModalDialogCentred(stages);
    }
}

// Collects all complaints in one text instead of stopping at the first, so the user sees every bad
// row at once. Until that text is known to be empty, only the working copy has been written.
bool HrvMarkerDialog::acceptDialog() {
    m_grid->SaveEditControlValue();
    readMarkersFromGrid(m_grid);
    const HRMarkerArray& markers = m_grid->markers();
    AIString messages;
    std::set<std::string> names;
    for (int i = 0; i < markers.count(); ++i) {
        const AIString& name = markers.at(i)->Name;
        // Blank names stay out of the set, so several of them are reported as empty and not as
        // duplicates. For the names A, blank, A the messages name item 2 as empty and item 3 as
        // ambiguous.
        if (name.isBlank()) {
            messages.appendFormat("Item %d has empty name\n", i + 1);
        } else if (!names.insert(std::string(name.text(), static_cast<size_t>(name.getLength()))).second) {
            messages.appendFormat("Item %d name %s is ambigous\n", i + 1, name.text());
        }
    }
    // A position cell that is not one number would be stored as 0.
    for (int r = 0; r < m_grid->GetNumberRows(); ++r)
        for (int c = HRMarkerCol_Pos; c < HRMarkerCol_Pos + 3; ++c) {
            double unused = 0.0;
            // A blank cell passes; only text that does not read as a number is reported. Columns
            // count from 1 in the message, so X, grid column 3, appears as col 4.
            const AIString text = toAIString(m_grid->GetCellValue(r, c));
            if (!text.isBlank() && !readGridNumberCell(m_grid, r, c, &unused))
                messages.appendFormat("Item %d: '%s' in col %d is not a number\n", r + 1, text.text(), c + 1);
        }
    if (!messages.isEmpty()) {
        showAiMessage(this, _("Invalid marker names"), toWxString(messages));
        return false;
    }
    m_data->Markers.copyFrom(markers);
    // Recording comes last, so that only an accepted table is recorded, and is left out when there
    // is no engine or it is not recording.
    if (m_engine && m_engine->isRecording()) {
        AiGTETable table;
        readFromGrid(table, m_grid, nullptr);
        m_engine->miscAction(3, toAIString(m_grid->getName()).text(), "", &table);
    }
    return true;
}
