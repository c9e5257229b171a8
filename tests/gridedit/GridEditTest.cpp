// A user's hands on a query grid: typing new records into the input line,
// changing cells, opening, deleting, copying and finding records. Built
// once for SQLite and once (with GRID_TEST_MYSQL) for the test MariaDB server.
#include "GridEditSupport.h"
#include "controls/GridFind.h"
#include "controls/TdbButton.h"
#include "platform/vcl/Menus.h"
#include "sql/ResultSet.h"

#include <QApplication>
#include <QClipboard>
#include <QToolTip>

using namespace zentra::controls;
using namespace gridtest;

namespace {

#ifdef GRID_TEST_MYSQL
#define GridEdit GridEditMySql
#endif

class GridEdit : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        if (IsSkipped())
            return;
        form->Widget()->resize(700, 400);
        grid->SetBounds(0, 0, 680, 380);
        form->Show();
        grid->SetdbListFields(QStringLiteral("orders.number,customers.name,orders.total,orders.paid,orders.day,"
                                             "orders.weight"));
        grid->SetdbSortField(QStringLiteral("orders.number"));
    }

    // One value of the database as text ("" for NULL).
    QString stored(const QString& sqlText)
    {
        auto result = sql::db().active().query(sqlText);
        result->first();
        return result->eof() || result->isNull(0) ? QString() : result->asString(0);
    }
    int count(const QString& table = QStringLiteral("orders"))
    {
        return stored(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt();
    }
    void doubleClick(const QPoint& point)
    {
        QTest::mouseClick(view().view().viewport(), Qt::LeftButton, {}, point);
        QTest::mouseDClick(view().view().viewport(), Qt::LeftButton, {}, point);
    }
    int rowOf(const QString& number)
    {
        for (int row = 0; row < view().rowCount(); ++row)
            if (view().gridModel().cellText(0, row) == number)
                return row;
        return -1;
    }
};

} // namespace

TEST_F(GridEdit, InputLineInsertsTheTypedRecordAndSelectsIt)
{
    grid->SetAllowCreate(true);
    grid->dbExecute();
    ASSERT_EQ(view().rowCount(), 3);
    typeIntoInput(view(), 0, QStringLiteral("Z'9"));
    typeIntoInput(view(), 1, 2); // the lookup list: empty, Ann, Bob
    typeIntoInput(view(), 2, QStringLiteral("12.75"));
    typeIntoInput(view(), 3, 1); // Yes
    typeIntoInput(view(), 4, QDateTime(QDate(2025, 2, 28), QTime()));
    pressEnterOnInput(view());

    ASSERT_EQ(count(), 4) << boxes.join(QLatin1Char('\n')).toStdString();
    const QString where = QStringLiteral(" FROM orders WHERE number='Z''9'");
    EXPECT_EQ(stored(QStringLiteral("SELECT id_customers") + where), QStringLiteral("2"));
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("SELECT total") + where).toDouble(), 12.75);
    EXPECT_EQ(stored(QStringLiteral("SELECT paid") + where), QStringLiteral("1"));
    EXPECT_TRUE(stored(QStringLiteral("SELECT day") + where).startsWith(QStringLiteral("2025-02-28")));
    // The grid reloaded and shows the new record selected.
    EXPECT_EQ(view().rowCount(), 4);
    EXPECT_EQ(QString::number(grid->dbItemID()), stored(QStringLiteral("SELECT id") + where));
}

TEST_F(GridEdit, AnEmptyInputLineInsertsOnlyWhenEmptyRecordsAreAllowed)
{
    grid->SetAllowCreate(true);
    grid->dbExecute();
    pressEnterOnInput(view());
    EXPECT_EQ(count(), 3);

    grid->SetAllowCreateEmpty(true);
    pressEnterOnInput(view());
    EXPECT_EQ(count(), 4);
    EXPECT_EQ(stored(QStringLiteral("SELECT COUNT(*) FROM orders WHERE number IS NULL AND total IS NULL")),
              QStringLiteral("1"));
}

TEST_F(GridEdit, ScriptVetoesKeepTheInputLineAndCellEditsFromTheDatabase)
{
    grid->SetAllowCreate(true);
    grid->SetAllowEdit(true);
    grid->OnInputAccept = [](vcl::TComponent*, bool& accept) { accept = false; };
    grid->OnEditAccept = [](vcl::TComponent*, int, int, const QString&, bool& accept) { accept = false; };
    grid->dbExecute();
    typeIntoInput(view(), 0, QStringLiteral("NEW"));
    pressEnterOnInput(view());
    editCell(view(), 0, rowOf(QStringLiteral("A-1")), QStringLiteral("changed"));
    EXPECT_EQ(count(), 3);
    EXPECT_EQ(stored(QStringLiteral("SELECT number FROM orders WHERE id=1")), QStringLiteral("A-1"));
}

TEST_F(GridEdit, AcceptedCellEditsAreWrittenToTheirRecordWithoutReloadingTheGrid)
{
    grid->SetAllowEdit(true);
    grid->dbExecute();
    const int loads = changes;
    const int row = rowOf(QStringLiteral("B-1"));
    editCell(view(), 0, row, QStringLiteral("B-1'x"));
    editCell(view(), 1, row, 1); // Ann
    editCell(view(), 3, row, 2); // No
    editCell(view(), 5, row, QStringLiteral("7.5"));
    EXPECT_EQ(stored(QStringLiteral("SELECT number FROM orders WHERE id=3")), QStringLiteral("B-1'x"));
    EXPECT_EQ(stored(QStringLiteral("SELECT id_customers FROM orders WHERE id=3")), QStringLiteral("1"));
    EXPECT_EQ(stored(QStringLiteral("SELECT paid FROM orders WHERE id=3")), QStringLiteral("0"));
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("SELECT weight FROM orders WHERE id=3")).toDouble(), 7.5);
    EXPECT_EQ(changes, loads) << "the grid reloaded";
    EXPECT_EQ(view().gridModel().displayText(0, row), QStringLiteral("B-1'x"));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('\n')).toStdString();
}

TEST_F(GridEdit, ANumberThatDoesNotReadIsRefusedAndStaysInTheEditor)
{
    grid->SetAllowEdit(true);
    // The number editor takes digits only; a script changing the text can still hand over none.
    grid->OnApplyEditText = [](vcl::TComponent*, int, int, QString& value) { value += QStringLiteral(",x"); };
    grid->dbExecute();
    const int row = rowOf(QStringLiteral("A-1"));
    editCell(view(), 5, row, QStringLiteral("1"));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains(QStringLiteral("1,x"))) << boxes[0].toStdString();
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("SELECT weight FROM orders WHERE id=1")).toDouble(), 1.25);
    QCoreApplication::processEvents();
    auto* editor = qobject_cast<QLineEdit*>(openEditor(view().view().viewport()));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("1,x"));
}

TEST_F(GridEdit, AFailedUpdateIsReportedAndTheCellKeepsTheTypedText)
{
    grid->SetAllowEdit(true);
    grid->dbExecute();
    if (zentra::appState().isMySQL)
        sql::db().active().execute(QStringLiteral("CREATE TRIGGER locked BEFORE UPDATE ON orders FOR EACH ROW "
                                                  "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'orders are locked'"));
    else
        sql::db().active().execute(QStringLiteral("CREATE TRIGGER locked BEFORE UPDATE ON orders BEGIN "
                                                  "SELECT RAISE(ABORT, 'orders are locked'); END"));
    const int row = rowOf(QStringLiteral("A-2"));
    editCell(view(), 0, row, QStringLiteral("typed"));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains(QStringLiteral("orders are locked"))) << boxes[0].toStdString();
    EXPECT_EQ(view().gridModel().displayText(0, row), QStringLiteral("typed"));
    EXPECT_EQ(stored(QStringLiteral("SELECT number FROM orders WHERE id=2")), QStringLiteral("A-2"));
}

TEST_F(GridEdit, EditingARecordDeletedElsewhereTellsTheUserAndReloads)
{
    grid->SetAllowEdit(true);
    grid->dbExecute();
    sql::db().active().execute(QStringLiteral("DELETE FROM orders WHERE id=2"));
    editCell(view(), 0, rowOf(QStringLiteral("A-2")), QStringLiteral("lost"));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains(QStringLiteral("no longer exists")));
    QCoreApplication::processEvents();
    EXPECT_EQ(view().rowCount(), 2);
    EXPECT_EQ(rowOf(QStringLiteral("lost")), -1);
}

TEST_F(GridEdit, EnterAndDoubleClickClickEveryEnabledShowRecordButton)
{
    int clicks = 0;
    for (const char* name : {"btnShow1", "btnShow2", "btnOff"}) {
        auto* button = make<TdbButton>(QString::fromLatin1(name));
        button->SetdbActionType(adbShowRecord);
        button->SetdbResultControl(QStringLiteral("gridOrders"));
        button->SetEnabled(QByteArray(name) != "btnOff");
        button->OnClick = [&clicks](vcl::TComponent*) { ++clicks; };
    }
    grid->dbExecute();
    view().setSelectedRow(0);
    QTest::keyClick(&view().view(), Qt::Key_Return);
    EXPECT_EQ(clicks, 2);
    const QRect cell = view().cellRect(0, 1).translated(-view().view().viewport()->mapTo(&view(), QPoint(0, 0)));
    doubleClick(cell.center());
    EXPECT_EQ(clicks, 4);

    // A disabled show item stops both.
    grid->dbPopupMenu()->Items()->Items(0)->SetEnabled(false);
    QTest::keyClick(&view().view(), Qt::Key_Return);
    doubleClick(cell.center());
    EXPECT_EQ(clicks, 4);
}

TEST_F(GridEdit, FindSelectsEachOccurrenceInTurnAndStartsAgainAfterTheLast)
{
    grid->SetdbListFields(QStringLiteral("orders.number,orders.weight"));
    grid->dbExecute();
    QTest::keyClick(&view().view(), Qt::Key_F, Qt::ControlModifier);
    ASSERT_NE(grid->FindDialog(), nullptr);
    // "2" is in A-1's weight 1.25, A-2's number and record id (the hidden key column) and B-1's weight 2.5.
    QStringList found;
    while (grid->FindNext(QStringLiteral("2"), false))
        found << QStringLiteral("%1:%2").arg(view().gridModel().cellText(0, view().selectedRow())).arg(view().selectedColumn());
    EXPECT_EQ(found, (QStringList{"A-1:1", "A-2:0", "A-2:2", "B-1:1"}));
    EXPECT_FALSE(view().options().testFlag(grid::goSelectFullRow));
    EXPECT_TRUE(grid->FindNext(QStringLiteral("a-"), false)) << "the search starts again at the top";
    EXPECT_FALSE(grid->FindNext(QStringLiteral("xyz"), true));
    grid->CloseFind();
    EXPECT_TRUE(view().options().testFlag(grid::goSelectFullRow));
}

TEST_F(GridEdit, CopyCommandsPutTheShownTextsOnTheClipboard)
{
    grid->dbExecute();
    view().column(1)->setVisible(false);
    grid->CopyAll();
    const QStringList lines = QApplication::clipboard()->text().split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0].split(QLatin1Char('\t')).size(), view().columnCount() - 1) << "hidden columns in, key column out";
    EXPECT_EQ(lines[0].split(QLatin1Char('\t'))[1], QStringLiteral("Bob"));
    EXPECT_TRUE(lines[3].isEmpty());

    view().setSelectedRow(2);
    grid->CopyRow();
    EXPECT_FALSE(QApplication::clipboard()->text().contains(QStringLiteral("Ann")));
    const QRect cell = view().cellRect(0, 1).translated(-view().view().viewport()->mapTo(&view(), QPoint(0, 0)));
    QTest::mouseClick(view().view().viewport(), Qt::LeftButton, Qt::ControlModifier, cell.center());
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("A-2"));
}

TEST_F(GridEdit, DeleteFromTheMenuAsksThenRemovesTheRecord)
{
    grid->SetAllowDelete(true);
    grid->dbExecute();
    view().setSelectedRow(rowOf(QStringLiteral("A-2")));
    QTest::keyClick(&view().view(), Qt::Key_Delete); // answered No
    EXPECT_EQ(count(), 3);
    vcl::setMessageInterceptor([this](const vcl::MessageRequest& request) {
        boxes << request.text;
        return vcl::MsgResult::Yes;
    });
    QTest::keyClick(&view().view(), Qt::Key_Delete);
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(view().rowCount(), 2);
    EXPECT_EQ(rowOf(QStringLiteral("A-2")), -1);
}
