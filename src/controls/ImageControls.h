#pragma once
// Pictures: one from a project file, one kept in (or linked from) a column.
#include "controls/DbMembers.h"
#include "controls/FileControls.h"
#include "platform/vcl/Image.h"

namespace zentra::controls {

class TdbImage : public vcl::TImage {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TdbImage(vcl::TComponent* owner);
    QString dbFileName() const { return m_fileName; }
    // Shows the picture of that project file ("\" separators allowed);
    // a name that reads no picture leaves the image empty.
    void SetdbFileName(const QString& fileName);
    ZENTRA_TEXT_MEMBER(TagString)
    ZENTRA_TEXT_MEMBER(dbOnClick)
    ZENTRA_TEXT_MEMBER(dbOnDoubleClick)
    ZENTRA_MOUSE_EVENT_MEMBERS
private:
    QString m_fileName;
};

class TdbImageDataBase : public vcl::TImage {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TdbImageDataBase(vcl::TComponent* owner);
    ZENTRA_TEXT_MEMBER(dbTable)
    ZENTRA_TEXT_MEMBER(dbField)
    ZENTRA_TEXT_MEMBER(dbCopyTo)
    ZENTRA_TEXT_MEMBER(dbFileName)
    ZENTRA_VALUE_MEMBER(bool, dbShowButtons, true)
    ZENTRA_VALUE_MEMBER(bool, EnablePreview, true)
    ZENTRA_TEXT_MEMBER(TagString)
    ZENTRA_TEXT_MEMBER(dbOnClick)
    ZENTRA_TEXT_MEMBER(dbOnDoubleClick)
    ZENTRA_MOUSE_EVENT_MEMBERS
public:
    TTypeFileDatabase dbType() const { return m_type; }
    void SetdbType(TTypeFileDatabase type) { m_type = type; }

private:
    TTypeFileDatabase m_type = tflStore;
};

} // namespace zentra::controls
