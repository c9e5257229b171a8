#pragma once
// The names the report format uses for classes and enumerated values, both
// ways: the reader maps names to the model, the writer maps back.
#include "platform/report/ReportModel.h"

#include <optional>

namespace report {

std::optional<BandKind> bandKindOfClass(const QString& className);
QString classOfBandKind(BandKind kind);
std::optional<ObjectKind> objectKindOfClass(const QString& className);
QString classOfObjectKind(ObjectKind kind);

HAlign hAlignOfName(const QString& name);
QString nameOfHAlign(HAlign value);
VAlign vAlignOfName(const QString& name);
QString nameOfVAlign(VAlign value);
StretchMode stretchModeOfName(const QString& name);
QString nameOfStretchMode(StretchMode value);
ShiftMode shiftModeOfName(const QString& name);
QString nameOfShiftMode(ShiftMode value);
DisplayFormat::Kind formatKindOfName(const QString& name);
QString nameOfFormatKind(DisplayFormat::Kind value);
Frame::Style frameStyleOfName(const QString& name);
QString nameOfFrameStyle(Frame::Style value);
ShapeKind shapeKindOfName(const QString& name);
QString nameOfShapeKind(ShapeKind value);
// "clRed" and the other colour names a file may hold; invalid when unknown or "clNone".
QColor colorOfName(const QString& name);
// The colour as the format stores it: blue-green-red, "none" for invalid.
QString colorNumber(const QColor& color);

} // namespace report
