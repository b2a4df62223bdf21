// Test helpers for items and recalculation: items with rows, name lists, documents of a project.
#ifndef TIRNAK_MODEL_TESTS_TN_ITEMTEST_H
#define TIRNAK_MODEL_TESTS_TN_ITEMTEST_H

#include "model/baseitem_datatable.h"
#include "model/baseitem_params.h"
#include "model/tirnak_project.h"

#include <string>
#include <utility>
#include <vector>

namespace tnitem {

// Only the pointers are held, so the strings must outlive the list; literals do.
typedef std::vector<std::pair<const char*, const char*>> Rows; // name, formula

// Rows are written by index after the resize, so row i of the table matches entry i given. Only
// name and formula text are set; no call here calculates them.
inline void fillRows(TNParamTable& table, const Rows& rows) {
    table.resize(static_cast<int>(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i) {
        table.m_params[i].m_name = rows[i].first;
        table.m_params[i].m_formula.m_text = rows[i].second;
    }
}

// The type must be one that appendProjItem accepts, because its null result for a bad type would
// be dereferenced here. The name is set directly instead of through renameItem, so no users are
// recalculated.
inline ProjBaseItem* add(TirNakProject& project, int type, const char* name) {
    ProjBaseItem* item = project.appendProjItem(type);
    item->m_name = name;
    return item;
}

inline ProjBaseItem* addParams(TirNakProject& project, const char* name, const Rows& rows, const char* preName = "") {
    ProjBaseItem* item = add(project, ProjBaseItem_Params, name);
    fillRows(item->m_biParams->m_paramTable, rows);
    item->m_biParams->m_preName = preName;
    return item;
}

// A table of the labels and rows given, each row its text then its cells.
inline void fillTable(BIDataTable& table, const std::vector<const char*>& labels,
                      const std::vector<std::vector<const char*>>& rows) {
    // The table must have its final size before labels, row texts and cells are fetched by index.
    table.resize(static_cast<int>(rows.size()), static_cast<int>(labels.size()));
    for (size_t c = 0; c < labels.size(); ++c)
        *table.getColLabel(static_cast<int>(c)) = labels[c];
    for (size_t r = 0; r < rows.size(); ++r) {
        *table.getRowText(static_cast<int>(r)) = rows[r][0];
        // Each row needs one entry more than there are labels, since entry 0 is the row text. With
        // two labels, {"r1", "5", "7"} gives row text "r1", cell 0 "5" and cell 1 "7".
        for (size_t c = 0; c < labels.size(); ++c)
            table.getCell(static_cast<int>(r), static_cast<int>(c))->m_text = rows[r][c + 1];
    }
}

// The texts are copied, so the result stays usable after the list is gone.
inline std::vector<std::string> lines(const AIStringList& list) {
    std::vector<std::string> out;
    for (const AIStringListItem* line = list.first(); line; line = line->next)
        out.push_back(line->text.text());
    return out;
}

// Keys come out in the order tnForEachInOrder visits them, whatever the value type; the values are
// ignored.
template <class V> std::vector<std::string> keys(const TTAIBinTree<AIString, V>& tree) {
    std::vector<std::string> out;
    tnForEachInOrder(tree, [&out](const AIString& key, const V&) { out.push_back(key.text()); });
    return out;
}

// The lines as one text, each ended by a line break.
inline std::string joined(const AIStringList& list) {
    std::string out;
    for (const AIStringListItem* line = list.first(); line; line = line->next)
        out += std::string(line->text.text()) + "\n";
    return out;
}

inline std::string document(const TirNakProject& project) {
    AIStringList list;
    tnSaveProjectToLines(project, &list);
    return joined(list);
}

// The text with every line break and the indent after it removed.
inline std::string flat(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n') {
            out += text[i];
            continue;
        }
        // Looks one character ahead so that the outer loop's step lands on the first character
        // after the indent: "<a>\n  <b>" becomes "<a><b>". Spaces not directly after a break stay.
        while (i + 1 < text.size() && text[i + 1] == ' ')
            ++i;
    }
    return out;
}

// The whole text goes in as a single append, and the list lives only for this call. Result and
// message are those of tnOpenProjectFromLines.
inline bool open(TirNakProject& project, const std::string& text, AIString& message) {
    AIStringList list;
    list.append(text.c_str(), -1);
    return tnOpenProjectFromLines(project, &list, message);
}

} // namespace tnitem

#endif
