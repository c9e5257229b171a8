#pragma once
// Qt's rectangles and points as the script's TRect and TPoint. A TRect's
// Right and Bottom lie just outside it (Right - Left is the width), as in
// the dialect, where Qt's right() and bottom() are the last pixel inside.
#include "platform/pascal/HostRecords.h"

#include <QPoint>
#include <QRect>

namespace zentra {

inline pascal::Value rectToValue(const QRect& r)
{
    return pascal::rectValue(r.x(), r.y(), r.x() + r.width(), r.y() + r.height());
}

inline QRect rectFromValue(const pascal::Value& v)
{
    const pascal::RectFields f = pascal::rectFields(v);
    return QRect(QPoint(int(f.left), int(f.top)), QSize(int(f.right - f.left), int(f.bottom - f.top)));
}

inline pascal::Value pointToValue(const QPoint& p) { return pascal::pointValue(p.x(), p.y()); }

inline QPoint pointFromValue(const pascal::Value& v)
{
    const pascal::PointFields f = pascal::pointFields(v);
    return QPoint(int(f.x), int(f.y));
}

} // namespace zentra
