#include "platform/vcl/Edit.h"

#include "platform/vcl/ClassBuilder.h"
#include "platform/vcl/CustomClasses.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTimer>

#include <algorithm>
#include <limits>

namespace vcl {

namespace {
constexpr int kNoLimit = std::numeric_limits<int>::max();
}

const ClassInfo& TEdit::staticClassInfo()
{
    static const ClassInfo& info =
        ClassBuilder<TEdit>("TEdit", &customClassInfo(u"TCustomEdit"))
            .enumeration("Alignment", "TAlignment", &TEdit::Alignment, &TEdit::SetAlignment)
            .property("AutoSelect", &TEdit::AutoSelect, &TEdit::SetAutoSelect)
            .property("AutoSize", &TEdit::AutoSize, &TEdit::SetAutoSize)
            .enumeration("BorderStyle", "TBorderStyle", &TEdit::BorderStyle, &TEdit::SetBorderStyle)
            .enumeration("CharCase", "TEditCharCase", &TEdit::CharCase, &TEdit::SetCharCase)
            .property("MaxLength", &TEdit::MaxLength, &TEdit::SetMaxLength)
            .property("NumbersOnly", &TEdit::NumbersOnly, &TEdit::SetNumbersOnly)
            .property("PasswordChar", &TEdit::PasswordChar, &TEdit::SetPasswordChar)
            .property("ReadOnly", &TEdit::ReadOnly, &TEdit::SetReadOnly)
            .property("Text", &TEdit::Text, &TEdit::SetText)
            .property("TextHint", &TEdit::TextHint, &TEdit::SetTextHint)
            .property("Modified", &TEdit::Modified, &TEdit::SetModified)
            .property("SelStart", &TEdit::SelStart, &TEdit::SetSelStart)
            .property("SelLength", &TEdit::SelLength, &TEdit::SetSelLength)
            .property("SelText", &TEdit::SelText, &TEdit::SetSelText)
            .method("Clear", "procedure Clear", [](TEdit& e, QVariantList&) { e.Clear(); return QVariant(); })
            .method("SelectAll", "procedure SelectAll",
                    [](TEdit& e, QVariantList&) { e.SelectAll(); return QVariant(); })
            .method("CopyToClipboard", "procedure CopyToClipboard",
                    [](TEdit& e, QVariantList&) { e.CopyToClipboard(); return QVariant(); })
            .method("CutToClipboard", "procedure CutToClipboard",
                    [](TEdit& e, QVariantList&) { e.CutToClipboard(); return QVariant(); })
            .method("PasteFromClipboard", "procedure PasteFromClipboard",
                    [](TEdit& e, QVariantList&) { e.PasteFromClipboard(); return QVariant(); })
            .method("GetTextLen", "function GetTextLen: Integer",
                    [](TEdit& e, QVariantList&) { return QVariant(e.GetTextLen()); })
            .event("OnChange", &TEdit::OnChange)
            .creatable()
            .build();
    return info;
}

TEdit::TEdit(TComponent* owner) : TEdit(owner, new QLineEdit) {}

TEdit::TEdit(TComponent* owner, QLineEdit* widget) : TWinControl(owner, widget)
{
    makeInputControl();
    widget->setMaxLength(kNoLimit);
    SetColor(clWindow);
    QObject::connect(widget, &QLineEdit::textChanged, this, [this] { Change(); });
    QObject::connect(widget, &QLineEdit::textEdited, this, [this](const QString& text) {
        applyMaxLength(text.size());
        const QString cased = applyCase(text);
        if (cased != text) {
            const int pos = LineEdit()->cursorPosition();
            LineEdit()->setText(cased);
            LineEdit()->setCursorPosition(pos);
        }
    });
    SetBounds(0, 0, 121, 21);
    adjustHeight();
}

QLineEdit* TEdit::LineEdit() const
{
    return static_cast<QLineEdit*>(Widget());
}

void TEdit::Change()
{
    if (OnChange)
        OnChange(this);
}

QString TEdit::Text() const
{
    return LineEdit() ? LineEdit()->text() : QString();
}

void TEdit::SetText(const QString& text)
{
    if (!LineEdit())
        return;
    applyMaxLength(text.size());
    LineEdit()->setText(applyCase(text));
}

QString TEdit::applyCase(const QString& text) const
{
    switch (m_charCase) {
    case ecUpperCase: return text.toUpper();
    case ecLowerCase: return text.toLower();
    default: return text;
    }
}

void TEdit::SetMaxLength(int length)
{
    m_maxLength = std::max(0, length);
    applyMaxLength(Text().size());
}

// The widget takes no more typing than MaxLength allows (0: no limit at all,
// where Qt's default would stop at 32767), but never cuts a text already there
// or set by the program: a save refuses such a text with a message instead.
void TEdit::applyMaxLength(qsizetype textLength)
{
    if (LineEdit())
        LineEdit()->setMaxLength(m_maxLength > 0 ? int(std::max<qsizetype>(m_maxLength, textLength)) : kNoLimit);
}

bool TEdit::ReadOnly() const
{
    return LineEdit() && LineEdit()->isReadOnly();
}

void TEdit::SetReadOnly(bool v)
{
    if (LineEdit())
        LineEdit()->setReadOnly(v);
}

void TEdit::SetPasswordChar(const QString& c)
{
    m_passwordChar = c.isEmpty() ? QChar() : c[0];
    if (LineEdit())
        LineEdit()->setEchoMode(m_passwordChar.isNull() ? QLineEdit::Normal : QLineEdit::Password);
}

void TEdit::SetCharCase(TEditCharCase c)
{
    m_charCase = c;
    SetText(Text());
}

void TEdit::SetAutoSize(bool v)
{
    m_autoSize = v;
    adjustHeight();
}

void TEdit::adjustHeight()
{
    if (m_autoSize && LineEdit())
        SetHeight(LineEdit()->sizeHint().height());
}

void TEdit::applyFont()
{
    TWinControl::applyFont();
    adjustHeight();
}

QString TEdit::TextHint() const
{
    return LineEdit() ? LineEdit()->placeholderText() : QString();
}

void TEdit::SetTextHint(const QString& hint)
{
    if (LineEdit())
        LineEdit()->setPlaceholderText(hint);
}

void TEdit::SetAlignment(TAlignment a)
{
    m_alignment = a;
    if (LineEdit())
        LineEdit()->setAlignment((a == taRightJustify ? Qt::AlignRight
                                  : a == taCenter     ? Qt::AlignHCenter
                                                      : Qt::AlignLeft)
                                 | Qt::AlignVCenter);
}

void TEdit::SetNumbersOnly(bool v)
{
    m_numbersOnly = v;
    if (!LineEdit())
        return;
    delete LineEdit()->validator();
    LineEdit()->setValidator(
        v ? new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), LineEdit()) : nullptr);
}

void TEdit::SetBorderStyle(TFormBorderStyle style)
{
    m_borderStyle = style == bsNone ? bsNone : bsSingle;
    if (LineEdit())
        LineEdit()->setFrame(m_borderStyle == bsSingle);
}

bool TEdit::Modified() const
{
    return LineEdit() && LineEdit()->isModified();
}

void TEdit::SetModified(bool v)
{
    if (LineEdit())
        LineEdit()->setModified(v);
}

int TEdit::SelStart() const
{
    if (!LineEdit())
        return 0;
    return LineEdit()->hasSelectedText() ? LineEdit()->selectionStart() : LineEdit()->cursorPosition();
}

void TEdit::SetSelStart(int v)
{
    if (LineEdit())
        LineEdit()->setCursorPosition(v);
}

int TEdit::SelLength() const
{
    return LineEdit() ? int(LineEdit()->selectedText().size()) : 0;
}

void TEdit::SetSelLength(int v)
{
    if (LineEdit())
        LineEdit()->setSelection(SelStart(), v);
}

QString TEdit::SelText() const
{
    return LineEdit() ? LineEdit()->selectedText() : QString();
}

void TEdit::SetSelText(const QString& text)
{
    if (LineEdit())
        LineEdit()->insert(text);
}

void TEdit::SelectAll()
{
    if (LineEdit())
        LineEdit()->selectAll();
}

void TEdit::CopyToClipboard()
{
    if (LineEdit())
        LineEdit()->copy();
}

void TEdit::CutToClipboard()
{
    if (LineEdit())
        LineEdit()->cut();
}

void TEdit::PasteFromClipboard()
{
    if (LineEdit())
        LineEdit()->paste();
}

bool TEdit::filterEvent(QObject* watched, QEvent* event)
{
    // AutoSelect selects the whole text whenever the focus comes other than
    // by a mouse click (Qt itself does it only for Tab); without AutoSelect
    // just the caret is placed.
    if (event->type() == QEvent::FocusIn && watched == Widget()) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        QPointer<QLineEdit> edit = LineEdit();
        const bool select = m_autoSelect && reason != Qt::MouseFocusReason;
        QTimer::singleShot(0, this, [edit, select] {
            if (edit && select && edit->inputMask().isEmpty())
                edit->selectAll();
            else if (edit && !select)
                edit->deselect();
        });
    }
    return TWinControl::filterEvent(watched, event);
}

const ClassInfo& TMaskEdit::staticClassInfo()
{
    static const ClassInfo& info = ClassBuilder<TMaskEdit>("TMaskEdit", &customClassInfo(u"TCustomMaskEdit"))
                                       .property("EditMask", &TMaskEdit::EditMask, &TMaskEdit::SetEditMask)
                                       .readOnly("EditText", &TMaskEdit::EditText)
                                       .creatable()
                                       .build();
    return info;
}

TMaskEdit::TMaskEdit(TComponent* owner) : TEdit(owner) {}

TMaskEdit::TMaskEdit(TComponent* owner, QLineEdit* widget) : TEdit(owner, widget) {}

void TMaskEdit::SetEditMask(const QString& mask)
{
    m_editMask = mask;
    if (LineEdit())
        LineEdit()->setInputMask(toInputMask(mask));
}

QString TMaskEdit::EditText() const
{
    return LineEdit() ? LineEdit()->displayText() : QString();
}

QString TMaskEdit::toInputMask(const QString& editMask)
{
    if (editMask.isEmpty())
        return {};
    const QStringList parts = editMask.split(QLatin1Char(';'));
    const QString mask = parts[0];
    const QChar blank = parts.size() > 2 && !parts[2].isEmpty() ? parts[2][0] : QChar(u'_');
    QString out;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask[i];
        switch (c.unicode()) {
        case u'0': out += u'9'; break;
        case u'9': out += u'0'; break;
        case u'#': out += u'#'; break;
        case u'L': out += u'A'; break;
        case u'l': out += u'a'; break;
        case u'A': out += u'N'; break;
        case u'a': out += u'n'; break;
        case u'C': out += u'X'; break;
        case u'c': out += u'x'; break;
        case u'>': out += u'>'; break;
        case u'<':
            if (i + 1 < mask.size() && mask[i + 1] == u'>') {
                out += u'!';
                ++i;
            } else {
                out += u'<';
            }
            break;
        case u'!': break; // leading blanks are not kept apart here
        case u'\\':
            if (i + 1 < mask.size()) {
                out += u'\\';
                out += mask[++i];
            }
            break;
        default:
            // Every other character is a literal; escape those Qt reads as mask characters.
            if (QStringLiteral("AaNnXx90Dd#HhBb><!\\[]{}").contains(c))
                out += u'\\';
            out += c;
            break;
        }
    }
    return out + QLatin1Char(';') + blank;
}

} // namespace vcl
