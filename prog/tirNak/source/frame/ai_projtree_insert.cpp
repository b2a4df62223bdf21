// Project tree commands that create items: a new item of a kind, a clone, items from a template project and
// prepared diagrams.
#include "frame/ai_projtree.h"

#include "ai_container.h"
#include "ai_inputdialogs.h"
#include "ai_msgdialog.h"
#include "ai_pathtext.h"
#include "ai_wxstring.h"
#include "ai_xmldom.h"
#include "axis/biaxis.h"
#include "bridge/bisegments.h"
#include "diagram/ai_diagramframe.h"
#include "edit/ai_choosers.h"
#include "edit/ai_editframe.h"
#include "frame/ai_frame.h"
#include "model/ai_seldata.h"
#include "model/baseitem_drawitem.h"
#include "model/tirnak_project.h"
#include "model/tn_log.h"

#include <wx/filedlg.h>

#include <memory>

namespace {

// Null until setAutoDiagramBuilder runs. As long as it is null, prepareDiagram builds nothing and
// logs a warning.
AiAutoDiagramBuilder s_diagramBuilder = nullptr;

// The position of a name is also the value that applyTypeChoice writes into the item, so the order
// of the names must follow the numbering of the axis types, segment types and drawing kinds. A
// null slot is not offered.
struct TypeChoice {
    const char* title;
    const char* names[4];
};

// The null fourth slot leaves three entries to choose from, so the answer lies between 0 and 2.
const TypeChoice kAxisChoice = {"Choose Axis Type",
                                {"Axis by IP Polygon", "Axis by individual elements ", "Axis by 3D Polygon", nullptr}};
const TypeChoice kSegmentChoice = {"Choose Segment Type", {"Precast Segment", "Cast in-situ", "AirGap", "WetJoint"}};
const TypeChoice kDrawItemChoice = {"Choose DrawItem Type",
                                    {"Cross-section Drawing", "Cross-section CP Table", "Segment", "Component"}};

// The index of the chosen entry; -1 on Cancel.
int chooseType(wxWindow* parent, const TypeChoice& choice) {
    AIStringList items;
    for (const char* name : choice.names)
        if (name)
            items.append(name, -1);
    const AIString current(choice.names[0]);
    AIString chosen;
    const wxString title = wxGetTranslation(choice.title);
    if (!chooseAiItem(parent, &chosen, &items, &current, title, title))
        return -1;
    // The dialog hands back a text, so the index is found by comparing it with the same
    // untranslated names that were offered: "AirGap" in kSegmentChoice gives 2. A text that
    // matches none of them ends like Cancel, with -1.
    for (int i = 0; i < 4; ++i)
        if (choice.names[i] && chosen == choice.names[i])
            return i;
    return -1;
}

// Null means that the kind needs no further question, and insertItem then creates the item without
// a type dialog.
const TypeChoice* typeChoiceOfKind(int kind) {
    switch (kind) {
        case ProjBaseItem_Axis:
            return &kAxisChoice;
        case ProjBaseItem_Segments:
            return &kSegmentChoice;
        case ProjBaseItem_DrawItem:
            return &kDrawItemChoice;
        default:
            return nullptr;
    }
}

// Acts on whichever content record the item carries. A choice of -1 leaves an axis or a segment
// record as it was created, while a drawing falls back to TNDrawItemType_CSSketch.
void applyTypeChoice(ProjBaseItem* item, int choice) {
    if (item->m_biAxis && choice >= 0)
        item->m_biAxis->setAxisType(choice);
    if (item->m_biSegments && choice >= 0)
        item->m_biSegments->m_segmentType = choice;
    if (item->m_biDrawItem) {
        item->m_biDrawItem->m_kind = choice >= 0 ? choice : TNDrawItemType_CSSketch;
        // The default parameters depend on the kind, so the kind has to be set first.
        item->m_biDrawItem->m_paramTable.setDrawItemDefaults(item->m_biDrawItem->m_kind);
    }
}

bool isDiagramType(int type) {
    return type == AiProjDataType_ViewGl2D || type == AiProjDataType_ViewGl3D;
}

// With the base "Dia2D Axis" and counter 1 the result is "Dia2D Axis (1)" in parentheses and
// "Dia2D Axis 1" without. The base stays unchanged, so callers can count on from it without piling
// up suffixes.
AIString numbered(const AIString& base, int counter, bool inParentheses) {
    AIString name = base;
    if (inParentheses)
        name.appendFormat(" (%d)", counter);
    else
        name.appendFormat(" %d", counter);
    return name;
}

// The content of the source item; a diagram built automatically may give up that mark.
void copyItemContent(wxWindow* parent, ProjBaseItem* target, const ProjBaseItem& source) {
    *target = source;
    AiSelDataAll* selection = target->m_selData;
    // An empty base name means that the diagram is not tied to an item, so there is nothing to
    // ask.
    if (!selection || selection->m_baseName.isEmpty())
        return;
    if (!askAiYesNo(parent, _("Discard 'Automatic Built' Attribute?"),
                    _("Reference diagram is 'automatic built'! Discard this attribute?")))
        return;
    // The tie consists of the base name, the variant index and the mark on the single entries. All
    // three are reset together, since a leftover would describe a diagram that is still half
    // automatic. If the user answers No, the copy stays tied to the same base item.
    selection->m_baseName.clear();
    selection->m_varIndex = -1;
    for (int i = 0; i < selection->m_count; ++i)
        selection->m_items[i]->m_fixedByBaseItem = 0;
}

ProjBaseItem* buildProjectDiagram(TirNakProject* project, ProjBaseItem* source, int dimension, int variant) {
    if (!project || !source)
        return nullptr;
    // Dimension 1 selects 2D and every other value 3D, the same split that prepareDiagram uses for
    // the folder and the name.
    return dimension == 1 ? project->newAutoDiagram2D(source, variant) : project->newAutoDiagram3D(source, variant);
}

void rebuildProjectDiagram(TirNakProject* project, ProjBaseItem* diagram) {
    if (project)
        project->rebuildAutoDiagram(diagram);
}

} // namespace

// Connects the tree and the diagram frames to the project's functions for building and rebuilding.
// It has to run before the first prepareDiagram, which finds no builder otherwise.
void aiInstallAutoDiagrams() {
    AiProjTree::setAutoDiagramBuilder(buildProjectDiagram);
    aiSetAutoDiagramRebuild(rebuildProjectDiagram);
}

void AiProjTree::setAutoDiagramBuilder(AiAutoDiagramBuilder builder) {
    s_diagramBuilder = builder;
}

// Gives a proposal for the name dialog and reserves nothing. A clone's proposal is not checked
// against the project: cloning "Axis" twice proposes "Axis Clone" both times.
AIString AiProjTree::proposeItemName(int type, const AiProjItemData* source) const {
    if (source) {
        AIString proposed = *source->m_name;
        proposed.append(" Clone");
        return proposed;
    }
    const int kind = aiProjKindOfType(type);
    const AIString base(kind >= 0 && kind < ProjBaseItem_Max ? aiProjDefaultItemName(kind) : "unknownItemType");
    AIString proposed = base;
    // Counts up to the first free name: with "Axis" and "Axis (1)" taken, the base "Axis" gives
    // "Axis (2)". Without a project the bare base is returned.
    for (int counter = 1; m_project && !m_project->isNameUnused(proposed); ++counter)
        proposed = numbered(base, counter, true);
    return proposed;
}

// Asks for the name and, where the kind has one, the type before anything is created, so a Cancel
// in either dialog leaves project and tree untouched. A null source means a new item, otherwise
// the item becomes a clone of the source.
AiProjItemData* AiProjTree::insertItem(int type, AiProjItemData* source) {
    if (!m_addressed.IsOk() || !m_project)
        return nullptr;
    const int kind = aiProjKindOfType(type);
    const AIString proposed = proposeItemName(type, source);
    AIString name;
    if (!aiEnterNewItemName(this, &name, proposed, m_project))
        return nullptr;
    int choice = -1;
    // A clone takes its type over with the source's content, so only a new item is asked for one.
    const TypeChoice* typeChoice = source ? nullptr : typeChoiceOfKind(kind);
    if (typeChoice) {
        choice = chooseType(this, *typeChoice);
        if (choice < 0)
            return nullptr;
    }
    AiProjItemData* created = createItemNode(type, source, name);
    if (!created)
        return nullptr;
    // The type must be in the item before editItem opens the editor on it.
    if (!source && created->m_item)
        applyTypeChoice(created->m_item, choice);
    editItem(created->GetId());
    if (AiEditFrame* frame = created->m_frame) {
        // A new item counts as unaccepted in its editor from the start. Diagrams are left out of
        // this.
        if (!isDiagramType(created->isType()))
            frame->setChanged(true);
        if (!source)
            frame->resetSizeStep();
    }
    ProjectFrame* projFrame = projectFrame();
    // The undo step is recorded only when an editor frame was opened for the item. It holds the
    // item's name, not its content.
    if (created->m_frame && created->m_item && projFrame && projFrame->isUndoActive()) {
        AIXmlDomTag holder;
        AIXmlDomTag* record = holder.addChildTag("ChangeTag", nullptr);
        record->addAttribute("Type", "AddItem");
        record->addChildTag("NameTag", nullptr)->addAttribute("Value", name.text());
        projFrame->appendUndoStep(record, "triggered by insert item in tree");
    }
    return created;
}

// Creates the project item and its tree node together and copies the source's content, if there is
// one. It moves m_addressed to the new node, so a caller that still needs the old position must
// save it beforehand.
AiProjItemData* AiProjTree::createItemNode(int type, AiProjItemData* source, const AIString& name) {
    AiProjItemData* at = getNodeData(m_addressed);
    // The root is refused because the new node would otherwise have to become its sibling.
    if (!at || !m_project || !aiProjIsItemNode(type) || at->isType() == AiProjDataType_Root)
        return nullptr;
    ProjBaseItem* item = m_project->appendProjItem(aiProjKindOfType(type));
    if (!item)
        return nullptr;
    item->m_name = name;
    AiProjItemData* node = new AiProjItemData(this, item);
    wxTreeItemId id;
    // On a folder the node becomes the first child; on an item it becomes the sibling directly
    // below that item.
    if (aiProjIsThemeFolder(at->isType()) || aiProjIsUserFolder(at->isType()))
        id = InsertItem(m_addressed, 0, toWxString(name), AiProjIcon_Item, AiProjIcon_Item, node);
    else
        id = InsertItem(GetItemParent(m_addressed), m_addressed, toWxString(name), AiProjIcon_Item, AiProjIcon_Item,
                        node);
    SelectItem(id);
    m_addressed = id;
    renameItems();
    notifyFrame();
    if (source && source->m_item) {
        // An open diagram frame first takes its working view into the item, so that the copy below
        // gets the view as it is now shown.
        if (source->m_frame)
            source->m_frame->preAcceptStep();
        copyItemContent(this, item, *source->m_item);
    }
    return node;
}

ProjBaseItem* AiProjTree::createClone(ProjBaseItem* source, const AIString& cloneName, bool accept) {
    if (!source) {
        aiLogMessage(TNLogLevel_Error, "Error: AiProjTree::createClone: !paItem");
        return nullptr;
    }
    // The node is looked up by name and not by pointer, so this relies on item names being unique
    // in the tree.
    return createClone(source->m_name, cloneName, accept);
}

ProjBaseItem* AiProjTree::createClone(const AIString& sourceName, const AIString& cloneName, bool accept) {
    AiProjItemData* source = findNodeByName(sourceName);
    if (!source) {
        aiLogMessage(TNLogLevel_Error, "Error: AiProjTree::createClone: !paProjItemData");
        return nullptr;
    }
    // Pending editor data reaches the clone only if it is stored in the source item before the
    // copy. With accept false the clone is made from the item as it stands.
    if (accept && source->m_frame && source->m_frame->isChanged())
        source->m_frame->acceptChangesConduct();
    // The clone lands at the top of the source's folder.
    m_addressed = GetItemParent(source->GetId());
    AIString name = cloneName;
    // A taken name gets a plain number: if "Pier" and "Pier 1" exist, the clone is called "Pier
    // 2". The names are looked up in the tree here, not in the project as proposeItemName does.
    for (int counter = 1; findNodeByName(name); ++counter)
        name = numbered(cloneName, counter, false);
    AiProjItemData* created = createItemNode(source->isType(), source, name);
    if (!created) {
        aiLogMessage(TNLogLevel_Error, "Error: AiProjTree::createClone: clone item '%s' can not be created!",
                     cloneName.text());
        return nullptr;
    }
    editItem(created->GetId());
    if (created->m_frame)
        created->m_frame->setChanged(true);
    return created->m_item;
}

// On the root this takes over the template's project settings; on a theme or user folder it copies
// chosen items of that folder's kind. Other nodes are ignored.
void AiProjTree::insertFromTemplate() {
    AiProjItemData* at = getNodeData(m_addressed);
    if (!at || !m_project)
        return;
    const int type = at->isType();
    if (type != AiProjDataType_Root && !aiProjIsThemeFolder(type) && !aiProjIsUserFolder(type))
        return;
    // Kept because createItemNode moves m_addressed with each inserted item.
    const wxTreeItemId folder = m_addressed;
    int filter = 0;
    const wxString path = selectAiFile(this, _("Choose a file to open template project"), wxEmptyString, m_templatePath,
                                       _("Project files (*.tnb)|*.tnb"), &filter, wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (path.empty())
        return;
    m_templatePath = path;

    // The template is outside input: it is read whole into a project of its own, freed on every path.
    std::unique_ptr<TirNakProject> templ(new TirNakProject);
    AIStringList lines;
    const AIString error =
        aiOpenContFromFile(&lines, aiPathBytes(path).text(), kTirNakProjectTag, kTirNakProjectTag, kTnContOpenName);
    AIString message;
    bool ok = false;
    if (!error.isEmpty()) {
        aiLogMessage(TNLogLevel_Error, "%s", error.text());
    } else {
        aiLogMessage(TNLogLevel_Info, "Interpret data to open project .. this might take a while!");
        ok = tnOpenProjectTakingLines(*templ, &lines, message);
    }
    // Catches both failures: a file that could not be read leaves ok false, just like content that
    // could not be interpreted. A message that comes with ok true is shown as a warning, and the
    // insert goes on.
    if (!ok) {
        aiLogMessage(TNLogLevel_Error, "Error: No valid TirNakProject within file %s", aiPathLogText(path).text());
        return;
    }
    if (!message.isBlank())
        showAiMessage(this, _("Warning on open project"), toWxString(message));

    if (type == AiProjDataType_Root) {
        // Pending settings are accepted before the assignment, so that they cannot be stored over
        // the template's values later. Afterwards the editor is reloaded to show the new values.
        if (at->m_frame)
            at->m_frame->acceptIfChanged();
        m_project->m_projSetting = templ->m_projSetting;
        if (at->m_frame)
            at->m_frame->reloadFromItem();
        notifyFrame();
        return;
    }
    const int kind = aiProjKindOfType(type);
    AIStringList names;
    templ->appendItemNames(&names, kind, true);
    if (!names.first()) {
        showAiMessage(this, _("Attention"), _("No valid item available"));
        return;
    }
    // The two lists run in parallel: the nth new name belongs to the nth template name. The loop
    // below ends with the shorter one.
    AIStringList newNames;
    AIStringList templateNames;
    if (!aiMultImportDialog(this, &newNames, &templateNames, &names, m_project))
        return;

    ProjectFrame* projFrame = projectFrame();
    // All inserted items share one undo step, with a NameTag for each.
    const bool recording = projFrame && projFrame->isUndoActive();
    AIXmlDomTag holder;
    AIXmlDomTag* record = holder.addChildTag("ChangeTag", nullptr);
    record->addAttribute("Type", "AddItem");
    int chosen = 0;
    int recorded = 0;
    AiProjItemData* last = nullptr;
    const AIStringListItem* newName = newNames.first();
    for (const AIStringListItem* name = templateNames.first(); name && newName;
         name = name->next, newName = newName->next) {
        // Counts the chosen pairs, including those whose item is not found. If two were chosen and
        // one is inserted, chosen is 2 and no editor opens.
        ++chosen;
        const ProjBaseItem* source = templ->getBaseItem(kind, name->text);
        if (!source)
            continue;
        // The first lands at the top of the folder, each further one right after the one before.
        m_addressed = last ? last->GetId() : folder;
        // Passed without a source because createItemNode expects a node of this tree, and the
        // template's items have none. The content is copied in the next step instead.
        AiProjItemData* created = createItemNode(aiProjItemNodeType(kind), nullptr, newName->text);
        if (!created)
            continue;
        copyItemContent(this, created->m_item, *source);
        last = created;
        if (recording) {
            record->addChildTag("NameTag", nullptr)->addAttribute("Value", newName->text.text());
            ++recorded;
        }
    }
    if (chosen == 1 && last) {
        editItem(last->GetId());
        if (last->m_frame && !isDiagramType(last->isType()))
            last->m_frame->setChanged(true);
    }
    // The count grows only while recording is true, which implies that projFrame is not null.
    if (recorded > 0)
        projFrame->appendUndoStep(record, "triggered by insert from template");
    // Runs once more because the call inside createItemNode came before the template content was
    // copied in.
    renameItems();
}

// Builds a diagram from the addressed item, puts it into the 2D or 3D diagram folder and opens it.
// The variant is passed on to the builder unchanged.
void AiProjTree::prepareDiagram(int dimension, int variant) {
    AiProjItemData* node = getNodeData(m_addressed);
    if (!node || !m_project || !aiProjIsItemNode(node->isType()))
        return;
    // The diagram is built from the item, so data still waiting in the editor would be missing
    // from it.
    if (node->m_frame && node->m_frame->isChanged()) {
        showAiMessage(this, _("Attention, accept first!"),
                      _("You must accept dialog data \nbefore preparing diagram!"));
        return;
    }
    const wxTreeItemId folder = getThemeFolder(dimension == 1 ? ProjBaseItem_ViewGl2D : ProjBaseItem_ViewGl3D);
    if (!folder.IsOk() || !node->m_item)
        return;
    ProjBaseItem* diagram = s_diagramBuilder ? s_diagramBuilder(m_project, node->m_item, dimension, variant) : nullptr;
    if (!diagram) {
        aiLogMessage(TNLogLevel_Warning, "AiProjTree::prepareDiagram: no diagram could be built from '%s'",
                     node->m_item->m_name.text());
        return;
    }
    AIString base(dimension == 1 ? "Dia2D " : "Dia3D ");
    base.append(node->m_item->m_name);
    AIString name = base;
    // If the project already has "Dia2D Axis", the next plan of "Axis" is called "Dia2D Axis (1)".
    for (int counter = 1; !m_project->isNameUnused(name); ++counter)
        name = numbered(base, counter, true);
    diagram->m_name = name;
    AiProjItemData* record = new AiProjItemData(this, diagram);
    // Prepared diagrams go to the end of their folder, whereas createItemNode inserts at the top.
    const wxTreeItemId id = AppendItem(folder, toWxString(name), AiProjIcon_Item, -1, record);
    SelectItem(id);
    m_addressed = id;
    renameItems();
    notifyFrame();
    // The first size before the first picture: the picture is made once, under the progress of the opening.
    editItem(id, true);
}
