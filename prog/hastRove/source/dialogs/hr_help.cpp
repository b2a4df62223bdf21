#include "dialogs/hr_help.h"

#include "ai_datadir.h"
#include "ai_msgdialog.h"
#include "ai_wxstring.h"
#include "model/castyardlog.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/utils.h>

namespace {

bool launchOnDesktop(HRLaunchKind kind, const wxString& target) {
    if (kind == HRLaunch_Browser)
        return wxLaunchDefaultBrowser(target);
    return wxLaunchDefaultApplication(target);
}

HRLaunchFunction& launchFunction() {
    static HRLaunchFunction launch;
    return launch;
}

// An HTML manual opens in the browser at its topic's section: the topic names a page beside the manual and a
// section after '#'. A compiled manual, a topic without a page of its own or a page that is not there open the
// manual as a whole, as the desktop opens it.
bool launchManual(const wxString& manual, const AIString& topic) {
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
            return hrLaunch(HRLaunch_Browser, url);
        }
    }
    return hrLaunch(HRLaunch_Document, manual);
}

} // namespace

HRLaunchFunction setHRLaunchFunction(HRLaunchFunction launch) {
    HRLaunchFunction previous = launchFunction();
    launchFunction() = std::move(launch);
    return previous;
}

bool hrLaunch(HRLaunchKind kind, const wxString& target) {
    const HRLaunchFunction& launch = launchFunction();
    return launch ? launch(kind, target) : launchOnDesktop(kind, target);
}

HRHelpResult openHelpTopic(int index) {
    const HRHelpData& data = hrHelpData();
    if (data.manualPath.isBlank()) {
        showAiMessage(nullptr, _("Error with CHM Help"), _("CHM File not provided..."));
        return HRHelpResult_NoManual;
    }
    const AIString address = hrHelpAddress(data, index);
    const wxString manual = toWxString(data.manualPath);
    const int topic = index >= 0 && index < kHRHelpTopicCount ? index : HRHelp_Main;
    if (!wxFileExists(manual) || !launchManual(manual, data.topics[topic])) {
        showAiMessage(nullptr, _("Error with CHM Help"),
                      wxString("Unable to open chm with call\n") + toWxString(address));
        return HRHelpResult_OpenFailed;
    }
    cyLog("openHelpTopic %s", address.text());
    return HRHelpResult_Opened;
}

bool openHomepage() {
    const wxString readme = toWxString(hrReadmePath());
    if (wxFileExists(readme) && hrLaunch(HRLaunch_Document, readme))
        return true;
    // Without the data folder there is no file to name: the message says where it was looked for.
    const wxString what = readme.empty() ? toWxString(aiSuiteDataDir().message.c_str()) : readme;
    showAiMessage(nullptr, _("TAZU Homepage"), wxString("Unable to open\n") + what);
    return false;
}
