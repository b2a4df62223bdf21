// The raster rows that the print and the 2D view parameter dialogs share: per axis a "Grid" row of three check
// boxes and a "Steps" row with the main step and the sub-steps per main step.
#ifndef VELTRIX_TRIXVELGL_AI_GLRASTERROWS_H
#define VELTRIX_TRIXVELGL_AI_GLRASTERROWS_H

class AiRemoteWindowBase;
class wxSizer;
class wxWindow;

// Check boxes and choices of these dialogs take the width of their texts: GTK's box and arrow leave too little of
// the 70 design units the other controls have.
const int kAiNaturalWidth = -1;

struct AiRasterAxisFields {
    int* showTextVal;
    int* showRaster;
    int* showSubRaster;
    double* stepSize;
    int* subSteps;
};

// Adds "Grid X" (axis 'X') or "Grid Y" and "Steps X" or "Steps Y" to the sizer, with the controls named
// "textXS " (one trailing blank), "mainXS", "subXS", "mainX", "subX" and their Y forms. The print dialog lists the
// value text first, the view dialog the main raster first. Answers the Steps row, for controls after it.
wxSizer* aiAddRasterRows(wxWindow* parent, AiRemoteWindowBase* owner, wxSizer* sizer, char axis,
                         const AiRasterAxisFields& fields, bool valueTextFirst);

#endif
