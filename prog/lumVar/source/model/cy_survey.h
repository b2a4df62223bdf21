// Survey records of a segment: pre-cast and post-cast survey sets with their point and line lists, the stored
// measured control points of a survey, the fitted control-point records and the tape measurements. Positions in
// metres. Every list owns its records and copies deeply.
#ifndef LUMVAR_MODEL_CY_SURVEY_H
#define LUMVAR_MODEL_CY_SURVEY_H

#include "model/cy_report.h"

// One row of a fit grid: fit mode (CYFitMode, 0..7), measured position, weights.
struct SurveyPoint {
    int m_skip = 0;
    AiPoint3D m_posReal;
    // A weight of 0 drops the axis from every fit: a point gets 1 unless it says otherwise.
    AiPoint3D m_weight = AiPoint3D(1.0, 1.0, 1.0);
};

class SurveyPointList : public TTAiList<SurveyPoint> {
public:
    using TTAiList<SurveyPoint>::append;
    // A new point: fit mode 0, position 0, weights 1.
    SurveyPoint* append() { return appendNew(); }
};

// A measured global point: skip (0 measured, 1 skipped) and position.
struct SurveyGlobPoint {
    int m_skip = 0;
    AiPoint3D m_posReal;
};
typedef TTAiList<SurveyGlobPoint> SurveyGlobPointList;

// A measured line: the two ends of a global line, or the setting-out and target point of a target line.
// Skip: 0 both measured, 1 first skipped (3: the whole target line).
struct SurveyLine {
    int m_skip = 0;
    AiPoint3D m_posReal1;
    AiPoint3D m_posReal2;
};
typedef TTAiList<SurveyLine> SurveyLineList;

// Removes the set of that name by unlinking it; false when there is none.
template <class Set> class CYSurveySetList : public TTAiList<Set> {
public:
    typedef typename TTAiList<Set>::Node Node;

    Set* find(const AIString& name) const {
        for (Node* node = this->m_first; node; node = node->next)
            if (node->item.m_name == name)
                return &node->item;
        return nullptr;
    }

    bool remove(const AIString& name) {
        Set* set = find(name);
        return set && remove(set);
    }

    // Removes exactly this set (by unlinking it); false when it is not in the list.
    bool remove(const Set* set) {
        Node* before = nullptr;
        for (Node* node = this->m_first; node; before = node, node = node->next) {
            if (&node->item != set)
                continue;
            if (before)
                before->next = node->next;
            else
                this->m_first = node->next;
            if (this->m_last == node)
                this->m_last = before;
            --this->m_count;
            delete node;
            return true;
        }
        return false;
    }
};

// One post-cast survey: the segment's fitted system in the casting yard and the measured points.
struct PostCastSurvey {
    AIString m_name;
    AIString m_surStaName;
    AIString m_comment;
    CPLocSystem3D m_sys;
    SurveyPointList m_points;
    CYReportInfo m_reportInfo;
};
typedef CYSurveySetList<PostCastSurvey> PostCastSurveyList;

// One pre-cast survey: the mould-fit rows, then the conjugate or secondary-bulkhead rows, and the global items.
struct PreCastSurvey {
    AIString m_name;
    AIString m_surStaName;
    AIString m_comment;
    SurveyPointList m_points;
    SurveyGlobPointList m_globPoints;
    SurveyLineList m_globLines;
    SurveyLineList m_targLines;
    CYReportInfo m_reportInfo;
};
typedef CYSurveySetList<PreCastSurvey> PreCastSurveyList;

// A stored measured control point of a survey, in grid-row order.
struct CYSurveyMeasCp {
    int m_fitMode = 0; // 0..7
    AiPoint3D m_posReal;
    AiPoint3D m_weight = AiPoint3D(1.0, 1.0, 1.0);
};
typedef TTAiList<CYSurveyMeasCp> CYSurveyMeasCpList;

// A control point fitted by a survey: its planned and its measured position.
struct CYFitPointRecord {
    AIString m_name;
    AiPoint3D m_posPre;
    AiPoint3D m_posReal;
    int m_flag1 = 0;
    int m_flag2 = 0;
};

class CYFitPointRecordList : public TTAiList<CYFitPointRecord> {
public:
    using TTAiList<CYFitPointRecord>::append;
    CYFitPointRecord* append(const char* name, const AiPoint3D& pre, const AiPoint3D& real, int flag1, int flag2);
};

// A tape measurement between two control points.
struct TapeMeas {
    int m_validState = 0;
    AIString m_nameP1;
    AIString m_nameP2;
    double m_distSetOut = 0.0;
    double m_distAsCast = 0.0;
    double m_distUser = 0.0;
};
typedef TTAiList<TapeMeas> TapeMeasList;

#endif
