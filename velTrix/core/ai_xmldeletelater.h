// Deleting a parsed document on a thread of its own: a reader done with a large document lets its window take input
// while the document's nodes are given back.
#ifndef VELTRIX_AI_XMLDELETELATER_H
#define VELTRIX_AI_XMLDELETELATER_H

class AIXmlDomTag;

// Deletes the tree (null: nothing) on a thread of its own, once the trees handed over before are deleted. The tree
// must be the caller's alone: no node of it is used after the call. Without a thread it is deleted at once.
void aiXmlDeleteLater(AIXmlDomTag* tree);
// Returns once every tree handed to aiXmlDeleteLater is deleted.
void aiXmlDeleteLaterWait();

// For a unique_ptr whose document goes to aiXmlDeleteLater on every way out of the reader.
struct AIXmlDeleteLater {
    void operator()(AIXmlDomTag* tree) const { aiXmlDeleteLater(tree); }
};

#endif
