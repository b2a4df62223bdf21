// The busy cursor over every window of the program while work runs on the GUI thread: top-level windows, and the
// windows inside them that the display keeps apart (OpenGL canvases) or that had a cursor of their own, shown on the
// display at once, not when the event loop next runs. Scopes nest; the outermost one marks when the command the user
// waits for began, which the progress window counts from.
#ifndef VELTRIX_WIDGETS_AI_BUSYCURSOR_H
#define VELTRIX_WIDGETS_AI_BUSYCURSOR_H

#include <wx/cursor.h>
#include <wx/utils.h>

#include <functional>

class wxWindow;

class AiBusyCursor {
public:
    AiBusyCursor();
    ~AiBusyCursor();
    AiBusyCursor(const AiBusyCursor&) = delete;
    AiBusyCursor& operator=(const AiBusyCursor&) = delete;

    // Whether a busy scope is open.
    static bool active();
    // Milliseconds since the outermost scope began (0 when none is open).
    static long elapsedMs();
    // Sets the busy cursor again on every window, those made since included (a window the work opened); nothing when
    // no scope is open.
    static void refresh();
    // A top-level window that keeps its own cursor while the program is busy (the progress window, for Cancel).
    static void spare(wxWindow* top);
    static void unspare(wxWindow* top);

    // While it lives, the windows show their own cursors again (a message in the middle of the work); the busy cursor
    // comes back at its end.
    class Suspender {
    public:
        Suspender();
        ~Suspender();
        Suspender(const Suspender&) = delete;
        Suspender& operator=(const Suspender&) = delete;

    private:
        wxBusyCursorSuspender m_toolkit;
    };

    // Called when the outermost scope has set the cursor, inside the work (tests look at what the display shows;
    // null: none). Returns the former one.
    typedef std::function<void()> Observer;
    static Observer setObserver(Observer observer);
};

#endif
