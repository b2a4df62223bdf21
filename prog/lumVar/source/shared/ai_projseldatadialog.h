// The dialog in which the user edits one diagram data item: the base rows (name, states, colour) and the rows of the
// item's kind, with name lists from the project's data provider and default item names. lumVar and hastRove number
// their kinds alike (0 Line2D, 1 Mean2D, 2 StdDev, 3 Line3D, 4 Area3D) and differ only in what AiProjSelDataProgram
// gives; each program supplies aiProjValueName with its item kinds.
#ifndef LUMVAR_SHARED_AI_PROJSELDATADIALOG_H
#define LUMVAR_SHARED_AI_PROJSELDATADIALOG_H

#include "ai_glseldatadialog.h"
#include "ai_stringlist.h"

#include <initializer_list>
#include <memory>
#include <vector>

class AiGlBaseProject;
class AiLabelCtrl;
class AiProjSelDataItemDialog;
class AiSelDataAll;

// The program's part of the dialog.
class AiProjSelDataProgram {
public:
    virtual ~AiProjSelDataProgram() = default;
    // The rows of a Line2D item below its four name rows.
    virtual void addLine2DRows(AiProjSelDataItemDialog& dialog, wxSizer* mainSizer, AiSelDataItem& item) const = 0;
    // The choices of a Line2D item's "Control Point" button.
    virtual void controlPointChoices(AiGlBaseProject* project, const AiSelDataItem& item, AIStringList& list) const = 0;
    // The choices of an Area3D item's "Set X", "Set Y" and "Set Z" buttons.
    virtual void areaPointChoices(AiGlBaseProject* project, const AiSelDataItem& item, AIStringList& list) const = 0;
    // The item's default name ("Undefined" for a blank result).
    virtual AIString defaultName(const AiSelDataItem& item) const = 0;
};

// The parts of a default name both programs build alike: Line2D "base comp. compare CP point (x,y)", Mean2D "type of
// ref", StdDev "std.dev. n type of ref", Line3D and Area3D the text privText[text3D]; "Undefined" for a blank result.
AIString aiProjItemDefaultName(const AiSelDataItem& item, int text3D);

// Edits the item in the dialog on a working copy, which OK copies back (the pick name kept); typeName titles the
// dialog. A Mean2D item is offered the diagram's Line2D names as references, a StdDev item its Mean2D names. False on
// Cancel, the item unchanged.
bool aiEditProjSelDataItem(AiSelDataItem& item, wxWindow* parent, AiSelDataAll* data, int nameEditable,
                           const char* typeName, const AiProjSelDataProgram& program);

class AiProjSelDataItemDialog : public AiSelDataItemDialog {
public:
    AiProjSelDataItemDialog(wxWindow* parent, const wxString& title, const AiProjSelDataProgram& program);

    // Before buildLayout; the provider is not owned and may be null.
    void setProject(AiGlBaseProject* project) { m_project = project; }
    AiGlBaseProject* project() const { return m_project; }
    void setReferenceCandidates(const AIStringList& names) { m_references = names; }

    void makeContent(wxSizer* mainSizer);
    void onItemButton(int id);
    // A name of the provider's lists for the target text; the field shows the choice.
    void chooseProjectName(AIString* target, AiLabelCtrl* field);
    bool hasDefaultName(int type) const;

    // For the program's rows: a new horizontal row, a "Type" row with a choice, and a list that lives as long as the
    // dialog (the choice controls keep a pointer to it).
    wxSizer* newRow(wxSizer* mainSizer);
    void addTypeRow(wxSizer* mainSizer, const char* name, int* value, const AIStringList* names);
    const AIStringList* keepList(std::initializer_list<const char*> names);
    const AIStringList* keepList(const AIStringList& names);

protected:
    void addKindControls(wxSizer* mainSizer) override { makeContent(mainSizer); }
    void kindButton(int id) override { onItemButton(id); }
    bool offersDefaultName(int type) override { return hasDefaultName(type); }

private:
    void addNameRow(wxSizer* mainSizer, int slot, int id, const char* label, const char* tip, AIString* text);
    void addExaggerationRow(wxSizer* mainSizer);
    // The single-choice dialog over the list into the target; an empty list tells the user so.
    void chooseInto(wxWindow* parent, const AIStringList& list, AIString* target, AiLabelCtrl* field);

    const AiProjSelDataProgram& m_program;
    AiGlBaseProject* m_project;
    AIStringList m_references;
    AIString* m_texts[5];     // area text, name texts 1 to 4 of the item; null where the kind has none
    AiLabelCtrl* m_fields[5]; // their name fields
    std::vector<std::unique_ptr<AIStringList>> m_lists;
};

#endif
