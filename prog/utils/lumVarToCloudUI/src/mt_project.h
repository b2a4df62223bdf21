// minTorp's project file (".l2c", plain XML): the document's choices, not the dump items.
#ifndef MINTORP_MT_PROJECT_H
#define MINTORP_MT_PROJECT_H

class AIString;
class AIStringList;
class AIXmlDomTag;
class EvalDocument;
struct TextFilter;
struct ValueFilter;

// Rebuilds the document's check list from the items, then writes beside the path and renames over it. False for
// an empty path or a failed write; the previous file is then intact and error (when given) says why.
bool Lv2ProjectWriter(EvalDocument& doc, const char* path, AIString* error = nullptr);
// Reads into a fresh document and takes it over only on success. False when the file does not parse, has no
// Lv2Cloud root or holds a number attribute that is no number: the document is then not changed and error (when
// given) says why.
bool Lv2ProjectReader(EvalDocument& doc, const char* path, AIString* error = nullptr);
// The same from a parsed document node (for readers of other sources).
bool Lv2ProjectReadTree(EvalDocument& doc, const AIXmlDomTag* document, AIString* error = nullptr);

void writeTextFilter(const TextFilter& filter, AIXmlDomTag* parent);
void readNameList(const AIXmlDomTag* element, AIStringList& list);
void readTextFilters(const AIXmlDomTag* element, TextFilter* filters, int count);
// Throws AIStringException for a numeric limit or Exclude that is no number.
void readValueFilters(const AIXmlDomTag* element, ValueFilter* filters, int count);

#endif
