#include "script/GridMembers.h"
#include "script/ControlMemberHelpers.h"

#include "controls/GridControls.h"
#include "controls/GridParts.h"
#include "platform/grid/DataGrid.h"
#include "platform/pascal/Engine.h"
#include "platform/vcl/Canvas.h"
#include "script/ScriptBridge.h"

#include <QEvent>
#include <QFile>
#include <QFontMetrics>
#include <QHeaderView>
#include <QPainter>
#include <QSaveFile>
#include <QScrollBar>
#include <QTextStream>
#include <QTreeView>

namespace zentra {

namespace {

using controls::TdbStringGridEx;
using controls::TNxColumns;
using controls::TNxCustomColumn;

TdbStringGridEx& gridOf(void* instance) { return self<TdbStringGridEx>(instance); }
grid::DataGrid& viewOf(void* instance) { return *gridOf(instance).Grid(); }
int intArg(const pascal::CallContext& c, int i) { return static_cast<int>(pascal::toInt(c.args[i])); }
QString textArg(const pascal::CallContext& c, int i) { return QString::fromStdU16String(pascal::toStr(c.args[i])); }
QChar charArg(const pascal::CallContext& c, int i, QChar fallback)
{
    const QString text = i < c.argc ? textArg(c, i) : QString();
    return text.isEmpty() ? fallback : text[0];
}
bool isSetter(const pascal::CallContext& c) { return c.name.ends_with(u".SET"); }

void checkRow(const grid::DataGrid& grid, int row)
{
    if (row < 0 || row >= grid.rowCount())
        throw pascal::ScriptError("Row index out of bounds (" + std::to_string(row) + ")", "EListError");
}

void checkColumn(const grid::DataGrid& grid, int col)
{
    if (col < 0 || col >= grid.columnCount())
        throw pascal::ScriptError("Column index out of bounds (" + std::to_string(col) + ")", "EListError");
}

// The last row a script added, kept on the grid.
constexpr const char* kLastAddedRow = "zentraLastAddedRow";

void noteAdded(TdbStringGridEx& grid, int row)
{
    grid.setProperty(kLastAddedRow, row);
}

QString htmlEscaped(const QString& text)
{
    return text.toHtmlEscaped().replace(QLatin1Char('\n'), QLatin1String("<br>"));
}

void writeTextFile(const QString& fileName, const QString& text)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit())
        throw pascal::ScriptError("Cannot create file \"" + fileName.toStdString() + "\"", "EFCreateError");
}

void saveToTextFile(TdbStringGridEx& grid, const QString& fileName, QChar separator, QChar lineSeparator)
{
    const grid::DataGrid& view = *grid.Grid();
    QString text;
    for (int row = 0; row < view.rowCount(); ++row) {
        QStringList cells;
        for (int col = 0; col < view.columnCount(); ++col) {
            QString cell = view.gridModel().cellText(col, row);
            cell.replace(QLatin1String("\r\n"), QString(lineSeparator)).replace(QLatin1Char('\n'), lineSeparator);
            cells << cell;
        }
        text += cells.join(separator) + QStringLiteral("\r\n");
    }
    writeTextFile(fileName, text);
}

void loadFromTextFile(TdbStringGridEx& grid, const QString& fileName, QChar separator, QChar lineSeparator,
                      int startRow)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw pascal::ScriptError("Cannot open file \"" + fileName.toStdString() + "\"", "EFOpenError");
    grid::DataGrid& view = *grid.Grid();
    grid::GridModel& model = view.gridModel();
    QTextStream in(&file);
    int line = 0;
    while (!in.atEnd()) {
        const QString text = in.readLine();
        if (line++ < startRow)
            continue;
        const QStringList cells = text.split(separator);
        const int row = model.addRow();
        for (int col = 0; col < std::min(int(cells.size()), view.columnCount()); ++col) {
            QString cell = cells[col];
            cell.replace(lineSeparator, QStringLiteral("\r\n"));
            model.setCellText(col, row, cell);
            if (grid.OnLoadProgress)
                grid.OnLoadProgress(&grid, col, row);
        }
        noteAdded(grid, row);
    }
}

void saveToHtml(TdbStringGridEx& grid, const QString& fileName, bool headers, bool allRows, bool styleSheet,
                bool footer, bool caption)
{
    const grid::DataGrid& view = *grid.Grid();
    const grid::GridModel& model = view.gridModel();
    QList<int> columns;
    for (int col = 0; col < view.columnCount(); ++col)
        if (view.column(col)->visible())
            columns << col;
    QString html = QStringLiteral("<html>\n<head>\n<meta charset=\"utf-8\">\n");
    if (styleSheet)
        html += QStringLiteral("<style>\ntable { border-collapse: collapse; }\n"
                               "th, td { border: 1px solid #c0c0c0; padding: 2px 4px; }\n"
                               "th { background: #f0f0f0; }\n</style>\n");
    html += QStringLiteral("</head>\n<body>\n<table>\n");
    if (caption && !grid.Caption().isEmpty())
        html += QStringLiteral("<caption>") + htmlEscaped(grid.Caption()) + QStringLiteral("</caption>\n");
    if (headers) {
        html += QStringLiteral("<tr>");
        for (int col : columns)
            html += QStringLiteral("<th>") + htmlEscaped(view.column(col)->caption()) + QStringLiteral("</th>");
        html += QStringLiteral("</tr>\n");
    }
    for (int row = 0; row < view.rowCount(); ++row) {
        if (!allRows && model.isRowHidden(row))
            continue;
        html += QStringLiteral("<tr>");
        for (int col : columns)
            html += QStringLiteral("<td>") + htmlEscaped(model.displayText(col, row)) + QStringLiteral("</td>");
        html += QStringLiteral("</tr>\n");
    }
    if (footer) {
        html += QStringLiteral("<tr>");
        for (int col : columns)
            html += QStringLiteral("<th>") + htmlEscaped(view.column(col)->footerText()) + QStringLiteral("</th>");
        html += QStringLiteral("</tr>\n");
    }
    html += QStringLiteral("</table>\n</body>\n</html>\n");
    writeTextFile(fileName, html);
}

// The height that shows every line of the row's cells.
int fittedRowHeight(const grid::DataGrid& view, int row)
{
    const QFontMetrics metrics(view.view().font());
    int lines = 1;
    for (int col = 0; col < view.columnCount(); ++col)
        lines = std::max(lines, int(view.gridModel().displayText(col, row).count(QLatin1Char('\n'))) + 1);
    return lines * metrics.lineSpacing() + 4;
}

// Widths that fit the header captions, the cells, or both.
void bestFitColumns(grid::DataGrid& view, int mode)
{
    constexpr int both = 0, cells = 1, header = 2;
    if (mode == both) {
        view.fitColumnWidths();
        return;
    }
    const QFontMetrics headerMetrics(view.view().header()->font());
    const QVector<int> before = view.columnWidths();
    view.fitColumnWidths();
    for (int col = 0; col < view.columnCount(); ++col) {
        grid::GridColumn& column = *view.column(col);
        if (!column.visible())
            continue;
        int captionWidth = 0;
        for (const QString& line : column.caption().split(QLatin1Char('\n')))
            captionWidth = std::max(captionWidth, headerMetrics.horizontalAdvance(line) + 16);
        if (mode == header)
            column.setWidth(captionWidth);
        else if (mode == cells && column.width() == captionWidth)
            column.setWidth(std::min(column.width(), before.value(col, column.width())));
    }
}

// What scripts draw on a grid: an image over the rows, kept until drawn over.
class GridDrawing : public QWidget {
public:
    explicit GridDrawing(QWidget* viewport)
        : QWidget(viewport), canvas([this] { return imageFor(parentWidget()->size()); }, [this] { update(); })
    {
        setObjectName(QString::fromLatin1(kName));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(viewport->rect());
        viewport->installEventFilter(this);
        show();
    }
    static constexpr const char* kName = "zentraGridDrawing";
    vcl::TCanvas canvas;

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(0, 0, m_image); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == parentWidget() && event->type() == QEvent::Resize)
            setGeometry(parentWidget()->rect());
        return false;
    }

private:
    QImage* imageFor(QSize size)
    {
        if (m_image.size() != size && !size.isEmpty()) {
            QImage grown(size, QImage::Format_ARGB32_Premultiplied);
            grown.fill(Qt::transparent);
            QPainter(&grown).drawImage(0, 0, m_image);
            m_image = grown;
        }
        return &m_image;
    }
    QImage m_image;
};

vcl::TCanvas* gridCanvas(TdbStringGridEx& grid)
{
    QWidget* viewport = grid.Grid()->view().viewport();
    auto* drawing = viewport->findChild<GridDrawing*>(QString::fromLatin1(GridDrawing::kName), Qt::FindDirectChildrenOnly);
    return &(drawing ? drawing : new GridDrawing(viewport))->canvas;
}

void registerColumnsMembers(ScriptBridge& bridge, pascal::ClassInfo& cls)
{
    cls.addDefaultProperty(u"Item", {u"Integer"}, u"TNxCustomColumn", [&bridge](pascal::CallContext& c) {
        return bridge.objectValue(self<TNxColumns>(c.instance).Item(intArg(c, 0)));
    });
    cls.addProperty(u"LastAdded", u"TNxCustomColumn",
                    [&bridge](void* instance, const pascal::ClassInfo*, const std::u16string&) {
                        return bridge.objectValue(self<TNxColumns>(instance).LastAdded());
                    });
    cls.addMethod(u"procedure Delete(index: integer)", [](pascal::CallContext& c) {
        self<TNxColumns>(c.instance).Delete(intArg(c, 0));
        return pascal::Value();
    });
    cls.addMethod(u"procedure Clear", [](pascal::CallContext& c) {
        self<TNxColumns>(c.instance).Clear();
        return pascal::Value();
    });
    const std::pair<const char16_t*, const char*> inserts[] = {
        {u"function InsertGraphicColumn(Pos: Integer): TNxCustomColumn", "TNxGraphicColumn"},
        {u"function InsertCheckBoxColumn(Pos: Integer): TNxCustomColumn", "TNxCheckBoxColumn"},
        {u"function InsertTreeColumn(Pos: Integer): TNxCustomColumn", "TNxTreeColumn"},
    };
    for (const auto& [decl, className] : inserts)
        cls.addMethod(decl, [&bridge, className = className](pascal::CallContext& c) {
            return bridge.objectValue(self<TNxColumns>(c.instance).Insert(QString::fromLatin1(className), intArg(c, 0)));
        });
    cls.addMethod(u"function Add(Source: TNxCustomColumn): TNxCustomColumn", [&bridge](pascal::CallContext& c) {
        auto* source = qobject_cast<TNxCustomColumn*>(bridge.toVariant(c.args[0]).value<QObject*>());
        if (!source)
            throw pascal::ScriptError("Columns.Add needs a column");
        return bridge.objectValue(self<TNxColumns>(c.instance).Add(source));
    });
}

// Columns a script makes itself, of each kind, before it adds them to a grid.
void registerColumnConstructors(ScriptBridge& bridge, pascal::Engine& engine)
{
    for (const char16_t* name : {u"TNxTextColumn", u"TNxNumberColumn", u"TNxDateColumn", u"TNxTimeColumn",
                                 u"TNxListColumn", u"TNxCheckBoxColumn", u"TNxGraphicColumn", u"TNxIncrementColumn",
                                 u"TNxTreeColumn"}) {
        pascal::ClassInfo* cls = scriptClass(engine, name);
        if (!cls)
            continue;
        cls->addConstructor(u"constructor Create(AOwner: TComponent)", [&bridge, name](pascal::CallContext& c) {
            QObject* owner = c.argc > 0 ? bridge.toVariant(c.args[0]).value<QObject*>() : nullptr;
            return bridge.objectValue(controls::newDetachedColumn(QString::fromUtf16(name), owner));
        });
    }
}

// What a script hangs on a cell: any of its objects, read back while the object lives.
void registerCellReference(ScriptBridge& bridge, pascal::Engine& engine)
{
    pascal::ClassInfo* cls = scriptClass(engine, u"TCell");
    if (!cls)
        return;
    cls->addProperty(
        u"ObjectReference", u"TObject",
        [&engine](void* instance, const pascal::ClassInfo*, const std::u16string&) {
            const auto* object = reinterpret_cast<const void*>(self<controls::TCell>(instance).ObjectReference());
            const uint32_t handle = object ? engine.handles().find(object) : 0;
            return handle ? pascal::Value::object(handle) : pascal::Value::null();
        },
        [&engine](void* instance, const pascal::ClassInfo*, const std::u16string&, const pascal::Value& value) {
            const bool isObject = value.type == pascal::VT::Object && value.i != 0;
            const void* object = isObject ? engine.handles().instance(uint32_t(value.i)) : nullptr;
            self<controls::TCell>(instance).SetObjectReference(quintptr(object));
        });
}

void registerRowMembers(ScriptBridge& bridge, pascal::ClassInfo& cls)
{
    cls.addIndexProperty(u"Cell", {u"Integer", u"Integer"}, u"TCell", [&bridge](pascal::CallContext& c) {
        const grid::DataGrid& view = viewOf(c.instance);
        checkColumn(view, intArg(c, 0));
        checkRow(view, intArg(c, 1));
        return bridge.objectValue(gridOf(c.instance).Columns()->cellPart(intArg(c, 0), intArg(c, 1)));
    });
    cls.addIndexProperty(u"Row", {u"Integer"}, u"TRow", [&bridge](pascal::CallContext& c) {
        checkRow(viewOf(c.instance), intArg(c, 0));
        return bridge.objectValue(gridOf(c.instance).Columns()->rowPart(intArg(c, 0)));
    });
    cls.addIndexProperty(u"RowHeight", {u"Integer"}, u"Integer", [](pascal::CallContext& c) {
        grid::DataGrid& view = viewOf(c.instance);
        const int row = intArg(c, 0);
        checkRow(view, row);
        if (isSetter(c)) {
            view.gridModel().setRowHeight(row, intArg(c, 1));
            return pascal::Value();
        }
        const int own = view.gridModel().rowHeight(row);
        return pascal::Value::integer(own > 0 ? own : view.rowHeight());
    });
    cls.addIndexProperty(u"RowVisible", {u"Integer"}, u"Boolean", [](pascal::CallContext& c) {
        grid::DataGrid& view = viewOf(c.instance);
        const int row = intArg(c, 0);
        checkRow(view, row);
        if (isSetter(c)) {
            view.gridModel().setRowHidden(row, !pascal::toBool(c.args[1]));
            return pascal::Value();
        }
        return pascal::Value::boolean(!view.gridModel().isRowHidden(row));
    });
    cls.addProperty(u"LastAddedRow", u"Integer", [](void* instance, const pascal::ClassInfo*, const std::u16string&) {
        const QVariant last = gridOf(instance).property(kLastAddedRow);
        return pascal::Value::integer(last.isValid() ? last.toInt() : viewOf(instance).rowCount() - 1);
    });
    cls.addProperty(u"VisibleRows", u"Integer", [](void* instance, const pascal::ClassInfo*, const std::u16string&) {
        const grid::DataGrid& view = viewOf(instance);
        return pascal::Value::integer(view.view().viewport()->height() / std::max(1, view.rowHeight()));
    });
    cls.addProperty(u"SortedColumn", u"TNxCustomColumn",
                    [&bridge](void* instance, const pascal::ClassInfo*, const std::u16string&) {
                        const grid::DataGrid& view = viewOf(instance);
                        const int col = view.sortedColumn();
                        return col < 0 ? pascal::Value::null()
                                       : bridge.objectValue(gridOf(instance).Columns()->Item(col));
                    });
    cls.addProperty(u"Canvas", u"TCanvas", [&bridge](void* instance, const pascal::ClassInfo*, const std::u16string&) {
        return bridge.objectValue(gridCanvas(gridOf(instance)));
    });

    cls.addMethod(u"procedure InsertRow(Pos: Integer; Count: Integer = 1)", [](pascal::CallContext& c) {
        grid::DataGrid& view = viewOf(c.instance);
        const int pos = intArg(c, 0);
        if (pos < 0 || pos > view.rowCount())
            throw pascal::ScriptError("Row index out of bounds (" + std::to_string(pos) + ")", "EListError");
        for (int i = 0; i < std::max(1, intArg(c, 1)); ++i)
            noteAdded(gridOf(c.instance), view.gridModel().insertRow(pos + i));
        return pascal::Value();
    });
    cls.addMethod(u"procedure DeleteRow(Index: Integer)", [](pascal::CallContext& c) {
        grid::DataGrid& view = viewOf(c.instance);
        checkRow(view, intArg(c, 0));
        view.gridModel().deleteRow(intArg(c, 0));
        return pascal::Value();
    });
    cls.addMethod(u"procedure AddChildRow(const Index: Integer; Position: TChildRowPosition)", [](pascal::CallContext& c) {
        grid::DataGrid& view = viewOf(c.instance);
        grid::GridModel& model = view.gridModel();
        const int parent = intArg(c, 0);
        checkRow(view, parent);
        const bool first = intArg(c, 1) == 0 && model.rowHasChildren(parent);
        const int row = first ? model.insertRow(parent + 1) : model.addChildRow(parent);
        noteAdded(gridOf(c.instance), row);
        return pascal::Value();
    });
    // A host declaration's default is a literal: 1 is bfCells.
    cls.addMethod(u"procedure BestFitColumns(BestFitMode: TBestFitMode = 1)", [](pascal::CallContext& c) {
        bestFitColumns(viewOf(c.instance), c.argc > 0 ? intArg(c, 0) : 1);
        return pascal::Value();
    });
    cls.addMethod(u"procedure BestFitRow(const Index: Integer)", [](pascal::CallContext& c) {
        grid::DataGrid& view = viewOf(c.instance);
        checkRow(view, intArg(c, 0));
        view.gridModel().setRowHeight(intArg(c, 0), fittedRowHeight(view, intArg(c, 0)));
        return pascal::Value();
    });
    cls.addMethod(u"procedure SortColumn(AColumn: TNxCustomColumn; Asending: Boolean)", [&bridge](pascal::CallContext& c) {
        auto* column = qobject_cast<TNxCustomColumn*>(bridge.toVariant(c.args[0]).value<QObject*>());
        if (!column)
            throw pascal::ScriptError("SortColumn needs a column of the grid");
        viewOf(c.instance).sortByColumn(column->Index(), pascal::toBool(c.args[1]) ? grid::SortDirection::Ascending
                                                                                  : grid::SortDirection::Descending);
        return pascal::Value();
    });
    cls.addMethod(u"function GetColumnAtPos(X, Y: Integer): TNxCustomColumn", [&bridge](pascal::CallContext& c) {
        const int col = viewOf(c.instance).cellAt(QPoint(intArg(c, 0), intArg(c, 1))).first;
        return col < 0 ? pascal::Value::null() : bridge.objectValue(gridOf(c.instance).Columns()->Item(col));
    });
    cls.addMethod(u"procedure SaveToTextFile(const FileName: String; Separator: Char = ','; MultiLineSeparator: Char = '|')",
                  [](pascal::CallContext& c) {
                      saveToTextFile(gridOf(c.instance), textArg(c, 0), charArg(c, 1, QLatin1Char(',')),
                                     charArg(c, 2, QLatin1Char('|')));
                      return pascal::Value();
                  });
    cls.addMethod(u"procedure LoadFromTextFile(const FileName: String; Separator: Char = ','; MultiLineSeparator: Char "
                  u"= '|'; StartRow: Integer = 0)",
                  [](pascal::CallContext& c) {
                      loadFromTextFile(gridOf(c.instance), textArg(c, 0), charArg(c, 1, QLatin1Char(',')),
                                       charArg(c, 2, QLatin1Char('|')), c.argc > 3 ? intArg(c, 3) : 0);
                      return pascal::Value();
                  });
    cls.addMethod(u"procedure SaveToHtml(FileName: String; SaveHeaders: boolean = True; AllRows: boolean = False; "
                  u"CreateStyleSheet: boolean = True; SaveFooter: boolean = False; SaveCaption: boolean = False)",
                  [](pascal::CallContext& c) {
                      const auto flag = [&c](int i, bool fallback) {
                          return i < c.argc ? pascal::toBool(c.args[i]) : fallback;
                      };
                      saveToHtml(gridOf(c.instance), textArg(c, 0), flag(1, true), flag(2, false), flag(3, true),
                                 flag(4, false), flag(5, false));
                      return pascal::Value();
                  });
}

void registerTreeObjectMembers(pascal::ClassInfo& cls)
{
    cls.addMethod(u"procedure DeleteRecord(id: integer)", [](pascal::CallContext& c) {
        self<controls::TdbTreeView>(c.instance).DeleteRecord(intArg(c, 0));
        return pascal::Value();
    });
    cls.addMethod(u"procedure MoveRow(FromPos, ToPos: Integer)", [](pascal::CallContext& c) {
        grid::DataGrid& view = viewOf(c.instance);
        checkRow(view, intArg(c, 0));
        checkRow(view, intArg(c, 1));
        if (view.gridModel().moveRow(intArg(c, 0), intArg(c, 1)) < 0)
            throw pascal::ScriptError("A row cannot move below itself");
        return pascal::Value();
    });
}

} // namespace

void registerGridObjectMembers(ScriptBridge& bridge, pascal::Engine& engine)
{
    if (pascal::ClassInfo* columns = scriptClass(engine, u"TNxColumns"))
        registerColumnsMembers(bridge, *columns);
    if (pascal::ClassInfo* grid = scriptClass(engine, u"TdbStringGridEx"))
        registerRowMembers(bridge, *grid);
    if (pascal::ClassInfo* tree = scriptClass(engine, u"TdbTreeView"))
        registerTreeObjectMembers(*tree);
    registerColumnConstructors(bridge, engine);
    registerCellReference(bridge, engine);
}

} // namespace zentra
