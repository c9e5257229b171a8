#include "SqlTestSupport.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Form.h"
#include "sql/Database.h"
#include "sql/dbSQL.h"

#include <QPushButton>
#include <QWidget>

using namespace sql;

namespace {

// A project script that records its "OnSQLException" calls and gives a set answer.
class FakeScript : public zentra::ScriptCalls {
public:
    bool hasRoutine(const QString& name) const override { return defined && name == QLatin1String("OnSQLException"); }
    QVariant callFunction(const QString& name, QVariantList& args) override
    {
        if (!hasRoutine(name))
            return {};
        calls.append(args);
        return answer;
    }
    bool defined = true;
    QVariant answer;
    QList<QVariantList> calls;
};

class ErrorReporting : public sqltest::ProjectFixture {
protected:
    static void SetUpTestSuite() { sqltest::ensureApplication(); }
    void SetUp() override
    {
        ProjectFixture::SetUp();
        db().sqlite().open(folder.filePath(QStringLiteral("sqlite.db")));
        db().sqlite().execute(QStringLiteral("CREATE TABLE t (x INTEGER NOT NULL, b BLOB)"));
        form.setObjectName(QStringLiteral("frmOrders"));
        button.setObjectName(QStringLiteral("btnSave"));
        previous = vcl::setMessageInterceptor([this](const vcl::MessageRequest& request) {
            boxes.append(request);
            return boxes.size() == 1 ? firstAnswer : vcl::MsgResult::Ok;
        });
    }
    void TearDown() override
    {
        vcl::setMessageInterceptor(previous);
        FreeReportData();
        db().sqlite().close();
        ProjectFixture::TearDown();
    }
    void useScript(bool enabled)
    {
        zentra::appState().script = &script;
        zentra::appState().scriptEnabled = enabled;
    }

    QWidget form;
    QPushButton button{&form};
    FakeScript script;
    vcl::MsgResult firstAnswer = vcl::MsgResult::No;
    QList<vcl::MessageRequest> boxes;
    vcl::MessageInterceptor previous;
    const QString failing = QStringLiteral("INSERT INTO t (x) VALUES (NULL)");
};

} // namespace

TEST_F(ErrorReporting, TheBoxShowsMessageComponentAndOffersTheSql)
{
    firstAnswer = vcl::MsgResult::Yes;
    EXPECT_FALSE(ExecSQL(failing, &form, &button));
    ASSERT_EQ(boxes.size(), 2);
    const QChar cr(13);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Error message: ") + cr + QStringLiteral("NOT NULL constraint failed: t.x")
                                 + cr + cr + QStringLiteral("Component: ") + cr + QStringLiteral("frmOrders.btnSave")
                                 + cr + cr + QStringLiteral("Display the SQL query for debugging?"));
    EXPECT_EQ(boxes[0].caption, QStringLiteral("Error"));
    EXPECT_EQ(boxes[0].icon, vcl::MsgIcon::Error);
    EXPECT_EQ(boxes[0].buttons, vcl::MsgButtons::YesNo);
    EXPECT_EQ(boxes[0].owner, &form);
    EXPECT_EQ(boxes[1].text, failing);
}

TEST_F(ErrorReporting, AProjectFormIsNamedByItsComponentNameNotItsWidget)
{
    vcl::TForm projectForm(nullptr);
    projectForm.SetName(QStringLiteral("frmCustomer"));
    QObject control;
    control.setObjectName(QStringLiteral("btnSave"));
    EXPECT_FALSE(ExecSQL(failing, projectForm.Widget(), &control));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("Component: ") + QChar(13) + QStringLiteral("frmCustomer.btnSave")))
        << boxes[0].text.toStdString();
}

TEST_F(ErrorReporting, AnsweringNoShowsNothingMoreAndAMissingControlLeavesOutTheComponent)
{
    std::unique_ptr<ResultSet> rows;
    const QString bad = QStringLiteral("SELECT nope FROM t");
    EXPECT_FALSE(OpenQuery(bad, nullptr, nullptr, rows));
    EXPECT_EQ(rows, nullptr);
    ASSERT_EQ(boxes.size(), 1);
    const QChar cr(13);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Error message: ") + cr + QStringLiteral("no such column: nope") + cr + cr
                                 + QStringLiteral("Display the SQL query for debugging?"));
    EXPECT_EQ(boxes[0].owner, nullptr);
}

TEST_F(ErrorReporting, AScriptAnsweringTrueHandlesTheError)
{
    useScript(true);
    script.answer = true;
    EXPECT_FALSE(ExecSQL(failing, &form, &button));
    EXPECT_TRUE(boxes.isEmpty());
    ASSERT_EQ(script.calls.size(), 1);
    const QVariantList& args = script.calls[0];
    ASSERT_EQ(args.size(), 3);
    EXPECT_EQ(args[0].value<QObject*>(), &button);
    EXPECT_EQ(args[1].toString(), QStringLiteral("NOT NULL constraint failed: t.x"));
    EXPECT_EQ(args[2].toString(), failing);
}

TEST_F(ErrorReporting, TheBoxShowsWhenTheScriptDoesNotHandleTheError)
{
    const struct { bool enabled; bool defined; QVariant answer; int scriptCalls; } cases[] = {
        {true, true, false, 1},          // the script's code runs, then the box
        {true, true, QVariant(), 1},     // a function that returns nothing
        {true, false, true, 0},          // no such function in the script
        {false, true, true, 0},          // script not enabled
    };
    for (const auto& c : cases) {
        boxes.clear();
        script.calls.clear();
        useScript(c.enabled);
        script.defined = c.defined;
        script.answer = c.answer;
        EXPECT_FALSE(ExecSQL(failing, &form, &button));
        EXPECT_EQ(boxes.size(), 1);
        EXPECT_EQ(script.calls.size(), c.scriptCalls);
    }
}

TEST_F(ErrorReporting, SuccessfulStatementsAndReportQueries)
{
    EXPECT_TRUE(ExecSQL(QStringLiteral("INSERT INTO t (x, b) VALUES (1, :b)"), &form, &button,
                        {{QStringLiteral("other"), 1}}, {{QStringLiteral("b"), QByteArray("\x01\x00", 2)}}));
    std::unique_ptr<ResultSet> rows;
    ASSERT_TRUE(OpenQuery(QStringLiteral("SELECT x, b FROM t"), &form, &button, rows));
    EXPECT_EQ(rows->asBytes(1), QByteArray("\x01\x00", 2));

    EXPECT_TRUE(OpenReportQuery(QStringLiteral("SELECT x FROM t"), &form, &button));
    ASSERT_NE(ReportData(), nullptr);
    EXPECT_EQ(ReportData()->asInteger(0), 1);
    EXPECT_FALSE(OpenReportQuery(QStringLiteral("SELECT nope FROM t"), &form, &button));
    EXPECT_EQ(boxes.size(), 1);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    FreeReportData();
    EXPECT_EQ(ReportData(), nullptr);
    EXPECT_TRUE(boxes.size() == 1);
}
