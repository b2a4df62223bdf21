// Counts of records read from a file, held to what the element really contains.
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

#endif
