// Scrambled text container: a plain tag text, then every non-empty line as a length-prefixed record whose bytes
// are shifted by a repeating key, then a zero count. Project and transfer files of the suite are stored this way.
#ifndef VELTRIX_CORE_AI_CONTAINER_H
#define VELTRIX_CORE_AI_CONTAINER_H

#include "ai_linesink.h"
#include "ai_string.h"
#include "ai_stringlist.h"

#include <memory>

class AIProgress;
class AIStringBufferCont;

// Writes the lines (empty ones skipped) as a container file. The file is written under a temporary name beside
// the target and renamed over it only when complete, so a failed save leaves a previous file intact.
// Returns an empty text on success, otherwise the error text, which begins with `errorName` and a colon
// (some programs report the routine under another name); *reason, when given, is then the system's reason of the
// call that failed ("Permission denied"), for the line a message adds after its own text.
AIString aiSaveContToFile(AIStringList* lines, const char* fileName, const char* tag, const char* key,
                          const char* errorName = "aiSaveContToFile", AIString* reason = nullptr);

// Writes a container file line by line as the lines are made (empty lines skipped), holding one block of the file
// at a time, never the lines. The file is written under a temporary name beside the target and renamed over it only
// by commit, so a failed or abandoned save leaves a previous file intact. The bytes equal those aiSaveContToFile
// writes for the same lines.
class AiContFileWriter final : public AILineSink {
public:
    AiContFileWriter(const char* tag, const char* key, const char* errorName = "aiSaveContToFile");
    ~AiContFileWriter() override;
    AiContFileWriter(const AiContFileWriter&) = delete;
    AiContFileWriter& operator=(const AiContFileWriter&) = delete;

    // Creates the temporary file; false when it cannot (commit then answers the error text).
    bool open(const char* fileName);
    void newLine() override;
    void put(const char* bytes, size_t n) override;
    void putLines(const char* bytes, size_t n, const size_t* starts, size_t count) override;
    // Ends the file and renames it over the target: an empty text on success, otherwise the error text, which
    // begins with the error name and a colon.
    AIString commit();
    // After a failed open or commit, the system's reason of the call that failed ("No space left on device").
    AIString reason() const;

private:
    struct State;
    std::unique_ptr<State> m;
};

// Appends the lines of a container file to `lines` (not cleared first), each with tag -1. Returns an empty text
// on success, otherwise the error text, beginning with `errorName`; lines read before an error stay in the list.
// *reason, when given, then says why where it is known: the system's reason of the call that failed, or where a
// file ends early ("the file ends at line 12 before its end mark").
// `progress` (when given) hears how many bytes of the file were read; when it stops the read, the answer is an error
// text and *reason stays empty.
AIString aiOpenContFromFile(AIStringList* lines, const char* fileName, const char* tag, const char* key,
                            const char* errorName = "aiOpenContFromFile", AIString* reason = nullptr,
                            AIProgress* progress = nullptr);
// The same into one text, each record a line of it: no string per line.
AIString aiOpenContFromFile(AIStringBufferCont* text, const char* fileName, const char* tag, const char* key,
                            const char* errorName = "aiOpenContFromFile", AIString* reason = nullptr,
                            AIProgress* progress = nullptr);

#endif
