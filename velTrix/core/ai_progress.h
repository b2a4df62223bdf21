// How a long piece of work (reading a large project) tells whoever watches it which step it is at and how far it
// got, and learns that the user cancelled it. The readers of the model call it; a progress window, a test or nobody
// listens. Work that is cancelled stops at its next call and leaves what it was to change as it was.
#ifndef VELTRIX_CORE_AI_PROGRESS_H
#define VELTRIX_CORE_AI_PROGRESS_H

class AIProgress {
public:
    virtual ~AIProgress() = default;

    // A new step begins ("Reading the file ..."); false when the work is to stop.
    virtual bool step(const char* text) = 0;
    // `done` of `total` units of the current step (total 0: unknown); false when the work is to stop. Called often,
    // so an implementation keeps it cheap until there is something new to show.
    virtual bool advance(long long done, long long total) = 0;
    // The user asked to stop; from then on step and advance answer false.
    virtual bool cancelled() const = 0;
    // The work is about to take effect and can no longer stop (it replaces the open project, renames the written
    // file over the old one): false when it was cancelled before, and the work stops now, leaving all as it was;
    // true, and from then on a cancel is refused.
    virtual bool finishing() { return !cancelled(); }
};

// The calls of a reader that may have no watcher: without one the work goes on.
inline bool aiProgressStep(AIProgress* progress, const char* text) {
    return !progress || progress->step(text);
}

inline bool aiProgressAdvance(AIProgress* progress, long long done, long long total) {
    return !progress || progress->advance(done, total);
}

inline bool aiProgressCancelled(const AIProgress* progress) {
    return progress && progress->cancelled();
}

inline bool aiProgressFinishing(AIProgress* progress) {
    return !progress || progress->finishing();
}

#endif
