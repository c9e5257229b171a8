#include "platform/vcl/HotKey.h"

#include "platform/vcl/ClassBuilder.h"
#include "platform/vcl/Keys.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace vcl {

const ClassInfo& THotKey::staticClassInfo()
{
    static const ClassInfo& info = ClassBuilder<THotKey>("THotKey", &TWinControl::staticClassInfo())
                                       .property("HotKey", &THotKey::HotKey, &THotKey::SetHotKey)
                                       .event("OnChange", &THotKey::OnChange)
                                       .creatable()
                                       .build();
    return info;
}

THotKey::THotKey(TComponent* owner) : TWinControl(owner, new QLineEdit)
{
    Box()->setReadOnly(true);
    Box()->setText(tr("None"));
    SetWidth(121);
    SetHeight(21);
}

QLineEdit* THotKey::Box() const
{
    return static_cast<QLineEdit*>(Widget());
}

void THotKey::SetHotKey(TShortCut hotKey)
{
    m_hotKey = hotKey;
    const QString text = ShortCutToText(hotKey);
    Box()->setText(text.isEmpty() ? tr("None") : text);
}

bool THotKey::filterEvent(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return TWinControl::filterEvent(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers modifiers = key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    switch (key->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        if (modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier)
            return TWinControl::filterEvent(watched, event);
        break;
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
        return true;
    default:
        break;
    }
    const bool clears = modifiers == Qt::NoModifier && (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete);
    const int virtualKey = toVirtualKey(key->key());
    const TShortCut taken = clears ? 0 : ShortCut(virtualKey, toShiftState(modifiers));
    if (!clears && virtualKey == 0)
        return true;
    if (taken != m_hotKey) {
        SetHotKey(taken);
        if (OnChange)
            OnChange(this);
    }
    return true;
}

} // namespace vcl
