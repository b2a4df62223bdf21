// The two interfaces through which the project model reaches the GUI: the main frame and the project tree
// implement them and set the project's pointers; the model never needs more of either.
#ifndef TIRNAK_MODEL_TN_PROJINTERFACES_H
#define TIRNAK_MODEL_TN_PROJINTERFACES_H

class TirNakProject;

class ProjectFrame {
public:
    virtual ~ProjectFrame() {}
    // Every open edit frame clears its result displays.
    virtual void clearAllEditResults() = 0;
};

class AiProjTreeBase {
public:
    virtual ~AiProjTreeBase() {}
    // Writes the tree's current folder structure (folders, item entries, frozen flags) into the project's
    // fifteen folder roots.
    virtual void grabTreeContent(TirNakProject* project) = 0;
};

#endif
