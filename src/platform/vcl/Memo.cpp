#include "platform/vcl/Memo.h"

#include "platform/vcl/ClassBuilder.h"
#include "platform/vcl/CustomClasses.h"
#include "platform/vcl/Keys.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextBlock>

namespace vcl {

const ClassInfo& TMemo::staticClassInfo()
{
    static const ClassInfo& info =
        ClassBuilder<TMemo>("TMemo", &customClassInfo(u"TCustomMemo"))
            .enumeration("Alignment", "TAlignment", &TMemo::Alignment, &TMemo::SetAlignment)
            .enumeration("BorderStyle", "TBorderStyle", &TMemo::BorderStyle, &TMemo::SetBorderStyle)
            .enumeration("CharCase", "TEditCharCase", &TMemo::CharCase, &TMemo::SetCharCase)
            .property("HideSelection", &TMemo::HideSelection, &TMemo::SetHideSelection)
            .strings("Lines", &TMemo::Lines)
            .property("MaxLength", &TMemo::MaxLength, &TMemo::SetMaxLength)
            .property("ReadOnly", &TMemo::ReadOnly, &TMemo::SetReadOnly)
            .enumeration("ScrollBars", "TScrollStyle", &TMemo::ScrollBars, &TMemo::SetScrollBars)
            .property("WantReturns", &TMemo::WantReturns, &TMemo::SetWantReturns)
            .property("WantTabs", &TMemo::WantTabs, &TMemo::SetWantTabs)
            .property("WordWrap", &TMemo::WordWrap, &TMemo::SetWordWrap)
            .property("Text", &TMemo::Text, &TMemo::SetText)
            .property("SelStart", &TMemo::SelStart, &TMemo::SetSelStart)
            .property("SelLength", &TMemo::SelLength, &TMemo::SetSelLength)
            .property("SelText", &TMemo::SelText, &TMemo::SetSelText)
            .readOnly("CaretPosX", &TMemo::CaretPosX)
            .readOnly("CaretPosY", &TMemo::CaretPosY)
            .method("Clear", "procedure Clear", [](TMemo& m, QVariantList&) { m.Clear(); return QVariant(); })
            .method("SelectAll", "procedure SelectAll",
                    [](TMemo& m, QVariantList&) { m.SelectAll(); return QVariant(); })
            .method("CopyToClipboard", "procedure CopyToClipboard",
                    [](TMemo& m, QVariantList&) { m.CopyToClipboard(); return QVariant(); })
            .method("CutToClipboard", "procedure CutToClipboard",
                    [](TMemo& m, QVariantList&) { m.CutToClipboard(); return QVariant(); })
            .method("PasteFromClipboard", "procedure PasteFromClipboard",
                    [](TMemo& m, QVariantList&) { m.PasteFromClipboard(); return QVariant(); })
            .method("GetTextLen", "function GetTextLen: Integer",
                    [](TMemo& m, QVariantList&) { return QVariant(m.GetTextLen()); })
            .event("OnChange", &TMemo::OnChange)
            .creatable()
            .build();
    return info;
}

TMemo::TMemo(TComponent* owner) : TMemo(owner, makeTextEditor<QPlainTextEdit>()) {}

TMemo::TMemo(TComponent* owner, std::unique_ptr<TextEditor> editor)
    : TWinControl(owner, editor->widget()), m_editor(std::move(editor))
{
    makeInputControl();
    m_lines = std::make_unique<MemoStrings>(Editor());
    SetColor(clWindow);
    Editor()->setTabChangesFocus(true);
    SetScrollBars(ssNone);
    Editor()->onTextChanged(this, [this] { textChanged(); });
    SetBounds(0, 0, 185, 89);
}

TMemo::~TMemo() = default;

TextEditor* TMemo::Editor() const
{
    return Widget() ? m_editor.get() : nullptr;
}

// Enforces MaxLength and CharCase on whatever changed the text, then runs OnChange.
void TMemo::textChanged()
{
    if (m_adjusting)
        return;
    applyTextRules();
    fitWrapMode(Editor()->toPlainText());
    if (OnChange)
        OnChange(this);
}

// Cuts and cases the text as MaxLength and CharCase say; true when that changed it.
bool TMemo::applyTextRules()
{
    TextEditor* e = Editor();
    QString text = e->toPlainText();
    QString fixed = text;
    if (m_charCase == ecUpperCase)
        fixed = fixed.toUpper();
    else if (m_charCase == ecLowerCase)
        fixed = fixed.toLower();
    const bool tooLong = m_maxLength > 0 && fixed.size() > m_maxLength;
    if (tooLong)
        fixed.truncate(m_maxLength);
    if (fixed == text)
        return false;
    m_adjusting = true;
    if (tooLong && fixed == text.left(m_maxLength)) {
        // Only cut: the rest of the text keeps its formatting.
        QTextCursor tail(e->document());
        tail.setPosition(m_maxLength);
        tail.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        tail.removeSelectedText();
        m_adjusting = false;
        return true;
    }
    const int pos = std::min(e->textCursor().position(), int(fixed.size()));
    e->setPlainText(fixed);
    QTextCursor c = e->textCursor();
    c.setPosition(pos);
    e->setTextCursor(c);
    m_adjusting = false;
    return true;
}

QString TMemo::Text() const
{
    return Editor() ? Editor()->toPlainText() : QString();
}

void TMemo::SetText(const QString& text)
{
    if (!Editor())
        return;
    QString plain = text;
    plain.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // The same text again is no change: a change procedure that writes the
    // text back (trimmed, say) must not raise its own event without end.
    if (plain == Editor()->toPlainText())
        return;
    fitWrapMode(plain);
    Editor()->setPlainText(plain);
}

bool TMemo::ReadOnly() const
{
    return Editor() && Editor()->isReadOnly();
}

void TMemo::SetReadOnly(bool v)
{
    if (Editor())
        Editor()->setReadOnly(v);
}

void TMemo::SetMaxLength(int v)
{
    m_maxLength = std::max(0, v);
    if (applyTextRules() && OnChange)
        OnChange(this);
}

void TMemo::SetCharCase(TEditCharCase c)
{
    m_charCase = c;
    if (applyTextRules() && OnChange)
        OnChange(this);
}

void TMemo::SetScrollBars(TScrollStyle s)
{
    m_scrollBars = s;
    if (!Editor())
        return;
    const bool h = s == ssHorizontal || s == ssBoth;
    const bool v = s == ssVertical || s == ssBoth;
    Editor()->widget()->setHorizontalScrollBarPolicy(h ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    Editor()->widget()->setVerticalScrollBarPolicy(v ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

void TMemo::SetWordWrap(bool v)
{
    m_wordWrap = v;
    if (Editor())
        Editor()->setWrapsToWidth(v);
}

// Qt's wrapping at word boundaries takes time growing with the square of a
// word's length: one long line without blanks (data pasted from elsewhere)
// froze the program for minutes. Such a text wraps anywhere, in linear time.
bool hasOverlongWord(const QString& text)
{
    constexpr int kLongestWord = 1000;
    int run = 0;
    for (const QChar c : text) {
        run = c.isSpace() ? 0 : run + 1;
        if (run > kLongestWord)
            return true;
    }
    return false;
}

void TMemo::fitWrapMode(const QString& text)
{
    Editor()->setWordWrapMode(hasOverlongWord(text) ? QTextOption::WrapAnywhere
                                                    : QTextOption::WrapAtWordBoundaryOrAnywhere);
}

void TMemo::SetWantTabs(bool v)
{
    m_wantTabs = v;
    if (Editor())
        Editor()->setTabChangesFocus(!v);
}

void TMemo::SetAlignment(TAlignment a)
{
    m_alignment = a;
    if (!Editor())
        return;
    QTextOption option = Editor()->document()->defaultTextOption();
    option.setAlignment(a == taRightJustify ? Qt::AlignRight : a == taCenter ? Qt::AlignHCenter : Qt::AlignLeft);
    Editor()->document()->setDefaultTextOption(option);
}

void TMemo::SetBorderStyle(TFormBorderStyle style)
{
    m_borderStyle = style == bsNone ? bsNone : bsSingle;
    if (Editor())
        Editor()->widget()->setFrameShape(m_borderStyle == bsNone ? QFrame::NoFrame : QFrame::StyledPanel);
}

int TMemo::SelStart() const
{
    return Editor() ? Editor()->textCursor().selectionStart() : 0;
}

void TMemo::SetSelStart(int v)
{
    if (!Editor())
        return;
    QTextCursor c = Editor()->textCursor();
    c.setPosition(std::clamp(v, 0, GetTextLen()));
    Editor()->setTextCursor(c);
}

int TMemo::SelLength() const
{
    if (!Editor())
        return 0;
    const QTextCursor c = Editor()->textCursor();
    return c.selectionEnd() - c.selectionStart();
}

void TMemo::SetSelLength(int v)
{
    if (!Editor())
        return;
    QTextCursor c = Editor()->textCursor();
    const int start = c.selectionStart();
    c.setPosition(start);
    c.setPosition(std::clamp(start + v, 0, GetTextLen()), QTextCursor::KeepAnchor);
    Editor()->setTextCursor(c);
}

QString TMemo::SelText() const
{
    if (!Editor())
        return {};
    QString s = Editor()->textCursor().selectedText();
    return s.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
}

void TMemo::SetSelText(const QString& text)
{
    if (Editor())
        Editor()->textCursor().insertText(text);
}

int TMemo::CaretPosX() const
{
    return Editor() ? Editor()->textCursor().positionInBlock() : 0;
}

int TMemo::CaretPosY() const
{
    return Editor() ? Editor()->textCursor().blockNumber() : 0;
}

void TMemo::Clear()
{
    if (Editor())
        Editor()->clear();
}

void TMemo::SelectAll()
{
    if (Editor())
        Editor()->selectAll();
}

void TMemo::CopyToClipboard()
{
    if (Editor())
        Editor()->copy();
}

void TMemo::CutToClipboard()
{
    if (Editor())
        Editor()->cut();
}

void TMemo::PasteFromClipboard()
{
    if (Editor())
        Editor()->paste();
}

bool TMemo::wantsKey(int virtualKey) const
{
    return virtualKey == VK_RETURN && m_wantReturns;
}

bool TMemo::filterEvent(QObject* watched, QEvent* event)
{
    if (TWinControl::filterEvent(watched, event))
        return true;
    // Without WantReturns, Return is left to the form and adds no line.
    if (event->type() == QEvent::KeyPress && !m_wantReturns) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        return key == Qt::Key_Return || key == Qt::Key_Enter;
    }
    return false;
}

} // namespace vcl
