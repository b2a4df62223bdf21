// Shared fixture of hastRove's dialog tests: the program started on the sample project in a folder of the test's
// own, and its first component brought forward through the workflow with model operations only.
#ifndef HASTROVE_DIALOGS_TESTS_HR_DIALOG_FIXTURE_H
#define HASTROVE_DIALOGS_TESTS_HR_DIALOG_FIXTURE_H

#include <gtest/gtest.h>

#include <string>

#include "frame/tests/hr_frame_fixture.h"
#include "model/cp_system3d.h"
#include "model/hr_records.h"

class HrvBuildTab;
class HrvData;

// The frame fixture with the program started on its sample (sampleName()).
class HRDialogFixture : public HRFrameFixture {
protected:
    void SetUp() override;
    bool opensSample() const override { return true; }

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
    // Two more control points, "J1" and "J2", on the SetOut start face of the segment: 0.2 above the joint's origin
    // and -1.0 and 1.5 across, a crossfall for the shims.
    void addFacePoints(int segment);

    // Saves through the frame into the test folder; the path.
    std::string save(const char* name);
};

// The three stages of bringToConstrSeq as the construction dialog's pasted text, one line per stage: day, name, first
// and last segment (the middle two, one more on either side, all), then Dx, Dy and Dz at every joint: `deflection`
// ("0\t0\t2", shown units) for the first two stages, none for the last.
std::string hrThreeStagesText(int segments, const char* deflection);

// The survey page's table: every control point and both joints of the step's segments, measured = the step's
// Preview position + shift.
void fillMeasuredSurvey(HrvData& model, AComponent* compo, HrvBuildTab* tab, int step, const AiPoint3D& shift);

#endif
