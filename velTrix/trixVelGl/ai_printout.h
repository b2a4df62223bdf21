// Printing a report: the print context a window keeps (printer settings, page set-up, the report), the wx
// printout that lays the report out on its device context and renders page by page, the print preview, and a
// bitmap of the first page.
#ifndef VELTRIX_TRIXVELGL_AI_PRINTOUT_H
#define VELTRIX_TRIXVELGL_AI_PRINTOUT_H

#include "ai_printlayout.h"
#include "ai_report.h"

#include <wx/bitmap.h>
#include <wx/font.h>
#include <wx/pen.h>
#include <wx/print.h>

#include <memory>

class AiProgressWindow;
class wxDC;
class wxPageSetupDialogData;
class wxPrintData;
class wxWindow;

// The font a laid-out text is drawn in.
wxFont aiPrintFontOf(const AiPrintFontStyle& style);
// The pen of a pen group: its width truncated, its colour, the dashes of its line type (1..5) kept in `dashes`
// (four entries), which must live as long as the pen is used.
wxPen aiPenOfGroup(const AiPrintLayout& layout, const AiPrintPenGroup& group, wxDash* dashes);
// Draws one laid-out page on the context in the layout's device units.
void aiRenderLayoutPage(wxDC& dc, const AiPrintLayout& layout, const AiRenderedPage& page);

class AiPrintout : public wxPrintout {
public:
    AiPrintout(const wxString& title, AiReport* report, wxPageSetupDialogData* pageSetup);
    ~AiPrintout() override;

    bool OnBeginDocument(int startPage, int endPage) override;
    void OnPreparePrinting() override;
    bool HasPage(int page) override;
    bool OnPrintPage(int page) override;
    void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;

    void OnEndPrinting() override;

    AiPrintLayout& layout() { return m_layout; }
    // Lays out every page on the printout's DC, `progress` hearing how far it got; later calls (the preview's first
    // page) do nothing. False when the progress's watcher stopped it.
    bool prepareLayout(AIProgress* progress);
    // While it prints, a "Print" progress window over `parent` shows the layout and the pages, with Cancel.
    void showProgressOver(wxWindow* parent) { m_progressParent = parent; }
    // Whether the user cancelled the print in that window.
    bool cancelled() const { return m_cancelled; }

private:
    int printedPageCount() const;
    bool m_prepared = false;
    wxWindow* m_progressParent = nullptr;
    std::unique_ptr<AiProgressWindow> m_progress;
    bool m_cancelled = false;

    AiReport* m_report;
    AiPrintLayout m_layout;
    wxPageSetupDialogData* m_pageSetup;
};

class AiPrintSetup {
public:
    AiPrintSetup();
    ~AiPrintSetup();

    // Opens the "Print Preview" frame on the report; the frame lives on after the call. withPrinting lets the
    // frame print as well. The pages are laid out before the frame shows, `progress` hearing how far (a large report
    // takes a while). False (after the "Previewing" message) when no preview could be made, and false, without a
    // message, when the progress's watcher stopped it.
    bool preview(wxWindow* parent, bool withPrinting, AIProgress* progress = nullptr);
    // Prints through the printer dialog; the printer choices carry over to the next print. Under a prompt script
    // the answer of kind AiPrompt_PrintFile decides instead: cancel, or a PDF file at the answered path.
    // False when nothing was printed.
    bool print(wxWindow* parent);
    // Prints the report without a dialog into a PDF file on the print data's paper, under a "Print" progress window;
    // false (after the "Printing" message) when the file could not be written, and false, the file left as it was,
    // when the user cancelled.
    bool printToPdf(wxWindow* parent, const wxString& path);

    // Where the last successful print went: the PDF file, the print-to-file name or the printer's name.
    const wxString& lastOutput() const { return m_lastOutput; }

    wxPrintData& printData() { return *m_printData; }
    wxPageSetupDialogData& pageSetup() { return *m_pageSetup; }
    AiReport& report() { return m_report; }

private:
    AiPrintSetup(const AiPrintSetup&) = delete;
    AiPrintSetup& operator=(const AiPrintSetup&) = delete;

    wxPrintData* m_printData;
    wxPageSetupDialogData* m_pageSetup;
    AiReport m_report;
    wxString m_lastOutput;
};

// The first page of the setup's report on a white bitmap of trunc(width) x trunc(height) pixels, each side
// limited to 10..10,000; the report is laid out at half the printing size factor.
wxBitmap aiRenderPrintoutToBitmap(AiPrintSetup& setup, wxBitmap& bitmap, double width, double height);

#endif
