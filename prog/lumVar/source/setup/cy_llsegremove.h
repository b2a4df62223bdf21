// The dialog in which the user ticks the cast segments that have been taken out of their moulds; the tick is kept
// per segment as its long-line hide flag.
#ifndef LUMVAR_SETUP_CY_LLSEGREMOVE_H
#define LUMVAR_SETUP_CY_LLSEGREMOVE_H

#include "ai_modaldialog.h"

class AiGrid;
class FinSegment;
class FinSegmentList;

// Cast ("As cast" or later) and still naming a mould.
bool cyOfferedForMouldRemoval(const FinSegment* segment);

// Row i of the table is the i-th offered segment of the list, which must not change while the dialog is open.
// Only OK writes, and only the offered segments' hide flags.
class AiLongLineSegRemoveDialog : public AiModalSizePosDialog {
public:
    AiLongLineSegRemoveDialog(wxWindow* parent, const wxString& title, FinSegmentList* segments, AiSizePos* sizePos);

    void createControls(wxSizer* mainSizer) override;
    bool acceptDialog() override;

    AiGrid* grid() const { return m_grid; }

    FinSegmentList* m_segments;
    AiGrid* m_grid = nullptr;
};

#endif
