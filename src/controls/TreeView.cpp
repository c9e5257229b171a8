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
#include "controls/TextPrompt.h"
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

namespace {

QString quoted(const QString& name)
{
    return appState().quoteChar + name + appState().quoteChar;
}

QString textOr(const QString& text, const char* fallback)
{
    return text.isEmpty() ? QString::fromUtf8(fallback) : text;
}

// One value of a buffered row, kept until the tree knows where the row goes.
struct StoredValue {
    sql::ValueType type = sql::ValueType::Null;
    qint64 integer = 0;
    double real = 0;
    QByteArray bytes;
};

// Every row of the tree's query, held until all of them are read: a record
// may come before the parent it is placed under.
class BufferedRows : public sql::RowReader {
public:
    void start(const sql::RowValues& columns) override
    {
        for (int c = 0; c < columns.columnCount(); ++c)
            names << columns.columnName(c);
    }
    void row(const sql::RowValues& values) override
    {
        std::vector<StoredValue>& stored = rows.emplace_back(size_t(values.columnCount()));
        for (int c = 0; c < values.columnCount(); ++c) {
            StoredValue& v = stored[size_t(c)];
            v.type = values.type(c);
            switch (v.type) {
            case sql::ValueType::Integer: v.integer = values.integer(c); break;
            case sql::ValueType::Real: v.real = values.real(c); break;
            case sql::ValueType::Text:
            case sql::ValueType::Bytes: {
                const QByteArrayView view = values.utf8(c);
                v.bytes = QByteArray(view.data(), view.size());
                break;
            }
            case sql::ValueType::Null: break;
            }
        }
    }

    QStringList names;
    std::vector<std::vector<StoredValue>> rows;
};

// A buffered row seen as the grid loader reads a search: the list columns
// first, then the record id and the join keys. The tree's query gives the
// id and the parent id first.
class TreeRowView : public sql::RowValues {
public:
    TreeRowView(const QStringList& names, int listColumns) : m_names(names), m_list(listColumns) {}
    void setRow(const std::vector<StoredValue>* row) { m_row = row; }

    int columnCount() const override { return int(m_names.size()) - 1; }
    QString columnName(int column) const override { return m_names.value(actual(column)); }
    sql::ValueType type(int column) const override { return value(column).type; }
    qint64 integer(int column) const override
    {
        const StoredValue& v = value(column);
        return v.type == sql::ValueType::Integer ? v.integer : v.type == sql::ValueType::Real ? qint64(v.real)
                                                                                              : v.bytes.toLongLong();
    }
    double real(int column) const override
    {
        const StoredValue& v = value(column);
        return v.type == sql::ValueType::Real ? v.real : v.type == sql::ValueType::Integer ? double(v.integer)
                                                                                           : v.bytes.toDouble();
    }
    QByteArrayView utf8(int column) const override
    {
        const StoredValue& v = value(column);
        if (v.type == sql::ValueType::Integer || v.type == sql::ValueType::Real) {
            m_number = v.type == sql::ValueType::Integer ? QByteArray::number(v.integer) : QByteArray::number(v.real, 'g', 17);
            return m_number;
        }
        return v.bytes;
    }

private:
    int actual(int column) const { return column < m_list ? column + 2 : column == m_list ? 0 : column + 1; }
    const StoredValue& value(int column) const
    {
        static const StoredValue none;
        const size_t at = size_t(actual(column));
        return m_row && at < m_row->size() ? (*m_row)[at] : none;
    }

    QStringList m_names;
    int m_list;
    const std::vector<StoredValue>* m_row = nullptr;
    mutable QByteArray m_number;
};

std::optional<qint64> idOf(const StoredValue& v)
{
    switch (v.type) {
    case sql::ValueType::Integer: return v.integer;
    case sql::ValueType::Real: return qint64(v.real);
    case sql::ValueType::Text: {
        bool ok = false;
        const qint64 id = v.bytes.toLongLong(&ok);
        return ok ? std::optional<qint64>(id) : std::nullopt;
    }
    default: return std::nullopt;
    }
}

// The order records are placed in: the pass each record is placed in (roots
// in the first; a record in the same pass as its parent when it comes after
// the parent in the result, else in the next), then result order. Records
// whose parent is missing or lies on a cycle are never placed.
std::vector<size_t> placementOrder(const std::vector<std::optional<qint64>>& ids,
                                   const std::vector<std::optional<qint64>>& parents)
{
    const size_t n = ids.size();
    std::unordered_map<qint64, size_t> firstWithId;
    for (size_t r = 0; r < n; ++r)
        if (ids[r])
            firstWithId.emplace(*ids[r], r);
    constexpr int64_t unknown = 0, never = -1, visiting = -2;
    std::vector<int64_t> pass(n, unknown);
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
    return order;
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

    BufferedRows rows;
    try {
        sql::StreamQuery(sqlText, rows);
    } catch (const sql::SqlError& error) {
        dbClear();
        ShowControlSqlError({this, error.message(), sqlText, true, {}});
        return;
    }
    SetdbGetSqlStatement(sqlText);

    GridLoadSettings load;
    load.captions = dbListFieldsNames();
    load.rightToLeft = Widget()->layoutDirection() == Qt::RightToLeft;
    load.tree = true;
    load.showLines = ShowLines();
    load.expandLock = ExpandLock();
    std::vector<std::optional<qint64>> ids;
    std::vector<std::optional<qint64>> parents;
    ids.reserve(rows.rows.size());
    parents.reserve(rows.rows.size());
    for (const auto& row : rows.rows) {
        ids.push_back(row.empty() ? std::nullopt : idOf(row[0]));
        parents.push_back(row.size() < 2 ? std::nullopt : idOf(row[1]));
    }
    {
        SearchRowsLoader loader(view, query, load);
        TreeRowView values(rows.names, int(query.columns.size()));
        loader.start(values);
        values.setRow(rows.rows.empty() ? nullptr : &rows.rows.front());
        loader.ensureColumns(rows.rows.empty() ? nullptr : &values);
        grid::GridModel& model = view.gridModel();
        if (FirstEmptyItem() && view.columnCount() > 0) {
            const int none = model.addRow();
            model.setCellText(0, none, textOr(Lang().None, "None"));
            model.setRowId(none, -1);
            model.setRowTextColor(none, view.palette().color(QPalette::Disabled, QPalette::Text));
        }
        for (size_t r : placementOrder(ids, parents)) {
            values.setRow(&rows.rows[r]);
            const std::optional<qint64> parent = parents[r];
            loader.placeRow = [parent](grid::GridModel& m) {
                return parent ? m.addChildRow(m.findRowById(*parent)) : m.addRow();
            };
            loader.row(values);
        }
    }
    SetdbIfUsed(true);
    ApplyFooters(view, dbListFooters());
    RestoreSearchWidths(view, kept);
    RestoreSortAndSelection(view, kept);
    if (OnChange)
        OnChange(this);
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
        for (vcl::TMenuItem* item : {child, top})
            item->SetVisible(AllowCreate()), item->SetEnabled(AllowCreate());
        edit->SetVisible(AllowEdit());
        edit->SetEnabled(AllowEdit());
        remove->SetVisible(AllowDelete());
        remove->SetEnabled(AllowDelete());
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
    const QString statement = QStringLiteral("INSERT INTO ") + quoted(table) + QStringLiteral(" (")
        + quoted(dbFieldParentID()) + QStringLiteral(", ") + quoted(field) + QStringLiteral(") VALUES (")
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
        vcl::messageBox(formWidget(), Lang().Entry_to_edit_is_no_selected, textOr(Lang().Info, "Information"),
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
    const QString statement = QStringLiteral("UPDATE ") + quoted(table) + QStringLiteral(" SET ")
        + quoted(Grid()->column(0)->texts.FieldName) + QStringLiteral("='") + sql::EscapeSQL(*answer)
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
    if (id == -1) {
        vcl::messageBox(formWidget(), Lang().Entry_to_be_deleted_is_not_selected, textOr(Lang().Info, "Information"),
                        vcl::MsgButtons::Ok, vcl::MsgIcon::Information);
        return;
    }
    if (vcl::messageBox(formWidget(), Lang().Are_you_sure_you_want_to_delete_the_record,
                        textOr(Lang().Confirm, "Confirm"), vcl::MsgButtons::YesNo, vcl::MsgIcon::Question)
        == vcl::MsgResult::No)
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
    const QString table = quoted(dbGetTableName());
    std::unique_ptr<sql::ResultSet> children;
    if (!sql::OpenQuery(QStringLiteral("SELECT id FROM ") + table + QStringLiteral(" WHERE ") + quoted(dbFieldParentID())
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
