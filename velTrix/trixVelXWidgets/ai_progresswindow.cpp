#include "ai_progresswindow.h"

#include "ai_panekeys.h"
#include "ai_remotewindow.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/eventfilter.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/gauge.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include <dlfcn.h>

#include <algorithm>

namespace {

// The work's calls give the windows a turn at most this often (milliseconds): a pump costs a round trip to the
// display.
constexpr long kPumpEveryMs = 50;

// The name the policy of the windows' keys knows the progress window by.
const char* const kProgressWindowName = "aiProgressWindow";

AiProgressWindow::Observer& observer() {
    static AiProgressWindow::Observer hook;
    return hook;
}

int& openWindows() {
    static int count = 0;
    return count;
}

int& showAfterForAll() {
    static int ms = kAiProgressShowAfterMs;
    return ms;
}

} // namespace

// Sees every event while the window lives; decides only about those that reach the windows while the work lets them
// have their turn (the work's own events, such as closing a diagram it replaces, go through).
class AiProgressWindow::InputFilter : public wxEventFilter {
public:
    explicit InputFilter(AiProgressWindow& owner) : m_owner(owner) { wxEvtHandler::AddFilter(this); }
    ~InputFilter() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent& event) override { return m_owner.filter(event); }

private:
    AiProgressWindow& m_owner;
};

AiProgressWindow::AiProgressWindow(wxWindow* parent, const wxString& title, int showAfterMs)
    : m_busy(new AiBusyCursor), m_parent(parent), m_title(title),
      m_showAfterMs(showAfterMs < 0 ? showAfterForAll() : showAfterMs) {
    ++openWindows();
    // Modal from the first call, before the window shows: the window exists hidden so that it alone is spared.
    m_focus = wxWindow::FindFocus();
    build();
    AiBusyCursor::spare(m_dialog);
    m_filter.reset(new InputFilter(*this));
    // Shown before the other windows are disabled, which takes a while on a frame of many controls: the filter
    // already refuses their input.
    showIfDue();
    disableOtherWindows();
}

AiProgressWindow::~AiProgressWindow() {
    m_filter.reset();
    for (const wxWeakRef<wxWindow>& window : m_disabled)
        if (window)
            window->Enable();
    // The window goes at the next idle time; nothing that reaches it until then may call this object.
    m_cancelButton->Unbind(wxEVT_BUTTON, &AiProgressWindow::onCancel, this);
    m_dialog->Unbind(wxEVT_CLOSE_WINDOW, &AiProgressWindow::onClose, this);
    m_dialog->Hide();
    AiBusyCursor::unspare(m_dialog);
    m_dialog->Destroy();
    if (m_focus && m_focus->IsShownOnScreen() && m_focus->IsEnabled())
        m_focus->SetFocus();
    m_busy.reset();
    --openWindows();
    postHeld();
}

AiProgressWindow::Observer AiProgressWindow::setObserver(Observer hook) {
    Observer former = observer();
    observer() = std::move(hook);
    return former;
}

int AiProgressWindow::setShowAfter(int ms) {
    const int former = showAfterForAll();
    showAfterForAll() = ms;
    return former;
}

void AiProgressWindow::disableOtherWindows() {
    // What each window holds is disabled, not the window itself: the window manager's close request for a disabled
    // top-level window is dropped by the toolkit, and this one is to be answered after the work. The control with
    // the keys and the windows around it stay enabled, as disabling it would leave the focus on nothing (its keys
    // are refused by filter()).
    // The keys may have moved since the work began (into a window the work opened): the control that has them now
    // is the one kept.
    const wxWindow* keys = wxWindow::FindFocus();
    for (wxWindow* top : wxTopLevelWindows) {
        if (top == m_dialog || top->IsBeingDeleted())
            continue;
        std::vector<wxWindow*> parts(top->GetChildren().begin(), top->GetChildren().end());
        if (wxFrame* frame = dynamic_cast<wxFrame*>(top))
            if (frame->GetMenuBar())
                parts.push_back(frame->GetMenuBar());
        disableAround(parts, keys);
    }
}

void AiProgressWindow::disableAround(const std::vector<wxWindow*>& parts, const wxWindow* keys) {
    for (wxWindow* part : parts) {
        if (part->IsTopLevel() || part == keys)
            continue;
        if (aiIsInside(keys, part))
            disableAround(std::vector<wxWindow*>(part->GetChildren().begin(), part->GetChildren().end()), keys);
        else if (part->IsThisEnabled()) {
            part->Disable();
            m_disabled.emplace_back(part);
        }
    }
}

int AiProgressWindow::openCount() {
    return openWindows();
}

bool AiProgressWindow::isShown() const {
    return m_dialog && m_dialog->IsShown();
}

bool AiProgressWindow::step(const char* text) {
    m_step = wxString(text ? text : "", wxConvISO8859_1);
    m_percent = 0;
    showIfDue();
    // A window the work opened since the last step (a diagram's frame) takes no input either.
    disableOtherWindows();
    if (!m_cancelled) {
        m_stepLabel->SetLabel(m_step);
        m_gauge->SetValue(0);
    }
    // Before the turn the windows get: what a test presses or posts at this step is answered in it.
    if (observer())
        observer()(*this);
    pump();
    return !m_cancelled;
}

void AiProgressWindow::onCancel(wxCommandEvent&) {
    cancel();
}

void AiProgressWindow::onClose(wxCloseEvent& event) {
    if (event.CanVeto())
        event.Veto();
    cancel();
}

void AiProgressWindow::cancel() {
    if (m_finishing || m_cancelled)
        return;
    m_cancelled = true;
    m_cancelButton->Disable();
    m_stepLabel->SetLabel(_("Cancelling ..."));
}

bool AiProgressWindow::finishing() {
    if (m_finishing)
        return true;
    // A click on Cancel may still be on its way to the window.
    pump();
    if (m_cancelled)
        return false;
    m_finishing = true;
    m_cancelButton->Disable();
    if (isShown())
        m_dialog->Update();
    return true;
}

bool AiProgressWindow::advance(long long done, long long total) {
    if (m_cancelled)
        return false;
    if (m_clock.Time() - m_lastPump < kPumpEveryMs)
        return true;
    m_percent = total > 0 ? static_cast<int>(std::clamp(done * 100 / total, 0LL, 100LL)) : 0;
    showIfDue();
    m_gauge->SetValue(m_percent);
    pump();
    return !m_cancelled;
}

void AiProgressWindow::showIfDue() {
    if (isShown() || AiBusyCursor::elapsedMs() < m_showAfterMs)
        return;
    if (!m_cancelled)
        m_stepLabel->SetLabel(m_step);
    m_gauge->SetValue(m_percent);
    m_dialog->CentreOnParent();
    m_shownAtMs = AiBusyCursor::elapsedMs();
    m_dialog->Show();
    waitUntilOnScreen();
}

void AiProgressWindow::waitUntilOnScreen() {
    // The window manager maps the window in its own time; the work may make no call for a while after this one.
    typedef void* (*GetWindow)(void* widget);
    typedef int (*GetState)(void* gdkWindow);
    static const GetWindow getWindow = reinterpret_cast<GetWindow>(dlsym(RTLD_DEFAULT, "gtk_widget_get_window"));
    static const GetState getState = reinterpret_cast<GetState>(dlsym(RTLD_DEFAULT, "gdk_window_get_state"));
    // GDK_WINDOW_STATE_WITHDRAWN: not mapped yet.
    constexpr int kWithdrawn = 1;
    constexpr long kMapWaitMs = 300;
    const wxStopWatch waited;
    while (getWindow && getState && wxEventLoopBase::GetActive() && waited.Time() < kMapWaitMs) {
        void* gdkWindow = getWindow(m_dialog->GetHandle());
        if (gdkWindow && !(getState(gdkWindow) & kWithdrawn))
            break;
        pump();
        wxMilliSleep(2);
    }
    pump();
    m_dialog->Update();
    AiBusyCursor::refresh();
}

bool aiIsProgressWindow(const wxWindow* window) {
    return window && window->GetName() == kProgressWindowName;
}

bool AiProgressWindow::waitUntilShown(wxWindow* window) {
    // The toolkit maps a window and settles its size over a frame or two of its own, the window's parents first;
    // the size has settled once the toolkit's allocation is the window's and stays so for this long.
    typedef int (*WidgetQuery)(void* widget);
    static const WidgetQuery mapped = reinterpret_cast<WidgetQuery>(dlsym(RTLD_DEFAULT, "gtk_widget_get_mapped"));
    static const WidgetQuery width =
        reinterpret_cast<WidgetQuery>(dlsym(RTLD_DEFAULT, "gtk_widget_get_allocated_width"));
    static const WidgetQuery height =
        reinterpret_cast<WidgetQuery>(dlsym(RTLD_DEFAULT, "gtk_widget_get_allocated_height"));
    constexpr long kShowWaitMs = 500;
    constexpr long kSettledMs = 40;
    const wxStopWatch waited;
    long settledSince = -1;
    wxSize last;
    while (window && mapped && width && height && wxEventLoopBase::GetActive() && !m_cancelled &&
           waited.Time() < kShowWaitMs) {
        void* widget = window->GetHandle();
        const wxSize size = window->GetSize();
        const bool placed = widget && mapped(widget) && width(widget) == size.x && height(widget) == size.y;
        if (!placed || size != last)
            settledSince = -1;
        else if (settledSince < 0)
            settledSince = waited.Time();
        else if (waited.Time() - settledSince >= kSettledMs)
            break;
        last = size;
        pump();
        wxMilliSleep(2);
    }
    return !m_cancelled;
}

void AiProgressWindow::build() {
    m_dialog = new wxDialog(m_parent, wxID_ANY, m_title, wxDefaultPosition, wxDefaultSize,
                            wxCAPTION | wxCLOSE_BOX | wxFRAME_FLOAT_ON_PARENT, kProgressWindowName);
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    m_stepLabel = new wxStaticText(m_dialog, wxID_ANY, m_step);
    m_stepLabel->SetMinSize(wxSize(aiScale(320), -1));
    sizer->Add(m_stepLabel, 0, wxEXPAND | wxALL, aiScale(10));
    m_gauge = new wxGauge(m_dialog, wxID_ANY, 100);
    sizer->Add(m_gauge, 0, wxEXPAND | wxLEFT | wxRIGHT, aiScale(10));
    // wxID_CANCEL: Escape presses it too.
    m_cancelButton = new wxButton(m_dialog, wxID_CANCEL, _("Cancel"));
    sizer->Add(m_cancelButton, 0, wxALIGN_RIGHT | wxALL, aiScale(10));
    m_dialog->SetSizerAndFit(sizer);
    m_cancelButton->Bind(wxEVT_BUTTON, &AiProgressWindow::onCancel, this);
    m_dialog->Bind(wxEVT_CLOSE_WINDOW, &AiProgressWindow::onClose, this);
    // The busy cursor covers the frame; over this window the pointer stays an arrow for Cancel.
    m_dialog->SetCursor(*wxSTANDARD_CURSOR);
}

void AiProgressWindow::pump() {
    m_lastPump = m_clock.Time();
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    if (!loop)
        return;
    // The other windows' contents are disabled; what still reaches them is sorted out by filter().
    ++m_pumping;
    loop->YieldFor(wxEVT_CATEGORY_UI | wxEVT_CATEGORY_USER_INPUT);
    --m_pumping;
    // A window the work opened meanwhile takes the busy cursor too.
    AiBusyCursor::refresh();
}

bool AiProgressWindow::isOwnEvent(const wxEvent& event) const {
    for (wxWindow* w = dynamic_cast<wxWindow*>(event.GetEventObject()); w; w = w->GetParent())
        if (w == m_dialog)
            return true;
    return false;
}

int AiProgressWindow::filter(wxEvent& event) {
    if (!m_pumping || isOwnEvent(event))
        return wxEventFilter::Event_Skip;
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_TIMER) {
        // The toolkit runs timers whatever the work lets through: an autosave must not run inside an open or a
        // save. A timer that went off meanwhile goes off once after the work.
        wxTimer& timer = static_cast<wxTimerEvent&>(event).GetTimer();
        wxEvtHandler* owner = timer.GetOwner();
        if (!owner)
            return wxEventFilter::Event_Skip;
        for (const Held& held : m_held)
            if (held.target == owner && held.event->GetEventType() == wxEVT_TIMER &&
                held.event->GetId() == event.GetId())
                return wxEventFilter::Event_Processed;
        m_held.push_back({owner, std::unique_ptr<wxEvent>(event.Clone())});
        return wxEventFilter::Event_Processed;
    }
    if (type == wxEVT_CLOSE_WINDOW || type == wxEVT_ASYNC_METHOD_CALL) {
        // Answered once the work is over: the frame's close handler (a save question) must not run inside it.
        wxEvtHandler* target = dynamic_cast<wxEvtHandler*>(event.GetEventObject());
        if (!target)
            return wxEventFilter::Event_Skip;
        if (type == wxEVT_CLOSE_WINDOW) {
            wxCloseEvent& close = static_cast<wxCloseEvent&>(event);
            if (close.CanVeto())
                close.Veto();
        }
        m_held.push_back({target, std::unique_ptr<wxEvent>(event.Clone())});
        return wxEventFilter::Event_Processed;
    }
    // Menu commands, keys, clicks and actions on other windows are refused, as under any modal dialog.
    if (event.GetEventCategory() == wxEVT_CATEGORY_USER_INPUT)
        return wxEventFilter::Event_Processed;
    return wxEventFilter::Event_Skip;
}

void AiProgressWindow::postHeld() {
    for (Held& held : m_held) {
        // A timer is the member of its owner: with the owner it is still there.
        if (!held.target)
            continue;
        if (held.event->GetEventType() == wxEVT_CLOSE_WINDOW) {
            wxCloseEvent& close = static_cast<wxCloseEvent&>(*held.event);
            if (close.CanVeto())
                close.Veto(false);
        }
        held.target->QueueEvent(held.event.release());
    }
    m_held.clear();
}
