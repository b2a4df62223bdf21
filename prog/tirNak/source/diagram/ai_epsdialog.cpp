/*
 * Builds the modal dialog that edits the print layout of a 2D diagram directly in the caller's
 * view record. createControls ties each control to a field of that record by pointer and gives it
 * a name. A change arrives in paramChanged under that name, and values written by code are brought
 * back to the controls with updateCtrls. The constructor copies the record before any control
 * exists, and cancelDialog writes that copy back. Without a view record no controls are made and
 * the button handler returns at once.
 */
#include "diagram/ai_epsdialog.h"

#include "ai_colour.h"
#include "ai_diatab.h"
#include "ai_xmledit.h"
#include "diagram/ai_seldatadialog.h"

#include <wx/button.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/stattext.h>

#include <cstdio>
#include <cstring>

namespace {

const int kBorder = 2;
AiEpsClock s_clock = nullptr;

// The first index is the swatch (0 main, 1 sub), the second the channel. createControls names the
// colour controls from this table and swatchOfName searches it, so both follow a renamed entry.
const char* const kColourNames[2][3] = {{"RedM", "GreenM", "BlueM"}, {"RedS", "GreenS", "BlueS"}};

// Gives 0 for a main colour control, 1 for a sub colour control and -1 for another name or null.
// "GreenS" stands in the second row and gives 1.
int swatchOfName(const char* name) {
    for (int s = 0; s < 2; ++s)
        for (const char* colour : kColourNames[s])
            if (name && strcmp(name, colour) == 0)
                return s;
    return -1;
}

void fillTexts(AIStringList& list, std::initializer_list<const char*> texts) {
    list.clear();
    for (const char* text : texts)
        list.append(text, -1);
}

// A row of a page: its label, then the controls the caller adds.
wxBoxSizer* addRow(wxWindow* page, wxSizer* sizer, const char* title) {
    // The sizer owns the row once it is added, so the caller only puts controls into it and must
    // not delete it.
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(createAiBottomLabel(page, wxGetTranslation(title), aiScaledSize(70, -1)), 0, wxALL, kBorder);
    sizer->Add(row, 0, wxEXPAND);
    return row;
}

} // namespace

void aiSetEpsDialogClock(AiEpsClock clock) {
    s_clock = clock;
}

// struct tm counts months from 0 and years from 1900, hence the two additions: tm_mon 0 prints as
// 01 and tm_year 100 as 2000.
AIString aiEpsDateText(time_t time) {
    struct tm local = {};
    localtime_r(&time, &local);
    char text[64];
    snprintf(text, sizeof(text), "%02d.%02d.%d", local.tm_mday, local.tm_mon + 1, local.tm_year + 1900);
    return AIString(text);
}

// m_eps points into the view record, so the two always belong together: both are set or both are
// null. The record has to outlive the dialog, because the controls and the handlers write through
// these pointers.
AiEpsDialog::AiEpsDialog(wxWindow* parent, const wxString& title, Perspect2D* view, AiViewMaster* master)
    : AiModalDialogBase(parent, title, AI_DIALOG_OK | AI_DIALOG_CANCEL), m_eps(view ? &view->m_epsParam : nullptr),
      m_view(view), m_master(master), m_swatches{nullptr, nullptr} {
    if (view) {
        m_backupEps = view->m_epsParam;
        m_backupView = *view;
    }
}

void AiEpsDialog::createControls(wxSizer* mainSizer) {
    setColourLabels(true);
    if (!m_view)
        return;
    AiEpsParam2D& e = *m_eps;

    wxBoxSizer* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(createAiBottomLabel(this, _("Print"), aiScaledSize(70, -1)), 0, wxALL, 10);
    wxButton* preview =
        new wxButton(this, AiEpsDialog_Preview, _("Preview/Print"), wxDefaultPosition, aiScaledRowSize(-1, -2));
    preview->SetToolTip(_("Standard printing preview"));
    top->Add(preview, 0, wxALL, 10);
    mainSizer->Add(top, 0, wxEXPAND);

    wxNotebook* book = new wxNotebook(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxNB_TOP);
    mainSizer->Add(book, 10, wxEXPAND);

    wxPanel* geometry = new wxPanel(book);
    wxBoxSizer* g = new wxBoxSizer(wxVERTICAL);
    // This helper and the three below put a control on the geometry page, tied to the field behind
    // the pointer. The name is the key that updateCtrls and paramChanged work with, so a changed
    // name has to be changed in those lists too.
    auto check = [&](wxSizer* row, const char* label, const char* name, int* value) {
        row->Add(new AiXmlCheckEdit(geometry, this, wxGetTranslation(label), name, value, 70), 10, wxALL, kBorder);
    };
    auto number = [&](wxSizer* row, const char* label, const char* name, double* value, double wheel, int mode,
                      double lower, double upper) {
        row->Add(new AiXmlDoubleEdit(geometry, this, wxGetTranslation(label), name, value, wheel, mode, lower, upper,
                                     70, 70),
                 10, wxALL, kBorder);
    };
    auto combo = [&](wxSizer* row, const char* label, const char* name, AIStringList* items, int* value) {
        row->Add(new AiXmlComboBoxEdit(geometry, this, wxGetTranslation(label), name, items, value, 70, 70), 10, wxALL,
                 kBorder);
    };
    // The lower limit is 2 because at 1 the sub steps would fall on the main steps.
    auto integer = [&](wxSizer* row, const char* label, const char* name, int* value) {
        row->Add(new AiXmlIntEdit(geometry, this, wxGetTranslation(label), name, value, AiLimit_Lower, 2, 0, 70, 70),
                 10, wxALL, kBorder);
    };

    wxBoxSizer* row = addRow(geometry, g, "Show");
    check(row, "frame", "showFrame", &e.m_showFrame);
    check(row, "mark", "markExport", &e.m_markExport);
    wxButton* def =
        new wxButton(geometry, AiEpsDialog_Default, _("Default"), wxDefaultPosition, aiScaledRowSize(-1, -2));
    def->SetToolTip(_("Set default eps frame and header names"));
    row->Add(def, 0, wxALL, kBorder);
    row = addRow(geometry, g, "Paper");
    // The combo boxes are handed pointers to these lists. They are members, so they live on after
    // this method returns.
    fillTexts(m_orientations, {"portrait", "landscape"});
    fillTexts(m_papers, {"A4", "A3"});
    combo(row, "Orient", "Orient", &m_orientations, &e.m_orientation);
    combo(row, "Paper", "Paper", &m_papers, &e.m_paperSize);
    row = addRow(geometry, g, "Origin");
    number(row, "Origin X", "origX", &e.m_origX, 0.1, AiLimit_None, 0.0, 0.0);
    number(row, "Origin Y", "origY", &e.m_origY, 0.1, AiLimit_None, 0.0, 0.0);
    row = addRow(geometry, g, "Size");
    // Only the width of the page area is edited; there is no control for a height.
    number(row, "Size X", "sizeX", &e.m_sizeX, 0.01, AiLimit_Lower, 0.0001, 0.0);
    row = addRow(geometry, g, "Grid X");
    // The control's name ends with a blank.
    check(row, "val text", "textXS ", &e.m_showTextValX);
    check(row, "main", "mainXS", &e.m_showRasterX);
    check(row, "sub", "subXS", &e.m_showSubRasterX);
    row = addRow(geometry, g, "Steps X");
    number(row, "main", "mainX", &e.m_stepSizeX, 0.01, AiLimit_Lower, 0.0, 0.0);
    integer(row, "sub/main", "subX", &e.m_subStepsX);
    row = addRow(geometry, g, "Grid Y");
    check(row, "val text", "textYS", &e.m_showTextValY);
    check(row, "main", "mainYS", &e.m_showRasterY);
    check(row, "sub", "subYS", &e.m_showSubRasterY);
    row = addRow(geometry, g, "Steps Y");
    number(row, "main", "mainY", &e.m_stepSizeY, 0.01, AiLimit_Lower, 0.0, 0.0);
    integer(row, "sub/main", "subY", &e.m_subStepsY);
    // This field belongs to the view record itself, not to its layout part. The control is
    // disabled at the end of this method, so the name is shown but not edited here.
    row->Add(new AiLabelCtrl(geometry, this, "y0Name", &m_view->m_nameY, false, 70), 10, wxALL, kBorder);
    g->AddSpacer(aiScale(10));
    // Filled once, before the loop, since the rows of both line kinds use the same list.
    AiSelDataItemDialog::addLineTypeChoice(m_lineTypes);
    const char* const lineRows[2] = {"Main line", "Sub line"};
    const char* const swatchRows[2] = {"Main Col", "Sub Col"};
    const char* const widthNames[2] = {"lineWidthM", "lineWidthS"};
    const char* const typeNames[2] = {"lineTypeM", "lineTypeS"};
    double* widths[2] = {&e.m_mainLineWidth, &e.m_subLineWidth};
    int* types[2] = {&e.m_mainLineType, &e.m_subLineType};
    double* colours[2] = {e.m_mainColour, e.m_subColour};
    // The index s runs through all the tables above and through kColourNames and m_swatches: 0 is
    // the main raster, 1 the sub raster. Their order has to stay the same, or a control would
    // change the other line's value.
    for (int s = 0; s < 2; ++s) {
        row = addRow(geometry, g, lineRows[s]);
        number(row, "Width", widthNames[s], widths[s], 0.1, AiLimit_Both, 0.1, 24.0);
        combo(row, "Type", typeNames[s], &m_lineTypes, types[s]);
        // The swatch takes the place of the row's label, which is why this row is not made by
        // addRow.
        row = new wxBoxSizer(wxHORIZONTAL);
        m_swatches[s] = createAiTitleText(geometry, wxGetTranslation(swatchRows[s]));
        m_swatches[s]->SetMinSize(aiScaledSize(70, -1));
        row->Add(m_swatches[s], 0, wxALL, kBorder);
        const char* const labels[3] = {"Red", "Green", "Blue"};
        for (int c = 0; c < 3; ++c)
            number(row, labels[c], kColourNames[s][c], &colours[s][c], 0.1, AiLimit_Both, 0.0, 1.0);
        g->Add(row, 0, wxEXPAND);
    }
    geometry->SetSizer(g);
    book->AddPage(geometry, _("Geometry"));

    wxPanel* texts = new wxPanel(book);
    wxBoxSizer* t = new wxBoxSizer(wxVERTICAL);
    auto text = [&](const char* title, const char* name, AIString* value, bool today) {
        wxBoxSizer* r = addRow(texts, t, title);
        if (today) {
            wxButton* b =
                new wxButton(texts, AiEpsDialog_Today, _("Today"), wxDefaultPosition, aiScaledRowSize(-1, -2));
            b->SetToolTip(_("Set date of today"));
            r->Add(b, 0, wxALL, kBorder);
        }
        r->Add(new AiLabelCtrl(texts, this, name, value, true, -2), 10, wxALL, kBorder);
    };
    text("Header", "header", &e.m_header, false);
    const char* const lineTitles[4] = {"Line 1", "Line 2", "Line 3", "Line 4"};
    const char* const lineNames[4] = {"headerLine1", "headerLine2", "headerLine3", "headerLine4"};
    for (int i = 0; i < 4; ++i)
        text(lineTitles[i], lineNames[i], &e.m_headerLines[i], false);
    text("User", "userName", &e.m_userName, false);
    text("Date", "date", &e.m_date, true);
    text("Key", "projKey", &e.m_projKey, false);
    texts->SetSizer(t);
    book->AddPage(texts, _("Additional text"));

    // paramChanged recolours a swatch only after an edit, so the starting colours are set here,
    // once both swatches exist.
    colourSwatch(0);
    colourSwatch(1);
    for (const char* name : {"y0Name", "y1Name", "y2Name", "y3Name"})
        enableCtrls(name, false);
}

void AiEpsDialog::colourSwatch(int index) {
    if (!m_eps || !m_swatches[index])
        return;
    const double* c = index == 0 ? m_eps->m_mainColour : m_eps->m_subColour;
    wxColour colour;
    bool light = false;
    // The call also reports whether the colour is light; the swatch's text then turns black on a
    // light ground and white on a dark one, so that it stays readable.
    aiColourFromRgb(colour, light, static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2]));
    m_swatches[index]->SetBackgroundColour(colour);
    m_swatches[index]->SetForegroundColour(light ? *wxBLACK : *wxWHITE);
    m_swatches[index]->Refresh();
}

// A redraw is asked for whatever field changed, while a swatch is recoloured only for its own
// three channels. The colour is read from the record, so a control has to store its value before
// it calls this.
void AiEpsDialog::paramChanged(const char* name) {
    if (m_master)
        m_master->refreshCanvas();
    const int swatch = swatchOfName(name);
    if (swatch >= 0)
        colourSwatch(swatch);
}

// Makes the page area cover the view's raster. A raster from -10 to 50 in X gives the origin -10
// and the width 60. The caller has to make sure that there is a view.
void AiEpsDialog::takeDefaultArea() {
    m_eps->m_origX = m_view->m_rasterMinX;
    m_eps->m_origY = m_view->m_rasterMinY;
    m_eps->m_sizeX = m_view->m_rasterMaxX - m_view->m_rasterMinX;
    m_eps->m_stepSizeX = m_view->m_rasterStepX;
    m_eps->m_stepSizeY = m_view->m_rasterStepY;
    // The fields were set behind the controls' backs; a control left out of this list would go on
    // showing its old value.
    for (const char* name : {"sizeX", "origX", "origY", "mainX", "mainY", "header", "projKey"})
        updateCtrls(name);
    if (m_master)
        m_master->refreshCanvas();
}

void AiEpsDialog::onOtherButton(wxCommandEvent& event) {
    // Without a view m_eps is null as well, and the cases below use it unchecked.
    if (!m_view)
        return;
    switch (event.GetId()) {
        case AiEpsDialog_Preview:
            // The layout is taken as edited so far; OK need not be pressed first.
            if (m_master)
                m_master->exportEpsPdf("PreviewDC", m_eps->m_paperSize);
            break;
        case AiEpsDialog_Default:
            takeDefaultArea();
            break;
        case AiEpsDialog_Today:
            m_eps->m_date = aiEpsDateText(s_clock ? s_clock() : time(nullptr));
            updateCtrls("date");
            break;
        default:
            break;
    }
}

bool AiEpsDialog::cancelDialog() {
    // m_eps lies inside *m_view, so the second assignment writes the layout once more with the
    // same values. It also puts back the view's other fields if they changed while the dialog was
    // open.
    if (m_view) {
        *m_eps = m_backupEps;
        *m_view = m_backupView;
    }
    return true;
}
