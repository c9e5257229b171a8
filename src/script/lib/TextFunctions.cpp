#include "script/lib/TextFunctions.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/NumberFormat.h"
#include "platform/rtl/TextEncoding.h"

#include <QCryptographicHash>

namespace scriptlib {

namespace {

constexpr qsizetype kBase64LineLength = 76;

} // namespace

QString StrToMD5(const QString& text)
{
    QByteArray ascii;
    ascii.reserve(text.size());
    for (const QChar c : text)
        ascii.append(c.unicode() < 128 ? char(c.unicode()) : '?');
    return QString::fromLatin1(QCryptographicHash::hash(ascii, QCryptographicHash::Md5).toHex()).toUpper();
}

QString EncodeString(const QString& input)
{
    const QByteArray encoded = QByteArray::fromStdString(rtl::toAnsi(input.toStdU16String())).toBase64();
    QString out;
    for (qsizetype i = 0; i < encoded.size(); i += kBase64LineLength) {
        out += QString::fromLatin1(encoded.mid(i, kBase64LineLength));
        if (i + kBase64LineLength < encoded.size())
            out += QStringLiteral("\r\n");
    }
    return out;
}

QString DecodeString(const QString& input)
{
    const QByteArray bytes = QByteArray::fromBase64(input.toLatin1());
    return QString::fromStdU16String(rtl::fromAnsi(std::string_view(bytes.constData(), size_t(bytes.size()))));
}

double StrToCurrency(const QString& text, QChar decimalSeparator, QChar thousandSeparator)
{
    rtl::FormatSettings fs = rtl::formatSettings();
    fs.DecimalSeparator = decimalSeparator.unicode();
    fs.ThousandSeparator = thousandSeparator.unicode();
    QString digits = text;
    if (thousandSeparator != decimalSeparator)
        digits.remove(thousandSeparator);
    return rtl::StrToCurr(digits.toStdU16String(), fs);
}

int RGB(int r, int g, int b) { return (r & 0xff) | (g & 0xff) << 8 | (b & 0xff) << 16; }

} // namespace scriptlib
