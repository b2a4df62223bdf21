#include "ai_programstart.h"

#include "ai_pathtext.h"
#include "ai_suiteversion.h"

#include <X11/Xlib.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>

extern char** environ;

namespace {

// A desktop notification for a user who started the program from a menu and sees no terminal; quietly nothing
// where notify-send or a notification service is missing. Waits at most two seconds for it.
void notifyDesktop(const char* program, const std::string& text) {
    const std::string title = std::string(program) + " cannot start";
    const std::string appName = std::string("--app-name=") + program;
    const char* argv[] = {"notify-send", appName.c_str(), "--urgency=critical", title.c_str(), text.c_str(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", 0, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", 0, 0);
    pid_t child = 0;
    const int started = posix_spawnp(&child, "notify-send", &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0)
        return;
    const timespec step = {0, 100 * 1000 * 1000};
    for (int i = 0; i < 20; ++i) {
        if (waitpid(child, nullptr, WNOHANG) != 0)
            return;
        nanosleep(&step, nullptr);
    }
}

} // namespace

std::string aiNoDisplayMessage(const char* program, const char* display) {
    std::string text = std::string(program) + " cannot start: it found no X display to open its window on";
    text +=
        display && *display ? std::string(" (DISPLAY is \"") + display + "\")." : std::string(" (DISPLAY is not set).");
    text +=
        "\nThe suite's programs draw through X11: start them from a desktop session; on a Wayland desktop they need "
        "Xwayland.";
    return text;
}

bool aiPrepareProgramStart(const char* program) {
    std::signal(SIGXFSZ, SIG_IGN);
    setenv("GDK_BACKEND", "x11", 1);
    // The connection stays open while the program runs: an X server whose only client leaves resets, and GLUT's
    // connection, made next, would meet it resetting.
    static Display* const display = XOpenDisplay(nullptr);
    if (display)
        return true;
    const std::string text = aiNoDisplayMessage(program, std::getenv("DISPLAY"));
    std::fprintf(stderr, "%s\n", text.c_str());
    notifyDesktop(program, text);
    return false;
}

wxString aiSuiteAboutLine() {
    return wxString("\n\nveltrix-suite ") + aiSuiteVersion();
}

namespace {

std::vector<std::string>& keptArguments() {
    static std::vector<std::string> arguments;
    return arguments;
}

} // namespace

void aiKeepArguments(int argc, char** argv) {
    keptArguments().assign(argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0));
}

const std::vector<std::string>& aiArguments() {
    return keptArguments();
}

wxString aiArgumentPath(size_t index) {
    const std::vector<std::string>& arguments = keptArguments();
    return index < arguments.size() ? aiPathText(arguments[index].c_str()) : wxString();
}
