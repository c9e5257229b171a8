#include "controls/FileControls.h"

#include "controls/ControlEnums.h"
#include "platform/vcl/ClassBuilder.h"

#include <QAction>
#include <QLineEdit>
#include <QStyle>

namespace zentra::controls {

TdbFileToDatabase::TdbFileToDatabase(vcl::TComponent* owner) : vcl::TEdit(owner)
{
    auto* edit = qobject_cast<QLineEdit*>(Widget());
    const QStyle* style = edit->style();
    QAction* open = edit->addAction(style->standardIcon(QStyle::SP_DirOpenIcon), QLineEdit::LeadingPosition);
    QAction* clear = edit->addAction(style->standardIcon(QStyle::SP_DialogDiscardButton), QLineEdit::TrailingPosition);
    QObject::connect(open, &QAction::triggered, this, [this] {
        if (OnLeftButtonClick)
            OnLeftButtonClick(this);
    });
    QObject::connect(clear, &QAction::triggered, this, [this] {
        if (OnRightButtonClick)
            OnRightButtonClick(this);
    });
    SetReadOnly(true);
    SetShowHint(true);
}

const vcl::ClassInfo& TdbFileToDatabase::staticClassInfo()
{
    registerControlEnums();
    using T = TdbFileToDatabase;
    static const vcl::ClassInfo& info =
        vcl::ClassBuilder<T>("TdbFileToDatabase", &vcl::TEdit::staticClassInfo())
        ZENTRA_PROPERTY(T, dbTable)
        ZENTRA_PROPERTY(T, dbField)
        ZENTRA_PROPERTY(T, dbCopyTo)
        ZENTRA_PROPERTY(T, dbFileName)
        .enumeration("dbType", "TTypeFileDatabase", &T::dbType, &T::SetdbType)
        ZENTRA_PROPERTY(T, TagString)
        ZENTRA_PROPERTY(T, dbOnChange)
        ZENTRA_PROPERTY(T, dbOnClick)
        ZENTRA_PROPERTY(T, dbOnDoubleClick)
        ZENTRA_PROPERTY(T, dbOnEnter)
        ZENTRA_PROPERTY(T, dbOnExit)
        ZENTRA_PROPERTY(T, dbOnKeyDown)
        ZENTRA_PROPERTY(T, dbOnKeyPress)
        ZENTRA_PROPERTY(T, dbOnKeyUp)
        ZENTRA_PROPERTY(T, dbOnLeftButtonClick)
        ZENTRA_MOUSE_EVENT_PROPERTIES(T)
        ZENTRA_PROPERTY(T, dbOnRightButtonClick)
        .event("OnLeftButtonClick", &T::OnLeftButtonClick)
        .event("OnRightButtonClick", &T::OnRightButtonClick)
        .creatable()
        .build();
    return info;
}

} // namespace zentra::controls
