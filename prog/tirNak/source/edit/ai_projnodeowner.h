// What a project-tree node asks of the tree that holds it. The tree implements it, so that the nodes and the edit
// and diagram frames over them build below the tree that opens them.
#ifndef TIRNAK_EDIT_AI_PROJNODEOWNER_H
#define TIRNAK_EDIT_AI_PROJNODEOWNER_H

class AiProjItemData;
class TirNakProject;

// The command event that tells the main frame the tree changed; frames below the tree send it up their parents.
const int kTreeChangedEventId = 6040;

class AiProjNodeOwner {
public:
    virtual TirNakProject* getProject() const = 0;
    // Adds the node to, or takes it out of, the tree's list of nodes.
    virtual void linkNode(AiProjItemData* node) = 0;
    virtual void unlinkNode(AiProjItemData* node) = 0;

protected:
    ~AiProjNodeOwner() = default;
};

#endif
