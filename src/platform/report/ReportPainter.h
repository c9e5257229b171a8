#pragma once
// Drawing prepared pages with QPainter: on screen, to printers, to PDF and
// to pictures. The painter's coordinates are report pixels (96 a inch);
// callers scale the painter for their device.
#include "platform/report/PreparedReport.h"

#include <QImage>

class QPainter;

namespace report {

void drawPage(QPainter& painter, const PreparedPage& page);
void drawItem(QPainter& painter, const PreparedItem& item);
// The page as a picture at `dotsPerInch`, on white.
QImage renderPage(const PreparedPage& page, double dotsPerInch);
// The QR matrix of a text: true for a dark module; empty when it cannot be encoded.
std::vector<std::vector<bool>> qrModules(const QString& text, const QString& encoding, int margin);

} // namespace report
