#pragma once
// The multi-line text bound to a column; Ctrl+A selects all of it.
#include "controls/DbMembers.h"
#include "platform/vcl/Memo.h"

namespace zentra::controls {

class TdbMemo : public vcl::TMemo {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TdbMemo(vcl::TComponent* owner);

    ZENTRA_TEXT_MEMBER(dbTable)
    ZENTRA_TEXT_MEMBER(dbField)
    ZENTRA_TEXT_MEMBER(dbDefaultValue)
    ZENTRA_TEXT_MEMBER(TagString)
    ZENTRA_EDIT_EVENT_MEMBERS
public:
    // NULL when empty, else the whole text quoted, lines joined by CR LF.
    QString sqlValue() const;

protected:
    bool filterEvent(QObject* watched, QEvent* event) override;
};

} // namespace zentra::controls
