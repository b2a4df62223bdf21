/*
 * Moves diagram definitions and filters between a diagram file and a store, and adapts the project
 * model to that store interface. Reading goes from file to XML tree to temporaries, and only when
 * all items have been read are they added to the store under unique names. Saving lets the model
 * write its lists under the root element and puts the tree in place through AiSafeSave.
 * CYDiagramStore keeps no data of its own: its calls act directly on the model it refers to, which
 * must outlive it.
 */
#include "model/cy_diagramfile.h"

#include "ai_pathname.h"
#include "ai_safesave.h"
#include "ai_sysreason.h"
#include "ai_xmldom.h"
#include "ai_xmlwrite.h"
#include "model/castyardlog.h"
#include "model/cy_cumuldata.h"
#include "model/cy_projectxml.h"

#include <cstring>
#include <memory>
#include <vector>

namespace {

// A filter as read from the file; its key lines stay unparsed until the store takes them.
struct ReadFilter {
    AIString name;
    AIString lines;
};

// Every item into temporaries first: a broken one further down must not leave the good ones added.
void readItems(const AIXmlDomTag* root, std::vector<std::unique_ptr<AiGlDiagramDef>>& diagrams,
               std::vector<ReadFilter>& filters) {
    if (const AIXmlDomTag* list = root->findChildTag("AiGl2DXmlList", nullptr))
        for (AIXmlDomTag* item = list->findChildTag("AiGl2DXmlListItem", nullptr); item;
             item = list->findChildTag("AiGl2DXmlListItem", item)) {
            std::unique_ptr<AiGlDiagramDef> def(new AiGlDiagramDef);
            def->init();
            // A starting size, set before appearance.openFromXml so that what is read from the
            // item comes on top of it.
            aiSetIntPair(def->appearance.sizeX, def->appearance.sizeY, 500, 500);
            // Without a "Name" attribute the name stays as init() left it.
            if (const char* name = item->findAttribute("Name"))
                def->name = name;
            def->selData.openFromXml(item);
            def->view2D.openFromXml(item);
            // Has to come before isShown is reset below, or a value read from the file could mark
            // the diagram as shown again.
            def->appearance.openFromXml(item, -1);
            // Read diagrams open no window of their own.
            def->appearance.isShown = 0;
            diagrams.push_back(std::move(def));
        }
    if (const AIXmlDomTag* list = root->findChildTag("AiGlFilterXmlList", nullptr))
        for (AIXmlDomTag* item = list->findChildTag("AiGlFilterXmlListItem", nullptr); item;
             item = list->findChildTag("AiGlFilterXmlListItem", item)) {
            ReadFilter filter;
            if (const char* name = item->findAttribute("Name"))
                filter.name = name;
            item->getText(filter.lines);
            filters.push_back(filter);
        }
}

} // namespace

// Works in two phases. Up to the end of the try block only local temporaries are filled, so an
// AIStringException from an item can still refuse the whole file; after that the store is changed
// and no further result but Ok is possible. A null document counts as not parsed.
int cyReadDiagramDocument(AiDiagramStore& store, const AIXmlDomTag* document, AIString& error) {
    const AIXmlDomTag* root = document ? document->findChildTag(kCyDiagramFileRoot, nullptr) : nullptr;
    if (!root) {
        error = kCyDiagramFileError;
        return CYDiagramFileRead_NotParsed;
    }
    std::vector<std::unique_ptr<AiGlDiagramDef>> diagrams;
    std::vector<ReadFilter> filters;
    try {
        readItems(root, diagrams, filters);
    } catch (const AIStringException& e) {
        cyLog("AiDiaParent::openDiagramFile %s", e.getMessage());
        error = kCyDiagramFileError;
        return CYDiagramFileRead_Refused;
    }

    // Starts with the names already in the store and grows with each diagram added, so two
    // diagrams of the same name within the file are also kept apart. Blank names are not entered
    // and so do not count as taken.
    AiNameSet taken;
    for (int i = 0; i < store.diagramCount(); ++i)
        if (const AiGlDiagramDef* def = store.diagramAt(i))
            if (!def->name.isBlank())
                taken.insertItem(def->name, 0);
    for (std::unique_ptr<AiGlDiagramDef>& read : diagrams) {
        const AIString name = aiUniqueName(read->name, taken, "(%d)");
        AiGlDiagramDef* def = store.addDiagram();
        *def = *read;
        // Must follow the assignment above, which copies the name from the file over the new
        // definition.
        def->name = name;
        if (!name.isBlank())
            taken.insertItem(name, 0);
    }

    AiNameSet takenFilters;
    for (int i = 0; i < store.filterCount(); ++i)
        takenFilters.insertItem(store.filterName(i), 0);
    for (const ReadFilter& read : filters) {
        const AIString name = aiUniqueName(read.name, takenFilters, "(%d)");
        // The key lines are handed on as text. In CYDiagramStore they go through
        // cyParseDiagramFilter, where an unknown or missing key leaves defaults and does not
        // refuse the file.
        store.addFilter(name.text(), read.lines.text());
        takenFilters.insertItem(name, 0);
    }
    return CYDiagramFileRead_Ok;
}

int cyOpenDiagramFile(AiDiagramStore& store, const char* path, AIString& error) {
    AIString reason;
    std::unique_ptr<AIXmlDomTag> document(parseAIXmlDomFile(path, nullptr, cyLogXmlError, nullptr, &reason));
    // Called even when parsing gave no document, since it turns null into the NotParsed result and
    // the standard message. It assigns error, so the parser's reason can only be appended
    // afterwards.
    const int read = cyReadDiagramDocument(store, document.get(), error);
    if (!document && !reason.isBlank()) {
        error.append("\n");
        error.append(reason);
    }
    return read;
}

void cyWriteDiagramDocument(const CYCumulData& model, AIXmlDomTag& document) {
    model.writeDiagramsXml(document.addChildTag(kCyDiagramFileRoot, nullptr));
}

bool cySaveDiagramFile(const CYCumulData& model, const char* path, AIString& error) {
    AIXmlDomTag document;
    cyWriteDiagramDocument(model, document);
    AiSafeSave save;
    FILE* file = save.open(path);
    // If the file did not open, nothing is written and written is false; commit below is told so,
    // and a failed open, write or commit all end in the one error branch.
    const bool written = file && writeAIXmlDomObjectToStream(&document, file, path, nullptr, cyLogXmlError, nullptr);
    if (!save.commit(written)) {
        const AIString shown = aiPathDisplayText(path);
        cyLog("AiDiaParent::onSaveDiagramFile error: cannot write '%s'", shown.text());
        error.clear();
        error.appendFormat("Cannot write the diagram file '%s'", shown.text());
        const AIString reason = aiSystemReason(save.error());
        if (!reason.isBlank()) {
            error.append("\n");
            error.append(reason);
        }
        return false;
    }
    return true;
}

// ---- the project as the diagrams manager sees it ----------------------------------------------------------------

int CYDiagramStore::diagramCount() const {
    return static_cast<int>(m_model.m_diagrams.size());
}

AiGlDiagramDef* CYDiagramStore::diagramAt(int i) const {
    return m_model.diagramAt(i);
}

AiGlDiagramDef* CYDiagramStore::addDiagram() {
    return m_model.addDiagram();
}

void CYDiagramStore::removeDiagram(const AiGlDiagramDef* def) {
    CYDiagramDefList& list = m_model.m_diagrams;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == def) {
            // Destroys the definition, so def is dangling from here on. The erase also invalidates
            // the iterator, hence the immediate return.
            list.erase(it);
            return;
        }
}

int CYDiagramStore::filterCount() const {
    return static_cast<int>(m_model.m_filters.size());
}

AIString CYDiagramStore::filterName(int i) const {
    const CYDiaFilter* filter = cyFilterAt(m_model.m_filters, i);
    return filter ? filter->m_name : AIString();
}

// Takes the name as given, without checking whether another filter has it; null gives a blank
// name.
void CYDiagramStore::renameFilter(int i, const char* name) {
    if (CYDiaFilter* filter = cyFilterAt(m_model.m_filters, i))
        filter->m_name = name ? name : "";
}

AIString CYDiagramStore::filterLines(int i) const {
    AIString lines;
    if (const CYDiaFilter* filter = cyFilterAt(m_model.m_filters, i))
        filter->toTextLines(lines);
    return lines;
}

// Replaces the whole content and does not merge: keys absent from the lines end up inactive and
// empty, and null lines reset the filter. The name stays.
void CYDiagramStore::setFilterLines(int i, const char* lines) {
    if (CYDiaFilter* filter = cyFilterAt(m_model.m_filters, i))
        cyParseDiagramFilter(*filter, lines);
}

void CYDiagramStore::addFilter(const char* name, const char* lines) {
    cyParseDiagramFilter(*cyAddFilter(m_model.m_filters, name), lines);
}

// An index out of range becomes a null pointer, which cyRemoveFilter ignores. After a removal the
// later filters move down by one index.
void CYDiagramStore::removeFilter(int i) {
    cyRemoveFilter(m_model.m_filters, cyFilterAt(m_model.m_filters, i));
}

bool CYDiagramStore::filterKeys(AIString& keys) {
    return m_model.getFilterKeys(&keys);
}

Apperance& CYDiagramStore::managerAppearance() {
    return m_model.m_glBaseDialog;
}

void CYDiagramStore::markModified() {
    m_model.markDiagramsModified();
}

void CYDiagramStore::setDiaParent(DiaParentIfa* parent) {
    m_model.m_diaParent = parent;
}
