/*
 * Keeps the nodes and auxiliary lines of a set of construction points, with their formulas as
 * text, and moves them between memory, XML and a report table. TNConPoints owns both arrays;
 * loading and copying first size them and then fill them by index. Evaluation results are kept
 * apart from the text: the invalidate methods discard only the states, saving writes only the
 * text, and the report prints coordinates only when all formulas of a node are resolved. The free
 * functions at the end check item names and split references at a hash sign.
 */
#include "bridge/tn_conpoints.h"

#include "ai_stringlist.h"
#include "ai_xmldom.h"
#include "axis/axis_reporttable.h"
#include "model/ai_ownedarray.h"
#include "model/tn_numberformat.h"
#include "model/tn_xmlcount.h"

namespace {

const char* const kNodeTag = "TNConPointNode";
const char* const kLineTag = "TNConPointLine";

// The state of a line is not carried over: the copy gets -1, the same value that reset and
// resizeLines set.
void copyLine(TNCSAuxLine& to, const TNCSAuxLine& from) {
    to = from;
    to.m_state = -1;
}

// Plain ASCII ranges, so accented letters, blanks, '-' and '#' are refused whatever the locale.
bool isNameChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

} // namespace

const char* tnConPointLineTypeName(int type) {
    switch (type) {
        case TNCSAuxLine_Points:
            return "Points";
        case TNCSAuxLine_Line:
            return "Line";
        case TNCSAuxLine_LinePoint:
            return "LinePoint";
        default:
            return "unknown";
    }
}

// Everything except the two names tested here becomes Points. A type that was saved as "unknown"
// therefore comes back as Points.
int tnConPointLineTypeFromName(const char* name) {
    if (isEqualText(name, "Line", 5000))
        return TNCSAuxLine_Line;
    if (isEqualText(name, "LinePoint", 5000))
        return TNCSAuxLine_LinePoint;
    return TNCSAuxLine_Points;
}

// m_type is not touched; openFromXml assigns it right after the reset.
void TNCSAuxLine::reset() {
    m_nameLine.clear();
    for (TNCSAuxLineEnd& end : m_end)
        end = TNCSAuxLineEnd();
    m_alph.reset();
    m_dist.reset();
    m_state = -1;
}

TNConPoints::TNConPoints()
    : m_countNodes(0), m_nodes(nullptr), m_countLines(0), m_lines(nullptr), m_formulasUnresolved(1) {}

// Going through the default constructor first gives null arrays and zero counts, which the
// assignment needs because it resizes the existing arrays.
TNConPoints::TNConPoints(const TNConPoints& other) : TNConPoints() {
    *this = other;
}

TNConPoints::~TNConPoints() {
    delete[] m_nodes;
    delete[] m_lines;
}

TNConPoints& TNConPoints::operator=(const TNConPoints& other) {
    // Without this test a self-assignment could reset its own formulas in the resize calls before
    // they are copied.
    if (this == &other)
        return *this;
    resizeNodes(other.m_countNodes);
    resizeLines(other.m_countLines);
    m_formulasUnresolved = other.m_formulasUnresolved;
    for (int i = 0; i < m_countNodes; ++i)
        m_nodes[i] = other.m_nodes[i];
    for (int i = 0; i < m_countLines; ++i)
        copyLine(m_lines[i], other.m_lines[i]);
    return *this;
}

// When aiReallocItems returns false, the loop clears the formulas and the done mark of each node
// but leaves names, flags and position, so a caller has to overwrite those itself.
void TNConPoints::resizeNodes(int n) {
    if (aiReallocItems(m_nodes, m_countNodes, n))
        return;
    for (int i = 0; i < m_countNodes; ++i) {
        TNConPointNode& node = m_nodes[i];
        node.m_done = 0;
        node.m_alph.reset();
        node.m_fy.reset();
        node.m_fz.reset();
    }
}

void TNConPoints::resizeLines(int n) {
    if (aiReallocItems(m_lines, m_countLines, n))
        return;
    for (int i = 0; i < m_countLines; ++i)
        m_lines[i].m_state = -1;
}

// Only the states change. The formula texts stay, so that they can be evaluated again. The flag is
// shared with the lines, so it does not tell which of the two was invalidated.
void TNConPoints::invalidateNodeFormulas() {
    for (int i = 0; i < m_countNodes; ++i) {
        m_nodes[i].m_alph.m_state = TNParam_UnknownErr;
        m_nodes[i].m_fy.m_state = TNParam_UnknownErr;
        m_nodes[i].m_fz.m_state = TNParam_UnknownErr;
    }
    m_formulasUnresolved = 1;
}

void TNConPoints::invalidateLineFormulas() {
    for (int i = 0; i < m_countLines; ++i) {
        m_lines[i].m_alph.m_state = TNParam_UnknownErr;
        m_lines[i].m_dist.m_state = TNParam_UnknownErr;
    }
    m_formulasUnresolved = 1;
}

void TNConPoints::openFromXml(const AIXmlDomTag* element) {
    if (!element)
        return;
    resizeNodes(aiReadChildCount(element, "CountNodes", kNodeTag));
    int i = 0;
    // The loop stops at whichever ends first, the tags or the count. Tags beyond the count are
    // ignored, and nodes beyond the last tag stay as resizeNodes left them.
    for (AIXmlDomTag* child = element->findChildTag(kNodeTag, nullptr); child && i < m_countNodes;
         child = element->findChildTag(kNodeTag, child), ++i) {
        TNConPointNode& node = m_nodes[i];
        node.m_name = child->getAttribute("Name");
        node.m_refName = child->getAttribute("RefName");
        node.m_alph.m_text = child->getAttribute("Alph");
        node.m_fy.m_text = child->getAttribute("FY");
        node.m_fz.m_text = child->getAttribute("FZ");
        child->getAttribute(node.m_cp, "Cp");
        child->getAttribute(node.m_xp, "Xp");
        child->getAttribute(node.m_rp, "Rp");
        child->getAttribute(node.m_sp, "Sp");
        child->getAttribute(node.m_tp, "Tp");
        // The texts are new, so a position computed from the previous ones must no longer count as
        // done or valid.
        node.m_done = 0;
        node.m_valid = 0;
    }
    resizeLines(aiReadChildCount(element, "CountLines", kLineTag));
    i = 0;
    for (AIXmlDomTag* child = element->findChildTag(kLineTag, nullptr); child && i < m_countLines;
         child = element->findChildTag(kLineTag, child), ++i) {
        TNCSAuxLine& line = m_lines[i];
        // resizeLines may have cleared nothing but the state, so names and formulas of an earlier
        // load are removed here.
        line.reset();
        line.m_nameLine = child->getAttribute("NameLine");
        line.m_end[0].m_name = child->getAttribute("Name1");
        line.m_end[1].m_name = child->getAttribute("Name2");
        line.m_type = tnConPointLineTypeFromName(child->getAttribute("Type"));
        line.m_alph.m_text = child->getAttribute("Alph");
        line.m_dist.m_text = child->getAttribute("Dist");
    }
}

// Positions, states and done marks are not written, as they follow from the formula texts. The
// order of the tags is the only record of the index, and openFromXml fills the arrays in that same
// order.
void TNConPoints::saveToXml(AIXmlDomTag* element) const {
    if (!element)
        return;
    element->addAttribute("CountNodes", m_countNodes);
    element->addAttribute("CountLines", m_countLines);
    for (int i = 0; i < m_countNodes; ++i) {
        const TNConPointNode& node = m_nodes[i];
        AIXmlDomTag* child = element->addChildTag(kNodeTag, nullptr);
        child->addAttribute("Name", node.m_name.text());
        child->addAttribute("RefName", node.m_refName.text());
        child->addAttribute("Alph", node.m_alph.m_text.text());
        child->addAttribute("FY", node.m_fy.m_text.text());
        child->addAttribute("FZ", node.m_fz.m_text.text());
        child->addAttribute("Cp", node.m_cp);
        child->addAttribute("Xp", node.m_xp);
        child->addAttribute("Rp", node.m_rp);
        child->addAttribute("Sp", node.m_sp);
        child->addAttribute("Tp", node.m_tp);
    }
    for (int i = 0; i < m_countLines; ++i) {
        const TNCSAuxLine& line = m_lines[i];
        AIXmlDomTag* child = element->addChildTag(kLineTag, nullptr);
        child->addAttribute("NameLine", line.m_nameLine.text());
        child->addAttribute("Name1", line.m_end[0].m_name.text());
        child->addAttribute("Name2", line.m_end[1].m_name.text());
        child->addAttribute("Type", tnConPointLineTypeName(line.m_type));
        child->addAttribute("Alph", line.m_alph.m_text.text());
        child->addAttribute("Dist", line.m_dist.m_text.text());
    }
}

void TNConPoints::buildReportTable(AiReport* report, const TNNumberFormat* format) const {
    if (!report)
        return;
    // The three arrays run in parallel, and their length must agree with the 10 passed to
    // aiAppendReportTable and with the row indices 0 to 9 below.
    static const char* const titles[] = {"No", "Name", "RefName", "Alph", "FY", "FZ", "Y", "Z", "Attr", "Rp"};
    static const int widths[] = {6, 10, 10, 16, 16, 16, 16, 16, 6, 6};
    static const int aligns[] = {AiReportAlign_Centre, AiReportAlign_Centre, AiReportAlign_Centre, AiReportAlign_Right,
                                 AiReportAlign_Right,  AiReportAlign_Right,  AiReportAlign_Right,  AiReportAlign_Right,
                                 AiReportAlign_Centre, AiReportAlign_Centre};
    AiReportTable& table = aiAppendReportTable(report, m_countNodes, 10, titles, widths, aligns);
    // The fallback serves only the coordinates; valueText is handed the caller's pointer, even
    // when it is null.
    const TNNumberFormat fallback;
    const TNNumberFormat& numbers = format ? *format : fallback;
    for (int r = 0; r < m_countNodes; ++r) {
        const TNConPointNode& node = m_nodes[r];
        AiReportCell* row = table.m_rows[r];
        row[0].appendFormat("%d", r + 1);
        row[1].setText(node.m_name);
        row[2].setText(node.m_refName);
        row[3].setText(node.m_alph.valueText(format));
        row[4].setText(node.m_fy.valueText(format));
        row[5].setText(node.m_fz.valueText(format));
        // Columns Y and Z show m_pos.x and m_pos.y. Both cells stay empty if even one of the three
        // formulas is unresolved, since the position depends on all of them.
        if (node.m_alph.m_state == TNParam_Ok && node.m_fy.m_state == TNParam_Ok && node.m_fz.m_state == TNParam_Ok) {
            row[6].setText(tnFormatNumber(node.m_pos.x, numbers));
            row[7].setText(tnFormatNumber(node.m_pos.y, numbers));
        }
        // The first match wins: a node with both m_cp and m_xp at 1 is shown as "Cp".
        row[8].setText(node.m_cp == 1 ? "Cp" : (node.m_xp == 1 ? "Cx" : "None"));
        row[9].setText(node.m_rp != 0 ? "yes" : "no");
    }
}

// Returns 1 for a bad name and 0 for a good one, and reports only the first bad character. For
// "A-1" with i = 2 and n = 5 the log names index 3/5 and the character '-'. The log may be null
// when only the result matters.
int tnCheckItemName(const AIString& name, int i, int n, AIStringList* log) {
    if (name.isBlank()) {
        if (log)
            log->appendNew()->text.appendFormat("Index %d/%d with empty name string!", i + 1, n);
        return 1;
    }
    for (int k = 0; k < name.getLength(); ++k) {
        const char c = name.charAt(k);
        if (!isNameChar(c)) {
            if (log)
                log->appendNew()->text.appendFormat("Index %d/%d with invalid char '%c' in name '%s'!", i + 1, n, c,
                                                    name.text());
            return 1;
        }
    }
    return 0;
}

bool tnStartsWithHash(const AIString& name) {
    // The blank test comes first so that charAt is not asked for a character of an empty name.
    return !name.isBlank() && name.charAt(0) == '#';
}

bool tnSplitCutPosRef(const AIString& reference, AIString* first, AIString* second) {
    // "A#B" gives "A" and "B", while "#B", "AB" and "A#B#C" are refused and leave both outputs as
    // they were.
    if (reference.isBlank() || reference.charAt(0) == '#' || reference.countChar('#') != 1 || !first || !second)
        return false;
    first->clear();
    second->clear();
    int pos = 0;
    // pos carries the place reached from the first call to the second. Only the first token
    // decides the result, so true does not promise that second has any text.
    const bool taken = reference.nextToken(*first, pos, '#');
    reference.nextToken(*second, pos, '#');
    return taken;
}
