// Counts of records read from a file, held to what the element really contains, and one child element per record.
#ifndef TIRNAK_MODEL_TN_XMLCOUNT_H
#define TIRNAK_MODEL_TN_XMLCOUNT_H

#include "ai_xmldom.h"

// The number of children of that name, counted up to `limit`: a count read from a file allocates no more
// entries than the file holds.
inline int aiCountChildTags(const AIXmlDomTag* element, const char* name, int limit) {
    int n = 0;
    if (!element)
        return 0;
    for (AIXmlDomTag* child = element->findChildTag(name, nullptr); child && n < limit;
         child = element->findChildTag(name, child))
        ++n;
    return n;
}

// The count attribute of the element (0 when absent, none when negative), limited to its children of that name.
// A count that is no number throws AIStringException.
inline int aiReadChildCount(const AIXmlDomTag* element, const char* countAttribute, const char* name) {
    int count = 0;
    element->getAttribute(count, countAttribute);
    return aiCountChildTags(element, name, count);
}

// The entries from the element's children of that tag, in order, as many as both have; readEntry(child, entry)
// fills one. Entries without a child stay as they are.
template <class T, class ReadEntry>
void aiReadItemTags(const AIXmlDomTag* element, const char* tag, T* items, int count, ReadEntry readEntry) {
    int i = 0;
    for (AIXmlDomTag* child = element->findChildTag(tag, nullptr); child && i < count;
         child = element->findChildTag(tag, child), ++i)
        readEntry(*child, items[i]);
}

// One child of that tag per entry; writeEntry(child, entry) fills it.
template <class T, class WriteEntry>
void aiWriteItemTags(AIXmlDomTag* element, const char* tag, const T* items, int count, WriteEntry writeEntry) {
    for (int i = 0; i < count; ++i)
        writeEntry(*element->addChildTag(tag, nullptr), items[i]);
}

#endif
