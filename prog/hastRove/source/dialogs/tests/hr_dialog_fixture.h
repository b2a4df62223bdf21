// Shared fixture of hastRove's dialog tests: the sample project opened through the main frame in a folder of the
// test's own, and its first component brought forward through the workflow with model operations only.
#ifndef HASTROVE_DIALOGS_TESTS_HR_DIALOG_FIXTURE_H
#define HASTROVE_DIALOGS_TESTS_HR_DIALOG_FIXTURE_H

#include <gtest/gtest.h>

#include <string>

#include "model/cp_system3d.h"
#include "model/hr_records.h"

class AiFrame;
class HrvBuildTab;
class HrvData;

class HRDialogFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The project opened, under testdata.
    virtual const char* sampleName() const { return "hastrove/sample.hrb"; }

    HrvData& data();
    // The first component of the sample.
    AComponent* compo();

    // The rigid motion the set-out targets are made with: a turn of 10 degrees about z and a shift.
    static CPLocSystem3D knownMotion();
    static AiPoint3D moved(const CPLocSystem3D& sys, const AiPoint3D& local);
    // Every AsCast control point and joint of the component with its position moved by knownMotion as target.
    HRSetOutList knownTargets();
    // SettingOut: SetOutCpList = knownTargets, the set-out system fitted to them and the SetOut states.
    void bringToSettingOut();
    // ConstrSeq after SettingOut: three stages on days 1, 2, 3; the first erects the two middle segments, the
    // second one more on either side, the last all.
    void bringToConstrSeq();
    // BuildSeq at step 0 after ConstrSeq: one Ideal set (identity system) and the AsBuilt states as previewed.
    void bringToBuildSeq();
    // A marker "LM" of type Linked on the first control point of the first middle segment; its stages rebuilt.
    void addLinkedMarker();

    // Saves through the frame into the test folder; the path.
    std::string save(const char* name);

    AiFrame* m_frame = nullptr;
    std::string m_folder;
    std::string m_sample;
};

// The survey page's table: every control point and both joints of the step's segments, measured = the step's
// Preview position + shift.
void fillMeasuredSurvey(HrvData& model, AComponent* compo, HrvBuildTab* tab, int step, const AiPoint3D& shift);

#endif
