// Casting-report dumps rebuilt from what the cast segments store, the project's stored dumps as lines, and the
// dump file.
#include "ai_linesink.h"
#include "ai_pathname.h"
#include "ai_progress.h"
#include "ai_safesave.h"
#include "ai_sysreason.h"
#include "ai_xmldom.h"
#include "ai_xmlstreamwriter.h"
#include "ai_xmlwrite.h"
#include "model/ai_history.h"
#include "model/castyardlog.h"
#include "model/cy_alignment.h"
#include "model/cy_cumuldata.h"
#include "model/cy_dump.h"
#include "model/cy_projectxml.h"
#include "model/cy_report.h"
#include "model/cy_segfits.h"
#include "model/cy_segstate.h"

#include <cstdio>
#include <vector>

namespace {

// The report slot of the cast part: the match-cast slot for built segments, the base slot for base segments.
int castPartSlot(int type) {
    // The slot numbers index report.m_parts, and slot 0 is the mould's. Both rebuildReportParts,
    // which fills the part, and cyBuildRebuiltDump, which clears its name before the fit, go
    // through this function, so they reach the same element.
    return cyIsBaseType(type) ? 2 : 3;
}

// The two Up types give CastUp; every other type, known or not, counts as CastDown.
int castPartType(int type) {
    return type == FinSegType_BaseUp || type == FinSegType_BuiltUp ? CYGenSegType_CastUp : CYGenSegType_CastDown;
}

// Appends instead of replacing, so a caller that reuses an AIString across calls collects the
// reasons one after another. A null error is allowed.
void fail(AIString* error, const char* reason) {
    if (error)
        error->append(reason);
}

// The element's lines appended to the list; false when the tree could not be serialised.
bool appendChildLines(AIXmlDomTag* document, AIStringList& lines) {
    // Serialised into a local list first: when the writer fails halfway, the caller's list has
    // gained nothing.
    AIStringList serialised;
    AIStringListCont container(&serialised);
    if (!writeAIXmlDomObjectToContainer(document, &container, nullptr, cyLogXmlError, nullptr))
        return false;
    for (const AIStringListItem* line = serialised.first(); line; line = line->next)
        lines.append(line->text, -1);
    return true;
}

} // namespace

// Fills the parts of the report that need no far-end fit: the bulkhead fit gives the mould's
// position before casting, the stored systems give the cast part, and the fitted points give the
// mould part. The far end is left to cyBuildRebuiltDump. On false the report may be partly filled
// and should be dropped.
bool CYCumulData::rebuildReportParts(const FinSegTrunc& segment, CYCastReport& report, const char* name,
                                     AIString* error) const {
    if (segment.m_slMouldCpList.isEmpty()) {
        fail(error, "no mould control points stored");
        return false;
    }
    // The segment stores only the mould's name, so the mould must still be in the yard under that
    // name.
    const CYMouldRef mould = cyFindMouldRef(segment.m_mouldName, m_castYard);
    if (!mould.hasMould()) {
        AIString reason;
        reason.appendFormat("mould '%s' not found", segment.m_mouldName.text());
        fail(error, reason.text());
        return false;
    }
    CPLocSystem3D fitted;
    AIString fitError;
    // The last argument is true only for a mould fixed as GlobZ, so the fit follows the mould's
    // present setting. The point pairs in m_cpPrePost that are used further down belong to this
    // fit.
    if (!cyFitBulkhead(fitted, report, fitError, segment.m_slMouldCpList, mould.fixedSys() == CYFixedSys_GlobZ)) {
        fail(error, fitError.text());
        return false;
    }

    // P0: the mould's eye system as it stood before casting, P1 as it stands after.
    const CPLocSystem3D pre = cpComposeSystems(segment.m_mouldPostCastEye, fitted);
    const CPLocSystem3D& post = segment.m_mouldPostCastEye;
    // Has to precede the mould part, whose systems are taken relative to m_castSysPre and
    // m_castSysPost.
    cyApplySegAlignmentToSystems(report.m_castSysPre, report.m_castSysPost, pre, post, segment);
    const CYSegAlignment& align = segment.m_segAlignment;
    // Each point is overwritten in place: first made local to the eye system of its own moment
    // (post with post, pre with pre), then passed through the segment's alignment. A second pass
    // would transform the points twice, and the mould part must copy them only after this loop.
    for (CpPrePost& item : report.m_cpPrePost) {
        align.apply(item.m_post, cpGlobalToLocal(item.m_post, post));
        align.apply(item.m_pre, cpGlobalToLocal(item.m_pre, pre));
    }

    CYGenSegData& cast = report.m_parts[castPartSlot(segment.m_type)];
    cast.m_name = name ? name : "";
    cast.m_type = castPartType(segment.m_type);
    // The 2 goes with start and end systems both being set, the 1 of the mould part with start
    // systems alone.
    cast.m_systemsValid = 2;
    // The pre systems come from the SO set and the post systems from the AC set, each relative to
    // the cast system of its own set. Mixing the sets would make movement between them show up as
    // a change in the segment's shape.
    cast.m_sysStPre = cpRelativeSystem(segment.m_sysSOStart, segment.m_sysCastSO);
    cast.m_sysEnPre = cpRelativeSystem(segment.m_sysSOEnd, segment.m_sysCastSO);
    cast.m_sysStPost = cpRelativeSystem(segment.m_sysACStart, segment.m_sysCastAC);
    cast.m_sysEnPost = cpRelativeSystem(segment.m_sysACEnd, segment.m_sysCastAC);

    CYGenSegData& mouldPart = report.m_parts[0];
    mouldPart.m_systemsValid = 1;
    mouldPart.m_sysStPre = cpRelativeSystem(pre, report.m_castSysPre);
    mouldPart.m_sysStPost = cpRelativeSystem(post, report.m_castSysPost);
    mouldPart.setNameAndType(segment.m_mouldName.text(), CYGenSegType_Mould);
    for (const CpPrePost& item : report.m_cpPrePost)
        mouldPart.addCp(item.m_name, item.m_pre, item.m_post, 0, 0);
    return true;
}

// The map is keyed by the segment's address, and its values point into model.m_bridges, so it is
// usable only while the model's bridges, sequences and segments stay where they are.
void cyMapDumpPlaces(const CYCumulData& model, CYDumpPlaceMap& places) {
    places.clear();
    for (const BridgeInfo& bridge : model.m_bridges) {
        // Positions resolved once per bridge: the segment list is a linked list.
        std::vector<const FinSegment*> segments;
        // Null segments are pushed too: the vector index has to stay equal to the position that
        // the sequences refer to.
        for (const BridgeSegInfo& info : bridge.m_segInfos)
            segments.push_back(info.m_finSegment);
        for (const CastSeqInfo& seq : bridge.m_castSeqs[CastSeqKind_Def])
            for (int index : seq.m_indexList) {
                // An index outside the bridge or a position without a segment is passed over, so
                // the map holds no null key.
                if (index < 0 || index >= static_cast<int>(segments.size()) || !segments[index])
                    continue;
                // The first bridge and sequence holding the segment win.
                places.emplace(segments[index], CYDumpPlace{&bridge, &seq});
            }
    }
}

bool cyBuildRebuiltDump(AIStringList& lines, const CYCumulData& model, const FinSegment& segment,
                        const CYDumpPlace& place, AIString& error) {
    // The fits write the segment's as-cast systems: they run on a copy, so the project stays as it is.
    FinSegment copy(segment.m_length, segment.countSub(), segment.m_segIndex);
    copy.assign(segment);
    CYCastReport report;
    if (!model.rebuildReportParts(copy, report, segment.m_name.text(), &error))
        return false;
    // The far-end fit names the cast part itself; the name set before would be doubled.
    report.m_parts[castPartSlot(copy.m_type)].m_name.clear();
    // Base segments and built segments have different far-end fits. Both work on the report that
    // rebuildReportParts has just filled, so the order of the two steps matters.
    const bool fitted = cyIsBaseType(copy.m_type) ? copy.fitEndSystem(report, segment.m_name.text())
                                                  : copy.fitToPreSystem(report, segment.m_name.text());
    if (!fitted) {
        // The fit explains itself through the report's text; the fixed wording is used only when
        // that text is blank.
        error.append(report.m_text.isBlank() ? "the far end could not be fitted" : report.m_text.text());
        return false;
    }

    // The document is only a holder: its children are serialised, so the lines start with the dump
    // element itself.
    AIXmlDomTag document;
    AIXmlDomTag* dump = document.addChildTag(kCyDumpElement, nullptr);
    AIString date;
    setCurrentTimeText(date);
    dump->addAttribute("ProjName", model.m_projName.text());
    dump->addAttribute("LumVarVersion", cyGetProgramVersion());
    dump->addAttribute("DataSet", "reconstructed");
    dump->addAttribute("Date", date.text());
    dump->addAttribute("Type", "Casting-Report");
    // A segment without a place still gets both attributes, with empty values.
    dump->addAttribute("Bridge", place.bridge ? place.bridge->m_name.text() : "");
    dump->addAttribute("CastSeq", place.castSeq ? place.castSeq->m_name.text() : "");
    dump->addAttribute("SegName", segment.m_name.text());
    dump->addAttribute("Mould", segment.m_mouldName.text());
    dump->addAttribute("SurveyStation", segment.m_surveName.text());
    model.m_settings.writeDumpXml(dump->addChildTag("CYSettings", nullptr));
    cyWriteCastReportXml(dump, report);
    // The only step that touches lines, and it comes last, so each earlier return leaves the list
    // unchanged.
    if (!appendChildLines(&document, lines)) {
        error.append("the dump could not be serialised");
        return false;
    }
    return true;
}

int cyCastingDumpALines(const CYCumulData& model, AIStringList& lines, AIStringList* failed, AIProgress* progress) {
    CYDumpPlaceMap places;
    cyMapDumpPlaces(model, places);
    int count = 0;
    const long long total = static_cast<long long>(model.m_castYard.m_segments.count());
    long long done = 0;
    for (const FinSegment* segment : model.m_castYard.m_segments) {
        // Passes the number of segments already finished: 0 before the first of 10, 9 before the
        // last. Skipped segments count as well, because total covers the whole list.
        if (!aiProgressAdvance(progress, done++, total))
            break;
        // Relies on the numeric order of the states: everything up to and including PreCastSurvey
        // has no cast data to rebuild from.
        if (segment->m_state <= FinSegState_PreCastSurvey)
            continue;
        const auto found = places.find(segment);
        // Declared inside the loop because the rebuild appends to it; a shared string would carry
        // one segment's reason into the next.
        AIString error;
        // A segment missing from the map is still dumped, with an empty place.
        if (cyBuildRebuiltDump(lines, model, *segment, found == places.end() ? CYDumpPlace() : found->second, error)) {
            ++count;
            continue;
        }
        cyLog("cyCastingDumpALines: segment '%s' left out: %s", segment->m_name.text(), error.text());
        if (failed) {
            AIString line;
            line.appendFormat("'%s': %s", segment->m_name.text(), error.text());
            failed->append(line, -1);
        }
    }
    return count;
}

bool cyCastingDumpBLines(CYCumulData& model, AIStringList& lines, AIProgress* progress) {
    // Counted beforehand because the progress needs a total.
    long long total = 0;
    for (const AIXmlDomTag* dump = model.m_castReportDumps.firstChild; dump; dump = dump->nextSibling)
        ++total;
    // As the tree writer writes the children, one dump at a time, so that a stop is heard between two.
    AIStringList serialised;
    try {
        AIStringListCont container(&serialised);
        AIStringContainerSink sink(&container);
        AIXmlStreamWriter xml(sink);
        long long done = 0;
        for (const AIXmlDomTag* dump = model.m_castReportDumps.firstChild; dump; dump = dump->nextSibling) {
            // Returning here drops the local list, so a stop leaves lines untouched.
            if (!aiProgressAdvance(progress, done++, total))
                return true;
            if (dump->m_type != AIXML_DOM_ROOT_NODE)
                xml.copy(dump);
        }
        // Flushed before the list is read, so that text still held by the writer reaches it.
        xml.flush();
    } catch (...) {
        // Any exception ends as a logged error and a false result; the partly filled local list is
        // discarded.
        cyLogXmlError(nullptr, "Exception when writing to AIStringContainer");
        return false;
    }
    for (const AIStringListItem* line = serialised.first(); line; line = line->next)
        lines.append(line->text, -1);
    return true;
}

// The target changes only at the commit: each return before it leaves the previous file in place.
bool cyWriteDumpFile(const AIStringList& lines, const char* path, AIString& error, AIString* reason,
                     AIProgress* progress) {
    // Lines between two calls of the progress: a few milliseconds of writing.
    const long long kLinesPerAdvance = 4096;
    AiSafeSave save;
    FILE* fp = save.open(path);
    if (!fp) {
        error.appendFormat("cannot create a file beside '%s'", aiPathDisplayText(path).text());
        if (reason)
            *reason = aiSystemReason(save.error());
        return false;
    }
    long long total = 0;
    for (const AIStringListItem* line = lines.first(); line; line = line->next)
        ++total;
    bool written = true;
    long long done = 0;
    for (const AIStringListItem* line = lines.first(); line && written; line = line->next) {
        if (++done % kLinesPerAdvance == 0 && !aiProgressAdvance(progress, done, total))
            return false; // not committed: the temporary goes, the previous file stays
        written = std::fputs(line->text.text(), fp) >= 0 && std::fputc('\n', fp) != EOF;
    }
    // The last chance to stop before the target is replaced. It is skipped after a failed write,
    // so that the failure is reported and not taken for a stop.
    if (written && !aiProgressFinishing(progress))
        return false;
    // Called after a failed write too: commit(false) gives false, and both failures share the
    // error text and the system's reason below.
    if (!save.commit(written)) {
        error.appendFormat("cannot write '%s'", aiPathDisplayText(path).text());
        if (reason)
            *reason = aiSystemReason(save.error());
        return false;
    }
    return true;
}
