// The cell number rule of lumVar's tables: how the text of a grid cell is read as a number. Headless.
#ifndef LUMVAR_MODEL_CY_CELLNUMBER_H
#define LUMVAR_MODEL_CY_CELLNUMBER_H

// True when the whole text, white space around it allowed, is one number (sign, digits, "," or "." as the decimal
// separator, exponent: "1,5" is 1.5, as a user may type it); *value then takes it. Otherwise false, and *value keeps
// the value the caller preset: a text that is not one number ("1,5,3", "0.002x") is never read as its leading part.
// A number out of the double range or not finite counts as none. Nothing for a null value; a null text is empty.
bool cyReadCellNumber(const char* text, double* value);

#endif
