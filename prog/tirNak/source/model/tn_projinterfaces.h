// The two interfaces through which the project model reaches the GUI: the main frame and the project tree
// implement them and set the project's pointers; the model never needs more of either.
#ifndef TIRNAK_MODEL_TN_PROJINTERFACES_H
#define TIRNAK_MODEL_TN_PROJINTERFACES_H

class AIString;
class AIXmlDomTag;
class ProjBaseItem;
class TirNakProject;

// What a change of the project touched, or-ed into one notice: the windows that show the project follow it.
enum TNProjectChange {
    TNProjectChange_Items = 1,   // an item inserted, removed or renamed
    TNProjectChange_Content = 2, // an item's data or state (an edit taken in, a recalculation, an undo step)
    TNProjectChange_Layout = 4,  // how views draw (fonts), the data unchanged
};

// What the project, the project tree and the edit frames may ask of the main frame.
class ProjectFrame {
public:
    virtual ~ProjectFrame() {}
    // True when an edit frame other than the project settings editor holds unaccepted changes.
    virtual bool isAnyEditChanged() = 0;
    // Frames whose window state says closed are closed; frames recorded as open are (re)opened.
    virtual void refreshTree() = 0;
    // Every open frame reloads from its item, then the diagram frames rebuild.
    virtual void reloadAllFrames() = 0;
    // Every open edit frame clears its result displays.
    virtual void clearAllEditResults() = 0;
    // A copy of the item under the name, added to the project and the tree; null on failure.
    virtual ProjBaseItem* createClone(ProjBaseItem* item, const AIString& name, bool accept) = 0;
    // Whether changes are recorded for undo.
    virtual bool isUndoActive() = 0;
    // Records the "ChangeTag" element (the state before a change) as one undo step; the caller keeps it.
    virtual void appendUndoStep(AIXmlDomTag* record, const char* info) = 0;
    // True when the text equals the info text of the last recorded step (false for null or an empty last text).
    virtual bool isLastUndoInfo(const char* info) = 0;
    // Arranges the child frames in the free space: all of them for null, else those bearing the title.
    virtual void aiFrameFit(const char* title) = 0;
    // The project changed (TNProjectChange flags): every view and the tree's states follow, whichever command
    // made the change.
    virtual void projectChanged(int changes) { (void)changes; }
    // The changes told so far are followed now rather than when the command is done: before a window is built from
    // the project as it stands, so that it is not built again after.
    virtual void showProjectChangesNow() {}
};

class AiProjTreeBase {
public:
    virtual ~AiProjTreeBase() {}
    // Writes the tree's current folder structure (folders, item entries, frozen flags) into the project's
    // fifteen folder roots.
    virtual void grabTreeContent(TirNakProject* project) = 0;
};

#endif
