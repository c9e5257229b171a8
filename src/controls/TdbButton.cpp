#include "controls/TdbButton.h"

#include "controls/ButtonIcons.h"
#include "controls/ControlEnums.h"
#include "platform/vcl/ClassBuilder.h"

#include <QIcon>
#include <QPushButton>

namespace zentra::controls {

TdbButton::TdbButton(vcl::TComponent* owner) : vcl::TButton(owner)
{
}

void TdbButton::SetdbIconName(const QString& name)
{
    m_iconName = name;
    SetImageIndex(buttonIconIndex(name, ImageIndex()));
}

void TdbButton::applyIcon()
{
    if (Images()) {
        vcl::TButton::applyIcon();
        return;
    }
    const QPixmap picture = buttonIcon(ImageIndex());
    Button()->setIcon(picture.isNull() ? QIcon() : QIcon(picture));
}

const vcl::ClassInfo& TdbButton::staticClassInfo()
{
    registerControlEnums();
    using T = TdbButton;
    static const vcl::ClassInfo& info = vcl::ClassBuilder<T>("TdbButton", &vcl::TButton::staticClassInfo())
        .enumeration("dbActionType", "TActionDbType", &T::dbActionType, &T::SetdbActionType)
        ZENTRA_PROPERTY(T, dbListControls)
        ZENTRA_PROPERTY(T, dbListFields)
        ZENTRA_PROPERTY(T, dbListFieldsNames)
        ZENTRA_PROPERTY(T, dbListFooters)
        ZENTRA_PROPERTY(T, dbResultControl)
        ZENTRA_PROPERTY(T, dbGeneralTable)
        ZENTRA_PROPERTY(T, dbFormName)
        ZENTRA_PROPERTY(T, dbGeneralTableId)
        ZENTRA_PROPERTY(T, dbCustomOrderBy)
        ZENTRA_PROPERTY(T, dbSortField)
        ZENTRA_PROPERTY(T, dbSortAsc)
        ZENTRA_PROPERTY(T, dbParentTable)
        ZENTRA_PROPERTY(T, dbParentTableId)
        ZENTRA_PROPERTY(T, dbDoCloseForm)
        ZENTRA_PROPERTY(T, dbConfirmDelete)
        ZENTRA_PROPERTY(T, dbCloseFormAfterSave)
        ZENTRA_PROPERTY(T, dbCheckNotNull)
        ZENTRA_PROPERTY(T, dbDontResetID)
        ZENTRA_PROPERTY(T, dbSQL)
        ZENTRA_PROPERTY(T, dbReportFile)
        .enumeration("dbReportOpenIn", "TReportOpenIn", &T::dbReportOpenIn, &T::SetdbReportOpenIn)
        ZENTRA_PROPERTY(T, dbIconName)
        ZENTRA_PROPERTY(T, dbGetSqlStatement)
        ZENTRA_PROPERTY(T, dbFilter)
        ZENTRA_PROPERTY(T, TagString)
        ZENTRA_PROPERTY(T, dbOnClick)
        ZENTRA_PROPERTY(T, dbOnAfterClick)
        ZENTRA_PROPERTY(T, dbOnEnter)
        ZENTRA_PROPERTY(T, dbOnExit)
        ZENTRA_PROPERTY(T, dbOnKeyDown)
        ZENTRA_PROPERTY(T, dbOnKeyPress)
        ZENTRA_PROPERTY(T, dbOnKeyUp)
        ZENTRA_MOUSE_EVENT_PROPERTIES(T)
        .creatable()
        .build();
    return info;
}

} // namespace zentra::controls
