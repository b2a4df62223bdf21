// Entries of automatically built diagrams.
#ifndef TIRNAK_MODEL_TN_AUTOENTRY_H
#define TIRNAK_MODEL_TN_AUTOENTRY_H

class AIString;
class AiSelDataAll;
class AiSelDataItem;

// Hue step between successive entries of one build.
const double kAutoEntryHueStep = 0.3;

// A new entry marked as made by the build, showing `ref`. In a rebuild (newBuild false) only when the name is
// free; null otherwise, and for an unknown kind.
AiSelDataItem* tnAppendAutoEntry(AiSelDataAll* list, const AIString& name, int viewState, int kind, const AIString& ref,
                                 bool newBuild);
// The entry's colour of that hue; nothing for a null entry.
void tnSetEntryHue(AiSelDataItem* entry, double hue);

#endif
