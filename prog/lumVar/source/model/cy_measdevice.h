// Points exported by a measuring instrument as text: a header line, then one point a line with its fields
// separated by single TABs or blanks. The coordinates stay texts; callers match points by name and convert.
#ifndef LUMVAR_MODEL_CY_MEASDEVICE_H
#define LUMVAR_MODEL_CY_MEASDEVICE_H

#include "cy_finsegment.h"

// How the fields of a line are read.
enum CYMeasDeviceMode {
    CYMeasDeviceMode_Names = 0,     // name, X, Y, Z
    CYMeasDeviceMode_SegPoints = 1, // name, point id, X, Y, Z
};

// Results of cyReadMeasDeviceFile.
enum CYMeasDeviceRead {
    CYMeasDeviceRead_Ok = 0,
    CYMeasDeviceRead_Failed = -1, // not opened, or no line break at all; the list is empty
};

// At most this many fields of a line are taken.
constexpr int kCyMeasDeviceFields = 6;

// Empties the list, skips the header line and appends one record per further line that is not blank. CR LF and LF
// both end a line on every platform.
int cyReadMeasDeviceFile(CYMeasPointList& list, const char* path, int mode);
// One line split into its fields and appended by the mode (any other mode: a record with empty texts); nothing
// for a blank line.
void cyParseMeasDeviceLine(CYMeasPointList& list, const char* line, int mode);

#endif
