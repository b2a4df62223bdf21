#include "dialogs/hr_help.h"

#include "ai_datadir.h"
#include "ai_msgdialog.h"
#include "ai_pathname.h"
#include "ai_pathtext.h"
#include "ai_wxstring.h"
#include "model/castyardlog.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/process.h>
#include <wx/utils.h>

#include <utility>

namespace {

int& launchesRunning() {
    static int running = 0;
    return running;
}

// One run of the desktop's opener; it reports an exit in failure when the opener ends.
class DesktopOpener : public wxProcess {
public:
    explicit DesktopOpener(HRLaunchFailed failed) : m_failed(std::move(failed)) { ++launchesRunning(); }
    void OnTerminate(int, int status) override {
        --launchesRunning();
        if (status != 0 && m_failed)
            m_failed(wxString::Format("xdg-open ended with status %d", status));
        delete this;
    }

private:
    HRLaunchFailed m_failed;
};

// xdg-open gets the target as it is: the toolkit's own launchers hand it a file:// address as a path, "#section"
// and all, which it refuses as a file that does not exist.
bool launchOnDesktop(const wxString& target, HRLaunchFailed failed) {
    const wchar_t* const argv[] = {L"xdg-open", target.wc_str(), nullptr};
    DesktopOpener* opener = new DesktopOpener(std::move(failed));
    if (wxExecute(argv, wxEXEC_ASYNC, opener) == 0) {
        --launchesRunning();
        delete opener;
        return false;
    }
    return true;
}

HRLaunchFunction& launchFunction() {
    static HRLaunchFunction launch;
    return launch;
}

// An HTML manual opens in the browser at its topic's section: the topic names a page beside the manual and a
// section after '#'. A compiled manual, a topic without a page of its own or a page that is not there open the
// manual as a whole, as the desktop opens it.
bool launchManual(const wxString& manual, const AIString& topic, const HRLaunchFailed& failed) {
    const wxString ext = wxFileName(manual).GetExt().Lower();
    if ((ext == "html" || ext == "htm") && !topic.isBlank()) {
        const wxString item = toWxString(topic);
        const wxString page = item.BeforeFirst('#');
        const wxString section = item.Contains("#") ? item.AfterFirst('#') : wxString();
        wxFileName file(page.empty() ? wxFileName(manual).GetFullName() : page);
        file.MakeAbsolute(wxFileName(manual).GetPath());
        if (file.FileExists()) {
            wxString url = wxFileSystem::FileNameToURL(file);
            if (!section.empty())
                url += "#" + section;
            return hrLaunch(HRLaunch_Browser, url, failed);
        }
    }
    return hrLaunch(HRLaunch_Document, manual, failed);
}

} // namespace

HRLaunchFunction setHRLaunchFunction(HRLaunchFunction launch) {
    HRLaunchFunction previous = launchFunction();
    launchFunction() = std::move(launch);
    return previous;
}

bool hrLaunch(HRLaunchKind kind, const wxString& target, HRLaunchFailed failed) {
    const HRLaunchFunction& launch = launchFunction();
    return launch ? launch(kind, target) : launchOnDesktop(target, std::move(failed));
}

int hrLaunchesRunning() {
    return launchesRunning();
}

HRHelpResult openHelpTopic(int index) {
    const HRHelpData& data = hrHelpData();
    if (data.manualPath.isBlank()) {
        showAiMessage(nullptr, _("Error with CHM Help"), _("CHM File not provided..."));
        return HRHelpResult_NoManual;
    }
    const AIString address = hrHelpAddress(data, index);
    const wxString manual = aiPathText(data.manualPath);
    const int topic = index >= 0 && index < kHRHelpTopicCount ? index : HRHelp_Main;
    const wxString failure = wxString("Unable to open chm with call\n") + aiPathText(address);
    const HRLaunchFailed failed = [failure](const wxString& reason) {
        showAiMessage(nullptr, _("Error with CHM Help"), failure + "\n" + reason);
    };
    if (!wxFileExists(manual) || !launchManual(manual, data.topics[topic], failed)) {
        showAiMessage(nullptr, _("Error with CHM Help"), failure);
        return HRHelpResult_OpenFailed;
    }
    cyLog("openHelpTopic %s", aiPathDisplayText(address.text()).text());
    return HRHelpResult_Opened;
}

bool openHomepage() {
    const wxString readme = aiPathText(hrReadmePath());
    const HRLaunchFailed failed = [readme](const wxString& reason) {
        showAiMessage(nullptr, _("TAZU Homepage"), wxString("Unable to open\n") + readme + "\n" + reason);
    };
    if (wxFileExists(readme) && hrLaunch(HRLaunch_Document, readme, failed))
        return true;
    // Without the data folder there is no file to name: the message says where it was looked for.
    const wxString what = readme.empty() ? aiPathText(aiSuiteDataDir().message.c_str()) : readme;
    showAiMessage(nullptr, _("TAZU Homepage"), wxString("Unable to open\n") + what);
    return false;
}
