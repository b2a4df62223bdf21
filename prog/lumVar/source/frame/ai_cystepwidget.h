// The step panel of the control area: four coloured lines with the step before, the step done last, the next step
// and the one after it, for one segment. A sizer with its own named controls, laid out in its parent window.
#ifndef LUMVAR_FRAME_AI_CYSTEPWIDGET_H
#define LUMVAR_FRAME_AI_CYSTEPWIDGET_H

#include <wx/colour.h>
#include <wx/sizer.h>

#include "ai_remotewindow.h"
#include "ai_string.h"

class AiLabelCtrl;
class FinSegment;

// The step of a segment state, "unknown" outside 0..6.
const char* cyStepName(int state);

// How the step lines are coloured: the segment as it stands, its last step being corrected, its next step open.
enum AiCyStepMode { AiCyStepMode_Show = 0, AiCyStepMode_Correct = 1, AiCyStepMode_Open = 2 };

class AiCyStepWidget : public wxBoxSizer, public AiRemoteWindowBase {
public:
    enum { Prev = 0, Done = 1, Next = 2, After = 3, RowCount = 4 };

    explicit AiCyStepWidget(wxWindow* parent);

    // The steps around state for the segment; the follower is the segment match-cast against it in the same
    // casting sequence, or null. A null segment clears.
    void setStepState(FinSegment* segment, int state, int mode, const FinSegment* follower);
    void clear();
    FinSegment* getSegment() const { return m_segment; }

    const AIString& rowText(int row) const { return m_texts[row]; }
    AiLabelCtrl* rowCtrl(int row) const { return m_fields[row]; }

private:
    void setRowColour(int row, const wxColour& colour);

    FinSegment* m_segment = nullptr;
    AIString m_texts[RowCount];
    AiLabelCtrl* m_fields[RowCount] = {};
};

#endif
