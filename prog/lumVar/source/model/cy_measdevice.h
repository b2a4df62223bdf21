// Points exported by a measuring instrument as text: a header line, then one point a line with its fields
// separated by single TABs or blanks. The coordinates stay texts; callers match points by name and convert.
#ifndef LUMVAR_MODEL_CY_MEASDEVICE_H
#define LUMVAR_MODEL_CY_MEASDEVICE_H

#include "model/cy_finsegment.h"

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

// Results of writeMeasDeviceTxt.
enum CYMeasDeviceWrite {
    CYMeasDeviceWrite_Ok = 0,
    CYMeasDeviceWrite_Failed = -1, // not created or not completely written; an existing file is left as it was
};

// At most this many fields of a line are taken.
constexpr int kCyMeasDeviceFields = 6;

// Empties the list, skips the header line and appends one record per further line that is not blank. CR LF and LF
// both end a line on every platform.
int cyReadMeasDeviceFile(CYMeasPointList& list, const char* path, int mode);
// One line split into its fields and appended by the mode (any other mode: a record with empty texts); nothing
// for a blank line.
void cyParseMeasDeviceLine(CYMeasPointList& list, const char* line, int mode);
// The points under the mode's header line ("Point\tX\tY\tZ" or "seg name\tpt-id\tX\tY\tZ"), one line each, fields
// separated by one TAB, lines ended by LF; any other mode writes an empty file. The file is written beside the
// target and renamed over it when complete; on failure *reason (when given) is the system's reason of the call that
// failed.
int writeMeasDeviceTxt(const CYMeasPointList& list, const char* path, int mode, AIString* reason = nullptr);

#endif
