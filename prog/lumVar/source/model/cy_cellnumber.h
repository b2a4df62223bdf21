// The cell number rule of lumVar's tables: how the text of a grid cell is read as a number. Headless.
#ifndef LUMVAR_MODEL_CY_CELLNUMBER_H
#define LUMVAR_MODEL_CY_CELLNUMBER_H

// True when the text, after optional leading white space, is one number in C notation (sign, digits, "." as the
// decimal separator, exponent) up to its end; *value then takes it. Otherwise false: *value takes the number the
// text begins with ("1,5" gives 1, "12.5 " gives 12.5), and keeps the value the caller preset when the text begins
// with none. A number out of the double range or not finite counts as none. Nothing for a null value; a null text
// is empty.
bool cyReadCellNumber(const char* text, double* value);

#endif
