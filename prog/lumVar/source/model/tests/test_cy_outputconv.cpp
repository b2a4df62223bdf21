#include "model/cy_outputconv.h"

#include "model/cy_segstate.h"
#include "model/cy_settings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr double kDeg = 3.14159265358979323846 / 180.0;

// x along global y: the system turned 90 degrees about z.
CPLocSystem3D turnedAt(double x, double y, double z) {
    CPLocSystem3D sys;
    sys.origin.set(x, y, z);
    sys.dirY.set(-1, 0, 0);
    sys.dirZ.set(0, 0, 1);
    return sys;
}

// Segment system and mould turned 90 degrees about z, cross-fall 2 degrees; cast 10 mm further in global x.
struct TurnedSegment {
    TurnedSegment() : seg(4.0, 1, 7) {
        seg.m_name = "S7";
        seg.m_mouldName = "M1";
        seg.m_sysCastCC = turnedAt(10, 20, 5);
        seg.m_sysCastSO = turnedAt(10, 20, 5);
        seg.m_sysCastAC = turnedAt(10.01, 20, 5);
        seg.m_mouldPreCast = turnedAt(100, 0, 0);
        seg.m_mouldPostCast = turnedAt(200, 0, 0);
        seg.m_segAlignment.m_hzAlActive = 1;
        seg.m_segAlignment.m_rotRad = 2 * kDeg;
    }
    FinSegment seg;
    CYSettings settings;
};

void expectNear(const AiPoint3D& a, const AiPoint3D& b) {
    EXPECT_NEAR(a.x, b.x, 1e-12);
    EXPECT_NEAR(a.y, b.y, 1e-12);
    EXPECT_NEAR(a.z, b.z, 1e-12);
}

std::vector<std::string> fields(const AIString& line) {
    std::vector<std::string> out;
    std::string s = line.text() ? line.text() : "";
    size_t from = 0;
    for (size_t tab; (tab = s.find('\t', from)) != std::string::npos; from = tab + 1)
        out.push_back(s.substr(from, tab - from));
    out.push_back(s.substr(from));
    return out;
}

std::vector<std::vector<std::string>> rows(const AIStringList& list) {
    std::vector<std::vector<std::string>> out;
    for (AIStringListItem* item = list.first(); item; item = item->next)
        out.push_back(fields(item->text));
    return out;
}

} // namespace

TEST(CyOutputPosition, HandPlacedPointInEveryOutputSystem) {
    TurnedSegment t;
    // (10, 21, 5.5) lies at local (1, 0, 0.5); the cross-fall turned back by 2 degrees moves it across.
    const AiPoint3D global(10, 21, 5.5);
    const AiPoint3D local(1, 0.5 * std::sin(2 * kDeg), 0.5 * std::cos(2 * kDeg));
    const struct {
        int out;
        const char* mould;
        AiPoint3D expected;
    } cases[] = {
        {CYOutCoords_Global, "M1", global},
        {CYOutCoords_Local, "M1", local},
        {CYOutCoords_CastingYard, "M1", AiPoint3D(100 - local.y, local.x, local.z)},
        {CYOutCoords_CastingYard, "Local", local}, // no mould: as Local
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.out);
        t.settings.TypeOfOutCoords = c.out;
        t.seg.m_mouldName = c.mould;
        expectNear(cyOutputPosition(global, nullptr, CYOutPos_Ideal, t.seg, t.settings), c.expected);
        // The same point given in the casting-curve system's coordinates.
        expectNear(cyOutputPosition(AiPoint3D(1, 0, 0.5), &t.seg.m_sysCastCC, CYOutPos_Ideal, t.seg, t.settings),
                   c.expected);
    }
    // As cast: the as-cast system and the mould after casting.
    t.settings.TypeOfOutCoords = CYOutCoords_CastingYard;
    t.seg.m_mouldName = "M1";
    expectNear(cyOutputPosition(AiPoint3D(10.01, 21, 5.5), nullptr, CYOutPos_AsCast, t.seg, t.settings),
               AiPoint3D(200 - local.y, local.x, local.z));
}

TEST(CyJointRows, PositionsPerStateAndOutput) {
    // Cast up from its end joint: the start joint 4 m before it along the segment's x.
    TurnedSegment t;
    t.seg.m_type = FinSegType_BaseUp;
    t.seg.m_segAlignment = CYSegAlignment();
    t.seg.m_stationStart = 100;
    t.seg.m_stationEnd = 104;
    for (CPLocSystem3D* sys : {&t.seg.m_sysCCEnd, &t.seg.m_sysSOEnd, &t.seg.m_sysACEnd})
        *sys = turnedAt(10, 20, 5);
    for (CPLocSystem3D* sys : {&t.seg.m_sysCCStart, &t.seg.m_sysSOStart, &t.seg.m_sysACStart})
        *sys = turnedAt(10, 16, 5);
    t.settings.NumberOfDigits = 3;
    t.settings.TypeOfUnits = CYUnits_Millimetres;

    {
        AIStringList joints, faces;
        cyAppendJointRows(joints, faces, t.seg, t.settings, ValidSegSys());
        const auto r = rows(joints);
        ASSERT_EQ(r.size(), 2u) << "no bulkhead row before AlignMould";
        // Start: (-4, 0, 0) in the end frame, taken as casting-curve local and placed: (10, 16, 5) in mm.
        EXPECT_EQ(r[0], (std::vector<std::string>{"7", "S7", "JointPos", "100.000", "Start", "10000.000", "16000.000",
                                                  "5000.000", "", "", ""}));
        // End: the local zero, the casting-curve system's origin.
        EXPECT_EQ(std::vector<std::string>(r[1].begin() + 2, r[1].begin() + 8),
                  (std::vector<std::string>{"JointPos", "104.000", "End", "10000.000", "20000.000", "5000.000"}));
        const auto f = rows(faces);
        ASSERT_EQ(f.size(), 2u);
        EXPECT_EQ(f[0].size(), 5u + 6u) << "casting curve only";
        EXPECT_EQ(f[0][5], "-1.000") << "directions are not converted to mm";
    }
    {
        t.seg.m_state = FinSegState_AsCast;
        t.seg.m_segAlignment.m_trAlActive = 1;
        t.seg.m_segAlignment.m_y = 0.02;
        AIStringList joints, faces;
        cyAppendJointRows(joints, faces, t.seg, t.settings, ValidSegSys());
        const auto r = rows(joints);
        ASSERT_EQ(r.size(), 3u);
        EXPECT_EQ(r[0].size(), 5u + 9u);
        // The bulkhead at the end joint: the alignment's shift, with the alignment taken off in Local.
        EXPECT_EQ(r[2][2], "Bulkhead");
        EXPECT_EQ(r[2][4], "End");
        EXPECT_EQ(rows(faces)[1].size(), 5u + 18u);

        t.settings.TypeOfOutCoords = CYOutCoords_Local;
        AIStringList local, noFaces;
        cyAppendJointRows(local, noFaces, t.seg, t.settings, ValidSegSys());
        EXPECT_EQ(noFaces.count(-1), 0) << "joint faces with Global output only";
        const auto l = rows(local);
        for (int s = 0; s < 3; ++s)
            EXPECT_EQ(std::vector<std::string>(l[2].begin() + 5 + 3 * s, l[2].begin() + 8 + 3 * s),
                      (std::vector<std::string>{"0.000", "0.000", "0.000"}));
    }
    {
        // Local output of a base segment before AlignMould: CC and SO left empty.
        t.seg.m_state = FinSegState_SettingOutConf;
        AIStringList joints, faces;
        cyAppendJointRows(joints, faces, t.seg, t.settings, ValidSegSys());
        const auto r = rows(joints);
        EXPECT_EQ(std::vector<std::string>(r[0].begin() + 5, r[0].end()), (std::vector<std::string>(6, "")));
    }
    {
        // Held in a long-line preparation: the CC triple alone, placed with the preparation's system.
        t.settings.TypeOfOutCoords = CYOutCoords_CastingYard;
        t.settings.TypeOfUnits = CYUnits_Metres;
        CPLocSystem3D prep;
        prep.origin.set(1, 2, 3);
        AIStringList joints, faces;
        cyAppendJointRows(joints, faces, t.seg, t.settings, ValidSegSys(prep));
        const auto r = rows(joints);
        EXPECT_EQ(std::vector<std::string>(r[1].begin() + 5, r[1].end()),
                  (std::vector<std::string>{"1.000", "2.000", "3.000"}));
        EXPECT_EQ(r[0].size(), 8u);
    }
}
