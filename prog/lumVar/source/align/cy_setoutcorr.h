// The setting-out correction of a built segment: how the automatic setting out (lined up with the pre-segment as
// it was really cast) differs from the casting curve, the user's manual adjustment on top of it and the final
// setting out that results. One record, and one panel of controls bound to it, shared by the setting-out pane and
// its visual information dialog; each keeps its own record. The arithmetic runs without a window: a null window
// only skips the reloads of the controls.
#ifndef LUMVAR_ALIGN_CY_SETOUTCORR_H
#define LUMVAR_ALIGN_CY_SETOUTCORR_H

#include "ai_glpoints.h"
#include "ai_string.h"

class AiLabelCtrl;
class AiRemoteWindowBase;
class CYSettings;
class FinSegment;
class wxSizer;
class wxStaticLine;
class wxStaticText;
class wxString;
class wxWindow;

// The panel's length columns, in order.
enum CYSetOutLenCol {
    CYSetOutLenCol_SOL = 0, // set-out length
    CYSetOutLenCol_Out0 = 1,
    CYSetOutLenCol_Out1 = 2,
    CYSetOutLenCol_Cent = 3,
};
constexpr int kCySetOutLenColCount = 4;

// The rows a length column holds a value of, in order.
enum CYSetOutRow {
    CYSetOutRow_CastCurve = 0,
    CYSetOutRow_Correction = 1, // total minus casting curve
    CYSetOutRow_Total = 2,      // the automatic setting out
    CYSetOutRow_Final = 3,      // total plus the manual adjustment
};
constexpr int kCySetOutRowCount = 4;

// Remote names of the panel's controls; several controls share one name and are reloaded together.
extern const char* const kCySetOutUpdateName;  // "UpdateLabel_Name": casting curve, correction, total
extern const char* const kCySetOutAppliedName; // "AppliedLabel_Name": final setting out
extern const char* const kCySetOutAdjustBetName;
extern const char* const kCySetOutAdjustGamName;
extern const char* const kCySetOutAdjustLenName;
// "Units_Name", "Units_LOut0", "Units_LOut1", "Units_LCC": the headers of the length columns.
extern const char* const kCySetOutUnitNames[kCySetOutLenColCount];

// One of the three manual controls, whose change the owner answers with updateFinal.
bool cyIsSetOutManualCtrl(const char* name);

struct CYSetOutLenColumn {
    CYSetOutLenColumn();

    double m_values[kCySetOutRowCount];  // metres
    AIString m_texts[kCySetOutRowCount]; // in the project's units; "void" until first filled
    bool m_valid;                        // both joint points of the column exist; SOL does not use it
};

class CYSetOutCorrData {
public:
    CYSetOutCorrData();

    // Fills every row from the segment (none: all zero, as a base segment) and sets the manual length from
    // lengthM (metres), then updateFinal; reloads the rows, the manual controls and the unit headers.
    void updateFromSegment(AiRemoteWindowBase* window, double lengthM, const FinSegment* segment);
    // After the manual adjustment changed: the final row, and with a segment the joint-point columns; reloads
    // the final row. A column whose joint points are missing keeps its texts.
    void updateFinal(AiRemoteWindowBase* window, const FinSegment* segment);
    // "SOL ", "Out0 ", "Out1 ", "Cent " followed by the project's unit label.
    void showUnitHeaders(AiRemoteWindowBase* window) const;

    CYSettings* m_settings;   // not owned
    AiPoint3D m_manualAngles; // alpha, beta, gamma in degrees; alpha is carried along unchanged
    double m_manualLength;    // project units
    AiPoint3D m_castCurveAngles;
    AiPoint3D m_correctionAngles;
    AiPoint3D m_totalAngles;
    AiPoint3D m_finalAngles;
    CYSetOutLenColumn m_lenColumns[kCySetOutLenColCount];

private:
    CYSettings& settings() const;
};

// Builds the panel into a horizontal sizer added to parentSizer and returns that sizer, so that the caller shows
// or hides the panel as a whole. The controls register under owner; data must outlive them. withInfo adds the
// "Info" button (id 1), whose command goes to the parent window.
wxSizer* cyCreateSetOutCorrPanel(wxSizer* parentSizer, wxWindow* parent, AiRemoteWindowBase* owner,
                                 CYSetOutCorrData* data, bool withInfo);
// A read-only label control keeping its own text, the window's default width, bold.
AiLabelCtrl* cyCreateBoldLabelCtrl(wxWindow* parent, AiRemoteWindowBase* owner, const char* name);
// A static text of default size, right-aligned or centred, bold when asked.
wxStaticText* cyCreateGridHeaderText(wxWindow* parent, const wxString& text, bool rightAligned, bool bold);
// A horizontal line of default width, 5 scaled units high.
wxStaticLine* cyCreateSeparatorLine(wxWindow* parent);

#endif
