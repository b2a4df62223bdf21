// The mould fit of the casting-yard pane: the bulkhead system of a mould in which no segment is prepared, fitted
// to its control points (a long-line mould's together with its open preparation's points) or, in release-test
// runs, to the conjugate segment its bulkhead definition names.
#include "setup/ai_castyardtab.h"

#include "ai_msgdialog.h"
#include "model/cp_system3d.h"
#include "model/cy_cumuldata.h"
#include "setup/cy_bhbysegcore.h"
#include "setup/cy_fitmould.h"
#include "setup/cy_fitmouldccseg.h"

namespace {

// A long-line mould's fit needs a plane and a direction from its own points.
constexpr int kMinLongLinePoints = 3;

} // namespace

// Takes one of two routes, to a conjugate segment or to a list of named points, and on both the
// dialog works on a copy of the mould that replaces the original after OK. A cancelled dialog or a
// refusal leaves the stored mould as it was and records no history action.
void AiCastYardTab::fitMould(const AIString& name) {
    CYMould* mould = cyFindLastNamed(m_model->m_castYard.m_moulds, name);
    if (!mould)
        return;
    if (m_model->countSegmentsInMould(name.text()) > 0) {
        showAiMessage(this, _("Unable to Fit Mould Bulkhead"),
                      _("This mould is currently in use!\nNo fitting is enabled at this state!"));
        return;
    }
    AIString remark;
    const CYBulkheadBySeg& bySeg = mould->m_bulkheadBySeg;
    // When the named segment is not found, control falls out of this block and the mould is fitted
    // to its control points instead.
    if (m_model->m_settings.m_isReleaseTest && (bySeg.m_ccType == 1 || bySeg.m_ccType == 2)) {
        // The minimum state is 0 here, while cyComputeBHAlignment asks for FinSegState_AsCast, so
        // the two lookups can differ for the same label.
        if (const FinSegment* segment =
                cyFindSegmentByLabel(bySeg.m_segName.text(), &m_model->m_castYard.m_segments, 0)) {
            CYMould work = *mould;
            CYFitMouldCCSeg dialog(this, _("Fit mould CC Seg"), &work, &m_model->m_settings, &remark, segment);
            dialog.buildLayout();
            if (dialog.ShowModal() != wxID_OK)
                return;
            work.updateBedOutline();
            *mould = work;
            // Set on the stored mould after the copy, so a definition that came in as type 1
            // leaves as type 2 and still meets the condition above at the next fit.
            mould->m_bulkheadBySeg.m_ccType = 2;
            fillMouldList();
            refreshView();
            record(cyCastYardAction("Fit mould CC Seg of mould '%s'", mould->m_name), remark);
            return;
        }
    }

    NamedPointList points;
    int fitOption = CYFitMouldOption_MouldPoints;
    wxString title;
    const bool longLine = mould->m_longLineCast != 0;
    if (longLine) {
        // Counted on the mould's own points, before the prepared ones are appended: 2 own points
        // and 5 prepared ones are still refused.
        if (mould->m_secBHPoints.count() < kMinLongLinePoints) {
            showAiMessage(this, _("Unable to fit mould"),
                          _("Minumum of 3 control points is required to fit longLine mould!"));
            return;
        }
        if (m_model->longLinePrepCount(mould) != 0) {
            showAiMessage(this, _("Unable to fit mould"),
                          _("Some segments linked to this long-line mould are already casted,\nfitting is not "
                            "allowed, anymore!"));
            return;
        }
        fitOption = CYFitMouldOption_LongLine;
        title = _("Fit mould system of longline mould");
        remark = "Fit mould system by mould control points";
        points = mould->m_secBHPoints;
        NamedPointList prepared;
        m_model->openLongLinePrepPoints(prepared, mould);
        // The prepared points come in global coordinates, while the mould's own are relative to
        // m_secBHSys; the conversion puts both in one frame for the fit.
        for (const CYNamedPoint& p : prepared)
            points.append(p.m_name, cpGlobalToLocal(p.m_pos, mould->m_secBHSys));
    } else {
        title = _("Fit bulkhead system of mould");
        remark = "Fit to mould control points";
        points = mould->m_mouldPoints;
    }
    // Can be true for a short-line mould alone, as the long-line branch has already required three
    // points.
    if (points.isEmpty()) {
        showAiMessage(this, _("Unable to fit bulkhead system"),
                      _("Unable to fit bulkhead system!\nAt least 1 point required!"));
        return;
    }
    CYMould work = *mould;
    CYFitMould dialog(this, title, &work, &m_model->m_settings, &remark, &points, &m_model->m_castYard.m_surveyStations,
                      fitOption);
    dialog.buildLayout();
    if (dialog.ShowModal() != wxID_OK)
        return;
    work.updateBedOutline();
    *mould = work;
    // Runs after the assignment, so that it is handed the mould with its fitted system and not the
    // old one.
    if (longLine)
        m_model->resetOpenLongLinePrepBulkheads(mould);
    fillMouldList();
    refreshView();
    record(cyCastYardAction("Fit bulkhead system of mould '%s'", mould->m_name), remark);
}
