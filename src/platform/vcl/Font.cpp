#include "platform/vcl/Font.h"

#include "platform/vcl/ClassBuilder.h"

#include <cmath>

namespace vcl {

const ClassInfo& TFont::staticClassInfo()
{
    static const ClassInfo& info = ClassBuilder<TFont>("TFont", &TPersistent::staticClassInfo())
                                       .property("Charset", &TFont::Charset, &TFont::SetCharset)
                                       .color("Color", &TFont::Color, &TFont::SetColor)
                                       .property("Height", &TFont::Height, &TFont::SetHeight)
                                       .property("Name", &TFont::Name, &TFont::SetName)
                                       .property("Size", &TFont::Size, &TFont::SetSize)
                                       .setProperty("Style", "TFontStyles", "TFontStyle", &TFont::Style,
                                                    &TFont::SetStyle)
                                       .build();
    return info;
}

TFont::TFont(QObject* parent) : TPersistent(parent) {}

void TFont::SetName(const QString& name)
{
    if (name.isEmpty() || name == m_name)
        return;
    m_name = name;
    changed();
}

void TFont::SetHeight(int height)
{
    if (height == m_height)
        return;
    m_height = height;
    changed();
}

int TFont::Size() const
{
    return -int(std::lround(double(m_height) * 72.0 / PixelsPerInch));
}

void TFont::SetSize(int points)
{
    SetHeight(-int(std::lround(double(points) * PixelsPerInch / 72.0)));
}

void TFont::SetColor(TColor color)
{
    if (color == m_color)
        return;
    m_color = color;
    changed();
}

void TFont::SetStyle(TFontStyles style)
{
    style &= 0xF;
    if (style == m_style)
        return;
    m_style = style;
    changed();
}

void TFont::SetCharset(int charset)
{
    if (charset == m_charset)
        return;
    m_charset = charset;
    changed();
}

void TFont::Assign(const TFont& other)
{
    if (*this == other)
        return;
    m_name = other.m_name;
    m_height = other.m_height;
    m_color = other.m_color;
    m_style = other.m_style;
    m_charset = other.m_charset;
    changed();
}

bool TFont::operator==(const TFont& o) const
{
    return m_name == o.m_name && m_height == o.m_height && m_color == o.m_color && m_style == o.m_style
           && m_charset == o.m_charset;
}

QFont TFont::toQFont() const
{
    QFont f(m_name);
    // A positive height counts the cell with its internal leading, about a
    // fifth of it; a negative one is the character height itself.
    const int pixels = m_height < 0 ? -m_height : std::max(1, int(std::lround(m_height * 0.8)));
    if (pixels > 0)
        f.setPixelSize(pixels);
    f.setBold(inSet(m_style, fsBold));
    f.setItalic(inSet(m_style, fsItalic));
    f.setUnderline(inSet(m_style, fsUnderline));
    f.setStrikeOut(inSet(m_style, fsStrikeOut));
    return f;
}

void TFont::changed()
{
    if (OnChange)
        OnChange();
}

} // namespace vcl
