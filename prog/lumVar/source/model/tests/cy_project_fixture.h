// A whole lumVar project built in memory for the project-file tests and benchmarks: a bridge with an up, a down
// and a both-match sequence and a long-line run in the pool with a preparation over a mould with sub-moulds;
// segments in every state, the cast ones with measured points, surveys, tapes, sheets and reports; the yard's
// equipment, dumps, diagrams, filters, templates, history and settings.
#ifndef LUMVAR_MODEL_TESTS_CY_PROJECT_FIXTURE_H
#define LUMVAR_MODEL_TESTS_CY_PROJECT_FIXTURE_H

#include "model/ai_history.h"
#include "model/cy_cumuldata.h"

// A history that keeps its text.
class CYTestHistory : public AiHistory {
public:
    void addRecord(const char* action, const char* remark) override {
        m_text.append(action);
        m_text.append(" ");
        m_text.append(remark);
        m_text.append("\n");
    }
    void clear() override { m_text.clear(); }
    void setText(const AIString& text) override { m_text = text; }
    AIString text() const override { return m_text; }

    AIString m_text;
};

// Fills an empty model (history attached by the caller) with the rich fixture project.
void cyMakeFixtureProject(CYCumulData& model);

// Segment i of a generated bridge under the group: 3 m from station 3 i along x, subs sub-segments with cpsPerSub
// control points each; returned.
AIXmlDomTag* cyAddGeneratedSegment(AIXmlDomTag* group, int i, int subs, int cpsPerSub);

// A bridge of n segments cast up in one sequence, each with subs sub-segments and cpsPerSub control points per
// sub-segment end pair, every segment cast (state AsCast) with measured points and one post-cast survey.
void cyMakeGeneratedProject(CYCumulData& model, int segments, int subs, int cpsPerSub);

// The project's container lines as one text (lines joined with "\n").
std::string cyProjectText(CYCumulData& model);

#endif
