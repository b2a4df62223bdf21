/*
 * Keeps a table of named formulas, moves it between XML, reports and the log, and resolves its
 * rows into a value tree. resolveToValueTree makes one pass with variables from a separate tree.
 * resolveFormulasRecursive repeats resolvePass, where formulas read from the same tree that
 * finished rows enter, so rows may refer to each other in either direction. Each row's
 * m_formula.m_state carries the progress: a pass evaluates the rows in the requested state and
 * leaves the others alone.
 */
#include "model/tn_paramtable.h"

#include "ai_report.h"
#include "ai_stringlist.h"
#include "ai_xmldom.h"
#include "model/ai_eqparse.h"
#include "model/tn_log.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace {

const int kMaxResolvePasses = 10000;

AIString rowPrefix(const TNParam& row) {
    AIString prefix("Param '");
    prefix.append(row.m_name);
    prefix.append("': ");
    return prefix;
}

std::string key(const AIString& name) {
    return std::string(name.text(), static_cast<size_t>(name.getLength()));
}

} // namespace

// Rows that failed on a missing variable fail again, with the same message and the same names counted,
// for as long as that variable is not in the target tree: such rows are replayed instead of re-evaluated.
struct TNParamTable::PassCache {
    struct Row {
        bool waiting = false;
        TNMissingVar missing;
        AIString message;
    };
    // Indexed like m_params, so the table must not be resized while a cache is in use.
    std::vector<Row> rows;
    std::unordered_map<std::string, std::vector<int>> waitingFor;

    // Waking only clears the flag; resolvePass does the evaluation. Woken rows further down get
    // their turn in the same pass, rows above in the next. The entry can go because a row that
    // then misses another name registers again under that one.
    void wake(const AIString& name) {
        auto it = waitingFor.find(key(name));
        if (it == waitingFor.end())
            return;
        for (int r : it->second)
            rows[r].waiting = false;
        waitingFor.erase(it);
    }
};

// The members must be empty before the assignment, because resize compares the count and may
// delete the old array.
TNParamTable::TNParamTable(const TNParamTable& other) : m_countParams(0), m_params(nullptr) {
    *this = other;
}

TNParamTable& TNParamTable::operator=(const TNParamTable& other) {
    // resize resets or frees the rows before they are copied, so assigning a table to itself would
    // lose them.
    if (this == &other)
        return *this;
    resize(other.m_countParams);
    for (int i = 0; i < m_countParams; ++i)
        m_params[i] = other.m_params[i];
    return *this;
}

void TNParamTable::resize(int n) {
    // With an unchanged size the array is reused but its rows are reset, so callers get default
    // rows either way.
    if (n == m_countParams) {
        for (int i = 0; i < m_countParams; ++i)
            m_params[i] = TNParam();
        return;
    }
    clear();
    if (n > 0) {
        m_params = new TNParam[n];
        // Set after the allocation, so that a throwing new leaves a consistent empty table; zero
        // or a negative n ends up empty too.
        m_countParams = n;
    }
}

void TNParamTable::clear() {
    delete[] m_params;
    m_params = nullptr;
    m_countParams = 0;
}

void TNParamTable::setAllStates(int state) {
    for (int i = 0; i < m_countParams; ++i)
        m_params[i].m_formula.m_state = state;
}

// With duplicate names the first row wins. The pointer goes into the row array and is dangling
// once clear, or a resize to another size, has run.
TNParam* TNParamTable::findParam(const AIString& name) const {
    for (int i = 0; i < m_countParams; ++i)
        if (m_params[i].m_name == name)
            return &m_params[i];
    return nullptr;
}

// ---- XML, report, log --------------------------------------------------------------------------------------

void TNParamTable::openFromXml(const AIXmlDomTag* element) {
    if (!element) {
        resize(0);
        return;
    }
    int count = 0;
    element->getAttribute(count, "CountParams");
    // The count comes from the file: never allocate more rows than there are children to fill them.
    int children = 0;
    for (AIXmlDomTag* child = element->findChildTag("TNParam", nullptr); child && children < count;
         child = element->findChildTag("TNParam", child))
        ++children;
    // CountParams 5 with 3 children gives 3 rows, 2 with 3 children gives 2, and a negative count
    // passes through to resize, which empties the table.
    resize(children < count ? children : count);
    int i = 0;
    for (AIXmlDomTag* child = element->findChildTag("TNParam", nullptr); child && i < m_countParams;
         child = element->findChildTag("TNParam", child), ++i) {
        m_params[i].m_name = child->getAttribute("Name");
        m_params[i].m_formula.m_text = child->getAttribute("Formula");
        m_params[i].m_comment = child->getAttribute("Comment");
    }
}

void TNParamTable::saveToXml(AIXmlDomTag* element) const {
    if (!element)
        return;
    // openFromXml reads no more rows than this number, so it must match the children written
    // below.
    element->addAttribute("CountParams", m_countParams);
    for (int i = 0; i < m_countParams; ++i) {
        AIXmlDomTag* child = element->addChildTag("TNParam", nullptr);
        child->addAttribute("Name", m_params[i].m_name.text());
        child->addAttribute("Formula", m_params[i].m_formula.m_text.text());
        child->addAttribute("Comment", m_params[i].m_comment.text());
    }
}

void TNParamTable::buildReport(AiReport* report, const TNNumberFormat* format) const {
    if (!report)
        return;
    AiReportItem* item = report->appendItem();
    item->m_kind = AiReportItem_Table;
    AiReportTable& table = item->m_table;
    table.setSize(m_countParams, 4);
    static const char* const titles[] = {"No", "Name", "Formula", "Value"};
    static const int widths[] = {6, 10, 30, 16};
    for (int c = 0; c < 4; ++c) {
        table.m_columns[c].m_caption = titles[c];
        table.m_columns[c].m_width = widths[c];
    }
    table.m_columns[0].m_align = AiReportAlign_Centre;
    table.m_columns[3].m_align = AiReportAlign_Right;
    for (int r = 0; r < m_countParams; ++r) {
        const TNParam& row = m_params[r];
        // The report numbers rows from 1, while logParamTable counts from 0.
        table.m_rows[r][0].appendFormat("%d", r + 1);
        table.m_rows[r][1].setText(row.m_name);
        table.m_rows[r][2].setText(row.m_formula.m_text);
        table.m_rows[r][3].setText(row.m_formula.valueText(format));
    }
}

void TNParamTable::logParamTable(const char* name) const {
    aiLogMessage(TNLogLevel_Info, "TNParamTable::logParamTable name '%s' count %d", name ? name : "", m_countParams);
    for (int i = 0; i < m_countParams; ++i) {
        const TNParam& row = m_params[i];
        aiLogMessage(TNLogLevel_Info, "%d '%s' %s %lg %s", i, row.m_name.text(),
                     tnParamStateName(row.m_formula.m_state), row.m_formula.m_value, row.m_formula.m_text.text());
    }
}

// ---- resolution --------------------------------------------------------------------------------------------

int TNParamTable::resolveToValueTree(TNValueTree* target, TNValueTree* values, AIStringList* log,
                                     TNNameSet* usedNames) {
    // Without a target the names still need a tree to collide in, so that duplicates are found all
    // the same.
    TNValueTree scratch;
    if (!target)
        target = &scratch;
    // Cleared before the first formula is evaluated, so `values` has to be another tree if its
    // variables are to be found.
    target->clear();
    int total = 0;
    for (int i = 0; i < m_countParams; ++i) {
        TNParam& row = m_params[i];
        AIString message;
        total += row.m_formula.resolve(values, log, rowPrefix(row).text(), usedNames, &message).total();
        if (row.m_formula.m_state != TNParam_Ok) {
            // A failing row adds 2 to the total, 1 from resolve and 1 here, while a refused name
            // adds 1; read the result as zero or not zero, not as a number of rows.
            total += 1;
            continue;
        }
        if (!target->insertItem(row.m_name, AiValue(AiValue_Float, row.m_formula.m_value, 0))) {
            row.m_formula.m_state = TNParam_AmbigousName;
            message.append("ambigous name");
            if (log)
                log->append(message, -1);
            total += 1;
        }
    }
    return total;
}

TNResolveCount TNParamTable::resolveRowsWithState(TNValueTree* target, AIStringList* log, int state,
                                                  TNNameSet* usedNames) {
    TNValueTree scratch;
    // A single pass without a cache: the target is not cleared, and rows left with a missing
    // variable are not tried again.
    return resolvePass(target ? target : &scratch, log, state, usedNames, nullptr);
}

TNResolveCount TNParamTable::resolvePass(TNValueTree* target, AIStringList* log, int state, TNNameSet* usedNames,
                                         PassCache* cache) {
    TNResolveCount count;
    for (int i = 0; i < m_countParams; ++i) {
        TNParam& row = m_params[i];
        // Finished rows are passed over here; evaluating them again would try to enter their names
        // a second time.
        if (row.m_formula.m_state != state)
            continue;
        // A replay must count the row as missing just as an evaluation would, because
        // resolveFormulasRecursive compares that number between passes.
        if (cache && cache->rows[i].waiting) {
            const PassCache::Row& waiting = cache->rows[i];
            for (const AIString& name : waiting.missing.m_countedNames)
                aiCountName(usedNames, name);
            if (log)
                log->append(waiting.message, -1);
            count.m_missing += 1;
            continue;
        }
        AIString message;
        TNMissingVar missing;
        count.add(
            row.m_formula.resolve(target, log, rowPrefix(row).text(), usedNames, &message, cache ? &missing : nullptr));
        // resolve has already logged and counted the row. Without a name to wait for, it is not
        // cached and is evaluated again in the next pass.
        if (row.m_formula.m_state == TNParam_MissVarInFormula && cache && !missing.m_name.isEmpty()) {
            PassCache::Row& waiting = cache->rows[i];
            waiting.waiting = true;
            waiting.missing.m_name.swap(missing.m_name);
            waiting.missing.m_countedNames.swap(missing.m_countedNames);
            waiting.message.swap(message);
            cache->waitingFor[key(waiting.missing.m_name)].push_back(i);
            continue;
        }
        if (row.m_formula.m_state != TNParam_Ok)
            continue;
        // The name is checked first, so an invalid one does not reach the tree. A name that enters
        // is visible to the rows after it in this very pass.
        if (aiIsValidParamName(row.m_name) &&
            target->insertItem(row.m_name, AiValue(AiValue_Float, row.m_formula.m_value, 0))) {
            if (cache)
                cache->wake(row.m_name);
            continue;
        }
        // Leaving the missing state takes the row out of later passes; its computed value stays in
        // m_value but is not in the tree.
        row.m_formula.m_state = TNParam_AmbigousName;
        message.append("invalid or ambigous name");
        if (log)
            log->append(message, -1);
        count.m_errors += 1;
    }
    return count;
}

int TNParamTable::resolveFormulasRecursive(TNValueTree* target, AIStringList* log, bool markAll, TNNameSet* usedNames) {
    // Rows in other states are ignored, so with markAll false and no row marked as missing the
    // result is 0. The target is not cleared here; names from an earlier run would clash.
    if (markAll)
        setAllStates(TNParam_MissVarInFormula);
    TNValueTree scratch;
    if (!target)
        target = &scratch;
    PassCache cache;
    cache.rows.resize(static_cast<size_t>(m_countParams > 0 ? m_countParams : 0));
    int lastMissing = -1;
    // With rows a = "b+1" and b = "2", pass one leaves a waiting (missing 1) and enters b, which
    // wakes a; pass two gives a = 3, missing 0, and the result is 0.
    for (int pass = 0;;) {
        TNResolveCount count = resolvePass(target, log, TNParam_MissVarInFormula, usedNames, &cache);
        // Errors end the run after the current pass, and rows still waiting keep their missing
        // state. The result is that pass's error count, so a 1 can mean one error as well as a
        // standstill.
        if (count.m_errors > 0)
            return count.m_errors;
        if (count.m_missing == 0)
            return 0;
        // In a pass without errors every row tried either finishes or is missing, so an equal
        // count means none finished and a further pass could not help. For a = "b" and b = "a" the
        // counts are 2 and 2, and the run stops with 1.
        if (count.m_missing == lastMissing)
            return 1;
        lastMissing = count.m_missing;
        ++pass;
        if (log) {
            AIString line;
            line.appendFormat("TNParamTable::resolveFormulasRecursive recursive missing var %d, resolve loop %d/%d",
                              count.m_missing, pass, kMaxResolvePasses);
            log->append(line, -1);
        }
        if (pass >= kMaxResolvePasses)
            return 1;
    }
}
