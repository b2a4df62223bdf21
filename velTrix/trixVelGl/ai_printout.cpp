#include "ai_printout.h"

#include "ai_busycursor.h"
#include "ai_checkedint.h"
#include "ai_msgdialog.h"
#include "ai_pathtext.h"
#include "ai_progress.h"
#include "ai_progresswindow.h"
#include "ai_prompt.h"
#include "ai_safesave.h"
#include "ai_sysreason.h"
#include "ai_wxstring.h"

#include <wx/app.h>
#include <wx/cmndata.h>
#include <wx/dcmemory.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/printdlg.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include <wx/dcgraph.h>
#include <wx/graphics.h>
#include <wx/paper.h>

// GTK's "Print to File" printer cannot be driven without its dialog when no print service runs (the operation
// waits for printers that never come), so files are written by cairo's PDF surface directly, through wx's cairo
// graphics context. The few cairo calls are declared here; nothing else needs cairo's headers.
extern "C" {
typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;
typedef int (*cairo_write_func_t)(void* closure, const unsigned char* data, unsigned int length);
cairo_surface_t* cairo_pdf_surface_create_for_stream(cairo_write_func_t write, void* closure, double widthInPoints,
                                                     double heightInPoints);
const char* cairo_status_to_string(int status);
cairo_t* cairo_create(cairo_surface_t* target);
void cairo_show_page(cairo_t* cr);
void cairo_destroy(cairo_t* cr);
void cairo_surface_finish(cairo_surface_t* surface);
int cairo_surface_status(cairo_surface_t* surface);
void cairo_surface_destroy(cairo_surface_t* surface);
}

wxFont aiPrintFontOf(const AiPrintFontStyle& style) {
    wxFontInfo info(wxSize(0, std::max(style.pixelHeight, 1)));
    info.Family(style.family == AiPrintFontStyle::Roman ? wxFONTFAMILY_ROMAN : wxFONTFAMILY_SWISS);
    if (style.bold)
        info.Bold();
    return wxFont(info);
}

namespace {

// Fonts made once per style for one output.
class FontCache {
public:
    const wxFont& get(const AiPrintFontStyle& style) {
        const Key key{style.pointSize, style.pixelHeight, style.family, style.bold};
        auto it = m_fonts.find(key);
        if (it == m_fonts.end())
            it = m_fonts.emplace(key, aiPrintFontOf(style)).first;
        return it->second;
    }

private:
    struct Key {
        int point, pixel, family;
        bool bold;
        bool operator<(const Key& o) const {
            return std::tie(point, pixel, family, bold) < std::tie(o.point, o.pixel, o.family, o.bold);
        }
    };
    std::map<Key, wxFont> m_fonts;
};

class DcMeasure : public AiTextMeasure {
public:
    explicit DcMeasure(wxDC& dc) : m_dc(dc) {}
    void textExtent(const AiPrintFontStyle& font, const char* text, int* width, int* height) override {
        // A layout measures a text more than once (a table's column widths, then its cells as they are placed), and a
        // report repeats many: each text is measured once per font.
        const wxFont& dcFont = m_fonts.get(font);
        std::unordered_map<std::string, wxSize>& extents = m_extents[&dcFont];
        auto it = extents.find(text);
        if (it == extents.end()) {
            wxCoord w = 0, h = 0;
            m_dc.GetTextExtent(toWxString(text), &w, &h, nullptr, nullptr, &dcFont);
            it = extents.emplace(text, wxSize(w, h)).first;
        }
        *width = it->second.x;
        *height = it->second.y;
    }
    int averageCharWidth(const AiPrintFontStyle& font) override {
        m_dc.SetFont(m_fonts.get(font));
        return m_dc.GetCharWidth();
    }

private:
    wxDC& m_dc;
    FontCache m_fonts;
    std::map<const wxFont*, std::unordered_map<std::string, wxSize>> m_extents;
};

// The "Printing" message, with the reason on the line after it when one is known.
void showPrintingProblem(wxWindow* parent, const AIString& reason) {
    showAiMessage(parent, wxGetTranslation("Printing"),
                  aiWithReason(wxGetTranslation("There was a problem printing.\nPerhaps your current printer is not "
                                                "set correctly?"),
                               reason));
}

// Why a file cannot be written, found by opening it for appending (nothing of it is changed); empty when it can.
AIString fileWriteReason(const wxString& path) {
    wxString file = path;
    if (file.StartsWith("file://"))
        file = wxFileName::URLToFileName(file).GetFullPath();
    const bool existed = wxFileExists(file);
    FILE* probe = std::fopen(aiPathBytes(file).text(), "ab");
    if (!probe)
        return aiSystemReason(errno);
    std::fclose(probe);
    if (!existed)
        wxRemoveFile(file);
    return AIString();
}

// cairo's stream of the PDF into the save's temporary file; a failed write ends the output.
int writePdfBytes(void* closure, const unsigned char* data, unsigned int length) {
    FILE* file = static_cast<FILE*>(closure);
    const int kCairoSuccess = 0, kCairoWriteError = 11;
    return fwrite(data, 1, length, file) == length ? kCairoSuccess : kCairoWriteError;
}

wxColour colourOf(unsigned char r, unsigned char g, unsigned char b) {
    return wxColour(r, g, b);
}

std::vector<wxPoint> toWxPoints(const AiPrintPointList& list) {
    std::vector<wxPoint> points;
    points.reserve(static_cast<size_t>(list.count()));
    for (const AiPrintIntPoint& p : list)
        points.emplace_back(p.m_x, p.m_y);
    return points;
}

// Under a window manager wx's first guess of a new frame's borders can go wrong, and the preview is then mapped
// as a strip of its tool bar's height. Such a strip gets the opening size again, centred; a few times at most, so
// that a window manager that insists is not fought.
class PreviewSizeKeeper : public wxEvtHandler {
public:
    PreviewSizeKeeper(wxFrame* frame, const wxSize& size) : m_frame(frame), m_size(size), m_restores(0) {}
    void onSize(wxSizeEvent& event) {
        event.Skip();
        if (m_frame->GetClientSize().y >= kStripHeight || m_restores >= 3)
            return;
        ++m_restores;
        m_frame->CallAfter([frame = m_frame, size = m_size] {
            // centred by hand: the frame's own size is not yet the new one
            const wxRect area = wxDisplay(frame).GetClientArea();
            const wxRect parent = frame->GetParent() ? frame->GetParent()->GetScreenRect() : area;
            const int x = std::max(area.x, std::min(parent.x + (parent.width - size.x) / 2, area.GetRight() - size.x));
            const int y =
                std::max(area.y, std::min(parent.y + (parent.height - size.y) / 2, area.GetBottom() - size.y));
            frame->SetSize(x, y, size.x, size.y);
        });
    }

private:
    static const int kStripHeight = 150; // pixels: no room for a page under the tool bar
    wxFrame* m_frame;
    wxSize m_size;
    int m_restores;
};

const int kPreviewCloseKeyId = wxID_CLOSE;

void keepPreviewWholeAndClosable(wxFrame* frame, const wxSize& size) {
    PreviewSizeKeeper* keeper = new PreviewSizeKeeper(frame, size);
    frame->Bind(wxEVT_SIZE, &PreviewSizeKeeper::onSize, keeper);
    frame->Bind(wxEVT_DESTROY, [frame, keeper](wxWindowDestroyEvent& event) {
        event.Skip();
        if (event.GetEventObject() == frame)
            delete keeper;
    });
    // GTK drops the close box of a frame while a modal dialog runs (the diagram's print layout opens the
    // preview over its own modal dialog); as a dialog's window the preview takes it.
    frame->SetExtraStyle(frame->GetExtraStyle() | wxTOPLEVEL_EX_DIALOG);
    // Alt+F4 closes it also where no window manager does.
    wxAcceleratorEntry closeKey(wxACCEL_ALT, WXK_F4, kPreviewCloseKeyId);
    frame->SetAcceleratorTable(wxAcceleratorTable(1, &closeKey));
    frame->Bind(
        wxEVT_MENU, [frame](wxCommandEvent&) { frame->Close(); }, kPreviewCloseKeyId);
}

// Whether a modal dialog other than the window is open: the window is under it and stays there.
bool modalDialogAbove(const wxWindow* window) {
    for (wxWindow* top : wxTopLevelWindows)
        if (wxDialog* dialog = dynamic_cast<wxDialog*>(top))
            if (dialog != window && dialog->IsModal())
                return true;
    return false;
}

// Once the preview is gone, the keys go back to the control that had them as it opened (before the progress window of
// its work), in its window raised again: the toolkit activates the preview's parent, which is not the dialog a
// preview was opened from, and a window manager may activate none. Where none had them, the parent's window is
// raised and takes them up where they were in it.
void handKeysBackWhenClosed(wxFrame* frame, wxWindow* focus, AIProgress* progress, wxWindow* parent) {
    if (!focus || aiIsProgressWindow(wxGetTopLevelParent(focus))) {
        AiProgressWindow* window = dynamic_cast<AiProgressWindow*>(progress);
        focus = window ? window->focusBefore() : nullptr;
    }
    const wxWeakRef<wxWindow> opener(focus);
    const wxWeakRef<wxWindow> owner(parent ? wxGetTopLevelParent(parent) : nullptr);
    frame->Bind(wxEVT_DESTROY, [frame, opener, owner](wxWindowDestroyEvent& event) {
        event.Skip();
        if (event.GetEventObject() != frame || !wxTheApp)
            return;
        wxTheApp->CallAfter([opener, owner] {
            if (opener && opener->IsShownOnScreen() && opener->IsEnabled()) {
                wxGetTopLevelParent(opener.get())->Raise();
                opener->SetFocus();
            } else if (owner && owner->IsShown() && !modalDialogAbove(owner.get())) {
                owner->Raise();
            }
        });
    });
}

} // namespace

// ---- page rendering ---------------------------------------------------------------------------------------

wxPen aiPenOfGroup(const AiPrintLayout& layout, const AiPrintPenGroup& group, wxDash* dashes) {
    wxPen pen(*wxBLACK_PEN);
    pen.SetWidth(aiClampToInt(group.m_width, 0, INT_MAX));
    pen.SetColour(colourOf(group.m_red, group.m_green, group.m_blue));
    if (group.m_lineType >= 1 && group.m_lineType <= 5) {
        const AiDashPattern& d = layout.dashPattern(group.m_lineType);
        for (int i = 0; i < d.count; ++i)
            dashes[i] = static_cast<wxDash>(d.dashes[i]);
        pen.SetStyle(wxPENSTYLE_USER_DASH);
        pen.SetDashes(d.count, dashes);
    }
    return pen;
}

void aiRenderLayoutPage(wxDC& dc, const AiPrintLayout& layout, const AiRenderedPage& page) {
    FontCache fonts;
    for (const AiPrintImage& image : page.m_images) {
        if (image.m_pixelWidth <= 1 || image.m_pixelHeight <= 1 || image.m_width < 1 || image.m_height < 1)
            continue;
        wxImage img(image.m_pixelWidth, image.m_pixelHeight, false);
        std::copy(image.m_pixels.begin(), image.m_pixels.end(), img.GetData());
        img.Rescale(image.m_width, image.m_height, wxIMAGE_QUALITY_NORMAL);
        dc.DrawBitmap(wxBitmap(img), image.m_x, image.m_y);
    }
    if (!page.m_polygons.isEmpty()) {
        dc.SetPen(*wxTRANSPARENT_PEN);
        for (const AiPrintPolygon& polygon : page.m_polygons) {
            dc.SetBrush(wxBrush(colourOf(polygon.m_red, polygon.m_green, polygon.m_blue)));
            const std::vector<wxPoint> points = toWxPoints(polygon.m_points);
            dc.DrawPolygon(static_cast<int>(points.size()), points.data(), 0, 0, wxODDEVEN_RULE);
        }
    }
    dc.SetPen(*wxBLACK_PEN);
    for (const AiRenderedTextGroup& group : page.m_textGroups) {
        const int f = (group.font >= 0 && group.font < AiPrintLayout::kFontCount) ? group.font : 0;
        dc.SetFont(fonts.get(layout.font(f).style));
        for (const AiRenderedText& t : group.texts)
            dc.DrawText(toWxString(t.text), t.x, t.y);
    }
    if (!page.m_blackLines.isEmpty()) {
        dc.SetPen(*wxBLACK_PEN);
        for (const AiPrintLine& l : page.m_blackLines)
            dc.DrawLine(l.m_x1, l.m_y1, l.m_x2, l.m_y2);
    }
    if (!page.m_dottedLines.isEmpty()) {
        dc.SetPen(wxPen(*wxBLACK, 0, wxPENSTYLE_DOT));
        for (const AiPrintLine& l : page.m_dottedLines)
            dc.DrawLine(l.m_x1, l.m_y1, l.m_x2, l.m_y2);
    }
    for (const AiPrintPenGroup& group : page.m_penGroups) {
        wxDash dashes[4];
        const wxPen pen = aiPenOfGroup(layout, group, dashes);
        dc.SetPen(pen);
        for (const AiPrintPointList& line : group.m_polylines) {
            const std::vector<wxPoint> points = toWxPoints(line);
            if (points.size() > 1)
                dc.DrawLines(static_cast<int>(points.size()), points.data());
        }
    }
    for (const AiPrintEllipseGroup& group : page.m_ellipseGroups) {
        const wxColour colour = colourOf(group.m_red, group.m_green, group.m_blue);
        if (group.m_kind == 0) {
            dc.SetBrush(*wxTRANSPARENT_BRUSH);
            dc.SetPen(wxPen(colour, 1, wxPENSTYLE_SOLID));
        } else {
            dc.SetPen(*wxTRANSPARENT_PEN);
            dc.SetBrush(wxBrush(colour, wxBRUSHSTYLE_SOLID));
        }
        for (const AiPrintEllipse& e : group.m_ellipses)
            dc.DrawEllipticArc(e.m_x, e.m_y, e.m_width, e.m_height, e.m_startAngle, e.m_endAngle);
    }
    // Level texts first, then the turned ones.
    for (int pass = 0; pass < 2; ++pass) {
        for (const AiRenderedStyledGroup& group : page.m_styledGroups) {
            bool groupSet = false;
            for (const AiRenderedText& t : group.texts) {
                if ((t.angle == 0) != (pass == 0))
                    continue;
                if (!groupSet) {
                    dc.SetFont(fonts.get(group.font));
                    dc.SetTextForeground(colourOf(group.red, group.green, group.blue));
                    groupSet = true;
                }
                if (pass == 0)
                    dc.DrawText(toWxString(t.text), t.x, t.y);
                else
                    dc.DrawRotatedText(toWxString(t.text), t.x, t.y, t.angle);
            }
        }
    }
    if (dc.GetTextForeground() != *wxBLACK)
        dc.SetTextForeground(*wxBLACK);
    dc.SetPen(*wxBLACK_PEN);
}

// ---- printout ---------------------------------------------------------------------------------------------

AiPrintout::AiPrintout(const wxString& title, AiReport* report, wxPageSetupDialogData* pageSetup)
    : wxPrintout(title), m_report(report), m_pageSetup(pageSetup) {}

AiPrintout::~AiPrintout() = default;

bool AiPrintout::OnBeginDocument(int startPage, int endPage) {
    return wxPrintout::OnBeginDocument(startPage, endPage);
}

void AiPrintout::OnPreparePrinting() {
    // The printer's dialog has closed: a large report takes a while to lay out and print. A preview's printout
    // prints again at each Print.
    m_cancelled = false;
    if (m_progressParent && !m_progress)
        m_progress.reset(new AiProgressWindow(m_progressParent, wxGetTranslation("Print")));
    if (!aiProgressStep(m_progress.get(), "Laying out the pages") || !prepareLayout(m_progress.get()) ||
        !aiProgressStep(m_progress.get(), "Printing the pages"))
        m_cancelled = true;
}

void AiPrintout::OnEndPrinting() {
    m_progress.reset();
}

bool AiPrintout::prepareLayout(AIProgress* progress) {
    wxDC* dc = GetDC();
    if (m_prepared || !dc || !m_report)
        return true;
    // Every page of a large report is laid out here, before the preview or the printer shows the first one.
    AiBusyCursor busy;
    DcMeasure measure(*dc);
    m_layout.setup(measure, m_report->m_paperType, aiPrintSizeFactor(m_report->m_resolution, 1.0));
    m_layout.build(*m_report, measure, progress);
    if (aiProgressCancelled(progress))
        return false;
    m_prepared = true;
    return true;
}

// A report that lays out into no page prints one blank page: wx's preview and printing need a page 1.
int AiPrintout::printedPageCount() const {
    return std::max(m_layout.pageCount(), 1);
}

bool AiPrintout::HasPage(int page) {
    return page >= 1 && page <= printedPageCount();
}

bool AiPrintout::OnPrintPage(int page) {
    wxDC* dc = GetDC();
    if (!dc || !HasPage(page))
        return false;
    // False ends the print job.
    if (m_cancelled || !aiProgressAdvance(m_progress.get(), page - 1, printedPageCount())) {
        m_cancelled = true;
        return false;
    }
    const AiRenderedPage* rendered = m_layout.page(page - 1);
    if (!rendered)
        return true; // the blank page of an empty report
    if (m_pageSetup)
        FitThisSizeToPageMargins(wxSize(rendered->m_width, rendered->m_height), *m_pageSetup);
    aiRenderLayoutPage(*dc, m_layout, *rendered);
    return true;
}

void AiPrintout::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) {
    *minPage = 1;
    *maxPage = printedPageCount();
    *pageFrom = 1;
    *pageTo = printedPageCount();
}

// ---- print context ----------------------------------------------------------------------------------------

AiPrintSetup::AiPrintSetup() : m_printData(new wxPrintData()), m_pageSetup(nullptr) {
    m_printData->SetPaperId(wxPAPER_A4);
    m_pageSetup = new wxPageSetupDialogData(*m_printData);
    m_pageSetup->SetMarginTopLeft(wxPoint(1, 1));
    m_pageSetup->SetMarginBottomRight(wxPoint(1, 1));
}

AiPrintSetup::~AiPrintSetup() {
    delete m_printData;
    delete m_pageSetup;
}

bool AiPrintSetup::preview(wxWindow* parent, bool withPrinting, AIProgress* progress) {
    // Taken before the preview disables the other windows, which takes the focus from them.
    wxWindow* const opener = wxWindow::FindFocus();
    wxPrintDialogData dialogData(*m_printData);
    std::unique_ptr<AiPrintout> laidOut(new AiPrintout(wxGetTranslation("Untitled"), &m_report, m_pageSetup));
    {
        // wx lays the pages out when it draws the first one, inside the frame's first paint: a blank page for as
        // long. Measured on a memory DC as wx's preview draws on one.
        wxBitmap page(1, 1);
        wxMemoryDC dc(page);
        laidOut->SetDC(&dc);
        const bool done = aiProgressStep(progress, "Laying out the pages") && laidOut->prepareLayout(progress);
        laidOut->SetDC(nullptr);
        if (!done)
            return false;
    }
    AiPrintout* printing =
        withPrinting ? new AiPrintout(wxGetTranslation("Untitled"), &m_report, m_pageSetup) : nullptr;
    AiPrintout* previewing = laidOut.release();
    wxPrintPreview* preview = new wxPrintPreview(previewing, printing, &dialogData);
    if (!preview->IsOk()) {
        delete preview;
        showAiMessage(parent, wxGetTranslation("Previewing"),
                      wxGetTranslation("There was a problem previewing.\nPerhaps your current printer is not set "
                                       "correctly?"));
        return false;
    }
    wxPreviewFrame* frame = new wxPreviewFrame(preview, parent, wxGetTranslation("Print Preview"), wxPoint(100, 100),
                                               wxSize(600, 650), wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT);
    frame->Initialize();
    if (printing)
        printing->showProgressOver(frame);
    // Never narrower or lower than its tool bar (with Print and the zoom choice wider than 600 pixels): GTK cannot
    // draw the bar's buttons in less room.
    wxSize bar(0, 0);
    for (wxWindow* child : frame->GetChildren())
        if (dynamic_cast<wxPreviewControlBar*>(child))
            bar = child->GetBestSize();
    frame->SetMinClientSize(bar);
    const wxSize opening(std::max(600, bar.x + frame->GetSize().x - frame->GetClientSize().x), 650);
    frame->SetSize(opening);
    // Sized by its client area: under a window manager wx otherwise maps the frame first at a sliver of that size
    // while it learns the borders, and GTK squeezes the bar's buttons into it.
    frame->SetClientSize(frame->GetClientSize());
    frame->Centre(wxBOTH);
    keepPreviewWholeAndClosable(frame, opening);
    handKeysBackWhenClosed(frame, opener, progress, parent);
    frame->Show();
    // The keys go to the preview (Escape closes it), also when it was opened from a dialog that hands the focus
    // back to its parent as it closes.
    wxWindow* canvas = preview->GetCanvas();
    canvas->SetFocus();
    frame->CallAfter([frame, canvas] {
        frame->Raise();
        canvas->SetFocus();
    });
    return true;
}

bool AiPrintSetup::print(wxWindow* parent) {
    if (AiPromptScript* script = AiPromptScript::active()) {
        const AiPromptAnswer* a = script->take(AiPrompt_PrintFile, "Print", "Print the report into a PDF file");
        if (!a || a->result != wxID_OK || a->text.isBlank())
            return false;
        return printToPdf(parent, aiPathText(a->text));
    }
    wxPrintDialogData dialogData(*m_printData);
    wxPrinter printer(&dialogData);
    AiPrintout printout(wxGetTranslation("Untitled"), &m_report, m_pageSetup);
    printout.showProgressOver(parent);
    const bool printed = printer.Print(parent, &printout, true);
    if (printout.cancelled())
        return false;
    if (printed) {
        *m_printData = printer.GetPrintDialogData().GetPrintData();
        m_lastOutput = m_printData->GetPrintMode() == wxPRINT_MODE_FILE ? m_printData->GetFilename()
                                                                        : m_printData->GetPrinterName();
        return true;
    }
    if (wxPrinter::GetLastError() == wxPRINTER_ERROR) {
        // The printer's dialog says nothing of why; a print to a file that cannot be written says why.
        const wxPrintData& chosen = printer.GetPrintDialogData().GetPrintData();
        AIString reason;
        if (chosen.GetPrintMode() == wxPRINT_MODE_FILE && !chosen.GetFilename().empty())
            reason = fileWriteReason(chosen.GetFilename());
        showPrintingProblem(parent, reason);
    }
    return false;
}

bool AiPrintSetup::printToPdf(wxWindow* parent, const wxString& path) {
    // Paper of the print data in points (1/72 inch), turned for landscape.
    wxSize mm(210, 297);
    if (const wxPrintPaperType* paper = wxThePrintPaperDatabase->FindPaperType(m_printData->GetPaperId()))
        mm = wxSize(paper->GetWidth() / 10, paper->GetHeight() / 10);
    if (m_printData->GetOrientation() == wxLANDSCAPE)
        mm = wxSize(mm.GetHeight(), mm.GetWidth());
    const double widthPt = mm.GetWidth() * 72.0 / 25.4;
    const double heightPt = mm.GetHeight() * 72.0 / 25.4;

    // Written beside the file and renamed over it when whole: a failed or cancelled print leaves the previous file
    // as it was.
    std::optional<AiProgressWindow> progress(std::in_place, parent, wxGetTranslation("Print"));
    bool cancelled = false;
    AiSafeSave save;
    FILE* file = save.open(aiPathBytes(path).text());
    wxGraphicsRenderer* renderer = wxGraphicsRenderer::GetCairoRenderer();
    cairo_surface_t* surface =
        renderer && file ? cairo_pdf_surface_create_for_stream(writePdfBytes, file, widthPt, heightPt) : nullptr;
    bool ok = surface && cairo_surface_status(surface) == 0;
    if (ok) {
        cairo_t* cr = cairo_create(surface);
        {
            wxGCDC dc(renderer->CreateContextFromNativeContext(cr));
            AiPrintout printout(wxGetTranslation("Untitled"), &m_report, m_pageSetup);
            printout.SetDC(&dc);
            cancelled = !aiProgressStep(&*progress, "Laying out the pages") || !printout.prepareLayout(&*progress) ||
                        !aiProgressStep(&*progress, "Printing the pages");
            // Each page fitted into the page margins (millimetres), as the printout does on a printer.
            const double ptPerMm = 72.0 / 25.4;
            const wxPoint marginTL = m_pageSetup->GetMarginTopLeft(), marginBR = m_pageSetup->GetMarginBottomRight();
            const double areaW = widthPt - (marginTL.x + marginBR.x) * ptPerMm;
            const double areaH = heightPt - (marginTL.y + marginBR.y) * ptPerMm;
            for (int page = 0; !cancelled && page < printout.layout().pageCount(); ++page) {
                if (!aiProgressAdvance(&*progress, page, printout.layout().pageCount())) {
                    cancelled = true;
                    break;
                }
                const AiRenderedPage& rendered = *printout.layout().page(page);
                const double scale =
                    std::min(areaW / std::max(rendered.m_width, 1), areaH / std::max(rendered.m_height, 1));
                dc.SetUserScale(scale, scale);
                dc.SetDeviceOrigin(aiClampToInt(marginTL.x * ptPerMm, INT_MIN, INT_MAX),
                                   aiClampToInt(marginTL.y * ptPerMm, INT_MIN, INT_MAX));
                aiRenderLayoutPage(dc, printout.layout(), rendered);
                dc.GetGraphicsContext()->Flush();
                cairo_show_page(cr);
            }
            printout.SetDC(nullptr);
        }
        cairo_destroy(cr);
        cairo_surface_finish(surface);
        ok = !cancelled && cairo_surface_status(surface) == 0;
    }
    // The system's reason when a call of the file failed, else cairo's.
    AIString reason;
    if (surface && !ok && !cancelled)
        reason = cairo_status_to_string(cairo_surface_status(surface));
    if (surface)
        cairo_surface_destroy(surface);
    if (file)
        ok = save.commit(ok) && ok;
    if (save.error() != 0)
        reason = aiSystemReason(save.error());
    progress.reset();
    if (cancelled && save.error() == 0)
        return false;
    if (!ok)
        showPrintingProblem(parent, reason);
    else
        m_lastOutput = path;
    return ok;
}

// ---- bitmap -----------------------------------------------------------------------------------------------

wxBitmap aiRenderPrintoutToBitmap(AiPrintSetup& setup, wxBitmap& bitmap, double width, double height) {
    AiPrintout printout(wxGetTranslation("Unknown"), &setup.report(), &setup.pageSetup());
    const int H = aiPrintSizeFactor(setup.report().m_resolution, 0.5);
    const int w = aiClampToInt(width, 10, 10000);
    const int h = aiClampToInt(height, 10, 10000);
    bitmap.Create(w, h, wxBITMAP_SCREEN_DEPTH);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        DcMeasure measure(dc);
        printout.layout().setup(measure, setup.report().m_paperType, H);
        printout.layout().build(setup.report(), measure);
        if (const AiRenderedPage* first = printout.layout().page(0))
            aiRenderLayoutPage(dc, printout.layout(), *first);
        dc.SelectObject(wxNullBitmap);
    }
    return bitmap;
}
