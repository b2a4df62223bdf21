/*
 * Shows where one segment stands in its casting as four coloured lines of text. The constructor
 * binds each line's label to its own entry of m_texts under one shared name, so setStepState and
 * clear change strings and colours and then bring them to the screen with a single updateCtrls.
 * The texts come from the segment state machine, walked one step back and up to two steps forward
 * from the given state.
 */
#include "frame/ai_cystepwidget.h"

#include "ai_valuectrls.h"
#include "model/cy_finsegment.h"
#include "model/cy_segstate.h"

#include <wx/intl.h>
#include <wx/stattext.h>

namespace {

const char* const kStepLabelName = "StepLabel_Name";
const wxColour kGrey(200, 200, 200);
const wxColour kYellow(255, 255, 100);
const wxColour kRed(255, 110, 110);
const wxColour kGreen(110, 255, 110);

} // namespace

const char* cyStepName(int state) {
    static const char* const names[] = {"Casting Curve",           "Setting Out - automatic",
                                        "Setting Out - confirmed", "Define Mould (Setting out - prepared)",
                                        "Pre-cast Survey",         "Casting",
                                        "Post-cast Survey"};
    // The upper bound follows from the table itself, so a name added there is covered at once. The
    // result is never null and points to static text that nobody frees.
    return state >= 0 && state < int(sizeof(names) / sizeof(names[0])) ? names[state] : "unknown";
}

AiCyStepWidget::AiCyStepWidget(wxWindow* parent) : wxBoxSizer(wxVERTICAL) {
    static const char* const captions[RowCount] = {"Prev", "Done", "Next", "..."};
    for (int row = 0; row < RowCount; ++row) {
        wxBoxSizer* line = new wxBoxSizer(wxHORIZONTAL);
        line->Add(new wxStaticText(parent, wxID_ANY, wxGetTranslation(captions[row]), wxDefaultPosition,
                                   wxSize(aiScale(25), -1), wxALIGN_CENTRE_HORIZONTAL),
                  0, wxALIGN_CENTER_VERTICAL, 0);
        m_fields[row] = new AiLabelCtrl(parent, this, kStepLabelName, &m_texts[row], false, -1);
        m_fields[row]->SetMinSize(wxSize(aiScale(100), -1));
        line->Add(m_fields[row], 100, 0, 0);
        Add(line, 0, wxEXPAND);
    }
}

void AiCyStepWidget::setRowColour(int row, const wxColour& colour) {
    m_fields[row]->setBackgroundColour(colour);
    m_fields[row]->Refresh();
}

void AiCyStepWidget::clear() {
    m_segment = nullptr;
    for (int row = 0; row < RowCount; ++row) {
        setRowColour(row, kGrey);
        m_texts[row] = "";
    }
    updateCtrls(kStepLabelName);
}

void AiCyStepWidget::setStepState(FinSegment* segment, int state, int mode, const FinSegment* follower) {
    if (!segment) {
        clear();
        return;
    }
    m_segment = segment;
    setRowColour(Prev, kGreen);
    setRowColour(After, kYellow);
    if (mode == AiCyStepMode_Show) {
        setRowColour(Done, kGreen);
        setRowColour(Next, kYellow);
    } else if (mode == AiCyStepMode_Correct) {
        setRowColour(Done, kRed);
        setRowColour(Next, kYellow);
    } else if (mode == AiCyStepMode_Open) {
        setRowColour(Done, kGreen);
        setRowColour(Next, kRed);
    }
    // Emptied first because the lines below are filled only where such a step exists; a text of
    // the segment shown before would otherwise stay.
    for (AIString& text : m_texts)
        text = "";

    m_texts[Done] = cyStepName(state);
    int flag = FinSegStep_SameSegment;
    const int prev = cyPrevFinSegState(state, segment, flag);
    if (flag != FinSegStep_NoPrevious)
        m_texts[Prev] = cyStepName(prev);

    // The flag is both input and result: the backward walk may have changed it, so it is set again
    // before the forward one.
    flag = FinSegStep_SameSegment;
    const int next = cyNextFinSegState(state, segment, flag);
    const bool nothingLeft = flag == FinSegStep_FollowingSegment;
    if (!nothingLeft || follower) {
        m_texts[Next] = cyStepName(next);
        if (nothingLeft) {
            // The segment is done: the line after shows the follower's coming step.
            m_texts[After] = cyStepName(cyNextFinSegState(next, follower, flag));
        } else {
            // When next is this segment's last step, the step after it belongs to the follower and
            // stays blank without one.
            const int after = cyNextFinSegState(next, segment, flag);
            if (flag != FinSegStep_FollowingSegment || follower)
                m_texts[After] = cyStepName(after);
        }
    }
    updateCtrls(kStepLabelName);
}
