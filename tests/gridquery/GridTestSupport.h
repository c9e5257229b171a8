#pragma once
// A project with customers, orders and order lines on either engine, a form
// holding the grid under test, and every message box recorded (and answered
// No or OK).
#include "controls/GridControls.h"
#include "lang/uLang.h"
#include "platform/grid/DataGrid.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Form.h"
#include "sql/Database.h"
#include "sql/SchemaBuilder.h"
#include "sql/MySqlTestSupport.h"
#include "support/FormControls.h"
#include "support/TestPictures.h"

#include <QBuffer>
#include <QImage>

namespace gridtest {

inline const QByteArray kTables = "[customers]\nisdictionary=1\n_name=TEXT\n"
                                  "[orders]\n_number=TEXT\n_total=CURRENCY\n@1total=\"($ )\"\n_weight=REAL\n"
                                  "_qty=INTEGER\n_paid=BOOLEAN\n_day=DATE\n_moment=DATETIME\n_start=TIME\n"
                                  "_photo=IMAGE\n>id_customers=customers\n%label=number || '!'\n*record_count=1\n"
                                  "[lines]\n^id_orders=orders\n_item=TEXT\n";

// The smallest GIF: one white pixel.
inline QByteArray gifBytes()
{
    static const unsigned char bytes[] = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80, 0x00,
                                          0x00, 0xff, 0xff, 0xff, 0x00, 0x00, 0x00, 0x21, 0xf9, 0x04, 0x01, 0x00,
                                          0x00, 0x00, 0x00, 0x2c, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00,
                                          0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3b};
    return QByteArray(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

// A 3 x 2 picture written by Qt in the given format.
inline QByteArray pictureBytes(const char* format)
{
    return testsupport::encodedPicture(3, 2, Qt::red, format);
}

template <class Base>
class GridFixtureOn : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        if (this->IsSkipped())
            return;
        sqltest::ensureApplication();
        zentra::FillLangTexts(false);
        rtl::resetFormatSettings();
        tablesPath = this->loadTables(kTables);
        previousInterceptor = vcl::setMessageInterceptor([this](const vcl::MessageRequest& request) {
            boxes << request.text;
            return request.buttons == vcl::MsgButtons::YesNo ? vcl::MsgResult::No : vcl::MsgResult::Ok;
        });
        form = new vcl::TForm(nullptr);
        form->SetName(QStringLiteral("frmOrders"));
        grid = make<zentra::controls::TdbStringGridEx>(QStringLiteral("gridOrders"));
        grid->SetdbGeneralTable(QStringLiteral("orders"));
        grid->OnChange = [this](vcl::TComponent*) { ++changes; };
    }
    void TearDown() override
    {
        delete form;
        form = nullptr;
        vcl::setMessageInterceptor(previousInterceptor);
        rtl::resetFormatSettings();
        Base::TearDown();
    }

    template <class T>
    T* make(const QString& name)
    {
        return testsupport::placeOn<T>(form, name);
    }

    grid::DataGrid& view() { return *grid->Grid(); }

    // The texts of one column, as shown.
    QStringList columnTexts(int col)
    {
        QStringList texts;
        for (int row = 0; row < view().rowCount(); ++row)
            texts << view().gridModel().displayText(col, row);
        return texts;
    }

    // The project's tables on the active engine, with three orders for two customers.
    void createOrders()
    {
        sql::Connection& db = sql::db().active();
        rtl::IniFile tables;
        tables.load(tablesPath.toStdString());
        for (const QString& statement : sql::CreateTableStatements(tables, {}, zentra::appState().isMySQL))
            db.execute(statement);
        db.execute(QStringLiteral("INSERT INTO customers (id, name) VALUES (1, 'Ann'), (2, 'Bob')"));
        db.execute(QStringLiteral(
                       "INSERT INTO orders (id, number, total, weight, qty, paid, day, moment, photo, id_customers, "
                       "record_count) VALUES "
                       "(1, 'A-1', 12.5, 1.25, 3, 1, '2024-03-05', '2024-03-05 10:30:00', :gif, 2, 1),"
                       "(2, 'A-2', NULL, NULL, NULL, 0, NULL, NULL, :icon, 1, 2),"
                       "(3, 'B-1', 7, 2.5, 10, NULL, '2023-12-31', NULL, NULL, NULL, 3)"),
                   {{QStringLiteral("gif"), gifBytes()}, {QStringLiteral("icon"), pictureBytes("ICO")}});
    }

    QString tablesPath;
    vcl::MessageInterceptor previousInterceptor;
    QStringList boxes;
    int changes = 0;
    vcl::TForm* form = nullptr;
    zentra::controls::TdbStringGridEx* grid = nullptr;
};

using GridFixture = GridFixtureOn<sqltest::ProjectFixture>;

// The same fixture on a fresh SQLite file.
class SqliteGridFixture : public GridFixture {
protected:
    void SetUp() override
    {
        GridFixture::SetUp();
        sql::db().sqlite().open(folder.filePath(QStringLiteral("sqlite.db")));
        createOrders();
    }
    void TearDown() override
    {
        sql::db().sqlite().close();
        GridFixture::TearDown();
    }
};

// The same fixture on a scratch database of the test MariaDB server.
class MySqlGridFixture : public GridFixtureOn<sqltest::MySqlFixture> {
protected:
    void SetUp() override
    {
        GridFixtureOn::SetUp();
        if (!IsSkipped())
            createOrders();
    }
};

// The fixture of a flow built once per engine: GRID_TEST_MYSQL builds it for
// the test MariaDB server (its suites then take names of their own).
#ifdef GRID_TEST_MYSQL
using EngineFixture = MySqlGridFixture;
#else
using EngineFixture = SqliteGridFixture;
#endif

} // namespace gridtest
