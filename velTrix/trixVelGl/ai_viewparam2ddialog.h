// The dialog in which the user sets the view of a 2D diagram: axis names, raster, aspect and inverted y, automatic
// steps, and display ranges that can be filled from the picture and applied to it. It edits the view live;
// Cancel restores the view as it was at opening.
#ifndef VELTRIX_TRIXVELGL_AI_VIEWPARAM2DDIALOG_H
#define VELTRIX_TRIXVELGL_AI_VIEWPARAM2DDIALOG_H

#include "ai_glviewrecords.h"
#include "ai_modaldialog.h"

class AiViewMaster;

// Ranges narrower than this are not applied (diagram units).
const double kAiMinDisplayRange = 1e-30;

// The x range into the view: AspectRatX and CenX so that min .. max fill the view's width; false (nothing changed)
// for a range narrower than kAiMinDisplayRange.
bool aiApplyDisplayRangeX(Perspect2D& view, double minX, double maxX);
// The y range into the view on a canvas of the pixel size last painted: TransLength, InverseY and CenY, then the
// x range the canvas showed is kept; false (nothing changed) for a range narrower than kAiMinDisplayRange.
bool aiApplyDisplayRangeY(Perspect2D& view);

class AiViewParam2DDialog : public AiModalDialogBase {
public:
    enum { kSetXId = 0, kApplyXId = 1, kSetYId = 2, kApplyYId = 3 };

    AiViewParam2DDialog(wxWindow* parent, const wxString& title, const Perspect2D& copy, Perspect2D* edited,
                        AiViewMaster* master, int liveUpdate);

    bool cancelDialog() override;
    void createControls(wxSizer* mainSizer) override;
    void onOtherButton(wxCommandEvent& event) override;
    void paramChanged(const char* name) override;

    int liveUpdate() const { return m_liveUpdate; }

private:
    Perspect2D m_copy;
    Perspect2D* m_edited;
    AiViewMaster* m_master;
    int m_liveUpdate;
};

#endif
