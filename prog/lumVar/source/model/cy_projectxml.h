// The content of lumVar's project file: the data version and the XML log hook of the model's readers. The
// reader and writer themselves are CYCumulData::openFromXml and CYCumulData::saveToXml.
#ifndef LUMVAR_MODEL_CY_PROJECTXML_H
#define LUMVAR_MODEL_CY_PROJECTXML_H

// "D4.6"
const char* cyGetDataVersion();
// The XML layer's log function: each line to the casting-yard log. A context, when given, is an AIString that keeps
// the first line (the reason; the parser's call stack goes to the log only), so that a refused file's message can
// say why.
void cyLogXmlError(void* context, const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 2, 3)))
#endif
    ;

#endif
