/*
 * Translates between the names a report file uses for classes, alignments, modes, styles and
 * colours and the model's enums and QColor. Each set is a table of value–name pairs, searched
 * linearly without regard to case. Reading an unknown name gives a fixed default or an empty
 * optional, and writing a value gives the first name paired with it. colorNumber packs a colour
 * into a single number for writing.
 */
#include "platform/report/ReportNames.h"

#include <array>
#include <utility>

namespace report {

namespace {

// Unknown or empty names give the fallback instead of failing, e.g. hAlignOfName of any unlisted
// string is Left.
template <typename E, size_t N>
E byName(const std::array<std::pair<E, const char*>, N>& table, const QString& name, E fallback)
{
    for (const auto& [value, text] : table)
        if (name.compare(QLatin1String(text), Qt::CaseInsensitive) == 0)
            return value;
    return fallback;
}

// The first entry wins, so a value listed twice is always written with its first name; a value not
// listed gives an empty string.
template <typename E, size_t N> QString nameOf(const std::array<std::pair<E, const char*>, N>& table, E value)
{
    for (const auto& [v, text] : table)
        if (v == value)
            return QLatin1String(text);
    return {};
}

constexpr std::array<std::pair<BandKind, const char*>, 15> kBands{{
    {BandKind::ReportTitle, "TfrxReportTitle"},     {BandKind::ReportSummary, "TfrxReportSummary"},
    {BandKind::PageHeader, "TfrxPageHeader"},       {BandKind::PageFooter, "TfrxPageFooter"},
    {BandKind::ColumnHeader, "TfrxColumnHeader"},   {BandKind::ColumnFooter, "TfrxColumnFooter"},
    {BandKind::Header, "TfrxHeader"},               {BandKind::Footer, "TfrxFooter"},
    {BandKind::MasterData, "TfrxMasterData"},       {BandKind::DetailData, "TfrxDetailData"},
    {BandKind::SubdetailData, "TfrxSubdetailData"}, {BandKind::GroupHeader, "TfrxGroupHeader"},
    {BandKind::GroupFooter, "TfrxGroupFooter"},     {BandKind::Child, "TfrxChild"},
    {BandKind::Overlay, "TfrxOverlay"},
}};

// Two class names read as Memo; writing a Memo gives TfrxMemoView, the first of them.
constexpr std::array<std::pair<ObjectKind, const char*>, 10> kObjects{{
    {ObjectKind::Memo, "TfrxMemoView"},       {ObjectKind::SysMemo, "TfrxSysMemoView"},
    {ObjectKind::Picture, "TfrxPictureView"}, {ObjectKind::Line, "TfrxLineView"},
    {ObjectKind::Shape, "TfrxShapeView"},     {ObjectKind::QrCode, "TfrxQRcode"},
    {ObjectKind::Subreport, "TfrxSubreport"}, {ObjectKind::Barcode, "TfrxBarCodeView"},
    {ObjectKind::CheckBox, "TfrxCheckBoxView"}, {ObjectKind::Memo, "TfrxDMPMemoView"},
}};

constexpr std::array<std::pair<HAlign, const char*>, 4> kHAlign{
    {{HAlign::Left, "haLeft"}, {HAlign::Right, "haRight"}, {HAlign::Center, "haCenter"}, {HAlign::Block, "haBlock"}}};
constexpr std::array<std::pair<VAlign, const char*>, 3> kVAlign{
    {{VAlign::Top, "vaTop"}, {VAlign::Bottom, "vaBottom"}, {VAlign::Center, "vaCenter"}}};
constexpr std::array<std::pair<StretchMode, const char*>, 3> kStretch{{{StretchMode::DontStretch, "smDontStretch"},
                                                                       {StretchMode::ActualHeight, "smActualHeight"},
                                                                       {StretchMode::MaxHeight, "smMaxHeight"}}};
constexpr std::array<std::pair<ShiftMode, const char*>, 3> kShift{
    {{ShiftMode::Always, "smAlways"}, {ShiftMode::DontShift, "smDontShift"}, {ShiftMode::WhenOverlapped, "smWhenOverlapped"}}};
constexpr std::array<std::pair<DisplayFormat::Kind, const char*>, 4> kFormat{{{DisplayFormat::Kind::Text, "fkText"},
                                                                              {DisplayFormat::Kind::Numeric, "fkNumeric"},
                                                                              {DisplayFormat::Kind::DateTime, "fkDateTime"},
                                                                              {DisplayFormat::Kind::Boolean, "fkBoolean"}}};
constexpr std::array<std::pair<Frame::Style, const char*>, 6> kFrameStyle{
    {{Frame::Style::Solid, "fsSolid"}, {Frame::Style::Dash, "fsDash"}, {Frame::Style::Dot, "fsDot"},
     {Frame::Style::DashDot, "fsDashDot"}, {Frame::Style::DashDotDot, "fsDashDotDot"}, {Frame::Style::Double, "fsDouble"}}};
constexpr std::array<std::pair<ShapeKind, const char*>, 7> kShapes{
    {{ShapeKind::Rectangle, "skRectangle"}, {ShapeKind::RoundRectangle, "skRoundRectangle"},
     {ShapeKind::Ellipse, "skEllipse"}, {ShapeKind::Triangle, "skTriangle"}, {ShapeKind::Diamond, "skDiamond"},
     {ShapeKind::Diagonal1, "skDiagonal1"}, {ShapeKind::Diagonal2, "skDiagonal2"}}};

// One of the colour names the file format can use, with its red, green and blue parts.
struct NamedColor {
    const char* name;
    int r, g, b;
};
constexpr std::array<NamedColor, 16> kColors{{
    {"clBlack", 0, 0, 0},       {"clMaroon", 128, 0, 0},   {"clGreen", 0, 128, 0},    {"clOlive", 128, 128, 0},
    {"clNavy", 0, 0, 128},      {"clPurple", 128, 0, 128}, {"clTeal", 0, 128, 128},   {"clGray", 128, 128, 128},
    {"clSilver", 192, 192, 192}, {"clRed", 255, 0, 0},     {"clLime", 0, 255, 0},     {"clYellow", 255, 255, 0},
    {"clBlue", 0, 0, 255},      {"clFuchsia", 255, 0, 255}, {"clAqua", 0, 255, 255},  {"clWhite", 255, 255, 255},
}};

} // namespace

std::optional<BandKind> bandKindOfClass(const QString& className)
{
    // Exact class names are tried before the prefix rule, so only unlisted names starting with
    // TfrxDataBand, e.g. TfrxDataBand4, become SubdetailData.
    for (const auto& [kind, text] : kBands)
        if (className.compare(QLatin1String(text), Qt::CaseInsensitive) == 0)
            return kind;
    // Data bands of deeper levels behave as sub-detail bands.
    if (className.startsWith(QLatin1String("TfrxDataBand"), Qt::CaseInsensitive))
        return BandKind::SubdetailData;
    // Any other class is not a band, so the result is nullopt rather than a default kind.
    return std::nullopt;
}

QString classOfBandKind(BandKind kind) { return nameOf(kBands, kind); }

std::optional<ObjectKind> objectKindOfClass(const QString& className)
{
    for (const auto& [kind, text] : kObjects)
        if (className.compare(QLatin1String(text), Qt::CaseInsensitive) == 0)
            return kind;
    // Unknown classes give nullopt rather than a default kind.
    return std::nullopt;
}

QString classOfObjectKind(ObjectKind kind) { return nameOf(kObjects, kind); }

HAlign hAlignOfName(const QString& name) { return byName(kHAlign, name, HAlign::Left); }
QString nameOfHAlign(HAlign value) { return nameOf(kHAlign, value); }
VAlign vAlignOfName(const QString& name) { return byName(kVAlign, name, VAlign::Top); }
QString nameOfVAlign(VAlign value) { return nameOf(kVAlign, value); }
StretchMode stretchModeOfName(const QString& name) { return byName(kStretch, name, StretchMode::DontStretch); }
QString nameOfStretchMode(StretchMode value) { return nameOf(kStretch, value); }
ShiftMode shiftModeOfName(const QString& name) { return byName(kShift, name, ShiftMode::Always); }
QString nameOfShiftMode(ShiftMode value) { return nameOf(kShift, value); }
DisplayFormat::Kind formatKindOfName(const QString& name) { return byName(kFormat, name, DisplayFormat::Kind::Text); }
QString nameOfFormatKind(DisplayFormat::Kind value) { return nameOf(kFormat, value); }
Frame::Style frameStyleOfName(const QString& name) { return byName(kFrameStyle, name, Frame::Style::Solid); }
QString nameOfFrameStyle(Frame::Style value) { return nameOf(kFrameStyle, value); }
ShapeKind shapeKindOfName(const QString& name) { return byName(kShapes, name, ShapeKind::Rectangle); }
QString nameOfShapeKind(ShapeKind value) { return nameOf(kShapes, value); }

QColor colorOfName(const QString& name)
{
    // Only the sixteen listed names are recognised; any other string, including a number, gives an
    // invalid QColor.
    for (const NamedColor& c : kColors)
        if (name.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0)
            return QColor(c.r, c.g, c.b);
    return {};
}

QString colorNumber(const QColor& color)
{
    // An invalid colour is written as the fixed value 0x1FFFFFFF, in decimal.
    if (!color.isValid())
        return QString::number(0x1FFFFFFF);
    // Red takes the low byte, green the next and blue the third: (255,0,0) gives 255 and (0,0,255)
    // gives 16711680; alpha is not stored.
    return QString::number(color.red() | (color.green() << 8) | (color.blue() << 16));
}

} // namespace report
