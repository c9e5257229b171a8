#include "controls/TdbMemo.h"

#include "app/state/AppState.h"
#include "controls/SqlLiteral.h"
#include "platform/vcl/ClassBuilder.h"

#include <QKeyEvent>
#include <QRegularExpression>

namespace zentra::controls {

TdbMemo::TdbMemo(vcl::TComponent* owner) : vcl::TMemo(owner)
{
}

QString TdbMemo::sqlValue() const
{
    QString text = Text();
    if (text.isEmpty())
        return QStringLiteral("NULL");
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    text.replace(lineBreak, QStringLiteral("\r\n"));
    return quotedSqlText(text, appState().isMySQL);
}

bool TdbMemo::filterEvent(QObject* watched, QEvent* event)
{
    const bool handled = vcl::TMemo::filterEvent(watched, event);
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_A && (key->modifiers() & Qt::ControlModifier))
            SelectAll();
    }
    return handled;
}

const vcl::ClassInfo& TdbMemo::staticClassInfo()
{
    using T = TdbMemo;
    static const vcl::ClassInfo& info = vcl::ClassBuilder<T>("TdbMemo", &vcl::TMemo::staticClassInfo())
        ZENTRA_PROPERTY(T, dbTable)
        ZENTRA_PROPERTY(T, dbField)
        ZENTRA_PROPERTY(T, dbDefaultValue)
        ZENTRA_PROPERTY(T, TagString)
        .readOnly("sqlValue", &T::sqlValue)
        ZENTRA_EDIT_EVENT_PROPERTIES(T)
        .creatable()
        .build();
    return info;
}

} // namespace zentra::controls
