#pragma once
// The report as its author drew it: pages with bands, bands with objects, the
// datasets and variables it names and its script. Positions and sizes are in
// report pixels (96 a inch) relative to the band; paper and margins in
// millimetres. The reader fills it from a report file, the writer writes it
// back, the preparer lays it out; a designer edits it directly.
#include <QByteArray>
#include <QColor>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace report {

// Attributes the model does not interpret, kept in file order so that
// writing a report back loses nothing the reader saw.
using ExtraAttributes = QList<QPair<QString, QString>>;

inline constexpr double kPixelsPerMm = 96.0 / 25.4;

struct FontStyle {
    QString name = QStringLiteral("Arial");
    int height = -13; // negative: pixel height of the characters, as stored
    QColor color = Qt::black;
    bool bold = false, italic = false, underline = false, strikeOut = false;
    int charset = 1;
    double pixelSize() const { return height < 0 ? -height : height * 0.8; }
    bool operator==(const FontStyle&) const = default;
};

struct Frame {
    bool left = false, top = false, right = false, bottom = false;
    double width = 1;
    QColor color = Qt::black;
    enum class Style { Solid, Dash, Dot, DashDot, DashDotDot, Double } style = Style::Solid;
    bool any() const { return left || top || right || bottom; }
    bool operator==(const Frame&) const = default;
};

enum class HAlign { Left, Right, Center, Block };
enum class VAlign { Top, Bottom, Center };
enum class StretchMode { DontStretch, ActualHeight, MaxHeight };
enum class ShiftMode { Always, DontShift, WhenOverlapped };

struct DisplayFormat {
    enum class Kind { Text, Numeric, DateTime, Boolean } kind = Kind::Text;
    QString formatStr;
    QString decimalSeparator;
    bool operator==(const DisplayFormat&) const = default;
};

// A condition under which a memo is drawn with other colours and style.
struct Highlight {
    QString condition;
    FontStyle font;
    QColor fill;      // invalid: unchanged
    bool applyFont = true;
    bool visible = true;
    bool operator==(const Highlight&) const = default;
};

enum class ObjectKind { Memo, SysMemo, Picture, Line, Shape, QrCode, Subreport, Barcode, CheckBox };
enum class ShapeKind { Rectangle, RoundRectangle, Ellipse, Triangle, Diamond, Diagonal1, Diagonal2 };

struct ReportObject {
    ObjectKind kind = ObjectKind::Memo;
    QString className; // as in the file (TfrxMemoView, TfrxSysMemoView...)
    QString name;
    double left = 0, top = 0, width = 0, height = 0;
    bool visible = true;
    QString text;      // memo text with [expressions]; QR and barcode data
    QString dataSet, dataField;
    FontStyle font;
    Frame frame;
    QColor fill;       // invalid: transparent
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    int rotation = 0;
    bool wordWrap = true;
    bool autoWidth = false;
    bool allowExpressions = true;
    bool hideZeros = false;
    QString expressionDelimiters = QStringLiteral("[,]");
    double gapX = 2, gapY = 1;
    DisplayFormat displayFormat;
    QList<Highlight> highlights;
    StretchMode stretchMode = StretchMode::DontStretch;
    ShiftMode shiftMode = ShiftMode::Always;
    QString onBeforePrint, onAfterData;
    // Pictures: the image file's bytes (PNG, JPEG, BMP...) as stored.
    QByteArray picture;
    bool keepAspectRatio = true, stretchPicture = true, center = false;
    // Lines and shapes.
    bool diagonal = false;
    ShapeKind shape = ShapeKind::Rectangle;
    // QR code settings.
    int qrMargin = 2;
    double qrPixelSize = 2.0;
    QString qrEncoding = QStringLiteral("qrAuto");
    // Subreport: the name of the page it prints.
    QString subreportPage;
    ExtraAttributes extra;

    bool hasExpressions() const;
    bool operator==(const ReportObject&) const = default;
};

using ObjectPtr = std::shared_ptr<ReportObject>;

enum class BandKind {
    ReportTitle, ReportSummary, PageHeader, PageFooter, ColumnHeader, ColumnFooter,
    Header, Footer, MasterData, DetailData, SubdetailData, GroupHeader, GroupFooter, Child, Overlay
};

struct Band {
    BandKind kind = BandKind::MasterData;
    QString className;
    QString name;
    double top = 0, height = 0; // top: position in the designer, which orders the bands
    bool visible = true;
    QString dataSet;   // data bands: the dataset's user name
    int rowCount = 0;  // data bands without a dataset print this many rows
    QString condition; // group headers
    QString child;     // name of the child band printed after this one
    bool keepTogether = false, startNewPage = false, stretched = false, allowSplit = false;
    bool printOnFirstPage = true, printOnLastPage = true, reprintOnNewPage = false;
    QString onBeforePrint, onAfterData, onAfterPrint;
    std::vector<ObjectPtr> objects;
    // Objects of classes this engine does not know, kept as read for writing back.
    QList<QByteArray> otherObjects;
    ExtraAttributes extra;

    bool isData() const
    {
        return kind == BandKind::MasterData || kind == BandKind::DetailData || kind == BandKind::SubdetailData;
    }
    int dataLevel() const
    {
        return kind == BandKind::MasterData ? 1 : kind == BandKind::DetailData ? 2 : kind == BandKind::SubdetailData ? 3 : 0;
    }
};

enum class Orientation { Portrait, Landscape };

struct Page {
    QString name;
    double paperWidth = 210, paperHeight = 297; // millimetres, as oriented
    int paperSize = 9;
    Orientation orientation = Orientation::Portrait;
    double leftMargin = 10, rightMargin = 10, topMargin = 10, bottomMargin = 10;
    int columns = 1;
    bool printOnPreviousPage = false, titleBeforeHeader = true;
    QString onBeforePrint;
    std::vector<Band> bands;
    ExtraAttributes extra;

    double widthPx() const { return paperWidth * kPixelsPerMm; }
    double heightPx() const { return paperHeight * kPixelsPerMm; }
    Band* findBand(const QString& name);
};

struct DataSetRef {
    QString component; // the dataset component's name in the report's form
    QString userName;  // the name expressions use ("Report")
};

// A report variable; a name starting with a blank is a category heading.
struct Variable {
    QString name;
    QString value; // an expression
    bool isCategory() const { return name.startsWith(QLatin1Char(' ')); }
};

struct Report {
    QString version;
    QString scriptText;
    QString scriptLanguage = QStringLiteral("PascalScript");
    QString onBeforePrint;
    QList<DataSetRef> dataSets;
    QList<Variable> variables;
    std::vector<Page> pages;
    // Pages the file holds but this engine does not lay out (dialogs, data pages), kept for writing back.
    QList<QByteArray> otherPages;
    ExtraAttributes extra;

    Page* findPage(const QString& name);
    ReportObject* findObject(const QString& name);
    Band* findBand(const QString& name);
    // Sets a variable, adding it when the report has none of that name.
    void setVariable(const QString& name, const QString& value);
    int variableIndex(const QString& name) const;
};

} // namespace report
