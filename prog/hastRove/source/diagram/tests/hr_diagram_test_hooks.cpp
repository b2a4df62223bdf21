// The item editor's stand-in for the diagram tests until hastRove's item dialog comes: editing changes nothing.
#include "ai_glseldata.h"

bool AiSelDataItem::editByDialog(wxWindow*, AiSelDataAll*, int) {
    return false;
}
