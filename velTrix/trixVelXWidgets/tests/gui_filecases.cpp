/*
 * Runs tables of file commands against a program's frame and compares prompts, files and frame
 * state with what each case expects. A case queues its answers in an AiPromptScript before it
 * gives the command, then requires that none remain, so a missing prompt fails as well as an
 * unexpected one. The frame and the files live on from case to case, so each case first sets up
 * its own starting state. Obstacles to writing are set by Fault and last only while the command
 * runs.
 */
#include "gui_filecases.h"

#include "ai_prompt.h"
#include "ai_safesave.h"
#include "gui_harness.h"
#include "vt_test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>

namespace fs = std::filesystem;

namespace guiTest {

namespace {

// Handed to every prompt script here. ADD_FAILURE marks the test as failed without leaving the
// function, so the rest of the case still runs and reports.
void failOnFileCasePrompt(const char* text) {
    ADD_FAILURE() << "prompt script: " << text;
}

bool among(const std::vector<int>& commands, int command) {
    return std::find(commands.begin(), commands.end(), command) != commands.end();
}

// The text of the first question (Yes/No) the script met; empty when there was none.
std::string firstQuestion(const AiPromptScript& script) {
    for (const AIStringListItem* line = script.shown().first(); line; line = line->next)
        if (line->tag == AiPrompt_YesNo)
            return line->text.text();
    // An empty result also fails the caller's search for the victim's path, so a question that
    // never came is reported.
    return std::string();
}

// The fault of a case, for as long as its command runs; permissions come back afterwards.
class Fault {
public:
    // FileFault_None matches no branch, so nothing is set and nothing is restored.
    Fault(FileFault fault, const std::string& target, const std::function<void()>& programStart) : m_target(target) {
        if (fault == FileFault_ReadOnly) {
            // Kept for the destructor. The target must exist, since fs::permissions throws on a
            // missing file.
            m_permissions = fs::status(target).permissions();
            fs::permissions(target, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
            m_readOnly = true;
        } else if (fault == FileFault_FullDisk) {
            m_full.reset(new vtTest::FileSizeLimit(64));
        } else if (fault == FileFault_SizeLimit) {
            // The order matters: the signal goes back to its default, which ends the process, then
            // programStart gets its chance to change that, and only then is the limit lowered.
            m_oldHandler = std::signal(SIGXFSZ, SIG_DFL);
            m_sizeLimited = true;
            if (programStart)
                programStart();
            else
                ADD_FAILURE() << "a size-limit case needs the frame's programStart";
            getrlimit(RLIMIT_FSIZE, &m_oldLimit);
            rlimit limit = m_oldLimit;
            // Only the soft limit drops. The hard limit stays as it was, so the destructor can
            // raise the soft one again without privileges.
            limit.rlim_cur = 64;
            setrlimit(RLIMIT_FSIZE, &limit);
        }
    }
    ~Fault() {
        if (m_readOnly)
            fs::permissions(m_target, m_permissions);
        if (m_sizeLimited) {
            // The limit is lifted before the old handler returns, so no write can meet that
            // handler while the limit still holds.
            setrlimit(RLIMIT_FSIZE, &m_oldLimit);
            std::signal(SIGXFSZ, m_oldHandler);
        }
    }

private:
    std::string m_target;
    fs::perms m_permissions = fs::perms::none;
    bool m_readOnly = false;
    std::unique_ptr<vtTest::FileSizeLimit> m_full;
    bool m_sizeLimited = false;
    rlimit m_oldLimit{};
    void (*m_oldHandler)(int) = SIG_DFL;
};

} // namespace

void runReplaceCases(const FileCommandFrame& frame, const std::string& folder, const std::vector<ReplaceCase>& cases) {
    for (size_t i = 0; i < cases.size(); ++i) {
        const ReplaceCase& c = cases[i];
        SCOPED_TRACE("case " + std::to_string(i + 1) + ": " + c.typed);
        if (c.first)
            frame.run(c.first);
        const std::string victim = folder + "/" + c.victim;
        // The temporary stream truncates the file and closes it at the end of the statement, so a
        // victim replaced by an earlier case is whole again before the command runs.
        std::ofstream(victim) << "keep me";
        // Read after the case's first command, which may itself change the project's name.
        const std::string before = frame.projectFile();
        AiPromptScript script(failOnFileCasePrompt);
        script.answerText(AiPrompt_File, (folder + "/" + c.typed).c_str())
            .answer(AiPrompt_YesNo, c.replace ? 5100 : 5101);
        // After "No" the file prompt is expected again and gets either the next name or Cancel.
        // After "Yes" nothing more is queued, so a second file prompt would fail the test.
        if (!c.replace && c.then)
            script.answerText(AiPrompt_File, (folder + "/" + c.then).c_str());
        else if (!c.replace)
            script.answer(AiPrompt_File, 5101);
        frame.run(c.command);
        EXPECT_EQ(script.remaining(), 0);
        EXPECT_NE(firstQuestion(script).find(victim), std::string::npos) << firstQuestion(script);
        // One comparison covers both answers: after "Yes" the bytes must differ from "keep me",
        // after "No" they must still equal it.
        EXPECT_EQ(vtTest::fileBytes(victim) == "keep me", !c.replace);
        if (c.saved) {
            // The size is only a floor that catches an empty or cut-off file; the contents are not
            // compared.
            EXPECT_GT(vtTest::fileBytes(folder + "/" + c.saved).size(), 100u);
        }
        const bool named = c.saved && among(frame.namesProject, c.command);
        EXPECT_EQ(frame.projectFile(), named ? folder + "/" + c.saved : before);
    }
}

void runFailureCases(const FileCommandFrame& frame, const std::vector<FailureCase>& cases) {
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (frame.prepare)
            frame.prepare();
        // A fatal assertion inside prepare only returns from prepare, so it has to be looked for
        // here to stop the run.
        if (::testing::Test::HasFatalFailure())
            return;
        // Without this the later check that the project is still changed would prove nothing.
        ASSERT_TRUE(frame.changed());
        const std::string project = frame.projectFile();
        const std::string target = c.file.empty() ? project : c.file;
        const std::string projectBytes = vtTest::fileBytes(project);
        const std::string targetBytes = vtTest::fileBytes(target);
        const bool opens = among(frame.opens, c.command);

        // Answers are queued in the order the prompts should come: save the changed project, file
        // name, replace, error message.
        AiPromptScript script(failOnFileCasePrompt);
        if (opens)
            script.answer(AiPrompt_SaveClose, 5104);
        if (!c.file.empty()) {
            script.answerText(AiPrompt_File, c.file.c_str());
            // Looked up before the command runs, because the replace question is expected only for
            // a save onto a file that already exists.
            if (!opens && fs::exists(c.file))
                script.answer(AiPrompt_YesNo, 5100);
        }
        script.answer(AiPrompt_Message, 5100);
        {
            // The block ends the fault before the checks below, which read the files again.
            Fault fault(c.fault, target, frame.programStart);
            frame.run(c.command);
        }
        EXPECT_EQ(script.remaining(), 0);
        ASSERT_TRUE(script.captions().tail);
        // The error message is the last prompt of a case, so it is the tail of the shown texts.
        const std::string text = script.shown().tail->text.text();
        const std::string shown = std::string(script.captions().tail->text.text()) + "|" + text;
        std::string expect = c.expect;
        // Only the first '@' is replaced: with the target /tmp/a.tnb, "to '@'" becomes "to
        // '/tmp/a.tnb'".
        if (expect.find('@') != std::string::npos)
            expect.replace(expect.find('@'), 1, target);
        // rfind from position 0 can match only at the start, so this is a prefix test and the
        // message may go on after it.
        EXPECT_EQ(shown.rfind(expect, 0), 0u) << shown;
        EXPECT_NE(shown.find(c.reason), std::string::npos) << shown;
        const size_t lineEnd = text.find('\n');
        // "Failed\nPermission denied" passes; "Failed\n" does not, because nothing follows the
        // line break.
        EXPECT_TRUE(lineEnd != std::string::npos && lineEnd + 1 < text.size()) << "no reason line: " << text;
        // The reason is for a person: the parser's and the readers' routines stay in the log.
        for (const char* internal : {"AIXml", "Exception", "goToEndOfTag", "m_tagStack", "No base Tag"})
            EXPECT_EQ(text.find(internal), std::string::npos) << "internals shown: " << text;

        if (frame.logShown) {
            EXPECT_EQ(frame.logShown(), opens);
        }
        EXPECT_EQ(frame.projectFile(), project);
        EXPECT_TRUE(frame.changed());
        // Catches a save that emptied or cut the file before it failed.
        EXPECT_EQ(vtTest::fileBytes(target), targetBytes);
        EXPECT_EQ(vtTest::fileBytes(project), projectBytes);
        if (frame.expectKept)
            frame.expectKept();
    }
}

namespace {

// Opens the project through the frame's first open command; a changed project is not saved first.
void openThroughFrame(const FileCommandFrame& frame, const std::string& project) {
    AiPromptScript script(failOnFileCasePrompt);
    // The question comes only for a changed project; an answer queued without it would be left
    // over and fail the check below.
    if (frame.changed())
        script.answer(AiPrompt_SaveClose, 5104);
    script.answerText(AiPrompt_File, project.c_str());
    // at() throws if the frame lists no open command.
    frame.run(frame.opens.at(0));
    EXPECT_EQ(script.remaining(), 0);
    EXPECT_EQ(frame.projectFile(), project);
}

} // namespace

void runChangedOnDiskCases(const FileCommandFrame& frame, int save, const std::string& project,
                           const std::vector<ChangedOnDiskCase>& cases) {
    const fs::path path(project);
    // For /tmp/a.tnb this gives /tmp/other-a.tnb.
    const std::string copy = (path.parent_path() / ("other-" + path.filename().string())).string();
    const std::string theirs = "the other window's work";
    openThroughFrame(frame, project);
    frame.change();
    {
        AiPromptScript quiet(failOnFileCasePrompt);
        frame.run(save);
    }
    // The bytes the program itself writes are the measure for all cases. Since each case opens
    // them, calls change and may save again, change must lead to the same bytes each time.
    const std::string ours = vtTest::fileBytes(project);
    ASSERT_GT(ours.size(), 100u);
    for (size_t i = 0; i < cases.size(); ++i) {
        const ChangedOnDiskCase& c = cases[i];
        SCOPED_TRACE("case " + std::to_string(i + 1) + ": change " + std::to_string(c.meanwhile) + ", answer " +
                     std::to_string(c.answer));
        // The case before may have left the other's text in the project file, or no file at all.
        ASSERT_TRUE(aiSafeSaveBytes(project.c_str(), ours.data(), ours.size()));
        // A copy left by an earlier case would bring a replace question that the script has no
        // answer for. Removing a file that does not exist is no error.
        fs::remove(copy);
        // Also brings the frame back from the copy, or from the unsaved change that a cancelled
        // case leaves.
        openThroughFrame(frame, project);
        frame.change();
        ASSERT_TRUE(frame.changed());
        if (c.meanwhile == DiskChange_SavedByAnother)
            ASSERT_TRUE(aiSafeSaveBytes(project.c_str(), theirs.data(), theirs.size()));
        else if (c.meanwhile == DiskChange_WrittenInPlace)
            std::ofstream(project, std::ios::binary | std::ios::trunc) << theirs;
        else
            fs::remove(project);

        AiPromptScript script(failOnFileCasePrompt);
        script.answer(AiPrompt_ThreeWay, c.answer);
        if (c.answer == 5104)
            script.answerText(AiPrompt_File, copy.c_str());
        frame.run(save);
        EXPECT_EQ(script.remaining(), 0);
        // Stops here if no prompt came, since the lines below dereference the first one.
        ASSERT_TRUE(script.captions().first());
        EXPECT_STREQ(script.captions().first()->text.text(), "File Changed on Disk");
        const std::string question = script.shown().first()->text.text();
        EXPECT_NE(question.find(project), std::string::npos) << question;
        EXPECT_NE(question.find(c.meanwhile == DiskChange_Removed ? "was removed" : "was changed on disk"),
                  std::string::npos)
            << question;

        const bool removed = c.meanwhile == DiskChange_Removed;
        if (c.answer == 5100) {
            EXPECT_EQ(vtTest::fileBytes(project), ours);
            EXPECT_FALSE(frame.changed());
            EXPECT_EQ(frame.projectFile(), project);
            // Written, the file is this window's again.
            frame.change();
            // No answers are queued, so the save must pass without a question: the frame has to
            // recognise the file it has just written as its own.
            AiPromptScript quiet(failOnFileCasePrompt);
            frame.run(save);
            EXPECT_FALSE(frame.changed());
        } else if (c.answer == 5104) {
            EXPECT_EQ(vtTest::fileBytes(copy), ours);
            // Saving under another name must not bring a removed project file back.
            EXPECT_EQ(fs::exists(project), !removed);
            if (!removed) {
                EXPECT_EQ(vtTest::fileBytes(project), theirs);
            }
            EXPECT_FALSE(frame.changed());
            EXPECT_EQ(frame.projectFile(), copy);
        } else {
            EXPECT_EQ(fs::exists(project), !removed);
            if (!removed) {
                EXPECT_EQ(vtTest::fileBytes(project), theirs);
            }
            EXPECT_TRUE(frame.changed());
            EXPECT_EQ(frame.projectFile(), project);
        }
    }
}

} // namespace guiTest
