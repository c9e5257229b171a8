#pragma once
// The list of (display text, record id) pairs that lookup editors offer for
// one field of a table: an empty entry first, then one per row, each value
// shown as its field type asks (currency with prefix, suffix and number
// format, yes/no, dates in the program's formats, shortest real numbers).
#include <QList>
#include <QString>

namespace sql {

struct LookupItem {
    QString text;
    qint64 id = -1;
};

// Replaces `items`. Query errors pass to the caller as SqlError.
void LoadLookupItems(const QString& table, const QString& field, QList<LookupItem>& items, bool orderBy,
                     const QString& fieldType);

} // namespace sql
