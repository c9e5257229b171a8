#pragma once
// TRichEdit: a multi-line editor with the members scripts use of a rich text
// editor. It holds plain text (formatting in loaded files is not kept);
// FindText searches it.
#include "platform/vcl/Memo.h"

namespace vcl {

class TRichEdit : public TMemo {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TRichEdit(TComponent* owner);

    bool PlainText() const { return m_plainText; }
    void SetPlainText(bool v) { m_plainText = v; }
    // Position (from 0) of SearchStr within Length characters from StartPos, or -1.
    int FindText(const QString& searchStr, int startPos, int length, TSearchTypes options) const;

private:
    bool m_plainText = false;
};

} // namespace vcl
