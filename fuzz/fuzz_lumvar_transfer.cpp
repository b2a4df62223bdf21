// The transfer document as lumVar reads it: the input is parsed as XML lines, its first element handed to the
// transfer reader like the root of an opened file, and an accepted document built into segments with every
// castable and long-line sequence chosen. A refused document must leave the project as it was.
#include "fuzz_xml_util.h"
#include "model/cy_cumuldata.h"
#include "model/cy_transfer.h"

#include <wx/log.h>

#include <cstdint>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    wxLogNull noLog;
    std::unique_ptr<AIXmlDomTag> doc(fuzzxml::parseLines(reinterpret_cast<const char*>(data), size));
    AIXmlDomTag* element = const_cast<AIXmlDomTag*>(fuzzxml::firstElement(doc.get()));
    if (!element)
        return 0;
    CYCumulData project;
    project.m_projName = "before";
    if (project.getSegFromTransferFile(element) != 0) {
        fuzzxml::check(project.m_bridges.count() == 0);
        fuzzxml::check(project.m_projName == "before");
        return 0;
    }
    project.castSeqNames(project.m_seqTags, CastSeqKind_Def);
    project.castSeqNames(project.m_seqTagsLLPool, CastSeqKind_TransLL);
    project.readCastSeqTags();
    project.rebuildCastingSequences();
    for (const FinSegment* segment : project.m_castYard.m_segments)
        fuzzxml::check(segment->m_segIndex >= 1);
    // The re-transfer check of a list against itself finds nothing, or stops at a blank text (never equal).
    AIString error;
    if (isCompatibleBridgeInfoList(error, project.m_bridges, project.m_bridges))
        fuzzxml::check(error.getLength() == 0);
    return 0;
}
