/*
 * Implements what the project items have in common: type names, window state, the comment element,
 * and copying, saving and reading an item. Saving and reading handle the shared fields themselves,
 * call a virtual content hook for the data of the item's type, and then pass the same element to
 * whichever diagram records exist. Both directions keep the same sequence, and the copy operator
 * likewise uses a hook plus the records. The records are owned here and deleted in the destructor,
 * while the type's data object is left to the derived class.
 */
#include "model/proj_baseitem.h"

#include "ai_report.h"
#include "ai_xmldom.h"
#include "model/ai_seldata.h"
#include "model/ai_viewparam.h"
#include "model/tn_log.h"

namespace {

// Indexed by ProjBaseItem_Type, so the order must follow the enum. A type added to the enum
// without a text here would leave a null pointer in the last place, which the range check in
// tnItemTypeTag would let through.
const char* const kTypeTags[ProjBaseItem_Max] = {"Params",    "Axis",     "Material", "TendonProp", "CrossSec",
                                                 "Segments",  "SegBlock", "SegGroup", "Bridges",    "Transfer",
                                                 "DataTable", "DrawItem", "Drawings", "ViewGl2D",   "ViewGl3D"};
// Same order as kTypeTags, but some texts differ: type 1 is "Axis" there and "Axes" here, type 13
// "ViewGl2D" there and "Diagrams2D" here. The two must not be swapped.
const char* const kFolderNames[ProjBaseItem_Max] = {"Params",    "Axes",     "Material", "TendonProp", "CrossSec",
                                                    "Segments",  "SegBlock", "SegGroup", "Bridges",    "Transfer",
                                                    "DataTable", "DrawItem", "Drawings", "Diagrams2D", "Diagrams3D"};
const char* const kSegmentLevelNames[4] = {"Segment", "SegBlock", "SegGroup", "Bridge"};

} // namespace

const char* tnItemTypeTag(int type) {
    // ProjBaseItem_Max, the value of an untyped item, is already outside: 14 gives "ViewGl3D", 15
    // gives "undefined".
    return (type >= 0 && type < ProjBaseItem_Max) ? kTypeTags[type] : "undefined";
}

const char* tnItemFolderName(int type) {
    return (type >= 0 && type < ProjBaseItem_Max) ? kFolderNames[type] : "UnknownTheme";
}

const char* tnSegmentLevelName(int level) {
    return (level >= 0 && level < 4) ? kSegmentLevelNames[level] : "undefined";
}

// ---- Apperance ----------------------------------------------------------------------------------------------

void Apperance::reset() {
    m_sizeX = -1;
    m_sizeY = -1;
    m_posX = -1;
    m_posY = -1;
    m_isIcon = 0;
    m_isShown = 0;
    m_sashPos = -1;
}

void Apperance::saveToXml(AIXmlDomTag* parent) const {
    AIXmlDomTag* tag = parent->addChildTag("Apperance", nullptr);
    tag->addAttribute("SizeX", m_sizeX);
    tag->addAttribute("SizeY", m_sizeY);
    tag->addAttribute("PosX", m_posX);
    tag->addAttribute("PosY", m_posY);
    tag->addAttribute("SashPos", m_sashPos);
    tag->addAttribute("IsIcon", m_isIcon);
    tag->addAttribute("IsShown", m_isShown);
}

void Apperance::openFromXml(const AIXmlDomTag* parent) {
    const AIXmlDomTag* tag = parent ? parent->findChildTag("Apperance", nullptr) : nullptr;
    if (!tag)
        return;
    // Each field is overwritten only if its attribute is there, so an object used again keeps
    // older values unless reset() is called first.
    tag->getAttribute(m_sizeX, "SizeX");
    tag->getAttribute(m_sizeY, "SizeY");
    tag->getAttribute(m_posX, "PosX");
    tag->getAttribute(m_posY, "PosY");
    tag->getAttribute(m_sashPos, "SashPos");
    tag->getAttribute(m_isIcon, "IsIcon");
    tag->getAttribute(m_isShown, "IsShown");
}

// ---- comment element ----------------------------------------------------------------------------------------

void tnSaveCommentToXml(AIXmlDomTag* parent, const AIString& comment) {
    // A blank comment leaves no element; as reading clears the comment first, it comes back empty.
    if (comment.isBlank())
        return;
    AIXmlDomTag* tag = parent->addChildTag("Comment", nullptr);
    // The text goes into a data node below the element, and the reader accepts just that node
    // type, so both have to change together.
    AIXmlDomTag* data = new AIXmlDomTag(AIXML_DOM_DATA_NODE, tag);
    data->setText(comment.text());
}

void tnReadCommentFromXml(const AIXmlDomTag* parent, AIString& comment) {
    comment.clear();
    const AIXmlDomTag* tag = parent ? parent->findChildTag("Comment", nullptr) : nullptr;
    // Only the first child is looked at; if another kind of node comes before the data node, the
    // comment stays empty.
    if (tag && tag->firstChild && tag->firstChild->m_type == AIXML_DOM_DATA_NODE)
        comment = tag->firstChild->text();
}

// ---- ProjBaseItem -------------------------------------------------------------------------------------------

ProjBaseItem::ProjBaseItem(int type)
    : m_reportActive(1), m_recalc(true), m_frozen(false), m_validState(BIValidState_Outdated), m_biParams(nullptr),
      m_biAxis(nullptr), m_biMaterial(nullptr), m_biTendonProp(nullptr), m_biCrossSec(nullptr), m_biSegments(nullptr),
      m_biSegBlock(nullptr), m_biSegGroup(nullptr), m_biBridges(nullptr), m_biTransfer(nullptr), m_biDataTable(nullptr),
      m_biDrawItem(nullptr), m_biDrawings(nullptr), m_selData(nullptr), m_perspect2D(nullptr), m_viewParam3D(nullptr),
      m_itemType(type) {}

// Only the diagram records are deleted; deleting the m_bi pointers here as well would free them
// twice, since the item classes delete their own. A null record is harmless to delete.
ProjBaseItem::~ProjBaseItem() {
    delete m_selData;
    delete m_perspect2D;
    delete m_viewParam3D;
}

// Only logs and answers; the state stays as it is, and the caller has to leave its calculation on
// true.
bool ProjBaseItem::skipFrozenCalc() const {
    if (!m_frozen)
        return false;
    aiLogMessage(TNLogLevel_Info, "Frozen Item '%s', calculation skipped!", m_name.text());
    return true;
}

ProjBaseItem& ProjBaseItem::operator=(const ProjBaseItem& other) {
    if (this == &other)
        return *this;
    m_comment = other.m_comment;
    m_reportActive = other.m_reportActive;
    copyContentFrom(other);
    // The content is assigned, not the pointer, so each item keeps a record of its own to delete.
    // A record that only one side has is skipped: none is created or removed.
    if (m_perspect2D && other.m_perspect2D)
        *m_perspect2D = *other.m_perspect2D;
    if (m_viewParam3D && other.m_viewParam3D)
        *m_viewParam3D = *other.m_viewParam3D;
    if (m_selData && other.m_selData)
        *m_selData = *other.m_selData;
    return *this;
}

void ProjBaseItem::saveToXml(AIXmlDomTag* element) const {
    element->addAttribute("Name", m_name.text());
    element->addAttribute("ReportActive", m_reportActive);
    tnSaveCommentToXml(element, m_comment);
    m_apperance.saveToXml(element);
    // The hook gets the item element itself, so attributes it adds share the element with Name and
    // ReportActive and need other names.
    saveContentToXml(element);
    if (m_perspect2D)
        m_perspect2D->saveToXml(element);
    if (m_viewParam3D)
        m_viewParam3D->saveToXml(element);
    if (m_selData)
        m_selData->saveToXml(element);
}

void ProjBaseItem::openFromXml(const AIXmlDomTag* element) {
    const char* name = element->getAttribute("Name");
    // The name is always replaced, unlike the report flag below, which keeps its value when the
    // attribute is absent.
    m_name = name ? name : "unknownProjBaseItem";
    element->getAttribute(m_reportActive, "ReportActive");
    tnReadCommentFromXml(element, m_comment);
    m_apperance.openFromXml(element);
    // The hook and the records read into existing objects, so the item must have been built for
    // its type before this call; a record that is null is not read.
    openContentFromXml(element);
    if (m_perspect2D)
        m_perspect2D->openFromXml(element);
    if (m_viewParam3D)
        m_viewParam3D->openFromXml(element);
    if (m_selData)
        m_selData->openFromXml(element); // the dimension stays the one of the item's type
}

void ProjBaseItem::appendCommentToReport(AiReport* report) const {
    // Checked before the heading is written, so an item without a comment leaves no empty
    // "Comment:" section.
    if (!report || m_comment.isBlank())
        return;
    report->appendIndentedText(2, "Comment:");
    report->appendText(m_comment);
}
