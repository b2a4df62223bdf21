// Casting-report dump elements written in the test, in the form lumVar's dump writer gives them: six parts with
// control points, topology hints and outlines, report tables and the settings block.
#ifndef MINTORP_TESTS_MT_DUMP_FIXTURE_H
#define MINTORP_TESTS_MT_DUMP_FIXTURE_H

#include "ai_string.h"

class AIXmlDomTag;

struct MtDumpLayout {
    const char* segName = "S3";
    const char* timeStamp = "Thu Oct 24 15:24:21 2024";
    double humidity = 55.0;
    double atmoPres = 1000.5;
    int typeOfUnits = 0;
    bool lumVarHeaders = false; // head the parts "Secondary bulkhead", "Match-cast segment" ... as lumVar's report
    int pointsPerPart = 3;
    int tables = 1;
    double shift = 0.001; // metres every measured point lies off its set-out position in y
};

// Appends one TAZULumVarDataDump to the parent; returns it. Slots: 0 mould "M1", 1 bulkhead "BH1", 3 match-cast
// segment "S2" cast down, 4 conjugate segment "S1", 5 global points; slot 2 empty.
AIXmlDomTag* mtAddDump(AIXmlDomTag* parent, const MtDumpLayout& layout);
// The whole document as the text of a dump file.
AIString mtDumpFileText(int dumps, const MtDumpLayout& layout);
// Writes text to a file; false on failure.
bool mtWriteText(const char* path, const AIString& text);

#endif
