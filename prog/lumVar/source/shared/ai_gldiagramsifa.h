// The diagrams manager's two lists as their owners: the diagram definitions and the filters of a project, each with
// delete, append, clone, edit and rename acting on the project's store and on the open diagram windows; and the
// manager's geometry helpers. Shared by the programs' diagram managers.
#ifndef LUMVAR_SHARED_AI_GLDIAGRAMSIFA_H
#define LUMVAR_SHARED_AI_GLDIAGRAMSIFA_H

#include "ai_itemslist.h"
#include "ai_modaldialog.h"
#include "model/ai_diagramstore.h"

class AiDiaParent;

// The list operations that these owners leave alone.
class AiGlListInterfaceBase : public AiItemsListBoxInterface {
public:
    AiGlListInterfaceBase() : listBox(nullptr), manager(nullptr), frame(nullptr), store(nullptr) {}

    void itemSelected(int) override {}
    void appendMenuItems(wxMenu*, int) override {}
    void menuCommand(int, int) override {}
    void insertItem() override {}
    void replaceItem() override {}
    void pushDownItem() override {}
    void pushUpItem() override {}
    int reorderCount() override { return 0; }

    AiItemsListBox* listBox;
    wxWindow* manager;  // parent of the messages and dialogs
    AiDiaParent* frame; // parent of new diagram windows
    AiDiagramStore* store;

protected:
    // The list's selected row; -1 when none.
    int selectedRow() const;
};

class AiGlDiagrammsInterface : public AiGlListInterfaceBase {
public:
    // The named definitions only: a definition without a name is not listed.
    void getItems(wxArrayString& names, int& current) override;
    void deleteItem() override;
    void appendItem() override;
    void cloneItem() override;
    void editItem() override;
    void renameItem() override;

    // The definition the selected row shows; null when none.
    AiGlDiagramDef* selectedDiagram() const;
    // "Type item name" until the name is neither blank nor a diagram's; false on Cancel.
    bool askUniqueName(AIString& name, const AIString& proposal);
};

class AiGlFilterInterface : public AiGlListInterfaceBase {
public:
    AiGlFilterInterface() : dialogPlaced(false) {}

    void getItems(wxArrayString& names, int& current) override;
    void deleteItem() override;
    void appendItem() override;
    void cloneItem() override;
    void editItem() override;
    void renameItem() override;

    // Where the last filter dialog closed with OK.
    AiSizePos dialogPlace;
    bool dialogPlaced;

private:
    // The project's filter keys; false after "No filter in project!".
    bool filterKeys(AIString& keys);
    // The filter dialog over the lines; true after OK, the lines then edited.
    bool editLines(const AIString& keys, AIString& lines, const AIString& name);
};

// The manager's size, position and shown state into the record, and back: -1 leaves the toolkit's choice. The
// shown state is the caller's: GTK hides MDI children that are not the current page.
void aiStoreManagerGeometry(wxWindow* manager, bool shown, Apperance& record);
void aiRestoreManagerGeometry(wxWindow* manager, const Apperance& record);

#endif
