/*
 * Writes a project to its XML file and reads it back. Saving streams the small parts as trees
 * built for the purpose and lets the components write themselves one after another, with the
 * progress able to stop it in between. Opening goes the other way in two stages: openFromXml has
 * readProject fill a scratch HrvData, and takeOverFrom moves the result into the open project once
 * the reading has succeeded. A failed or cancelled open therefore leaves the project as it was.
 * Stored view bases are kept in memory as XML tags, so they are copied in and out of the file
 * without being interpreted.
 */
#include "ai_apphooks.h"
#include "ai_progress.h"
#include "ai_xmldom.h"
#include "ai_xmlwrite.h"
#include "model/ai_diagramstore.h"
#include "model/cy_xmlpoint.h"
#include "model/hr_data.h"
#include "model/hr_xmlio.h"

#include <cstdio>
#include <cstring>

namespace {

// readProject compares this as text with the file's Version attribute, and a difference gives a
// note while the reading goes on. kGuiVersion is written beside it but not compared there.
constexpr const char* kDataVersion = "2.01";
constexpr const char* kGuiVersion = "1.33";
constexpr const char* kBaseTag = "TazuHastRove";

// Turns a null text() into an empty string, since the result goes into attributes and %s
// arguments, which need a real string.
const char* textOf(const AIString& s) {
    return s.text() ? s.text() : "";
}

// Collects what the open writes into the history, so that a failed open leaves the project's history alone.
class HistoryBuffer : public AiHistory {
public:
    void addRecord(const char* action, const char* remark) override {
        Records.emplace_back(AIString(action ? action : ""), AIString(remark ? remark : ""));
    }
    void clear() override {
        Text.clear();
        Records.clear();
    }
    void setText(const AIString& text) override { Text = text; }
    AIString text() const override { return Text; }

    AIString Text;
    std::vector<std::pair<AIString, AIString>> Records;
};

void writeDisplInfo(AIXmlDomTag* parent, const char* name, const HRDisplayInfo& info) {
    AIXmlDomTag* t = parent->addChildTag(name, nullptr);
    t->addAttribute("Day", info.Day);
    t->addAttribute("Name", textOf(info.Name));
}

// A missing parent or tag leaves info as the caller set it. During an open those are the values
// copied from the project that is still open.
void readDisplInfo(const AIXmlDomTag* parent, const char* name, HRDisplayInfo& info) {
    const AIXmlDomTag* t = parent ? parent->findChildTag(name, nullptr) : nullptr;
    if (!t)
        return;
    hrReadInt(t, "Day", info.Day);
    hrReadText(t, "Name", info.Name);
}

} // namespace

// The texts are attribute names in the file and their order is that of ViewToggles. Renaming one
// makes files saved before lose that toggle on reading; moving one ties a stored value to another
// switch.
const char* viewToggleKeyName(int i) {
    static const char* const names[kHRViewToggleCount] = {
        "NGL_View_ContPo", "NGL_View_GlobPo", "NGL_View_MeanPo", "NGL_View_CPName", "NGL_View_SeName",
        "NGL_View_CrosSe", "NGL_View_ShimPo", "NGL_View_SecCen", "NGL_View_SegSys", "NGL_View_AxisSy",
        "NGL_View_TopoPo", "NGL_View_Marker", "NGL_View_DifAct"};
    return i >= 0 && i < kHRViewToggleCount ? names[i] : "unknown";
}

const char* viewToggleToolTip(int i) {
    // One entry shorter than the key names: the last toggle has no tip and gives "unknown", like
    // an index out of range.
    static const char* const tips[kHRViewToggleCount - 1] = {"Show control points",
                                                             "Show global points and lines",
                                                             "Show mean points",
                                                             "Show point names",
                                                             "Show segment names",
                                                             "Show cross-sections",
                                                             "Show shimming positions",
                                                             "Show segment center line",
                                                             "Show segment system",
                                                             "Show axis system",
                                                             "Show position hints for cross-sections",
                                                             "Show marker positions"};
    return i >= 0 && i < kHRViewToggleCount - 1 ? tips[i] : "unknown";
}

// ---- camera ------------------------------------------------------------------------------------------------------

void writePanShotXml(AIXmlDomTag* parent, const AiPanShotView3D& view) {
    AIXmlDomTag* shot = parent->addChildTag("AiGCPanShotView3D", nullptr);
    shot->addAttribute("Name", textOf(view.name));
    shot->addAttribute("glTransLength", view.glTransLength, 1);
    shot->addAttribute("zNearFar", view.zNearFar, 1);
    cyWriteXyzXml(shot, "AiCenPos3D", view.cenPos);
    char name[32];
    // The three camera directions become child tags with their index in the name, AiCamView3DDir0
    // to AiCamView3DDir2, so the buffer of 32 has room to spare.
    for (int i = 0; i < 3; ++i) {
        std::snprintf(name, sizeof name, "AiCamView3DDir%d", i);
        cyWriteXyzXml(shot, name, view.camViewDir[i]);
    }
}

void writeCameraXml(AIXmlDomTag* element, const AiViewParam3D& camera) {
    camera.saveToXml(element, AiViewParamXml_HastRove);
    // The shared writer leaves blank slots out, which moves every later view up a slot on reading: write them all
    // up to the last named one.
    AIXmlDomTag* all = element->findChildTag("AllMemPanShot", nullptr);
    if (!all)
        return;
    // The shots written by saveToXml are thrown away and rebuilt by slot. With slots 0 and 2 named
    // and slot 1 blank, last becomes 2 and three shots are written, the middle one with an empty
    // name, so slot 2 is still slot 2 after reading.
    all->deleteChildren();
    // Stays at -1 when no slot is named; the writing loop then does nothing and AllMemPanShot is
    // left empty.
    int last = -1;
    for (int i = 0; i < kAiMemViewCount; ++i)
        if (!camera.memView[i].name.isBlank())
            last = i;
    for (int i = 0; i <= last; ++i) {
        // Works on a copy because the camera is const and a name that counts as blank is written
        // as a plain empty string.
        AiPanShotView3D view = camera.memView[i];
        if (view.name.isBlank())
            view.name = "";
        writePanShotXml(all, view);
    }
}

void readCameraXml(const AIXmlDomTag* element, AiViewParam3D& camera) {
    if (!element)
        return;
    // AIStringException of the shared reader becomes the file's error with the element named.
    AiViewParam3D read = camera;
    try {
        read.openFromXml(element, AiViewParamXml_HastRove);
    } catch (const AIStringException& e) {
        // The getter names the element and attribute of the value, which may lie below this element.
        throw HRXmlError(e.getMessage());
    }
    // Reached after a complete read. A throw above leaves the caller's camera untouched, because
    // the values went into the copy.
    camera = read;
}

// ---- markers and time list ---------------------------------------------------------------------------------------

void HrvData::readMarker(const AIXmlDomTag* element, HRMarker& m) {
    hrReadText(element, "Name", m.Name);
    hrReadText(element, "Comment", m.Comment);
    const char* type = hrReadText(element, "Type");
    // Def is the fallback for a type text that matches none of the other names. Such a marker also
    // skips its Link values, because the switch below goes by the type found here.
    m.Type = HRMarkerType_Def;
    for (int t = HRMarkerType_Linked; t <= HRMarkerType_JointFace; ++t)
        if (std::strcmp(type, hrMarkerTypeName(t)) == 0)
            m.Type = t;
    hrReadInt(element, "Visible", m.Visible);
    hrReadInt(element, "Red", m.Red);
    hrReadInt(element, "Green", m.Green);
    hrReadInt(element, "Blue", m.Blue);
    hrReadPoint(element, m.Pos);
    // A marker without a Link tag keeps its type and leaves the link fields as they were.
    const AIXmlDomTag* link = element->findChildTag("Link", nullptr);
    if (!link)
        return;
    switch (m.Type) {
        case HRMarkerType_Linked:
            hrReadText(link, "Compo", m.Compo);
            hrReadText(link, "Seg", m.Seg);
            hrReadText(link, "Cp", m.Cp);
            break;
        case HRMarkerType_TimeList:
            hrReadText(link, "RefName", m.RefName);
            break;
        case HRMarkerType_JointFace:
            hrReadText(link, "Compo", m.Compo);
            hrReadText(link, "Seg", m.Seg);
            hrReadInt(link, "StEn", m.StEn);
            // Brings the side down to 0 or 1, so a 7 in the file becomes 1.
            m.StEn = m.StEn != 0 ? 1 : 0;
            hrReadInt(link, "RefSys", m.RefSys);
            break;
        default:
            break;
    }
}

// Empties the list before looking at the element, so a file without markers gives an empty list
// and not the former one. Notes on a Count that disagrees with the tags go to message.
void HrvData::readMarkers(const AIXmlDomTag* element, AIString* message) {
    Markers.clear();
    if (!element)
        return;
    int count = 0;
    hrReadInt(element, "Count", count);
    count = hrCheckedCount(count, hrCountChildren(element, "MItem"), element, "Count", "MItem", message);
    // The array gets its full size before the reading, so at() has an entry for every i below
    // count.
    Markers.setCount(count);
    int i = 0;
    // Stops at whichever ends first, the MItem tags or the count. Without the test on count, at()
    // would return null for a surplus tag and the dereference would fail.
    for (AIXmlDomTag* t = element->findChildTag("MItem", nullptr); t && i < count;
         t = element->findChildTag("MItem", t))
        readMarker(t, *Markers.at(i++));
}

void HrvData::saveMarkersToXml(AIXmlDomTag* base) const {
    AIXmlDomTag* tag = base->addChildTag("Marker", nullptr);
    tag->addAttribute("Count", Markers.count());
    for (int i = 0; i < Markers.count(); ++i) {
        const HRMarker& m = *Markers.at(i);
        AIXmlDomTag* t = tag->addChildTag("MItem", nullptr);
        t->addAttribute("Name", textOf(m.Name));
        t->addAttribute("Comment", textOf(m.Comment));
        // A type outside 0 to 3 is written as Def, which is also what readMarker makes of an
        // unknown text.
        t->addAttribute("Type", m.Type >= 0 && m.Type <= 3 ? hrMarkerTypeName(m.Type) : "Def");
        t->addAttribute("Visible", m.Visible);
        t->addAttribute("Red", m.Red);
        t->addAttribute("Green", m.Green);
        t->addAttribute("Blue", m.Blue);
        hrWritePoint(t, m.Pos);
        // The Link tag carries just the fields that belong to the type, and readMarker picks them
        // by the same type. A new link field has to be added in both places.
        if (m.Type == HRMarkerType_Linked) {
            AIXmlDomTag* l = t->addChildTag("Link", nullptr);
            l->addAttribute("Compo", textOf(m.Compo));
            l->addAttribute("Seg", textOf(m.Seg));
            l->addAttribute("Cp", textOf(m.Cp));
        } else if (m.Type == HRMarkerType_TimeList) {
            t->addChildTag("Link", nullptr)->addAttribute("RefName", textOf(m.RefName));
        } else if (m.Type == HRMarkerType_JointFace) {
            AIXmlDomTag* l = t->addChildTag("Link", nullptr);
            l->addAttribute("Compo", textOf(m.Compo));
            l->addAttribute("Seg", textOf(m.Seg));
            l->addAttribute("StEn", m.StEn);
            l->addAttribute("RefSys", m.RefSys);
        }
    }
}

// Replaces the whole list, and a missing element leaves it empty. For each item the stated Count
// is reconciled with the Stage tags found before room is made for the stages.
void HrvData::readTimeList(const AIXmlDomTag* element, AIString* message) {
    TimeList.clear();
    if (!element)
        return;
    for (AIXmlDomTag* t = element->findChildTag("TimeHistItem", nullptr); t;
         t = element->findChildTag("TimeHistItem", t)) {
        // Made anew for each tag, so that a value missing in one item is not filled with that of
        // the item before.
        HRTimeHistItem item;
        hrReadText(t, "Name", item.Name);
        int count = 0;
        hrReadInt(t, "Count", count);
        count = hrCheckedCount(count, hrCountChildren(t, "Stage"), t, "Count", "Stage", message);
        item.setStageCount(count);
        int i = 0;
        for (AIXmlDomTag* s = t->findChildTag("Stage", nullptr); s && i < count; s = t->findChildTag("Stage", s)) {
            // The index stays inside Stages because setStageCount has just sized it to count and
            // the loop ends at that number.
            HRTimeStage& stage = item.Stages[static_cast<size_t>(i++)];
            hrReadInt(s, "Day", stage.Day);
            hrReadText(s, "Name", stage.Name);
            hrReadPoint(s, stage.Values);
        }
        TimeList.push_back(item);
    }
}

// ---- diagrams ----------------------------------------------------------------------------------------------------

void HrvData::saveDiagramLists(AIXmlDomTag* base) const {
    // The id of a diagram is not written here; readDiagramLists hands out new ones.
    AIXmlDomTag* list = base->addChildTag("AiGl2DXmlList", nullptr);
    for (const auto& d : m_diagrams) {
        AIXmlDomTag* item = list->addChildTag("AiGl2DXmlListItem", nullptr);
        item->addAttribute("Name", textOf(d->name));
        d->selData.saveToXml(item);
        d->view2D.saveToXml(item);
        d->appearance.saveToXml(item, -1);
    }
    writeFilterList(Filters, base);
}

// Adds the diagrams of the file to those already here. With replaceFilters the file's filters take
// the place of the present ones, otherwise they are merged by name. An AIStringException gives
// false with its text in message.
bool HrvData::readDiagramLists(const AIXmlDomTag* base, AIString* message, bool replaceFilters) {
    if (!base)
        return false;
    // Read everything aside first: a fault part-way adds nothing.
    std::vector<std::unique_ptr<AiGlDiagramDef>> read;
    HRFilterList filters;
    AiNameSet names; // a tree: every name of a large file may clash
    // Starts with the names in use, so that a diagram read from the file gets a name differing
    // from those of the project as well as from those read before it.
    for (const auto& d : m_diagrams)
        if (!d->name.isEmpty())
            names.insertItem(d->name, 0);
    try {
        if (const AIXmlDomTag* list = base->findChildTag("AiGl2DXmlList", nullptr))
            for (AIXmlDomTag* item = list->findChildTag("AiGl2DXmlListItem", nullptr); item;
                 item = list->findChildTag("AiGl2DXmlListItem", item)) {
                auto d = std::make_unique<AiGlDiagramDef>();
                d->init(); // 2D: the files do not carry the kind
                aiSetIntPair(d->appearance.sizeX, d->appearance.sizeY, 500, 500);
                d->name = aiUniqueName(hrReadText(item, "Name"), names, " (%d)");
                names.insertItem(d->name, 0);
                // Points to the object that does the reading. During an open that is the scratch
                // project, so takeOverFrom has to set it again.
                d->selData.project = this;
                d->selData.openFromXml(item);
                d->view2D.openFromXml(item);
                d->appearance.openFromXml(item, -1);
                read.push_back(std::move(d));
            }
        readFilterList(filters, base->findChildTag("AiGlFilterXmlList", nullptr));
    } catch (const AIStringException& e) {
        if (message)
            message->appendFormat("%s\n", e.getMessage());
        return false;
    }
    for (auto& d : read) {
        // Numbers are given out after everything has been read, so a failed read uses up none.
        // With m_nextDiagramId at 4, two new diagrams get 5 and 6.
        d->id = ++m_nextDiagramId;
        m_diagrams.push_back(std::move(d));
    }
    if (replaceFilters) {
        Filters = std::move(filters);
        return true;
    }
    // On a name clash the project wins: with filter A here and A and B in the file, A stays as it
    // is, B is added and one note is written. The clash does not make the call fail.
    for (int i = 0; i < filters.count(); ++i) {
        const HRFilter* f = filters.at(i);
        if (Filters.find(f->Name.text())) {
            if (message)
                message->appendFormat("Filter '%s' exists already: the project's filter is kept\n", textOf(f->Name));
            continue;
        }
        *Filters.add(f->Name.text()) = *f;
    }
    return true;
}

// ---- stored view bases -------------------------------------------------------------------------------------------

namespace {

// Runs through the whole list instead of stopping at the first hit, so among entries of the same
// name the last one counts, for storing and restoring alike. A null name finds nothing.
AIXmlDomTag* lastViewBase(const AIXmlDomTag& list, const char* name) {
    AIXmlDomTag* found = nullptr;
    for (AIXmlDomTag* t = list.findChildTag("ViewBaseCompoXml", nullptr); t;
         t = list.findChildTag("ViewBaseCompoXml", t))
        if (name && std::strcmp(hrReadText(t, "Name"), name) == 0)
            found = t;
    return found;
}

} // namespace

// Adds to names without clearing it and returns how many were added. Entries without a name are
// skipped and not counted.
int HrvData::listViewBases(AIStringList& names) const {
    int n = 0;
    for (AIXmlDomTag* t = ViewBaseCompoXmlList.findChildTag("ViewBaseCompoXml", nullptr); t;
         t = ViewBaseCompoXmlList.findChildTag("ViewBaseCompoXml", t))
        if (*hrReadText(t, "Name")) {
            names.append(hrReadText(t, "Name"), 0);
            ++n;
        }
    return n;
}

void HrvData::storeViewBase(const char* name) {
    // A view base of that name is written anew in its place.
    AIXmlDomTag* old = lastViewBase(ViewBaseCompoXmlList, name);
    // The new tag goes in front of the old one's next sibling and the old one is deleted
    // afterwards, so storing B in A, B, C keeps that order. The sibling must be read while old
    // still exists. Without an old entry the tag goes to the end.
    AIXmlDomTag* t = ViewBaseCompoXmlList.addChildTag("ViewBaseCompoXml", old ? old->nextSibling : nullptr);
    delete old;
    // The old entry is already gone here, so name must not point into its attributes.
    t->addAttribute("Name", name ? name : "");
    writeDisplInfo(t, "DisplInfoBase", DisplInfoBase);
    writeDisplInfo(t, "DisplInfoCompare", DisplInfoCompare);
    t->addAttribute("NGL_View_DifAct", ViewBaseDifAct);
    // One ViewBase per component, tied to it by name alone: a component renamed later no longer
    // finds its stored view.
    for (const auto& c : m_components) {
        AIXmlDomTag* v = t->addChildTag("ViewBase", nullptr);
        v->addAttribute("Name", textOf(c->Name));
        c->ViewInfo.writeToXml(v);
    }
}

// Brings back the display infos and the view of the components still known by name. Stored views
// of components that are gone are skipped, and components without a stored view keep their present
// one. False means that no entry has this name.
bool HrvData::restoreViewBase(const char* name) {
    const AIXmlDomTag* t = lastViewBase(ViewBaseCompoXmlList, name);
    if (!t)
        return false;
    try {
        readDisplInfo(t, "DisplInfoBase", DisplInfoBase);
        readDisplInfo(t, "DisplInfoCompare", DisplInfoCompare);
        hrReadInt(t, "NGL_View_DifAct", ViewBaseDifAct);
        for (AIXmlDomTag* v = t->findChildTag("ViewBase", nullptr); v; v = t->findChildTag("ViewBase", v))
            if (AComponent* c = findComponent(hrReadText(v, "Name")))
                c->ViewInfo.readFromXml(v);
    } catch (const HRXmlError& e) {
        // A faulty value ends the restoring with a log entry. What was read before it stays in
        // effect and the result is still true.
        aiLog("HrvData::restoreViewBase: %s", e.Message.text());
    }
    return true;
}

bool HrvData::deleteViewBase(const char* name) {
    for (AIXmlDomTag* t = ViewBaseCompoXmlList.findChildTag("ViewBaseCompoXml", nullptr); t;
         t = ViewBaseCompoXmlList.findChildTag("ViewBaseCompoXml", t))
        if (name && std::strcmp(hrReadText(t, "Name"), name) == 0) {
            // The search has to end here, because the next findChildTag would start from the
            // deleted tag.
            delete t;
            return true;
        }
    return false;
}

// ---- the project -------------------------------------------------------------------------------------------------

bool HrvData::saveToXml(AIXmlStreamWriter& xml, bool compact, AIProgress* progress) const {
    // False means that the progress stopped the work or that a component could not be written. xml
    // may hold part of a project by then, so the caller must not take it for a finished file.
    if (!aiProgressStep(progress, "Writing the project"))
        return false;
    // Attributes belong to the start tag of the base element and so have to come before the first
    // child is written.
    xml.attribute("Version", kDataVersion);
    xml.attribute("GUIVersion", kGuiVersion);
    // The small parts are built as trees of their own; the components go to the writer a segment at a time.
    aiXmlWriteElements(xml, [&](AIXmlDomTag* base) {
        AIXmlDomTag* files = base->addChildTag("ImportFNameList", nullptr);
        for (const AIStringListItem* f = ImportFiles.first(); f; f = f->next)
            files->addChildTag("FileName", nullptr)->addAttribute("Name", textOf(f->text));
        AIXmlDomTag* settings = base->addChildTag("Settings", nullptr);
        settings->addAttribute("NumberOfDigits", Settings.NumberOfDigits);
        settings->addAttribute("TypeOfUnits", Settings.TypeOfUnits);
        // There is no attribute for the flag: readProject sets it to 1 when it finds the
        // GlobalOffset tag, so writing the tag with the flag at 0 would switch the offset on after
        // reopening.
        if (Settings.GlobalOffsetFlag == 1)
            hrWritePointChild(settings, "GlobalOffset", Settings.GlobalOffset);
        AIXmlDomTag* history = base->addChildTag("History", nullptr);
        // Written as the reader takes it back (trimmed), so that opening and saving a project keeps its bytes.
        AIString historyText = History->text();
        historyText.trim();
        if (!historyText.isBlank())
            history->addText(historyText.text());
        writeCameraXml(base->addChildTag("MainPPGL", nullptr), MainPPGL);
        AIXmlDomTag* sw = base->addChildTag("ViewBase", nullptr)->addChildTag("ViewSwitch", nullptr);
        for (int i = 0; i < kHRViewToggleCount; ++i)
            sw->addAttribute(viewToggleKeyName(i), ViewToggles[i]);
        sw->addAttribute("ExagFacDiff", ExagFacDiff);
        saveMarkersToXml(base);
        AIXmlDomTag* times = base->addChildTag("TimeHistContainer", nullptr);
        for (const HRTimeHistItem& item : TimeList) {
            AIXmlDomTag* t = times->addChildTag("TimeHistItem", nullptr);
            t->addAttribute("Name", textOf(item.Name));
            t->addAttribute("Count", item.Count());
            for (const HRTimeStage& s : item.Stages) {
                AIXmlDomTag* st = t->addChildTag("Stage", nullptr);
                st->addAttribute("Day", s.Day);
                st->addAttribute("Name", textOf(s.Name));
                hrWritePoint(st, s.Values);
            }
        }
        writeDisplInfo(base, "DisplInfoBase", DisplInfoBase);
        writeDisplInfo(base, "DisplInfoCompare", DisplInfoCompare);
    });
    if (!aiProgressStep(progress, "Writing the segments"))
        return false;
    long long segments = 0; // in all components, for the watcher
    for (const auto& c : m_components)
        segments += c->segmentCount();
    // Passed by address through all components together with the total, so that of two components
    // with 30 and 20 segments the second can go on from 30 of 50 instead of starting again.
    long long written = 0;
    for (const auto& c : m_components)
        if (!c->writeToXml(xml, compact, progress, &written, segments))
            return false;
    // A second batch, behind the components. readProject looks its parts up by tag name, so it
    // does not depend on this order.
    aiXmlWriteElements(xml, [&](AIXmlDomTag* base) {
        DiagramAppearance.saveToXml(base->addChildTag("GlBaseDialog", nullptr), -1);
        saveDiagramLists(base);
        AIXmlDomTag* current = base->addChildTag("CurrCompo", nullptr);
        current->addAttribute("CompoAssemble", textOf(CompoAssemble));
        current->addAttribute("CompoVisual", textOf(CompoVisual));
    });
    // The stored view bases go out as the tree they are kept in.
    xml.copy(&ViewBaseCompoXmlList);
    return true;
}

// Reads the file into a scratch project and replaces the open one at the very end. Errors and
// notes are appended to message and give false; after a cancel during reading the notes are
// dropped, since the user asked for the stop. beforeTakeOver runs when the reading has succeeded
// and nothing of the open project has changed yet, which is the last chance to see the old data.
bool HrvData::openFromXml(const AIXmlDomTag* base, AIString& message, bool compact, AIProgress* progress,
                          const std::function<void()>& beforeTakeOver) {
    if (!base) {
        message.appendFormat("Critical error: missing xml baseTag named '%s'", kBaseTag);
        return false;
    }
    HrvData scratch;
    HistoryBuffer history;
    scratch.History = &history;
    // What the file may leave out keeps this project's values.
    scratch.Settings = Settings;
    scratch.MainPPGL = MainPPGL;
    scratch.ExagFacDiff = ExagFacDiff;
    for (int i = 0; i < kHRViewToggleCount; ++i)
        scratch.ViewToggles[i] = ViewToggles[i];
    scratch.DisplInfoBase = DisplInfoBase;
    scratch.DisplInfoCompare = DisplInfoCompare;
    scratch.DiagramAppearance = DiagramAppearance;
    scratch.clear();
    AIString notes;
    try {
        if (!scratch.readProject(base, notes, compact, progress)) {
            // readProject gives false for a cancel as well as for unreadable diagram lists; the
            // notes are passed on just for the latter.
            if (!aiProgressCancelled(progress))
                message.append(notes);
            return false;
        }
    } catch (const HRXmlError& e) {
        // The notes go in front of the error, so the user reads them in the order in which they
        // arose.
        message.append(notes);
        message.append(e.Message);
        message.append("\n");
        return false;
    } catch (const AIStringException& e) {
        message.append(notes);
        message.appendFormat("%s\n", e.getMessage());
        return false;
    }
    // Detaches the buffer, which now holds what the reading recorded and is played back into the
    // real history below.
    scratch.History = &m_noHistory;
    // From here the open project is replaced: a Cancel still on its way is taken now, later ones are refused.
    if (!aiProgressFinishing(progress))
        return false;
    if (beforeTakeOver)
        beforeTakeOver();
    takeOverFrom(scratch);
    // The text is set first because setText replaces, while addRecord adds to what is there.
    History->setText(history.Text);
    for (const auto& r : history.Records)
        History->addRecord(r.first.text(), r.second.text());
    message.append(notes);
    return true;
}

// Meant to run on the scratch object: values go straight into the members, with no way back after
// a fault. Members must hold their defaults beforehand, since parts missing in the file leave them
// alone. Faults leave as HRXmlError or AIStringException, and false stands for a cancel or
// unreadable diagram lists.
bool HrvData::readProject(const AIXmlDomTag* base, AIString& message, bool compact, AIProgress* progress) {
    const char* version = base->findAttribute("Version");
    // An exact text comparison, so "2.1" counts as different from "2.01". A missing Version is
    // reported as an empty one.
    if (!version || std::strcmp(version, kDataVersion) != 0)
        message.appendFormat("Attention: loaded Project Version '%s' differs from current Version '%s'!\n",
                             version ? version : "", kDataVersion);
    if (const AIXmlDomTag* files = base->findChildTag("ImportFNameList", nullptr))
        for (AIXmlDomTag* f = files->findChildTag("FileName", nullptr); f; f = files->findChildTag("FileName", f))
            if (!AIString(hrReadText(f, "Name")).isBlank())
                ImportFiles.append(hrReadText(f, "Name"), -1);
    if (const AIXmlDomTag* s = base->findChildTag("Settings", nullptr)) {
        hrReadInt(s, "NumberOfDigits", Settings.NumberOfDigits);
        hrReadInt(s, "TypeOfUnits", Settings.TypeOfUnits);
        // The offset is taken back before looking for the tag. Otherwise a file with Settings but
        // without an offset would inherit that of the open project.
        Settings.GlobalOffset.set(0.0, 0.0, 0.0);
        Settings.GlobalOffsetFlag = 0;
        if (const AIXmlDomTag* g = s->findChildTag("GlobalOffset", nullptr)) {
            Settings.GlobalOffsetFlag = 1;
            hrReadPoint(g, Settings.GlobalOffset);
        }
    }
    // Project-wide values that each component starts from; they are copied in before its own
    // readFromXml runs.
    HRMiscInfo defaults;
    if (const AIXmlDomTag* misc = base->findChildTag("MiscInfo", nullptr))
        defaults.readFromXml(misc);
    if (const AIXmlDomTag* h = base->findChildTag("History", nullptr)) {
        AIString text;
        h->getText(text);
        History->setText(text);
    }
    readCameraXml(base->findChildTag("MainPPGL", nullptr), MainPPGL);
    if (const AIXmlDomTag* vb = base->findChildTag("ViewBase", nullptr))
        if (const AIXmlDomTag* sw = vb->findChildTag("ViewSwitch", nullptr)) {
            for (int i = 0; i < kHRViewToggleCount; ++i)
                hrReadInt(sw, viewToggleKeyName(i), ViewToggles[i]);
            hrReadInt(sw, "ExagFacDiff", ExagFacDiff);
        }
    readMarkers(base->findChildTag("Marker", nullptr), &message);
    readTimeList(base->findChildTag("TimeHistContainer", nullptr), &message);
    readDisplInfo(base, "DisplInfoBase", DisplInfoBase);
    readDisplInfo(base, "DisplInfoCompare", DisplInfoCompare);
    long long segments = 0; // in all components, for the watcher
    if (progress)
        for (AIXmlDomTag* b = base->findChildTag("Bridge", nullptr); b; b = base->findChildTag("Bridge", b)) {
            // Segments may stand inside a Segments tag or directly under Bridge; both are counted.
            // The total is needed for the progress alone, hence the counting is skipped without
            // one.
            const AIXmlDomTag* segs = b->findChildTag("Segments", nullptr);
            segments += hrCountChildren(segs ? segs : b, "Segment");
        }
    long long read = 0;
    for (AIXmlDomTag* b = base->findChildTag("Bridge", nullptr); b; b = base->findChildTag("Bridge", b)) {
        auto compo = std::make_unique<AComponent>();
        compo->MiscInfo = defaults;
        AIString why;
        const bool ok = compo->readFromXml(b, why, compact, progress, &read, segments);
        // The cancel is checked before ok, otherwise a component broken off half-way would be
        // reported as left out.
        if (aiProgressCancelled(progress))
            return false;
        if (!ok) {
            // A component without segments would break every view and step: it is left out, the reason kept.
            message.appendFormat("Component '%s' left out: %s\n", hrReadText(b, "Name"), why.text() ? why.text() : "");
            continue;
        }
        // A component that was read well can have notes too, and they are passed on.
        message.append(why);
        AddedComponents.push_back(addComponent(std::move(compo)));
    }
    try {
        DiagramAppearance.openFromXml(base->findChildTag("GlBaseDialog", nullptr), -1);
    } catch (const AIStringException& e) {
        throw HRXmlError(e.getMessage());
    }
    if (!readDiagramLists(base, &message, true))
        return false;
    // Asked just when the flag is 0, so an offset given in the file is not replaced. When
    // makeGlobalOffset reports one, the user is warned that the coordinates may be off.
    if (Settings.GlobalOffsetFlag == 0 && makeGlobalOffset()) {
        aiLog("HrvData::openFromXml Warning: globalOffset is reset! Data might be invalid!");
        message.append("Warning: globalOffset is reset! This is probably due to a bug in versions until 'V 0.95 GUI "
                       "0.99d'\n");
        message.append("Warning: Data might be invalid!\n");
        message.append("Please contact TAZU in case of any questions!\n");
    }
    // Has to come after components and time list, because the markers refer to them by name.
    updateMarkerLinks();
    // A stored choice is accepted if a component of that name was really read; one that was left
    // out falls back to these texts. A saved "all" normally names no component and so comes back
    // through the fallback.
    CompoAssemble = "unknown";
    CompoVisual = "all";
    if (const AIXmlDomTag* cur = base->findChildTag("CurrCompo", nullptr)) {
        if (findComponent(hrReadText(cur, "CompoAssemble")))
            CompoAssemble = hrReadText(cur, "CompoAssemble");
        if (findComponent(hrReadText(cur, "CompoVisual")))
            CompoVisual = hrReadText(cur, "CompoVisual");
    }
    if (const AIXmlDomTag* list = base->findChildTag("ViewBaseCompoXmlList", nullptr))
        for (AIXmlDomTag* t = list->findChildTag("ViewBaseCompoXml", nullptr); t;
             t = list->findChildTag("ViewBaseCompoXml", t)) {
            try {
                // Copies, because the tree under base belongs to the caller. One entry that cannot
                // be copied is logged and the others still go in.
                ViewBaseCompoXmlList.appendChildAsCopyOfTag(t);
            } catch (const AIXmlException&) {
                aiLog("HrvData::saveToXml exception with baseTag->appendChildAsCopyOfTag( &m_viewBaseCompoXmlList )");
            }
        }
    return true;
}

// Empties this project and moves the data of other into it. History stays out of it and is handled
// by openFromXml afterwards. A new project member has to be added here, or it is lost on every
// open.
void HrvData::takeOverFrom(HrvData& other) {
    clear();
    m_components = std::move(other.m_components);
    AddedComponents = std::move(other.AddedComponents);
    // A moved-from container has no guaranteed content, so it is emptied explicitly before other
    // is destroyed.
    other.m_components.clear();
    other.AddedComponents.clear();
    Markers.copyFrom(other.Markers);
    TimeList = std::move(other.TimeList);
    m_diagrams = std::move(other.m_diagrams);
    other.m_diagrams.clear();
    // The diagrams still point to the scratch project, which ends with openFromXml; without this
    // they would be left with a dangling pointer.
    for (auto& d : m_diagrams)
        d->selData.project = this;
    // Goes along with the diagrams, so that the next new diagram does not get an id already in
    // use.
    m_nextDiagramId = other.m_nextDiagramId;
    ImportFiles = other.ImportFiles;
    // The engine belongs to the running project and not to the file, so its pointer is kept across
    // the copy of the settings.
    GuiRelTestEngIFA* engine = Settings.RelTestEngine;
    Settings = other.Settings;
    Settings.RelTestEngine = engine;
    Filters = std::move(other.Filters);
    ViewBaseCompoXmlList.deleteChildren();
    for (AIXmlDomTag* t = other.ViewBaseCompoXmlList.firstChild; t; t = t->nextSibling)
        ViewBaseCompoXmlList.appendChildAsCopyOfTag(t);
    CompoAssemble = other.CompoAssemble;
    CompoVisual = other.CompoVisual;
    MainPPGL = other.MainPPGL;
    ExagFacDiff = other.ExagFacDiff;
    for (int i = 0; i < kHRViewToggleCount; ++i)
        ViewToggles[i] = other.ViewToggles[i];
    DisplInfoBase = other.DisplInfoBase;
    DisplInfoCompare = other.DisplInfoCompare;
    DiagramAppearance = other.DiagramAppearance;
}

const char* getDataVersionText() {
    return kDataVersion;
}

const char* getGuiVersionText() {
    return kGuiVersion;
}
