#include "platform/vcl/Buttons.h"

#include "platform/vcl/ClassBuilder.h"
#include "platform/vcl/CustomClasses.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Keys.h"

#include <QKeyEvent>
#include <QPushButton>

namespace vcl {

const ClassInfo& TButton::staticClassInfo()
{
    static const ClassInfo& info =
        ClassBuilder<TButton>("TButton", &customClassInfo(u"TCustomButton"))
            .property("Cancel", &TButton::Cancel, &TButton::SetCancel)
            .property("Caption", &TButton::Caption, &TButton::SetCaption)
            .property("CommandLinkHint", &TButton::CommandLinkHint, &TButton::SetCommandLinkHint)
            .property("Default", &TButton::Default, &TButton::SetDefault)
            .enumeration("ImageAlignment", "TImageAlignment", &TButton::ImageAlignment, &TButton::SetImageAlignment)
            .property("ImageIndex", &TButton::ImageIndex, &TButton::SetImageIndex)
            .object("Images", "TImageList", &TButton::Images, &TButton::SetImages)
            .property("ModalResult", &TButton::ModalResult, &TButton::SetModalResult)
            .enumeration("Style", "TButtonStyle", &TButton::Style, &TButton::SetStyle)
            .property("WordWrap", &TButton::WordWrap, &TButton::SetWordWrap)
            .method("Click", "procedure Click", [](TButton& b, QVariantList&) { b.Click(); return QVariant(); })
            .creatable()
            .build();
    return info;
}

TButton::TButton(TComponent* owner) : TButton(owner, new QPushButton) {}

TButton::TButton(TComponent* owner, QPushButton* widget) : TWinControl(owner, widget)
{
    makeInputControl();
    widget->setAutoDefault(false);
    QObject::connect(widget, &QPushButton::clicked, this, [this] { Click(); });
    SetBounds(0, 0, 75, 25);
}

QPushButton* TButton::Button() const
{
    return static_cast<QPushButton*>(Widget());
}

QString TButton::Caption() const
{
    return Button() ? Button()->text() : QString();
}

void TButton::SetCaption(const QString& caption)
{
    if (Button())
        Button()->setText(caption);
}

void TButton::SetDefault(bool v)
{
    m_default = v;
    if (Button())
        Button()->setDefault(v);
}

TImageList* TButton::Images() const
{
    return m_images;
}

void TButton::SetImages(TImageList* images)
{
    m_images = images;
    applyIcon();
}

void TButton::SetImageIndex(int index)
{
    m_imageIndex = index;
    applyIcon();
}

void TButton::SetImageAlignment(TImageAlignment alignment)
{
    m_imageAlignment = alignment;
    // Qt draws a button's picture before its text: a right-hand picture
    // comes from reversing the button's direction.
    if (Button())
        Button()->setLayoutDirection(alignment == iaRight ? Qt::RightToLeft : Qt::LeftToRight);
}

void TButton::applyIcon()
{
    if (!Button())
        return;
    const QIcon icon = m_images ? m_images->Icon(m_imageIndex) : QIcon();
    Button()->setIcon(icon);
    if (m_images)
        Button()->setIconSize(QSize(m_images->Width(), m_images->Height()));
}

void TButton::Click()
{
    QPointer<TButton> self(this);
    if (m_modalResult != mrNone)
        if (TForm* form = GetParentForm(this))
            form->SetModalResult(m_modalResult);
    TWinControl::Click();
}

bool TButton::wantsKey(int virtualKey) const
{
    return virtualKey == VK_RETURN;
}

bool TButton::filterEvent(QObject* watched, QEvent* event)
{
    if (TWinControl::filterEvent(watched, event))
        return true;
    // A focused button is pressed by Return as well as by the space bar.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Click();
            return true;
        }
    }
    return false;
}

QImage firstGlyph(const TPicture& glyph, int numGlyphs)
{
    const QImage& image = glyph.Image();
    return image.copy(0, 0, image.width() / std::max(1, numGlyphs), image.height());
}

const ClassInfo& TBitBtn::staticClassInfo()
{
    static const ClassInfo& info = ClassBuilder<TBitBtn>("TBitBtn", &TButton::staticClassInfo())
                                       .object("Glyph", "TBitmap", &TBitBtn::Glyph, &TBitBtn::SetGlyph)
                                       .enumeration("Kind", "TBitBtnKind", &TBitBtn::Kind, &TBitBtn::SetKind)
                                       .enumeration("Layout", "TButtonLayout", &TBitBtn::Layout, &TBitBtn::SetLayout)
                                       .property("NumGlyphs", &TBitBtn::NumGlyphs, &TBitBtn::SetNumGlyphs)
                                       .creatable()
                                       .build();
    return info;
}

TBitBtn::TBitBtn(TComponent* owner) : TButton(owner), m_glyph(new TPicture(this))
{
    m_glyph->OnChange = [this] { applyIcon(); };
}

void TBitBtn::SetGlyph(TPicture* glyph)
{
    m_glyph->Assign(glyph);
}

void TBitBtn::SetNumGlyphs(int n)
{
    m_numGlyphs = std::clamp(n, 1, 4);
    applyIcon();
}

void TBitBtn::SetKind(TBitBtnKind kind)
{
    m_kind = kind;
    struct KindInfo {
        const char* caption;
        TModalResult result;
    };
    static const KindInfo kinds[] = {{"", mrNone},         {"OK", mrOk},        {"Cancel", mrCancel},
                                     {"&Help", mrNone},    {"&Yes", mrYes},     {"&No", mrNo},
                                     {"&Close", mrClose},  {"Abort", mrAbort},  {"&Retry", mrRetry},
                                     {"&Ignore", mrIgnore}, {"&All", mrAll}};
    if (kind == bkCustom)
        return;
    SetCaption(QString::fromLatin1(kinds[kind].caption));
    SetModalResult(kinds[kind].result);
    if (kind == bkOK || kind == bkYes)
        SetDefault(true);
    if (kind == bkCancel || kind == bkNo)
        SetCancel(true);
}

void TBitBtn::SetLayout(TButtonLayout layout)
{
    m_layout = layout;
    if (Button())
        Button()->setLayoutDirection(layout == blGlyphRight ? Qt::RightToLeft : Qt::LeftToRight);
}

void TBitBtn::applyIcon()
{
    if (!Button())
        return;
    if (m_glyph->Empty()) {
        TButton::applyIcon();
        return;
    }
    const QImage first = firstGlyph(*m_glyph, m_numGlyphs);
    Button()->setIcon(QIcon(QPixmap::fromImage(first)));
    Button()->setIconSize(first.size());
}

} // namespace vcl
