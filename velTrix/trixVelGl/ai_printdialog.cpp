/*
 * Builds a modal dialog of two notebook pages whose controls are given the addresses of fields in
 * the caller's print and view records, so that no collecting step is needed when it closes. A
 * change arrives in paramChanged under the name of its control; the canvas is redrawn through the
 * master, and then the swatch or the enabled state that depends on that field is brought up to
 * date. The extra buttons work the other way round: they write into the records and then refresh
 * controls by name. Cancelling copies the two records saved at construction back over the edited
 * ones.
 */
#include "ai_printdialog.h"

#include "ai_diatab.h"
#include "ai_glbaseproject.h"
#include "ai_glrasterrows.h"
#include "ai_glseldatadialog.h"
#include "ai_xmledit.h"

#include <wx/button.h>
#include <wx/datetime.h>
#include <wx/notebook.h>

#include <cstring>

// Day and month are padded to two digits and the year is written as it is, so 5, 3, 2024 gives
// "05.03.2024".
AIString aiFormatPrintDate(int day, int month, int year) {
    AIString text;
    text.appendFormat("%02d.%02d.%d", day, month, year);
    return text;
}

// Both records are copied by value here, before a control can change them, while the pointers go
// on addressing the caller's objects, which have to outlive the dialog. The choice lists are
// filled now because buildGeometryPage hands their addresses to the combo boxes.
AiPrintDialog::AiPrintDialog(wxWindow* parent, const wxString& title, const AiPrintParam2D& printCopy,
                             AiPrintParam2D* printEdited, const Perspect2D& viewCopy, Perspect2D* viewEdited,
                             AiViewMaster* master)
    : AiModalDialogBase(parent, title, AI_DIALOG_OK | AI_DIALOG_CANCEL), m_printCopy(printCopy),
      m_printEdited(printEdited), m_viewCopy(viewCopy), m_viewEdited(viewEdited), m_master(master),
      m_mainSwatch(nullptr), m_subSwatch(nullptr) {
    // "custom" has to stay at position 2: enableByOrient and the preview button test orient
    // against 2.
    const char* const orient[] = {"portrait", "landscape", "custom"};
    for (const char* o : orient)
        m_orientTexts.append(o, -1);
    m_paperTexts.append("A4", -1);
    m_paperTexts.append("A3", -1);
    aiFillLineTypeTexts(m_lineTypeTexts);
}

void AiPrintDialog::createControls(wxSizer* mainSizer) {
    setColourLabels(true);
    wxBoxSizer* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(createAiBottomLabel(this, _("Print")), 0, wxALL, 1);
    wxButton* preview = new wxButton(this, kPreviewId, _("Preview/Print"), wxDefaultPosition, aiScaledRowSize(-1, -2));
    preview->SetToolTip(_("Standard printing preview"));
    top->Add(preview, 0, wxALL, 1);
    mainSizer->Add(top, 0, wxEXPAND);

    wxNotebook* book = new wxNotebook(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxNB_TOP);
    AiOnSizeWindow* geometry = new AiOnSizeWindow(book);
    AiOnSizeWindow* texts = new AiOnSizeWindow(book);
    buildGeometryPage(geometry);
    buildTextPage(texts);
    book->AddPage(geometry, _("Geometry"), true);
    book->AddPage(texts, _("Additional text"), false);
    mainSizer->Add(book, 1, wxEXPAND);

    // The swatches and the named controls exist only once both pages are built, so colouring and
    // enabling have to come after them.
    setSwatch(m_mainSwatch, m_printEdited->mainColour);
    setSwatch(m_subSwatch, m_printEdited->subColour);
    enableCtrls("y0Name", false);
    enableByOrient();
}

// Every row is a horizontal sizer inside the vertical one, and the lambdas add controls bound to a
// field's address. The names given to the controls are the keys that paramChanged, enableCtrls and
// updateCtrls use, so renaming one means changing those strings as well.
void AiPrintDialog::buildGeometryPage(wxWindow* page) {
    AiPrintParam2D& p = *m_printEdited;
    const int w = 70;
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    // Returns the row's sizer so that the caller can add controls to it. With label given, the
    // title window is handed out too, which is how the two colour rows yield their swatches.
    auto row = [&](const wxString& title, wxWindow** label = nullptr) {
        wxBoxSizer* r = new wxBoxSizer(wxHORIZONTAL);
        wxWindow* l = createAiBottomLabel(page, title);
        if (label)
            *label = l;
        r->Add(l, 0, wxALL, 1);
        sizer->Add(r, 0, wxEXPAND);
        return r;
    };
    auto check = [&](wxSizer* r, const wxString& label, const char* name, int* field) {
        r->Add(new AiXmlCheckEdit(page, this, label, name, field, kAiNaturalWidth), 0, wxALL, 1);
    };
    auto number = [&](wxSizer* r, const wxString& label, const wxString& name, double* field, double step, int mode,
                      double lower, double upper) {
        AiXmlDoubleEdit* e = new AiXmlDoubleEdit(page, this, label, name, field, step, mode, lower, upper, w, w);
        r->Add(e, 0, wxALL, 1);
        return e;
    };
    auto choice = [&](wxSizer* r, const wxString& label, const wxString& name, const AIStringList* items, int* field) {
        AiXmlComboBoxEdit* c = new AiXmlComboBoxEdit(page, this, label, name, items, field, -2, kAiNaturalWidth);
        r->Add(c, 0, wxALL, 1);
        return c;
    };

    wxSizer* r = row(_("Show"));
    check(r, _("frame"), "showFrame", &p.showFrame);
    check(r, _("mark"), "markExport", &p.markExport);
    wxButton* def = new wxButton(page, kDefaultId, _("Default"), wxDefaultPosition, aiScaledRowSize(-1, -2));
    def->SetToolTip(_("Set default eps frame and header names"));
    r->Add(def, 0, wxALL, 1);
    r = row(_("Paper"));
    choice(r, _("Orient"), "Orient", &m_orientTexts, &p.orient)
        ->ctrl()
        ->SetToolTip(_("'custom' will export to png file"));
    choice(r, _("Paper"), "Paper", &m_paperTexts, &p.paperSize)
        ->ctrl()
        ->SetToolTip(_("only available with Orient not 'custom'"));
    r = row(_("Origin"));
    number(r, _("Origin X"), "origX", &p.origX, 0.1, AiLimit_None, 0, 0);
    number(r, _("Origin Y"), "origY", &p.origY, 0.1, AiLimit_None, 0, 0);
    r = row(_("Size"));
    // The lower limit of 0.0001 lies above the 1e-5 below which AiPrintDia2D::exportEps refuses to
    // draw. The 0 after it is no real upper limit, as it would contradict the lower one.
    number(r, _("Size X"), "sizeX", &p.sizeX, 0.01, AiLimit_Lower, 0.0001, 0);
    number(r, _("Size Y"), "sizeY", &p.sizeY, 0.01, AiLimit_Lower, 0.0001, 0)
        ->ctrl()
        ->SetToolTip(_("only available with Orient 'custom'"));
    aiAddRasterRows(page, this, sizer, 'X',
                    {&p.showTextValX, &p.showRasterX, &p.showSubRasterX, &p.stepSizeRasterX, &p.subStepsX}, true);
    // The sizer returned for the Y rows is kept, so that the axis name can be added to it below.
    r = aiAddRasterRows(page, this, sizer, 'Y',
                        {&p.showTextValY, &p.showRasterY, &p.showSubRasterY, &p.stepSizeRasterY, &p.subStepsY}, true);
    r->Add(new AiLabelCtrl(page, this, "y0Name", &m_viewEdited->nameY, false, -1), 1, wxALL, 1);
    sizer->AddSpacer(10);
    // Main and sub line get the same rows of controls, so this table holds only what differs. The
    // suffix keeps the names apart, as in lineWidthM and lineWidthS, and paramChanged relies on
    // the colour names made this way, such as RedM and BlueS.
    struct LineRows {
        const char* line;
        const char* colour;
        const char* suffix; // of the control names
        double* width;
        int* type;
        double* rgb;
        wxWindow** swatch;
    } lines[] = {{"Main line", "Main Col", "M", &p.mainLineWidth, &p.mainLineType, p.mainColour, &m_mainSwatch},
                 {"Sub line", "Sub Col", "S", &p.subLineWidth, &p.subLineType, p.subColour, &m_subSwatch}};
    const char* const components[] = {"Red", "Green", "Blue"};
    for (const LineRows& l : lines) {
        r = row(wxGetTranslation(l.line));
        number(r, _("Width"), wxString("lineWidth") + l.suffix, l.width, 0.1, AiLimit_Both, 0.1, 24);
        choice(r, _("Type"), wxString("lineType") + l.suffix, &m_lineTypeTexts, l.type);
        r = row(wxGetTranslation(l.colour), l.swatch);
        for (int i = 0; i < 3; ++i)
            number(r, wxGetTranslation(components[i]), wxString(components[i]) + l.suffix, &l.rgb[i], 0.1, AiLimit_Both,
                   0, 1);
    }
    page->SetSizer(sizer);
}

void AiPrintDialog::buildTextPage(wxWindow* page) {
    AiPrintParam2D& p = *m_printEdited;
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    // The name is the key of the text control. "date" is also compared below to add the Today
    // button, and onOtherButton uses it to refresh the field.
    struct TextRow {
        const char* title;
        const char* name;
        AIString* field;
    } rows[] = {{"Header", "header", &p.header},
                {"Line 1", "headerLine1", &p.headerLine1},
                {"Line 2", "headerLine2", &p.headerLine2},
                {"Line 3", "headerLine3", &p.headerLine3},
                {"Line 4", "headerLine4", &p.headerLine4},
                {"User", "userName", &p.userName},
                {"Date", "date", &p.date},
                {"Key", "projKey", &p.projKey}};
    for (const TextRow& t : rows) {
        wxBoxSizer* r = new wxBoxSizer(wxHORIZONTAL);
        r->Add(createAiBottomLabel(page, wxGetTranslation(t.title)), 0, wxALL, 1);
        if (strcmp(t.name, "date") == 0) {
            wxButton* today = new wxButton(page, kTodayId, _("Today"), wxDefaultPosition, aiScaledRowSize(-1, -2));
            today->SetToolTip(_("Set date of today"));
            r->Add(today, 0, wxALL, 1);
        }
        r->Add(new AiLabelCtrl(page, this, t.name, t.field, true, -1), 1, wxALL, 1);
        sizer->Add(r, 0, wxEXPAND);
    }
    page->SetSizer(sizer);
}

// The title of the colour row is its own sample: it gets the colour as background, and black or
// white text depending on whether aiColourFromRgb reports the colour as light. A null swatch, as
// before buildGeometryPage has run, is skipped.
void AiPrintDialog::setSwatch(wxWindow* swatch, const double* rgb) {
    if (!swatch)
        return;
    wxColour colour;
    bool light = false;
    aiColourFromRgb(colour, light, static_cast<float>(rgb[0]), static_cast<float>(rgb[1]), static_cast<float>(rgb[2]));
    swatch->SetBackgroundColour(colour);
    swatch->SetForegroundColour(light ? *wxBLACK : *wxWHITE);
    swatch->Refresh();
}

// Exactly one of the two controls is enabled at a time: a custom page takes its height from sizeY,
// the others depend on the paper.
void AiPrintDialog::enableByOrient() {
    enableCtrls("sizeY", m_printEdited->orient == 2);
    enableCtrls("Paper", m_printEdited->orient != 2);
}

// The order matters where the print record is part of the view record: the second assignment then
// writes it again from the view copy. Both copies therefore have to be taken at the same moment,
// or the view copy's print values win.
bool AiPrintDialog::cancelDialog() {
    *m_printEdited = m_printCopy;
    *m_viewEdited = m_viewCopy;
    return true;
}

// The canvas is refreshed even for a change without a name; the name only decides which dependent
// controls follow.
void AiPrintDialog::paramChanged(const char* name) {
    if (m_master)
        m_master->refreshCanvas();
    if (!name)
        return;
    if (!strcmp(name, "RedM") || !strcmp(name, "GreenM") || !strcmp(name, "BlueM"))
        setSwatch(m_mainSwatch, m_printEdited->mainColour);
    else if (!strcmp(name, "RedS") || !strcmp(name, "GreenS") || !strcmp(name, "BlueS"))
        setSwatch(m_subSwatch, m_printEdited->subColour);
    else if (!strcmp(name, "Orient"))
        enableByOrient();
}

void AiPrintDialog::onOtherButton(wxCommandEvent& event) {
    switch (event.GetId()) {
        // Orientation 2 goes to the bitmap export and the others to the print preview, chosen by
        // the format name alone. Without a master the button does nothing.
        case kPreviewId:
            if (m_master)
                m_master->exportPrint(AIString(m_printEdited->orient == 2 ? "CustomBmp" : "PreviewDC"));
            break;
        case kTodayId: {
            const wxDateTime now = wxDateTime::Now();
            // wxDateTime counts months from 0, hence the added one. The field is written behind
            // the control's back, so the control has to be refreshed by name.
            m_printEdited->date = aiFormatPrintDate(now.GetDay(), now.GetMonth() + 1, now.GetYear());
            updateCtrls("date");
            break;
        }
        // Takes the printed area from the range shown in the view: shown from 2 to 10 in x, origX
        // becomes 2 and sizeX 8. The raster steps become those that the view is using.
        case kDefaultId: {
            Perspect2D& v = *m_viewEdited;
            AiPrintParam2D& p = *m_printEdited;
            p.origX = v.shownMinX;
            p.origY = v.shownMinY;
            p.sizeX = v.shownMaxX - v.shownMinX;
            p.sizeY = v.shownMaxY - v.shownMinY;
            p.stepSizeRasterX = v.stepUsedX;
            p.stepSizeRasterY = v.stepUsedY;
            const char* const shown[] = {"sizeX", "sizeY", "origX", "origY", "mainX", "mainY", "header", "projKey"};
            for (const char* s : shown)
                updateCtrls(s);
            if (m_master)
                m_master->refreshCanvas();
            break;
        }
        default:
            break;
    }
}
