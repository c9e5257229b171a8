#include "ActionsFixture.h"

#include "forms/FormLoader.h"
#include "forms/FormServices.h"
#include "lang/uLang.h"
#include "sql/Database.h"
#include "sql/TableCatalogue.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace zentra::actions::testing {

namespace {

QString fixtureFile(const char* name)
{
    return QStringLiteral(ZENTRA_ACTIONS_FIXTURES "/") + QLatin1String(name);
}

// Runs a body once its form has been shown, inside the form's modal loop.
class ShowWatcher : public QObject {
public:
    ShowWatcher(forms::TAForm* form, std::function<void()> body) : form_(form), body_(std::move(body))
    {
        form->Widget()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show && body_) {
            QTimer::singleShot(0, this, [this] {
                auto body = std::move(body_);
                body_ = nullptr;
                body();
                if (form_ && form_->Visible())
                    form_->Close();
                deleteLater();
            });
        }
        return false;
    }

private:
    QPointer<forms::TAForm> form_;
    std::function<void()> body_;
};

} // namespace

QVariant RecordingScript::callFunction(const QString& name, QVariantList& args)
{
    calls << name;
    lastFailed = failing.contains(name);
    if (auto body = bodies.find(name); body != bodies.end())
        body->second();
    if (cancel.contains(name) && args.size() > 1)
        args[1] = true;
    return {};
}

std::string EngineName(const ::testing::TestParamInfo<Engine>& info)
{
    return info.param == Engine::MySQL ? "MySQL" : "SQLite";
}

void ActionsTest::SetUpTestSuite()
{
    static int argc = 1;
    static char name[] = "test_actions";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new QApplication(argc, argv);
}

void ActionsTest::SetUp()
{
    FillLangTexts(false);
    AppState& state = appState();
    state = AppState{};
    state.projectFolder = dir.path() + QLatin1Char('/');
    state.setEngine(mysql());
    vcl::setMessageInterceptor([this](const vcl::MessageRequest& request) {
        boxes.push_back(request);
        return request.buttons == vcl::MsgButtons::Ok ? vcl::MsgResult::Ok : answer;
    });

    QFile::copy(fixtureFile("tables.ini"), dir.filePath(QStringLiteral("tables.ini")));
    sql::LoadTableCatalogue(fixtureFile("tables.ini"));
    ASSERT_NO_FATAL_FAILURE(database.create(mysql(), QStringLiteral("zentra_actions"), fixtureFile("tables.ini"),
                                            dir.filePath(QStringLiteral("sqlite.db"))));
    if (IsSkipped())
        return;

    owner = std::make_unique<vcl::TComponent>(nullptr);
    auto* mainForm = new forms::TAForm(owner.get());
    vcl::TForm::SetMainForm(mainForm);
    forms::LoadOptions options;
    options.projectFormOwner = owner.get();
    options.sink = &sink;
    const forms::LoadResult loaded = forms::LoadForms(mainForm, fixtureFile("forms.xml"), options);
    ASSERT_TRUE(loaded.ok) << loaded.errorText.toStdString();
    forms = loaded.forms;
    engine = std::make_unique<ActionHost>([this] { return forms; });
    host = engine.get();
    setActionHost(host);
    forms::setFormServices(&services);
    forms::TAForm::SetRecordFiller([this](int id, controls::TdbButton* button, const QString& table,
                                          sql::Connection* another) { host->FillForm(id, button, table, another); });
    state.script = &script;
    state.scriptEnabled = true;
}

void ActionsTest::TearDown()
{
    appState().script = nullptr;
    setActionHost(nullptr);
    forms::setFormServices(nullptr);
    forms::TAForm::SetRecordFiller({});
    owner.reset();
    vcl::TForm::SetMainForm(nullptr);
    engine.reset();
    vcl::setMessageInterceptor({});
    database.drop();
    sql::FreeTableCatalogue();
}

forms::TAForm* ActionsTest::form(const QString& name) const
{
    for (forms::TAForm* candidate : forms)
        if (candidate->Name() == name)
            return candidate;
    ADD_FAILURE() << "no form " << name.toStdString();
    return nullptr;
}

void ActionsTest::click(const QString& formName, const QString& button)
{
    auto* found = control<controls::TdbButton>(formName, button);
    ASSERT_NE(found, nullptr);
    found->Click();
}

void ActionsTest::whenShown(const QString& formName, std::function<void()> body)
{
    new ShowWatcher(form(formName), std::move(body));
}

sql::Connection& ActionsTest::db() const
{
    return sql::db().active();
}

QStringList ActionsTest::rows(const QString& sqlText) const
{
    QStringList out;
    auto result = db().query(sqlText);
    for (result->first(); !result->eof(); result->next()) {
        QStringList columns;
        for (int c = 0; c < result->columnCount(); ++c)
            columns << (result->isNull(c) ? QStringLiteral("NULL") : result->asString(c));
        out << columns.join(QLatin1Char('|'));
    }
    return out;
}

int ActionsTest::count(const QString& table) const
{
    return rows(QStringLiteral("SELECT COUNT(*) FROM ") + table).value(0).toInt();
}

qint64 ActionsTest::insert(const QString& sqlText) const
{
    db().execute(sqlText);
    return rows(QStringLiteral("SELECT MAX(id) FROM ") + sqlText.section(QLatin1Char(' '), 2, 2)).value(0).toLongLong();
}

QStringList ActionsTest::boxTexts() const
{
    QStringList texts;
    for (const vcl::MessageRequest& box : boxes)
        texts << box.text;
    return texts;
}

} // namespace zentra::actions::testing
