/*
 * Builds the log lines and the about text that describe the running release. The program and data
 * versions are asked for on each call, while dates, release numbers and notes come from the
 * kReleases table. The two line functions append to the caller's list without clearing it, and
 * both print notes through appendNotes, so these look the same in either output.
 */
#include "frame/lv_release.h"

#include "model/cy_finsegment.h"
#include "model/cy_projectxml.h"

namespace {

const int kRuleLength = 114;

struct LVRelease {
    const char* date;    // year, month and day separated by blanks
    const char* release; // the suite's release number
    // Room for four notes. A shorter list ends with nullptr, because appendNotes stops at the
    // first null and ignores what follows.
    const char* notes[4];
};

// This release only: the history starts with it.
const LVRelease kReleases[] = {
    {"2026 12 12",
     "1",
     {"The casting-yard project opens, saves and autosaves its backup; a file that cannot be read changes nothing",
      "Casting-yard files are read and written from the File menu; a failed write is reported",
      "Release notes, history and layout settings in the Help and Show menus", nullptr}},
};

AIString rule(char c) {
    AIString text;
    for (int i = 0; i < kRuleLength; ++i)
        text.append(c);
    return text;
}

void appendNotes(AIStringList& lines, const LVRelease& release) {
    for (const char* note : release.notes) {
        if (!note)
            break;
        AIString line("   - ");
        line.append(note);
        lines.append(line, -1);
    }
}

AIString versionHeading(const LVRelease& release) {
    AIString text;
    text.appendFormat("%s: Version General '%s', Data '%s'", release.date, cyGetProgramVersion(), cyGetDataVersion());
    return text;
}

} // namespace

AIString lvCurrentVersionLine() {
    AIString text;
    text.appendFormat("Current Version: LumVar VS '%s', Data VS '%s'", cyGetProgramVersion(), cyGetDataVersion());
    return text;
}

void lvReleaseInfoLines(AIStringList& lines) {
    // The last entry counts as the current release, so a new one belongs at the end of the table;
    // that also keeps the history oldest first.
    const LVRelease& current = kReleases[sizeof kReleases / sizeof kReleases[0] - 1];
    lines.append("", -1);
    lines.append("Release Info", -1);
    lines.append(lvCurrentVersionLine(), -1);
    for (int i = 0; i < 3; ++i)
        lines.append(rule('#'), -1);
    AIString heading;
    heading.appendFormat("%s  Release %s: LumVar VS '%s', Data VS '%s'", current.date, current.release,
                         cyGetProgramVersion(), cyGetDataVersion());
    lines.append(heading, -1);
    lines.append(rule('-'), -1);
    appendNotes(lines, current);
    lines.append(rule('-'), -1);
}

void lvVersionHistoryLines(AIStringList& lines) {
    lines.append("", -1);
    lines.append("LogVersionInfo START", -1);
    lines.append(lvCurrentVersionLine(), -1);
    lines.append("", -1);
    lines.append("Version History:", -1);
    for (const LVRelease& release : kReleases) {
        lines.append("", -1);
        lines.append(versionHeading(release), -1);
        appendNotes(lines, release);
    }
    lines.append("", -1);
    lines.append(lvCurrentVersionLine(), -1);
    lines.append("LogVersionInfo END", -1);
}

AIString lvAboutText(const char* toolkit) {
    AIString text;
    text.appendFormat("LumVar VS '%s' (Data '%s')\n", cyGetProgramVersion(), cyGetDataVersion());
    text.append("Casting-yard geometry control of the TAZU suite\n");
    // A null toolkit becomes an empty text, since formatting a null pointer with %s is undefined.
    text.appendFormat("Base on %s", toolkit ? toolkit : "");
    return text;
}
