#include "platform/grid/CellEditors.h"

#include "platform/grid/CellFormat.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace grid {

namespace {

bool isDateKind(ColumnKind kind)
{
    return kind == ColumnKind::Date || kind == ColumnKind::Time || kind == ColumnKind::DateTime;
}

// Digits with an optional sign and one decimal separator (either "." or the
// local one), as the column allows.
QValidator* numberValidator(const GridColumn& column, QObject* parent)
{
    QString pattern = column.allowSign() ? QStringLiteral("-?") : QString();
    pattern += QStringLiteral("\\d*");
    if (column.allowFractions())
        pattern += QStringLiteral("([.,]\\d*)?");
    return new QRegularExpressionValidator(QRegularExpression(pattern), parent);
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
        const int item = storedText.toInt(&ok);
        combo->setCurrentIndex(ok ? item : -1);
    } else if (auto* dateEdit = qobject_cast<QDateTimeEdit*>(editor)) {
        DateTimeValue value = 0;
        if (parseDateTime(storedText, ColumnKind::DateTime, value))
            dateEdit->setDateTime(fromDateTimeValue(value));
    } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        line->setText(storedText);
        line->selectAll();
    }
    Q_UNUSED(column);
}

QString editorText(QWidget* editor, const GridColumn& column)
{
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        return combo->currentIndex() < 0 ? QString() : QString::number(combo->currentIndex());
    if (isDateKind(column.kind())) {
        const QVariant value = editorDateTime(editor, column);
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
    if (column.kind() == ColumnKind::Date)
        value.setTime(QTime(0, 0));
    if (column.kind() == ColumnKind::Time)
        value.setDate(QDate(1899, 12, 30));
    return toDateTimeValue(value);
}

} // namespace grid
