// The grid's input line inserting a new record and accepted cell edits
// written back to their record.
#include "controls/GridEditing.h"

#include "app/state/AppState.h"
#include "controls/CurrencyText.h"
#include "controls/GridControls.h"
#include "controls/GridHost.h"
#include "controls/SqlLiteral.h"
#include "lang/LangText.h"
#include "lang/uLang.h"
#include "platform/grid/DataGrid.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/NumberFormat.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/PageControl.h"
#include "sql/Database.h"
#include "sql/SqlDialect.h"
#include "sql/SqlError.h"
#include "sql/TableCatalogue.h"
#include "sql/dbSQL.h"

#include <QPointer>
#include <QTimer>
#include <QToolTip>

namespace zentra::controls {

using sql::Quoted;

namespace {

using grid::GridColumn;

// The date quote: MySQL takes single quotes, SQLite double quotes.
QString dateQuoted(const QString& text)
{
    const QChar quote = appState().isMySQL ? QLatin1Char('\'') : QLatin1Char('"');
    return quote + text + quote;
}

// A number under the process-wide settings; the cell's own stored form
// (full stop) is read too, since an editor opens with it.
double readNumber(const QString& text)
{
    double value = 0;
    if (rtl::TryStrToFloat(text.toStdU16String(), value))
        return value;
    bool ok = false;
    value = text.trimmed().toDouble(&ok);
    if (ok)
        return value;
    return rtl::StrToFloat(text.toStdU16String());
}

rtl::TDateTime readDateTime(const QString& text, const QString& type)
{
    const std::u16string value = text.toStdU16String();
    if (type == QLatin1String("TIME"))
        return rtl::StrToTime(value);
    if (type == QLatin1String("DATE")) {
        rtl::TDateTime date = 0;
        if (rtl::TryStrToDate(value, date))
            return date;
    }
    return rtl::StrToDateTime(value);
}

bool isRequired(const GridColumn& column, const QString& value)
{
    if (column.texts.FieldType == QLatin1String("FK"))
        return (value.isEmpty() || value == QLatin1String("0"))
            && sql::IsRequiredField(column.texts.ForeignKeyFull.section(QLatin1Char('.'), 0, 0), column.texts.ForeignKey);
    return value.isEmpty() && sql::IsRequiredField(column.texts.TableName, column.texts.FieldName);
}

// The hint at a point of the grid control: its tab sheet to the front, the focus on it.
void showHint(TdbStringGridEx& grid, const QPoint& gridPoint)
{
    if (auto* sheet = dynamic_cast<vcl::TTabSheet*>(grid.Parent()); sheet && sheet->PageControl())
        sheet->PageControl()->SetActivePage(sheet);
    if (grid.CanFocus())
        grid.SetFocus();
    QToolTip::showText(grid.Widget()->mapToGlobal(gridPoint), Lang().This_Field_is_required, grid.Widget());
}

void showConversionError(TdbStringGridEx& grid, const rtl::Exception& error)
{
    QWidget* owner = grid.Widget() ? grid.Widget()->window() : nullptr;
    vcl::messageBox(owner, QString::fromStdU16String(error.message()),
                    LangText(Lang().Error, "Error"), vcl::MsgButtons::Ok,
                    vcl::MsgIcon::Error);
}

} // namespace

QString GridSqlValue(const GridColumn& column, const QString& value)
{
    const QString& type = column.texts.FieldType;
    static const QString null = QStringLiteral("NULL");
    if (type == QLatin1String("FK")) {
        bool ok = false;
        const int item = value.toInt(&ok);
        if (!ok || item < 0 || item >= column.items().size() || column.items()[item].id == -1)
            return null;
        return QString::number(column.items()[item].id);
    }
    if (type == QLatin1String("BOOLEAN")) {
        const int item = value.toInt();
        return item == 1 ? QStringLiteral("1") : item == 2 ? QStringLiteral("0") : null;
    }
    if (type == QLatin1String("COUNTER"))
        return QString::number(sql::NextCounterValue(column.texts.TableName, sql::CounterStart(column.texts.TableName)));
    if (value.isEmpty())
        return null;
    if (type == QLatin1String("CURRENCY") || type == QLatin1String("REAL"))
        return generalNumberText(readNumber(value), QLatin1Char('.'));
    // Read as a number, so that no typed text ends up inside the statement.
    if (type == QLatin1String("INTEGER"))
        return QString::number(rtl::StrToInt64(value.trimmed().toStdU16String()));
    if (type == QLatin1String("DATETIME"))
        return dateQuoted(dateTimeText(readDateTime(value, type)));
    if (type == QLatin1String("DATE"))
        return dateQuoted(dateOnlyText(readDateTime(value, type)));
    if (type == QLatin1String("TIME"))
        return dateQuoted(timeOnlyText(readDateTime(value, type)));
    return QLatin1Char('\'') + sql::EscapeSQL(value) + QLatin1Char('\'');
}

void TdbStringGridEx::NextGridInputAccept(bool& accept)
{
    // The new record shows up through the reload, never as a row of its own.
    accept = false;
    if (!AllowCreate())
        return;
    grid::DataGrid& view = *Grid();
    for (int col = 0; col < view.columnCount(); ++col) {
        const GridColumn& column = *view.column(col);
        const QString& type = column.texts.FieldType;
        if (type == QLatin1String("AUTOINC") || type == QLatin1String("CALC"))
            continue;
        if (isRequired(column, column.inputValue())) {
            const int middle = view.columnLeft(col) + column.width() / 2;
            showRequiredHint(QPoint(middle, view.headerSize() + view.inputSize()));
            return;
        }
    }

    QStringList names;
    QStringList values;
    bool entered = false;
    try {
        for (int col = 0; col < view.columnCount(); ++col) {
            const GridColumn& column = *view.column(col);
            const QString& type = column.texts.FieldType;
            // Pictures are not typed: they stay out of the statement.
            if (!column.visible() || column.texts.FieldName.isEmpty() || type.isEmpty()
                || type == QLatin1String("AUTOINC") || type == QLatin1String("CALC") || type == QLatin1String("IMAGE"))
                continue;
            names << Quoted(type == QLatin1String("FK") ? column.texts.ForeignKey : column.texts.FieldName);
            values << GridSqlValue(column, column.inputValue());
            entered = entered || values.last() != QLatin1String("NULL");
        }
    } catch (const rtl::Exception& error) {
        showConversionError(*this, error);
        return;
    }
    if (!entered && !AllowCreateEmpty())
        return;
    const QString table = dbGeneralTable();
    if (!dbAutoExecute() && sql::FieldExists(table, QStringLiteral("id_") + dbParentTable())) {
        names << Quoted(QStringLiteral("id_") + dbParentTable());
        values << QString::number(dbParentTableId());
    }
    if (names.isEmpty())
        return;
    const QString statement = QStringLiteral("INSERT INTO ") + Quoted(table) + QLatin1Char('(')
        + names.join(QLatin1Char(',')) + QStringLiteral(") VALUES(") + values.join(QLatin1Char(',')) + QStringLiteral(");");
    QPointer<TdbStringGridEx> self(this);
    if (!sql::ExecSQL(statement, formWidget(), this) || !self)
        return;
    const int id = int(sql::LastInsertId());
    view.clearInput();
    if (GridHost* host = gridHost())
        host->recordsChanged(table);
    if (!self)
        return;
    if (!dbAutoExecute())
        dbExecute();
    SetdbItemID(id);
    if (view.selectedRow() >= 0)
        view.scrollToRow(view.selectedRow());
}

void TdbStringGridEx::NextGridEditAccept(int col, int row, const QString& value, bool& accept)
{
    if (!AllowEdit())
        return;
    grid::DataGrid& view = *Grid();
    const GridColumn* column = view.column(col);
    if (!column || column->texts.FieldName.isEmpty() || column->texts.FieldType.isEmpty()
        || column->texts.FieldType == QLatin1String("AUTOINC") || column->texts.FieldName == QLatin1String("KEY")) {
        accept = false;
        return;
    }
    if (isRequired(*column, value)) {
        accept = false;
        showRequiredHint(view.cellRect(col, row).center());
        return;
    }
    const int id = dbIndexToID(row);
    if (id == -1) {
        accept = false;
        return;
    }
    QString sqlValue;
    try {
        sqlValue = GridSqlValue(*column, value);
    } catch (const rtl::Exception& error) {
        accept = false;
        showConversionError(*this, error);
        // The user's text stays in the cell's editor, to be put right.
        QPointer<grid::DataGrid> target(&view);
        QTimer::singleShot(0, &view, [target, col, row, value] {
            if (target)
                target->editCell(col, row, value);
        });
        return;
    }
    const QString table = dbGeneralTable();
    const QString name = Quoted(column->texts.FieldType == QLatin1String("FK") ? column->texts.ForeignKey
                                                                                 : column->texts.FieldName);
    const QString statement = QStringLiteral("UPDATE ") + Quoted(table) + QStringLiteral(" SET ") + name
        + QLatin1Char('=') + sqlValue + QStringLiteral(" WHERE id=") + QString::number(id);
    QPointer<TdbStringGridEx> self(this);
    if (!sql::ExecSQL(statement, formWidget(), this) || !self)
        return;
    if (!RecordStillStored(table, id)) {
        QWidget* owner = Widget()->window();
        vcl::messageBox(owner, RecordGoneText(), Lang().Info, vcl::MsgButtons::Ok, vcl::MsgIcon::Information);
        accept = false;
        QTimer::singleShot(0, this, [self] {
            if (self)
                self->dbExecute();
        });
        return;
    }
    // This grid already shows the value: the others showing the table reload.
    m_keepRows = true;
    if (GridHost* host = gridHost())
        host->recordsChanged(table);
    if (self)
        m_keepRows = false;
}

void TdbStringGridEx::showRequiredHint(const QPoint& gridPoint)
{
    showHint(*this, gridPoint);
}

QString RecordGoneText()
{
    return QStringLiteral("The record no longer exists: it has been deleted elsewhere. The list has been refreshed.");
}

bool RecordStillStored(const QString& table, int id)
{
    try {
        return sql::db().active().query(QStringLiteral("SELECT id FROM ") + Quoted(table) + QStringLiteral(" WHERE id=")
                                        + QString::number(id))
                   ->rowCount()
            > 0;
    } catch (const sql::SqlError&) {
        return true;
    }
}

} // namespace zentra::controls
