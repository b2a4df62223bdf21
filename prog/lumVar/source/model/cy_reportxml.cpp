// The report information, report tables and the dump's settings block as elements.
#include "ai_xmldom.h"
#include "ai_xmlwrite.h"
#include "model/cy_recordxml.h"
#include "model/cy_report.h"
#include "model/cy_settings.h"
#include "model/cy_xmlpoint.h"

#include <cstdio>

namespace {

// One template serves both the tree and the stream writer, so the two outputs cannot drift apart.
// The element's own attributes come before its first child, because a stream writer cannot go back
// to a start tag once content has followed it.
template <class Xml> void writeReportInfo(Xml& xml, const CYReportInfo& info) {
    xml.startElement("ReportInfo");
    xml.attribute("TimeStamp", info.m_timeStamp);
    xml.attribute("Temperature", info.m_temperature, 1);
    xml.attribute("Humidity", info.m_humidity, 1);
    xml.attribute("AtmoPres", info.m_atmoPres, 1);
    xml.attribute("Comment", info.m_comment);
    xml.startElement("CastCrew");
    cyWriteNameLeaderCommentXml(xml, info.m_castCrew);
    xml.endElement();
    xml.startElement("SurvTeam");
    cyWriteNameLeaderCommentXml(xml, info.m_survTeam);
    xml.endElement();
    xml.endElement();
}

} // namespace

void CYReportInfo::writeXml(AIXmlDomTag* parent) const {
    if (!parent)
        return;
    // The adapter offers the stream writer's calls on top of the tree, which lets the shared
    // template append under the parent.
    AIXmlTreeWriter xml(parent);
    writeReportInfo(xml, *this);
}

void CYReportInfo::writeXml(AIXmlStreamWriter& xml) const {
    writeReportInfo(xml, *this);
}

void CYReportInfo::readXml(const AIXmlDomTag* element) {
    // A null element and a missing child both end up as a null tag, so one test covers them and
    // the record stays wholly unchanged.
    const AIXmlDomTag* tag = element ? element->findChildTag("ReportInfo", nullptr) : nullptr;
    if (!tag)
        return;
    cyXmlGetTextOrEmpty(tag, "TimeStamp", m_timeStamp);
    cyXmlGetDouble(tag, "Temperature", m_temperature);
    cyXmlGetDouble(tag, "Humidity", m_humidity);
    cyXmlGetDouble(tag, "AtmoPres", m_atmoPres);
    cyXmlGetTextOrEmpty(tag, "Comment", m_comment);
    // A missing child is passed on as null, for which the reader does nothing: the crew or team
    // then keeps its old texts, unlike the time stamp and comment above, which are emptied.
    cyReadNameLeaderCommentXml(tag->findChildTag("CastCrew", nullptr), m_castCrew);
    cyReadNameLeaderCommentXml(tag->findChildTag("SurvTeam", nullptr), m_survTeam);
}

void CYReportTable::writeXml(AIXmlDomTag* element) const {
    if (!element)
        return;
    element->addAttribute("Name", m_name.text());
    element->addAttribute("Title", m_title.text());
    element->addAttribute("MaxRow", m_maxRow);
    element->addAttribute("MaxCol", m_maxCol);
    // The split columns are written as stored, without the check in getSplitColumns, so a table
    // with no split shows -1 for both.
    element->addAttribute("SplitColIds", m_splitColIds);
    element->addAttribute("SplitColA", m_splitColA);
    // Large enough for the longest name: "R2147483647C2147483647" takes 22 characters and the
    // terminator.
    char name[40];
    // Header, ColWidth and Data are added even for a 0 x 0 table, then without children.
    AIXmlDomTag* header = element->addChildTag("Header", nullptr);
    for (int c = 0; c < m_maxCol; ++c) {
        // The column number, counted from 0, is part of the element name, so C2 under Header and
        // C2 under ColWidth describe the same column.
        std::snprintf(name, sizeof(name), "C%d", c);
        header->addChildTag(name, nullptr)->addAttribute("Val", headerText(c).text());
    }
    AIXmlDomTag* widths = element->addChildTag("ColWidth", nullptr);
    for (int c = 0; c < m_maxCol; ++c) {
        std::snprintf(name, sizeof(name), "C%d", c);
        widths->addChildTag(name, nullptr)->addAttribute("Val", columnWidth(c));
    }
    AIXmlDomTag* data = element->addChildTag("Data", nullptr);
    // Cells go out row by row: a table of 2 rows and 3 columns gives R0C0, R0C1, R0C2, R1C0, R1C1,
    // R1C2. Empty cells are written too, so Data has MaxRow * MaxCol children.
    for (int r = 0; r < m_maxRow; ++r)
        for (int c = 0; c < m_maxCol; ++c) {
            std::snprintf(name, sizeof(name), "R%dC%d", r, c);
            data->addChildTag(name, nullptr)->addAttribute("Val", cellText(r, c).text());
        }
}

// The settings become attributes of the caller's element itself; only the tolerances get a child
// of their own, "AlertLevel".
void CYSettings::writeDumpXml(AIXmlDomTag* element) const {
    if (!element)
        return;
    element->addAttribute("NumberOfDigits", NumberOfDigits);
    element->addAttribute("TypeOfUnits", TypeOfUnits);
    element->addAttribute("TypeOfInMeas", TypeOfInMeas);
    element->addAttribute("FitMouldWithWeight", FitMouldWithWeight);
    cyWriteAlertTolerancesXml(m_alertTolerances, element);
}
