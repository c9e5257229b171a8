#include "actions/GridToExcel.h"

#include "actions/XlsxWriter.h"
#include "controls/GridControls.h"
#include "lang/LangText.h"
#include "lang/uLang.h"
#include "platform/grid/DataGrid.h"
#include "platform/vcl/Dialogs.h"

#include <QDesktopServices>
#include <QDir>
#include <QTemporaryFile>
#include <QUrl>

namespace zentra::actions {

namespace {

QString dateFormatOf(grid::ColumnKind kind)
{
    switch (kind) {
    case grid::ColumnKind::Date: return QStringLiteral("yyyy-mm-dd");
    case grid::ColumnKind::Time: return QStringLiteral("hh:mm:ss");
    default: return QStringLiteral("yyyy-mm-dd hh:mm:ss");
    }
}

XlsxCell cellOf(const grid::GridModel& model, const grid::GridColumn& column, int col, int row)
{
    if (column.kind() == grid::ColumnKind::RowNumber)
        return XlsxCell::numberCell(row + 1);
    if (column.kind() == grid::ColumnKind::Picture || model.cellIsEmpty(col, row))
        return {};
    switch (column.kind()) {
    case grid::ColumnKind::Number: return XlsxCell::numberCell(model.cellDouble(col, row), column.formatMask());
    case grid::ColumnKind::Date:
    case grid::ColumnKind::Time:
    case grid::ColumnKind::DateTime:
        return XlsxCell::dateCell(model.cellDateTime(col, row), dateFormatOf(column.kind()));
    default: {
        const QString text = model.displayText(col, row);
        return text.isEmpty() ? XlsxCell() : XlsxCell::textCell(text);
    }
    }
}

QString exportPath(const controls::TdbStringGridEx& grid)
{
    QTemporaryFile file(QDir::temp().filePath(grid.Name() + QStringLiteral("-XXXXXX.xlsx")));
    file.setAutoRemove(false);
    return file.open() ? file.fileName() : QString();
}

} // namespace

XlsxSheet GridSheet(const controls::TdbStringGridEx& grid)
{
    const grid::DataGrid& view = *grid.Grid();
    const grid::GridModel& model = view.gridModel();
    QList<int> visible;
    for (int col = 0; col < view.columnCount(); ++col)
        if (view.column(col)->visible())
            visible << col;
    XlsxSheet sheet;
    sheet.name = grid.Name();
    sheet.headerRow = true;
    if (visible.isEmpty())
        return sheet;
    XlsxRow header;
    for (int col : visible)
        header << XlsxCell::textCell(view.column(col)->caption().replace(QLatin1String("\r\n"), QLatin1String("\n")));
    sheet.rows << header;
    for (int row = 0; row < view.rowCount(); ++row) {
        XlsxRow cells;
        for (int col : visible)
            cells << cellOf(model, *view.column(col), col, row);
        sheet.rows << cells;
    }
    return sheet;
}

QString GridToExcel(controls::TdbStringGridEx* grid)
{
    if (!grid)
        return {};
    const XlsxSheet sheet = GridSheet(*grid);
    if (sheet.rows.isEmpty())
        return {};
    const QString path = exportPath(*grid);
    QString error;
    if (path.isEmpty() || !WriteXlsx(path, sheet, &error)) {
        vcl::messageBox(nullptr, QStringLiteral("Cannot write the file ") + path + QLatin1Char('\r') + error,
                        LangText(Lang().Error, "Error"), vcl::MsgButtons::Ok,
                        vcl::MsgIcon::Error);
        return {};
    }
    const QString where = QDir::toNativeSeparators(path);
    if (vcl::isHeadless() || !QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        vcl::messageBox(nullptr, QStringLiteral("The grid was written to ") + where,
                        LangText(Lang().Info, "Info"), vcl::MsgButtons::Ok,
                        vcl::MsgIcon::Information);
    return path;
}

} // namespace zentra::actions
