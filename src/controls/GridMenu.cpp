// What a query grid does with the user's hands on it apart from editing: its
// context menu, opening the selected record, deleting it, copying cells and
// finding text.
#include "app/state/AppState.h"
#include "controls/ControlSqlError.h"
#include "controls/GridControls.h"
#include "controls/GridFind.h"
#include "controls/GridHost.h"
#include "controls/RecordMenu.h"
#include "controls/TdbButton.h"
#include "lang/LangText.h"
#include "lang/uLang.h"
#include "platform/grid/DataGrid.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/Menus.h"
#include "sql/Database.h"
#include "sql/SqlDialect.h"
#include "sql/SqlError.h"

#include <QApplication>
#include <QClipboard>
#include <QPointer>

namespace zentra::controls {

using sql::Quoted;

namespace {

void putOnClipboard(const QString& text)
{
    QApplication::clipboard()->setText(text);
}

bool itemUsable(const vcl::TMenuItem* item)
{
    return item && item->Visible() && item->Enabled();
}

} // namespace

void showMenuItem(vcl::TMenuItem* item, bool shown)
{
    item->SetVisible(shown);
    item->SetEnabled(shown);
}

bool confirmRecordDelete(QWidget* owner, int id, const QString& noRecord, const QString& noRecordTitle)
{
    if (id == -1) {
        vcl::messageBox(owner, noRecord, noRecordTitle, vcl::MsgButtons::Ok, vcl::MsgIcon::Information);
        return false;
    }
    return vcl::messageBox(owner, Lang().Are_you_sure_you_want_to_delete_the_record, LangText(Lang().Confirm, "Confirm"),
                           vcl::MsgButtons::YesNo, vcl::MsgIcon::Question)
        != vcl::MsgResult::No;
}

vcl::TMenuItem* TdbStringGridEx::addMenuItem(const char* name, const char* caption, int shortCut,
                                             std::function<void()> command)
{
    auto* item = new vcl::TMenuItem(m_menu);
    item->SetName(QString::fromLatin1(name));
    item->SetCaption(QString::fromUtf8(caption));
    item->SetShortCut(shortCut);
    if (command)
        item->OnClick = [command = std::move(command)](vcl::TComponent*) { command(); };
    m_menu->Items()->Add(item);
    return item;
}

void TdbStringGridEx::buildGridMenu()
{
    m_menu = new vcl::TPopupMenu(Owner() ? Owner() : this);
    SetPopupMenu(m_menu);
    addMenuItem("mniShowRecord", "Show record", 0, [this] { ShowRecord(); })->SetDefault(true);
    showMenuItem(addMenuItem("mniDeleteRecord", "Delete record", vcl::VK_DELETE, [this] { DeleteSelectedRecord(); }),
                 false);
    addMenuItem("mniSep22", "-", 0, nullptr);
    addMenuItem("mniCopyCell", "Copy cell", 0, [this] { CopyCell(); });
    addMenuItem("mniCopy", "Copy row", 0, [this] { CopyRow(); });
    addMenuItem("mniCopyAll", "Copy all", vcl::scCtrl | vcl::scShift | 'C', [this] { CopyAll(); });
    addMenuItem("mniSep23", "-", 0, nullptr);
    addMenuItem("mniFind", "Find", 0, [this] { OpenFind(); });
}

void TdbStringGridEx::SetAllowDelete(bool allow)
{
    m_allowDelete = allow;
    if (auto* item = dynamic_cast<vcl::TMenuItem*>(m_menu->FindComponent(u"mniDeleteRecord")))
        showMenuItem(item, allow);
}

bool TdbStringGridEx::gridKeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        grid::DataGrid& view = *Grid();
        if (view.isEditing()) {
            view.applyEditing();
            view.endEditing();
        } else if (!view.inputSelected()) {
            ShowRecord();
        }
        return true;
    }
    if (ctrl && key == Qt::Key_F) {
        OpenFind();
        return true;
    }
    if (key == Qt::Key_Delete && !ctrl) {
        if (!itemUsable(dynamic_cast<vcl::TMenuItem*>(m_menu->FindComponent(u"mniDeleteRecord"))))
            return false;
        DeleteSelectedRecord();
        return true;
    }
    if (ctrl && modifiers.testFlag(Qt::ShiftModifier) && key == Qt::Key_C) {
        CopyAll();
        return true;
    }
    return false;
}

void TdbStringGridEx::gridDoubleClick()
{
    ShowRecord();
}

void TdbStringGridEx::ShowRecord()
{
    vcl::TMenuItem* first = m_menu->Items()->Count() > 0 ? m_menu->Items()->Items(0) : nullptr;
    if (first && first->Name() == QLatin1String("mniShowRecord") && !first->Enabled())
        return;
    vcl::TComponent* form = Owner();
    if (!form)
        return;
    QList<QPointer<TdbButton>> buttons;
    for (int i = 0; i < form->ComponentCount(); ++i) {
        auto* button = dynamic_cast<TdbButton*>(form->Components(i));
        if (button && button->dbActionType() == adbShowRecord && button->dbResultControl() == Name())
            buttons << button;
    }
    for (const QPointer<TdbButton>& button : buttons)
        if (button && button->Enabled())
            button->Click();
}

void TdbStringGridEx::DeleteSelectedRecord()
{
    if (!confirmRecordDelete(formWidget(), dbItemID(), Lang().Unable_to_determine_the_record_ID,
                             LangText(Lang().Error, "Error")))
        return;
    const QString table = dbGeneralTable();
    const QString statement = QStringLiteral("DELETE FROM ") + Quoted(table) + QStringLiteral(" WHERE id=") + sqlValue();
    QPointer<TdbStringGridEx> self(this);
    try {
        sql::db().active().execute(statement);
    } catch (const sql::SqlError& error) {
        ShowControlSqlError({this, error.message(), statement, true, {}});
    }
    if (!self)
        return;
    const int rows = Grid()->rowCount();
    if (GridHost* host = gridHost())
        host->recordsChanged(table);
    if (self && Grid()->rowCount() == rows)
        dbExecute();
}

void TdbStringGridEx::CopyCell()
{
    const grid::DataGrid& view = *Grid();
    if (view.selectedRow() >= 0 && view.selectedColumn() >= 0)
        putOnClipboard(view.gridModel().displayText(view.selectedColumn(), view.selectedRow()));
}

void TdbStringGridEx::CopyRow()
{
    const grid::DataGrid& view = *Grid();
    const int row = view.selectedRow();
    if (row < 0)
        return;
    QStringList cells;
    for (int col = 0; col < view.columnCount(); ++col)
        if (view.column(col)->visible())
            cells << view.gridModel().displayText(col, row);
    putOnClipboard(cells.join(QLatin1Char('\t')));
}

void TdbStringGridEx::CopyAll()
{
    const grid::DataGrid& view = *Grid();
    QString text;
    for (int row = 0; row < view.rowCount(); ++row) {
        QStringList cells;
        for (int col = 0; col + 1 < view.columnCount(); ++col)
            cells << view.gridModel().displayText(col, row);
        text += cells.join(QLatin1Char('\t')) + QStringLiteral("\r\n");
    }
    putOnClipboard(text);
}

void TdbStringGridEx::CopyCellAt(int x, int y)
{
    const auto [col, row] = Grid()->cellAt(QPoint(x, y));
    if (col >= 0 && row >= 0)
        putOnClipboard(Grid()->gridModel().displayText(col, row));
}

void TdbStringGridEx::OpenFind()
{
    if (!m_findDialog) {
        m_findDialog = new GridFindDialog(Grid());
        QObject::connect(m_findDialog, &GridFindDialog::findNext, this,
                         [this] { FindNext(m_findDialog->findText(), m_findDialog->matchCase()); });
        QObject::connect(m_findDialog, &GridFindDialog::closedByUser, this, &TdbStringGridEx::CloseFind);
    }
    m_findCol = -1;
    m_findRow = 0;
    m_optionsBeforeFind = unsigned(Grid()->options());
    if (!vcl::isHeadless())
        m_findDialog->show();
}

bool TdbStringGridEx::FindNext(const QString& text, bool matchCase)
{
    grid::DataGrid& view = *Grid();
    const grid::GridModel& model = view.gridModel();
    const QString needle = matchCase ? text : text.toLower();
    for (int row = std::max(m_findRow, 0); row < view.rowCount(); ++row) {
        for (int col = row == m_findRow ? m_findCol + 1 : 0; col < view.columnCount(); ++col) {
            const QString value = model.cellText(col, row);
            if (!(matchCase ? value : value.toLower()).contains(needle))
                continue;
            if (view.options().testFlag(grid::goSelectFullRow))
                view.setOption(grid::goSelectFullRow, false);
            view.selectCell(col, row);
            view.scrollToRow(row);
            m_findCol = col;
            m_findRow = row;
            return true;
        }
    }
    m_findCol = -1;
    m_findRow = 0;
    return false;
}

void TdbStringGridEx::CloseFind()
{
    Grid()->setOptions(grid::GridOptions(m_optionsBeforeFind));
    m_findCol = -1;
    m_findRow = 0;
}

} // namespace zentra::controls
