// Small transfer documents built in memory for the reader, casting-sequence and project tests: bridges, groups,
// sequences up and down or both-match, segments laid along global x (optionally long-line) with control points,
// outlines, topology hints, global items and precamber. Every element is the one tirNak writes; tests change or
// remove attributes on the returned elements to make bad input.
#ifndef LUMVAR_MODEL_TESTS_CY_TRANSFER_FIXTURE_H
#define LUMVAR_MODEL_TESTS_CY_TRANSFER_FIXTURE_H

#include "ai_xmldom.h"
#include "model/cp_system3d.h"
#include "tt_ailist.h"

#include <wx/log.h>

#include <initializer_list>
#include <string>
#include <vector>

class CYTransferFixture {
public:
    // A root with a TransferBaseTag of that version (null: no TransferVersion attribute).
    explicit CYTransferFixture(const char* version = "TazuTransV004");

    AIXmlDomTag* root() { return &m_root; }
    AIXmlDomTag* base() const { return m_base; }
    AIXmlDomTag* group() const { return m_group; }
    // New bridge and group become the current ones.
    AIXmlDomTag* addBridge(const char* name, int considerPreCamber = -1);
    AIXmlDomTag* addGroup(const char* name);
    // Indices count within the current group.
    AIXmlDomTag* addSequence(const char* name, std::initializer_list<int> indices, bool matchBoth = false);
    // A segment of the current group from station st to st + length along global x at y = 0, z = 0, one sub-segment
    // with the stations, control points "<name>.S" (start) and "<name>.E" (end, x = length) at height 1, and a
    // square outline at each end.
    AIXmlDomTag* addSegment(const char* name, double st, double length, bool longLine = false);

    // Building blocks for particular cases.
    static void addSystem(AIXmlDomTag* segment, const char* name, const CPLocSystem3D& sys);
    // end 0: Start, 1: End of the n-th SubSeg (made when missing).
    static AIXmlDomTag* subSegEnd(AIXmlDomTag* segment, int sub, int end);
    static void addControlPoint(AIXmlDomTag* segment, int sub, int end, const char* name, const AiPoint3D& p);
    static void addOutline(AIXmlDomTag* segment, int sub, int end, const std::vector<AiPoint3D>& points);
    static void addTopoHint(AIXmlDomTag* segment, int end, const char* name, const AiPoint3D& p);
    static void addGlobalPoint(AIXmlDomTag* segment, const char* name, const AiPoint3D& p);
    static void addGlobalLine(AIXmlDomTag* segment, const char* list, const char* name, const AiPoint3D& p1,
                              const AiPoint3D& p2);
    static void setPrecamber(AIXmlDomTag* segment, int sub, int end, const AiPoint3D& v);
    static void setPreCamRot(AIXmlDomTag* segment, int end, double pivY, double pivZ, double alfDeg);
    static void setXYZ(AIXmlDomTag* tag, const AiPoint3D& p);

private:
    AIXmlDomTag m_root;
    AIXmlDomTag* m_base = nullptr;
    AIXmlDomTag* m_bridge = nullptr;
    AIXmlDomTag* m_group = nullptr;
};

// The values of an int list, for comparing with a vector.
inline std::vector<int> cyTestInts(const TTAiList<int>& list) {
    std::vector<int> out;
    for (int i : list)
        out.push_back(i);
    return out;
}

// Collects the log lines written while it exists.
class CYTestLogCapture : public wxLog {
public:
    CYTestLogCapture();
    ~CYTestLogCapture() override;
    bool contains(const std::string& text) const;
    std::vector<std::string> lines;

protected:
    void DoLogRecord(wxLogLevel, const wxString& msg, const wxLogRecordInfo&) override;

private:
    wxLog* m_previous;
    wxLogLevel m_previousLevel;
};

#endif
