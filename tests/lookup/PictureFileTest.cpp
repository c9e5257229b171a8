#include "LookupTestSupport.h"
#include "controls/FileControls.h"
#include "controls/ImageControls.h"
#include "controls/PictureBytes.h"
#include "controls/StoredFiles.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Panels.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>

using namespace zentra::controls;

namespace {

// A 3x2 picture written by Qt's own writer in that format.
QByteArray encoded(const char* format)
{
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    return EncodePicture(image, format);
}

// The smallest GIF there is (Qt reads GIF but cannot write it): 1x1 pixel.
QByteArray tinyGif()
{
    return QByteArray::fromHex("47494638396101000100800000ffffff00000021f90401000000002c00000000010001000002024401003b");
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class PictureControls : public lookuptest::SqliteFixture {
protected:
    void SetUp() override
    {
        SqliteFixture::SetUp();
        openDatabase(QStringLiteral(
            "CREATE TABLE people (id INTEGER PRIMARY KEY, name TEXT, photo BLOB, photo_filename TEXT,"
            " contract BLOB, contract_filename TEXT);"));
    }
    void insertPerson(int id, const QVariant& photo, const QVariant& photoName, const QVariant& contract = {},
                      const QVariant& contractName = {})
    {
        sql::db().sqlite().execute(
            QStringLiteral("INSERT INTO people (id, photo, photo_filename, contract, contract_filename)"
                           " VALUES (:id, :photo, :photoName, :contract, :contractName)"),
            {{"id", id}, {"photo", photo}, {"photoName", photoName}, {"contract", contract},
             {"contractName", contractName}});
    }
};

} // namespace

TEST(PictureBytes, SignaturesPickTheFormatAndOthersGiveNoPicture)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        PictureFormat format;
        QSize size;
    };
    const QList<Case> cases = {
        {"bmp", encoded("BMP"), PictureFormat::Bitmap, {3, 2}},
        {"jpeg", encoded("JPEG"), PictureFormat::Jpeg, {3, 2}},
        {"gif", tinyGif(), PictureFormat::Gif, {1, 1}},
        {"tiff", encoded("TIFF"), PictureFormat::Tiff, {3, 2}},
        {"png", encoded("PNG"), PictureFormat::Png, {3, 2}},
        {"icon", encoded("ICO"), PictureFormat::None, {}},
        {"text", "hello, world", PictureFormat::None, {}},
        {"png signature alone", QByteArray("\x89PNG\r\n\x1a\n", 8), PictureFormat::Png, {}},
        {"big-endian tiff", QByteArray("MM\0*", 4) + encoded("TIFF").mid(4), PictureFormat::None, {}},
        {"empty", QByteArray(), PictureFormat::None, {}},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(PictureFormatOf(test.bytes), test.format) << test.name;
        const QImage image = DecodePicture(test.bytes);
        EXPECT_EQ(image.isNull() ? QSize() : image.size(), test.size) << test.name;
    }
}

TEST(PictureBytes, FormatByFileNameAndStoredNames)
{
    EXPECT_EQ(PictureFormatOfFileName("C:/x/Photo.JPEG"), PictureFormat::Jpeg);
    EXPECT_EQ(PictureFormatOfFileName("scan.tif"), PictureFormat::Tiff);
    EXPECT_EQ(PictureFormatOfFileName("icon.ico"), PictureFormat::None);
    EXPECT_EQ(PictureFormatOfFileName("noextension"), PictureFormat::None);

    EXPECT_EQ(StoredFileBaseName("..\\..\\etc\\passwd"), QStringLiteral("passwd"));
    EXPECT_EQ(StoredFileBaseName("C:\\Docs\\offer.pdf"), QStringLiteral("offer.pdf"));
    EXPECT_EQ(StoredFileBaseName(".."), QStringLiteral("file"));
    EXPECT_EQ(LinkedFilePath("\\pics\\a.png", "/data/db/sqlite.db"), QStringLiteral("/data/db/pics/a.png"));
    EXPECT_EQ(LinkedFilePath("\\\\server\\a.png", "/data/db/sqlite.db"), QStringLiteral("//server/a.png"));
}

TEST_F(PictureControls, LoadingFromBytesShowsThePictureWithoutMarkingItChanged)
{
    auto* image = make<TdbImageDataBase>("imgPhoto");
    EXPECT_TRUE(image->isEmpty());
    image->SetdbFileName(QStringLiteral("kept.png"));

    EXPECT_FALSE(image->LoadPictureFromStream(QByteArray("not a picture"), QString()));
    EXPECT_TRUE(image->isEmpty());
    EXPECT_FALSE(image->PictureBytes());

    const QByteArray jpeg = encoded("JPEG");
    EXPECT_TRUE(image->LoadPictureFromStream(jpeg, QStringLiteral("ignored.bmp")));
    EXPECT_FALSE(image->isEmpty());
    EXPECT_FALSE(image->dbImageIsChanged());
    EXPECT_EQ(image->dbFileName(), QStringLiteral("kept.png"));
    EXPECT_EQ(image->Picture()->Width(), 3);
    EXPECT_EQ(image->PictureBytes(), jpeg);
}

TEST_F(PictureControls, LoadingAFileMarksItChangedAndKeepsItsName)
{
    const QString png = writeFile(QStringLiteral("face.png"), encoded("PNG"));
    const QString disguised = writeFile(QStringLiteral("face.txt"), encoded("PNG"));
    auto* image = make<TdbImageDataBase>("imgPhoto");

    EXPECT_FALSE(image->LoadPicture(disguised));
    EXPECT_FALSE(image->LoadPicture(folder.filePath(QStringLiteral("missing.png"))));
    EXPECT_TRUE(image->isEmpty());
    EXPECT_FALSE(image->dbImageIsChanged());

    EXPECT_TRUE(image->LoadPicture(png));
    EXPECT_TRUE(image->dbImageIsChanged());
    EXPECT_EQ(image->dbFileName(), QStringLiteral("face.png"));
    EXPECT_EQ(image->FileNameColumnText(), QStringLiteral("face.png"));
    EXPECT_EQ(image->PictureBytes(), readAll(png));

    auto* still = make<TdbImage>("imgStatic");
    EXPECT_TRUE(still->LoadPicture(png));
    EXPECT_FALSE(still->LoadPicture(disguised));
    EXPECT_EQ(still->Picture()->Width(), 3);
}

TEST_F(PictureControls, LoadFromDatabaseStoredLinkedAndEmpty)
{
    QDir(folder.path()).mkpath(QStringLiteral("pics"));
    writeFile(QStringLiteral("pics/linked.bmp"), encoded("BMP"));
    insertPerson(1, encoded("PNG"), QStringLiteral("face.png"));
    insertPerson(2, QVariant(), QStringLiteral("\\pics\\linked.bmp"));
    insertPerson(3, QVariant(), QVariant());
    auto* image = make<TdbImageDataBase>("imgPhoto");

    EXPECT_TRUE(image->LoadFromDatabase(QStringLiteral("people"), QStringLiteral("photo"), 1));
    EXPECT_EQ(image->dbFileName(), QStringLiteral("face.png"));
    EXPECT_FALSE(image->isEmpty());

    image->Clear();
    EXPECT_FALSE(image->LoadFromDatabase(QStringLiteral("people"), QStringLiteral("photo"), 2));
    EXPECT_FALSE(image->isEmpty());
    EXPECT_EQ(image->Picture()->Width(), 3);

    image->Clear();
    EXPECT_FALSE(image->LoadFromDatabase(QStringLiteral("people"), QStringLiteral("photo"), 3));
    EXPECT_FALSE(image->LoadFromDatabase(QStringLiteral("people"), QStringLiteral("nothing"), 1));
    EXPECT_TRUE(image->isEmpty());
    EXPECT_TRUE(boxes.isEmpty());

    sql::db().sqlite().execute(QStringLiteral("DROP TABLE people"));
    EXPECT_FALSE(image->LoadFromDatabase(QStringLiteral("people"), QStringLiteral("photo"), 1));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("frmLookup.imgPhoto\r\rScript:\rfunction LoadFromDatabase")));
}

TEST_F(PictureControls, DeletingThroughTheButtonBarMarksThePictureChanged)
{
    auto* image = make<TdbImageDataBase>("imgPhoto");
    ASSERT_TRUE(image->LoadPictureFromStream(encoded("PNG"), QString()));
    image->SetdbFileName(QStringLiteral("face.png"));

    image->ToolButtonDelete()->Click();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Are you sure you want to delete the image from the database?"));
    EXPECT_FALSE(image->isEmpty());
    EXPECT_FALSE(image->dbImageIsChanged());

    answer = vcl::MsgResult::Yes;
    image->ToolButtonDelete()->Click();
    EXPECT_TRUE(image->isEmpty());
    EXPECT_TRUE(image->dbImageIsChanged());
    EXPECT_TRUE(image->dbFileName().isEmpty());
    EXPECT_FALSE(image->PictureBytes());
    EXPECT_FALSE(image->FileNameColumnText());
}

TEST_F(PictureControls, ButtonBarShowsOverThePicture)
{
    auto* image = make<TdbImageDataBase>("imgPhoto");
    image->SetBounds(40, 30, 200, 100);
    form->Show();
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(image->Widget(), &enter);
    EXPECT_TRUE(image->ToolBar()->Visible());
    EXPECT_EQ(image->ToolBar()->Top(), 31);
    EXPECT_EQ(image->ToolBar()->Left(), 40 + (200 - image->ToolBar()->Width()) / 2);
    EXPECT_FALSE(image->ToolButtonSave()->Enabled());
    EXPECT_TRUE(image->ToolButtonOpen()->Enabled());

    image->ToolBar()->SetVisible(false);
    image->SetdbShowButtons(false);
    QCoreApplication::sendEvent(image->Widget(), &enter);
    EXPECT_FALSE(image->ToolBar()->Visible());
}

TEST_F(PictureControls, FileMenuFollowsTheLinkMode)
{
    auto* file = make<TdbFileToDatabase>("fileContract");
    struct Case {
        TTypeFileDatabase type;
        const char* run;
        const char* save;
        const char* remove;
    };
    const QList<Case> cases = {
        {tflStore, "Open file", "Save file", "Delete file"},
        {tflLinkFile, "Open file", "Open folder with file", "Clear"},
        {tflLinkFolder, "Open", nullptr, "Clear"},
    };
    for (const Case& test : cases) {
        file->SetdbType(test.type);
        file->PrepareMenu();
        EXPECT_EQ(file->mniRunFile()->Caption(), QString::fromLatin1(test.run));
        EXPECT_EQ(file->mniSaveFile()->Visible(), test.save != nullptr);
        if (test.save)
            EXPECT_EQ(file->mniSaveFile()->Caption(), QString::fromLatin1(test.save));
        EXPECT_EQ(file->mniDeleteFile()->Caption(), QString::fromLatin1(test.remove));
    }
}

TEST_F(PictureControls, AFileControlWithoutARecordHasNoFileToOpen)
{
    auto* file = make<TdbFileToDatabase>("fileContract");
    file->SetdbTable(QStringLiteral("people"));
    file->SetdbField(QStringLiteral("contract"));
    EXPECT_EQ(file->dbID(), -1);
    file->RunFile();
    file->SaveFile();
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[0].text, QStringLiteral("There is no file to save."));
    EXPECT_EQ(boxes[0].caption, QStringLiteral("Error"));
    EXPECT_EQ(boxes[0].icon, vcl::MsgIcon::Information);
}

TEST_F(PictureControls, StoredFilesAreReadAndWrittenUnderTheirNameOnly)
{
    insertPerson(7, QVariant(), QVariant(), QByteArray("%PDF-1.4 body"), QStringLiteral("..\\..\\offer.pdf"));
    insertPerson(8, QVariant(), QVariant(), QVariant(), QStringLiteral("C:\\only\\a\\link.pdf"));
    auto* file = make<TdbFileToDatabase>("fileContract");
    file->SetdbTable(QStringLiteral("people"));
    file->SetdbField(QStringLiteral("contract"));

    file->ShowStoredFile(QStringLiteral("..\\..\\offer.pdf"), 7);
    EXPECT_EQ(file->Text(), QStringLiteral("offer.pdf"));
    EXPECT_TRUE(file->RightButtonEnabled());
    QDir(folder.path()).mkpath(QStringLiteral("out/deep"));
    const QString written = file->ExportStoredFile(folder.filePath(QStringLiteral("out/deep")));
    EXPECT_EQ(written, folder.filePath(QStringLiteral("out/deep/offer.pdf")));
    EXPECT_EQ(readAll(written), QByteArray("%PDF-1.4 body"));

    file->SetdbID(8);
    EXPECT_FALSE(file->ReadStoredFile());

    file->SetdbType(tflLinkFolder);
    file->ShowStoredFile(QStringLiteral("C:\\Projects\\Offers"), 8);
    EXPECT_EQ(file->Text(), QStringLiteral("C:\\Projects\\Offers"));
}

TEST_F(PictureControls, ChoosingAndRemovingFiles)
{
    const QString chosen = writeFile(QStringLiteral("offer.pdf"), "content");
    auto* file = make<TdbFileToDatabase>("fileContract");
    file->SetdbFileName(chosen);
    EXPECT_EQ(file->FileBytesToStore(), QByteArray("content"));
    EXPECT_EQ(file->FileNameColumnText(), chosen);

    // Without a screen the dialogs answer as a cancel does.
    file->LeftButtonAction();
    EXPECT_FALSE(file->dbFileIsChanged());
    EXPECT_EQ(file->dbFileName(), chosen);

    file->SetdbID(7);
    file->DeleteFile();
    EXPECT_EQ(file->dbID(), 7);
    answer = vcl::MsgResult::Yes;
    file->DeleteFile();
    EXPECT_EQ(boxes.last().text, QStringLiteral("Do you really want to delete the file from the database?"));
    EXPECT_EQ(boxes.last().icon, vcl::MsgIcon::Question);
    EXPECT_EQ(file->dbID(), -1);
    EXPECT_TRUE(file->dbFileIsChanged());
    EXPECT_FALSE(file->RightButtonEnabled());
    EXPECT_FALSE(file->FileBytesToStore());
    EXPECT_FALSE(file->FileNameColumnText());
}
