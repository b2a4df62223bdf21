// lumVar's project and casting-yard files as their readers get them: the input is taken as the project file's
// container lines (one line a '\n') and read through the file layer, also from a project file read in small blocks,
// and its first element is read as a casting-yard root. A refused project must leave the model empty; an accepted
// one must save again; a casting-yard root either reads or refuses with the conversion failure, never anything else.
#include "ai_container.h"
#include "fuzz_xml_util.h"
#include "model/cy_castyardxml.h"
#include "model/cy_cumuldata.h"
#include "model/cy_lvbfile.h"

#include <wx/log.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    wxLogNull noLog;
    const char* text = reinterpret_cast<const char*>(data);
    {
        AiHistoryDummy history;
        CYCumulData project;
        project.m_history = &history;
        AIStringList lines;
        fuzzxml::splitLines(lines, text, size);
        AIString message;
        const int result = cyOpenProjectFromLines(project, &lines, message);
        // The same lines as a project file, read in blocks of 7 bytes: the file layer answers as the lines did.
        const std::string path = "/tmp/vt_fuzz_lvb_" + std::to_string(getpid()) + ".lvb";
        if (aiSaveContToFile(&lines, path.c_str(), kCyProjectContainerTag, kCyProjectKey).isEmpty()) {
            aiSetReadBlockSize(7);
            AiHistoryDummy fileHistory;
            CYCumulData fromFile;
            fromFile.m_history = &fileHistory;
            AIString fileMessage;
            fuzzxml::check(cyOpenProjectFile(fromFile, path.c_str(), fileMessage) == result);
            aiSetReadBlockSize(0);
        }
        unlink(path.c_str());
        if (result == CYFileRead_NotRead) {
            fuzzxml::check(project.m_bridges.count() == 0);
            fuzzxml::check(project.m_castYard.m_segments.count() == 0);
            fuzzxml::check(project.m_castYard.m_moulds.count() == 0);
        } else {
            AIStringList saved;
            AIString error;
            fuzzxml::check(cySaveProjectToLines(project, &saved, error));
        }
    }
    std::unique_ptr<AIXmlDomTag> doc(fuzzxml::parseLines(text, size));
    const AIXmlDomTag* element = fuzzxml::firstElement(doc.get());
    if (!element)
        return 0;
    CYCumulData yard;
    try {
        yard.openCastYardXml(element);
    } catch (const AIStringException&) {
        return 0;
    }
    fuzzxml::check(yard.m_castYard.m_moulds.count() <= kCyMaxEquipmentCount);
    AIXmlDomTag out;
    yard.saveCastYardXml(out.addChildTag("TazuLumVarCastingYard", nullptr));
    return 0;
}
