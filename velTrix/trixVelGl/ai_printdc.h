// The drawing target of printed diagrams (page points, origin at the lower left, y up) and its one
// implementation, which records every call as a drawn page of a report in device units (y down).
#ifndef VELTRIX_TRIXVELGL_AI_PRINTDC_H
#define VELTRIX_TRIXVELGL_AI_PRINTDC_H

#include "ai_report.h"

// Device units per page point; deliberately not 96/72.
const double kAiPrintPointToDevice = 1.2768;

class AiPrintBase {
public:
    virtual ~AiPrintBase() {}

    virtual bool beginDocument(const char* fileName, double width, double height) = 0;
    virtual bool newPage(const char* fileName, double width, double height) = 0;
    virtual void endDocument() = 0;
    virtual void setLandscape() = 0;
    // Width and height of the paper in points (out); orientation 0 portrait, 1 landscape; paper 0 A4, 1 A3.
    virtual void setPaper(int& width, int& height, int orientation, int paper) = 0;
    // In device units.
    virtual void setPageSize(int width, int height) = 0;
    // In points.
    virtual void setPageHeight(int width, int height) = 0;
    virtual void setBoundingBox(int width, int height) = 0;
    virtual void endPage() = 0;
    virtual void line(double x1, double y1, double x2, double y2) = 0;
    virtual void fillCircle(double cx, double cy, double radius) = 0;
    virtual void circle(double cx, double cy, double radius) = 0;
    virtual void setGray(double gray) = 0;
    virtual void setRgb(double r, double g, double b) = 0;
    virtual void setRgbFloat(const float* rgb) = 0;
    virtual void setRgbDouble(const double* rgb) = 0;
    virtual void setLineWidth(double width) = 0;
    virtual void moveTo(double x, double y) = 0;
    virtual void lineTo(double x, double y) = 0;
    virtual void stroke() = 0;
    virtual void fill() = 0;
    // Angles in degrees.
    virtual void fillEllipse(double cx, double cy, double rx, double ry, double startAngle, double endAngle) = 0;
    virtual void reservedOperation() = 0;
    // RGB bytes row by row, width * height * 3 of them.
    virtual void image(double x1, double y1, double x2, double y2, int width, int height, const unsigned char* rgb) = 0;
    // Style 1 and 3 are bold.
    virtual void setFont(double size, int style) = 0;
    virtual void textAt(double x, double y, const char* text, int align, int angle) = 0;
    // (x, y) on the baseline; align 0 left, 1 right, 2 centre; angle in degrees.
    virtual void text(double x, double y, const char* text, int align, int angle) = 0;
    virtual void beginDrawing() = 0;
    // 0 solid, 1..5 dashed.
    virtual void setLineType(int type) = 0;
};

// What a diagram's printed page says in its drawing area when its content put nothing there, so that an empty
// frame is not taken for a fault: "Nothing of this diagram is printed." in bold over the reason, both centred on
// (x, y), in black.
extern const char* const kAiNothingPrintedText;
void aiPrintNothingPrintedNotice(AiPrintBase& target, double x, double y, const char* reason);

// Records into pages appended to the report; the pages stay the report's. Drawing before the first
// beginDocument or newPage does nothing.
class AiPrintDc : public AiPrintBase {
public:
    // Longest text recorded; longer ones are cut.
    static constexpr int kMaxTextLength = 1023;

    explicit AiPrintDc(AiReport* report);
    ~AiPrintDc() override;

    bool beginDocument(const char* fileName, double width, double height) override;
    bool newPage(const char* fileName, double width, double height) override;
    void endDocument() override {}
    void setLandscape() override {}
    void setPaper(int& width, int& height, int orientation, int paper) override;
    void setPageSize(int width, int height) override;
    void setPageHeight(int width, int height) override;
    void setBoundingBox(int width, int height) override {}
    void endPage() override {}
    void line(double x1, double y1, double x2, double y2) override;
    void fillCircle(double cx, double cy, double radius) override;
    void circle(double cx, double cy, double radius) override;
    void setGray(double gray) override;
    void setRgb(double r, double g, double b) override;
    void setRgbFloat(const float* rgb) override;
    void setRgbDouble(const double* rgb) override;
    void setLineWidth(double width) override;
    void moveTo(double x, double y) override;
    void lineTo(double x, double y) override;
    void stroke() override;
    void fill() override;
    void fillEllipse(double cx, double cy, double rx, double ry, double startAngle, double endAngle) override;
    void reservedOperation() override {}
    void image(double x1, double y1, double x2, double y2, int width, int height, const unsigned char* rgb) override;
    void setFont(double size, int style) override;
    void textAt(double x, double y, const char* text, int align, int angle) override;
    void text(double x, double y, const char* text, int align, int angle) override;
    void beginDrawing() override {}
    void setLineType(int type) override { m_lineType = type; }

    // 0..1 to a colour byte: 0.5 gives 127.
    static unsigned char channel(double v);

    AiPrintPage* currentPage() const { return m_page; }
    double unitFactor() const { return m_unit; }
    double lineWidth() const { return m_lineWidth; }
    double fontSize() const { return m_fontSize; }
    int pathCount() const { return m_path.count(); }

private:
    AiPrintDc(const AiPrintDc&) = delete;
    AiPrintDc& operator=(const AiPrintDc&) = delete;

    bool beginPage();
    void appendPathPoint(double x, double y);
    int deviceX(double x) const;
    int deviceY(double y) const;
    void appendCircle(int kind, double cx, double cy, double radius);
    void appendEllipse(int kind, int x, int y, int w, int h, double startAngle, double endAngle);

    AiReport* m_report;
    AiPrintPage* m_page;
    AiPrintPointList m_path; // device points
    double m_lineWidth;
    unsigned char m_red, m_green, m_blue;
    int m_lineType;
    double m_originX, m_originY;
    double m_scaleX, m_scaleY;
    double m_unit;
    double m_fontSize;
    int m_fontStyle;
};

#endif
