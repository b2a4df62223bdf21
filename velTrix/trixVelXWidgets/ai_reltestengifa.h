// The release-test engine as the programs' windows and dialogs see it. A program without an engine passes a
// DummyTestEngIFA, which records nothing and answers that it neither records nor replays.
#ifndef VELTRIX_WIDGETS_AI_RELTESTENGIFA_H
#define VELTRIX_WIDGETS_AI_RELTESTENGIFA_H

// The interface passes these types by pointer only, so the declarations are enough and the header
// needs no include.
class wxWindow;
class AiTERemoteWindowBase;
class AiGTETable;

// Everything but the destructor is pure, so a class must define each call before an object of it
// can be made.
class GuiRelTestEngIFA {
public:
    // Virtual, so that an engine deleted through this interface runs its own destructor.
    virtual ~GuiRelTestEngIFA() {}
    virtual void buttonPressed(int id, const char* name) = 0;
    virtual void paramAltered(const char* paramName, const char* paramValue) = 0;
    virtual void registerWindow(wxWindow* window, AiTERemoteWindowBase* remote, const char* name) = 0;
    virtual void pushWindow(wxWindow* window, AiTERemoteWindowBase* remote, const char* name) = 0;
    // Names no window, so an engine can only tell which one is meant from the order of the pushes.
    virtual void popWindow() = 0;
    virtual void miscAction(int type, const char* key, const char* data, const AiGTETable* table) = 0;
    // The buffer calls take the same parameters as buttonPressed(), pushWindow() and miscAction();
    // popWindow() and paramAltered() have no such twin.
    virtual void bufferButtonPressed(int id, const char* name) = 0;
    virtual void bufferPushWindow(wxWindow* window, AiTERemoteWindowBase* remote, const char* name) = 0;
    virtual void bufferAction(int type, const char* key, const char* data, const AiGTETable* table) = 0;
    virtual void flushBufferAction() = 0;
    virtual bool isRecording() = 0;
    virtual bool isRunning() = 0;
    virtual void breakRun(const char* reason) = 0;
    virtual void pushTab(const char* tabName) = 0;
    virtual void popTab() = 0;
};

// Lets callers hold a real object and call it without a null test. The empty bodies touch none of
// the pointers they are given. A pure method added to the interface needs a body here too, or this
// class can no longer be instantiated.
class DummyTestEngIFA : public GuiRelTestEngIFA {
public:
    void buttonPressed(int id, const char* name) override {}
    void paramAltered(const char* paramName, const char* paramValue) override {}
    void registerWindow(wxWindow* window, AiTERemoteWindowBase* remote, const char* name) override {}
    void pushWindow(wxWindow* window, AiTERemoteWindowBase* remote, const char* name) override {}
    void popWindow() override {}
    void miscAction(int type, const char* key, const char* data, const AiGTETable* table) override {}
    void bufferButtonPressed(int id, const char* name) override {}
    void bufferPushWindow(wxWindow* window, AiTERemoteWindowBase* remote, const char* name) override {}
    void bufferAction(int type, const char* key, const char* data, const AiGTETable* table) override {}
    void flushBufferAction() override {}
    bool isRecording() override { return false; }
    bool isRunning() override { return false; }
    void breakRun(const char* reason) override {}
    void pushTab(const char* tabName) override {}
    void popTab() override {}
};

#endif
