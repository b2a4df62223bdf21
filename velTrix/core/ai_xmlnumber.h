// The texts of numbers in XML attributes: "%d", "%lf", "%lg" and "%.*lE" byte for byte as the C library prints them,
// the frequent ones without it.
#ifndef VELTRIX_CORE_AI_XMLNUMBER_H
#define VELTRIX_CORE_AI_XMLNUMBER_H

// The double format that addAttribute uses by default.
constexpr const char* AIXML_DEFAULT_DOUBLE_FORMAT = "%lf";

// The text AIXmlDomTag::addAttribute gives a number: "%d"; for a double "%lg" with format 0, else "%lf". Writes
// at most 511 bytes and a closing zero into `out`; returns the length.
int aiXmlFormatNumber(char* out, int value);
int aiXmlFormatNumber(char* out, double value, int format);
// The text "%.*lE" gives the value with `precision` (0..40) decimals; at most 63 bytes and a closing zero.
int aiXmlFormatScientific(char* out, double value, int precision);

#endif
