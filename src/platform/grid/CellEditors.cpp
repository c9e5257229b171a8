/*
 * Creates and fills the editor widget of a grid column. createCellEditor() picks one by column
 * kind: a line edit, with a digit validator for numbers; a date, time or date-time editor showing
 * the runtime pattern in Qt notation; or a combo box of the column's items. setEditorValue() and
 * editorText() move text in and out, choosing their branch by the widget type qobject_cast finds.
 * editorDateTime() gives a date editor's value as a day count.
 */
#include "platform/grid/CellEditors.h"

#include "platform/grid/CellFormat.h"
#include "platform/rtl/FormatSettings.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace grid {

namespace {

// Digits with an optional sign and one decimal separator (a full stop or the
// process-wide one), as the column allows.
QValidator* numberValidator(const GridColumn& column, QObject* parent)
{
    // With a sign, fractions and a comma separator the pattern is "-?\d*([,.]\d*)?", which accepts
    // "-12,5" or "3."; escaping covers a separator that is a regex character.
    QString pattern = column.allowSign() ? QStringLiteral("-?") : QString();
    pattern += QStringLiteral("\\d*");
    if (column.allowFractions()) {
        const QString separator = QRegularExpression::escape(QString(QChar(rtl::formatSettings().DecimalSeparator)));
        // The full stop goes last: "[." would open a POSIX collating element.
        pattern += QStringLiteral("([") + separator + QStringLiteral(".]\\d*)?");
    }
    return new QRegularExpressionValidator(QRegularExpression(pattern), parent);
}

// A date-time pattern of the runtime's formatting ("dd/mm/yyyy hh:nn") in
// the notation of Qt's date editors ("dd.MM.yyyy hh:mm"), so that an editor
// shows its value as the cells do. "/" and ":" stand for the separators.
QString editorPattern(std::u16string_view pattern, const rtl::FormatSettings& fs)
{
    QString result;
    bool afterHour = false;
    // Tokens are runs of one letter in either case. With "." as date separator and ":" as time
    // separator, "dd/mm/yyyy hh:nn" becomes "dd.MM.yyyy hh:mm": an mm before any hour is a month,
    // and nn is minutes.
    for (size_t i = 0; i < pattern.size();) {
        const char16_t ch = pattern[i];
        const char16_t lower = (ch >= u'A' && ch <= u'Z') ? char16_t(ch + 32) : ch;
        size_t run = 1;
        while (i + run < pattern.size() && (pattern[i + run] | 0x20) == lower)
            ++run;
        switch (lower) {
        case u'd': result += QString(int(run), u'd'); break;
        // Any year run longer than two gives the four-digit year.
        case u'y': result += run <= 2 ? QStringLiteral("yy") : QStringLiteral("yyyy"); break;
        // After hours, m means minutes, capped at two letters; otherwise it means the month,
        // capped at four.
        case u'm': result += QString(int(std::min<size_t>(run, afterHour ? 2 : 4)), afterHour ? u'm' : u'M'); break;
        case u'n': result += QString(int(std::min<size_t>(run, 2)), u'm'); break;
        case u'h': result += QString(int(std::min<size_t>(run, 2)), u'h'); break;
        case u's': result += QString(int(std::min<size_t>(run, 2)), u's'); break;
        case u'z': result += QStringLiteral("zzz"); break;
        case u'/': result += QChar(fs.DateSeparator); run = 1; break;
        case u':': result += QChar(fs.TimeSeparator); run = 1; break;
        case u'\'':
        case u'"': {
            // Quoted text becomes a Qt literal in single quotes. An unclosed quote runs to the
            // end, and run skips past the closing quote.
            const size_t end = pattern.find(ch, i + 1);
            const size_t stop = end == std::u16string_view::npos ? pattern.size() : end;
            result += u'\'' + QString::fromStdU16String(std::u16string(pattern.substr(i + 1, stop - i - 1))) + u'\'';
            run = stop - i + 1;
            break;
        }
        default:
            run = 1;
            // Other letters are quoted so that Qt does not read them as format letters; everything
            // else passes through.
            result += QChar(ch).isLetter() ? u'\'' + QString(QChar(ch)) + u'\'' : QString(QChar(ch));
        }
        // Spaces and separators keep the flag, so the m in "hh:mm" or "hh mm" still reads as
        // minutes.
        if (lower != u' ' && lower != u':' && lower != u'/')
            afterHour = lower == u'h';
        i += run;
    }
    return result;
}

QString editorPatternFor(ColumnKind kind, const QString& mask)
{
    const rtl::FormatSettings& fs = rtl::formatSettings();
    // A column mask overrides the settings; the date-time kind joins the short date and long time
    // with a space.
    if (!mask.isEmpty())
        return editorPattern(std::u16string_view(reinterpret_cast<const char16_t*>(mask.utf16()), size_t(mask.size())), fs);
    switch (kind) {
    case ColumnKind::Date: return editorPattern(fs.ShortDateFormat, fs);
    case ColumnKind::Time: return editorPattern(fs.LongTimeFormat, fs);
    default: return editorPattern(fs.ShortDateFormat, fs) + u' ' + editorPattern(fs.LongTimeFormat, fs);
    }
}

} // namespace

QWidget* createCellEditor(const GridColumn& column, QWidget* parent)
{
    switch (column.kind()) {
    case ColumnKind::Text:
    case ColumnKind::Tree: return new QLineEdit(parent);
    case ColumnKind::Number: {
        auto* edit = new QLineEdit(parent);
        edit->setAlignment(column.alignment());
        edit->setValidator(numberValidator(column, edit));
        return edit;
    }
    case ColumnKind::Date:
    case ColumnKind::Time:
    case ColumnKind::DateTime: {
        QDateTimeEdit* edit = column.kind() == ColumnKind::Date ? new QDateEdit(parent)
            : column.kind() == ColumnKind::Time                 ? new QTimeEdit(parent)
                                                                : new QDateTimeEdit(parent);
        edit->setDisplayFormat(editorPatternFor(column.kind(), column.formatMask()));
        // Only editors that show a date get a calendar. The current date-time stays until
        // setEditorValue() loads a value.
        edit->setCalendarPopup(column.kind() != ColumnKind::Time);
        edit->setDateTime(QDateTime::currentDateTime());
        return edit;
    }
    case ColumnKind::List: {
        auto* combo = new QComboBox(parent);
        for (const ListItem& item : column.items())
            combo->addItem(item.text, QVariant::fromValue<qint64>(item.id));
        return combo;
    }
    case ColumnKind::CheckBox:
    case ColumnKind::Picture:
    case ColumnKind::RowNumber: return nullptr;
    }
    return nullptr;
}

void setEditorValue(QWidget* editor, const GridColumn& column, const QString& storedText)
{
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        bool ok = false;
        // The stored text is a row index; anything that is not a number clears the selection with
        // -1.
        const int item = storedText.toInt(&ok);
        combo->setCurrentIndex(ok ? item : -1);
    } else if (auto* dateEdit = qobject_cast<QDateTimeEdit*>(editor)) {
        DateTimeValue value = 0;
        // Unreadable text leaves the editor at its current value.
        if (parseDateTime(storedText, column.kind(), value))
            dateEdit->setDateTime(fromDateTimeValue(value));
    } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        line->setText(storedText);
        // Selecting all lets the first keystroke replace the value.
        line->selectAll();
    }
}

QString editorText(QWidget* editor, const GridColumn& column)
{
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        return combo->currentIndex() < 0 ? QString() : QString::number(combo->currentIndex());
    if (isDateKind(column.kind())) {
        const QVariant value = editorDateTime(editor, column);
        // Formatting through the column mask gives the same text the cell shows; an invalid value
        // gives empty text.
        return value.isValid() ? formatDateTime(value.toDouble(), column.kind(), column.formatMask()) : QString();
    }
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        return line->text();
    return {};
}

QVariant editorDateTime(QWidget* editor, const GridColumn& column)
{
    auto* dateEdit = qobject_cast<QDateTimeEdit*>(editor);
    if (!dateEdit || !isDateKind(column.kind()))
        return {};
    QDateTime value = dateEdit->dateTime();
    // A date editor's time drops to midnight and a time editor's date becomes day zero, so a time
    // of 06:00 gives 0.25.
    if (column.kind() == ColumnKind::Date)
        value.setTime(QTime(0, 0));
    if (column.kind() == ColumnKind::Time)
        value.setDate(QDate(1899, 12, 30));
    return toDateTimeValue(value);
}

} // namespace grid
