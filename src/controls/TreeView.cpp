// The tree grid: its own query over a self-referencing table, every record
// placed under its parent, and its menu to add, edit and delete records in
// place or through a project form.
#include "app/state/AppState.h"
#include "controls/ControlSqlError.h"
#include "controls/GridControls.h"
#include "controls/GridHost.h"
#include "controls/GridLoader.h"
#include "controls/GridQuery.h"
#include "controls/GridReload.h"
#include "controls/LookupDisplay.h"
#include "controls/RecordMenu.h"
#include "controls/TextPrompt.h"
#include "lang/LangText.h"
#include "lang/uLang.h"
#include "platform/grid/DataGrid.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/Menus.h"
#include "sql/ResultSet.h"
#include "sql/SqlDialect.h"
#include "sql/SqlError.h"
#include "sql/dbSQL.h"

#include <QPalette>
#include <QPointer>
#include <QScrollBar>
#include <QTreeView>
#include <unordered_map>

namespace zentra::controls {

using sql::Quoted;

namespace {

// A row of the tree's query seen as the grid loader reads a search: the
// list columns first, then the record id and the join keys. The tree's
// query gives the id and the parent id first.
class TreeRowView : public sql::RowValues {
public:
    explicit TreeRowView(int listColumns) : m_list(listColumns) {}
    void setNames(const QStringList& names) { m_names = names; }
    void setRow(const sql::RowValues* row) { m_row = row; }

    int columnCount() const override { return int(m_names.size()) - 1; }
    QString columnName(int column) const override { return m_names.value(actual(column)); }
    sql::ValueType type(int column) const override { return m_row->type(actual(column)); }
    qint64 integer(int column) const override { return m_row->integer(actual(column)); }
    double real(int column) const override { return m_row->real(actual(column)); }
    QByteArrayView utf8(int column) const override { return m_row->utf8(actual(column)); }

private:
    int actual(int column) const { return column < m_list ? column + 2 : column == m_list ? 0 : column + 1; }

    QStringList m_names;
    int m_list;
    const sql::RowValues* m_row = nullptr;
};

std::optional<qint64> idOf(const sql::RowValues& values, int column)
{
    if (column >= values.columnCount())
        return std::nullopt;
    switch (values.type(column)) {
    case sql::ValueType::Integer: return values.integer(column);
    case sql::ValueType::Real: return qint64(values.real(column));
    case sql::ValueType::Text: {
        bool ok = false;
        const qint64 id = values.utf8(column).toLongLong(&ok);
        return ok ? std::optional<qint64>(id) : std::nullopt;
    }
    default: return std::nullopt;
    }
}

// Reads the tree's query straight into the grid, each record a top-level
// row in result order (after the "None" row when there is one), noting its
// id and parent id; the nesting is settled once every record is in.
class TreeRowsReader : public sql::RowReader {
public:
    TreeRowsReader(SearchRowsLoader& loader, int listColumns, std::function<void()> addNone)
        : m_loader(loader), m_view(listColumns), m_addNone(std::move(addNone))
    {
    }
    void start(const sql::RowValues& columns) override
    {
        QStringList names;
        for (int c = 0; c < columns.columnCount(); ++c)
            names << columns.columnName(c);
        m_view.setNames(names);
        m_loader.start(m_view);
    }
    void row(const sql::RowValues& values) override
    {
        m_view.setRow(&values);
        if (!m_begun)
            begin(&m_view);
        ids.push_back(idOf(values, 0));
        parents.push_back(idOf(values, 1));
        m_loader.row(m_view);
    }
    void finish()
    {
        if (!m_begun)
            begin(nullptr);
    }

    std::vector<std::optional<qint64>> ids;
    std::vector<std::optional<qint64>> parents;

private:
    void begin(const sql::RowValues* firstRow)
    {
        m_begun = true;
        m_loader.ensureColumns(firstRow);
        m_addNone();
    }

    SearchRowsLoader& m_loader;
    TreeRowView m_view;
    std::function<void()> m_addNone;
    bool m_begun = false;
};

// Where each record goes: the pass the placing algorithm puts it in (roots
// in the first; a record in the same pass as its parent when it comes after
// the parent in the result, else in the next), as the last child of the
// first record carrying its parent id. Records whose parent is missing or
// lies on a cycle are never placed. The answer lists the placed records
// depth first, each after its parent and among its siblings in placing
// order, with the index of its parent record (-1 for a root).
std::vector<std::pair<size_t, int64_t>> placeRecords(const std::vector<std::optional<qint64>>& ids,
                                                     const std::vector<std::optional<qint64>>& parents)
{
    const size_t n = ids.size();
    std::unordered_map<qint64, size_t> firstWithId;
    firstWithId.reserve(n);
    for (size_t r = 0; r < n; ++r)
        if (ids[r])
            firstWithId.emplace(*ids[r], r);
    constexpr int64_t unknown = 0, never = -1, visiting = -2;
    std::vector<int64_t> pass(n, unknown);
    std::vector<int64_t> parentOf(n, -1);
    std::vector<size_t> chain;
    for (size_t start = 0; start < n; ++start) {
        // Walk up to a record whose pass is known, then settle the chain downwards.
        chain.clear();
        size_t r = start;
        int64_t known = never;
        while (true) {
            if (pass[r] != unknown) {
                known = pass[r] == visiting ? never : pass[r];
                break;
            }
            if (!parents[r]) {
                pass[r] = 1;
                known = 1;
                break;
            }
            const auto parent = firstWithId.find(*parents[r]);
            if (parent == firstWithId.end()) {
                pass[r] = never;
                known = never;
                break;
            }
            pass[r] = visiting;
            parentOf[r] = int64_t(parent->second);
            chain.push_back(r);
            r = parent->second;
        }
        for (size_t i = chain.size(); i-- > 0;) {
            const size_t child = chain[i];
            const size_t parent = i + 1 < chain.size() ? chain[i + 1] : r;
            if (known == never) {
                pass[child] = never;
                continue;
            }
            known = known == 1 ? 2 : (parent < child ? known : known + 1);
            pass[child] = known;
        }
    }
    std::vector<size_t> order;
    for (size_t r = 0; r < n; ++r)
        if (pass[r] > 0)
            order.push_back(r);
    std::stable_sort(order.begin(), order.end(), [&pass](size_t a, size_t b) { return pass[a] < pass[b]; });

    // Children in placing order, then depth first from the roots.
    std::vector<std::vector<size_t>> children(n);
    std::vector<size_t> roots;
    for (size_t r : order)
        (pass[r] == 1 ? roots : children[size_t(parentOf[r])]).push_back(r);
    std::vector<std::pair<size_t, int64_t>> placed;
    placed.reserve(order.size());
    std::vector<std::pair<const std::vector<size_t>*, size_t>> stack{{&roots, 0}};
    while (!stack.empty()) {
        auto& [siblings, next] = stack.back();
        if (next == siblings->size()) {
            stack.pop_back();
            continue;
        }
        const size_t r = (*siblings)[next++];
        placed.emplace_back(r, pass[r] == 1 ? -1 : parentOf[r]);
        if (!children[r].empty())
            stack.emplace_back(&children[r], 0);
    }
    return placed;
}

} // namespace

TdbTreeView::TdbTreeView(vcl::TComponent* owner) : TdbStringGridEx(owner)
{
    QObject::connect(Grid(), &grid::DataGrid::rowExpanded, this, [this](int row) {
        if (OnExpand)
            OnExpand(this, row);
    });
    dbPopupMenu()->Items()->Clear();
    buildTreeMenu();
}

QString TdbTreeView::dbForeignKeyShort() const
{
    return dbForeignKey().section(QLatin1Char('.'), 1);
}

QString TdbTreeView::dbGetTableName() const
{
    return LookupTableOf(dbForeignKey());
}

void TdbTreeView::ExpandAll()
{
    Grid()->expandAllRows();
}

void TdbTreeView::CollapseAll()
{
    Grid()->collapseAllRows();
}

void TdbTreeView::ExpandNode(int row)
{
    Grid()->expandNode(row);
}

int TdbTreeView::dbIndexToID(int row) const
{
    return int(Grid()->gridModel().rowId(row));
}

void TdbTreeView::dbExecute()
{
    if (m_keepRows || dbForeignKey().isEmpty() || dbListFields().isEmpty())
        return;
    grid::DataGrid& view = *Grid();
    const GridReloadState kept = CaptureReloadState(view, false);
    GridQuerySettings settings;
    settings.generalTable = dbGetTableName();
    settings.listFields = dbListFields();
    settings.filter = dbFilter();
    settings.customOrderBy = dbCustomOrderBy();
    settings.limit = dbLimit();
    const GridQuery query = BuildTreeQuery(settings, dbFieldParentID());
    const QString sqlText = dbSQL().isEmpty() ? query.sql : dbSQL();
    dbClear();

    GridLoadSettings load;
    load.captions = dbListFieldsNames();
    load.rightToLeft = Widget()->layoutDirection() == Qt::RightToLeft;
    load.tree = true;
    load.showLines = ShowLines();
    load.expandLock = ExpandLock();
    grid::GridModel& model = view.gridModel();
    const bool none = FirstEmptyItem();
    try {
        SearchRowsLoader loader(view, query, load);
        TreeRowsReader reader(loader, int(query.columns.size()), [&] {
            if (!none || view.columnCount() == 0)
                return;
            const int row = model.addRow();
            model.setCellText(0, row, LangText(Lang().None, "None"));
            model.setRowId(row, -1);
            model.setRowTextColor(row, view.palette().color(QPalette::Disabled, QPalette::Text));
        });
        sql::StreamQuery(sqlText, reader);
        reader.finish();
        // Row r of the result is storage row r (+1 after the "None" row).
        const int64_t offset = model.rowTotal() - int64_t(reader.ids.size());
        std::vector<int64_t> parentOf(size_t(model.rowTotal()), -2);
        std::vector<uint32_t> order;
        order.reserve(parentOf.size());
        for (int64_t row = 0; row < offset; ++row) {
            parentOf[size_t(row)] = -1;
            order.push_back(uint32_t(row));
        }
        for (const auto& [record, parent] : placeRecords(reader.ids, reader.parents)) {
            parentOf[record + size_t(offset)] = parent < 0 ? -1 : parent + offset;
            order.push_back(uint32_t(record + size_t(offset)));
        }
        model.arrangeTree(std::move(parentOf), std::move(order));
    } catch (const sql::SqlError& error) {
        dbClear();
        ShowControlSqlError({this, error.message(), sqlText, true, {}});
        return;
    }
    SetdbGetSqlStatement(sqlText);
    rowsLoaded(kept, true);
}

void TdbTreeView::buildTreeMenu()
{
    vcl::TPopupMenu* menu = dbPopupMenu();
    vcl::TMenuItem* child = addMenuItem("mniAddChildRecordTree", "Add child record", 0, [this] { AddRecord(true); });
    child->SetDefault(true);
    vcl::TMenuItem* top = addMenuItem("mniAddTopRecordTree", "Add top record", 0, [this] { AddRecord(false); });
    vcl::TMenuItem* edit = addMenuItem("mniEditRecordTree", "Edit record", 0, [this] { EditRecord(); });
    vcl::TMenuItem* remove = addMenuItem("mniDeleteRecordTree", "Delete record", vcl::VK_DELETE,
                                         [this] { DeleteRecordFromMenu(); });
    vcl::TMenuItem* line = addMenuItem("mniSep25", "-", 0, nullptr);
    addMenuItem("mniFindTree", "Find", 0, [this] { OpenFind(); });
    const auto update = [this, child, top, edit, remove, line] {
        showMenuItem(child, AllowCreate());
        showMenuItem(top, AllowCreate());
        showMenuItem(edit, AllowEdit());
        showMenuItem(remove, AllowDelete());
        line->SetVisible(AllowCreate() || AllowEdit());
    };
    menu->OnPopup = [update](vcl::TComponent*) { update(); };
    update();
}

bool TdbTreeView::gridKeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    if (key == Qt::Key_Delete && !modifiers.testFlag(Qt::ControlModifier)) {
        if (!AllowDelete())
            return false;
        DeleteRecordFromMenu();
        return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        return false;
    return TdbStringGridEx::gridKeyDown(key, modifiers);
}

void TdbTreeView::gridDoubleClick()
{
    if (AllowEdit() && !Form().isEmpty())
        EditRecord();
    else
        ShowRecord();
}

void TdbTreeView::refreshAndSelect(int id)
{
    QScrollBar* scroll = Grid()->view().verticalScrollBar();
    const int position = scroll->value();
    QPointer<TdbTreeView> self(this);
    if (GridHost* host = gridHost())
        host->recordsChanged(dbGetTableName());
    else
        dbExecute();
    if (!self)
        return;
    SetdbItemID(id);
    if (const int row = Grid()->selectedRow(); row >= 0)
        Grid()->expandNode(row);
    scroll->setValue(position);
}

void TdbTreeView::AddRecord(bool child)
{
    if (!AllowCreate())
        return;
    const int parent = child ? dbItemID() : -1;
    if (child && parent == -1)
        return;
    if (!Form().isEmpty()) {
        if (GridHost* host = gridHost())
            host->openTreeForm(*this, Form(), child ? TreeFormCommand::AddChild : TreeFormCommand::AddTop, parent);
        return;
    }
    const QString caption = child ? QStringLiteral("Add child record") : QStringLiteral("Add top record");
    const std::optional<QString> answer = PromptText(Widget(), caption, QStringLiteral("Enter value:"), QString());
    if (!answer || answer->isEmpty() || (child && parent <= 0))
        return;
    const QString table = dbGetTableName();
    const QString field = Grid()->columnCount() > 0 ? Grid()->column(0)->texts.FieldName : QString();
    const QString statement = QStringLiteral("INSERT INTO ") + Quoted(table) + QStringLiteral(" (")
        + Quoted(dbFieldParentID()) + QStringLiteral(", ") + Quoted(field) + QStringLiteral(") VALUES (")
        + (child ? QString::number(parent) : QStringLiteral("NULL")) + QStringLiteral(",'") + sql::EscapeSQL(*answer)
        + QStringLiteral("')");
    QPointer<TdbTreeView> self(this);
    if (!sql::ExecSQL(statement, formWidget(), this) || !self)
        return;
    refreshAndSelect(int(sql::LastInsertId()));
}

void TdbTreeView::EditRecord()
{
    if (!AllowEdit())
        return;
    const int id = dbItemID();
    if (id == -1) {
        vcl::messageBox(formWidget(), Lang().Entry_to_edit_is_no_selected, LangText(Lang().Info, "Information"),
                        vcl::MsgButtons::Ok, vcl::MsgIcon::Information);
        return;
    }
    QPointer<TdbTreeView> self(this);
    if (!Form().isEmpty()) {
        GridHost* host = gridHost();
        if (host && host->openTreeForm(*this, Form(), TreeFormCommand::Edit, id) && self) {
            const int position = Grid()->view().verticalScrollBar()->value();
            SetdbItemID(id);
            Grid()->view().verticalScrollBar()->setValue(position);
        }
        return;
    }
    const int row = Grid()->selectedRow();
    const QString current = Grid()->gridModel().cellText(0, row);
    const std::optional<QString> answer =
        PromptText(Widget(), QStringLiteral("Edit record"), QStringLiteral("Enter value:"), current);
    if (!answer || answer->isEmpty())
        return;
    const QString table = dbGetTableName();
    const QString statement = QStringLiteral("UPDATE ") + Quoted(table) + QStringLiteral(" SET ")
        + Quoted(Grid()->column(0)->texts.FieldName) + QStringLiteral("='") + sql::EscapeSQL(*answer)
        + QStringLiteral("' WHERE id=") + QString::number(id);
    if (!sql::ExecSQL(statement, formWidget(), this) || !self)
        return;
    refreshAndSelect(id);
}

void TdbTreeView::DeleteRecordFromMenu()
{
    if (!AllowDelete())
        return;
    const int id = dbItemID();
    if (!confirmRecordDelete(formWidget(), id, Lang().Entry_to_be_deleted_is_not_selected,
                             LangText(Lang().Info, "Information")))
        return;
    const int parentRow = Grid()->gridModel().parentRow(Grid()->selectedRow());
    const int parent = parentRow < 0 ? -1 : dbIndexToID(parentRow);
    QPointer<TdbTreeView> self(this);
    DeleteRecord(id);
    if (self)
        refreshAndSelect(parent);
}

void TdbTreeView::DeleteRecord(int id)
{
    QSet<int> visited;
    deleteSubtree(id, visited);
}

// Children first, each with its own subtree. A record met twice means the
// parent links form a cycle: it is deleted once.
bool TdbTreeView::deleteSubtree(int id, QSet<int>& visited)
{
    visited.insert(id);
    const QString table = Quoted(dbGetTableName());
    std::unique_ptr<sql::ResultSet> children;
    if (!sql::OpenQuery(QStringLiteral("SELECT id FROM ") + table + QStringLiteral(" WHERE ") + Quoted(dbFieldParentID())
                            + QLatin1Char('=') + QString::number(id),
                        formWidget(), this, children))
        return false;
    std::vector<int> ids;
    for (children->first(); !children->eof(); children->next())
        ids.push_back(int(children->asInteger(0)));
    children.reset();
    for (int child : ids)
        if (!visited.contains(child) && !deleteSubtree(child, visited))
            return false;
    return sql::ExecSQL(QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE id=") + QString::number(id),
                        formWidget(), this);
}

} // namespace zentra::controls
