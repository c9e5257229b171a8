#include "LookupTestSupport.h"
#include "controls/FileControls.h"
#include "controls/ImageControls.h"
#include "controls/PictureBytes.h"
#include "controls/TdbComboBox.h"
#include "platform/vcl/Graphics.h"

#include <QImage>

using namespace zentra::controls;

namespace {

class MySqlControls : public lookuptest::FormFixtureOn<sqltest::MySqlFixture> {
protected:
    void SetUp() override
    {
        FormFixtureOn::SetUp();
        if (IsSkipped())
            return;
        for (const char* statement : {
                 "CREATE TABLE countries (id INTEGER PRIMARY KEY, name TEXT, code TEXT)",
                 "INSERT INTO countries VALUES (1, 'Norway', 'NO'), (2, 'Austria', 'AT')",
                 "CREATE TABLE cities (id INTEGER PRIMARY KEY, name TEXT, id_countries INTEGER)",
                 "INSERT INTO cities VALUES (10, 'Oslo', 1), (11, 'Bergen', 1), (20, 'Vienna', 2)",
                 "CREATE TABLE goods (id INTEGER PRIMARY KEY, name TEXT, price DECIMAL(10,2))",
                 "INSERT INTO goods VALUES (5, 'Widget', 1234.5)",
                 "CREATE TABLE people (id INTEGER PRIMARY KEY, name TEXT, photo LONGBLOB, photo_filename TEXT,"
                 " contract LONGBLOB, contract_filename TEXT)",
             })
            mysql().execute(QString::fromLatin1(statement));
    }
    TdbComboBox* combo(const QString& name, const QString& foreignKey, const QString& field)
    {
        auto* c = make<TdbComboBox>(name);
        c->SetdbForeignKey(foreignKey);
        c->SetdbField(field);
        return c;
    }
    static QStringList items(const TdbComboBox* combo)
    {
        QStringList out;
        for (int i = 0; i < combo->GetCount(); ++i)
            out << QStringLiteral("%1=%2").arg(combo->dbIndexToID(i)).arg(combo->Combo()->itemText(i));
        return out;
    }
};

} // namespace

TEST_F(MySqlControls, FillsSortsFormatsAndLinks)
{
    auto* country = combo("cbCountry", "addresses.id_countries", "{name} ({code})");
    country->SetdbSort(true);
    country->dbUpdate();
    EXPECT_EQ(items(country), QStringList({"-1=", "2=Austria (AT)", "1=Norway (NO)"}));

    auto* goods = combo("cbGoods", "orders.id_goods", "price");
    goods->SetFirstEmptyItem(false);
    goods->dbUpdate();
    EXPECT_EQ(items(goods), QStringList({"5=$1234.50 USD"}));

    auto* city = combo("cbCity", "addresses.id_cities", "name");
    city->SetdbParentCombo(QStringLiteral("cbCountry"));
    city->SetdbSort(true);
    country->SetdbItemID(1);
    country->RefillChildren();
    EXPECT_EQ(items(city), QStringList({"11=Bergen", "10=Oslo"}));

    SetLinkedComboBoxValue(city, 20);
    EXPECT_EQ(country->dbItemID(), 2);
    EXPECT_EQ(city->dbItemID(), 20);
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(MySqlControls, PicturesAndFilesReadFromBlobs)
{
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    const QByteArray png = EncodePicture(picture, "PNG");
    const QByteArray binary("\0\x01\xff\\'\"", 6);
    mysql().execute(QStringLiteral("INSERT INTO people (id, photo, photo_filename, contract, contract_filename)"
                                   " VALUES (1, :photo, 'face.png', :contract, 'data.bin')"),
                    {{"photo", png}, {"contract", binary}});

    auto* image = make<TdbImageDataBase>(QStringLiteral("imgPhoto"));
    EXPECT_TRUE(image->LoadFromDatabase(QStringLiteral("people"), QStringLiteral("photo"), 1));
    EXPECT_EQ(image->dbFileName(), QStringLiteral("face.png"));
    EXPECT_EQ(image->Picture()->Width(), 4);
    EXPECT_EQ(image->PictureBytes(), png);

    auto* file = make<TdbFileToDatabase>(QStringLiteral("fileContract"));
    file->SetdbTable(QStringLiteral("people"));
    file->SetdbField(QStringLiteral("contract"));
    file->SetdbID(1);
    const std::optional<StoredFile> stored = file->ReadStoredFile();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->bytes, binary);
    EXPECT_EQ(file->dbFileName(), QStringLiteral("data.bin"));
    EXPECT_TRUE(boxes.isEmpty());
}
