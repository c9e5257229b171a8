#pragma once
// A project folder with a small catalogue of lookup tables, a form to put
// controls on, and every message box recorded and answered (No unless a test says).
#include "sql/MySqlTestSupport.h"
#include "lang/uLang.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Form.h"
#include "support/FormControls.h"

namespace lookuptest {

// The catalogue every test of this folder reads; each test creates the rows it needs.
inline const char* catalogue()
{
    return "[countries]\n_name=TEXT\n_code=TEXT\n"
           "[cities]\n_name=TEXT\n_id_countries=INTEGER\n"
           "[streets]\n_name=TEXT\n_id_cities=INTEGER\n"
           "[goods]\n_name=TEXT\n_price=CURRENCY\n@1price=\"($)\"\n@2price=\"( USD)\"\n@3price=2\n"
           "%shout=upper(goods.name)\n"
           "[people]\n_name=TEXT\n_photo=IMAGE\n_contract=FILE\n";
}

template <class Base>
class FormFixtureOn : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        if (this->IsSkipped())
            return;
        sqltest::ensureApplication();
        savedFormat = rtl::formatSettings();
        rtl::formatSettings() = rtl::FormatSettings::invariant();
        zentra::FillLangTexts(false);
        this->loadTables(catalogue());
        previous = vcl::setMessageInterceptor([this](const vcl::MessageRequest& request) {
            boxes << request;
            return answer;
        });
        form = new vcl::TForm(nullptr);
        form->SetName(QStringLiteral("frmLookup"));
    }
    void TearDown() override
    {
        delete form;
        form = nullptr;
        vcl::setMessageInterceptor(previous);
        rtl::formatSettings() = savedFormat;
        Base::TearDown();
    }

    template <class T>
    T* make(const QString& name)
    {
        return testsupport::placeOn<T>(form, name);
    }

    vcl::TForm* form = nullptr;
    QList<vcl::MessageRequest> boxes;
    vcl::MsgResult answer = vcl::MsgResult::No;

private:
    vcl::MessageInterceptor previous;
    rtl::FormatSettings savedFormat;
};

// SQLite in a file of the project folder, the tables created and filled by `script`.
class SqliteFixture : public FormFixtureOn<sqltest::ProjectFixture> {
protected:
    void openDatabase(const QString& script)
    {
        sql::db().sqlite().open(folder.filePath(QStringLiteral("sqlite.db")));
        zentra::appState().databaseFile = folder.filePath(QStringLiteral("sqlite.db"));
        sql::db().sqlite().execute(script);
    }
    void TearDown() override
    {
        sql::db().sqlite().close();
        FormFixtureOn::TearDown();
    }
};

} // namespace lookuptest
