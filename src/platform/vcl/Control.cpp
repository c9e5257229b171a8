#include "platform/vcl/Control.h"

#include "platform/vcl/ActionList.h"
#include "platform/vcl/ClassBuilder.h"
#include "platform/vcl/Colors.h"
#include "platform/vcl/Cursors.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/WinControl.h"

#include <QContextMenuEvent>
#include <QHash>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

namespace vcl {

namespace {

QHash<const QWidget*, TControl*>& widgetRegistry()
{
    static QHash<const QWidget*, TControl*> registry;
    return registry;
}

TMouseButton toMouseButton(Qt::MouseButton b)
{
    switch (b) {
    case Qt::RightButton: return mbRight;
    case Qt::MiddleButton: return mbMiddle;
    default: return mbLeft;
    }
}

} // namespace

const ClassInfo& TSizeConstraints::staticClassInfo()
{
    static const ClassInfo& info =
        ClassBuilder<TSizeConstraints>("TSizeConstraints", &TPersistent::staticClassInfo())
            .property("MaxHeight", &TSizeConstraints::MaxHeight, &TSizeConstraints::SetMaxHeight)
            .property("MaxWidth", &TSizeConstraints::MaxWidth, &TSizeConstraints::SetMaxWidth)
            .property("MinHeight", &TSizeConstraints::MinHeight, &TSizeConstraints::SetMinHeight)
            .property("MinWidth", &TSizeConstraints::MinWidth, &TSizeConstraints::SetMinWidth)
            .build();
    return info;
}

void TSizeConstraints::set(int& field, int value)
{
    value = std::max(0, value);
    if (field == value)
        return;
    field = value;
    if (OnChange)
        OnChange();
}

QSize TSizeConstraints::constrain(QSize size) const
{
    int w = size.width(), h = size.height();
    if (m_maxWidth > 0)
        w = std::min(w, m_maxWidth);
    if (m_maxHeight > 0)
        h = std::min(h, m_maxHeight);
    w = std::max(w, m_minWidth);
    h = std::max(h, m_minHeight);
    return {w, h};
}

const ClassInfo& TControl::staticClassInfo()
{
    static const ClassInfo& info =
        ClassBuilder<TControl>("TControl", &TComponent::staticClassInfo())
            .enumeration("Align", "TAlign", &TControl::Align, &TControl::SetAlign)
            .setProperty("Anchors", "TAnchors", "TAnchorKind", &TControl::Anchors, &TControl::SetAnchors)
            .enumeration("BiDiMode", "TBiDiMode", &TControl::BiDiMode, &TControl::SetBiDiMode)
            .color("Color", &TControl::Color, &TControl::SetColor)
            .object("Constraints", "TSizeConstraints", &TControl::Constraints)
            .enumeration("Cursor", "TCursor", &TControl::Cursor, &TControl::SetCursor)
            .property("Enabled", &TControl::Enabled, &TControl::SetEnabled)
            .object("Font", "TFont", &TControl::Font, &TControl::SetFont)
            .property("Height", &TControl::Height, &TControl::SetHeight)
            .property("Hint", &TControl::Hint, &TControl::SetHint)
            .property("Left", &TControl::Left, &TControl::SetLeft)
            .property("ParentColor", &TControl::ParentColor, &TControl::SetParentColor)
            .property("ParentFont", &TControl::ParentFont, &TControl::SetParentFont)
            .object("PopupMenu", "TPopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu)
            .object("Action", "TAction", &TControl::LinkedAction, &TControl::SetLinkedAction)
            .property("ShowHint", &TControl::ShowHint, &TControl::SetShowHint)
            .property("Top", &TControl::Top, &TControl::SetTop)
            .property("Visible", &TControl::Visible, &TControl::SetVisible)
            .property("Width", &TControl::Width, &TControl::SetWidth)
            .property("ClientWidth", &TControl::ClientWidth, &TControl::SetClientWidth)
            .property("ClientHeight", &TControl::ClientHeight, &TControl::SetClientHeight)
            .object("Parent", "TWinControl", &TControl::Parent, &TControl::SetParent)
            .method("Show", "procedure Show", [](TControl& c, QVariantList&) { c.Show(); return QVariant(); })
            .method("Hide", "procedure Hide", [](TControl& c, QVariantList&) { c.Hide(); return QVariant(); })
            .method("Repaint", "procedure Repaint", [](TControl& c, QVariantList&) { c.Repaint(); return QVariant(); })
            .method("Invalidate", "procedure Invalidate",
                    [](TControl& c, QVariantList&) { c.Invalidate(); return QVariant(); })
            .method("BringToFront", "procedure BringToFront",
                    [](TControl& c, QVariantList&) { c.BringToFront(); return QVariant(); })
            .method("SendToBack", "procedure SendToBack",
                    [](TControl& c, QVariantList&) { c.SendToBack(); return QVariant(); })
            .method("SetBounds", "procedure SetBounds(ALeft, ATop, AWidth, AHeight: Integer)",
                    [](TControl& c, QVariantList& a) {
                        c.SetBounds(a.value(0).toInt(), a.value(1).toInt(), a.value(2).toInt(), a.value(3).toInt());
                        return QVariant();
                    })
            .event("OnClick", &TControl::OnClick)
            .event("OnDblClick", &TControl::OnDblClick)
            .event("OnMouseDown", &TControl::OnMouseDown)
            .event("OnMouseEnter", &TControl::OnMouseEnter)
            .event("OnMouseLeave", &TControl::OnMouseLeave)
            .event("OnMouseMove", &TControl::OnMouseMove)
            .event("OnMouseWheel", &TControl::OnMouseWheel)
            .event("OnMouseUp", &TControl::OnMouseUp)
            .event("OnResize", &TControl::OnResize)
            .build();
    return info;
}

TControl::TControl(TComponent* owner, QWidget* widget)
    : TComponent(nullptr), m_widget(widget), m_constraints(new TSizeConstraints(this)), m_font(new TFont(this))
{
    widgetRegistry().insert(widget, this);
    widget->hide();
    m_font->OnChange = [this] {
        if (!m_applyingParentFont)
            m_parentFont = false;
        applyFont();
    };
    m_constraints->OnChange = [this] { SetBounds(Left(), Top(), Width(), Height()); };
    watch(widget);
    // Widgets show the control's font from the start, not Qt's default.
    TControl::applyFont();
    m_lastSize = widget->size();
    // Join the owner last, so a duplicate name check sees a complete object.
    if (owner)
        owner->InsertComponent(this);
}

TControl::~TControl()
{
    detachFromWidget();
    if (m_parent)
        m_parent->removeControl(this);
    if (m_widget) {
        widgetRegistry().remove(m_widget);
        delete m_widget.data();
    }
}

void TControl::detachFromWidget()
{
    if (!m_widget)
        return;
    QList<QObject*> objects = m_widget->findChildren<QObject*>();
    objects.prepend(m_widget);
    for (QObject* o : objects) {
        QObject::disconnect(o, nullptr, this, nullptr);
        o->removeEventFilter(this);
    }
}

TControl* TControl::FromWidget(const QWidget* widget)
{
    const auto& r = widgetRegistry();
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (auto it = r.find(w); it != r.end())
            return it.value();
    return nullptr;
}

void TControl::SetParent(TWinControl* parent)
{
    if (parent == m_parent || parent == this)
        return;
    if (m_parent)
        m_parent->removeControl(this);
    m_parent = parent;
    if (!m_widget)
        return;
    if (parent) {
        parent->adoptWidget(this);
        parent->insertControl(this);
        if (m_parentFont)
            parentFontChanged();
        if (m_parentColor)
            parentColorChanged();
    } else {
        m_widget->setParent(nullptr);
    }
    rememberAnchorOrigin();
    applyVisibility();
    if (parent)
        parent->childChanged(this);
}

int TControl::Left() const { return m_widget ? m_widget->x() : 0; }
int TControl::Top() const { return m_widget ? m_widget->y() : 0; }
int TControl::Width() const { return m_widget ? m_widget->width() : 0; }
int TControl::Height() const { return m_widget ? m_widget->height() : 0; }
void TControl::SetLeft(int v) { SetBounds(v, Top(), Width(), Height()); }
void TControl::SetTop(int v) { SetBounds(Left(), v, Width(), Height()); }
void TControl::SetWidth(int v) { SetBounds(Left(), Top(), v, Height()); }
void TControl::SetHeight(int v) { SetBounds(Left(), Top(), Width(), v); }

QRect TControl::BoundsRect() const
{
    return m_widget ? m_widget->geometry() : QRect();
}

void TControl::SetBounds(int left, int top, int width, int height)
{
    applyBounds(QRect(left, top, std::max(0, width), std::max(0, height)));
    rememberAnchorOrigin();
    if (m_parent && m_align != alNone)
        m_parent->childChanged(this);
}

void TControl::setBoundsByLayout(const QRect& bounds)
{
    applyBounds(bounds);
}

void TControl::applyBounds(QRect bounds)
{
    if (!m_widget)
        return;
    bounds.setSize(m_constraints->constrain(bounds.size()));
    if (m_widget->isWindow()) {
        // The program may resize any window; the form fixes its limits again after.
        m_widget->setMinimumSize(0, 0);
        m_widget->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        m_widget->move(bounds.topLeft());
        m_widget->resize(bounds.size());
    } else {
        if (bounds == m_widget->geometry())
            return;
        m_widget->setGeometry(bounds);
    }
    boundsChanged();
}

void TControl::boundsChanged()
{
    if (!m_widget || m_widget->size() == m_lastSize)
        return;
    m_lastSize = m_widget->size();
    if (OnResize)
        OnResize(this);
}

QRect TControl::ClientRect() const
{
    return m_widget ? QRect(QPoint(0, 0), m_widget->size()) : QRect();
}

void TControl::SetClientWidth(int v)
{
    SetWidth(Width() + v - ClientWidth());
}

void TControl::SetClientHeight(int v)
{
    SetHeight(Height() + v - ClientHeight());
}

void TControl::SetAlign(TAlign align)
{
    if (align == m_align)
        return;
    m_align = align;
    rememberAnchorOrigin();
    if (m_parent)
        m_parent->childChanged(this);
}

void TControl::SetAnchors(TAnchors anchors)
{
    m_anchors = anchors & 0xF;
    rememberAnchorOrigin();
}

void TControl::rememberAnchorOrigin()
{
    m_originBounds = BoundsRect();
    m_originParentSize = m_parent ? m_parent->ClientRect().size() : QSize();
}

// Where an unaligned control goes when its parent's client area becomes
// parentClientSize: an anchored side keeps its distance to that side of the
// parent; with both sides anchored the control stretches; with neither it
// keeps its centre at the same proportion of the parent.
QRect TControl::anchoredBounds(QSize parentClientSize) const
{
    QRect r = m_originBounds;
    if (!m_originParentSize.isValid() || m_originParentSize.isEmpty())
        return BoundsRect();
    auto axis = [](int pos, int size, int oldParent, int newParent, bool nearSide, bool farSide, int& outPos,
                   int& outSize) {
        const int delta = newParent - oldParent;
        outPos = pos;
        outSize = size;
        if (nearSide && farSide)
            outSize = std::max(0, size + delta);
        else if (farSide)
            outPos = pos + delta;
        else if (!nearSide && oldParent > 0)
            outPos = int((double(pos) + size / 2.0) * newParent / oldParent - size / 2.0);
    };
    int x, w, y, h;
    axis(r.x(), r.width(), m_originParentSize.width(), parentClientSize.width(), inSet(m_anchors, akLeft),
         inSet(m_anchors, akRight), x, w);
    axis(r.y(), r.height(), m_originParentSize.height(), parentClientSize.height(), inSet(m_anchors, akTop),
         inSet(m_anchors, akBottom), y, h);
    return QRect(x, y, w, h);
}

void TControl::SetFont(TFont* font)
{
    if (font)
        m_font->Assign(*font);
}

void TControl::SetParentFont(bool v)
{
    m_parentFont = v;
    if (v)
        parentFontChanged();
}

void TControl::parentFontChanged()
{
    if (!m_parentFont || !m_parent)
        return;
    m_applyingParentFont = true;
    m_font->Assign(*m_parent->Font());
    m_applyingParentFont = false;
}

void TControl::applyFont()
{
    if (!m_widget)
        return;
    m_widget->setFont(m_font->toQFont());
    QPalette pal = m_widget->palette();
    const QColor text = toQColor(m_font->Color());
    if (text.isValid()) {
        for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
            pal.setColor(QPalette::Active, role, text);
            pal.setColor(QPalette::Inactive, role, text);
        }
    }
    m_widget->setPalette(pal);
}

void TControl::SetColor(TColor color)
{
    m_parentColor = false;
    if (color == m_color)
        return;
    m_color = color;
    applyColor();
}

void TControl::SetParentColor(bool v)
{
    m_parentColor = v;
    if (v)
        parentColorChanged();
}

void TControl::parentColorChanged()
{
    if (!m_parentColor || !m_parent)
        return;
    m_color = m_parent->Color();
    applyColor();
}

void TControl::applyColor()
{
    if (!m_widget)
        return;
    const QColor c = toQColor(m_color);
    if (!c.isValid() || !fillsBackground()) {
        m_widget->setAutoFillBackground(false);
        return;
    }
    QPalette pal = m_widget->palette();
    pal.setColor(colorRole(), c);
    m_widget->setPalette(pal);
    if (colorRole() == QPalette::Window)
        m_widget->setAutoFillBackground(true);
}

void TControl::SetCursor(TCursor cursor)
{
    m_cursor = cursor;
    applyCursor();
}

void TControl::applyCursor()
{
    if (!m_widget)
        return;
    if (isDefaultCursor(m_cursor))
        m_widget->unsetCursor();
    else
        m_widget->setCursor(toCursorShape(m_cursor));
}

void TControl::SetHint(const QString& hint)
{
    m_hint = hint;
    applyToolTip();
}

void TControl::SetShowHint(bool v)
{
    m_showHint = v;
    applyToolTip();
}

void TControl::applyToolTip()
{
    if (!m_widget)
        return;
    // A hint "short|long" shows its short part as the tool tip.
    m_widget->setToolTip(m_showHint ? m_hint.section(QLatin1Char('|'), 0, 0) : QString());
}

void TControl::SetBiDiMode(TBiDiMode mode)
{
    m_biDiMode = mode;
    if (m_widget)
        m_widget->setLayoutDirection(mode == bdLeftToRight ? Qt::LeftToRight : Qt::RightToLeft);
}

TPopupMenu* TControl::PopupMenu() const
{
    return m_popupMenu;
}

// The context-menu event reaches the control's event filter, which shows
// the popup menu in place of the widget's own.
void TControl::SetPopupMenu(TPopupMenu* menu)
{
    m_popupMenu = menu;
}

void TControl::SetVisible(bool visible)
{
    if (visible == m_visible)
        return;
    m_visible = visible;
    applyVisibility();
    if (m_parent)
        m_parent->childChanged(this);
}

void TControl::applyVisibility()
{
    // A window (a form) is shown and hidden by the form itself.
    if (m_widget && !m_widget->isWindow())
        m_widget->setVisible(m_visible && m_parent);
}

bool TControl::Showing() const
{
    if (!m_visible)
        return false;
    return m_parent ? m_parent->Showing() : m_widget && m_widget->isWindow();
}

void TControl::SetEnabled(bool enabled)
{
    m_enabled = enabled;
    if (m_widget)
        m_widget->setEnabled(enabled);
}

void TControl::BringToFront()
{
    if (m_widget)
        m_widget->raise();
}

void TControl::SendToBack()
{
    if (m_widget)
        m_widget->lower();
}

void TControl::Invalidate()
{
    if (m_widget)
        m_widget->update();
}

void TControl::Repaint()
{
    if (m_widget)
        m_widget->repaint();
}

QPoint TControl::ClientToScreen(QPoint p) const
{
    return m_widget ? m_widget->mapToGlobal(p) : p;
}

QPoint TControl::ScreenToClient(QPoint p) const
{
    return m_widget ? m_widget->mapFromGlobal(p) : p;
}

TAction* TControl::LinkedAction() const
{
    return m_linkedAction;
}

void TControl::SetLinkedAction(TAction* action)
{
    TAction::link(this, m_linkedAction, action, OnClick);
}

void TControl::Click()
{
    if (OnClick)
        OnClick(this);
    else if (m_linkedAction)
        m_linkedAction->Execute();
}

TForm* GetParentForm(const TControl* control)
{
    const TControl* c = control;
    while (c && c->Parent())
        c = c->Parent();
    return const_cast<TForm*>(qobject_cast<const TForm*>(c));
}

void TControl::watch(QWidget* widget)
{
    if (widget)
        widget->installEventFilter(this);
}

bool TControl::eventFilter(QObject* watched, QEvent* event)
{
    return filterEvent(watched, event);
}

bool TControl::filterEvent(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        handleMouse(watched, static_cast<QMouseEvent*>(event));
        break;
    case QEvent::Wheel:
        if (watched == m_widget && OnMouseWheel) {
            auto* e = static_cast<QWheelEvent*>(event);
            bool handled = false;
            const QPoint p = e->position().toPoint();
            OnMouseWheel(this, toShiftState(e->modifiers(), e->buttons()), e->angleDelta().y(), p.x(), p.y(), handled);
            return handled;
        }
        break;
    case QEvent::Enter:
        if (watched == m_widget && OnMouseEnter)
            OnMouseEnter(this);
        break;
    case QEvent::Leave:
        if (watched == m_widget && OnMouseLeave)
            OnMouseLeave(this);
        break;
    case QEvent::Resize:
        if (watched == m_widget)
            boundsChanged();
        break;
    case QEvent::ContextMenu:
        if (m_popupMenu && m_popupMenu->AutoPopup()) {
            auto* e = static_cast<QContextMenuEvent*>(event);
            m_popupMenu->SetPopupComponent(this);
            m_popupMenu->Popup(e->globalPos().x(), e->globalPos().y());
            return true;
        }
        break;
    default:
        break;
    }
    return false;
}

void TControl::handleMouse(QObject* watched, QMouseEvent* e)
{
    auto* source = qobject_cast<QWidget*>(watched);
    if (!source || !m_widget)
        return;
    const QPoint p = source == m_widget ? e->position().toPoint() : source->mapTo(m_widget, e->position().toPoint());
    TShiftState shift = toShiftState(e->modifiers(), e->buttons() | e->button());
    switch (e->type()) {
    case QEvent::MouseButtonPress:
        m_mousePressed = e->button() == Qt::LeftButton;
        if (OnMouseDown)
            OnMouseDown(this, toMouseButton(e->button()), shift, p.x(), p.y());
        break;
    case QEvent::MouseButtonDblClick:
        shift |= 1u << ssDouble;
        if (OnDblClick)
            OnDblClick(this);
        if (OnMouseDown)
            OnMouseDown(this, toMouseButton(e->button()), shift, p.x(), p.y());
        break;
    case QEvent::MouseButtonRelease: {
        const bool click = m_mousePressed && e->button() == Qt::LeftButton && m_widget->rect().contains(p);
        m_mousePressed = false;
        if (OnMouseUp)
            OnMouseUp(this, toMouseButton(e->button()), toShiftState(e->modifiers(), e->buttons()), p.x(), p.y());
        if (click && clicksFromMouse())
            Click();
        break;
    }
    default:
        if (OnMouseMove)
            OnMouseMove(this, shift, p.x(), p.y());
        break;
    }
}

const ClassInfo& TGraphicControl::staticClassInfo()
{
    static const ClassInfo& info =
        ClassBuilder<TGraphicControl>("TGraphicControl", &TControl::staticClassInfo()).build();
    return info;
}

TGraphicControl::TGraphicControl(TComponent* owner, QWidget* widget) : TControl(owner, widget)
{
    widget->setFocusPolicy(Qt::NoFocus);
}

} // namespace vcl
