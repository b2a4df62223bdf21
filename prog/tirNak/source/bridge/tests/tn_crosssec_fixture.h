// Test helpers for cross sections: nodes and lines from short tables, and XML round trips of the records.
#ifndef TIRNAK_BRIDGE_TESTS_TN_CROSSSEC_FIXTURE_H
#define TIRNAK_BRIDGE_TESTS_TN_CROSSSEC_FIXTURE_H

#include "bridge/tn_conpoints.h"
#include "model/tests/tn_xmltest.h"

#include <string>
#include <vector>

namespace tncs {

struct Node {
    const char* name;
    const char* ref;
    const char* fy;
    const char* fz;
    const char* alph;
};

struct Line {
    const char* name;
    int type;
    const char* name1;
    const char* name2;
    const char* alph;
    const char* dist;
};

inline void fill(TNConPoints& points, const std::vector<Node>& nodes, const std::vector<Line>& lines = {}) {
    points.resizeNodes(static_cast<int>(nodes.size()));
    for (size_t i = 0; i < nodes.size(); ++i) {
        TNConPointNode& n = points.m_nodes[i];
        n.m_name = nodes[i].name;
        n.m_refName = nodes[i].ref;
        n.m_fy.m_text = nodes[i].fy;
        n.m_fz.m_text = nodes[i].fz;
        n.m_alph.m_text = nodes[i].alph;
    }
    points.resizeLines(static_cast<int>(lines.size()));
    for (size_t i = 0; i < lines.size(); ++i) {
        TNCSAuxLine& l = points.m_lines[i];
        l.m_nameLine = lines[i].name;
        l.m_type = lines[i].type;
        l.m_end[0].m_name = lines[i].name1;
        l.m_end[1].m_name = lines[i].name2;
        l.m_alph.m_text = lines[i].alph;
        l.m_dist.m_text = lines[i].dist;
    }
}

inline const TNConPointNode* node(const TNConPoints& points, const char* name) {
    for (int i = 0; i < points.m_countNodes; ++i)
        if (points.m_nodes[i].m_name == name)
            return &points.m_nodes[i];
    return nullptr;
}

// The record written into an element of that name.
template <class T> std::string written(const T& record, const char* element) {
    tnxml::Doc doc(element);
    record.saveToXml(doc.element);
    return doc.text();
}

// Reads the first element of the text into the record.
template <class T> void read(T& record, const std::string& text) {
    tnxml::Tree tree = tnxml::parse(text);
    record.openFromXml(tnxml::first(tree));
}

} // namespace tncs

#endif
