#include "platform/vcl/Label.h"

#include "platform/vcl/ClassBuilder.h"
#include "platform/vcl/CustomClasses.h"
#include "platform/vcl/WinControl.h"

#include <QLabel>

namespace vcl {

QString displayCaption(const QString& caption)
{
    QString out;
    out.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&') {
            if (i + 1 < caption.size() && caption[i + 1] == u'&')
                out += u'&';
            else
                continue;
            ++i;
            continue;
        }
        out += caption[i];
    }
    return out;
}

const ClassInfo& TLabel::staticClassInfo()
{
    static const ClassInfo& info =
        ClassBuilder<TLabel>("TLabel", &customClassInfo(u"TCustomLabel"))
            .enumeration("Alignment", "TAlignment", &TLabel::Alignment, &TLabel::SetAlignment)
            .property("AutoSize", &TLabel::AutoSize, &TLabel::SetAutoSize)
            .property("Caption", &TLabel::Caption, &TLabel::SetCaption)
            .object("FocusControl", "TWinControl", &TLabel::FocusControl, &TLabel::SetFocusControl)
            .enumeration("Layout", "TTextLayout", &TLabel::Layout, &TLabel::SetLayout)
            .property("ShowAccelChar", &TLabel::ShowAccelChar, &TLabel::SetShowAccelChar)
            .property("Transparent", &TLabel::Transparent, &TLabel::SetTransparent)
            .property("WordWrap", &TLabel::WordWrap, &TLabel::SetWordWrap)
            .creatable()
            .build();
    return info;
}

TLabel::TLabel(TComponent* owner) : TLabel(owner, new QLabel) {}

TLabel::TLabel(TComponent* owner, QLabel* widget) : TGraphicControl(owner, widget)
{
    widget->setTextFormat(Qt::PlainText);
    applyAlignment();
    applyColor();
    SetBounds(0, 0, 65, 13);
}

QLabel* TLabel::Label() const
{
    return static_cast<QLabel*>(Widget());
}

void TLabel::SetCaption(const QString& caption)
{
    m_caption = caption;
    applyText();
}

void TLabel::SetShowAccelChar(bool v)
{
    m_showAccelChar = v;
    applyText();
}

void TLabel::applyText()
{
    if (!Label())
        return;
    Label()->setText(m_showAccelChar ? displayCaption(m_caption) : m_caption);
    adjustSize();
}

void TLabel::SetAutoSize(bool v)
{
    m_autoSize = v;
    adjustSize();
}

void TLabel::SetWordWrap(bool v)
{
    m_wordWrap = v;
    if (Label())
        Label()->setWordWrap(v);
    adjustSize();
}

// An auto-sized label fits its text: on one line it takes the text's width,
// when wrapping it keeps its width and takes the height of the wrapped text.
void TLabel::adjustSize()
{
    QLabel* l = Label();
    if (!m_autoSize || !l)
        return;
    const QFontMetrics fm(l->font());
    if (m_wordWrap) {
        const QRect r = fm.boundingRect(QRect(0, 0, std::max(1, Width()), 100000), Qt::TextWordWrap, l->text());
        SetBounds(Left(), Top(), Width(), std::max(r.height(), fm.height()));
    } else {
        int w = 0;
        const QStringList lines = l->text().split(QLatin1Char('\n'));
        for (const QString& line : lines)
            w = std::max(w, fm.horizontalAdvance(line));
        SetBounds(Left(), Top(), w, fm.height() * int(lines.size()));
    }
}

void TLabel::applyFont()
{
    TControl::applyFont();
    adjustSize();
}

void TLabel::SetAlignment(TAlignment a)
{
    m_alignment = a;
    applyAlignment();
}

void TLabel::SetLayout(TTextLayout layout)
{
    m_layout = layout;
    applyAlignment();
}

void TLabel::applyAlignment()
{
    if (!Label())
        return;
    Qt::Alignment h = m_alignment == taRightJustify ? Qt::AlignRight
                      : m_alignment == taCenter     ? Qt::AlignHCenter
                                                    : Qt::AlignLeft;
    Qt::Alignment v = m_layout == tlBottom ? Qt::AlignBottom : m_layout == tlCenter ? Qt::AlignVCenter : Qt::AlignTop;
    Label()->setAlignment(h | v);
}

void TLabel::SetTransparent(bool v)
{
    m_transparent = v;
    applyColor();
}

TWinControl* TLabel::FocusControl() const
{
    return m_focusControl;
}

void TLabel::SetFocusControl(TWinControl* control)
{
    m_focusControl = control;
    if (Label())
        Label()->setBuddy(control ? control->Widget() : nullptr);
}

} // namespace vcl
