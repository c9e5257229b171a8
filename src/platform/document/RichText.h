#pragma once
// Rich Text Format read into and written from a QTextDocument: the part of
// the format that word processors' simple documents use. Fonts and colours
// from their tables; bold, italic, underline, strike-out, size, colour and
// font of the text; paragraphs with their alignment, left, first-line and
// right indents, tab stops and bullets or numbers; tabs and line breaks; Unicode escapes and
// 8-bit characters in the document's or the font's code page. Pictures,
// styles, headers and every other destination are skipped.
#include <QByteArray>
#include <QString>

class QTextBlockFormat;
class QTextDocument;

namespace document {

// Indents and tab stops are kept in the block format in pixels of 96 to the inch; the
// file counts them in twips (1440 to the inch).
inline constexpr int kTwipsPerPixel = 15;

// A paragraph's left indent in pixels: its margin and its indent steps.
double leftIndentPixels(const QTextBlockFormat& format, const QTextDocument& document);

// True when the bytes start as an RTF document ("{\rtf").
bool isRtf(const QByteArray& bytes);
// Replaces the document's content. False, with the reason, for bytes that
// are no RTF document or end before its groups close (what was read stays).
bool readRtf(const QByteArray& rtf, QTextDocument& into, QString* error = nullptr);
QByteArray writeRtf(const QTextDocument& document);

} // namespace document
