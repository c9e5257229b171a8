/*
 * Gives gtest readable failure output for QRect and QString; the overloads sit in Qt's namespace
 * so argument-dependent lookup finds them.
 */
#pragma once
// Readable gtest output for Qt value types.
#include <QRect>
#include <QString>
#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QRect& r, std::ostream* os)
{
    *os << "QRect(" << r.x() << "," << r.y() << " " << r.width() << "x" << r.height() << ")";
}
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE
