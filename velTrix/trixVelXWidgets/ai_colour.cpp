/*
 * Converts colour components between 0..1 and bytes, runs the colour dialog, and pairs fixed
 * backgrounds with a text colour that contrasts with them. chooseAiRgb builds on chooseAiColour,
 * which takes its answer from an active prompt script, when there is one, instead of opening the
 * dialog; custom colours pass from one chooseAiRgb call to the next through aiSharedColourData.
 * The contrast arithmetic works on AiRgb, so wxColour values are converted to it and back here.
 * Labels get their text colour at the moment aiSetFixedBackground runs on the window, so it has to
 * come after they are created.
 */
#include "ai_colour.h"

#include "ai_checkedint.h"
#include "ai_contrast.h"
#include "ai_prompt.h"

#include <wx/checkbox.h>
#include <wx/colordlg.h>
#include <wx/colour.h>
#include <wx/colourdata.h>
#include <wx/grid.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/window.h>

#include <algorithm>
#include <cmath>

int aiColourByte(double component) {
    // The product can land just below a whole number: a stored 127/255 may come back as 126.99999,
    // which the added 0.001 lifts past 127 before the fraction is cut off. Components outside 0..1
    // end at 0 or 255.
    return aiClampToInt(component * 255.0 + kAiColourByteTolerance, 0, 255);
}

double aiColourComponent(int byte) {
    return byte / 255.0;
}

void aiColourFromRgb(wxColour& out, bool& isLight, float red, float green, float blue) {
    out.Set(static_cast<unsigned char>(aiColourByte(red)), static_cast<unsigned char>(aiColourByte(green)),
            static_cast<unsigned char>(aiColourByte(blue)), 255);
    // Judged on the components as passed in, not on the clamped bytes; three times 0.5 gives
    // exactly 1.5 and does not count as light.
    isLight = red + green + blue > 1.5f;
}

wxColourData& aiSharedColourData() {
    static wxColourData data;
    return data;
}

bool chooseAiColour(wxWindow* parent, wxColourData& data) {
    if (AiPromptScript* script = AiPromptScript::active()) {
        const AiPromptAnswer* a = script->take(AiPrompt_Colour, "Colour", "Choose a colour");
        if (!a || a->result != 5100)
            return false;
        // The scripted number packs the colour as 0xRRGGBB: 0xFF8000 gives red 255, green 128,
        // blue 0.
        data.SetColour(wxColour((a->number >> 16) & 0xff, (a->number >> 8) & 0xff, a->number & 0xff));
        return true;
    }
    wxColourDialog dialog(parent, &data);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    data = dialog.GetColourData();
    return true;
}

bool chooseAiRgb(wxWindow* parent, double* rgb) {
    wxColourData data = aiSharedColourData();
    data.SetColour(wxColour(aiColourByte(rgb[0]), aiColourByte(rgb[1]), aiColourByte(rgb[2])));
    if (!chooseAiColour(parent, data))
        return false;
    // Stored as byte / 255 so that white stays 1 and a reopened dialog starts from the chosen bytes.
    const wxColour c = data.GetColour();
    rgb[0] = aiColourComponent(c.Red());
    rgb[1] = aiColourComponent(c.Green());
    rgb[2] = aiColourComponent(c.Blue());
    aiSharedColourData() = data;
    return true;
}

namespace {

AiRgb rgbOf(const wxColour& c) {
    return AiRgb{c.Red(), c.Green(), c.Blue()};
}

// The windows that draw their text straight on the parent's background.
bool drawsOnParent(const wxWindow* window) {
    return dynamic_cast<const wxStaticText*>(window) || dynamic_cast<const wxCheckBox*>(window) ||
           dynamic_cast<const wxRadioButton*>(window) || dynamic_cast<const wxStaticBox*>(window) ||
           dynamic_cast<const wxStatusBar*>(window);
}

void setTextOfLabelsOn(wxWindow* window, const wxColour& text) {
    for (wxWindow* child : window->GetChildren()) {
        // A child with a background of its own is skipped together with everything inside it,
        // because text there does not lie on the fixed background.
        if (child->IsTopLevel() || child->UseBgCol())
            continue;
        if (drawsOnParent(child))
            child->SetForegroundColour(text);
        setTextOfLabelsOn(child, text);
    }
}

} // namespace

double aiContrastRatio(const wxColour& a, const wxColour& b) {
    return aiContrastRatio(rgbOf(a), rgbOf(b));
}

wxColour aiTextColourOn(const wxColour& background) {
    const AiRgb text = aiTextRgbOn(rgbOf(background));
    return wxColour(text.r, text.g, text.b);
}

wxColour aiReadableTextColour(const wxColour& wanted, const wxColour& background) {
    const AiRgb text = aiRgbWithContrast(rgbOf(wanted), rgbOf(background));
    return wxColour(text.r, text.g, text.b);
}

void aiSetReadableTextColour(wxWindow* window, const wxColour& wanted) {
    if (!window)
        return;
    // A label shows its parent's background, so the contrast is measured against that; a window
    // without a parent is measured against its own.
    wxWindow* under = window->GetParent() ? window->GetParent() : window;
    window->SetForegroundColour(aiReadableTextColour(wanted, under->GetBackgroundColour()));
}

void aiSetFixedBackground(wxWindow* window, const wxColour& background) {
    if (!window)
        return;
    const wxColour text = aiTextColourOn(background);
    window->SetBackgroundColour(background);
    window->SetForegroundColour(text);
    setTextOfLabelsOn(window, text);
}

void aiSetFixedCellBackground(wxGrid* grid, int row, int col, const wxColour& background) {
    grid->SetCellBackgroundColour(row, col, background);
    grid->SetCellTextColour(row, col, aiTextColourOn(background));
}

void aiSetFixedBackground(wxGridCellAttr* attr, const wxColour& background) {
    attr->SetBackgroundColour(background);
    attr->SetTextColour(aiTextColourOn(background));
}
