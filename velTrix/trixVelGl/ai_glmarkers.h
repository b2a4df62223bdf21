// Points the user marks in a 2D diagram with F6 while recording; the derived canvas owns the list.
#ifndef VELTRIX_TRIXVELGL_AI_GLMARKERS_H
#define VELTRIX_TRIXVELGL_AI_GLMARKERS_H

struct AiGlMarkerNode {
    double x, y;
    AiGlMarkerNode* next;
};

struct AiGlMarkerList {
    int recording; // 1: F6 appends the point under the mouse
    int shown;     // 1: the canvas draws the markers
    AiGlMarkerNode* head;
    AiGlMarkerNode* tail;
};

// Recording off, shown on, no nodes.
void aiInitMarkerList(AiGlMarkerList* list);
// A zeroed node at the tail.
AiGlMarkerNode* aiAppendMarker(AiGlMarkerList* list);
// Deletes every node; head and tail become null.
void aiFreeNodeChain(AiGlMarkerList* list);

#endif
