// The file commands every program's frame must get right, as tables that one driver runs: a save whose final name
// hits an existing file asks before replacing it, and a save or open that fails tells the user why and changes
// nothing; a save over a project that another window saved meanwhile (or that was replaced or removed) asks first.
// Each program says once how its frame takes the commands, and passes its own cases, one line each:
//
//     guiTest::FileCommandFrame frame = fileCommandFrame();  // the program's commands, project file, log window
//     guiTest::runReplaceCases(frame, m_folder, {
//         {AiFrameId_SaveProjectAs, "victim.TNX", "victim.tnb", false, "other", "other.tnb"},
//     });
//     guiTest::runFailureCases(frame, {
//         {"read-only", AiFrameId_SaveProject, "", guiTest::FileFault_ReadOnly,
//          "Error writing data!|Unable to save the project to '@'", "Permission denied"},
//     });
//
// Every prompt of a case is answered through the prompt seam; a prompt the case does not expect fails the test.
#ifndef VELTRIX_TESTS_GUI_FILECASES_H
#define VELTRIX_TESTS_GUI_FILECASES_H

#include <functional>
#include <string>
#include <vector>

namespace guiTest {

// How a program's frame takes its file commands.
struct FileCommandFrame {
    // Gives the command as the user does (its menu entry).
    std::function<void(int command)> run;
    // The project's file name; empty while the project has none.
    std::function<std::string()> projectFile;
    // Commands that open a project: on a changed project they first ask whether to save it (answered "No").
    std::vector<int> opens;
    // Commands whose written file becomes the project's file.
    std::vector<int> namesProject;

    // For the failure cases:
    // Before each case: the project marked changed, the log put back (hidden, or at another page).
    std::function<void()> prepare;
    std::function<bool()> changed;
    // Whether the log was brought forward (null: not checked); a refused open brings it, a failed save does not.
    std::function<bool()> logShown;
    // The program's own checks that the project on screen stayed as it was (null: none).
    std::function<void()> expectKept;
    // What the program's main() does first (aiPrepareProgramStart); the size-limit cases need it.
    std::function<void()> programStart;

    // For the changed-on-disk cases: makes the open project changed, as an edit does.
    std::function<void()> change;
};

// A save dialog answered with a name whose final name (the extension rule applied) hits an existing file.
struct ReplaceCase {
    int command;
    const char* typed;  // the name typed, in the folder
    const char* victim; // the existing file the final name hits; it holds "keep me" before the command
    bool replace;       // the answer to the question
    const char* then;   // after "No": the name typed next; null: Cancel
    const char* saved;  // the file written; null: none
    int first = 0;      // a command given before the case (no prompt), e.g. New; 0: none
};

// Each case: the question names the victim, the victim is replaced only after "Yes", the file written is whole,
// and the project's file name follows only a written project.
void runReplaceCases(const FileCommandFrame& frame, const std::string& folder, const std::vector<ReplaceCase>& cases);

enum FileFault {
    FileFault_None = 0,     // the file itself is refused (an open)
    FileFault_ReadOnly = 1, // the file the command writes is read-only
    FileFault_FullDisk = 2, // no file grows beyond 64 bytes while the command runs
    // As FullDisk, through the file-size limit of a shell's `ulimit -f`, whose signal is left at its default (it ends
    // the process) until the frame's programStart has run: the program must survive the save.
    FileFault_SizeLimit = 3
};

// A command that fails, and the message the user must get.
struct FailureCase {
    const char* name;
    int command;
    // Answered to the file prompt; empty: none is asked and the command writes the project's file. A file that
    // exists, chosen for a save, is replaced after the question ("Yes").
    std::string file;
    FileFault fault;
    const char* expect; // the start of "caption|text"; '@' stands for the file of the command
    const char* reason; // found in the message
};

// Each case: the one message starts as expected, holds the reason and gives a reason on a line after the first;
// the project's file name, its changed mark, the file of the command and the project's file stay as they were.
void runFailureCases(const FileCommandFrame& frame, const std::vector<FailureCase>& cases);

// What became of the project's file between its open and the save.
enum DiskChange {
    DiskChange_SavedByAnother = 0, // another window saved it: a new file renamed over it
    DiskChange_WrittenInPlace = 1, // another program wrote into the same file
    DiskChange_Removed = 2
};

struct ChangedOnDiskCase {
    DiskChange meanwhile;
    int answer; // 5100 overwrite (save there again), 5104 save under another name, 5101 cancel
};

// The project (a file the program reads) is opened with the first of `opens`, saved once (no question) and, for each
// case, opened again, changed, changed on disk as the case says, and saved with `save`. Each case: the question
// "File Changed on Disk" names the file and what became of it. Overwrite writes the project there, and the next save
// asks nothing; another name writes the project into "other-<name>" in its folder (the project's file from then on)
// and leaves the other's work in the first file; Cancel leaves that file as the other left it and the project
// changed.
void runChangedOnDiskCases(const FileCommandFrame& frame, int save, const std::string& project,
                           const std::vector<ChangedOnDiskCase>& cases);

} // namespace guiTest

#endif
