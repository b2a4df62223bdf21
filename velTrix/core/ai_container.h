// Scrambled text container: a plain tag text, then every non-empty line as a length-prefixed record whose bytes
// are shifted by a repeating key, then a zero count. Project and transfer files of the suite are stored this way.
#ifndef VELTRIX_CORE_AI_CONTAINER_H
#define VELTRIX_CORE_AI_CONTAINER_H

#include "ai_string.h"
#include "ai_stringlist.h"

class AIStringBufferCont;

// Writes the lines (empty ones skipped) as a container file. The file is written under a temporary name beside
// the target and renamed over it only when complete, so a failed save leaves a previous file intact.
// Returns an empty text on success, otherwise the error text, which begins with `errorName` and a colon
// (some programs report the routine under another name).
AIString aiSaveContToFile(AIStringList* lines, const char* fileName, const char* tag, const char* key,
                          const char* errorName = "aiSaveContToFile");

// Appends the lines of a container file to `lines` (not cleared first), each with tag -1. Returns an empty text
// on success, otherwise the error text, beginning with `errorName`; lines read before an error stay in the list.
AIString aiOpenContFromFile(AIStringList* lines, const char* fileName, const char* tag, const char* key,
                            const char* errorName = "aiOpenContFromFile");
// The same into one text, each record a line of it: no string per line.
AIString aiOpenContFromFile(AIStringBufferCont* text, const char* fileName, const char* tag, const char* key,
                            const char* errorName = "aiOpenContFromFile");

#endif
