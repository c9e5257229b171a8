#include "controls/ImageControls.h"

#include "app/state/AppState.h"
#include "controls/ControlEnums.h"
#include "platform/vcl/ClassBuilder.h"
#include "platform/vcl/Graphics.h"

#include <QDir>

namespace zentra::controls {

TdbImage::TdbImage(vcl::TComponent* owner) : vcl::TImage(owner)
{
}

void TdbImage::SetdbFileName(const QString& fileName)
{
    m_fileName = fileName;
    QString path = fileName;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!path.isEmpty() && QDir::isRelativePath(path))
        path.prepend(appState().projectFolder);
    Picture()->LoadFromFile(path);
}

TdbImageDataBase::TdbImageDataBase(vcl::TComponent* owner) : vcl::TImage(owner)
{
}

const vcl::ClassInfo& TdbImage::staticClassInfo()
{
    using T = TdbImage;
    static const vcl::ClassInfo& info = vcl::ClassBuilder<T>("TdbImage", &vcl::TImage::staticClassInfo())
        ZENTRA_PROPERTY(T, dbFileName)
        ZENTRA_PROPERTY(T, TagString)
        ZENTRA_PROPERTY(T, dbOnClick)
        ZENTRA_PROPERTY(T, dbOnDoubleClick)
        ZENTRA_MOUSE_EVENT_PROPERTIES(T)
        .creatable()
        .build();
    return info;
}

const vcl::ClassInfo& TdbImageDataBase::staticClassInfo()
{
    registerControlEnums();
    using T = TdbImageDataBase;
    static const vcl::ClassInfo& info =
        vcl::ClassBuilder<T>("TdbImageDataBase", &vcl::TImage::staticClassInfo())
        ZENTRA_PROPERTY(T, dbTable)
        ZENTRA_PROPERTY(T, dbField)
        ZENTRA_PROPERTY(T, dbCopyTo)
        ZENTRA_PROPERTY(T, dbFileName)
        .enumeration("dbType", "TTypeFileDatabase", &T::dbType, &T::SetdbType)
        ZENTRA_PROPERTY(T, dbShowButtons)
        ZENTRA_PROPERTY(T, EnablePreview)
        ZENTRA_PROPERTY(T, TagString)
        ZENTRA_PROPERTY(T, dbOnClick)
        ZENTRA_PROPERTY(T, dbOnDoubleClick)
        ZENTRA_MOUSE_EVENT_PROPERTIES(T)
        .creatable()
        .build();
    return info;
}

} // namespace zentra::controls
