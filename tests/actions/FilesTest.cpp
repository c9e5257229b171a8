// Pictures and files kept in records: a save passes their bytes as binary
// parameters with their names, showing the record loads them back, and a
// file that cannot be read is not stored as "no file".
#include "ActionsFixture.h"
#include "controls/FileControls.h"
#include "controls/ImageControls.h"
#include "controls/PictureBytes.h"
#include "controls/TdbButton.h"
#include "controls/TdbEdit.h"
#include "sql/Database.h"
#include "support/TestFiles.h"

#include <QFile>
#include <QImage>

namespace zentra::actions::testing {
namespace {

class Files : public ActionsTest {};
ZENTRA_ON_BOTH_ENGINES(Files);

TEST_P(Files, SavedPictureAndFileComeBackWithTheRecord)
{
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString picturePath = dir.filePath(QStringLiteral("scan.png"));
    ASSERT_TRUE(picture.save(picturePath));
    const QByteArray notes("line one\r\nline two\0with a zero", 30);
    const QString notesPath = testsupport::writeFile(dir.filePath(QStringLiteral("notes.txt")), notes);

    control<controls::TdbEdit>("frmDocument", "edtTitle")->SetText(QStringLiteral("Contract"));
    ASSERT_TRUE(control<controls::TdbImageDataBase>("frmDocument", "imgScan")->LoadPicture(picturePath));
    auto* attachment = control<controls::TdbFileToDatabase>("frmDocument", "fileAttachment");
    attachment->SetdbFileName(notesPath);
    attachment->SetdbFileIsChanged(true);
    click("frmDocument", "btnSaveDocument");
    ASSERT_TRUE(boxes.empty()) << boxTexts().join(QLatin1Char('\n')).toStdString();

    auto stored = db().query(QStringLiteral("SELECT id, scan, scan_filename, attachment FROM documents"));
    ASSERT_TRUE(stored->first());
    EXPECT_EQ(controls::DecodePicture(stored->asBytes(1)).size(), QSize(4, 3));
    EXPECT_EQ(stored->asString(2), QStringLiteral("scan.png"));
    EXPECT_EQ(stored->asBytes(3), notes);
    const int id = int(stored->asInteger(0));

    bool pictureShown = false;
    QString fileShown;
    whenShown(QStringLiteral("frmDocument"), [&] {
        pictureShown = !control<controls::TdbImageDataBase>("frmDocument", "imgScan")->isEmpty();
        fileShown = control<controls::TdbFileToDatabase>("frmDocument", "fileAttachment")->Text();
    });
    form("frmDocument")->ShowRecord(QStringLiteral("documents"), id);
    EXPECT_TRUE(pictureShown);
    EXPECT_EQ(fileShown, QStringLiteral("notes.txt"));
}

TEST_P(Files, AFileThatCannotBeReadIsNotStored)
{
    control<controls::TdbEdit>("frmDocument", "edtTitle")->SetText(QStringLiteral("Lost"));
    auto* attachment = control<controls::TdbFileToDatabase>("frmDocument", "fileAttachment");
    attachment->SetdbFileName(dir.filePath(QStringLiteral("missing.txt")));
    attachment->SetdbFileIsChanged(true);
    click("frmDocument", "btnSaveDocument");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.contains(QLatin1String("missing.txt")));
    EXPECT_EQ(count(QStringLiteral("documents")), 0);
}

TEST_P(Files, GridExportWritesAWorkbook)
{
    insert(QStringLiteral("INSERT INTO customers (name) VALUES ('Ann')"));
    click("frmMain", "btnSearch");
    vcl::setHeadless(true);
    click("frmMain", "btnExport");
    vcl::setHeadless(false);
    ASSERT_EQ(boxes.size(), 1u) << boxTexts().join(QLatin1Char('\n')).toStdString();
    const QString path = boxes[0].text.section(QStringLiteral("written to "), 1).trimmed();
    QFile workbook(path);
    ASSERT_TRUE(workbook.open(QIODevice::ReadOnly)) << path.toStdString();
    EXPECT_TRUE(workbook.read(2) == "PK");
    workbook.close();
    QFile::remove(path);
}

} // namespace
} // namespace zentra::actions::testing
