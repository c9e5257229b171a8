#pragma once
// A received e-mail taken apart: its headers (encoded words decoded), its
// text (a message without parts) and its parts, nested multiparts
// flattened in order. Text is decoded from any transfer encoding and from
// its character set; a set the system does not know is read as UTF-8 with
// bad bytes replaced, and a broken MIME structure keeps what could be read.
#include <QByteArray>
#include <QList>
#include <QString>

namespace zentra {

struct MailPart {
    bool attachment = false;
    QString contentType; // lower case, without parameters
    QString charset;
    QString fileName;
    QByteArray data; // after the transfer encoding
    QString text;    // data in its character set, for text parts
};

struct ReceivedMail {
    QString from;
    QString to;
    QString cc;
    QString subject;
    QString date;
    QString messageId;
    QString contentType;
    QString body; // the text of a message without parts
    QList<MailPart> parts;
};

// headersOnly: the header block alone is taken (what TOP n 0 answers).
ReceivedMail ParseMail(const QByteArray& raw, bool headersOnly = false);

// Header text with its RFC 2047 encoded words decoded.
QString DecodeHeaderText(const QByteArray& value);

} // namespace zentra
