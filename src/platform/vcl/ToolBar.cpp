#include "platform/vcl/ToolBar.h"

#include "platform/vcl/ClassBuilder.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Label.h"
#include "platform/vcl/Menus.h"

#include <QMenu>
#include <QToolButton>
#include <stdexcept>

namespace vcl {

namespace {

constexpr int kGapWidth = 8;

} // namespace

const ClassInfo& TToolButton::staticClassInfo()
{
    static const ClassInfo& info =
        ClassBuilder<TToolButton>("TToolButton", &TGraphicControl::staticClassInfo())
            .property("AllowAllUp", &TToolButton::AllowAllUp, &TToolButton::SetAllowAllUp)
            .property("Caption", &TToolButton::Caption, &TToolButton::SetCaption)
            .property("Down", &TToolButton::Down, &TToolButton::SetDown)
            .object("DropdownMenu", "TPopupMenu", &TToolButton::DropdownMenu, &TToolButton::SetDropdownMenu)
            .property("Grouped", &TToolButton::Grouped, &TToolButton::SetGrouped)
            .property("ImageIndex", &TToolButton::ImageIndex, &TToolButton::SetImageIndex)
            .readOnly("Index", &TToolButton::Index)
            .enumeration("Style", "TToolButtonStyle", &TToolButton::Style, &TToolButton::SetStyle)
            .method("Click", "procedure Click", [](TToolButton& b, QVariantList&) { b.Click(); return QVariant(); })
            .creatable()
            .build();
    return info;
}

TToolButton::TToolButton(TComponent* owner) : TGraphicControl(owner, new QToolButton)
{
    QObject::connect(Button(), &QToolButton::clicked, this, [this] { Click(); });
    SetBounds(0, 0, 23, 22);
    applyLook();
}

QToolButton* TToolButton::Button() const
{
    return static_cast<QToolButton*>(Widget());
}

TToolBar* TToolButton::bar() const
{
    return qobject_cast<TToolBar*>(Parent());
}

void TToolButton::SetCaption(const QString& caption)
{
    m_caption = caption;
    applyLook();
}

void TToolButton::SetStyle(TToolButtonStyle style)
{
    m_style = style;
    if (m_style != tbsCheck)
        m_down = false;
    applyLook();
    if (TToolBar* b = bar())
        b->arrange();
}

// Only a check-style button stays down; a grouped one lets the bar's other grouped buttons up.
void TToolButton::SetDown(bool v)
{
    if (m_style != tbsCheck)
        v = false;
    if (v == m_down)
        return;
    m_down = v;
    if (m_down && m_grouped)
        if (TToolBar* b = bar())
            for (int i = 0; i < b->ButtonCount(); ++i)
                if (TToolButton* other = b->Buttons(i); other != this && other->m_grouped && other->m_down) {
                    other->m_down = false;
                    other->applyLook();
                }
    applyLook();
}

void TToolButton::SetImageIndex(int index)
{
    m_imageIndex = index;
    applyLook();
}

TPopupMenu* TToolButton::DropdownMenu() const
{
    return m_dropdownMenu;
}

void TToolButton::SetDropdownMenu(TPopupMenu* menu)
{
    m_dropdownMenu = menu;
    applyLook();
}

int TToolButton::Index() const
{
    TToolBar* b = bar();
    for (int i = 0; b && i < b->ButtonCount(); ++i)
        if (b->Buttons(i) == this)
            return i;
    return -1;
}

void TToolButton::Click()
{
    if (!Enabled() || isGap())
        return;
    if (m_style == tbsCheck)
        SetDown(!(m_down && (!m_grouped || m_allowAllUp)));
    TGraphicControl::Click();
}

void TToolButton::applyLook()
{
    QToolButton* button = Button();
    if (!button)
        return;
    TToolBar* b = bar();
    const bool showCaption = m_style == tbsTextButton || !b || b->ShowCaptions();
    button->setText(isGap() || !showCaption ? QString() : displayCaption(m_caption));
    TImageList* images = b ? b->Images() : nullptr;
    button->setIcon(images && !isGap() ? images->Icon(m_imageIndex) : QIcon());
    button->setToolButtonStyle(showCaption ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
    button->setAutoRaise(!b || b->Flat());
    button->setEnabled(Enabled() && !isGap());
    button->setCheckable(m_style == tbsCheck);
    button->setChecked(m_down);
    QMenu* menu = m_dropdownMenu && m_dropdownMenu->Items()->SubMenu() ? m_dropdownMenu->Items()->SubMenu() : nullptr;
    button->setMenu(m_style == tbsDropDown ? menu : nullptr);
    button->setPopupMode(m_style == tbsDropDown ? QToolButton::MenuButtonPopup : QToolButton::DelayedPopup);
}

const ClassInfo& TToolBar::staticClassInfo()
{
    static const ClassInfo& info =
        ClassBuilder<TToolBar>("TToolBar", &TWinControl::staticClassInfo())
            .readOnly("ButtonCount", &TToolBar::ButtonCount)
            .property("ButtonHeight", &TToolBar::ButtonHeight, &TToolBar::SetButtonHeight)
            .property("ButtonWidth", &TToolBar::ButtonWidth, &TToolBar::SetButtonWidth)
            .property("Flat", &TToolBar::Flat, &TToolBar::SetFlat)
            .object("Images", "TImageList", &TToolBar::Images, &TToolBar::SetImages)
            .property("Indent", &TToolBar::Indent, &TToolBar::SetIndent)
            .property("ShowCaptions", &TToolBar::ShowCaptions, &TToolBar::SetShowCaptions)
            .method("Buttons", "function Buttons(Index: Integer): TToolButton",
                    [](TToolBar& t, QVariantList& a) {
                        return QVariant::fromValue(static_cast<TPersistent*>(t.Buttons(a.value(0).toInt())));
                    })
            .creatable()
            .build();
    return info;
}

TToolBar::TToolBar(TComponent* owner) : TWinControl(owner)
{
    SetBounds(0, 0, 150, 29);
    SetAlign(alTop);
}

void TToolBar::SetButtonWidth(int w)
{
    m_buttonWidth = std::max(1, w);
    arrange();
}

void TToolBar::SetButtonHeight(int h)
{
    m_buttonHeight = std::max(1, h);
    arrange();
}

void TToolBar::SetShowCaptions(bool v)
{
    m_showCaptions = v;
    arrange();
}

void TToolBar::SetFlat(bool v)
{
    m_flat = v;
    arrange();
}

void TToolBar::SetIndent(int v)
{
    m_indent = std::max(0, v);
    arrange();
}

TImageList* TToolBar::Images() const
{
    return m_images;
}

void TToolBar::SetImages(TImageList* images)
{
    m_images = images;
    arrange();
}

int TToolBar::ButtonCount() const
{
    int n = 0;
    for (int i = 0; i < ControlCount(); ++i)
        n += qobject_cast<TToolButton*>(Controls(i)) ? 1 : 0;
    return n;
}

TToolButton* TToolBar::Buttons(int index) const
{
    for (int i = 0, n = 0; i < ControlCount(); ++i)
        if (auto* b = qobject_cast<TToolButton*>(Controls(i)); b && n++ == index)
            return b;
    throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
}

void TToolBar::childChanged(TControl* child)
{
    TWinControl::childChanged(child);
    arrange();
}

void TToolBar::removeControl(TControl* control)
{
    TWinControl::removeControl(control);
    arrange();
}

void TToolBar::arrange()
{
    if (m_arranging)
        return;
    m_arranging = true;
    int x = m_indent;
    for (int i = 0; i < ControlCount(); ++i) {
        auto* b = qobject_cast<TToolButton*>(Controls(i));
        if (!b || !b->Visible())
            continue;
        const bool gap = b->Style() == tbsSeparator || b->Style() == tbsDivider;
        const int width = gap ? kGapWidth : m_buttonWidth;
        b->SetBounds(x, 0, width, m_buttonHeight);
        b->applyLook();
        x += width;
    }
    m_arranging = false;
}

} // namespace vcl
