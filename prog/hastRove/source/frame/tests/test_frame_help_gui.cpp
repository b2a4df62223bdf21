// The Help menu on a real frame: the manual opened through the recorded launch function (or the two messages),
// release notes shown and logged alike, version history, project history, home page and About.
#include "ai_prompt.h"
#include "ai_suiteversion.h"
#include "dialogs/hr_help.h"
#include "frame/ai_frame.h"
#include "frame/tests/hr_frame_fixture.h"
#include "gui_harness.h"
#include "shared/ai_logframe.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/log.h>
#include <wx/time.h>
#include <wx/utils.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Every message-level record, in order.
class LogCapture : public wxLog {
public:
    // The log target is global to the process, so construction swaps this object in and keeps the
    // one it replaced. The destructor puts that one back, which means captures must end in the
    // reverse order of their start.
    LogCapture() : m_previous(wxLog::SetActiveTarget(this)) {}
    ~LogCapture() override { wxLog::SetActiveTarget(m_previous); }
    std::vector<std::string> lines;

protected:
    // Overriding at record level yields the bare text, before wxLog adds a time stamp or level
    // prefix, so tests can compare whole lines exactly.
    void DoLogRecord(wxLogLevel, const wxString& text, const wxLogRecordInfo&) override {
        lines.push_back(text.ToStdString());
    }

private:
    wxLog* m_previous;
};

// One call of the launch function as the fixture recorded it. The target is kept as plain
// std::string for direct comparison.
struct Launch {
    HRLaunchKind kind;
    std::string target;
};

// Environment variables set or removed for a test, each restored at its end.
class EnvironmentScope {
public:
    // Undoing in reverse order matters when a name was set twice. With BROWSER set to one script
    // and then another, the second entry restores the first script, then the first entry restores
    // the value from before the test.
    ~EnvironmentScope() {
        for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
            if (it->had)
                wxSetEnv(it->name, it->value);
            else
                wxUnsetEnv(it->name);
        }
    }
    // A null value removes the variable.
    void set(const char* name, const char* value) {
        // The old state is read before the change. The flag tells a variable that was absent from
        // one that was set but empty, since both would leave an empty value here.
        Saved saved{name, false, wxString()};
        saved.had = wxGetEnv(name, &saved.value);
        m_saved.push_back(saved);
        if (value)
            wxSetEnv(name, value);
        else
            wxUnsetEnv(name);
    }

private:
    struct Saved {
        wxString name;
        bool had;
        wxString value;
    };
    std::vector<Saved> m_saved;
};

// Runs each test with a recorder in place of the desktop's opener, so tests see what would be
// launched without starting anything. Setting m_launchWorks to false makes later launches report
// failure.
class HRHelpTest : public HRFrameFixture {
protected:
    void SetUp() override {
        // Installed before the base SetUp() so that the frame starts with the recorder already in
        // place. The lambda holds this, so it must be taken out again before the fixture goes
        // away. It reads m_launchWorks at each call, which lets a test change the outcome halfway.
        m_previousLaunch = setHRLaunchFunction([this](HRLaunchKind kind, const wxString& target) {
            m_launches.push_back({kind, target.ToStdString()});
            return m_launchWorks;
        });
        // A fatal failure inside the base SetUp() would merely return from that function; the
        // macro carries it on and ends this one too.
        ASSERT_NO_FATAL_FAILURE(HRFrameFixture::SetUp());
    }
    void TearDown() override {
        setHRLaunchFunction(m_previousLaunch);
        // The help data is shared by the whole process. Resetting it keeps one test's manual path
        // and topics from reaching the next.
        hrHelpData() = HRHelpData();
        HRFrameFixture::TearDown();
    }

    std::vector<Launch> m_launches;
    bool m_launchWorks = true;
    HRLaunchFunction m_previousLaunch;
};

TEST_F(HRHelpTest, ManualOpensAtItsTopicOrSaysWhyNot) {
    const std::string manual = m_folder + "/TAZU hastRove - User Manual.chm";
    // Only the topics set here: the frame's start read the suite's own keys.
    HRHelpData& data = hrHelpData();
    data = HRHelpData();
    data.manualPath = manual.c_str();
    data.topics[HRHelp_Main] = "html/start.htm";
    data.topics[HRHelp_CorAction] = "html/action.htm";

    // No manual file: the failed call with its address, nothing started.
    {
        AiPromptScript script(hrFailOnPrompt);
        script.answer(AiPrompt_Message, 5100);
        // The address is the manual's path, then "::/", then the topic, here ending in
        // "::/html/action.htm". The file does not exist yet, so the call must fail before the
        // launch function is reached.
        EXPECT_EQ(openHelpTopic(HRHelp_CorAction), HRHelpResult_OpenFailed);
        EXPECT_STREQ(script.captions().first()->text.text(), "Error with CHM Help");
        EXPECT_EQ(std::string(script.shown().first()->text.text()),
                  "Unable to open chm with call\n" + manual + "::/html/action.htm");
        EXPECT_TRUE(m_launches.empty());
    }

    // With the file: opened by the desktop, the address with its topic logged; index 7 and -1 open "Main".
    std::ofstream(manual) << "chm";
    {
        // The temporary stream above closed at the end of its statement, so the manual is on disk
        // before the first call here.
        LogCapture log;
        AiPromptScript script(hrFailOnPrompt);
        EXPECT_EQ(openHelpTopic(HRHelp_CorAction), HRHelpResult_Opened);
        EXPECT_EQ(openHelpTopic(7), HRHelpResult_Opened);
        EXPECT_EQ(openHelpTopic(-1), HRHelpResult_Opened);
        // The menu command takes the same route as a direct call and adds the fourth launch, at
        // the "Main" topic.
        command(AiFrameId_Manual);
        ASSERT_EQ(m_launches.size(), 4u);
        for (const Launch& launch : m_launches) {
            EXPECT_EQ(launch.kind, HRLaunch_Document);
            // The desktop gets the bare file path, without the topic; the full address appears in
            // the log alone.
            EXPECT_EQ(launch.target, manual);
        }
        ASSERT_EQ(log.lines.size(), 4u);
        EXPECT_EQ(log.lines[0], "openHelpTopic " + manual + "::/html/action.htm");
        for (int i = 1; i < 4; ++i)
            EXPECT_EQ(log.lines[i], "openHelpTopic " + manual + "::/html/start.htm");
    }

    // The desktop cannot open it.
    m_launchWorks = false;
    {
        AiPromptScript script(hrFailOnPrompt);
        script.answer(AiPrompt_Message, 5100);
        // This topic was given no page above, so the address in the message ends at the manual's
        // path, with no "::/" part.
        EXPECT_EQ(openHelpTopic(HRHelp_GlobView), HRHelpResult_OpenFailed);
        EXPECT_EQ(std::string(script.shown().first()->text.text()), "Unable to open chm with call\n" + manual);
    }

    // No manual path.
    data.manualPath = "";
    {
        AiPromptScript script(hrFailOnPrompt);
        script.answer(AiPrompt_Message, 5100);
        // Launches are still set to fail here, yet the result is NoManual and not OpenFailed: an
        // empty path is reported as its own case.
        EXPECT_EQ(openHelpTopic(HRHelp_Main), HRHelpResult_NoManual);
        EXPECT_STREQ(script.captions().first()->text.text(), "Error with CHM Help");
        EXPECT_STREQ(script.shown().first()->text.text(), "CHM File not provided...");
    }
}

// A start folder without a compiled manual: Manual opens the HTML manual that comes with the program; a README
// the desktop cannot open is named in a message.
TEST_F(HRHelpTest, ManualAndHomepageOpenTheFilesThatComeWithTheProgram) {
    // The current directory belongs to the whole process, so it is changed just around
    // readHelpKeys() and put back at once.
    const fs::path before = fs::current_path();
    fs::current_path(m_folder);
    readHelpKeys();
    fs::current_path(before);
    {
        AiPromptScript script(hrFailOnPrompt);
        command(AiFrameId_Manual);
        EXPECT_EQ(script.faults(), 0);
    }
    // The "?" buttons' topics open their sections of the page in the browser; Manual opens the page's top.
    EXPECT_EQ(openHelpTopic(HRHelp_ConstrSeq), HRHelpResult_Opened);
    EXPECT_EQ(openHelpTopic(HRHelp_SettingOut), HRHelpResult_Opened);
    EXPECT_EQ(openHelpTopic(HRHelp_CorAction), HRHelpResult_Opened);
    // The expected address is built with wxWidgets' own conversion, so characters that need
    // escaping in the path come out in the same form on both sides.
    const std::string url = wxFileSystem::FileNameToURL(wxFileName(hrShippedManualPath())).ToStdString();
    ASSERT_EQ(url.rfind("file://", 0), 0u) << url;
    // In call order: the menu command gives the plain address, then the three topics each add
    // their section after "#".
    const std::vector<std::string> opened = {url, url + "#constrseq", url + "#settingout", url + "#coraction"};
    ASSERT_EQ(m_launches.size(), opened.size());
    for (size_t i = 0; i < opened.size(); ++i) {
        EXPECT_EQ(m_launches[i].kind, HRLaunch_Browser) << i;
        EXPECT_EQ(m_launches[i].target, opened[i]);
    }
    // Each section is there to open.
    std::ifstream manual(hrShippedManualPath());
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string page((std::istreambuf_iterator<char>(manual)), std::istreambuf_iterator<char>());
    // The three ids match the sections in the addresses above; without them the browser would open
    // the page but find no place to jump to.
    for (const char* part : {"First road", "Main window", "Menus", "Files read and written", "id=\"constrseq\"",
                             "id=\"settingout\"", "id=\"coraction\""})
        EXPECT_NE(page.find(part), std::string::npos) << part;

    m_launchWorks = false;
    AiPromptScript script(hrFailOnPrompt);
    script.answer(AiPrompt_Message, 5100);
    command(AiFrameId_Homepage);
    EXPECT_EQ(std::string(script.shown().first()->text.text()), std::string("Unable to open\n") + hrReadmePath());
}

// The desktop's own opener, xdg-open, with no desktop environment and no default application: it hands the browser
// named by BROWSER the manual's address with its section. A browser that fails brings the message naming the manual.
TEST_F(HRHelpTest, XdgOpenHandsTheBrowserTheSectionsAddress) {
    const std::string got = m_folder + "/browser-got.txt";
    const std::string browser = m_folder + "/browser.sh";
    const std::string failing = m_folder + "/failing-browser.sh";
    std::ofstream(browser) << "#!/bin/sh\nprintf '%s' \"$1\" > '" << got << "'\n";
    std::ofstream(failing) << "#!/bin/sh\nexit 1\n";
    // A file made by a stream has no execute right, and the scripts must be runnable.
    fs::permissions(browser, fs::perms::owner_all);
    fs::permissions(failing, fs::perms::owner_all);
    const std::string empty = m_folder + "/xdg-empty";
    fs::create_directories(empty);
    EnvironmentScope env;
    for (const char* name : {"XDG_CURRENT_DESKTOP", "DE", "DESKTOP_SESSION", "KDE_FULL_SESSION",
                             "GNOME_DESKTOP_SESSION_ID", "MATE_DESKTOP_SESSION_ID"})
        env.set(name, nullptr);
    // Pointing the configuration and data folders at an empty one hides the machine's own default
    // applications, which leaves BROWSER to decide.
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_DIRS"})
        env.set(name, empty.c_str());
    env.set("BROWSER", browser.c_str());

    // Keeps events flowing until no launch is running, for about 30 seconds at most. Each round
    // waits up to 100 ms, then handles pending and idle work, so the end of the opener can be
    // noticed. An event loop must be active when this is called.
    const auto waitForOpener = [] {
        wxEventLoopBase* loop = wxEventLoopBase::GetActive();
        const wxLongLong end = wxGetLocalTimeMillis() + 30000;
        while (hrLaunchesRunning() > 0 && wxGetLocalTimeMillis() < end) {
            loop->DispatchTimeout(100);
            wxTheApp->ProcessPendingEvents();
            wxTheApp->ProcessIdle();
        }
        EXPECT_EQ(hrLaunchesRunning(), 0);
    };

    const fs::path before = fs::current_path();
    fs::current_path(m_folder);
    readHelpKeys();
    fs::current_path(before);
    // An empty function takes the recorder out, so the real opener runs. TearDown() still restores
    // the function saved in SetUp().
    setHRLaunchFunction(HRLaunchFunction());
    {
        AiPromptScript script(hrFailOnPrompt);
        EXPECT_EQ(openHelpTopic(HRHelp_SettingOut), HRHelpResult_Opened);
        waitForOpener();
        EXPECT_EQ(script.faults(), 0);
    }
    std::ifstream in(got);
    const std::string url((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(url, wxFileSystem::FileNameToURL(wxFileName(hrShippedManualPath())).ToStdString() + "#settingout");

    env.set("BROWSER", failing.c_str());
    {
        AiPromptScript script(hrFailOnPrompt);
        script.answer(AiPrompt_Message, 5100);
        // Opened means that the opener was started. Its failure becomes known later, while
        // waiting, so the prompt script has to stay alive across waitForOpener().
        EXPECT_EQ(openHelpTopic(HRHelp_SettingOut), HRHelpResult_Opened);
        waitForOpener();
        ASSERT_NE(script.shown().first(), nullptr);
        const std::string shown = script.shown().first()->text.text();
        // Only the beginning is compared, and the status number is left open, since that number
        // comes from xdg-open.
        EXPECT_EQ(shown.rfind("Unable to open chm with call\n" + std::string(hrShippedManualPath()), 0), 0u) << shown;
        EXPECT_NE(shown.find("\nxdg-open ended with status "), std::string::npos) << shown;
    }
}

TEST_F(HRHelpTest, ReleaseInfoShowsWhatItLogs) {
    LogCapture log;
    AiPromptScript script(hrFailOnPrompt);
    script.answer(AiPrompt_TextView, 5100);
    command(AiFrameId_ReleaseInfo);
    EXPECT_STREQ(script.captions().first()->text.text(), "ReleaseInfo");
    ASSERT_EQ(log.lines.size(), 13u);
    EXPECT_EQ(log.lines[0], "");
    EXPECT_EQ(log.lines[1], "Release Info");
    EXPECT_EQ(log.lines[2], "Current Version: HastRove VS '2.01', GUI '1.33'");
    EXPECT_EQ(log.lines[4], "2025 10 03: TAZU Software Release 2.08 (HastRove VS '2.01', GUI '1.33')");
    EXPECT_EQ(log.lines[12], "");
    std::string joined;
    for (const std::string& line : log.lines)
        joined += line + "\n";
    // Every logged line is joined with a newline after it, including the empty first and last
    // ones, so the shown text must match down to its trailing blank line.
    EXPECT_EQ(std::string(script.shown().first()->text.text()), joined);
}

TEST_F(HRHelpTest, VersionHistoryInTheLog) {
    LogCapture log;
    command(AiFrameId_LogVersionInfo);
    EXPECT_TRUE(m_frame->logFrame()->IsShown());
    // Seven lines cover the three at the top and the four at the end that are checked below, and
    // keep n - 4 from wrapping around. With exactly seven, index 3 would be both the first and the
    // last history line.
    ASSERT_GE(log.lines.size(), 7u);
    EXPECT_EQ(log.lines[0], "");
    EXPECT_EQ(log.lines[1], "LogVersionInfo START");
    EXPECT_EQ(log.lines[2], "Current Version: HastRove VS '2.01', GUI '1.33'");
    EXPECT_EQ(log.lines[3].rfind("2014", 0), 0u);
    EXPECT_NE(log.lines[3].find("V 0.1"), std::string::npos);
    const size_t n = log.lines.size();
    EXPECT_NE(log.lines[n - 4].find("   - "), std::string::npos);
    EXPECT_EQ(log.lines[n - 3], "");
    EXPECT_EQ(log.lines[n - 2], log.lines[2]);
    EXPECT_EQ(log.lines[n - 1], "LogVersionInfo END");
    bool current = false;
    // The current version is looked for in all lines, so its place in the history does not matter.
    for (const std::string& line : log.lines)
        current = current || line.find("V 2.01 GUI 1.33") != std::string::npos;
    EXPECT_TRUE(current);
}

TEST_F(HRHelpTest, HistoryHomepageAndAbout) {
    // A record is added first so that the history has a known entry, and the expected text is
    // taken before the command shows it.
    m_frame->history().addRecord("Opened", "project");
    AIString history;
    m_frame->history().getText(history);
    AiPromptScript script(hrFailOnPrompt);
    // Two answers serve three commands: the history view and the About message each use one, while
    // the home page opens without a prompt.
    script.answer(AiPrompt_TextView, 5100).answer(AiPrompt_Message, 5100);
    command(AiFrameId_ShowHistory);
    command(AiFrameId_Homepage);
    command(AiFrameId_About);
    EXPECT_STREQ(script.captions().first()->text.text(), "History");
    EXPECT_STREQ(script.shown().first()->text.text(), history.text());
    // The home page is the project's README, opened by the desktop.
    ASSERT_EQ(m_launches.size(), 1u);
    EXPECT_EQ(m_launches[0].kind, HRLaunch_Document);
    EXPECT_EQ(m_launches[0].target, hrReadmePath());
    EXPECT_STREQ(script.captions().tail->text.text(), "About HastRove");
    // The toolkit that runs, whatever version that is.
    const std::string about = script.shown().tail->text.text();
    EXPECT_EQ(about.rfind("HastRove VS '2.01', GUI '1.33'\n", 0), 0u);
    // The version is asked from the wxWidgets library in use at run time, so the check holds when
    // the toolkit is upgraded.
    EXPECT_NE(about.find("\nBase on " + wxGetLibraryVersionInfo().GetVersionString().ToStdString()), std::string::npos);
    EXPECT_EQ(about.find("3.0.5"), std::string::npos);
    // The suite's version, as its package and metadata show it.
    EXPECT_EQ(about.substr(about.rfind('\n') + 1), std::string("veltrix-suite ") + aiSuiteVersion());
}

} // namespace
