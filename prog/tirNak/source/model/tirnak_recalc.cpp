// Recalculation in type order: the project values from the Params items, the marks that follow a change, the
// full and the incremental pass, and the standalone project behind a bridge's list of report positions.
#include "model/tirnak_project.h"

#include "ai_progress.h"
#include "model/baseitem_params.h"
#include "model/tn_log.h"

#include <vector>

namespace {

const char* const kSeparatorLine = "=================================================";

// The counts held in names are not carried over: each name is counted once into counts, whatever
// its own number was.
void addNameCounts(TNNameSet& counts, const TNNameSet& names) {
    tnForEachInOrder(names, [&counts](const AIString& name, int) { aiCountName(&counts, name); });
}

// True when a non-blank name is in both sets; walks the smaller one.
bool shareName(const TNNameSet& a, const TNNameSet& b) {
    const TNNameSet& walk = a.count <= b.count ? a : b;
    const TNNameSet& search = a.count <= b.count ? b : a;
    bool found = false;
    tnForEachInOrder(walk, [&](const AIString& name, int) {
        if (!found && !name.isBlank() && tnTreeContains(search, name))
            found = true;
    });
    return found;
}

} // namespace

// Can turn an item Outdated but never back to valid: one that is already Outdated or in Error
// keeps its state. A null record marks the item without looking at its dependencies. Otherwise one
// altered item that it names, or one changed parameter that it uses, is enough.
int ProjBaseItem::checkDependState(const TNChangeRecord* record) {
    if (m_validState == BIValidState_Error || m_validState == BIValidState_Outdated)
        return m_validState;
    if (!record) {
        m_validState = BIValidState_Outdated;
        return m_validState;
    }
    for (const AIStringListItem* line = record->m_alteredItems.first(); line; line = line->next) {
        if (!line->text.isBlank() && tnTreeContains(m_dependItems, line->text)) {
            m_validState = BIValidState_Outdated;
            return m_validState;
        }
    }
    if (shareName(record->m_changedParams, m_dependParams)) {
        m_validState = BIValidState_Outdated;
        return m_validState;
    }
    return m_validState;
}

// belowType is exclusive. A name that belongs to no item below that type does not count against
// the result; a null set gives false, an empty one true.
bool TirNakProject::checkDependItemsValid(const TNNameSet* names, int belowType) const {
    if (!names)
        return false;
    if (belowType > ProjBaseItem_Max)
        belowType = ProjBaseItem_Max;
    for (int type = 0; type < belowType; ++type)
        for (TNProjItemNode* node = m_itemLists[type].m_head; node; node = node->m_next)
            if (node->m_item->m_validState != BIValidState_Valid && tnTreeContains(*names, node->m_item->m_name))
                return false;
    return true;
}

// Collects the values of the Params items in list order into m_paramTrees. m_validParamValueTree
// is set as the last step, so when an item has no values or cannot be added, the early return
// leaves a partly filled tree that does not count as valid.
void TirNakProject::rebuildParamTrees() {
    aiLogMessage(TNLogLevel_Info, "TirNakProject::rebuildParamTrees");
    m_paramTrees.clearAndInvalidate();
    for (TNProjItemNode* node = m_itemLists[ProjBaseItem_Params].m_head; node; node = node->m_next) {
        ProjBaseItem* item = node->m_item;
        if (!item->m_biParams) {
            aiLogMessage(TNLogLevel_Error, "TirNakProject::rebuildParamTrees !item->m_biParams");
            return;
        }
        if (!item->m_biParams->appendParamsToParamValueTree(&m_paramTrees, item->m_name)) {
            aiLogMessage(TNLogLevel_Error, "TirNakProject::rebuildParamTrees error on constructing ParamValueTree");
            return;
        }
    }
    m_paramTrees.m_validParamValueTree = true;
}

// With all set, the items are calculated whatever their state and the change record is left as it
// was. Otherwise Params items run first, their values are compared with the previous ones, and
// items of higher types are calculated when flagged, not valid or reached by a change. The types
// must run in ascending order, since an item depends on lower types.
void TirNakProject::preCalcProject(bool all, AIProgress* progress) {
    aiLogMessage(TNLogLevel_Info, "TirNakProject::preCalcProject");
    if (!all)
        m_changeRecord.m_alteredItems.clear();
    long long total = 0;
    for (int type = ProjBaseItem_Params; type < ProjBaseItem_Max; ++type)
        total += m_itemLists[type].m_count;
    long long done = 0;

    for (TNProjItemNode* node = m_itemLists[ProjBaseItem_Params].m_head; node; node = node->m_next) {
        ProjBaseItem* item = node->m_item;
        if (all || item->getRecalc() || item->m_validState != BIValidState_Valid)
            item->preCalc(this);
        // The answer is ignored here, so a Cancel does not break off the pass between items.
        aiProgressAdvance(progress, ++done, total);
    }

    if (all) {
        rebuildParamTrees();
    } else {
        // The old values move aside whole; the rebuild starts from an empty tree anyway.
        m_prevParamTrees.swapWith(m_paramTrees);
        // A rebuild that broke off leaves some values behind; a comparison with those would
        // mislead, so it is made against an empty tree instead.
        if (!m_prevParamTrees.m_validParamValueTree)
            m_prevParamTrees.clearAndInvalidate();
        rebuildParamTrees();
        m_changeRecord.diff(m_paramTrees, m_prevParamTrees);
    }

    for (int type = ProjBaseItem_Axis; type < ProjBaseItem_Max; ++type) {
        for (TNProjItemNode* node = m_itemLists[type].m_head; node; node = node->m_next) {
            ProjBaseItem* item = node->m_item;
            aiProgressAdvance(progress, ++done, total);
            if (all) {
                item->preCalc(this);
                continue;
            }
            // The check comes first so that an item hit by a change is no longer valid when the
            // condition is tested. Its name then joins the altered items and reaches its own users
            // further on: if A was calculated, B naming A and C naming B follow in the same pass.
            item->checkDependState(&m_changeRecord);
            if (item->getRecalc() || item->m_validState != BIValidState_Valid) {
                item->preCalc(this);
                m_changeRecord.m_alteredItems.append(item->m_name, -1);
            }
        }
    }
    tellChanged(TNProjectChange_Content);
}

// Calculates at once what uses the given item, directly or through other items; the item itself is
// not looked up and may already have been removed. The search starts at the type above the given
// one and leaves the diagram types out.
void TirNakProject::recalcUsersOf(const AIString& name, int type) {
    if (name.isBlank() || type < 0 || type >= ProjBaseItem_Max)
        return;
    aiLogMessage(TNLogLevel_Info, "TirNakProject::recalcUsersOf '%s'", name.text());
    m_changeRecord.m_alteredItems.clear();
    m_changeRecord.m_alteredItems.append(name, -1);
    const bool params = type == ProjBaseItem_Params;
    if (params) {
        // The values of a removed Params item are gone from the project values.
        m_prevParamTrees.copyFrom(m_paramTrees);
        rebuildParamTrees();
        m_changeRecord.diff(m_paramTrees, m_prevParamTrees);
    }
    for (int next = type + 1; next <= ProjBaseItem_Drawings; ++next)
        for (TNProjItemNode* node = m_itemLists[next].m_head; node; node = node->m_next) {
            ProjBaseItem* item = node->m_item;
            // Outside the Params case no comparison was made, so m_changedParams may still hold an
            // earlier one and must not be read.
            bool uses = params && shareName(m_changeRecord.m_changedParams, item->m_dependParams);
            for (const AIStringListItem* line = m_changeRecord.m_alteredItems.first(); line && !uses; line = line->next)
                uses = !line->text.isBlank() && tnTreeContains(item->m_dependItems, line->text);
            if (!uses)
                continue;
            item->setRecalc(true);
            item->preCalc(this);
            m_changeRecord.m_alteredItems.append(item->m_name, -1);
        }
    tellChanged(TNProjectChange_Content);
}

// Marks without calculating. The first altered name is the edited item; each item found not valid
// is added to the list, so the mark passes on to that item's users in higher types. Items that
// were Outdated or in Error before pass it on too.
void TirNakProject::inUpToDateSuccessingItems(ProjBaseItem* item, int type) {
    aiLogMessage(TNLogLevel_Info, "TirNakProject::inUpToDateSuccessingItems with item type '%s' named '%s'",
                 tnItemTypeTag(type), item ? item->m_name.text() : "");
    if (!item || type < 0 || type >= ProjBaseItem_Max)
        return;
    if (type == ProjBaseItem_Params) {
        m_prevParamTrees.copyFrom(m_paramTrees);
        rebuildParamTrees();
        m_changeRecord.diff(m_paramTrees, m_prevParamTrees);
    } else {
        item->setRecalc(true);
    }
    m_changeRecord.m_alteredItems.clear();
    m_changeRecord.m_alteredItems.append(item->m_name, -1);
    // Diagram items are left alone.
    for (int next = type + 1; next <= ProjBaseItem_Drawings; ++next)
        for (TNProjItemNode* node = m_itemLists[next].m_head; node; node = node->m_next)
            if (node->m_item->checkDependState(&m_changeRecord) != BIValidState_Valid)
                m_changeRecord.m_alteredItems.append(node->m_item->m_name, -1);
}

void TirNakProject::markItemEdited(ProjBaseItem* item) {
    if (!item)
        return;
    tellChanged(TNProjectChange_Content);
    switch (item->m_itemType) {
        // A change to an item of these types leaves the state of the other items as it is.
        case ProjBaseItem_Transfer:
        case ProjBaseItem_DataTable:
        case ProjBaseItem_Drawings:
        case ProjBaseItem_ViewGl2D:
        case ProjBaseItem_ViewGl3D:
            return;
        default:
            inUpToDateSuccessingItems(item, item->m_itemType);
    }
}

// The calculation comes before the marking: for a Params item markItemEdited rebuilds the project
// values, and preCalcProject keeps the same order.
void TirNakProject::recalcEditedItem(ProjBaseItem* item) {
    if (!item)
        return;
    item->setRecalc(true);
    item->preCalc(this);
    markItemEdited(item);
}

// Walks the dependencies from the given items, following valid items too, so that a failed item
// behind a valid one is still found. The names go into two groups, as in "Outdated: 'A', 'B'
// (Calculate > Update). In error: 'C' (see the Error tab)."; with nothing to tell the text is
// empty.
AIString TirNakProject::invalidItemsText(const ProjBaseItem* const* items, int count) const {
    // Everything reachable through the dependency sets; names are unique across the project.
    TNNameSet seen;
    std::vector<const ProjBaseItem*> pending;
    for (int i = 0; i < count; ++i)
        if (items[i] && !tnTreeContains(seen, items[i]->m_name)) {
            // Names are entered in seen when they are queued, not when they are taken out. This
            // keeps an item shared by several others from being queued twice, and ends the walk
            // even if dependencies form a ring.
            aiCountName(&seen, items[i]->m_name);
            pending.push_back(items[i]);
        }
    while (!pending.empty()) {
        const ProjBaseItem* item = pending.back();
        pending.pop_back();
        tnForEachInOrder(item->m_dependItems, [&](const AIString& name, int) {
            if (name.isBlank() || tnTreeContains(seen, name))
                return;
            aiCountName(&seen, name);
            if (const ProjBaseItem* next = getBaseItemByName(name))
                pending.push_back(next);
        });
    }
    AIString outdated, failed;
    for (int type = 0; type < ProjBaseItem_Max; ++type)
        for (TNProjItemNode* node = m_itemLists[type].m_head; node; node = node->m_next) {
            const ProjBaseItem* item = node->m_item;
            if (item->m_validState == BIValidState_Valid || !tnTreeContains(seen, item->m_name))
                continue;
            AIString& names = item->m_validState == BIValidState_Outdated ? outdated : failed;
            if (!names.isEmpty())
                names.append(", ");
            names.append('\'');
            names.append(item->m_name);
            names.append('\'');
        }
    AIString text;
    if (!outdated.isEmpty()) {
        text.append("Outdated: ");
        text.append(outdated);
        text.append(" (Calculate > Update).");
    }
    if (!failed.isEmpty()) {
        if (!text.isEmpty())
            text.append(' ');
        text.append("In error: ");
        text.append(failed);
        text.append(" (see the Error tab).");
    }
    return text;
}

void TirNakProject::setRecalcAll(bool recalc) {
    for (TNProjItemList& list : m_itemLists)
        for (TNProjItemNode* node = list.m_head; node; node = node->m_next)
            node->m_item->setRecalc(recalc);
}

// The null record marks without a look at dependencies; an axis in Error stays in Error.
void TirNakProject::setAllAxesOutdated() {
    for (TNProjItemNode* node = m_itemLists[ProjBaseItem_Axis].m_head; node; node = node->m_next)
        node->m_item->checkDependState(nullptr);
}

// The last two blocks print m_changeRecord as it stands, and they can stem from different
// operations: recalcUsersOf renews the parameters only for a Params item.
void TirNakProject::logDependContent() const {
    aiLogMessage(TNLogLevel_Info, "TirNakProject::logDependContent start");
    for (int type = 0; type <= ProjBaseItem_Drawings; ++type) {
        aiLogMessage(TNLogLevel_Info, "%s", kSeparatorLine);
        aiLogMessage(TNLogLevel_Info, "logDependContent for '%s'", tnItemTypeTag(type));
        aiLogMessage(TNLogLevel_Info, "%s", kSeparatorLine);
        for (TNProjItemNode* node = m_itemLists[type].m_head; node; node = node->m_next) {
            const ProjBaseItem* item = node->m_item;
            aiLogMessage(TNLogLevel_Info, "PROJBASEITEM: CountIte %d CountVar %d Name: '%s'", item->m_dependItems.count,
                         item->m_dependVars.count, item->m_name.text());
            tnForEachInOrder(item->m_dependItems,
                             [](const AIString& name, int) { aiLogMessage(TNLogLevel_Info, "Ite: %s", name.text()); });
            tnForEachInOrder(item->m_dependVars,
                             [](const AIString& name, int) { aiLogMessage(TNLogLevel_Info, "Var: %s", name.text()); });
            tnForEachInOrder(item->m_dependParams, [](const AIString& name, int uses) {
                aiLogMessage(TNLogLevel_Info, "Occur: count %d name %s", uses, name.text());
            });
        }
    }
    aiLogMessage(TNLogLevel_Info, "%s", kSeparatorLine);
    aiLogMessage(TNLogLevel_Info, "Altered ItemsList");
    aiLogMessage(TNLogLevel_Info, "%s", kSeparatorLine);
    for (const AIStringListItem* line = m_changeRecord.m_alteredItems.first(); line; line = line->next)
        aiLogMessage(TNLogLevel_Info, "%s", line->text.text());
    aiLogMessage(TNLogLevel_Info, "%s", kSeparatorLine);
    aiLogMessage(TNLogLevel_Info, "Altered Params");
    aiLogMessage(TNLogLevel_Info, "%s", kSeparatorLine);
    tnForEachInOrder(m_changeRecord.m_changedParams,
                     [](const AIString& name, int) { aiLogMessage(TNLogLevel_Info, "%s", name.text()); });
    aiLogMessage(TNLogLevel_Info, "TirNakProject::logDependContent done");
}

// Builds a separate project with the given bridge and what it depends on, calculated in full; this
// project is not changed. Gives null unless the item is a valid one of type Bridges. The caller
// owns the result.
TirNakProject* TirNakProject::preCalcProjectFull(const ProjBaseItem* bridge) const {
    if (!bridge || bridge->m_itemType != ProjBaseItem_Bridges || bridge->m_validState != BIValidState_Valid)
        return nullptr;
    TirNakProject* full = new TirNakProject;
    full->m_projSetting = m_projSetting;

    auto copyItem = [full](const ProjBaseItem* from) {
        ProjBaseItem* to = full->appendProjItem(from->m_itemType);
        if (!to)
            return;
        *to = *from;
        // Dependencies are held by name, so the copy has to carry the same name to be found in the
        // new project.
        to->m_name = from->m_name;
    };

    copyItem(bridge);
    TNNameSet needed;
    addNameCounts(needed, bridge->m_dependItems);
    // Downwards through the types: what an item names can only be of a lower type.
    for (int type = ProjBaseItem_SegGroup; type >= ProjBaseItem_Axis; --type) {
        for (TNProjItemNode* node = m_itemLists[type].m_head; node; node = node->m_next) {
            if (!tnTreeContains(needed, node->m_item->m_name))
                continue;
            copyItem(node->m_item);
            addNameCounts(needed, node->m_item->m_dependItems);
        }
    }
    // Params items are copied whether named or not, since their values are used by parameter name
    // and needed holds item names.
    for (TNProjItemNode* node = m_itemLists[ProjBaseItem_Params].m_head; node; node = node->m_next)
        copyItem(node->m_item);

    // A first pass up to the segment groups gives every item the content of the items below it; segments
    // and segment groups synchronise their entries with the items they name here once they carry entries.
    for (TNProjItemNode* node = full->m_itemLists[ProjBaseItem_Params].m_head; node; node = node->m_next)
        node->m_item->preCalc(full);
    full->rebuildParamTrees();
    for (int type = ProjBaseItem_Axis; type <= ProjBaseItem_SegGroup; ++type)
        for (TNProjItemNode* node = full->m_itemLists[type].m_head; node; node = node->m_next)
            node->m_item->preCalc(full);

    // The second pass runs with the entries filled by the first, and is the one that calculates
    // the bridge.
    full->preCalcProject(true);
    return full;
}
