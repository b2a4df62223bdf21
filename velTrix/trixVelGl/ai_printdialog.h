// The dialog in which the user sets up the printed page of a 2D diagram: frame, orientation and paper, the printed
// area, the page raster with its lines and colours, and the header texts. It edits the diagram's records live, so
// the print frame in the diagram follows every input; Cancel restores the records as they were at opening.
#ifndef VELTRIX_TRIXVELGL_AI_PRINTDIALOG_H
#define VELTRIX_TRIXVELGL_AI_PRINTDIALOG_H

#include "ai_glviewrecords.h"
#include "ai_modaldialog.h"
#include "ai_stringlist.h"

class AiViewMaster;

// "%02d.%02d.%d" of day, month (1..12) and year.
AIString aiFormatPrintDate(int day, int month, int year);

class AiPrintDialog : public AiModalDialogBase {
public:
    static const int kPreviewId = 6328;
    static const int kTodayId = 6329;
    static const int kDefaultId = 6330;

    // printEdited lies inside viewEdited in the diagram window; the copies are what Cancel restores.
    AiPrintDialog(wxWindow* parent, const wxString& title, const AiPrintParam2D& printCopy, AiPrintParam2D* printEdited,
                  const Perspect2D& viewCopy, Perspect2D* viewEdited, AiViewMaster* master);

    bool cancelDialog() override;
    void createControls(wxSizer* mainSizer) override;
    void onOtherButton(wxCommandEvent& event) override;
    void paramChanged(const char* name) override;

    wxWindow* mainSwatch() const { return m_mainSwatch; }
    wxWindow* subSwatch() const { return m_subSwatch; }

private:
    void buildGeometryPage(wxWindow* page);
    void buildTextPage(wxWindow* page);
    void setSwatch(wxWindow* swatch, const double* rgb);
    void enableByOrient();

    AiPrintParam2D m_printCopy;
    AiPrintParam2D* m_printEdited;
    Perspect2D m_viewCopy;
    Perspect2D* m_viewEdited;
    AiViewMaster* m_master;
    wxWindow* m_mainSwatch;
    wxWindow* m_subSwatch;
    AIStringList m_orientTexts, m_paperTexts, m_lineTypeTexts;
};

#endif
