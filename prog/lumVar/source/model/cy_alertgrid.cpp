/*
 * Turns the surveyed and reference geometry of a part into tables of deviations, grades the cells
 * as none, warning or alert, and can copy the result into a report. cyAnalysePart picks up to two
 * measures by part type and runs each in its own table: a filler sizes the table, writes values
 * with their texts, grades them and appends a one-line summary to the caller's text. The settings
 * supply units, number formats and tolerances throughout. setJointReferenceSystems has to run
 * before the bulkhead and conjugate parts are analysed if they are to be measured from the
 * match-cast joint.
 */
#include "model/cy_alertgrid.h"

#include "ai_report.h"
#include "model/cp_system3d.h"
#include "model/cy_report.h"

#include <algorithm>
#include <cmath>

namespace {

// Columns of a point table: name, x, y, z and distance.
constexpr int kPointColumns = 5;
constexpr int kJointRows = 6;
// Name, value, row label and SOL length; the topo hints of the joint table follow from this column
// on.
constexpr int kJointFixedColumns = 4;
constexpr int kReportColumnWidth = 15;
constexpr double kRadToDeg = 180.0 / kCpPi;

// The strings are assigned by position, so their order has to follow the fields of CYAlertTitles,
// here and in the table below.
const CYAlertTitles kLumVarTitles = {
    "Secondary bulkhead survey discrepancy",
    "Conjugate segment survey discrepancy",
    "Global items setting error",
    "Match-cast segment setting error",
    "Match-cast segment joint error",
    "Secondary bulkhead rigid body movement",
    "Conjugate segment rigid body movement",
    "Mould rigid body movement",
    "Mould survey discrepancy",
};

const CYAlertTitles kCheckerTitles = {
    "Sec.bulkhead survey discrepancy",  "Conj.segment survey discrepancy", "Global items setting error",
    "Matchcast segment setting error",  "Matchcast segment joint error",   "Sec.bulkhead rigid body movement",
    "Conj.segment rigid body movement", "Mould rigid body movement",       "Mould survey discrepancy",
};

// The joint systems of a match-cast part before and after casting: an up-cast part looks at its start joint from
// the other side.
void jointSystems(const CYGenSegData& part, CPLocSystem3D& pre, CPLocSystem3D& post) {
    if (part.m_type == CYGenSegType_CastUp) {
        // The turn leaves origin and z alone and reverses y, so for an up-cast part it flips the
        // sign of alfa and gamma in fillJointError but not beta or the offsets.
        pre = cpTurnedSystem(part.m_sysStPre);
        post = cpTurnedSystem(part.m_sysStPost);
    } else {
        pre = part.m_sysEnPre;
        post = part.m_sysEnPost;
    }
}

// Both limits are exclusive and the sign is ignored. With a tolerance of 0.005 and a factor of
// 0.8, 0.004 gives none, 0.0045 a warning, 0.005 still a warning and 0.0051 an alert.
int levelOf(double value, double tolerance, double factorWarn) {
    const double a = std::fabs(value);
    if (a > tolerance)
        return CYAlertLevel_Alert;
    if (a > tolerance * factorWarn)
        return CYAlertLevel_Warning;
    return CYAlertLevel_None;
}

} // namespace

const CYAlertTitles& cyLumVarAlertTitles() {
    return kLumVarTitles;
}

const CYAlertTitles& cyCheckerAlertTitles() {
    return kCheckerTitles;
}

// Both pointers are kept, not what they point to, so settings and titles must outlive the table.
// Either may be null.
AlertGridData::AlertGridData(CYSettings* settings, const CYAlertTitles* titles)
    : m_settings(settings), m_titles(titles ? titles : &kLumVarTitles) {}

CYSettings& AlertGridData::fmt() const {
    // Texts of a table without settings use the defaults; the scratch text makes the record non-const.
    static thread_local CYSettings defaults;
    return m_settings ? *m_settings : defaults;
}

// m_pointTable keeps its value here, so a filler sets it again after resize.
void AlertGridData::clear() {
    m_cells.clear();
    m_rows = 0;
    m_columns = 0;
}

void AlertGridData::resize(int rows, int columns) {
    // Starting from fresh cells matters: raiseLevel never lowers a level and evaluateAlerts never
    // takes bold off, so marks of an earlier fill would survive. An empty size leaves both counts
    // at 0, and cell then returns null for any index.
    clear();
    if (rows <= 0 || columns <= 0)
        return;
    m_cells.resize(static_cast<size_t>(rows) * static_cast<size_t>(columns));
    m_rows = rows;
    m_columns = columns;
}

AlertCell* AlertGridData::cell(int row, int column) {
    if (row < 0 || row >= m_rows || column < 0 || column >= m_columns)
        return nullptr;
    return &m_cells[static_cast<size_t>(row) * m_columns + column];
}

const AlertCell* AlertGridData::cell(int row, int column) const {
    // The cast is harmless because the non-const overload just looks the cell up.
    return const_cast<AlertGridData*>(this)->cell(row, column);
}

// Leaves out as it was when the indices are outside the table.
void AlertGridData::getCell(AlertCell& out, int row, int column) const {
    if (const AlertCell* c = cell(row, column))
        out = *c;
}

const char* AlertGridData::cellText(int row, int column) const {
    const AlertCell* c = cell(row, column);
    return c ? c->text.text() : "";
}

bool AlertGridData::cellBold(int row, int column) const {
    const AlertCell* c = cell(row, column);
    return c && c->bold;
}

int AlertGridData::cellLevel(int row, int column) const {
    const AlertCell* c = cell(row, column);
    return c ? c->level : CYAlertLevel_None;
}

// Keeps the unrounded value beside its text: grading works on the value, so the display precision
// cannot shift a level.
void AlertGridData::setLength(int row, int column, double value) {
    if (AlertCell* c = cell(row, column)) {
        c->value = value;
        c->text = fmt().formatLength(value);
    }
}

void AlertGridData::setNumber(int row, int column, double value) {
    if (AlertCell* c = cell(row, column)) {
        c->value = value;
        c->text = fmt().formatNumber(value);
    }
}

void AlertGridData::raiseLevel(int row, int column, double tolerance) {
    AlertCell* c = cell(row, column);
    if (!c)
        return;
    // Grades the stored value, so the cell must be filled first. A lower grade than the present
    // one is ignored.
    const int level = levelOf(c->value, tolerance, fmt().m_alertTolerances[CYAlert_FactorWarn]);
    if (level > c->level)
        c->level = level;
}

// Call it after x, y and z of the row are set, since it reads them back from the cells: (0.003,
// 0.004, 0) gives 0.005. The column check is what allows the lookups below to go without null
// tests.
void AlertGridData::updateDistance(int row) {
    if (m_columns < kPointColumns || row < 0 || row >= m_rows)
        return;
    const AiPoint3D d(cell(row, 1)->value, cell(row, 2)->value, cell(row, 3)->value);
    setLength(row, 4, std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z));
}

// tol holds the limits for dx, dy, dz and distance in that order, matching columns 1 to 4. Returns
// the highest level found, or none for a table with fewer than five columns.
int AlertGridData::evaluateAlerts(const double tol[kCyToleranceGroupSize]) {
    if (m_columns < kPointColumns)
        return CYAlertLevel_None;
    const double factorWarn = fmt().m_alertTolerances[CYAlert_FactorWarn];
    int highest = CYAlertLevel_None;
    // Starting at the minimum instead of 0 keeps bold off in tables where the deviations are all
    // tiny.
    double largest = kCyAlertBoldMinDist;
    for (int r = 0; r < m_rows; ++r) {
        for (int c = 1; c <= 4; ++c) {
            AlertCell* ce = cell(r, c);
            const double a = std::fabs(ce->value);
            // The warning is set first so that the stricter alert test can overwrite it.
            if (a > tol[c - 1] * factorWarn)
                ce->level = CYAlertLevel_Warning;
            if (a > tol[c - 1])
                ce->level = CYAlertLevel_Alert;
            if (ce->level > highest)
                highest = ce->level;
        }
        largest = std::fmax(largest, std::fabs(cell(r, 4)->value));
    }
    // A second pass is needed because the largest distance is known only after the last row. If
    // the share were 0.8 and the largest distance 0.010, any component or distance above 0.008
    // would turn bold.
    for (int r = 0; r < m_rows; ++r)
        for (int c = 1; c <= 4; ++c) {
            AlertCell* ce = cell(r, c);
            if (std::fabs(ce->value) > kCyAlertBoldShare * largest)
                ce->bold = true;
        }
    return highest;
}

void AlertGridData::addToReport(AiReport& report, const char* title) const {
    // The title is written even when there is no table to follow it.
    report.appendIndentedText(1, title);
    if (m_rows <= 0 || m_columns <= 0)
        return;
    AiReportItem* item = report.appendItemOfKind(AiReportItem_Table);
    AiReportTable& table = item->m_table;
    // The size has to be set before columns and cells are addressed.
    table.setSize(m_rows, m_columns);
    for (int c = 0; c < m_columns; ++c)
        table.m_columns[c].m_width = kReportColumnWidth;
    // The column count alone does not tell the tables apart: a joint table with at least one topo
    // hint also has more than four columns.
    if (m_columns > 4 && m_pointTable) {
        const char* const headers[kPointColumns] = {"CpName", "x", "y", "z", "Dist"};
        for (int c = 0; c < kPointColumns; ++c)
            table.m_columns[c].m_caption = headers[c];
    } else if (m_columns > 1) {
        table.m_columns[0].m_caption = "Name";
        table.m_columns[1].m_caption = "Value";
    }
    for (int r = 0; r < m_rows; ++r)
        for (int c = 0; c < m_columns; ++c) {
            const AlertCell* src = cell(r, c);
            // Blank cells are skipped together with their formatting, so the report cell stays as
            // setSize made it.
            if (src->text.isBlank())
                continue;
            AiReportCell* dst = table.cell(r, c);
            dst->setText(src->text);
            dst->m_bold = src->bold ? 1 : 0;
            if (src->level == CYAlertLevel_Warning) {
                dst->m_red = 255;
                dst->m_green = 100;
                dst->m_blue = 100;
            } else if (src->level == CYAlertLevel_Alert) {
                // An alert sets red alone; green and blue keep the values the new cell came with.
                // A warning gets the paler 255, 100, 100.
                dst->m_red = 255;
            }
        }
}

// Does nothing without a report, which lets the fillers call it unconditionally. text goes in
// whole, including anything the caller had in it before the filler appended its summary. A
// negative groupIndex omits the line with the tolerances.
void AlertGridData::appendReportLines(AiReport* report, const char* title, const AIString& text, int groupIndex) {
    if (!report)
        return;
    addToReport(*report, title);
    report->appendText(text);
    if (groupIndex >= 0)
        report->appendText(cyAlertLevelText(fmt(), &fmt().m_alertTolerances[groupIndex]));
}

// Writes post minus pre for each control point, in the frame asked for, then appends maximum and
// mean distance to text. Frame_Stored compares the coordinates as they are. groupIndex is the
// start of four consecutive tolerances in the settings.
int AlertGridData::fillPointDifferences(AIString& text, const CYGenSegData& part, PointFrame frame, const char* summary,
                                        int groupIndex) {
    resize(part.m_cps.count(), kPointColumns);
    m_pointTable = true;
    int row = 0;
    double maxDist = 0.0;
    double sumDist = 0.0;
    for (const CYGenSegCp& cp : part.m_cps) {
        cell(row, 0)->text = cp.m_name;
        AiPoint3D pre = cp.m_pre;
        AiPoint3D post = cp.m_post;
        if (frame == Frame_Start) {
            // Each survey is expressed in its own system, so a movement of the part as a whole
            // cancels out. If system and point both shift by 0.010 in x, the difference is 0; what
            // remains is the misfit of the single point.
            pre = cpGlobalToLocal(cp.m_pre, part.m_sysStPre);
            post = cpGlobalToLocal(cp.m_post, part.m_sysStPost);
        } else if (frame == Frame_PerJoint) {
            // A down-cast segment meets its joint with the end face, an up-cast one with the start face.
            const bool endFace = (part.m_type == CYGenSegType_CastDown) == (cp.m_atJoint != 0);
            pre = cpGlobalToLocal(cp.m_pre, endFace ? part.m_sysEnPre : part.m_sysStPre);
            post = cpGlobalToLocal(cp.m_post, endFace ? part.m_sysEnPost : part.m_sysStPost);
        }
        const int fit = cp.m_fitType;
        // Fit type 0 compares all three axes, 1, 2 and 3 just x, y or z. Components that take no
        // part are not written, and so not shown as a zero deviation.
        if (fit == 0 || fit == 1)
            setLength(row, 1, post.x - pre.x);
        if (fit == 0 || fit == 2)
            setLength(row, 2, post.y - pre.y);
        if (fit == 0 || fit == 3)
            setLength(row, 3, post.z - pre.z);
        updateDistance(row);
        const double dist = cell(row, 4)->value;
        maxDist = std::fmax(maxDist, dist);
        sumDist += dist;
        ++row;
    }
    // A part without control points would otherwise divide by zero.
    const double mean = m_rows > 0 ? sumDist / m_rows : 0.0;
    const AIString label = cyUnitsLabel(fmt().TypeOfUnits);
    // The settings format into a scratch text of their own, so the result is copied before the
    // next value is formatted.
    const AIString maxText = fmt().formatLength(maxDist);
    const AIString meanText = fmt().formatLength(mean);
    text.append(summary);
    text.append(maxText);
    text.append(label);
    text.appendFormat(" mean %s%s", meanText.text(), label.text());
    return evaluateAlerts(&fmt().m_alertTolerances[groupIndex]);
}

int AlertGridData::fillMouldDiscrepancy(AIString& text, const CYGenSegData& part, AiReport* report) {
    const int level = fillPointDifferences(text, part, Frame_Stored, " Surv. discrep. error: max ", CYAlert_DiscrMould);
    appendReportLines(report, m_titles->mouldDiscrepancy, text, CYAlert_DiscrMould);
    return level;
}

int AlertGridData::fillSecConjDiscrepancy(AIString& text, const CYGenSegData& part, AiReport* report) {
    const int level =
        fillPointDifferences(text, part, Frame_Start, " Surv. discrep. error: max ", CYAlert_DiscrSecConj);
    // Any type other than the secondary bulkhead gets the conjugate title.
    appendReportLines(report,
                      part.m_type == CYGenSegType_SecBH ? m_titles->secBHDiscrepancy : m_titles->conjDiscrepancy, text,
                      CYAlert_DiscrSecConj);
    return level;
}

int AlertGridData::fillGlobalSettingError(AIString& text, const CYGenSegData& part, AiReport* report) {
    const int level = fillPointDifferences(text, part, Frame_Start, " Setting error: max ", CYAlert_GlobalPos);
    appendReportLines(report, m_titles->globalSetting, text, CYAlert_GlobalPos);
    return level;
}

int AlertGridData::fillMatchSettingError(AIString& text, const CYGenSegData& part, AiReport* report) {
    const int level = fillPointDifferences(text, part, Frame_PerJoint, " Setting error: max ", CYAlert_BaseMatch);
    // A part without points adds nothing to the report here, not even the title that the other
    // point tables would write.
    if (m_rows > 0)
        appendReportLines(report, m_titles->matchSetting, text, CYAlert_BaseMatch);
    return level;
}

// Shows how the part moved as a rigid body between its two start systems, summarised by the shift
// of the origin and the largest axis turn. The rows then give the effect of that movement at each
// control point.
int AlertGridData::fillRigidBodyMovement(AIString& text, const CYGenSegData& part, AiReport* report) {
    const double absMove = cpVecLength(cpVecAbsDiff(part.m_sysStPost.origin, part.m_sysStPre.origin));
    const CPLocSystem3D rel = cpRelativeSystem(part.m_sysStPost, part.m_sysStPre);
    const AiPoint3D dirX = cpVecCross(rel.dirY, rel.dirZ);
    // In the relative system an axis that did not turn still equals its unit vector, so the dot
    // product is the cosine of its turn. One degree about z gives phiX = phiY = 1 and phiZ = 0.
    // The angles carry no sign.
    const double phiX = cpAcos(cpVecDot(dirX, AiPoint3D(1.0, 0.0, 0.0))) * kRadToDeg;
    const double phiY = cpAcos(cpVecDot(rel.dirY, AiPoint3D(0.0, 1.0, 0.0))) * kRadToDeg;
    const double phiZ = cpAcos(cpVecDot(rel.dirZ, AiPoint3D(0.0, 0.0, 1.0))) * kRadToDeg;
    const AIString label = cyUnitsLabel(fmt().TypeOfUnits);
    const AIString absText = fmt().formatLength(absMove);
    text.appendFormat(" Rigid body error: abs %s%s", absText.text(), label.text());
    text.appendFormat(" phi max %s[deg]", fmt().formatNumber(std::fmax(phiX, std::fmax(phiY, phiZ))));

    resize(part.m_cps.count(), kPointColumns);
    m_pointTable = true;
    int row = 0;
    for (const CYGenSegCp& cp : part.m_cps) {
        cell(row, 0)->text = cp.m_name;
        // The point is fixed to the part in the pre system and carried along by the post system;
        // the measured m_post is not used. For a pure shift of 0.002 in x, every row shows dx
        // 0.002. Differences are along the global axes.
        const AiPoint3D moved = cpLocalToGlobal(cpGlobalToLocal(cp.m_pre, part.m_sysStPre), part.m_sysStPost);
        setLength(row, 1, moved.x - cp.m_pre.x);
        setLength(row, 2, moved.y - cp.m_pre.y);
        setLength(row, 3, moved.z - cp.m_pre.z);
        updateDistance(row);
        ++row;
    }
    const int group = part.m_type == CYGenSegType_Mould ? CYAlert_RigidMould : CYAlert_RigidSecConj;
    const int level = evaluateAlerts(&fmt().m_alertTolerances[group]);
    // Types other than bulkhead and conjugate fall through to the mould title.
    const char* title = part.m_type == CYGenSegType_SecBH  ? m_titles->secBHRigidBody
                        : part.m_type == CYGenSegType_Conj ? m_titles->conjRigidBody
                                                           : m_titles->mouldRigidBody;
    appendReportLines(report, title, text, group);
    return level;
}

// Compares the joint system before and after casting by angles, offsets and lengths. Unlike the
// point tables it grades cell by cell with raiseLevel, because its rows have different tolerances.
int AlertGridData::fillJointError(AIString& text, const CYGenSegData& part, AiReport* report) {
    CPLocSystem3D pre;
    CPLocSystem3D post;
    jointSystems(part, pre, post);
    const double solPre = cpVecLength(pre.origin);
    const double solPost = cpVecLength(post.origin);
    // Absolute differences: dx, dy and dz in this table are never negative, whereas the angles and
    // length errors keep their sign.
    const AiPoint3D d = cpVecAbsDiff(post.origin, pre.origin);
    // The arcsine of an axis component is the tilt of that axis towards the global axis concerned,
    // and the change of tilt is reported in degrees. If dirY.z goes from 0 to 0.01745, alfa is
    // about 1.
    const double alfa = cpAsin(post.dirY.z) * kRadToDeg - cpAsin(pre.dirY.z) * kRadToDeg;
    const double beta = cpAsin(post.dirZ.x) * kRadToDeg - cpAsin(pre.dirZ.x) * kRadToDeg;
    const double gamma = cpAsin(post.dirY.x) * kRadToDeg - cpAsin(pre.dirY.x) * kRadToDeg;

    const AIString label = cyUnitsLabel(fmt().TypeOfUnits);
    const AIString absText = fmt().formatLength(cpVecLength(d));
    text.appendFormat(" Joint error: abs %s%s", absText.text(), label.text());

    // Two blocks share the rows: columns 0 and 1 list six named values, and columns 2 onwards hold
    // the lengths with a heading in row 0 and setting-out, as-cast and error in rows 1 to 3.
    resize(kJointRows, part.m_topoHints.count() + kJointFixedColumns);
    m_pointTable = false;
    const char* const names[kJointRows] = {"alfa[Deg]", "beta[Deg]", "gamma[Deg]", "dx", "dy", "dz"};
    for (int r = 0; r < kJointRows; ++r)
        cell(r, 0)->text = names[r];
    setNumber(0, 1, alfa);
    setNumber(1, 1, beta);
    setNumber(2, 1, gamma);
    setLength(3, 1, d.x);
    setLength(4, 1, d.y);
    setLength(5, 1, d.z);
    const double* tol = fmt().m_alertTolerances;
    // Row r uses the tolerance at offset r from CYAlert_ValOI, so the row order and the order of
    // the settings must change together. The angle limits are compared with degrees.
    for (int r = 0; r < kJointRows; ++r)
        raiseLevel(r, 1, tol[CYAlert_ValOI + r]); // degAlf, degBet, degGam, dX, dY, dZ

    cell(0, 3)->text = "SOL length";
    cell(1, 2)->text = "Setting-Out";
    cell(2, 2)->text = "As-cast";
    cell(3, 2)->text = "Error";
    setLength(1, 3, solPre);
    setLength(2, 3, solPost);
    setLength(3, 3, solPost - solPre);
    raiseLevel(3, 3, tol[CYAlert_ValOI + 6]); // dL

    int column = kJointFixedColumns;
    for (const CYGenSegTopoHint& hint : part.m_topoHints) {
        cell(0, column)->text = hint.m_name;
        cell(0, column)->text.append(" length");
        const AiPoint3D st(0.0, hint.m_stY, hint.m_stZ);
        const AiPoint3D en(0.0, hint.m_enY, hint.m_enZ);
        // Measures the line from a point on the start face to its counterpart on the end face,
        // each placed by the system of its own face. If the faces are 3.000 apart before and 3.004
        // after with the same y and z, the error is 0.004. The part's own systems are used here,
        // not the turned joint view.
        const double lenPre = cpDistance(cpLocalToGlobal(st, part.m_sysStPre), cpLocalToGlobal(en, part.m_sysEnPre));
        const double lenPost = cpDistance(cpLocalToGlobal(st, part.m_sysStPost), cpLocalToGlobal(en, part.m_sysEnPost));
        setLength(1, column, lenPre);
        setLength(2, column, lenPost);
        setLength(3, column, lenPost - lenPre);
        raiseLevel(3, column, tol[CYAlert_ValOI + 7]); // dO
        ++column;
    }

    // raiseLevel returns nothing, so the highest level is gathered from the cells.
    int level = CYAlertLevel_None;
    for (const AlertCell& c : m_cells)
        if (c.level > level)
            level = c.level;
    // No tolerance line is added, as the joint limits do not form a dx, dy, dz, distance group.
    appendReportLines(report, m_titles->matchJoint, text, -1);
    return level;
}

AIString cyAlertLevelText(CYSettings& settings, const double tol[kCyToleranceGroupSize]) {
    AIString text;
    text.appendFormat("Alert level %s: ", cyUnitsLabel(settings.TypeOfUnits).text());
    // One value per call, because the formatted text lives in the scratch text of the settings and
    // a second value could overwrite it within the same call.
    text.appendFormat("dx %s, ", settings.formatLength(tol[0]));
    text.appendFormat("dy %s, ", settings.formatLength(tol[1]));
    text.appendFormat("dz %s, ", settings.formatLength(tol[2]));
    text.appendFormat("dist %s", settings.formatLength(tol[3]));
    return text;
}

// Makes the joint of the match-cast part the start system of the neighbouring bulkhead and
// conjugate parts, which the Frame_Start tables and the rigid body table read. parts must have at
// least five elements. Slot 2 is taken first and slot 3 only when slot 2 is empty; with both empty
// nothing changes.
void setJointReferenceSystems(CYGenSegData parts[]) {
    CYGenSegData* match = &parts[2];
    if (match->m_type == CYGenSegType_Empty)
        match = &parts[3];
    if (match->m_type == CYGenSegType_Empty)
        return;
    CPLocSystem3D pre;
    CPLocSystem3D post;
    jointSystems(*match, pre, post);
    const struct {
        int slot;
        int type;
    } joined[] = {{1, CYGenSegType_SecBH}, {4, CYGenSegType_Conj}};
    for (const auto& j : joined) {
        CYGenSegData& part = parts[j.slot];
        // A slot holding a part of another type keeps its own systems.
        if (part.m_type != j.type)
            continue;
        part.m_sysStPre = pre;
        part.m_sysStPost = post;
        part.m_systemsValid = 1;
    }
}

int AlertGridData::fillMeasure(int measure, AIString& text, const CYGenSegData& part, AiReport* report) {
    switch (measure) {
        case CYMeasure_MouldDiscrepancy:
            return fillMouldDiscrepancy(text, part, report);
        case CYMeasure_SecConjDiscrepancy:
            return fillSecConjDiscrepancy(text, part, report);
        case CYMeasure_GlobalSetting:
            return fillGlobalSettingError(text, part, report);
        case CYMeasure_MatchSetting:
            return fillMatchSettingError(text, part, report);
        case CYMeasure_RigidBody:
            return fillRigidBodyMovement(text, part, report);
        case CYMeasure_Joint:
            return fillJointError(text, part, report);
        default:
            // An unknown measure empties the table and leaves text and report untouched.
            clear();
            return CYAlertLevel_None;
    }
}

// Both outputs are reset first, so a type without measures yields none twice. Global points have a
// first measure only.
void cyPartMeasures(int partType, int& first, int& second) {
    first = CYMeasure_None;
    second = CYMeasure_None;
    switch (partType) {
        case CYGenSegType_Mould:
            first = CYMeasure_MouldDiscrepancy;
            second = CYMeasure_RigidBody;
            break;
        case CYGenSegType_CastUp:
        case CYGenSegType_CastDown:
            first = CYMeasure_Joint;
            second = CYMeasure_MatchSetting;
            break;
        case CYGenSegType_GlobPts:
            first = CYMeasure_GlobalSetting;
            break;
        case CYGenSegType_SecBH:
        case CYGenSegType_Conj:
            first = CYMeasure_SecConjDiscrepancy;
            second = CYMeasure_RigidBody;
            break;
        default:
            break;
    }
}

// Must name the same groups that the fillers pass to evaluateAlerts, or a displayed limit would
// differ from the one applied. The rigid body group depends on the part type; the joint measure
// has no such group and gives -1.
int cyMeasureToleranceGroup(int measure, int partType) {
    switch (measure) {
        case CYMeasure_MouldDiscrepancy:
            return CYAlert_DiscrMould;
        case CYMeasure_SecConjDiscrepancy:
            return CYAlert_DiscrSecConj;
        case CYMeasure_GlobalSetting:
            return CYAlert_GlobalPos;
        case CYMeasure_MatchSetting:
            return CYAlert_BaseMatch;
        case CYMeasure_RigidBody:
            return partType == CYGenSegType_Mould ? CYAlert_RigidMould : CYAlert_RigidSecConj;
        default:
            return -1;
    }
}

CYPartAnalysis cyAnalysePart(CYSettings* settings, const CYAlertTitles* titles, const CYGenSegData& part,
                             AiReport* report) {
    CYPartAnalysis result;
    int first = CYMeasure_None;
    int second = CYMeasure_None;
    cyPartMeasures(part.m_type, first, second);
    if (first != CYMeasure_None) {
        // The table lives for this block only: level and text are kept in the result, while the
        // cells survive just in the report, if one is given.
        AlertGridData table(settings, titles);
        result.firstLevel = table.fillMeasure(first, result.firstText, part, report);
    }
    if (second != CYMeasure_None) {
        AlertGridData table(settings, titles);
        result.secondLevel = table.fillMeasure(second, result.secondText, part, report);
    }
    // Relies on the level values rising from none over warning to alert, as the comparisons in the
    // table code do.
    result.level = std::max(result.firstLevel, result.secondLevel);
    return result;
}

// Titles are indexed by slot, with bulkhead at 1 and conjugate at 4 as in
// setJointReferenceSystems. An index out of range gives "unknown".
const char* cyDetailsTitle(int slot) {
    static const char* const titles[kCyReportSlotCount] = {
        "Details on mould controlpoint survey",
        "Details on secondary bulkhead controlpoint survey",
        "Details on base segment controlpoint survey",
        "Details on match-cast segment controlpoint survey",
        "Details on conjugate segment controlpoint survey",
        "Details on match-cast segment global items survey",
    };
    return (slot >= 0 && slot < kCyReportSlotCount) ? titles[slot] : "unknown";
}

// Lists the lengths first, offsets 3 to 7 with the unit label, then the angles at offsets 0 to 2
// in degrees. These are the limits that fillJointError applies.
AIString cyJointAlertLevelText(CYSettings& settings) {
    const double* tol = &settings.m_alertTolerances[CYAlert_ValOI]; // degAlf, degBet, degGam, dX, dY, dZ, dL, dO
    AIString text;
    text.appendFormat("Alert level %s: ", cyUnitsLabel(settings.TypeOfUnits).text());
    text.appendFormat("dx %s, ", settings.formatLength(tol[3]));
    text.appendFormat("dy %s, ", settings.formatLength(tol[4]));
    text.appendFormat("dz %s, ", settings.formatLength(tol[5]));
    text.appendFormat("dL %s, ", settings.formatLength(tol[6]));
    text.appendFormat("dO %s\n", settings.formatLength(tol[7]));
    text.append("[Deg]: ");
    text.appendFormat("alfa %s, ", settings.formatNumber(tol[0]));
    text.appendFormat("beta %s, ", settings.formatNumber(tol[1]));
    text.appendFormat("gamma %s", settings.formatNumber(tol[2]));
    return text;
}
