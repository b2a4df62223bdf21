/*
 * Keeps the project's components, time items and diagrams and passes changes on to the windows
 * that show them. The model owns components and diagrams through unique_ptr and hands out raw
 * pointers, which stay good until the object is removed or clear() runs. AddedComponents points
 * into the same component list, so the two have to change together. The state texts start from the
 * component that CompoAssemble names, and the GUI links are tested for null before use, so the
 * model also works with no window attached.
 */
#include "model/hr_data.h"

#include <algorithm>

#include "model/castyardlog.h"

HrvData::HrvData() : History(&m_noHistory), ViewBaseCompoXmlList(AIXML_DOM_TAG_NODE, nullptr) {
    // Both are looked up as component names, so getAssembleComponent and getVisualComponent return
    // null unless a component really bears that name.
    CompoAssemble = "unknown";
    CompoVisual = "all";
    ViewBaseCompoXmlList.setName("ViewBaseCompoXmlList");
}

HrvData::~HrvData() = default;

void HrvData::clear() {
    // These pointers are not owned, so they go before the components they point to are freed.
    AddedComponents.clear();
    m_components.clear();
    // Goes through the pointer, so an attached history is emptied too, not just the built-in
    // dummy.
    History->clear();
    Markers.clear();
    TimeList.clear();
    m_diagrams.clear();
    CompoAssemble = "unknown";
    CompoVisual = "all";
    m_nextDiagramId = 0;
    ImportFiles.clear();
    Settings.GlobalOffset.set(0.0, 0.0, 0.0);
    Settings.GlobalOffsetFlag = 0;
    ViewBaseCompoXmlList.deleteChildren();
}

void HrvData::notifyFrameChanged() {
    if (Frame)
        Frame->projectChanged(true, 0);
}

// The bits combine, and one window may answer to several: HRChange_Segments (2) refills the
// general pane and redraws the 3D view, while HRChange_Components (16) alone reaches only the
// diagram windows.
void HrvData::changed(int what) {
    if ((what & HRChange_Content) && Frame)
        Frame->projectChanged(true, 0);
    if ((what & HRChange_Segments) && GeneralPane)
        GeneralPane->onModelChanged(0);
    if ((what & (HRChange_Shown | HRChange_Segments | HRChange_Content | HRChange_Font)) && MainView)
        MainView->redraw();
    if ((what & (HRChange_Font | HRChange_Components)) && DiaParent)
        DiaParent->reloadByName(nullptr);
}

void HrvData::recordHistory(const char* title, const char* text) {
    History->addRecord(title, text);
}

int HrvData::removeComponent(AComponent* compo) {
    for (auto it = m_components.begin(); it != m_components.end(); ++it) {
        if (it->get() != compo)
            continue;
        // Must precede the erase below, which frees the component; a stale entry would also shift
        // the split in splitComponentTables.
        AddedComponents.erase(std::remove(AddedComponents.begin(), AddedComponents.end(), compo),
                              AddedComponents.end());
        m_components.erase(it);
        return 0;
    }
    return -1;
}

// Does not enter the component in AddedComponents; a caller that imports has to do that itself.
AComponent* HrvData::addComponent(std::unique_ptr<AComponent> compo) {
    m_components.push_back(std::move(compo));
    return m_components.back().get();
}

AComponent* HrvData::componentAt(int i) const {
    return i >= 0 && i < componentCount() ? m_components[static_cast<size_t>(i)].get() : nullptr;
}

AComponent* HrvData::findComponent(const char* name) const {
    for (const auto& c : m_components)
        if (c->Name == name)
            return c.get();
    return nullptr;
}

void HrvData::fillComponentTable(HRCompoTable& table) const {
    table.clear();
    for (const auto& c : m_components)
        table.push_back({c.get(), c->Name});
}

void HrvData::splitComponentTables(HRCompoTable& before, HRCompoTable& added) const {
    before.clear();
    added.clear();
    // Relies on the added components being the last entries: with 5 components and 2 added,
    // indexes 0 to 2 go to before, 3 and 4 to added.
    int firstAdded = componentCount() - static_cast<int>(AddedComponents.size());
    for (int i = 0; i < componentCount(); ++i) {
        AComponent* c = componentAt(i);
        (i < firstAdded ? before : added).push_back({c, c->Name});
    }
}

void HrvData::getCurrentStateText(AIString& text) const {
    const AComponent* c = getAssembleComponent();
    if (!c)
        return;
    text = hrStateDisplayName(c->State);
    // CurrSeqNo counts from 0 and the text from 1, so 2 is shown as 3.
    if (c->State == HRState_BuildSeq || c->State == HRState_Action)
        text.appendFormat("%d", c->CurrSeqNo + 1);
}

void HrvData::getNextStepText(AIString& text) const {
    const AComponent* c = getAssembleComponent();
    if (!c)
        return;
    text.clear();
    switch (c->State) {
        case HRState_Init:
        case HRState_AsCast:
        case HRState_ConfJoint:
        case HRState_SettingOut:
            // Depends on the state numbers following the order of the workflow.
            text = hrStateDisplayName(c->State + 1);
            break;
        case HRState_ConstrSeq:
        case HRState_Action:
            text = hrStateDisplayName(HRState_BuildSeq);
            // One step further, counted from 1: during the action of step 0 the next build
            // sequence is 2.
            text.appendFormat("%d", c->CurrSeqNo + 2);
            break;
        case HRState_BuildSeq:
            // With 4 build steps, CurrSeqNo 3 is the last and leads to Finished, while 2 leads to
            // action 3.
            if (c->CurrSeqNo + 1 == static_cast<int>(c->BuildSteps.size())) {
                text = hrStateDisplayName(HRState_Finished);
            } else {
                text = hrStateDisplayName(HRState_Action);
                text.appendFormat("%d", c->CurrSeqNo + 1);
            }
            break;
        default:
            text = "All done";
            break;
    }
}

// The pointer goes into the TimeList vector itself, so adding or removing items can invalidate it.
HRTimeHistItem* HrvData::findTimeItem(const char* name) {
    for (HRTimeHistItem& t : TimeList)
        if (t.Name == name)
            return &t;
    return nullptr;
}

void HrvData::listTimeItemNames(AIStringList& list) const {
    for (const HRTimeHistItem& t : TimeList)
        list.append(t.Name, 0);
}

AiGlDiagramDef* HrvData::newDiagram() {
    // The first id after clear() is 1, and ids of removed diagrams are not given out again before
    // the next clear().
    ++m_nextDiagramId;
    auto d = std::make_unique<AiGlDiagramDef>();
    // 2D: the diagram window picks its canvas by the kind, and without one it shows no diagram.
    d->init();
    d->id = m_nextDiagramId;
    aiSetIntPair(d->appearance.sizeX, d->appearance.sizeY, 500, 500);
    d->selData.project = this;
    m_diagrams.push_back(std::move(d));
    return m_diagrams.back().get();
}

AiGlDiagramDef* HrvData::getDiagramItem(int i) const {
    return i >= 0 && i < static_cast<int>(m_diagrams.size()) ? m_diagrams[static_cast<size_t>(i)].get() : nullptr;
}

void HrvData::removeDiagram(const AiGlDiagramDef* def) {
    for (auto it = m_diagrams.begin(); it != m_diagrams.end(); ++it)
        if (it->get() == def) {
            m_diagrams.erase(it);
            return;
        }
}

void HrvData::listDiagramNames(AIStringList& list) const {
    list.clear();
    // Unnamed diagrams are left out, so a position in this list need not match the index
    // getDiagramItem takes.
    for (const auto& d : m_diagrams)
        if (!d->name.isEmpty())
            list.append(d->name, 0);
}

void HrvData::setModified(bool modified, int reserved) {
    if (Frame)
        Frame->projectChanged(modified, reserved);
}

AiGlDiagramDef* HrvData::findDiagram(int id) {
    for (const auto& d : m_diagrams)
        if (d->id == id)
            return d.get();
    return nullptr;
}

AiGlDiagramDef* HrvData::findDiagramAlt(int id, int) {
    return findDiagram(id);
}

AComponent* findComponentInList(const std::vector<AComponent*>& list, const char* name) {
    for (AComponent* c : list)
        if (c && c->Name == name)
            return c;
    return nullptr;
}

void logLines(const AIStringList& lines) {
    // The text is passed as an argument, so a percent sign in it is not read as a format.
    for (AIStringListItem* item = lines.first(); item; item = item->next)
        cyLog("%s", item->text.text());
}
