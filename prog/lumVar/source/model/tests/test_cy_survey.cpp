/*
 * Checks that the survey lists own their items and keep count, first and last item in step through
 * appending, copying, assigning, removing and clearing. Appending returns a pointer to the item
 * inside the list, which the tests then fill in place. The copy tests change one side and read the
 * other, as a shared item would show the change on both.
 */
#include "model/cy_survey.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Works for any list that can be walked and whose items have a name. The names come in list order,
// so a comparison also catches a wrong order.
template <class List> std::vector<std::string> surveyNamesOf(const List& list) {
    std::vector<std::string> names;
    for (const auto& item : list)
        names.push_back(item.m_name.text());
    return names;
}

PostCastSurveyList postSurveys(std::initializer_list<const char*> names) {
    PostCastSurveyList list;
    for (const char* name : names)
        list.appendNew()->m_name = name;
    return list;
}

} // namespace

// A point read without weights must still count in every fit: weight 0 would drop its axes.
TEST(SurveyPointList, NewPointsWeighOne) {
    SurveyPointList list;
    SurveyPoint* p = list.append();
    EXPECT_EQ(p->m_skip, 0);
    EXPECT_EQ(p->m_posReal.x, 0);
    EXPECT_EQ(p->m_weight.x, 1.0);
    EXPECT_EQ(p->m_weight.y, 1.0);
    EXPECT_EQ(p->m_weight.z, 1.0);
    // A measured point follows the same rule as a point read into the list.
    CYSurveyMeasCp measured;
    EXPECT_EQ(measured.m_weight.z, 1.0);
}

TEST(SurveyPointList, CopiesAndAssignments) {
    SurveyPointList empty;
    SurveyPointList emptyCopy(empty);
    EXPECT_EQ(emptyCopy.count(), 0);
    EXPECT_EQ(emptyCopy.first(), nullptr);

    SurveyPointList source;
    for (int i = 0; i < 3; ++i)
        source.append()->m_posReal.x = i;
    SurveyPointList copy(source);
    copy.first()->item.m_posReal.x = 42;
    EXPECT_EQ(source.first()->item.m_posReal.x, 0);
    std::vector<double> xs;
    // Walking the copy, and not just counting it, shows that its items are linked in the order of
    // the source.
    for (const SurveyPoint& p : copy)
        xs.push_back(p.m_posReal.x);
    EXPECT_EQ(xs, (std::vector<double>{42, 1, 2}));

    // Assigning an empty list has to drop the three old points and leave no last item behind.
    copy = empty;
    EXPECT_EQ(copy.count(), 0);
    EXPECT_EQ(copy.last(), nullptr);
    SurveyPointList& alias = source;
    // A list assigned to itself must not be emptied before it is read: the three points and the
    // last value 2 have to survive.
    source = alias;
    EXPECT_EQ(source.count(), 3);
    EXPECT_EQ(source.last()->item.m_posReal.x, 2);

    SurveyLineList lines;
    lines.appendNew()->m_skip = 3;
    SurveyLineList linesCopy;
    linesCopy = lines;
    linesCopy.first()->item.m_posReal2.y = 1;
    EXPECT_EQ(lines.first()->item.m_posReal2.y, 0);
    EXPECT_EQ(linesCopy.first()->item.m_skip, 3);
}

// The cases remove the middle, the last, the first and the only item, and then try a name that is
// absent and an empty one. Removing the last item has to move the tail back to the one before it,
// or to null when nothing is left.
TEST(SurveySetList, RemovingKeepsTailAndCount) {
    struct Case {
        std::initializer_list<const char*> names;
        const char* remove;
        bool removed;
        std::vector<std::string> left;
        const char* tail;
    } cases[] = {
        {{"a", "b", "c"}, "b", true, {"a", "c"}, "c"}, {{"a", "b", "c"}, "c", true, {"a", "b"}, "b"},
        {{"a", "b", "c"}, "a", true, {"b", "c"}, "c"}, {{"a"}, "a", true, {}, nullptr},
        {{"a", "b"}, "x", false, {"a", "b"}, "b"},     {{"a", "b"}, "", false, {"a", "b"}, "b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remove);
        PostCastSurveyList list = postSurveys(c.names);
        EXPECT_EQ(list.remove(c.remove), c.removed);
        EXPECT_EQ(surveyNamesOf(list), c.left);
        EXPECT_EQ(list.count(), static_cast<int>(c.left.size()));
        if (c.tail)
            EXPECT_STREQ(list.last()->item.m_name.text(), c.tail);
        else
            EXPECT_EQ(list.last(), nullptr);
        // An append after the removal uses the tail. If that still pointed at the removed item,
        // the new one would not be reached by walking the list.
        list.appendNew()->m_name = "new";
        EXPECT_EQ(surveyNamesOf(list).back(), "new");
    }
}

TEST(SurveySetList, SetsCopyDeeply) {
    PreCastSurveyList sets;
    PreCastSurvey* set = sets.appendNew();
    set->m_name = "pre";
    set->m_points.append()->m_posReal.z = 1;
    set->m_globPoints.appendNew()->m_skip = 1;
    set->m_globLines.appendNew()->m_posReal1.x = 2;
    set->m_targLines.appendNew()->m_skip = 3;
    set->m_reportInfo.m_castCrew.m_name = "crew";
    EXPECT_EQ(set->m_reportInfo.m_atmoPres, 1013.25);

    // The copy is made once the set is filled, so each nested list and the report data have
    // content that could be shared by mistake.
    PreCastSurveyList copy(sets);
    // The pointer leads into the copy, so the edits and the two clears below act on the copy
    // alone, and the set in the source must keep its values.
    PreCastSurvey* c = copy.find("pre");
    ASSERT_NE(c, nullptr);
    c->m_points.first()->item.m_posReal.z = 9;
    c->m_globPoints.clear();
    c->m_globLines.first()->item.m_posReal1.x = 9;
    c->m_targLines.clear();
    c->m_reportInfo.m_castCrew.m_name = "x";
    EXPECT_EQ(set->m_points.first()->item.m_posReal.z, 1);
    EXPECT_EQ(set->m_globPoints.count(), 1);
    EXPECT_EQ(set->m_globLines.first()->item.m_posReal1.x, 2);
    EXPECT_EQ(set->m_targLines.count(), 1);
    EXPECT_STREQ(set->m_reportInfo.m_castCrew.m_name.text(), "crew");
    EXPECT_EQ(sets.find("none"), nullptr);
}

TEST(CYFitPointRecordList, AppendCopiesNameAndPositions) {
    CYFitPointRecordList list;
    AIString name("CP1");
    CYFitPointRecord* r = list.append(name.text(), AiPoint3D(1, 2, 3), AiPoint3D(4, 5, 6), 7, 8);
    // Changing the string after the append shows that the record holds its own text and not a
    // pointer to the caller's.
    name = "other";
    EXPECT_STREQ(r->m_name.text(), "CP1");
    EXPECT_EQ(r->m_posPre.y, 2);
    EXPECT_EQ(r->m_posReal.z, 6);
    EXPECT_EQ(r->m_flag1, 7);
    EXPECT_EQ(r->m_flag2, 8);
    EXPECT_EQ(list.count(), 1);
}

TEST(NamedPointList, AppendAssignAndFind) {
    NamedPointList source;
    source.append("A", AiPoint3D(1, 0, 0));
    source.appendNew()->m_name = "B";
    NamedPointList target;
    // The old entry must be gone after the assignment: the target is replaced, not extended.
    target.append("old", AiPoint3D());
    target = source;
    EXPECT_EQ(surveyNamesOf(target), (std::vector<std::string>{"A", "B"}));
    target.first()->item.m_pos.x = 5;
    EXPECT_EQ(source.first()->item.m_pos.x, 1);
    // The search returns the item in the list itself, not a copy, so a change through the pointer
    // changes the list.
    EXPECT_EQ(source.find("B"), &source.last()->item);
    EXPECT_EQ(source.find(""), nullptr);
    NamedPointList& alias = source;
    source = alias;
    EXPECT_EQ(source.count(), 2);
    source.clear();
    EXPECT_EQ(source.count(), 0);
    EXPECT_EQ(source.last(), nullptr);
}

TEST(TapeMeasList, CopyIsDeep) {
    TapeMeasList list;
    TapeMeas* m = list.appendNew();
    m->m_nameP1 = "P1";
    m->m_distUser = 2.5;
    TapeMeasList copy(list);
    // Changing the copied name must leave the source at "P1", while the distance that was not
    // touched shows that the values came across.
    copy.first()->item.m_nameP1 = "x";
    EXPECT_STREQ(m->m_nameP1.text(), "P1");
    EXPECT_EQ(copy.first()->item.m_distUser, 2.5);
}
