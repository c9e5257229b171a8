#include "platform/vcl/FontColorDialogs.h"

#include "platform/vcl/ClassBuilder.h"
#include "platform/vcl/CustomClasses.h"
#include "platform/vcl/Colors.h"
#include "platform/vcl/FileDialogs.h"
#include "platform/vcl/Font.h"

#include <QColorDialog>
#include <QFontDialog>
#include <QTextStream>

namespace vcl {

namespace {

void reportNoScreen(const char* dialog)
{
    QTextStream(stderr) << "[" << dialog << "] dialog not shown: no screen\n";
}

} // namespace

const ClassInfo& TFontDialog::staticClassInfo()
{
    static const ClassInfo& info =
        ClassBuilder<TFontDialog>("TFontDialog", &customClassInfo(u"TCommonDialog"))
            .object("Font", "TFont", &TFontDialog::Font, &TFontDialog::SetFont)
            .method("Execute", "function Execute: Boolean",
                    [](TFontDialog& d, QVariantList&) { return QVariant(d.Execute()); })
            .creatable()
            .build();
    return info;
}

TFontDialog::TFontDialog(TComponent* owner) : TComponent(owner), m_font(std::make_unique<TFont>()) {}
TFontDialog::~TFontDialog() = default;

void TFontDialog::SetFont(TFont* font)
{
    if (font)
        m_font->Assign(*font);
}

bool TFontDialog::Execute()
{
    if (hasNoScreen()) {
        reportNoScreen("Font");
        return false;
    }
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, m_font->toQFont());
    if (!ok)
        return false;
    m_font->SetName(chosen.family());
    if (chosen.pointSize() > 0)
        m_font->SetSize(chosen.pointSize());
    TFontStyles style = 0;
    if (chosen.bold())
        style |= 1u << fsBold;
    if (chosen.italic())
        style |= 1u << fsItalic;
    if (chosen.underline())
        style |= 1u << fsUnderline;
    if (chosen.strikeOut())
        style |= 1u << fsStrikeOut;
    m_font->SetStyle(style);
    return true;
}

const ClassInfo& TColorDialog::staticClassInfo()
{
    static const ClassInfo& info =
        ClassBuilder<TColorDialog>("TColorDialog", &customClassInfo(u"TCommonDialog"))
            .color("Color", &TColorDialog::Color, &TColorDialog::SetColor)
            .method("Execute", "function Execute: Boolean",
                    [](TColorDialog& d, QVariantList&) { return QVariant(d.Execute()); })
            .creatable()
            .build();
    return info;
}

TColorDialog::TColorDialog(TComponent* owner) : TComponent(owner) {}

bool TColorDialog::Execute()
{
    if (hasNoScreen()) {
        reportNoScreen("Color");
        return false;
    }
    const QColor chosen = QColorDialog::getColor(toQColor(m_color));
    if (!chosen.isValid())
        return false;
    m_color = fromQColor(chosen);
    return true;
}

} // namespace vcl
