// Tendon records: XML, list operations, copies and the evaluation of the point formulas.
#include "bridge/tests/tn_crosssec_fixture.h"
#include "bridge/tn_tendon.h"
#include "model/tests/tn_itemtest.h"
#include "model/tests/tn_xmltest.h"
#include "model/tn_projsetting.h"

#include "ai_stringlist.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Fills in only the name and the formula texts. Values and states stay at their defaults until the
// formulas are resolved, so a test that reads m_value has to resolve first.
void setPoint(AiTendonPt& p, const char* name, const char* offset, const char* pvRadius, const char* evRadius) {
    p.m_name = name;
    p.m_offset.m_text = offset;
    p.m_pvRadiusVal.m_text = pvRadius;
    p.m_evRadiusVal.m_text = evRadius;
}

// Shared by the XML, copy and formula tests, whose expected texts and counts depend on it. 'r' is
// the one formula here that needs a variable; the others are plain numbers or empty, so resolving
// without values fails in exactly one place.
TendonContent sampleContent() {
    TendonContent content;
    AiTendon* in = content.m_intern.insertNewTendon(0);
    in->m_name = "I1";
    in->m_tendonPropName = "Prop";
    in->resizePoints(3);
    setPoint(in->m_points[0], "G|A", "0.1", "", "");
    setPoint(in->m_points[1], "G|B", "", "5", "r");
    in->m_points[1].m_pvCp = "Pair";
    // The flags are set unevenly on purpose: across the three internal points both tangent flags
    // and all three radius modes (0, 1 and 2) occur, and plan and elevation differ, so swapped
    // attributes would show in the written text.
    in->m_points[1].m_pvTang = 1;
    in->m_points[1].m_evRadius = 2;
    in->m_points[1].m_pvTangentVal.m_text = "2.5";
    setPoint(in->m_points[2], "G|C", "-0.1", "", "");
    in->m_points[2].m_evTang = 1;
    in->m_points[2].m_pvRadius = 1;
    // An index of -1 appends, so I2 follows I1.
    content.m_intern.insertNewTendon(-1)->m_name = "I2";
    AiTendon* ex = content.m_extern.insertNewTendon(0);
    ex->m_name = "E1";
    ex->resizePoints(2);
    setPoint(ex->m_points[0], "A", "0", "", "");
    setPoint(ex->m_points[1], "B", "0.5", "3", "4");
    // Inserting makes the new tendon current, which left the index at 1 after I2. It goes back to
    // 0, the value the written form expects.
    content.m_intern.m_currentIndex = 0;
    return content;
}

std::string writtenContent(const TendonContent& content) {
    return tncs::written(content, "TendonContent");
}

// Names in list order, so that one vector comparison checks both the count and the positions.
std::vector<std::string> tendonNames(const AiTendonList& list) {
    std::vector<std::string> names;
    for (int i = 0; i < list.m_count; ++i)
        names.push_back(list.m_tendons[i]->m_name.text());
    return names;
}

} // namespace

TEST(TNTendonXml, ContentWritesReadsAndWritesTheSameBytes) {
    const std::string first = writtenContent(sampleContent());
    // The second writing is compared with the first instead of comparing fields, so a value that
    // is written but not read back changes the bytes and fails the test.
    TendonContent back;
    tncs::read(back, first);
    EXPECT_EQ(writtenContent(back), first);
    // Empty lists are still written with their counts. Reading needs that, because a list whose
    // element is absent would be left as it was.
    EXPECT_EQ(tnitem::flat(writtenContent(TendonContent())),
              "<TendonContent><AiTendIntern Count='0' CurrentIndex='0'/><AiTendExtern Count='0' CurrentIndex='0'/>"
              "</TendonContent>");
}

// The kind decides the attributes: an internal point writes twelve, even when they are empty, and
// an external point only the name, the offset and the two radii. Changing a name or the order here
// changes the file format.
TEST(TNTendonXml, WrittenForm) {
    EXPECT_EQ(tnitem::flat(writtenContent(sampleContent())),
              "<TendonContent>"
              "<AiTendIntern Count='2' CurrentIndex='0'>"
              "<AiTendon Name='I1' TendonPropName='Prop' Count='3'>"
              "<AiTendonPt Name='G|A' Offset='0.1' PVRadiusVal='' EVRadiusVal='' PVCp='' EVCp='' PVTangentVal='' "
              "EVTangentVal='' PvTang='No' EvTang='No' PvRadius='Ignore' EvRadius='Ignore'/>"
              "<AiTendonPt Name='G|B' Offset='' PVRadiusVal='5' EVRadiusVal='r' PVCp='Pair' EVCp='' "
              "PVTangentVal='2.5' EVTangentVal='' PvTang='Yes' EvTang='No' PvRadius='Ignore' EvRadius='Minimum'/>"
              "<AiTendonPt Name='G|C' Offset='-0.1' PVRadiusVal='' EVRadiusVal='' PVCp='' EVCp='' PVTangentVal='' "
              "EVTangentVal='' PvTang='No' EvTang='Yes' PvRadius='Forced' EvRadius='Ignore'/>"
              "</AiTendon>"
              "<AiTendon Name='I2' TendonPropName='' Count='0'/>"
              "</AiTendIntern>"
              "<AiTendExtern Count='1' CurrentIndex='0'>"
              "<AiTendon Name='E1' TendonPropName='' Count='2'>"
              "<AiTendonPt Name='A' Offset='0' PVRadiusVal='' EVRadiusVal=''/>"
              "<AiTendonPt Name='B' Offset='0.5' PVRadiusVal='3' EVRadiusVal='4'/>"
              "</AiTendon>"
              "</AiTendExtern>"
              "</TendonContent>");
}

TEST(TNTendonXml, PointsReadWhatTheirKindStores) {
    AiTendonPt point;
    // These fields belong to internal points only. They get values other than the defaults, so
    // that the external read below can be seen to leave them alone.
    point.m_pvCp = "kept";
    point.m_pvTang = 1;
    point.m_evRadius = 2;
    point.m_evTangentVal.m_text = "kept";
    const char* text = "<AiTendonPt Name='N' Offset='1' PVRadiusVal='2' EVRadiusVal='3' PVCp='P' PvTang='Yes' "
                       "EvRadius='Forced'/>";
    tnxml::Tree tree = tnxml::parse(text);
    // Read as external, the point takes the name, offset and radii but ignores PVCp, PvTang and
    // EvRadius, although the element has them.
    point.openFromXml(tnxml::first(tree), AiTendon_Extern);
    EXPECT_STREQ(point.m_name.text(), "N");
    EXPECT_STREQ(point.m_evRadiusVal.m_text.text(), "3");
    EXPECT_STREQ(point.m_pvCp.text(), "kept");
    EXPECT_EQ(point.m_pvTang, 1);
    EXPECT_EQ(point.m_evRadius, 2);
    EXPECT_STREQ(point.m_evTangentVal.m_text.text(), "kept");
    // Read as internal, the same element sets every field: EvRadius goes from 2 to 1, and the
    // absent EVTangentVal clears the "kept" text instead of preserving it.
    point.openFromXml(tnxml::first(tree), AiTendon_Intern);
    EXPECT_STREQ(point.m_pvCp.text(), "P");
    EXPECT_EQ(point.m_pvTang, 1);
    EXPECT_EQ(point.m_evTang, 0);
    EXPECT_EQ(point.m_evRadius, 1);
    EXPECT_TRUE(point.m_evTangentVal.m_text.isEmpty());

    // Matching is exact, including case and blanks: "yes", "YES " and "Forcd" count as unknown and
    // give 0, as an absent attribute does. An unknown mode is therefore written back as "Ignore",
    // not as the text that was read.
    struct Case {
        const char* tang;
        const char* radius;
        int tangValue;
        int radiusValue;
        const char* radiusWritten;
    } cases[] = {
        {"Yes", "Minimum", 1, 2, "Minimum"}, {"yes", "minimum", 0, 0, "Ignore"}, {nullptr, nullptr, 0, 0, "Ignore"},
        {"No", "Forced", 0, 1, "Forced"},    {"YES ", "Forcd", 0, 0, "Ignore"},
    };
    for (const Case& c : cases) {
        tnxml::Doc doc("AiTendonPt");
        if (c.tang)
            doc.element->addAttribute("PvTang", c.tang);
        if (c.radius)
            doc.element->addAttribute("PvRadius", c.radius);
        AiTendonPt p;
        // Both start at 1, so a 0 after reading must come from the read and not from the default.
        p.m_pvTang = 1;
        p.m_pvRadius = 1;
        p.openFromXml(doc.element, AiTendon_Intern);
        EXPECT_EQ(p.m_pvTang, c.tangValue) << (c.tang ? c.tang : "absent");
        EXPECT_EQ(p.m_pvRadius, c.radiusValue) << (c.radius ? c.radius : "absent");
        tnxml::Doc out("AiTendonPt");
        p.saveToXml(out.element, AiTendon_Intern);
        EXPECT_STREQ(out.element->getAttribute("PvRadius"), c.radiusWritten);
    }
}

TEST(TNTendonXml, CountsAndCurrentIndexFromAFile) {
    // The count is the smaller of the declared number and the elements present, and a negative one
    // gives 0. The current index is then limited to the tendons really read: Count 5 and
    // CurrentIndex 4 with a single element give count 1 and index 0, while index 7 of three
    // tendons becomes 2.
    struct Case {
        const char* text;
        int count;
        int current;
        int points; // of the first tendon
    } cases[] = {
        {"<AiTendIntern Count='3' CurrentIndex='7'><AiTendon/><AiTendon/><AiTendon/></AiTendIntern>", 3, 2, 0},
        {"<AiTendIntern Count='3' CurrentIndex='3'><AiTendon/><AiTendon/><AiTendon/></AiTendIntern>", 3, 2, 0},
        {"<AiTendIntern Count='3' CurrentIndex='-2'><AiTendon/><AiTendon/><AiTendon/></AiTendIntern>", 3, 0, 0},
        {"<AiTendIntern Count='0' CurrentIndex='4'/>", 0, 0, 0},
        {"<AiTendIntern Count='5' CurrentIndex='4'><AiTendon Count='3'><AiTendonPt/></AiTendon></AiTendIntern>", 1, 0,
         1},
        {"<AiTendIntern Count='-1'><AiTendon/></AiTendIntern>", 0, 0, 0},
        {"<AiTendIntern Count='1'><AiTendon Count='-3'><AiTendonPt/></AiTendon><AiTendon/></AiTendIntern>", 1, 0, 0},
    };
    for (const Case& c : cases) {
        AiTendonList list(AiTendon_Intern);
        tncs::read(list, c.text);
        EXPECT_EQ(list.m_count, c.count) << c.text;
        EXPECT_EQ(list.m_currentIndex, c.current) << c.text;
        // Guarded because an empty list has no first tendon to look at.
        if (list.m_count > 0) {
            EXPECT_EQ(list.m_tendons[0]->m_count, c.points) << c.text;
        }
    }
    AiTendonList list(AiTendon_Intern);
    // A number that can't be parsed throws, unlike one out of range, which is corrected silently.
    // This holds for the list count, the current index and the point count of a tendon.
    EXPECT_THROW(tncs::read(list, "<AiTendIntern Count='two'/>"), AIStringException);
    EXPECT_THROW(tncs::read(list, "<AiTendIntern Count='1' CurrentIndex='?'><AiTendon/></AiTendIntern>"),
                 AIStringException);
    EXPECT_THROW(tncs::read(list, "<AiTendIntern Count='1'><AiTendon Count='x'/></AiTendIntern>"), AIStringException);
}

TEST(TNTendonXml, AnAbsentListElementLeavesItsList) {
    TendonContent content = sampleContent();
    // The external list is present with count 0 and is emptied. The internal one has no element
    // and keeps its two tendons.
    tncs::read(content, "<TendonContent><AiTendExtern Count='0'/></TendonContent>");
    EXPECT_EQ(content.m_intern.m_count, 2);
    EXPECT_EQ(content.m_extern.m_count, 0);
    // A null element changes nothing.
    content.openFromXml(nullptr);
    EXPECT_EQ(content.m_intern.m_count, 2);
}

TEST(TNTendonLists, InsertRemoveAndResize) {
    // The new tendon goes before the one at the index; 3, the count, and -1 both append. The new
    // tendon becomes current each time.
    struct Case {
        int index;
        std::vector<std::string> names;
        int current;
    } cases[] = {
        {1, {"a", "new", "b", "c"}, 1},
        {0, {"new", "a", "b", "c"}, 0},
        {3, {"a", "b", "c", "new"}, 3},
        {-1, {"a", "b", "c", "new"}, 3},
    };
    for (const Case& c : cases) {
        AiTendonList list(AiTendon_Extern);
        for (const char* name : {"a", "b", "c"})
            list.insertNewTendon(-1)->m_name = name;
        AiTendon* made = list.insertNewTendon(c.index);
        made->m_name = "new";
        EXPECT_EQ(made->m_kind, AiTendon_Extern);
        EXPECT_EQ(tendonNames(list), c.names) << c.index;
        EXPECT_EQ(list.m_currentIndex, c.current) << c.index;
    }
    AiTendonList list(AiTendon_Intern);
    // An index past the end appends too: 5 in an empty list gives the tendon at 0.
    AiTendon* first = list.insertNewTendon(5);
    EXPECT_EQ(first, list.m_tendons[0]);
    list.insertNewTendon(-1);
    list.insertNewTendon(-1);
    // The valid indices are 0 to 2 here, so removing at 3 and at -1 does nothing.
    list.removeAt(3);
    list.removeAt(-1);
    EXPECT_EQ(list.m_count, 3);
    EXPECT_EQ(list.m_currentIndex, 2);
    // The current index was 2, at the last tendon. Removing one before it moves it down to 1 so
    // that it stays on the same tendon.
    list.removeAt(0);
    EXPECT_EQ(list.m_currentIndex, 1);
    // This removes the current tendon, which is also the last, so the index falls back to the
    // remaining one at 0.
    list.removeAt(1);
    EXPECT_EQ(list.m_currentIndex, 0);
    list.removeAt(0);
    EXPECT_EQ(list.m_count, 0);
    EXPECT_EQ(list.m_tendons, nullptr);
    list.resize(2);
    EXPECT_EQ(list.m_tendons[1]->m_kind, AiTendon_Intern);
    // A negative size counts as 0.
    list.resize(-2);
    EXPECT_EQ(list.m_count, 0);
    list.m_count = 2147483647; // a full list makes nothing
    EXPECT_EQ(list.insertNewTendon(0), nullptr);
    // No tendons stand behind the forced count, so it must be 0 again before the list is
    // destroyed.
    list.m_count = 0;

    AiTendon tendon;
    tendon.resizePoints(2);
    tendon.m_points[1].m_name = "kept";
    // Resizing to the same number keeps the points, but any change of size starts with fresh ones:
    // going from 2 to 3 loses the name "kept".
    tendon.resizePoints(2);
    EXPECT_STREQ(tendon.m_points[1].m_name.text(), "kept");
    tendon.resizePoints(3);
    EXPECT_TRUE(tendon.m_points[1].m_name.isEmpty());
}

TEST(TNTendonLists, CopiesTakeEverything) {
    TendonContent content = sampleContent();
    TNValueTree values;
    values.insertItem("r", AiValue(AiValue_Float, 8, 0));
    // Resolved before copying, so that the values and states to be copied differ from those of a
    // new record. The tree supplies r = 8.
    content.resolveTendonFormulas(&values, nullptr, nullptr);
    content.m_extern.m_currentIndex = 0;
    TendonContent copy;
    // The target already holds a tendon, so the assignment has to replace its content and not add
    // to it.
    copy.m_extern.insertNewTendon(0);
    copy = content;
    EXPECT_EQ(writtenContent(copy), writtenContent(content));
    // The written form has no values, states or valid flags, so comparing texts can't show whether
    // these were copied.
    const AiTendonPt& p = copy.m_intern.m_tendons[0]->m_points[1];
    EXPECT_EQ(p.m_evRadiusVal.m_state, TNParam_Ok);
    EXPECT_EQ(p.m_evRadiusVal.m_value, 8.0);
    EXPECT_EQ(p.m_valid, 1);
    EXPECT_EQ(copy.m_intern.m_kind, AiTendon_Intern);
    EXPECT_EQ(copy.m_extern.m_kind, AiTendon_Extern);
    // Each list needs tendons of its own; with shared pointers a change in the copy would reach
    // the original.
    EXPECT_NE(copy.m_intern.m_tendons[0], content.m_intern.m_tendons[0]);
    // The copy constructor takes the kind from its source, without being told it.
    AiTendon single(*content.m_extern.m_tendons[0]);
    EXPECT_EQ(single.m_kind, AiTendon_Extern);
    EXPECT_STREQ(single.m_points[1].m_pvRadiusVal.m_text.text(), "3");
}

TEST(TNTendonFormulas, EachPointEvaluatesWhatItNeeds) {
    // "((" can't be parsed and serves as a probe: a row that holds it and expects sum 0 proves
    // that the formula wasn't evaluated. With mode 0 and no tangent both probes stay silent; with
    // the tangent and a forced radius, "missing" and "((" give 2.
    struct Case {
        int kind;
        int count;
        int index; // the point given the fields below
        int pvTang, pvRadius;
        const char* offset;
        const char* pvRadiusVal;
        const char* pvTangentVal;
        // A point is valid exactly when none of its evaluated formulas failed.
        int valid;
        int sum;
    } cases[] = {
        // the end points of an external tendon evaluate only the offset
        {AiTendon_Extern, 2, 1, 0, 0, "1", "((", "", 1, 0},
        {AiTendon_Extern, 3, 1, 0, 0, "1", "((", "", 0, 1},
        {AiTendon_Extern, 3, 1, 0, 0, "nope", "2", "", 0, 1},
        // internal points evaluate radii by mode and tangents when prescribed
        {AiTendon_Intern, 2, 0, 0, 0, "", "((", "((", 1, 0},
        {AiTendon_Intern, 2, 0, 1, 0, "", "((", "((", 0, 1},
        {AiTendon_Intern, 2, 0, 0, 2, "", "((", "((", 0, 1},
        {AiTendon_Intern, 2, 0, 1, 1, "", "missing", "((", 0, 2},
        {AiTendon_Intern, 2, 0, 1, 1, "1", "2", "3", 1, 0},
    };
    for (const Case& c : cases) {
        AiTendon tendon(c.kind);
        tendon.m_name = "T";
        tendon.resizePoints(c.count);
        AiTendonPt& p = tendon.m_points[c.index];
        p.m_pvTang = c.pvTang;
        p.m_pvRadius = c.pvRadius;
        p.m_offset.m_text = c.offset;
        p.m_pvRadiusVal.m_text = c.pvRadiusVal;
        p.m_pvTangentVal.m_text = c.pvTangentVal;
        AIStringList log;
        EXPECT_EQ(tendon.resolveFormulas(nullptr, &log, nullptr), c.sum) << c.kind << c.count << c.offset;
        EXPECT_EQ(p.m_valid, c.valid) << c.kind << c.count << c.offset;
        // One message is logged for each failed formula, so the log and the returned sum must
        // agree.
        EXPECT_EQ(log.count(-1), c.sum);
        for (int j = 0; j < c.count; ++j)
            if (j != c.index) {
                // The other points have empty formulas, which count as good. An error marks only
                // its own point.
                EXPECT_EQ(tendon.m_points[j].m_valid, 1);
            }
    }
}

TEST(TNTendonFormulas, ContentResolvesEveryTendonAndLogs) {
    TendonContent content = sampleContent();
    AIStringList log;
    TNNameSet used;
    // The result is 0 although one formula fails. The failure is seen in the log and in the valid
    // flag of the point.
    EXPECT_EQ(content.resolveTendonFormulas(nullptr, &log, &used), 0);
    // Points are numbered from 1 in messages: m_points[1] of three is "Point 2/3".
    EXPECT_EQ(tnitem::lines(log), (std::vector<std::string>{"Tendon I1 Point 2/3 EVRadiusVal: Error resolving "
                                                            "equation 'r': Message 'missing variable 'r'' "
                                                            "MissVarInFormula"}));
    EXPECT_EQ(content.m_intern.m_tendons[0]->m_points[1].m_valid, 0);
    // The failed radius doesn't stop the rest: the tangent of the same point and the external
    // tendon still get their values.
    EXPECT_EQ(content.m_intern.m_tendons[0]->m_points[1].m_pvTangentVal.m_value, 2.5);
    EXPECT_EQ(content.m_extern.m_tendons[0]->m_points[1].m_offset.m_value, 0.5);
}

TEST(TNTendonNames, Tables) {
    const char* modes[] = {"Ignore", "Forced", "Minimum", "Ignore", "Ignore"};
    // Codes outside 0 to 2 fall back to "Ignore", so a name is returned for them as well.
    const int codes[] = {0, 1, 2, 3, -1};
    for (int i = 0; i < 5; ++i)
        EXPECT_STREQ(tnTendonRadiusModeName(codes[i]), modes[i]);
    EXPECT_STREQ(tnYesNoName(1), "Yes");
    // Only 1 is "Yes" here; 2 isn't treated as true.
    EXPECT_STREQ(tnYesNoName(2), "No");
    EXPECT_STREQ(tnYesNoName(0), "No");
    TNPointLabels labels;
    // Preset to 7 to show that setting the labels leaves the first increment alone.
    labels.m_increment[0] = 7;
    tnSetTendonPointLabels(labels);
    EXPECT_STREQ(labels.m_label[0].text(), "/");
    EXPECT_STREQ(labels.m_label[1].text(), "/");
    EXPECT_EQ(labels.m_increment[1], 1);
    EXPECT_EQ(labels.m_increment[0], 7);
}
