#include "hr_dialog_fixture.h"

#include <cmath>
#include <filesystem>

#include "ai_frame.h"
#include "gui_harness.h"
#include "hr_data.h"
#include "hr_fit.h"
#include "hr_frame_test_util.h"

namespace fs = std::filesystem;

namespace {

const double kTurnDegrees = 10.0;
const AiPoint3D kShift(3.0, -2.0, 0.5); // metres

::testing::Environment* const s_config = ::testing::AddGlobalTestEnvironment(new HRConfigEnvironment);

} // namespace

void HRDialogFixture::SetUp() {
    m_folder = HRConfigEnvironment::s_folder + "/" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::create_directories(m_folder);
    m_sample = m_folder + "/sample.hrb";
    fs::copy_file(testdataPath("hastrove/sample.hrb"), m_sample, fs::copy_options::overwrite_existing);
    m_frame = new AiFrame(hrStartTitle());
    ASSERT_TRUE(m_frame->openProject(m_sample));
    m_frame->setCurrentFile(m_sample);
    ASSERT_GT(data().componentCount(), 0);
    ASSERT_GE(compo()->segmentCount(), 4);
}

void HRDialogFixture::TearDown() {
    if (m_frame)
        m_frame->Destroy();
    guiTest::flushEvents();
}

HrvData& HRDialogFixture::data() {
    return m_frame->data();
}

AComponent* HRDialogFixture::compo() {
    return data().componentAt(0);
}

CPLocSystem3D HRDialogFixture::knownMotion() {
    const double a = kTurnDegrees * M_PI / 180.0;
    CPLocSystem3D sys;
    sys.origin = kShift;
    sys.dirY = AiPoint3D(-std::sin(a), std::cos(a), 0.0);
    sys.dirZ = AiPoint3D(0.0, 0.0, 1.0);
    return sys;
}

AiPoint3D HRDialogFixture::moved(const CPLocSystem3D& sys, const AiPoint3D& p) {
    const AiPoint3D x = cpSystemDirX(sys);
    return AiPoint3D(sys.origin.x + p.x * x.x + p.y * sys.dirY.x + p.z * sys.dirZ.x,
                     sys.origin.y + p.x * x.y + p.y * sys.dirY.y + p.z * sys.dirZ.y,
                     sys.origin.z + p.x * x.z + p.y * sys.dirY.z + p.z * sys.dirZ.z);
}

HRSetOutList HRDialogFixture::knownTargets() {
    HRSetOutList list;
    const CPLocSystem3D motion = knownMotion();
    for (int i = 0; i < compo()->segmentCount(); ++i) {
        const HRSegment* seg = compo()->segment(i);
        const HRSegState* asCast = seg->findSegState("AsCast");
        if (!asCast)
            continue;
        auto add = [&](const AIString& name, const AiPoint3D& pos) {
            HRSetOutItem item;
            item.SegName = seg->Name;
            item.CpName = name;
            item.RefPos = pos;
            item.TargetPos = moved(motion, pos);
            list.push_back(item);
        };
        for (const HRSegPoint& p : asCast->Points)
            add(p.Name, p.Pos);
        // The joints lift the points off the line of the control points.
        add(AIString(hrJointName(0)), asCast->SysStart.origin);
        add(AIString(hrJointName(1)), asCast->SysEnd.origin);
    }
    return list;
}

void HRDialogFixture::bringToSettingOut() {
    AComponent* c = compo();
    HRSetOutInfo& info = c->SetOutInfo;
    info.SetOut = knownTargets();
    AIString report;
    double maxDisp[4] = {0.0, 0.0, 0.0, 0.0};
    CPLocSystem3D sys;
    ASSERT_TRUE(conductFit(info.SetOut, sys, report, maxDisp)) << report.text();
    info.LocSystem3D = sys;
    info.LinkedTo.clear();
    c->addStateCopy("AsCast", "SetOut", sys, nullptr);
    c->State = HRState_SettingOut;
}

std::string HRDialogFixture::save(const char* name) {
    const std::string path = m_folder + "/" + name;
    EXPECT_TRUE(m_frame->saveToFile(path));
    return path;
}
