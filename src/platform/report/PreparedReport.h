#pragma once
// A prepared report: its pages with every object placed and its text worked
// out, ready to draw, print or export. Items share the object they were
// printed from (font, frame, colours), so a page holds little more than
// positions and texts.
#include "platform/report/ReportModel.h"

#include <QRectF>
#include <QSizeF>
#include <QStringList>
#include <vector>

namespace report {

struct PreparedItem {
    std::shared_ptr<const ReportObject> object;
    QRectF rect;      // on the page, report pixels
    QString text;     // memos, QR codes, barcodes, check boxes
    QByteArray data;  // a picture read from a field
    int highlight = -1; // the object's highlight that applies, if any

    const FontStyle& font() const;
    QColor fill() const;
};

struct PreparedPage {
    QSizeF size;      // report pixels
    Orientation orientation = Orientation::Portrait;
    std::vector<PreparedItem> items;
};

struct PreparedReport {
    std::vector<PreparedPage> pages;
    // Problems met while preparing (file, object and cause), in order.
    QStringList errors;
    // Finds the items whose text contains `text` (letter case ignored): page and item indexes.
    std::vector<std::pair<int, int>> find(const QString& text) const;
};

} // namespace report
