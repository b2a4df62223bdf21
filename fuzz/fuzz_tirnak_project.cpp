// A project document from outside, one container line per input line: reading never crashes, leaks or hangs;
// a document that reads is recalculated and reported, and what it writes reads back into the same document.
#include "ai_report.h"
#include "ai_stringlist.h"
#include "tirnak_project.h"
#include "tn_log.h"

#include <cstdint>

namespace {

class QuietLog : public TNLogSink {
public:
    void logMessage(int, const char*) override {}
};

void check(bool ok) {
    if (!ok)
        __builtin_trap();
}

bool sameLines(const AIStringList& a, const AIStringList& b) {
    const AIStringListItem* x = a.first();
    const AIStringListItem* y = b.first();
    for (; x && y; x = x->next, y = y->next)
        if (x->text.getLength() != y->text.getLength() || (x->text.getLength() > 0 && x->text != y->text))
            return false;
    return !x && !y;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QuietLog quiet;
    aiSetLogSink(&quiet);

    AIStringList input;
    const char* text = reinterpret_cast<const char*>(data);
    size_t start = 0;
    for (size_t i = 0; i <= size; ++i) {
        if (i < size && text[i] != '\n')
            continue;
        input.appendNew()->text.append(text + start, static_cast<int>(i - start));
        start = i + 1;
    }

    TirNakProject project;
    AIString message;
    if (!tnOpenProjectFromLines(project, &input, message))
        return 0;

    project.preCalcProject(true);
    project.preCalcProject(false);
    AiReport report;
    project.buildReport(&report);

    AIStringList first;
    check(tnSaveProjectToLines(project, &first));
    TirNakProject again;
    check(tnOpenProjectFromLines(again, &first, message));
    AIStringList second;
    check(tnSaveProjectToLines(again, &second));
    check(sameLines(first, second));
    return 0;
}
