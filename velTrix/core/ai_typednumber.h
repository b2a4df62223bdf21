// Numbers as users type them: the decimal point may be a comma, as desktops in many languages write it.
#ifndef VELTRIX_CORE_AI_TYPEDNUMBER_H
#define VELTRIX_CORE_AI_TYPEDNUMBER_H

// The whole text as one finite number, white space around it allowed, with ',' taken as the decimal point
// ("12,5" is 12.5, "-0,125" is -0.125, "1,5e3" is 1500). A text with more than one decimal separator ("12,5,3",
// "1.2,5"), trailing characters ("12a"), hexadecimal, "nan" or "inf" is not a number: never its leading part.
// An int must be whole and in range ("12,0" is 12; "12,5" is not an int). On false `*value` is not changed.
bool aiReadTypedDouble(const char* text, double* value);
bool aiReadTypedInt(const char* text, int* value);

#endif
