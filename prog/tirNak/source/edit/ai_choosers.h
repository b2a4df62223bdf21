// Choosing the name of a project item, or of a part of one ("item|part"), from the names the project offers,
// and checking new item names: the text-entry loop of the tree's insert and rename, and the dialog that confirms
// or changes the names of items imported from a template project.
#ifndef TIRNAK_EDIT_AI_CHOOSERS_H
#define TIRNAK_EDIT_AI_CHOOSERS_H

#include "ai_grid.h"
#include "ai_modaldialog.h"
#include "ai_string.h"
#include "ai_stringlist.h"

class TirNakProject;
class AiGridCheckCellEditor;

// Every chooser shows the candidate names in the single-choice "Choose Name" dialog with the current name
// preselected: true with the chosen name in `name`, false on Cancel or without candidates.
bool aiChooseItemName(AIString* name, AIString current, TirNakProject* project, int kind);
bool aiChooseSubItemName(AIString* name, AIString current, TirNakProject* project, int kind, int mode, int flag);
bool aiChooseSubItemNameOf(AIString* name, AIString current, TirNakProject* project, int kind, const AIString& itemName,
                           int mode);
// The named station positions of the first axis bearing the item part of axisName (the text before '|').
bool aiChooseAxisPointName(AIString* name, AIString current, TirNakProject* project, const AIString& axisName);
bool aiChooseSegGroupPointName(AIString* name, AIString current, TirNakProject* project, const AIString& groupName);
bool aiChooseSegmentPointName(AIString* name, AIString current, TirNakProject* project, const AIString& itemName);
bool aiChooseBlockOrGroupName(AIString* name, AIString current, TirNakProject* project);
// First the types ("Segment", "SegBlock", "SegGroup", "Bridge"), then the names of the chosen types.
bool aiChooseTypedName(AIString* name, AIString current, TirNakProject* project);

// The candidate lists of the choosers, in their order.
void aiAxisPointNames(AIStringList* list, TirNakProject* project, const AIString& axisName);
void aiBlockOrGroupNames(AIStringList* list, TirNakProject* project);
// typeMask: 1 segments, 2 segment blocks, 4 segment groups, 8 bridges.
void aiTypedNames(AIStringList* list, TirNakProject* project, int typeMask);

// Asks for a new item name until it is not blank, unused by every item and free of '|': true with the trimmed
// name in `name`, false when the user cancels.
bool aiEnterNewItemName(wxWindow* parent, AIString* name, AIString proposed, TirNakProject* project);

// The message of a new name that cannot be taken; null for a good one. The name is trimmed.
const char* aiNewNameProblem(const AIString& name, TirNakProject* project);

// Colours the re-names of the import grid (grey: not inserted, green: good, red: blank, in use, '|' or equal
// to another inserted re-name) and collects one message per problem; true when every inserted row passes.
bool aiCheckNewNames(AiGrid* grid, TirNakProject* project, AIStringList* messages);

class AiMultImportDialog : public AiModalDialogBase {
public:
    AiMultImportDialog(wxWindow* parent, AIStringList* newNames, AIStringList* templateNames,
                       const AIStringList* importNames, TirNakProject* project);
    void createControls(wxSizer* mainSizer) override;
    // Refused while a re-name fails its check; otherwise the inserted rows go to the output lists.
    bool acceptDialog() override;
    void gridChanged(const char* gridName) override;
    AiGrid* getGrid() const { return m_grid; }

private:
    AIStringList* m_newNames;
    AIStringList* m_templateNames;
    const AIStringList* m_importNames;
    TirNakProject* m_project;
    AiGrid* m_grid;
    AiGridCheckCellEditor* m_checkEditor;
};

// Shows the dialog for the import names. The output lists are emptied first; true when after the dialog the
// new names hold a line (so Cancel gives false); false at once without a list of new names.
bool aiMultImportDialog(wxWindow* parent, AIStringList* newNames, AIStringList* templateNames,
                        const AIStringList* importNames, TirNakProject* project);

#endif
