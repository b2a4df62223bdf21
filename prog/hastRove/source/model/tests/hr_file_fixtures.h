// A project with every record filled, XML text helpers and a history that keeps its text, for the file tests.
#ifndef HASTROVE_MODEL_TESTS_HR_FILE_FIXTURES_H
#define HASTROVE_MODEL_TESTS_HR_FILE_FIXTURES_H

#include "ai_stringlist.h"
#include "ai_xmldom.h"
#include "diadata_test_support.h"
#include "model/ai_history.h"
#include "model/hr_data.h"
#include "model/hr_files.h"
#include "model/tests/hr_test_fixtures.h"
#include "vt_test_files.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <unistd.h>

namespace hrtest {

// Keeps the whole history in one string, so a test can compare it as text. setText replaces
// everything recorded so far, and later records are appended after the new text.
class TextHistory : public AiHistory {
public:
    void addRecord(const char* action, const char* remark) override {
        // A null action or remark is written as empty text, since a null must not reach %s; with
        // both null the record is still a line holding ": ".
        Text.appendFormat("%s: %s\n", action ? action : "", remark ? remark : "");
    }
    void clear() override { Text.clear(); }
    void setText(const AIString& text) override { Text = text; }
    AIString text() const override { return Text; }
    AIString Text;
};

// A parsed document and its first element.
struct Doc {
    explicit Doc(const std::string& xml) : Document(diaTest::parseXml(xml)) {
        // Stops at the first node of element type and passes over other node types before it. Base
        // stays null when parsing gave no document or the document holds no element, so a test
        // should check it before use.
        for (AIXmlDomTag* t = Document ? Document->firstChild : nullptr; t && !Base; t = t->nextSibling)
            if (t->m_type == AIXML_DOM_TAG_NODE)
                Base = t;
    }
    std::unique_ptr<AIXmlDomTag> Document;
    // Points into the tree held by Document, so it must not be used once the Doc is gone.
    AIXmlDomTag* Base = nullptr;
};

// Joins the saved lines into one string, each ended by a line feed, so two projects can be
// compared by their text. A failed save is reported with its error but does not stop the test; the
// lines gathered until then are still returned.
inline std::string projectLines(const HrvData& h) {
    AIStringList lines;
    AIString error;
    EXPECT_TRUE(hrSaveProjectToLines(h, lines, error)) << error.text();
    std::string out;
    for (const AIStringListItem* i = lines.first(); i; i = i->next)
        out.append(i->text.text() ? i->text.text() : "").append("\n");
    return out;
}

using vtTest::fileBytes;

// A temporary folder removed with its files.
struct TempDir {
    TempDir() {
        // mkdtemp overwrites the six X characters in place, so this has to be a writable array and
        // not a pointer to a literal.
        char pattern[] = "/tmp/hrfileXXXXXX";
        Path = mkdtemp(pattern);
    }
    ~TempDir() { std::system(("rm -rf '" + Path + "'").c_str()); }
    // Joins the path only; no file is created.
    std::string file(const char* name) const { return Path + "/" + name; }
    std::string Path;
};

// Every record, marker type and camera slot of a project filled; two components in kilometre coordinates on a
// kept offset.
inline void fillProject(HrvData& h) {
    h.Settings.NumberOfDigits = 3;
    h.Settings.TypeOfUnits = HRUnits_Millimetres;
    h.Settings.GlobalOffset.set(1000.0, 2000.0, 0.0);
    h.Settings.GlobalOffsetFlag = 1;
    h.ImportFiles.append("/data/a.hrbt", -1);
    // A blank and a byte outside ASCII in the path. The hex escape ends at the dot; a following
    // digit or letter a to f would be read as part of it.
    h.ImportFiles.append("/data/b \xE4.hrbt", -1);
    h.History->setText("2026-01-01 import\n2026-01-02 set out");
    h.MainPPGL.glTransLength = 42.5;
    // Slots 0 and 2 are named and slot 1 is left alone, so a reader that closes the gap shows up.
    h.MainPPGL.memView[0].name = "Pier";
    h.MainPPGL.memView[0].glTransLength = 3.0;
    h.MainPPGL.memView[2].name = "Span";
    h.MainPPGL.memView[2].cenPos.set(1, 2, 3);
    // Neighbouring toggles differ (0, 1, 0, 1 ...), which reveals values shifted by one place.
    for (int i = 0; i < kHRViewToggleCount; ++i)
        h.ViewToggles[i] = i % 2;
    h.ExagFacDiff = 25;
    HRMarker m[4];
    const char* names[4] = {"M0", "M1", "M2", "M3"};
    // The index serves as the type and makes the values distinct: t = 3 gives Red 30 and position
    // (3, 6, 0.5).
    for (int t = 0; t < 4; ++t) {
        m[t].Name = names[t];
        m[t].Comment = "c";
        m[t].Type = t;
        m[t].Red = 10 * t;
        m[t].Pos.set(t, 2.0 * t, 0.5);
    }
    m[1].Compo = "North";
    m[1].Seg = "S1";
    m[1].Cp = "S1P1";
    // Matches the name of the time item added below.
    m[2].RefName = "Creep";
    m[3].Compo = "North";
    m[3].Seg = "S2";
    m[3].StEn = 1;
    m[3].RefSys = 1;
    for (const HRMarker& x : m)
        h.Markers.append(x);
    HRTimeHistItem time;
    time.Name = "Creep";
    // The count is set first because the stages are then assigned by index.
    time.setStageCount(2);
    time.Stages[0] = {14, "D14", AiPoint3D(0, 0, -0.001)};
    time.Stages[1] = {90, "D90", AiPoint3D(0, 0, -0.004)};
    h.TimeList.push_back(time);
    h.DisplInfoBase = {"AsCast", 3};
    h.DisplInfoCompare = {"SetOut", 5};

    CPLocSystem3D setOut;
    setOut.origin.set(0.25, -0.5, 0.125);
    for (const char* name : {"North", "South"}) {
        auto c = makeLine(name, 3, setOut);
        c->OrigName = "orig";
        c->State = HRState_ConstrSeq;
        c->CurrSeqNo = 0;
        HRSegment* s0 = c->segment(0);
        s0->PrelimState = 1;
        s0->TopoHintStart.HasCent = 1;
        s0->TopoHintStart.CentLocYZ = AiPoint2D(0.1, 0.2);
        s0->TopoHintEnd.HasF0 = s0->TopoHintEnd.HasF1 = 1;
        s0->TopoHintEnd.F0LocYZ = AiPoint2D(-1, 0.5);
        s0->TopoHintEnd.F1LocYZ = AiPoint2D(1, 0.5);
        s0->PreCamStart.Vec.set(0, 0, 0.01);
        s0->PreCamStart.alf = 0.002;
        s0->PreCamEnd.y = 0.3;
        // The result is used unchecked: makeLine has to supply an AsCast state with at least two
        // points in this segment.
        HRSegState* cast = s0->findSegState("AsCast");
        cast->ShimEnd.Present = 1;
        cast->ShimEnd.Pos1En.set(4, 0.5, 0);
        cast->Points[1].AddState = 1;
        c->StateList.front()->Comment = "Build by test";
        c->StateList.back()->Visible = 0;
        HRSetOutItem item;
        item.SegName = "S1";
        item.CpName = "S1P1";
        item.Marker = "M0";
        item.WeightZ = 0.5;
        item.TargetPos.set(0.5, 1, 0.5);
        c->SetOutInfo.SetOut.push_back(item);
        // The list already holds its own copy, so this gives a second item that differs only in
        // having no marker. The build set further down takes this version too.
        item.Marker = "";
        c->SetOutInfo.SetOut.push_back(item);
        c->SetOutInfo.LinkedTo = "M0";
        c->SetOutInfo.Day = 7;
        c->SetOutInfo.LocSystem3D = CPLocSystem3D();
        // Has to come before the writes by index to stages 0 and 1 and to entry 2 of Defl and alf.
        c->ConstrSeqRaw.resize(2, 4);
        c->ConstrSeqRaw.Stages[0].Day = "0";
        c->ConstrSeqRaw.Stages[0].Name = "Cantilever";
        c->ConstrSeqRaw.Stages[0].I0 = "1";
        c->ConstrSeqRaw.Stages[0].I1 = "2";
        c->ConstrSeqRaw.Stages[1].Defl[2].set(0, 0, -0.002);
        c->ConstrSeqRaw.Stages[1].alf[2] = 0.01;
        c->resizeBuildSteps(1, -1);
        // Taken after the resize, since the step must exist before a reference to it is bound.
        HRBuildStep& step = c->BuildSteps[0];
        step.SegA = 0;
        step.SegB = 1;
        step.Name = "Cantilever";
        step.Day = 3;
        step.StepCalc0.SegName = "S1";
        step.StepCalc0.JointSysId = 1;
        step.setBuildSetCount(2);
        step.BuildSets[0].SetOut.push_back(item);
        step.BuildSets[1].Ignore = 1;
        step.BuildSets[1].Weight = 0.5;
        step.BuildSets[1].StationMi = 2.0;
        step.BuildSets[1].LocSystem3D = CPLocSystem3D();
        HRShimDef* j = c->joint(0);
        j->Active = 1;
        j->Shims[0].CpName = "S1P2";
        j->setAddShimCount(2);
        // Entry 0 keeps its defaults, so the position has to come back at index 1.
        j->AddShims[1].Pos.set(1, 2, 3);
        j->ShimOnSeg.Present = 1;
        j->ShimOnSeg.Pos0St.set(0.5, 0.5, 0.5);
        j->CustomSys.Active = 1;
        j->CustomSys.HorizCp1 = "A";
        c->MiscInfo.WithUCC = 1;
        c->MiscInfo.TypeSystemACCD = HRTypeSystem_LocAxPlan;
        c->MiscInfo.AsCastDataOrigin = 1;
        c->ViewInfo.PrivateVisual = 1;
        c->ViewInfo.ViewStateBase = "AsCast";
        c->ViewInfo.ViewCompoDiff.GeomSet = "ConstrSeq";
        c->ViewInfo.ViewCompoDiff.Day = 12;
        // Hands the component over to the project; nothing may be set through c after this, and
        // the next pass makes a new one.
        h.addComponent(std::move(c));
    }
    // The two names differ, so a mix-up of the two fields is noticed.
    h.CompoAssemble = "South";
    h.CompoVisual = "North";
    AiGlDiagramDef* d = h.newDiagram();
    d->name = "Deflection";
    d->selData.appendNewItem("curve", 1, diaTest::kLine2D)->privInt[1] = 2;
    d->selData.appendNewItem("area", 1, diaTest::kArea3D);
    d->appearance.posX = 12;
    HRFilter* f = h.Filters.add("Span 1");
    f->CompoActive = 1;
    f->CompoNames.append("North", 0);
    f->StationActive = 1;
    f->StationMax = 8.0;
    h.DiagramAppearance.sizeX = 640;
    h.ViewBaseDifAct = 1;
    h.storeViewBase("Both");
    // Comes last, when the components and the time item that the markers name are in the project.
    h.updateMarkerLinks();
}

} // namespace hrtest

#endif
