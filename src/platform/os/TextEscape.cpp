#include "platform/os/TextEscape.h"

namespace os {

namespace {

bool keptAsIs(char16_t c)
{
    if (c <= 0x20 || c >= 0x7F)
        return false;
    switch (c) {
    case u'\\': case u'[': case u']': case u'=': case u';': case u'"':
        return false;
    default:
        return true;
    }
}

int hexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') return u - u'0';
    if (u >= u'a' && u <= u'f') return u - u'a' + 10;
    if (u >= u'A' && u <= u'F') return u - u'A' + 10;
    return -1;
}

} // namespace

QString escapeText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (keptAsIs(c.unicode()))
            out += c;
        else
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    }
    return out;
}

QString unescapeText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('\\') && i + 5 < text.size() && text[i + 1] == QLatin1Char('u')) {
            int value = 0;
            bool valid = true;
            for (int k = 2; k < 6 && valid; ++k) {
                const int digit = hexValue(text[i + k]);
                valid = digit >= 0;
                value = value * 16 + digit;
            }
            if (valid) {
                out += QChar(static_cast<char16_t>(value));
                i += 5;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

} // namespace os
