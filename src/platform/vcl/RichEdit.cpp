#include "platform/vcl/RichEdit.h"

#include "platform/vcl/ClassBuilder.h"
#include "platform/vcl/CustomClasses.h"

#include <QRegularExpression>

namespace vcl {

const ClassInfo& TRichEdit::staticClassInfo()
{
    static const ClassInfo& info =
        ClassBuilder<TRichEdit>("TRichEdit", &customClassInfo(u"TCustomRichEdit"))
            .property("PlainText", &TRichEdit::PlainText, &TRichEdit::SetPlainText)
            .method("FindText",
                    "function FindText(const SearchStr: string; StartPos, Length: Integer; Options: TSearchTypes): "
                    "Integer",
                    [](TRichEdit& r, QVariantList& a) {
                        return QVariant(r.FindText(a.value(0).toString(), a.value(1).toInt(), a.value(2).toInt(),
                                                   a.value(3).toUInt()));
                    })
            .creatable()
            .build();
    return info;
}

TRichEdit::TRichEdit(TComponent* owner) : TMemo(owner) {}

int TRichEdit::FindText(const QString& searchStr, int startPos, int length, TSearchTypes options) const
{
    const QString text = Text();
    startPos = std::clamp(startPos, 0, int(text.size()));
    const QString range = text.mid(startPos, std::max(0, length));
    if (searchStr.isEmpty())
        return -1;
    QString pattern = QRegularExpression::escape(searchStr);
    if (inSet(options, stWholeWord))
        pattern = QStringLiteral("\\b") + pattern + QStringLiteral("\\b");
    QRegularExpression re(pattern, inSet(options, stMatchCase) ? QRegularExpression::NoPatternOption
                                                              : QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(range);
    return m.hasMatch() ? startPos + int(m.capturedStart()) : -1;
}

} // namespace vcl
