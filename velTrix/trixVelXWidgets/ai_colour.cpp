#include "ai_colour.h"

#include "ai_prompt.h"

#include <wx/colordlg.h>
#include <wx/colour.h>
#include <wx/colourdata.h>

int aiColourByte(double component) {
    const int b = static_cast<int>(component * 255.0 + kAiColourByteTolerance);
    return b < 0 ? 0 : b > 255 ? 255 : b;
}

double aiColourComponent(int byte) {
    return byte / 255.0;
}

void aiColourFromRgb(wxColour& out, bool& isLight, float red, float green, float blue) {
    out.Set(static_cast<unsigned char>(aiColourByte(red)), static_cast<unsigned char>(aiColourByte(green)),
            static_cast<unsigned char>(aiColourByte(blue)), 255);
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
