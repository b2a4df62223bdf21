// Colours of the diagram dialogs and windows: components 0..1 to bytes and back, and the colour dialog.
#ifndef VELTRIX_TRIXVELXWIDGETS_AI_COLOUR_H
#define VELTRIX_TRIXVELXWIDGETS_AI_COLOUR_H

#include "ai_contrast.h"

class wxColour;
class wxColourData;
class wxGrid;
class wxGridCellAttr;
class wxWindow;

// Colour components in 0..1 to bytes and back. A component is stored as byte / 255, and the way back truncates
// with a small tolerance, so that a chosen colour survives any number of round trips through a float.
const double kAiColourByteTolerance = 1e-3; // bytes
int aiColourByte(double component);
double aiColourComponent(int byte);

// out := the components as bytes (alpha 255); isLight when red + green + blue > 1.5 (summed as float).
void aiColourFromRgb(wxColour& out, bool& isLight, float red, float green, float blue);

// The custom colours of the colour dialog, shared by every dialog of the process.
wxColourData& aiSharedColourData();
// The colour dialog on a copy of `data`; on OK the copy, with the chosen colour, is written back and true
// answered. Under a prompt script the answer of kind AiPrompt_Colour decides.
bool chooseAiColour(wxWindow* parent, wxColourData& data);
// The colour dialog on three components 0..1 (shown as their bytes, with the shared custom colours): on OK the
// components become the chosen bytes / 255, the shared custom colours the dialog's, and true is answered; on
// Cancel nothing changes.
bool chooseAiRgb(wxWindow* parent, double* rgb);

// Fixed backgrounds under any desktop theme: where a background colour is fixed (white cells, cyan labels, state
// colours), the text colour is fixed with it, black or white, whichever contrasts more; the theme's own text colour
// (light under a dark theme) never lands on it.
// The contrast ratio of two colours as the web's accessibility guidelines compute it: 1 (same) .. 21.
double aiContrastRatio(const wxColour& a, const wxColour& b);
// Black or white, whichever contrasts more with the background.
wxColour aiTextColourOn(const wxColour& background);
// A text colour chosen for its meaning (a red warning) kept readable on the background (kAiMinTextContrast, the
// accessibility guidelines' level AA): the colour itself where it contrasts enough, else the least mix of it with
// black or white (whichever contrasts more with the background) that does: darker red on a light theme, lighter red
// on a dark one.
wxColour aiReadableTextColour(const wxColour& wanted, const wxColour& background);
// The window's text in that colour, readable on the background its parent shows (the theme's or a fixed one).
void aiSetReadableTextColour(wxWindow* window, const wxColour& wanted);
// The window's background and its text colour; its labels and check boxes drawn on it, which have no background of
// their own, take the text colour too.
void aiSetFixedBackground(wxWindow* window, const wxColour& background);
// The same for a cell and for a cell attribute.
void aiSetFixedCellBackground(wxGrid* grid, int row, int col, const wxColour& background);
void aiSetFixedBackground(wxGridCellAttr* attr, const wxColour& background);

#endif
