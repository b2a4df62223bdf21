// The project file's content: root attributes and elements in the order written, and the reader that rebuilds
// bridges and casting sequences from the embedded transfer text before it takes the project's own state.
#include "model/cy_projectxml.h"

#include "ai_progress.h"
#include "ai_stringbuffer.h"
#include "ai_stringlist.h"
#include "ai_viewparam3d.h"
#include "ai_xmldeletelater.h"
#include "ai_xmldom.h"
#include "ai_xmlwrite.h"
#include "model/castyardlog.h"
#include "model/cy_cumuldata.h"
#include "model/cy_recordxml.h"
#include "model/cy_segmentxml.h"
#include "model/cy_segstate.h"
#include "model/cy_transfer.h"
#include "model/cy_transferahead.h"
#include "model/cy_xmlpoint.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// saveToXml writes this text as "Version" and openFromXml compares it with the file's. A
// difference is reported, but the file is still read.
const char* cyGetDataVersion() {
    return "D4.6";
}

// Serves as the parser's error callback. A message longer than the buffer is cut to 1023
// characters; context may be null or an AIString that is to keep a message.
void cyLogXmlError(void* context, const char* format, ...) {
    char buffer[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof(buffer), format, args);
    va_end(args);
    // The finished text goes through "%s", so a percent sign in it is not taken for a format
    // again.
    cyLog("%s", buffer);
    AIString* kept = static_cast<AIString*>(context);
    // Only the first message that is not blank is kept for the caller; the ones after it reach the
    // log alone.
    if (kept && kept->isBlank()) {
        kept->append(buffer);
        kept->trim();
    }
}

// ---- global-points system ---------------------------------------------------------------------------------------

void CYGlobPointsSystem::writeXml(AIXmlDomTag* element) const {
    if (!element)
        return;
    element->addAttribute("InputWithPrecamber", m_inputWithPrecamber);
    element->addAttribute("Active", m_mode);
    element->addAttribute("AlfDeg", m_alfDeg, 1);
    element->addAttribute("BetDeg", m_betDeg, 1);
    element->addAttribute("GamDeg", m_gamDeg, 1);
    cyWriteXyzXml(element, "SysPos", m_sys.origin);
}

// All values are reset before the element is looked at, so a project without this element, or with
// some attributes missing, does not keep those of the model's former state.
void CYGlobPointsSystem::readXml(const AIXmlDomTag* element) {
    m_inputWithPrecamber = 0;
    m_mode = CYGlobPointsMode_Off;
    m_sys.origin = AiPoint3D(0.0, 0.0, 0.0);
    m_alfDeg = m_betDeg = m_gamDeg = 0.0;
    updateAxes();
    if (!element)
        return;
    cyXmlGetInt(element, "InputWithPrecamber", m_inputWithPrecamber);
    cyXmlGetInt(element, "Active", m_mode);
    cyXmlGetDouble(element, "AlfDeg", m_alfDeg);
    cyXmlGetDouble(element, "BetDeg", m_betDeg);
    cyXmlGetDouble(element, "GamDeg", m_gamDeg);
    cyReadXyzChildXml(element, "SysPos", m_sys.origin);
    // The file holds the angles and the origin but no axes, so the axes are derived again once the
    // angles are read.
    updateAxes();
}

// ---- writing ----------------------------------------------------------------------------------------------------

namespace {

// The position in this array is the index into m_maskNames, for writing and reading alike;
// reordering it would swap names in existing files.
const char* const kMaskNameAttrs[kCyMaskNameCount] = {"HZ1", "HZ2", "Trans"};

// The twelve int settings in file order.
struct IntSetting {
    // The attribute name in the file. The same table drives writeGeneral and readGeneralXml, so a
    // changed name would no longer find the value in existing files.
    const char* name;
    int CYSettings::*member;
};
// A new int setting needs just one entry here to be both written and read.
const IntSetting kIntSettings[] = {
    {"NumberOfDigits", &CYSettings::NumberOfDigits},
    {"TypeOfUnits", &CYSettings::TypeOfUnits},
    {"TypeOfInMeas", &CYSettings::TypeOfInMeas},
    {"TypeOfOutMeas", &CYSettings::TypeOfOutMeas},
    {"TypeOfOutCoords", &CYSettings::TypeOfOutCoords},
    {"TypeOfOutCoordsReport", &CYSettings::TypeOfOutCoordsReport},
    {"OutCastingErr", &CYSettings::OutCastingErr},
    {"OutTapeMeas", &CYSettings::OutTapeMeas},
    {"OutPreCastSurv", &CYSettings::OutPreCastSurv},
    {"OutPostCastSurv", &CYSettings::OutPostCastSurv},
    {"LongLineCountPaSeg", &CYSettings::LongLineCountPaSeg},
    {"FitMouldWithWeight", &CYSettings::FitMouldWithWeight},
};

// Prefix "FinSeg" and index 12 give "FinSeg12", the element name readSegmentsXml looks for. The
// result is limited to 63 characters.
std::string indexedName(const char* prefix, int i) {
    char name[64];
    std::snprintf(name, sizeof(name), "%s%d", prefix, i);
    return name;
}

// readMainView looks for these same element names, and switches and sliders are stored under their
// names rather than their indices.
void writeMainView(const CYCumulData& model, AIXmlDomTag* root) {
    AIXmlDomTag* view = root->addChildTag("MainView", nullptr);
    model.m_mainCamera.saveToXml(view->addChildTag("MainPPGL", nullptr));
    model.m_castYardCamera.saveToXml(view->addChildTag("CYPPGL", nullptr));
    AIXmlDomTag* switches = view->addChildTag("ViewSwitch", nullptr);
    for (int i = 0; i < kCyViewSwitchCount; ++i)
        switches->addAttribute(cyViewSwitchName(i), model.m_viewSwitches[i]);
    AIXmlDomTag* sliders = view->addChildTag("SliderExag", nullptr);
    for (int i = 0; i < kCySliderCount; ++i)
        sliders->addAttribute(cySliderName(i), model.m_sliderExag[i]);
}

void writeGeneral(const CYCumulData& model, AIXmlDomTag* root) {
    AIXmlDomTag* general = root->addChildTag("General", nullptr);
    if (!model.m_projName.isBlank())
        general->addAttribute("ProjName", model.m_projName.text());
    AIXmlDomTag* castSeq = general->addChildTag("CastSeq", nullptr);
    castSeq->addAttribute("Name", model.m_castSeqName.text());
    // One child per tag in list order, which readNameList restores by walking the children the
    // same way.
    for (const AIStringListItem* tag = model.m_seqTags.first(); tag; tag = tag->next)
        castSeq->addChildTag("SeqTag", nullptr)->addAttribute("Name", tag->text.text());
    for (const AIStringListItem* tag = model.m_seqTagsLLPool.first(); tag; tag = tag->next)
        castSeq->addChildTag("SeqTagLLPool", nullptr)->addAttribute("Name", tag->text.text());
    AIXmlDomTag* settings = general->addChildTag("CYSettings", nullptr);
    AIXmlDomTag* ints = settings->addChildTag("CYGeneral", nullptr);
    for (const IntSetting& s : kIntSettings)
        ints->addAttribute(s.name, model.m_settings.*s.member);
    cyWriteAlertTolerancesXml(model.m_settings.m_alertTolerances, settings);
    AIXmlDomTag* mask = general->addChildTag("MaskName", nullptr);
    for (int i = 0; i < kCyMaskNameCount; ++i)
        mask->addAttribute(kMaskNameAttrs[i], model.m_maskNames[i].text());
}

// Cast and base templates share one parent element and are told apart by the child's name alone,
// so readTemplates can collect each kind in a pass of its own.
void writeTemplates(const CYCumulData& model, AIXmlDomTag* root) {
    AIXmlDomTag* steps = root->addChildTag("StepCastTemplate", nullptr);
    for (const CYCastTemplate& t : model.m_castTemplates) {
        AIXmlDomTag* item = steps->addChildTag("CastTmpl", nullptr);
        item->addAttribute("Row", t.m_row);
        item->addAttribute("Data0", t.m_data0);
        item->addAttribute("Data1", t.m_data1);
    }
    for (const CYBaseTemplate& t : model.m_baseTemplates) {
        AIXmlDomTag* item = steps->addChildTag("BaseTmpl", nullptr);
        item->addAttribute("Row", t.m_row);
        item->addAttribute("Data", t.m_data);
    }
}

// Written straight to the stream, so each startElement needs its endElement in the right order;
// the points go in after the Name attribute, while the element's start is still open.
void writeAddPointTemplates(const CYCumulData& model, AIXmlStreamWriter& xml) {
    xml.startElement("AddPointTemplateList");
    for (const CYAddPointTemplate& t : model.m_addPointTemplates) {
        xml.startElement("CpAddPointAll");
        xml.attribute("Name", t.m_name);
        cyWriteAddPointsXml(xml, t.m_points);
        xml.endElement();
    }
    xml.endElement();
}

} // namespace

// Null entries are left out, so the diagrams after one move up a place when the project is read
// again. The filters are written beside the diagram list, not inside it, and readDiagramsXml looks
// for them there.
bool CYCumulData::writeDiagramsXml(AIXmlDomTag* parent) const {
    if (!parent)
        return false;
    AIXmlDomTag* list = parent->addChildTag("AiGl2DXmlList", nullptr);
    for (const std::unique_ptr<AiGlDiagramDef>& def : m_diagrams) {
        if (!def)
            continue;
        AIXmlDomTag* item = list->addChildTag("AiGl2DXmlListItem", nullptr);
        item->addAttribute("Name", def->name.text());
        def->selData.saveToXml(item);
        def->view2D.saveToXml(item);
        def->appearance.saveToXml(item, -1);
    }
    cyWriteDiagramFiltersXml(m_filters, parent);
    return true;
}

// The caller must have opened the root element already, as the first things written are its
// attributes. On false the XML stops in the middle with elements still open, so what was written
// so far is of no use as a project.
bool CYCumulData::saveToXml(AIXmlStreamWriter& xml, AIProgress* progress) {
    if (!aiProgressStep(progress, "Writing the project data"))
        return false;
    // Attributes have to come before the first child element, since a start tag cannot take more
    // once content follows.
    xml.attribute("Version", cyGetDataVersion());
    xml.attribute("GUIVersion", cyGetProgramVersion());
    xml.startElement("TransferFile");
    xml.attribute("FileName", m_transferFileName);
    // Tens of megabytes on a large bridge: written in runs that each answer Cancel.
    if (!m_transferXml.isBlank() && !xml.text(m_transferXml, progress))
        return false;
    xml.endElement();
    // The small parts are built as trees of their own; transfer text, segments and dumps go straight to the writer.
    aiXmlWriteElements(xml, [&](AIXmlDomTag* root) {
        writeMainView(*this, root);
        saveCastYardXml(root);
    });
    xml.startElement("History");
    // The History element is written even without a history object or text; only its text is then
    // missing.
    const AIString historyText = m_history ? m_history->text() : AIString();
    if (!historyText.isBlank())
        xml.text(historyText);
    xml.endElement();
    aiXmlWriteElements(xml, [&](AIXmlDomTag* root) {
        writeLongLineCastSeq(root->addChildTag("BridgeCastSeqLL", nullptr));
        writeGeneral(*this, root);
    });
    // The segments are most of a large project's file.
    if (!aiProgressStep(progress, "Writing the segments"))
        return false;
    xml.startElement("FinSegments");
    // The total counts null entries too, and so does counted below, so the gauge can reach its
    // end.
    const long long total = m_castYard.m_segments.count();
    long long counted = 0;
    for (const FinSegment* segment : m_castYard.m_segments) {
        if (segment)
            cyWriteFinSegXml(*segment, xml);
        // The watcher is asked at every 64th entry: with 200 segments after 64, 128 and 192. The
        // count goes up outside the null check, so empty entries cannot hold back the next
        // question.
        if (++counted % 64 == 0 && !aiProgressAdvance(progress, counted, total))
            return false;
    }
    xml.endElement();
    if (!aiProgressStep(progress, "Writing the diagrams and casting reports"))
        return false;
    aiXmlWriteElements(xml, [&](AIXmlDomTag* root) {
        writeTemplates(*this, root);
        m_glBaseDialog.saveToXml(root->addChildTag("GlBaseDialog", nullptr), -1);
        m_globPointsSystem.writeXml(root->addChildTag("GlobPointsSystem", nullptr));
        writeDiagramsXml(root);
    });
    writeAddPointTemplates(*this, xml);
    // Without dumps the element is left out altogether, and openFromXml accepts its absence.
    if (m_castReportDumps.firstChild) {
        // Thousands of stored dumps on a large yard: Cancel is answered among them.
        long long dumps = 0;
        // The dumps form a chain of siblings, so they are counted in a pass of their own to give
        // the gauge its total.
        for (const AIXmlDomTag* dump = m_castReportDumps.firstChild; dump; dump = dump->nextSibling)
            ++dumps;
        long long copied = 0;
        xml.startElement("CastingReportDump");
        for (const AIXmlDomTag* dump = m_castReportDumps.firstChild; dump; dump = dump->nextSibling) {
            xml.copy(dump);
            if (++copied % 64 == 0 && !aiProgressAdvance(progress, copied, dumps))
                return false;
        }
        xml.endElement();
    }
    return true;
}

// ---- reading ----------------------------------------------------------------------------------------------------

namespace {

// A stored camera that a view cannot draw gives way to the initial one, which the view fits to the project as it
// opens; a memorised camera that cannot be drawn is left out. Each with a line in the log.
void keepDrawableCamera(AiViewParam3D& camera, const char* viewName) {
    // The check works on a pan-shot view, so the stored camera is converted to one first and the
    // initial camera is handed back in the same form.
    AiPanShotView3D stored;
    camera.toPanShot(stored);
    AIString why;
    if (!aiCameraDrawable(stored, &why)) {
        cyLog("CYCumulData::openFromXml the camera of the %s in the file cannot be drawn (%s): the view is fitted",
              viewName, why.text());
        AiPanShotView3D initial;
        AiViewParam3D().toPanShot(initial);
        camera.setFromPanShot(initial);
    }
    for (AiPanShotView3D& memorised : camera.memView) {
        // A blank name marks a memorised view that is not in use; it is passed over without a
        // check or a line in the log.
        if (memorised.name.isBlank() || aiCameraDrawable(memorised, &why))
            continue;
        cyLog("CYCumulData::openFromXml the memorised view '%s' of the %s cannot be drawn (%s): it is left out",
              memorised.name.text(), viewName, why.text());
        // The entry is reset in place rather than removed, so the other memorised views keep their
        // positions.
        memorised = AiPanShotView3D();
    }
}

// Whole or not at all: a camera element with a value that is no number leaves the camera as it was, never half
// read with a length no view can draw.
void readCamera(AiViewParam3D& camera, const AIXmlDomTag* tag, const char* viewName) {
    if (!tag)
        return;
    // Reading and checking work on a copy. The assignment at the end is reached only when both
    // have come through, so an exception on the way leaves the model's camera untouched.
    AiViewParam3D read = camera;
    cyReadNamingElement(tag, [&] { read.openFromXml(tag); });
    keepDrawableCamera(read, viewName);
    camera = read;
}

// Without a MainView element cameras, switches and sliders stay as the model has them; each child
// element may be missing on its own as well.
void readMainView(CYCumulData& model, const AIXmlDomTag* root) {
    const AIXmlDomTag* view = root->findChildTag("MainView", nullptr);
    if (!view)
        return;
    readCamera(model.m_mainCamera, view->findChildTag("MainPPGL", nullptr), "global view");
    readCamera(model.m_castYardCamera, view->findChildTag("CYPPGL", nullptr), "casting-yard view");
    if (const AIXmlDomTag* tag = view->findChildTag("ViewSwitch", nullptr))
        for (int i = 0; i < kCyViewSwitchCount; ++i)
            cyXmlGetInt(tag, cyViewSwitchName(i), model.m_viewSwitches[i]);
    if (const AIXmlDomTag* tag = view->findChildTag("SliderExag", nullptr))
        for (int i = 0; i < kCySliderCount; ++i)
            cyXmlGetInt(tag, cySliderName(i), model.m_sliderExag[i]);
}

// Appends to the list without clearing it, so openFromXml empties the tag lists beforehand.
// Entries with a blank name are dropped. Passing the last tag found to findChildTag continues the
// search behind it.
void readNameList(const AIXmlDomTag* parent, const char* name, AIStringList& list) {
    for (AIXmlDomTag* tag = parent->findChildTag(name, nullptr); tag; tag = parent->findChildTag(name, tag)) {
        AIString text;
        cyXmlGetText(tag, "Name", text);
        if (!text.isBlank())
            list.append(text.text(), -1);
    }
}

// Appends to both template lists without clearing them, so the model must have been emptied before
// the read; otherwise the file's templates would join the earlier ones.
void readTemplates(CYCumulData& model, const AIXmlDomTag* root) {
    const AIXmlDomTag* steps = root->findChildTag("StepCastTemplate", nullptr);
    if (!steps)
        return;
    for (AIXmlDomTag* item = steps->findChildTag("CastTmpl", nullptr); item;
         item = steps->findChildTag("CastTmpl", item)) {
        CYCastTemplate* t = model.m_castTemplates.appendNew();
        cyXmlGetInt(item, "Row", t->m_row);
        cyXmlGetInt(item, "Data0", t->m_data0);
        cyXmlGetInt(item, "Data1", t->m_data1);
    }
    for (AIXmlDomTag* item = steps->findChildTag("BaseTmpl", nullptr); item;
         item = steps->findChildTag("BaseTmpl", item)) {
        CYBaseTemplate* t = model.m_baseTemplates.appendNew();
        cyXmlGetInt(item, "Row", t->m_row);
        cyXmlGetInt(item, "Data", t->m_data);
    }
}

// What a project whose transfer data do not read is told.
const char* const kCyNoTransfer = "the file is not a lumVar project or is damaged: it holds no transfer data";
// Used where the embedded text does not parse as XML, with the parser's reason added when there is
// one.
const char* const kCyTransferDamaged = "the transfer data in the project are damaged";
// Used where the text did parse but cyReadTransferData, here or in the read ahead, did not accept
// its content.
const char* const kCyTransferRefused = "the transfer data in the project were refused (the log says why)";

// 0: read, or no embedded copy (no bridges then); CYProjectRead_Failed with its message. The read `ahead` (when
// given) is taken where it read the same text.
int readTransfer(CYCumulData& model, const AIXmlDomTag* transfer, AIString& message, AIProgress* progress,
                 CYTransferAhead* ahead) {
    cyXmlGetText(transfer, "FileName", model.m_transferFileName);
    // The transfer XML is embedded as the element's text, so only a text node in first place
    // counts. With anything else the open goes on without bridges.
    const AIXmlDomTag* text = transfer->firstChild;
    if (!text || text->m_type != AIXML_DOM_TEXT_NODE)
        return CYProjectRead_Ok;
    // These bytes belong to the parsed project tree and are used only while it exists; the model
    // gets a copy of its own.
    const char* bytes = text->text();
    const int length = static_cast<int>(strlen(bytes));
    // The model keeps the text itself besides the data read from it, because saveToXml writes it
    // back as it is instead of building it from the bridges.
    model.m_transferXml.clear();
    CYTransferData data;
    AIString reason;
    // Starts as refused, so only a read that reports success can get past the check below.
    int read = CYTransferRead_Refused;
    // Three outcomes follow: Taken has data, reason and read filled from the read ahead, NotTaken
    // leaves the parsing to this function, and Cancelled ends the open.
    const CYTransferAheadTaken taken =
        ahead ? ahead->take(bytes, static_cast<size_t>(length), data, reason, read, progress)
              : CYTransferAhead_NotTaken;
    if (taken == CYTransferAhead_Cancelled)
        return CYProjectRead_Cancelled;
    // Tens of megabytes copied once into room made for them, by the read ahead while the project parsed where it was
    // taken. Not advised for huge pages: where the system compacts memory to honour the advice, the copy took several
    // times as long while the open waited.
    if (taken != CYTransferAhead_Taken || !ahead->takeText(model.m_transferXml)) {
        // One byte more than the text, for the terminating NUL.
        model.m_transferXml.reserve(length + 1);
        model.m_transferXml.append(bytes, length);
    }
    // Deleted on a thread of its own once the bridges are read.
    std::unique_ptr<AIXmlDomTag, AIXmlDeleteLater> parsed;
    if (taken == CYTransferAhead_NotTaken) {
        // A large bridge's text runs to tens of megabytes: the parser takes over this one copy instead of copying it
        // again out of a list.
        AIStringBufferCont container;
        container.reserve(static_cast<size_t>(model.m_transferXml.getLength()), 1);
        container.appendLine(model.m_transferXml.text(), static_cast<size_t>(model.m_transferXml.getLength()));
        AIString why;
        parsed.reset(parseAIXmlDomContainer(&container, nullptr, cyLogXmlError, nullptr, &why, progress));
        // The parser also returns null when it was stopped, so Cancel is asked about first;
        // otherwise a stopped open would be reported as damaged data.
        if (!parsed && aiProgressCancelled(progress))
            return CYProjectRead_Cancelled;
        // The reader's own texts go to the log; the message says what is wrong in a user's words.
        if (!parsed) {
            cyLog("CYCumulData::openFromXml rootTagTransferFile == NULL");
            message.append(kCyTransferDamaged);
            if (!why.isBlank()) {
                message.append(": ");
                message.append(why);
            }
            return CYProjectRead_Failed;
        }
        read = cyReadTransferData(data, parsed.get(), &reason, progress);
    }
    if (read != CYTransferRead_Ok) {
        // A stopped read does not end in Ok either, so Cancel again takes precedence over the
        // message about refused data.
        if (aiProgressCancelled(progress))
            return CYProjectRead_Cancelled;
        cyLog("CYCumulData::openFromXml retReadSegFromTransfer != 0");
        message.append(kCyTransferRefused);
        if (!reason.isBlank()) {
            message.append("\n");
            message.append(reason);
        }
        return CYProjectRead_Failed;
    }
    // The model receives the data only after a complete, accepted read; until here they sit in the
    // local variable, so a failure hands over no half-read bridges.
    model.takeTransferData(data);
    return CYProjectRead_Ok;
}

} // namespace

// Reads back what writeGeneral stores. Each of the three groups may be absent, and the others are
// still read.
void CYCumulData::readGeneralXml(const AIXmlDomTag* general) {
    if (!general)
        return;
    cyXmlGetText(general, "ProjName", m_projName);
    if (const AIXmlDomTag* castSeq = general->findChildTag("CastSeq", nullptr)) {
        cyXmlGetText(castSeq, "Name", m_castSeqName);
        readNameList(castSeq, "SeqTag", m_seqTags);
        readNameList(castSeq, "SeqTagLLPool", m_seqTagsLLPool);
    }
    if (const AIXmlDomTag* settings = general->findChildTag("CYSettings", nullptr)) {
        if (const AIXmlDomTag* ints = settings->findChildTag("CYGeneral", nullptr))
            for (const IntSetting& s : kIntSettings)
                cyXmlGetInt(ints, s.name, m_settings.*s.member);
        cyReadAlertTolerancesXml(m_settings.m_alertTolerances, settings);
    }
    if (const AIXmlDomTag* mask = general->findChildTag("MaskName", nullptr))
        for (int i = 0; i < kCyMaskNameCount; ++i)
            cyXmlGetTextOrEmpty(mask, kMaskNameAttrs[i], m_maskNames[i]);
}

void CYCumulData::readDiagramsXml(const AIXmlDomTag* root) {
    if (const AIXmlDomTag* list = root->findChildTag("AiGl2DXmlList", nullptr))
        for (AIXmlDomTag* item = list->findChildTag("AiGl2DXmlListItem", nullptr); item;
             item = list->findChildTag("AiGl2DXmlListItem", item)) {
            // The diagram is added before its values are read, so the reads fill the model's own
            // object directly.
            AiGlDiagramDef* def = addDiagram();
            cyXmlGetText(item, "Name", def->name);
            // The item is passed along so that a refused number can be reported with the element
            // it stands in.
            cyReadNamingElement(item, [&] {
                def->selData.openFromXml(item);
                def->view2D.openFromXml(item);
                def->appearance.openFromXml(item, -1);
            });
        }
    cyReadDiagramFiltersXml(m_filters, root->findChildTag("AiGlFilterXmlList", nullptr));
}

// Fills segments that already exist and creates none, so the casting structure must be rebuilt
// first. Segments in the order of segmentReadOrder come first, then those it did not list. False
// means the watcher stopped the read, with part of the segments already filled.
bool CYCumulData::readSegmentsXml(const AIXmlDomTag* segments, AIProgress* progress) {
    // One pass over the elements and one over the segments: lookups by name and index stay linear in all.
    const CYXmlChildIndex elements(segments);
    std::unordered_map<int, FinSegment*> byIndex;
    // Should two segments carry the same index, emplace keeps the first for the ordered pass; the
    // second pass then reaches the other.
    for (FinSegment* segment : m_castYard.m_segments)
        if (segment)
            byIndex.emplace(segment->m_segIndex, segment);
    std::unordered_set<const FinSegment*> done;
    auto read = [&](FinSegment* segment) {
        // The insert both tests and marks: a segment met again in the second pass is not read
        // twice, which would also repeat the work on its successors. One without an element in the
        // file is marked as well and keeps its rebuilt state.
        if (!segment || !done.insert(segment).second)
            return;
        if (const AIXmlDomTag* element = elements.find(indexedName("FinSeg", segment->m_segIndex)))
            segment->readXml(element, *this);
    };
    // Pre-segments are fixed by the casting structure before this; every segment read sets out its successors.
    std::unordered_map<const FinSegment*, std::vector<FinSegment*>> successors;
    // Turns the pre-segment links round: if segments 3 and 4 both have segment 2 as pre-segment,
    // the entry of 2 holds 3 and 4.
    for (FinSegment* segment : m_castYard.m_segments)
        if (segment && segment->m_finSegPre)
            successors[segment->m_finSegPre].push_back(segment);
    // The model's pointer refers to a map that lives only in this function. The destructor clears
    // it on every way out, also on Cancel or an exception, so it cannot outlive the map.
    struct Reset {
        CYCumulData* model;
        ~Reset() { model->m_successorsWhileReading = nullptr; }
    } reset{this};
    m_successorsWhileReading = &successors;
    TTAiList<int> order;
    segmentReadOrder(order);
    const long long total = order.count();
    long long counted = 0;
    for (int index : order) {
        auto found = byIndex.find(index);
        // An index without a segment is passed over, yet still counts for the gauge.
        read(found == byIndex.end() ? nullptr : found->second);
        if (++counted % 64 == 0 && !aiProgressAdvance(progress, counted, total))
            return false;
    }
    // Segments outside the active sequences (long-line pool runs) would otherwise lose their cast data.
    for (FinSegment* segment : m_castYard.m_segments)
        read(segment);
    return true;
}

// Rebuilds a segment's systems after its values have been read. A segment that is not of a base
// type is fitted to its pre-segment, which needs both past PreCastSurvey; a base segment needs
// only itself past that state. In all other cases the systems stay as read and the successors are
// not touched.
void CYCumulData::recomputeReadSegment(FinSegment& segment, int typeRead) {
    // Only the systems are kept: no report is built.
    if (!cyIsBaseType(typeRead)) {
        // The fit uses the pre-segment's as-cast result, which is why readSegmentsXml reads
        // pre-segments first.
        if (segment.m_finSegPre && segment.m_finSegPre->m_state > FinSegState_PreCastSurvey &&
            segment.m_state > FinSegState_PreCastSurvey)
            segment.fitToPreSystem(nullptr, segment.m_name.text());
        else
            return;
    } else if (segment.m_state > FinSegState_PreCastSurvey) {
        segment.fitEndSystem(nullptr, segment.m_name.text());
        // Repositioning comes after the fit, so that it moves the newly fitted systems and the fit
        // does not overwrite the move.
        if (segment.m_reposFlag == 1)
            segment.repositionStateSystems(segment.m_segSystem, segment.m_reposTransSys);
    } else {
        return;
    }
    // Reached only after a fit, since the successors depend on the systems that have just changed.
    updateSuccessorsOf(&segment, -1);
}

void CYCumulData::readHistoryXml(const AIXmlDomTag* root) {
    if (!m_history || !root)
        return;
    // Cleared before the element is looked up, so a project without a history does not keep the
    // previous project's text.
    m_history->clear();
    const AIXmlDomTag* history = root->findChildTag("History", nullptr);
    if (history && history->firstChild && history->firstChild->m_type == AIXML_DOM_TEXT_NODE)
        m_history->setText(AIString(history->firstChild->text()));
}

// Rebuilds the model in a fixed order: transfer data give the bridges, the bridges and the general
// part give the casting sequences, and only then are there segments to fill. A return of Failed or
// Cancelled after step 2 leaves the model partly replaced; nothing is undone here.
int CYCumulData::openFromXml(const AIXmlDomTag* root, AIString& message, AIProgress* progress, CYTransferAhead* ahead) {
    if (!root) {
        cyLog("CYCumulData::openFromXml missing 'TransferFile' tag");
        message.append(kCyNoTransfer);
        return CYProjectRead_Failed;
    }
    // 1. version
    const char* version = root->getAttribute("Version");
    const char* guiVersion = root->getAttribute("GUIVersion");
    int result = CYProjectRead_Ok;
    // For a file with "D4.5" the message gets its line and the read goes on with result
    // VersionDiffers, which comes back at the end unless a later step fails or is cancelled.
    if (!isEqualText(version, cyGetDataVersion(), kCyKeywordCompareBytes)) {
        message.appendFormat("Current Data Version: '%s', Version in File '%s'\n", cyGetDataVersion(),
                             version ? version : "");
        result = CYProjectRead_VersionDiffers;
    }
    cyLog("CYCumulData::openFromXml GUIVersion='%s' Data Version='%s'", guiVersion ? guiVersion : "",
          version ? version : "");
    // 2. what the file replaces
    m_transferFileName.clear();
    // Cleared here as well as in readTransfer, which returns before its own clearing when the file
    // embeds no text.
    m_transferXml.clear();
    clearEquipment();
    m_activeSeqTags.clear();
    m_seqTags.clear();
    m_seqTagsLLPool.clear();
    // Dropped before step 3 brings in new bridges, so it cannot go on referring to one of the old
    // ones.
    m_currentBridge = nullptr;
    m_castSeqName.clear();
    // 3. the transfer content
    const AIXmlDomTag* transfer = root->findChildTag("TransferFile", nullptr);
    if (!transfer) {
        cyLog("CYCumulData::openFromXml missing 'TransferFile' tag");
        message.append(kCyNoTransfer);
        return CYProjectRead_Failed;
    }
    if (!aiProgressStep(progress, "Reading the bridge"))
        return CYProjectRead_Cancelled;
    const int transferRead = readTransfer(*this, transfer, message, progress, ahead);
    // On a failure readTransfer has already put the reason into message, so nothing is added here.
    if (transferRead != CYProjectRead_Ok)
        return transferRead == CYProjectRead_Cancelled ? CYProjectRead_Cancelled : CYProjectRead_Failed;
    // 4.-8. views, equipment, history, long-line preparations, general
    readMainView(*this, root);
    readEquipmentXml(root, 1);
    readHistoryXml(root);
    openLongLineCastSeq(root->findChildTag("BridgeCastSeqLL", nullptr));
    // Has to come before step 9: it loads the sequence name and tags that belong to the casting
    // sequences being rebuilt.
    readGeneralXml(root->findChildTag("General", nullptr));
    // 9. the casting structure from the bridges
    if (!aiProgressStep(progress, "Reading the casting sequences"))
        return CYProjectRead_Cancelled;
    readCastSeqTags();
    rebuildCastingSequences(progress);
    // The rebuild returns nothing, so the watcher itself is asked whether it was cut short; going
    // on would read segments into an incomplete structure.
    if (aiProgressCancelled(progress))
        return CYProjectRead_Cancelled;
    AIStringList validationErrors;
    validateCastingSequences(validationErrors);
    // 10. segments, pre-segments before the segments cast against them
    if (!aiProgressStep(progress, "Reading the segments"))
        return CYProjectRead_Cancelled;
    // A project without this element is accepted, and its segments keep the state the rebuild gave
    // them.
    if (const AIXmlDomTag* segments = root->findChildTag("FinSegments", nullptr))
        if (!readSegmentsXml(segments, progress))
            return CYProjectRead_Cancelled;
    if (!aiProgressStep(progress, "Placing the segments"))
        return CYProjectRead_Cancelled;
    // 11.-17. bridges, dialogs, diagrams, filters, global points, templates, dumps
    placeLongLinePreps();
    // Runs after all segments have been read, so the update works on their stored state and not on
    // that of the fresh rebuild.
    updateSegmentsFromBridges();
    // Marks the first half of the step's gauge; the dumps below fill the second.
    if (!aiProgressAdvance(progress, 1, 2))
        return CYProjectRead_Cancelled;
    const AIXmlDomTag* glBaseDialog = root->findChildTag("GlBaseDialog", nullptr);
    cyReadNamingElement(glBaseDialog, [&] { m_glBaseDialog.openFromXml(glBaseDialog, -1); });
    readDiagramsXml(root);
    m_globPointsSystem.readXml(root->findChildTag("GlobPointsSystem", nullptr));
    // Cleared whether or not the file has a list, so a project without one ends with no templates
    // of an earlier project.
    cyClearAddPointTemplates(m_addPointTemplates);
    if (const AIXmlDomTag* list = root->findChildTag("AddPointTemplateList", nullptr))
        for (AIXmlDomTag* item = list->findChildTag("CpAddPointAll", nullptr); item;
             item = list->findChildTag("CpAddPointAll", item)) {
            CYAddPointTemplate* t = m_addPointTemplates.appendNew();
            cyXmlGetText(item, "Name", t->m_name);
            cyReadAddPointsXml(item, t->m_points);
        }
    if (const AIXmlDomTag* dumps = root->findChildTag("CastingReportDump", nullptr)) {
        // Thousands of stored dumps on a large yard, each copied whole: Cancel is answered among them, the second
        // half of the step's gauge.
        long long total = 0;
        // The same count of siblings as in saveToXml; here it also sets the scale of the second
        // half.
        for (const AIXmlDomTag* dump = dumps->firstChild; dump; dump = dump->nextSibling)
            ++total;
        long long copied = 0;
        for (AIXmlDomTag* dump = dumps->firstChild; dump; dump = dump->nextSibling) {
            // The copies become children of the model's own tag, where saveToXml finds them after
            // the project tree read here is gone.
            cyAppendTagCopy(&m_castReportDumps, dump);
            // The gauge goes on from the middle: with 200 dumps the first question comes after 64,
            // at 264 of 400, and the last after 192, at 392 of 400.
            if (++copied % 64 == 0 && !aiProgressAdvance(progress, total + copied, 2 * total))
                return CYProjectRead_Cancelled;
        }
    }
    // The step templates are written with the project: read them back.
    readTemplates(*this, root);
    // Either Ok or VersionDiffers from step 1; failures and Cancel have returned before this.
    return result;
}
