/*
 * Builds made-up dump trees for tests, as a tag under a parent, as XML text or as bytes on disk.
 * mtAddDump lays down the dump's attributes, settings, report info, five parts and the tables;
 * mtDumpFileText repeats that under one document and serialises it. The values are fixed or follow
 * from the layout and a running index, so a test can work out what a reader must return.
 */
#include "tests/mt_dump_fixture.h"

#include "ai_xmldom.h"
#include "ai_xmlwrite.h"
#include "model/cy_recordxml.h"
#include "model/cy_report.h"
#include "model/cy_settings.h"

#include <cstdio>

namespace {

void addXYZ(AIXmlDomTag* parent, const char* name, double x, double y, double z) {
    AIXmlDomTag* e = parent->addChildTag(name, nullptr);
    e->addAttribute("x", x, 1);
    e->addAttribute("y", y, 1);
    e->addAttribute("z", z, 1);
}

// Each part gets the same geometry: systems at x = 0 and x = 3, equal before and after. Only the
// points' Post values can differ from Pre.
void addPart(AIXmlDomTag* asCast, const char* header, const char* name, const char* type, const MtDumpLayout& layout) {
    AIXmlDomTag* part = asCast->addChildTag("GenSegData", nullptr);
    part->addAttribute("Header", header);
    part->addAttribute("Name", name);
    part->addAttribute("Type", type);
    CPLocSystem3D sys;
    sys.origin = AiPoint3D(0.0, 0.0, 0.0);
    cyWriteSystemElemXml(part, "SysStPre", sys);
    cyWriteSystemElemXml(part, "SysStPost", sys);
    sys.origin = AiPoint3D(3.0, 0.0, 0.0);
    cyWriteSystemElemXml(part, "SysEnPre", sys);
    cyWriteSystemElemXml(part, "SysEnPost", sys);
    AIXmlDomTag* cps = part->addChildTag("CPData", nullptr);
    for (int i = 0; i < layout.pointsPerPart; ++i) {
        AIXmlDomTag* cp = cps->addChildTag("CP", nullptr);
        char cpName[32];
        std::snprintf(cpName, sizeof(cpName), "%s_%d", name, i);
        cp->addAttribute("Name", cpName);
        // The index fixes the mix: points 0, 1 and 2 are "All" and point 3 is "Z", while even
        // points lie at the joint and odd ones do not.
        cp->addAttribute("FitType", i % 4 == 3 ? "Z" : "All");
        cp->addAttribute("AtJoint", i % 2 == 0 ? "1" : "0");
        addXYZ(cp, "Pre", i * 0.5, 1.0, 2.0);
        // The y offset grows with the index, so a non-zero shift tells the points apart: a shift
        // of 0.01 gives Post y values of 1.01, 1.02 and 1.03 against a Pre y of 1.0.
        addXYZ(cp, "Post", i * 0.5, 1.0 + layout.shift * (i + 1), 2.0);
    }
    AIXmlDomTag* hints = part->addChildTag("TopoHintList", nullptr);
    // Both hints carry the same y and z at start and end, and no x.
    const char* const hintNames[] = {"Out0", "Cent"};
    for (const char* hintName : hintNames) {
        AIXmlDomTag* hint = hints->addChildTag("TopoHint", nullptr);
        hint->addAttribute("Name", hintName);
        AIXmlDomTag* st = hint->addChildTag("SegSt", nullptr);
        st->addAttribute("y", 1.5, 1);
        st->addAttribute("z", -0.5, 1);
        AIXmlDomTag* en = hint->addChildTag("SegEn", nullptr);
        en->addAttribute("y", 1.5, 1);
        en->addAttribute("z", -0.5, 1);
    }
    AIXmlDomTag* outline = part->addChildTag("OutlineList", nullptr)->addChildTag("Outline", nullptr);
    // The stations span 3, the same length as the part's systems and the slab positions below.
    outline->addAttribute("StationSt", 10.0, 1);
    outline->addAttribute("StationEn", 13.0, 1);
    addXYZ(outline, "SlabPos1St", 0, 1, 0);
    addXYZ(outline, "SlabPos1En", 3, 1, 0);
    addXYZ(outline, "SlabPos2St", 0, -1, 0);
    addXYZ(outline, "SlabPos2En", 3, -1, 0);
    AIXmlDomTag* leg = outline->addChildTag("Line", nullptr)->addChildTag("Leg", nullptr);
    addXYZ(leg, "PosSt", 0, 0, 0);
    addXYZ(leg, "PosEn", 3, 0, 0);
}

} // namespace

// The order of children is fixed: settings, report info, AsCastData, then ReportTableData, which
// is present even with zero tables. Returns the new dump tag so that a test can alter it further.
AIXmlDomTag* mtAddDump(AIXmlDomTag* parent, const MtDumpLayout& layout) {
    AIXmlDomTag* dump = parent->addChildTag("TAZULumVarDataDump", nullptr);
    dump->addAttribute("Date", "2024-10-24");
    dump->addAttribute("Type", "Casting-Report");
    dump->addAttribute("Bridge", "B1");
    dump->addAttribute("CastSeq", "CS1");
    dump->addAttribute("SegName", layout.segName);
    dump->addAttribute("Mould", "M1");
    dump->addAttribute("SurveyStation", "ST1");
    // Apart from the type of units, the settings keep their defaults.
    CYSettings settings;
    settings.TypeOfUnits = layout.typeOfUnits;
    settings.writeDumpXml(dump->addChildTag("CYSettings", nullptr));
    CYReportInfo info;
    info.m_timeStamp = layout.timeStamp;
    info.m_temperature = 21.5;
    info.m_humidity = layout.humidity;
    info.m_atmoPres = layout.atmoPres;
    info.m_castCrew.m_name = "Crew A";
    info.writeXml(dump);

    AIXmlDomTag* asCast = dump->addChildTag("AsCastData", nullptr);
    CPLocSystem3D cast;
    cast.origin = AiPoint3D(100.0, 200.0, 10.0);
    cyWriteSystemElemXml(asCast, "CastSysPre", cast);
    cyWriteSystemElemXml(asCast, "CastSysPost", cast);
    // Chooses between two spellings of the part headers. "Mould" is the same in both, the other
    // four differ, such as "Global items" and "Global Points"; Name and Type do not change with
    // the spelling.
    const bool lv = layout.lumVarHeaders;
    addPart(asCast, lv ? "Mould" : "Mould", "M1", "Mould", layout);
    addPart(asCast, lv ? "Secondary bulkhead" : "Secondary-Bulkhead", "BH1", "SecBH", layout);
    addPart(asCast, lv ? "Match-cast segment" : "Matchcast-Segment", "S2", "CastDown", layout);
    addPart(asCast, lv ? "Conjugate segment" : "Conjugate-Segment", "S1", "Conj", layout);
    addPart(asCast, lv ? "Global items" : "Global Points", "GP", "GlobPts", layout);

    AIXmlDomTag* tables = dump->addChildTag("ReportTableData", nullptr);
    for (int t = 0; t < layout.tables; ++t) {
        CYReportTable table;
        table.m_name = "Tab";
        table.m_title = "Checks";
        // The size comes first, since the cell (1, 2) and column 2 filled below are the last ones
        // of a table of 2 by 3.
        table.resize(2, 3);
        table.setHeaderText(0, "Item");
        table.setCellText(1, 2, "ok");
        table.setColumnWidth(2, 60);
        table.writeXml(tables->addChildTag("TableData", nullptr));
    }
    return dump;
}

// The dumps are siblings directly under the document: a count of 2 gives a text with two top-level
// elements and no common root around them.
AIString mtDumpFileText(int dumps, const MtDumpLayout& layout) {
    AIXmlDomTag document;
    for (int i = 0; i < dumps; ++i)
        mtAddDump(&document, layout);
    AIString text;
    writeAIXmlDomObjectToString(&text, &document, nullptr, nullptr, nullptr);
    return text;
}

bool mtWriteText(const char* path, const AIString& text) {
    FILE* f = std::fopen(path, "wb");
    if (!f)
        return false;
    const bool ok =
        std::fwrite(text.text(), 1, static_cast<size_t>(text.getLength()), f) == static_cast<size_t>(text.getLength());
    // fclose stands first so that the file is closed even after a short write; its result counts
    // too, because buffered bytes may fail only when they are flushed.
    return std::fclose(f) == 0 && ok;
}
