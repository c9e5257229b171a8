#include "platform/vcl/WinControl.h"

#include "platform/vcl/ClassBuilder.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/Keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>
#include <algorithm>

namespace vcl {

namespace {

// A key event that a widget ignores travels on to its parent widgets, which
// may be watched by other controls; only its first receiver handles it. The
// same event object may come again for a new key, so an event counts as
// travelling only when it reaches a parent of its first receiver.
struct KeyDelivery {
    const QEvent* event = nullptr;
    int type = 0;
    int key = 0;
    QPointer<QWidget> receiver;
};
KeyDelivery g_lastKey;

bool isPropagation(const QKeyEvent* e, QWidget* watched)
{
    const bool same = g_lastKey.event == e && g_lastKey.type == int(e->type()) && g_lastKey.key == e->key();
    if (same && g_lastKey.receiver && watched && watched->isAncestorOf(g_lastKey.receiver))
        return true;
    g_lastKey = {e, int(e->type()), e->key(), watched};
    return false;
}
// Set while a key rewritten by a handler is delivered to the widget.
bool g_resendingKey = false;

} // namespace

const ClassInfo& TWinControl::staticClassInfo()
{
    static const ClassInfo& info =
        ClassBuilder<TWinControl>("TWinControl", &TControl::staticClassInfo())
            .property("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder)
            .property("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop)
            .readOnly("ControlCount", &TWinControl::ControlCount)
            .method("Controls", "function Controls(Index: Integer): TControl",
                    [](TWinControl& c, QVariantList& a) {
                        return QVariant::fromValue(static_cast<TPersistent*>(c.Controls(a.value(0).toInt())));
                    })
            .method("SetFocus", "procedure SetFocus",
                    [](TWinControl& c, QVariantList&) { c.SetFocus(); return QVariant(); })
            .method("CanFocus", "function CanFocus: Boolean",
                    [](TWinControl& c, QVariantList&) { return QVariant(c.CanFocus()); })
            .method("Focused", "function Focused: Boolean",
                    [](TWinControl& c, QVariantList&) { return QVariant(c.Focused()); })
            .method("FindNextControl",
                    "function FindNextControl(CurControl: TWinControl; GoForward, CheckTabStop, CheckParent: "
                    "Boolean): TWinControl",
                    [](TWinControl& c, QVariantList& a) {
                        auto cur = dynamic_cast<TWinControl*>(a.value(0).value<TPersistent*>());
                        TPersistent* next =
                            c.FindNextControl(cur, a.value(1).toBool(), a.value(2).toBool(), a.value(3).toBool());
                        return QVariant::fromValue(next);
                    })
            .event("OnEnter", &TWinControl::OnEnter)
            .event("OnExit", &TWinControl::OnExit)
            .event("OnKeyDown", &TWinControl::OnKeyDown)
            .event("OnKeyPress", &TWinControl::OnKeyPress)
            .event("OnKeyUp", &TWinControl::OnKeyUp)
            .creatable()
            .build();
    return info;
}

TWinControl::TWinControl(TComponent* owner) : TWinControl(owner, new QWidget) {}

TWinControl::TWinControl(TComponent* owner, QWidget* widget) : TControl(owner, widget)
{
    // Inner widgets (editors of spin boxes, viewports) raise our events too.
    for (QWidget* child : widget->findChildren<QWidget*>())
        watch(child);
    applyFocusPolicy();
}

TWinControl::~TWinControl()
{
    // What the widgets do while the children go is no longer this control's business.
    detachFromWidget();
    // Child controls go with their parent, as their widgets do. The children
    // left behind are not laid out again meanwhile: their resize events would
    // reach handlers that may already be gone.
    m_aligning = true;
    const auto children = m_controls;
    for (TControl* child : children)
        delete child;
}

QWidget* TWinControl::ClientWidget() const
{
    return Widget();
}

TControl* TWinControl::Controls(int index) const
{
    if (index < 0 || index >= ControlCount())
        return nullptr;
    return m_controls[size_t(index)];
}

bool TWinControl::ContainsControl(const TControl* control) const
{
    for (const TControl* c = control; c; c = c->Parent())
        if (c == this)
            return true;
    return false;
}

void TWinControl::adoptWidget(TControl* control)
{
    if (control->Widget())
        control->Widget()->setParent(ClientWidget());
}

void TWinControl::insertControl(TControl* control)
{
    m_controls.push_back(control);
    if (auto win = dynamic_cast<TWinControl*>(control))
        m_tabList.push_back(win);
    updateTabChain();
}

void TWinControl::removeControl(TControl* control)
{
    std::erase(m_controls, control);
    std::erase(m_tabList, control);
    if (!m_aligning)
        alignChildren();
}

void TWinControl::childChanged(TControl* child)
{
    if (child->Align() != alNone)
        alignChildren(child);
}

void TWinControl::boundsChanged()
{
    TControl::boundsChanged();
    realignIfResized();
}

void TWinControl::realignIfResized()
{
    const QSize size = ClientRect().size();
    if (size == m_lastClientSize)
        return;
    m_lastClientSize = size;
    alignChildren();
}

void TWinControl::Realign()
{
    m_lastClientSize = ClientRect().size();
    alignChildren();
}

// Unaligned children follow their anchors; then aligned children take
// their strips of the client area: top, bottom, left, right, and last the
// rest for alClient. Within one alignment the order is their position.
void TWinControl::alignChildren(const TControl* changed)
{
    if (m_aligning)
        return;
    m_aligning = true;
    QRect area = ClientRect();
    for (TControl* c : m_controls)
        if (c->Align() == alNone && c->Visible() && c->placedByParentLayout())
            c->setBoundsByLayout(c->anchoredBounds(area.size()));

    auto aligned = [&](TAlign align) {
        std::vector<TControl*> list;
        for (TControl* c : m_controls)
            if (c->Align() == align && c->Visible() && c->placedByParentLayout())
                list.push_back(c);
        // Distance from the side the controls stack against.
        auto key = [align](const TControl* c) {
            switch (align) {
            case alTop: return c->Top();
            case alBottom: return -(c->Top() + c->Height());
            case alLeft: return c->Left();
            case alRight: return -(c->Left() + c->Width());
            default: return 0;
            }
        };
        std::stable_sort(list.begin(), list.end(), [&](TControl* a, TControl* b) {
            if (key(a) != key(b))
                return key(a) < key(b);
            return a == changed && b != changed;
        });
        return list;
    };
    for (TControl* c : aligned(alTop)) {
        const int h = c->Constraints()->constrain({area.width(), c->Height()}).height();
        c->setBoundsByLayout(QRect(area.left(), area.top(), area.width(), h));
        area.setTop(area.top() + h);
    }
    for (TControl* c : aligned(alBottom)) {
        const int h = c->Constraints()->constrain({area.width(), c->Height()}).height();
        c->setBoundsByLayout(QRect(area.left(), area.bottom() + 1 - h, area.width(), h));
        area.setBottom(area.bottom() - h);
    }
    for (TControl* c : aligned(alLeft)) {
        const int w = c->Constraints()->constrain({c->Width(), std::max(0, area.height())}).width();
        c->setBoundsByLayout(QRect(area.left(), area.top(), w, std::max(0, area.height())));
        area.setLeft(area.left() + w);
    }
    for (TControl* c : aligned(alRight)) {
        const int w = c->Constraints()->constrain({c->Width(), std::max(0, area.height())}).width();
        c->setBoundsByLayout(QRect(area.right() + 1 - w, area.top(), w, std::max(0, area.height())));
        area.setRight(area.right() - w);
    }
    for (TControl* c : aligned(alClient))
        c->setBoundsByLayout(QRect(area.topLeft(), QSize(std::max(0, area.width()), std::max(0, area.height()))));
    m_aligning = false;
}

void TWinControl::applyFont()
{
    TControl::applyFont();
    for (TControl* c : m_controls)
        c->parentFontChanged();
}

void TWinControl::SetTabStop(bool v)
{
    m_tabStop = v;
    applyFocusPolicy();
}

void TWinControl::makeInputControl()
{
    m_clickFocus = true;
    SetTabStop(true);
}

void TWinControl::applyFocusPolicy()
{
    if (!Widget())
        return;
    if (!acceptsFocus())
        Widget()->setFocusPolicy(Qt::NoFocus);
    else
        Widget()->setFocusPolicy(m_tabStop ? Qt::StrongFocus : m_clickFocus ? Qt::ClickFocus : Qt::NoFocus);
}

int TWinControl::TabOrder() const
{
    if (!Parent())
        return -1;
    const auto& list = Parent()->m_tabList;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : int(it - list.begin());
}

void TWinControl::SetTabOrder(int order)
{
    if (!Parent())
        return;
    auto& list = Parent()->m_tabList;
    std::erase(list, this);
    // An order out of range puts the control last.
    if (order < 0 || order > int(list.size()))
        order = int(list.size());
    list.insert(list.begin() + order, this);
    Parent()->updateTabChain();
}

std::vector<TWinControl*> TWinControl::GetTabOrderList() const
{
    std::vector<TWinControl*> result;
    for (TWinControl* c : m_tabList) {
        result.push_back(c);
        auto inner = c->GetTabOrderList();
        result.insert(result.end(), inner.begin(), inner.end());
    }
    return result;
}

// Qt moves the focus with Tab along its own chain: keep that chain in our tab
// order. Rebuilt once per event-loop turn, however many changes were made.
void TWinControl::updateTabChain()
{
    TWinControl* top = this;
    while (top->Parent())
        top = top->Parent();
    if (top->property("vclTabChainPending").toBool())
        return;
    top->setProperty("vclTabChainPending", true);
    QPointer<TWinControl> guard(top);
    QTimer::singleShot(0, top, [guard] {
        if (!guard)
            return;
        guard->setProperty("vclTabChainPending", false);
        QWidget* prev = nullptr;
        for (TWinControl* c : guard->GetTabOrderList()) {
            if (!c->Widget() || c->Widget()->focusPolicy() == Qt::NoFocus)
                continue;
            if (prev)
                QWidget::setTabOrder(prev, c->Widget());
            prev = c->Widget();
        }
    });
}

bool TWinControl::CanFocus() const
{
    if (!Widget() || !acceptsFocus())
        return false;
    for (const TControl* c = this; c; c = c->Parent())
        if (!c->Visible() || !c->Enabled())
            return false;
    return Showing();
}

bool TWinControl::Focused() const
{
    QWidget* focus = QApplication::focusWidget();
    return focus && Widget() && (focus == Widget() || Widget()->isAncestorOf(focus))
           && TControl::FromWidget(focus) == this;
}

void TWinControl::SetFocus()
{
    if (!Widget())
        return;
    if (TForm* form = GetParentForm(this); form && form != this)
        form->SetActiveControl(this);
    else
        Widget()->setFocus(Qt::OtherFocusReason);
}

TWinControl* TWinControl::FindNextControl(TWinControl* current, bool goForward, bool checkTabStop,
                                          bool checkParent) const
{
    auto list = GetTabOrderList();
    if (list.empty())
        return nullptr;
    if (!goForward)
        std::reverse(list.begin(), list.end());
    auto start = std::find(list.begin(), list.end(), current);
    const size_t n = list.size();
    size_t index = start == list.end() ? n - 1 : size_t(start - list.begin());
    for (size_t step = 0; step < n; ++step) {
        index = (index + 1) % n;
        TWinControl* c = list[index];
        if (c == current)
            break;
        if ((!checkTabStop || c->TabStop()) && (!checkParent || c->Parent() == this) && c->CanFocus())
            return c;
    }
    return nullptr;
}

void TWinControl::SelectNext(TWinControl* current, bool goForward, bool checkTabStop)
{
    if (TWinControl* next = FindNextControl(current, goForward, checkTabStop, false))
        next->SetFocus();
}

bool TWinControl::wantsKey(int virtualKey) const
{
    Q_UNUSED(virtualKey);
    return false;
}

void TWinControl::DoKeyDown(int& key, TShiftState shift)
{
    TForm* form = GetParentForm(this);
    if (form && form != this && form->KeyPreview() && form->OnKeyDown)
        form->OnKeyDown(form, key, shift);
    if (key != 0 && OnKeyDown)
        OnKeyDown(this, key, shift);
}

void TWinControl::DoKeyPress(QChar& key)
{
    TForm* form = GetParentForm(this);
    if (form && form != this && form->KeyPreview() && form->OnKeyPress)
        form->OnKeyPress(form, key);
    if (!key.isNull() && OnKeyPress)
        OnKeyPress(this, key);
}

void TWinControl::DoKeyUp(int& key, TShiftState shift)
{
    TForm* form = GetParentForm(this);
    if (form && form != this && form->KeyPreview() && form->OnKeyUp)
        form->OnKeyUp(form, key, shift);
    if (key != 0 && OnKeyUp)
        OnKeyUp(this, key, shift);
}

// Raises OnKeyDown and OnKeyPress (or OnKeyUp) for one key event. A handler
// that sets the key to 0 swallows it; one that changes it has the changed
// key delivered instead. Unhandled Return and Escape press the form's
// default and cancel buttons.
bool TWinControl::handleKey(QObject* watched, QKeyEvent* e)
{
    if (isPropagation(e, qobject_cast<QWidget*>(watched)))
        return false;

    const TShiftState shift = toShiftState(e->modifiers());
    const int virtualKey = toVirtualKey(e->key());
    auto resend = [&](int qtKey, const QString& text) {
        QKeyEvent copy(e->type(), qtKey, e->modifiers(), text, e->isAutoRepeat());
        g_resendingKey = true;
        QCoreApplication::sendEvent(watched, &copy);
        g_resendingKey = false;
    };

    if (e->type() == QEvent::KeyRelease) {
        int key = virtualKey;
        if (key != 0)
            DoKeyUp(key, shift);
        if (virtualKey != 0 && key == 0)
            return true;
        if (key != virtualKey) {
            resend(toQtKey(key), QString());
            return true;
        }
        return false;
    }

    QPointer<TWinControl> self(this);
    if (virtualKey != 0) {
        int key = virtualKey;
        DoKeyDown(key, shift);
        if (!self || key == 0)
            return true;
        if (key != virtualKey) {
            resend(toQtKey(key), e->text());
            return true;
        }
    }
    const QString text = e->text();
    // Delete makes no character, whatever text the platform gives it.
    if (!text.isEmpty() && text[0] != QChar(0x7F)) {
        QChar c = text[0];
        DoKeyPress(c);
        if (!self || c.isNull())
            return true;
        if (c != text[0]) {
            resend(e->key(), QString(c));
            return true;
        }
    }
    if ((virtualKey == VK_RETURN || virtualKey == VK_ESCAPE) && !wantsKey(virtualKey)) {
        if (TForm* form = GetParentForm(this); form && form->DialogKey(virtualKey))
            return true;
    }
    return false;
}

void TWinControl::fireEnter()
{
    if (m_hasFocus)
        return;
    m_hasFocus = true;
    if (OnEnter)
        OnEnter(this);
}

void TWinControl::fireExit()
{
    if (!m_hasFocus)
        return;
    m_hasFocus = false;
    if (OnExit)
        OnExit(this);
}

bool TWinControl::filterEvent(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        if (!g_resendingKey)
            return handleKey(watched, static_cast<QKeyEvent*>(event));
        return false;
    // Switching windows takes the focus away and gives it back without an
    // exit and enter; a control focused while its window activates enters.
    case QEvent::FocusIn:
        if (TControl::FromWidget(QApplication::focusWidget()) == this)
            fireEnter();
        break;
    case QEvent::FocusOut: {
        if (static_cast<QFocusEvent*>(event)->reason() == Qt::ActiveWindowFocusReason)
            break;
        QWidget* now = QApplication::focusWidget();
        if (!now || TControl::FromWidget(now) != this)
            fireExit();
        break;
    }
    case QEvent::Resize:
        if (watched == ClientWidget() && watched != Widget())
            realignIfResized();
        break;
    default:
        break;
    }
    return TControl::filterEvent(watched, event);
}

} // namespace vcl
