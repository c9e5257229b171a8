#include "script/DataControlMembers.h"
#include "script/ControlMemberHelpers.h"

#include "controls/CheckComboBox.h"
#include "controls/Containers.h"
#include "controls/GridControls.h"
#include "platform/grid/DataGrid.h"
#include "platform/pascal/Engine.h"
#include "platform/vcl/Canvas.h"
#include "platform/vcl/Panels.h"

#include <QImage>
#include <QPainter>
#include <QTreeView>
#include <QWidget>

namespace zentra {

namespace {

using controls::TdbStringGridEx;

grid::DataGrid& gridOf(void* instance) { return *self<TdbStringGridEx>(instance).Grid(); }

int intArg(const pascal::CallContext& c, int i) { return static_cast<int>(pascal::toInt(c.args[i])); }

pascal::Value text(const QString& s) { return pascal::Value::str(s.toStdU16String()); }

// Index properties come in as NAME.GET or NAME.SET; a setter's value follows the indexes.
bool isSetter(const pascal::CallContext& c) { return c.name.ends_with(u".SET"); }

void checkRow(const grid::DataGrid& grid, int row)
{
    if (row < 0 || row >= grid.rowCount())
        throw pascal::ScriptError("Row index out of bounds (" + std::to_string(row) + ")", "EListError");
}

// Reloads the grid the way a refresh does: its free SQL when it has one and
// does not load itself, else its own SELECT; answers the statement text run.
QString reloadGrid(TdbStringGridEx& grid)
{
    // A tree runs its dbSQL itself, in place of the query it builds.
    const bool tree = dynamic_cast<controls::TdbTreeView*>(&grid) != nullptr;
    if (!tree && !grid.dbSQL().isEmpty() && !grid.dbAutoExecute())
        return grid.dbSQLExecute();
    grid.dbExecute();
    return grid.dbGetSqlStatement();
}

void registerGridMembers(pascal::ClassInfo& cls)
{
    cls.addMethod(u"procedure dbExecute", [](pascal::CallContext& c) {
        self<TdbStringGridEx>(c.instance).dbExecute();
        return pascal::Value();
    });
    cls.addMethod(u"function dbUpdate: string",
                  [](pascal::CallContext& c) { return text(reloadGrid(self<TdbStringGridEx>(c.instance))); });
    cls.addMethod(u"procedure dbClear", [](pascal::CallContext& c) {
        self<TdbStringGridEx>(c.instance).dbClear();
        return pascal::Value();
    });
    cls.addMethod(u"procedure dbFillColumnsName", [](pascal::CallContext& c) {
        self<TdbStringGridEx>(c.instance).dbFillColumnsName();
        return pascal::Value();
    });

    cls.addMethod(u"function AddRow(Count: Integer = 1): Integer", [](pascal::CallContext& c) {
        grid::GridModel& model = gridOf(c.instance).gridModel();
        int last = -1;
        for (int i = 0; i < intArg(c, 0); ++i)
            last = model.addRow();
        return pascal::Value::integer(last);
    });
    cls.addMethod(u"procedure ClearRows", [](pascal::CallContext& c) {
        gridOf(c.instance).gridModel().clearRows();
        return pascal::Value();
    });
    cls.addMethod(u"procedure ScrollToRow(Index: Integer)", [](pascal::CallContext& c) {
        gridOf(c.instance).scrollToRow(intArg(c, 0));
        return pascal::Value();
    });
    cls.addMethod(u"procedure BeginUpdate", [](pascal::CallContext& c) {
        gridOf(c.instance).gridModel().beginUpdate();
        return pascal::Value();
    });
    cls.addMethod(u"procedure EndUpdate", [](pascal::CallContext& c) {
        gridOf(c.instance).gridModel().endUpdate();
        return pascal::Value();
    });
    cls.addMethod(u"procedure CalculateFooter(VisibleOnly: Boolean = False)", [](pascal::CallContext& c) {
        gridOf(c.instance).gridModel().recalculateFooters();
        return pascal::Value();
    });

    cls.addMethod(u"procedure Refresh", [](pascal::CallContext& c) {
        gridOf(c.instance).view().viewport()->update();
        return pascal::Value();
    });
    cls.addMethod(u"procedure SelectAll", [](pascal::CallContext& c) {
        grid::DataGrid& g = gridOf(c.instance);
        for (int row = 0; row < g.rowCount(); ++row)
            g.setRowSelected(row, true);
        return pascal::Value();
    });
    // The row under a point of the grid's client area, -1 when none.
    cls.addMethod(u"function GetRowAtPos(X, Y: Integer): Integer", [](pascal::CallContext& c) {
        return pascal::Value::integer(gridOf(c.instance).cellAt(QPoint(intArg(c, 0), intArg(c, 1))).second);
    });

    cls.addProperty(
        u"RowCount", u"Integer",
        [](void* instance, const pascal::ClassInfo*, const std::u16string&) {
            return pascal::Value::integer(gridOf(instance).rowCount());
        },
        [](void* instance, const pascal::ClassInfo*, const std::u16string&, const pascal::Value& v) {
            gridOf(instance).gridModel().setRowCount(std::max(0, static_cast<int>(pascal::toInt(v))));
        });
    cls.addProperty(
        u"SelectedRow", u"Integer",
        [](void* instance, const pascal::ClassInfo*, const std::u16string&) {
            return pascal::Value::integer(gridOf(instance).selectedRow());
        },
        [](void* instance, const pascal::ClassInfo*, const std::u16string&, const pascal::Value& v) {
            gridOf(instance).setSelectedRow(static_cast<int>(pascal::toInt(v)));
        });
    cls.addProperty(
        u"SelectedColumn", u"Integer",
        [](void* instance, const pascal::ClassInfo*, const std::u16string&) {
            return pascal::Value::integer(gridOf(instance).selectedColumn());
        },
        [](void* instance, const pascal::ClassInfo*, const std::u16string&, const pascal::Value& v) {
            grid::DataGrid& g = gridOf(instance);
            g.selectCell(static_cast<int>(pascal::toInt(v)), g.selectedRow());
        });
    cls.addProperty(u"SelectedCount", u"Integer", [](void* instance, const pascal::ClassInfo*, const std::u16string&) {
        return pascal::Value::integer(gridOf(instance).selectedCount());
    });
    // Cells[column, row]: reading gives the text as shown, writing reads the
    // text into the column's kind.
    cls.addIndexProperty(u"Cells", {u"Integer", u"Integer"}, u"string", [](pascal::CallContext& c) {
        grid::GridModel& model = gridOf(c.instance).gridModel();
        const int col = intArg(c, 0);
        const int row = intArg(c, 1);
        if (isSetter(c)) {
            model.setCellText(col, row, pascal::toStr(c.args[2]));
            return pascal::Value();
        }
        return text(model.displayText(col, row));
    });
    cls.addIndexProperty(u"Selected", {u"Integer"}, u"Boolean", [](pascal::CallContext& c) {
        grid::DataGrid& g = gridOf(c.instance);
        const int row = intArg(c, 0);
        checkRow(g, row);
        if (isSetter(c)) {
            g.setRowSelected(row, pascal::toBool(c.args[1]));
            return pascal::Value();
        }
        return pascal::Value::boolean(g.isRowSelected(row));
    });
    cls.addIndexProperty(u"Expanded", {u"Integer"}, u"Boolean", [](pascal::CallContext& c) {
        grid::DataGrid& g = gridOf(c.instance);
        const int row = intArg(c, 0);
        checkRow(g, row);
        if (isSetter(c)) {
            pascal::toBool(c.args[1]) ? g.expandRow(row) : g.collapseRow(row);
            return pascal::Value();
        }
        return pascal::Value::boolean(g.isRowExpanded(row));
    });
}

// A tree row's relatives by row index; -1 where there is none.
int childAt(const grid::GridModel& model, int row, bool last)
{
    int found = -1;
    for (int r = row + 1; r < model.rowTotal() && model.rowLevel(r) > model.rowLevel(row); ++r)
        if (model.parentRow(r) == row) {
            found = r;
            if (!last)
                break;
        }
    return found;
}

int siblingOf(const grid::GridModel& model, int row, bool next)
{
    const int parent = model.parentRow(row);
    const int step = next ? 1 : -1;
    for (int r = row + step; r >= 0 && r < model.rowTotal(); r += step) {
        if (model.parentRow(r) == parent)
            return r;
        if (model.rowLevel(r) < model.rowLevel(row))
            break;
    }
    return -1;
}

int childCount(const grid::GridModel& model, int row, bool recurse)
{
    int count = 0;
    for (int r = row + 1; r < model.rowTotal() && model.rowLevel(r) > model.rowLevel(row); ++r)
        if (recurse || model.parentRow(r) == row)
            ++count;
    return count;
}

// Members a tree grid adds: expanding and walking its rows.
void registerTreeMembers(pascal::ClassInfo& cls)
{
    using controls::TdbTreeView;
    cls.addMethod(u"procedure ExpandAll", [](pascal::CallContext& c) {
        self<TdbTreeView>(c.instance).ExpandAll();
        return pascal::Value();
    });
    cls.addMethod(u"procedure CollapseAll", [](pascal::CallContext& c) {
        self<TdbTreeView>(c.instance).CollapseAll();
        return pascal::Value();
    });
    cls.addMethod(u"procedure ExpandNode(Index: integer)", [](pascal::CallContext& c) {
        grid::DataGrid& g = gridOf(c.instance);
        checkRow(g, intArg(c, 0));
        g.expandNode(intArg(c, 0));
        return pascal::Value();
    });

    using RowQuery = int (*)(const grid::GridModel&, int);
    const std::pair<const char16_t*, RowQuery> queries[] = {
        {u"function GetLevel(const Index: Integer): Integer",
         [](const grid::GridModel& m, int row) { return m.rowLevel(row); }},
        {u"function GetParent(const Index: Integer): Integer",
         [](const grid::GridModel& m, int row) { return m.parentRow(row); }},
        {u"function GetFirstChild(const Index: Integer): Integer",
         [](const grid::GridModel& m, int row) { return childAt(m, row, false); }},
        {u"function GetLastChild(const Index: Integer): Integer",
         [](const grid::GridModel& m, int row) { return childAt(m, row, true); }},
        {u"function GetNextSibling(const Index: Integer): Integer",
         [](const grid::GridModel& m, int row) { return siblingOf(m, row, true); }},
        {u"function GetPrevSibling(const Index: Integer): Integer",
         [](const grid::GridModel& m, int row) { return siblingOf(m, row, false); }},
    };
    for (const auto& [decl, query] : queries)
        cls.addMethod(decl, [query = query](pascal::CallContext& c) {
            grid::DataGrid& g = gridOf(c.instance);
            checkRow(g, intArg(c, 0));
            return pascal::Value::integer(query(g.gridModel(), intArg(c, 0)));
        });
    cls.addMethod(u"function HasChildren(const Index: Integer): Boolean", [](pascal::CallContext& c) {
        grid::DataGrid& g = gridOf(c.instance);
        checkRow(g, intArg(c, 0));
        return pascal::Value::boolean(g.gridModel().rowHasChildren(intArg(c, 0)));
    });
    cls.addMethod(u"function GetChildCount(const Index: Integer; Recurse: Boolean = True): Integer",
                  [](pascal::CallContext& c) {
                      grid::DataGrid& g = gridOf(c.instance);
                      checkRow(g, intArg(c, 0));
                      return pascal::Value::integer(childCount(g.gridModel(), intArg(c, 0), pascal::toBool(c.args[1])));
                  });
}

// ItemsChecked[i] of a check-list combo box.
void registerCheckComboMembers(pascal::ClassInfo& cls)
{
    cls.addIndexProperty(u"ItemsChecked", {u"Integer"}, u"Boolean", [](pascal::CallContext& c) {
        auto& combo = self<controls::TCheckComboBox>(c.instance);
        const int index = intArg(c, 0);
        if (index < 0 || index >= combo.GetCount())
            throw pascal::ScriptError("List index out of bounds (" + std::to_string(index) + ")", "EListError");
        if (isSetter(c)) {
            combo.SetItemsChecked(index, pascal::toBool(c.args[1]));
            return pascal::Value();
        }
        return pascal::Value::boolean(combo.ItemsChecked(index));
    });
}

// What a script drew on a panel, the size of the panel.
class PanelDrawing : public QObject {
public:
    PanelDrawing(vcl::TPanel& panel, QWidget* widget)
        : QObject(&panel),
          canvas([this, widget] { return imageFor(widget->size()); }, [widget] { widget->update(); })
    {
        setObjectName(QString::fromLatin1(kName));
    }

    // Without a meta-object of its own the drawing is found by name.
    static constexpr const char* kName = "zentraPanelDrawing";
    QImage image;
    vcl::TCanvas canvas;

private:
    // A panel that grew keeps what was drawn in its top left corner.
    QImage* imageFor(QSize size)
    {
        if (image.size() != size && !size.isEmpty()) {
            QImage grown(size, QImage::Format_ARGB32_Premultiplied);
            grown.fill(Qt::transparent);
            QPainter(&grown).drawImage(0, 0, image);
            image = grown;
        }
        return &image;
    }
};

} // namespace

vcl::TCanvas* panelCanvas(vcl::TPanel& panel)
{
    QObject* existing = panel.findChild<QObject*>(QString::fromLatin1(PanelDrawing::kName), Qt::FindDirectChildrenOnly);
    if (auto* drawing = dynamic_cast<PanelDrawing*>(existing))
        return &drawing->canvas;
    auto* widget = qobject_cast<vcl::PaintedWidget*>(panel.Widget());
    if (!widget)
        return nullptr;
    auto* drawing = new PanelDrawing(panel, widget);
    widget->onPaint = [paintPanel = widget->onPaint, drawing](QPainter& p) {
        if (paintPanel)
            paintPanel(p);
        p.drawImage(0, 0, drawing->image);
    };
    return &drawing->canvas;
}

void registerDataControlMembers(pascal::Engine& engine)
{
    if (pascal::ClassInfo* grid = scriptClass(engine, u"TdbStringGridEx"))
        registerGridMembers(*grid);
    if (pascal::ClassInfo* tree = scriptClass(engine, u"TdbTreeView"))
        registerTreeMembers(*tree);
    if (pascal::ClassInfo* combo = scriptClass(engine, u"TCheckComboBox"))
        registerCheckComboMembers(*combo);
}

} // namespace zentra
