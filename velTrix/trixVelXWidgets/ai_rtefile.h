// Release-test files: the project file (*.rte.xml) that holds a recorded test, the parameter file of an automatic
// run, the names of the run and error logs, and the rules that keep the projects a test opens relative to the
// folder named RTE above it, so that a whole test tree can move. Free of wx.
//
// Paths keep the stored form with '\' as separator (a test recorded here stores sub\p1 as one recorded elsewhere
// does); aiRteFileSystemPath turns one into a path for the file system, as the readers and writers here do with
// the file names they are given. A path "has a drive" when it is absolute:
// it holds ':' or begins with '/' or '\'.
#ifndef VELTRIX_WIDGETS_AI_RTEFILE_H
#define VELTRIX_WIDGETS_AI_RTEFILE_H

#include "ai_gteitem.h"
#include "ai_xmlwrite.h"

enum AiRteReadStatus {
    AiRteRead_Ok = 0,
    AiRteRead_Unreadable = 1,    // no such file, not XML, or without the root element
    AiRteRead_BadNumber = 2,     // an attribute that must be a number is not
    AiRteRead_TableTooLarge = 3, // a table of more cells than the file has bytes
};

// Appends one "AiGTEItem" element with its table to `parent`; nothing for a null parent.
void writeAiGTEItem(AIXmlDomTag* parent, const AiGTEItem& item);
void writeAiGTEItem(AIXmlDomTag* parent, const AiGTEItemCopy& copy);
// Appends the "Table" element when the table is not empty. A TAB or line feed inside a cell is written as a
// blank, so that it cannot shift the following cells when the file is read.
void writeAiGTETable(AIXmlDomTag* itemTag, const AiGTETable& table);

// Reads the first "Table" child of the item element into the table; the table is unchanged without one, with a
// size that is not positive, and on every failure. cellLimit bounds MaxRow x MaxCol (every written cell costs a
// byte); a failure names the attribute in *error.
AiRteReadStatus readAiGTETable(const AIXmlDomTag* itemTag, AiGTETable* table, long long cellLimit, AIString* error);

// Reads the items of the first top-level "TAZUReleaseTestProject" element of the file. On any status but Ok the
// list is unchanged and *error (when given) holds the reason, which is also logged.
AiRteReadStatus readAiRteProject(const char* fileName, AiGTEItemList* items, AIString* error, void* logContext,
                                 AIXmlLogFunction logFunction);
// Writes the items (or copies) under a "TAZUReleaseTestProject" root. The file is written under a temporary name
// beside the target and renamed over it only when complete: a failed save leaves the previous file intact.
bool writeAiRteProject(const char* fileName, const AiGTEItemList& items, void* logContext,
                       AIXmlLogFunction logFunction);
bool writeAiRteProject(const char* fileName, const AiGTEItemCopyList& copies, void* logContext,
                       AIXmlLogFunction logFunction);

// What the parameter file of an automatic run sets; what it does not hold keeps its value.
struct AiRteParams {
    AiRteParams() : timerMilliSec(500) {}

    int timerMilliSec;
    AIString rtePath;
};

// Reads root "AiRTEParams" (attribute "TimerMilliSec") and its child "RtePath" (attribute "PathName"). On any
// status but Ok the parameter file is unreadable and *params unchanged.
AiRteReadStatus readAiRteParams(const char* fileName, AiRteParams* params, AIString* error, void* logContext,
                                AIXmlLogFunction logFunction);

// The project path of the command line with every '/' and '\' made '_'.
AIString aiRteRunName(const char* projectText);
// The RTE path followed by "output", with a separator at the end.
AIString aiRteOutputFolder(const AIString& rtePath);
// In the output folder: the run name, and "ERROR_" with the run name; ".rte.xml" becomes ".txt" in the whole path.
AIString aiRteRunLogPath(const AIString& rtePath, const AIString& runName);
AIString aiRteErrorLogPath(const AIString& rtePath, const AIString& runName);

// A non-blank path gets '\' for every '/' and a '\' at its end when it has none.
void appendBackslashIfMissing(AIString& path);
// True for a path that holds ':' or begins with '/' or '\'.
bool aiRtePathHasDrive(const AIString& path);
// For a path with a drive holding "\RTE\" (after '/' became '\'): rtePath := the path up to and including the
// first "\RTE\", path := what follows it, true. Otherwise nothing changes and false.
bool deriveRtePath(AIString& path, AIString& rtePath);
// The "OpenProj" rule for a recorded or read item: its data gets '\' for '/'; with a blank RTE path a Misc item's
// data sets the RTE path (deriveRtePath) and keeps the part below it; with an RTE path, data holding it keeps what
// follows its first occurrence. Other items are unchanged.
void aiNormaliseOpenProjPath(AiGTEItem* item, AIString& rtePath);
// The data an "OpenProj" item delivers on replay: data without a drive is put below a non-blank RTE path (its
// '/' made '\'); anything else is delivered unchanged.
AIString aiOpenProjReplayPath(const AIString& data, const AIString& rtePath);
// The path for the file system: every '\' made '/'.
AIString aiRteFileSystemPath(const AIString& path);

#endif
