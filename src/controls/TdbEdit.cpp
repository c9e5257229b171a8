/*
 * Keeps a column-bound edit's text and its number value in step. The setters store prefix, suffix,
 * decimals, grouping and separator in m_format and call Reformat, which rewrites the text only in
 * currency mode. filterEvent swaps the text between the formatted and bare number on focus
 * changes. Key presses and pastes are vetted by number helpers whenever currency or NumbersOnly is
 * on. sqlValue picks NULL, a number with '.' or quoted text. UpdateLinkLook and OpenLink treat an
 * http or https text as a web link.
 */
#include "controls/TdbEdit.h"

#include "app/state/AppState.h"
#include "controls/EditMask.h"
#include "controls/SqlLiteral.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/vcl/ClassBuilder.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QUrl>

namespace zentra::controls {

TdbEdit::TdbEdit(vcl::TComponent* owner) : vcl::TMaskEdit(owner)
{
    // The separator starts as the process-wide one; SetDecimalSeparator changes both together
    // afterwards.
    m_format.decimalSeparator = QChar(rtl::formatSettings().DecimalSeparator);
    SetParentFont(true);
    Reformat();
}

void TdbEdit::SetdbCurrency(bool on)
{
    m_currency = on;
    // Reformat acts only while currency is on, so turning it off leaves the already formatted text
    // in place.
    SetAlignment(on ? vcl::taRightJustify : vcl::taLeftJustify);
    Reformat();
}

void TdbEdit::SetdbAccuracy(int digits)
{
    m_format.accuracy = digits;
    Reformat();
}

void TdbEdit::SetdbPrefix(const QString& prefix)
{
    // An unchanged prefix returns early and skips the rewrite of the text.
    if (prefix == m_format.prefix)
        return;
    m_format.prefix = prefix;
    Reformat();
}

void TdbEdit::SetdbSuffix(const QString& suffix)
{
    if (suffix == m_format.suffix)
        return;
    m_format.suffix = suffix;
    Reformat();
}

void TdbEdit::SetdbThousandSeparator(bool on)
{
    m_format.thousandSeparator = on;
    Reformat();
}

void TdbEdit::SetDecimalSeparator(const QString& separator)
{
    // Ignored outside currency mode and for anything but a single "," or "." that differs from the
    // current separator.
    if (!m_currency || separator.size() != 1)
        return;
    const QChar newSeparator = separator[0];
    if (newSeparator == m_format.decimalSeparator
        || (newSeparator != QLatin1Char(',') && newSeparator != QLatin1Char('.')))
        return;
    // Value() still parses with the old separator here, so the order matters. With old "," and new
    // ".", a value of 1234.5 is written with the process separator, then that character is swapped
    // to "." before m_format and the global setting change.
    QString text = generalNumberText(Value(), QChar(rtl::formatSettings().DecimalSeparator));
    const qsizetype old = text.indexOf(m_format.decimalSeparator);
    if (old >= 0)
        text[old] = newSeparator;
    SetText(text);
    m_format.decimalSeparator = newSeparator;
    // Every later conversion in the process reads numbers with the new separator.
    rtl::formatSettings().DecimalSeparator = newSeparator.unicode();
    // Runs after both separators are updated, so Value() inside Reformat reads the text with the
    // new one.
    Reformat();
}

namespace {
// A mask saves its literals with the text unless its second part is "0".
bool savesLiterals(const QString& mask)
{
    // Example: "!99/99;0;_" splits so parts[1] is "0", giving false; a bare "99/99" has one part,
    // giving true.
    const QStringList parts = mask.split(QLatin1Char(';'));
    return parts.size() < 2 || parts[1] != QLatin1String("0");
}
} // namespace

void TdbEdit::SetdbEditMask(const QString& mask)
{
    SetEditMask(mask);
    // What the mask shows with nothing entered, whatever the edit holds now.
    QLineEdit empty;
    empty.setInputMask(LineEdit()->inputMask());
    m_emptyEditMask = empty.displayText();
}

QString TdbEdit::ValueText() const
{
    if (EditMask().isEmpty() || savesLiterals(EditMask()))
        return Text();
    // Only for a mask with a "0" second part: typedText keeps what was typed and drops the mask's
    // literals.
    return typedText(LineEdit()->inputMask(), LineEdit()->displayText());
}

double TdbEdit::Value() const
{
    const QString text = m_currency ? plainNumber(Text(), m_format) : Text();
    // Text that does not parse, including empty text, gives 0.
    return numberFromText(text).value_or(0);
}

void TdbEdit::SetValue(double value)
{
    SetText(generalNumberText(value, QChar(rtl::formatSettings().DecimalSeparator)));
    Reformat();
}

QString TdbEdit::sqlValue() const
{
    const QString text = ValueText();
    if (text.isEmpty())
        return QStringLiteral("NULL");
    // Numbers are written with "." whatever the user's separator, so currency text such as a
    // prefixed, grouped amount becomes a bare decimal.
    if (m_currency || NumbersOnly())
        return generalNumberText(Value(), QLatin1Char('.'));
    // Other text goes through quotedSqlText, which receives the MySQL flag.
    return quotedSqlText(text, appState().isMySQL);
}

bool TdbEdit::IsEmpty() const
{
    if (EditMask().isEmpty())
        return Text().isEmpty();
    const QStringList parts = EditMask().split(QLatin1Char(';'));
    // When the mask saves literals, the edit is empty if it still shows exactly what the mask
    // shows with nothing entered.
    if (parts.size() < 2 || parts[1] == QLatin1String("1"))
        return EditText() == m_emptyEditMask;
    return ValueText().isEmpty();
}

void TdbEdit::Reformat()
{
    // An empty text stays empty; without this check Value() would give 0 and a blank field would
    // show a formatted zero.
    if (!m_currency || Text().isEmpty())
        return;
    SetText(formatCurrency(Value(), m_format));
}

bool TdbEdit::IsWebLink() const
{
    const QString text = Text();
    return text.startsWith(QLatin1String("http://")) || text.startsWith(QLatin1String("https://"));
}

void TdbEdit::UpdateLinkLook()
{
    // The current cursor, colour and style are remembered only while the link look is off, so the
    // link look itself is never stored as the default.
    if (!m_showsLink) {
        SetdbDefaultCursor(Cursor());
        SetdbDefaultFontColor(Font()->Color());
        SetdbDefaultFontStyle(Font()->Style());
    }
    if (auto* edit = LineEdit())
        edit->setModified(false);
    if (IsWebLink()) {
        const bool bold = vcl::inSet(dbDefaultFontStyle(), vcl::fsBold);
        SetCursor(vcl::crHandPoint);
        Font()->SetColor(vcl::clHotLight);
        // An underline is added, and bold is kept only if the remembered style had it.
        Font()->SetStyle(bold ? vcl::setOf({vcl::fsBold, vcl::fsUnderline}) : vcl::setOf({vcl::fsUnderline}));
        m_showsLink = true;
        return;
    }
    SetCursor(dbDefaultCursor());
    // With ParentFont the colour and style are left to follow the parent.
    if (!ParentFont()) {
        Font()->SetColor(dbDefaultFontColor());
        Font()->SetStyle(dbDefaultFontStyle());
    }
    m_showsLink = false;
}

void TdbEdit::OpenLink() const
{
    if (IsWebLink())
        QDesktopServices::openUrl(QUrl(Text()));
}

bool TdbEdit::filterKey(QKeyEvent* event)
{
    auto* edit = LineEdit();
    if (!edit)
        return false;
    if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete)
        return false;
    if (m_currency && event->matches(QKeySequence::Paste)) {
        pasteNumber();
        return true;
    }
    QChar typed;
    if (event->modifiers() & Qt::ControlModifier) {
        if (event->key() < Qt::Key_A || event->key() > Qt::Key_Z)
            return false;
        // Example: Ctrl+C gives Key_C - Key_A + 1 = 3.
        typed = QChar(char16_t(event->key() - Qt::Key_A + 1)); // the control character it types
    } else if (event->text().size() == 1 && event->text()[0].isPrint()) {
        typed = event->text()[0];
    } else {
        return false; // navigation and other keys that type nothing
    }
    const auto accepted = filterNumberKey(typed, edit->text(), edit->cursorPosition(), m_format.decimalSeparator);
    // filterNumberKey gives nothing to reject the key and a different character to insert in its
    // place.
    if (!accepted)
        return true;
    if (*accepted != typed) {
        edit->insert(QString(*accepted));
        return true;
    }
    return false;
}

void TdbEdit::pasteNumber()
{
    auto* edit = LineEdit();
    const QMimeData* data = QApplication::clipboard()->mimeData();
    std::optional<QString> clipboard;
    if (data && data->hasText())
        clipboard = data->text();
    const int start = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    const int length = edit->hasSelectedText() ? int(edit->selectedText().size()) : 0;
    const auto result = zentra::controls::pasteNumber(edit->text(), start, length, clipboard, m_format);
    if (!result)
        return;
    SetText(result->text);
    edit->setCursorPosition(result->caret);
}

bool TdbEdit::filterEvent(QObject* watched, QEvent* event)
{
    if (watched == Widget()) {
        if (event->type() == QEvent::KeyPress && filtersKeys() && filterKey(static_cast<QKeyEvent*>(event)))
            return true;
        // While focused, the user edits the bare number; focus-out formats it again.
        if (event->type() == QEvent::FocusIn && m_currency && !Text().isEmpty())
            SetText(plainNumber(Text(), m_format));
        if (event->type() == QEvent::FocusOut)
            Reformat();
    }
    // Every event except a swallowed key still reaches the base filter.
    return vcl::TMaskEdit::filterEvent(watched, event);
}

const vcl::ClassInfo& TdbEdit::staticClassInfo()
{
    using T = TdbEdit;
    static const vcl::ClassInfo& info = vcl::ClassBuilder<T>("TdbEdit", &vcl::TMaskEdit::staticClassInfo())
        ZENTRA_PROPERTY(T, dbTable)
        ZENTRA_PROPERTY(T, dbField)
        ZENTRA_PROPERTY(T, dbFilter)
        ZENTRA_PROPERTY(T, dbDefaultValue)
        ZENTRA_PROPERTY(T, dbIncremSearch)
        ZENTRA_PROPERTY(T, TagString)
        .readOnly("sqlValue", &T::sqlValue)
        .readOnly("IsEmpty", &T::IsEmpty)
        ZENTRA_PROPERTY(T, NumbersOnly)
        .color("dbDefaultFontColor", &T::dbDefaultFontColor, &T::SetdbDefaultFontColor)
        .setProperty("dbDefaultFontStyle", "TFontStyles", "TFontStyle", &T::dbDefaultFontStyle,
                     &T::SetdbDefaultFontStyle)
        .enumeration("dbDefaultCursor", "TCursor", &T::dbDefaultCursor, &T::SetdbDefaultCursor)
        .readOnly("EmptyEditMask", &T::EmptyEditMask)
        ZENTRA_PROPERTY(T, dbEditMask)
        ZENTRA_PROPERTY(T, dbCurrency)
        ZENTRA_PROPERTY(T, dbAccuracy)
        ZENTRA_PROPERTY(T, dbPrefix)
        ZENTRA_PROPERTY(T, dbSuffix)
        ZENTRA_PROPERTY(T, dbThousandSeparator)
        ZENTRA_PROPERTY(T, DecimalSeparator)
        ZENTRA_PROPERTY(T, Value)
        ZENTRA_EDIT_EVENT_PROPERTIES(T)
        .creatable()
        .build();
    return info;
}

} // namespace zentra::controls
