/*
 * Keeps a singly linked list of heap nodes in append order; aiInitMarkerList must run first, since
 * appending and freeing read the pointers it nulls.
 */
#include "ai_glmarkers.h"

void aiInitMarkerList(AiGlMarkerList* list) {
    list->recording = 0;
    list->shown = 1;
    list->head = nullptr;
    list->tail = nullptr;
}

AiGlMarkerNode* aiAppendMarker(AiGlMarkerList* list) {
    AiGlMarkerNode* node = new AiGlMarkerNode{0.0, 0.0, nullptr};
    if (list->tail)
        list->tail->next = node;
    else
        list->head = node;
    list->tail = node;
    return node;
}

void aiFreeNodeChain(AiGlMarkerList* list) {
    AiGlMarkerNode* node = list->head;
    while (node) {
        // Read before the delete, which ends the node's life.
        AiGlMarkerNode* next = node->next;
        delete node;
        node = next;
    }
    list->head = nullptr;
    list->tail = nullptr;
}
