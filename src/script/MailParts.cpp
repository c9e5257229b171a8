#include "script/MailParts.h"

#include <QRegularExpression>
#include <QStringDecoder>

namespace zentra {

namespace {

struct Header {
    QByteArray name; // lower case
    QByteArray value;
};

QString decodeCharset(const QByteArray& bytes, const QByteArray& charset)
{
    QStringDecoder decoder(charset.isEmpty() ? QByteArray("us-ascii").constData() : charset.constData());
    if (!decoder.isValid())
        decoder = QStringDecoder(QStringDecoder::Utf8);
    return decoder.decode(bytes);
}

QByteArray decodeQuotedPrintable(const QByteArray& in, bool underscoreIsSpace)
{
    QByteArray out;
    out.reserve(in.size());
    for (qsizetype i = 0; i < in.size(); ++i) {
        const char c = in[i];
        if (c == '_' && underscoreIsSpace) {
            out += ' ';
        } else if (c == '=' && i + 1 < in.size() && (in[i + 1] == '\r' || in[i + 1] == '\n')) {
            // A soft line break joins the lines.
            i += (in[i + 1] == '\r' && i + 2 < in.size() && in[i + 2] == '\n') ? 2 : 1;
        } else if (c == '=' && i + 2 < in.size()) {
            bool ok = false;
            const int value = in.mid(i + 1, 2).toInt(&ok, 16);
            if (ok) {
                out += char(value);
                i += 2;
            } else {
                out += c;
            }
        } else {
            out += c;
        }
    }
    return out;
}

QByteArray decodeTransfer(const QByteArray& data, const QByteArray& encoding)
{
    if (encoding == "base64")
        return QByteArray::fromBase64(data);
    if (encoding == "quoted-printable")
        return decodeQuotedPrintable(data, false);
    return data;
}

// Splits at the first empty line; unfolds continued header lines.
QList<Header> readHeaders(const QByteArray& raw, QByteArray* body)
{
    qsizetype end = raw.indexOf("\r\n\r\n");
    qsizetype bodyStart = end + 4;
    const qsizetype lf = raw.indexOf("\n\n");
    if (lf >= 0 && (end < 0 || lf < end)) {
        end = lf;
        bodyStart = lf + 2;
    }
    if (end < 0) {
        end = raw.size();
        bodyStart = raw.size();
    }
    if (body)
        *body = raw.mid(bodyStart);
    QList<Header> headers;
    for (QByteArray line : raw.left(end).split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (!line.isEmpty() && (line[0] == ' ' || line[0] == '\t') && !headers.isEmpty()) {
            headers.last().value += ' ' + line.trimmed();
            continue;
        }
        const qsizetype colon = line.indexOf(':');
        if (colon > 0)
            headers.append({line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed()});
    }
    return headers;
}

QByteArray headerValue(const QList<Header>& headers, const char* name)
{
    for (const Header& h : headers)
        if (h.name == name)
            return h.value;
    return {};
}

// The value before the first ";" and the named parameter after it.
QByteArray mainValue(const QByteArray& value)
{
    return value.left(value.indexOf(';') < 0 ? value.size() : value.indexOf(';')).trimmed().toLower();
}

QByteArray parameter(const QByteArray& value, const char* name)
{
    const QRegularExpression re(QStringLiteral(";\\s*%1\\*?=\\s*(\"([^\"]*)\"|[^;\\s]+)").arg(QLatin1String(name)),
                                QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(QString::fromLatin1(value));
    if (!m.hasMatch())
        return {};
    QString found = m.captured(2).isNull() ? m.captured(1) : m.captured(2);
    return found.toLatin1();
}

void addParts(const QByteArray& raw, ReceivedMail& mail, int depth);

void addEntity(const QList<Header>& headers, const QByteArray& body, ReceivedMail& mail, int depth, bool topLevel)
{
    const QByteArray type = headerValue(headers, "content-type");
    QByteArray contentType = mainValue(type);
    if (contentType.isEmpty())
        contentType = "text/plain";
    if (contentType.startsWith("multipart/") && depth < 20) {
        const QByteArray boundary = parameter(type, "boundary");
        if (!boundary.isEmpty()) {
            const QByteArray delimiter = "--" + boundary;
            QList<QByteArray> pieces;
            qsizetype pos = body.indexOf(delimiter);
            while (pos >= 0) {
                qsizetype start = body.indexOf('\n', pos);
                if (start < 0 || body.mid(pos + delimiter.size(), 2) == "--")
                    break;
                ++start;
                qsizetype next = body.indexOf("\n" + delimiter, start);
                const qsizetype stop = next < 0 ? body.size() : next;
                QByteArray piece = body.mid(start, stop - start);
                if (piece.endsWith('\r'))
                    piece.chop(1);
                pieces << piece;
                pos = next < 0 ? -1 : next + 1;
            }
            for (const QByteArray& piece : pieces)
                addParts(piece, mail, depth + 1);
            return;
        }
    }
    const QByteArray encoding = mainValue(headerValue(headers, "content-transfer-encoding"));
    const QByteArray disposition = headerValue(headers, "content-disposition");
    MailPart part;
    part.contentType = QString::fromLatin1(contentType);
    part.charset = QString::fromLatin1(parameter(type, "charset"));
    QByteArray name = parameter(disposition, "filename");
    if (name.isEmpty())
        name = parameter(type, "name");
    part.fileName = DecodeHeaderText(name);
    part.data = decodeTransfer(body, encoding);
    part.attachment = mainValue(disposition) == "attachment" || (!part.fileName.isEmpty())
                      || !(contentType.startsWith("text/") || contentType.startsWith("multipart/"));
    if (!part.attachment)
        part.text = decodeCharset(part.data, part.charset.toLatin1());
    if (topLevel && !part.attachment)
        mail.body = part.text;
    else
        mail.parts.append(part);
}

void addParts(const QByteArray& raw, ReceivedMail& mail, int depth)
{
    QByteArray body;
    const QList<Header> headers = readHeaders(raw, &body);
    addEntity(headers, body, mail, depth, false);
}

} // namespace

QString DecodeHeaderText(const QByteArray& value)
{
    static const QRegularExpression word(QStringLiteral("=\\?([^?]+)\\?([bBqQ])\\?([^?]*)\\?=(\\s+(?==\\?))?"));
    const QString text = QString::fromLatin1(value);
    QString out;
    qsizetype last = 0;
    QRegularExpressionMatchIterator it = word.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        out += decodeCharset(text.mid(last, m.capturedStart() - last).toLatin1(), "utf-8");
        QByteArray charset = m.captured(1).toLatin1();
        charset = charset.left(charset.indexOf('*') < 0 ? charset.size() : charset.indexOf('*'));
        const QByteArray payload = m.captured(3).toLatin1();
        const QByteArray bytes = m.captured(2).compare(QLatin1String("b"), Qt::CaseInsensitive) == 0
                                     ? QByteArray::fromBase64(payload)
                                     : decodeQuotedPrintable(payload, true);
        out += decodeCharset(bytes, charset);
        last = m.capturedEnd();
    }
    out += decodeCharset(text.mid(last).toLatin1(), "utf-8");
    return out;
}

ReceivedMail ParseMail(const QByteArray& raw, bool headersOnly)
{
    ReceivedMail mail;
    QByteArray body;
    const QList<Header> headers = readHeaders(raw, &body);
    mail.from = DecodeHeaderText(headerValue(headers, "from"));
    mail.to = DecodeHeaderText(headerValue(headers, "to"));
    mail.cc = DecodeHeaderText(headerValue(headers, "cc"));
    mail.subject = DecodeHeaderText(headerValue(headers, "subject"));
    mail.date = QString::fromLatin1(headerValue(headers, "date"));
    mail.messageId = QString::fromLatin1(headerValue(headers, "message-id"));
    mail.contentType = QString::fromLatin1(mainValue(headerValue(headers, "content-type")));
    if (!headersOnly)
        addEntity(headers, body, mail, 0, true);
    return mail;
}

} // namespace zentra
