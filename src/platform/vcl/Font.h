#pragma once
// TFont: face, size, colour and style of a control's text.
//
// Height is the primary measure as in project files: a negative height is the
// character height in pixels, Size the same in points at 96 pixels per inch.
#include "platform/vcl/Component.h"

#include <QFont>
#include <functional>

namespace vcl {

class TFont : public TPersistent {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    static constexpr int PixelsPerInch = 96;
    static constexpr int DefaultCharset = 1;

    explicit TFont(QObject* parent = nullptr);

    QString Name() const { return m_name; }
    void SetName(const QString& name);
    int Height() const { return m_height; }
    void SetHeight(int height);
    int Size() const;
    void SetSize(int points);
    TColor Color() const { return m_color; }
    void SetColor(TColor color);
    TFontStyles Style() const { return m_style; }
    void SetStyle(TFontStyles style);
    int Charset() const { return m_charset; }
    void SetCharset(int charset);

    void Assign(const TFont& other);
    bool operator==(const TFont& other) const;
    QFont toQFont() const;

    // Called after every change; the owning control applies the font.
    std::function<void()> OnChange;

private:
    void changed();

    QString m_name = QStringLiteral("Tahoma");
    int m_height = -11;
    TColor m_color = clWindowText;
    TFontStyles m_style = 0;
    int m_charset = DefaultCharset;
};

} // namespace vcl
