// The content of lumVar's project file: the data version and the XML log hook of the model's readers. The
// reader and writer themselves are CYCumulData::openFromXml and CYCumulData::saveToXml.
#ifndef LUMVAR_MODEL_CY_PROJECTXML_H
#define LUMVAR_MODEL_CY_PROJECTXML_H

// "D4.6"
const char* cyGetDataVersion();
// The XML layer's log function: each line to the casting-yard log.
void cyLogXmlError(void* context, const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 2, 3)))
#endif
    ;

#endif
