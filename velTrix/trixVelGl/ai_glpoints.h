// Points, vectors, boxes and the rectangular point grid of the diagram canvases and the programs' 3D views.
// Plain arithmetic, no GL: models and fits use it headless.
#ifndef VELTRIX_TRIXVELGL_AI_GLPOINTS_H
#define VELTRIX_TRIXVELGL_AI_GLPOINTS_H

// A box is kept as plain doubles: 2D xmin, xmax, ymin, ymax; 3D xmin, xmax, ymin, ymax, zmin, zmax.
// It is empty while xmin > xmax; canvases start it at kAiBoxEmptyMin / kAiBoxEmptyMax.
constexpr double kAiBoxEmptyMin = 1e10;
constexpr double kAiBoxEmptyMax = -1e10;

struct AiPoint2D {
    AiPoint2D() : x(0.0), y(0.0) {}
    AiPoint2D(double px, double py) : x(px), y(py) {}

    double x, y;
};

struct AiPoint3D {
    AiPoint3D() : x(0.0), y(0.0), z(0.0) {}
    AiPoint3D(double px, double py, double pz) : x(px), y(py), z(pz) {}

    void set(double px, double py, double pz) {
        x = px;
        y = py;
        z = pz;
    }
    AiPoint3D operator*(double s) const { return AiPoint3D(x * s, y * s, z * s); }
    AiPoint3D operator-(const AiPoint3D& o) const { return AiPoint3D(x - o.x, y - o.y, z - o.z); }
    AiPoint3D operator+(const AiPoint3D& o) const { return AiPoint3D(x + o.x, y + o.y, z + o.z); }
    // In place; return a copy of the new value.
    AiPoint3D operator+=(const AiPoint3D& o) {
        set(x + o.x, y + o.y, z + o.z);
        return *this;
    }
    AiPoint3D operator-=(const AiPoint3D& o) {
        set(x - o.x, y - o.y, z - o.z);
        return *this;
    }
    // this = a x b
    void setCross(const AiPoint3D& a, const AiPoint3D& b) {
        set(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
    }
    // Turns this direction and b together in their plane by the angle (radians); both come out unit length.
    void rotatePairInPlane(AiPoint3D& b, double angle);
    // Widens a 3D box so that it holds the point.
    void enlargeBox(double* box) const;

    double x, y, z;
};

// Makes v unit length and returns its former length; a vector too short to have a direction becomes (1, 0, 0)
// and 0 is returned.
double aiNormalize3D(AiPoint3D& v);

// ---- vector arithmetic of the 3D views' camera and of the programs' coordinate systems --------------------------
constexpr double kAiPi = 3.141592653589793;
// Squared lengths not above this count as zero: aiVecLength is then 0.
constexpr double kAiZeroSquaredLength = 1e-30;
double aiVecDot(const AiPoint3D& a, const AiPoint3D& b);
// a x b
AiPoint3D aiVecCross(const AiPoint3D& a, const AiPoint3D& b);
// 0 when the squared length is not above kAiZeroSquaredLength.
double aiVecLength(const AiPoint3D& v);
// Scales v to unit length and returns its former length (aiVecLength). Unlike aiNormalize3D, a vector whose squared
// length is not above kAiZeroSquaredLength is scaled by that squared length: it stays practically zero, never a
// default direction.
double aiVecNormalize(AiPoint3D& v);

// Widens a 2D box so that it holds p.
void aiEnlargeBox2D(const AiPoint2D& p, double* box);

// nx + 1 rows of ny + 1 points; point (i, j) is row i, column j. Empty: nx = ny = 0, no rows.
class AiPoint3DGrid {
public:
    AiPoint3DGrid() = default;
    ~AiPoint3DGrid() { clear(); }
    AiPoint3DGrid(const AiPoint3DGrid&) = delete;
    AiPoint3DGrid& operator=(const AiPoint3DGrid&) = delete;

    // Clears, then makes nx + 1 rows of ny + 1 points (0, 0, 0). Negative counts become 0; with nx 0 the grid keeps
    // no rows (ny is kept).
    void resize(int nx, int ny);
    void clear();

    int nx() const { return m_nx; }
    int ny() const { return m_ny; }
    bool hasRows() const { return m_rows != nullptr; }
    // Unchecked: callers stay within 0..nx, 0..ny of a grid with rows.
    AiPoint3D& at(int i, int j) { return m_rows[i][j]; }
    const AiPoint3D& at(int i, int j) const { return m_rows[i][j]; }

private:
    int m_nx = 0;
    int m_ny = 0;
    AiPoint3D** m_rows = nullptr;
};

#endif
