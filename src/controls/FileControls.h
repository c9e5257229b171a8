#pragma once
// A file kept in (or linked from) a column, shown as an edit with an open
// button on the left and a clear button on the right.
#include "controls/DbMembers.h"
#include "platform/vcl/Edit.h"

namespace zentra::controls {

// How a picture or file control keeps its file.
enum TTypeFileDatabase { tflStore, tflLinkFile, tflLinkFolder };

class TdbFileToDatabase : public vcl::TEdit {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TdbFileToDatabase(vcl::TComponent* owner);
    ZENTRA_TEXT_MEMBER(dbTable)
    ZENTRA_TEXT_MEMBER(dbField)
    ZENTRA_TEXT_MEMBER(dbCopyTo)
    ZENTRA_TEXT_MEMBER(dbFileName)
    ZENTRA_TEXT_MEMBER(TagString)
    ZENTRA_TEXT_MEMBER(dbOnChange)
    ZENTRA_TEXT_MEMBER(dbOnClick)
    ZENTRA_TEXT_MEMBER(dbOnDoubleClick)
    ZENTRA_TEXT_MEMBER(dbOnEnter)
    ZENTRA_TEXT_MEMBER(dbOnExit)
    ZENTRA_TEXT_MEMBER(dbOnKeyDown)
    ZENTRA_TEXT_MEMBER(dbOnKeyPress)
    ZENTRA_TEXT_MEMBER(dbOnKeyUp)
    ZENTRA_TEXT_MEMBER(dbOnLeftButtonClick)
    ZENTRA_MOUSE_EVENT_MEMBERS
    ZENTRA_TEXT_MEMBER(dbOnRightButtonClick)
public:
    TTypeFileDatabase dbType() const { return m_type; }
    void SetdbType(TTypeFileDatabase type) { m_type = type; }

    vcl::TNotifyEvent OnLeftButtonClick;
    vcl::TNotifyEvent OnRightButtonClick;

private:
    TTypeFileDatabase m_type = tflStore;
};

} // namespace zentra::controls
