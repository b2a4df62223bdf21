// Controls whose text is a file name: a file name travels as the file system's own bytes (any letter), not as the
// files' 8-bit text, so the check of typed letters on OK (aiTypedTextsAccepted) passes such a control by.
#ifndef VELTRIX_WIDGETS_AI_FILENAMECTRL_H
#define VELTRIX_WIDGETS_AI_FILENAMECTRL_H

class wxWindow;

// Marks the control (a text field, a grid) as holding file names for as long as it lives.
void aiMarkFileNameCtrl(wxWindow* ctrl);
bool aiIsFileNameCtrl(const wxWindow* ctrl);

#endif
