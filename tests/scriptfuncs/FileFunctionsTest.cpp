// File, folder, pack and picture functions as scripts call them, on files in
// the test's own folder.
#include "ScriptFixture.h"

#include <QDateTime>
#include <QImage>
#include <QImageReader>

namespace {

class FileFunctions : public scriptfuncs::ScriptFixture {
protected:
    // The expression's value as the script writes it, paths given as P('name').
    QString eval(const QString& expression, const QString& statements = {})
    {
        return run(statements + QStringLiteral("\nWrite(") + expression + QStringLiteral(");"),
                   QStringLiteral("var t: TDateTime; m: TMemoryStream;\nfunction P(const Name: string): string; begin Result := %1 + Name; end;")
                       .arg(quoted(folder.path() + QLatin1Char('/'))));
    }
    QString root() const { return folder.path(); }
};

TEST_F(FileFunctions, ExistenceAndSize)
{
    writeFile(QStringLiteral("a.txt"), "hello");
    QDir(root()).mkdir(QStringLiteral("sub"));
    const struct {
        const char* expression;
        const char* expected;
    } cases[] = {
        {"FileExists(P('a.txt'))", "TRUE"},
        {"FileExists(P('b.txt'))", "FALSE"},
        {"FileExists(P('sub'))", "FALSE"},
        {"DirectoryExists(P('sub'))", "TRUE"},
        {"DirectoryExists(P('a.txt'))", "FALSE"},
        {"GetFileSize(P('a.txt'))", "5"},
        {"GetFileSize(P('b.txt'))", "-1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(eval(QString::fromLatin1(c.expression)), QString::fromLatin1(c.expected)) << c.expression;
}

TEST_F(FileFunctions, FileNameParts)
{
    const struct {
        const char* expression;
        const char* expected;
    } cases[] = {
        {"ExtractFilePath('/data/dir/name.ext')", "/data/dir/"},
        {"ExtractFilePath('C:\\dir\\name.ext')", "C:\\dir\\"},
        {"ExtractFileDir('/data/dir/name.ext')", "/data/dir"},
        {"ExtractFileName('C:\\dir\\name.ext')", "name.ext"},
        {"ExtractFileExt('/data/dir/name.tar.gz')", ".gz"},
        {"ExtractFileExt('/data/dir.d/name')", ""},
        {"ExtractFileDrive('C:\\dir\\name.ext')", "C:"},
        {"ExtractFileDrive('\\\\server\\share\\dir\\name')", "\\\\server\\share"},
        {"ExtractFileDrive('/data/name')", ""},
        {"ChangeFileExt('/data/name.txt', '.csv')", "/data/name.csv"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(eval(QString::fromLatin1(c.expression)), QString::fromLatin1(c.expected)) << c.expression;
}

TEST_F(FileFunctions, FileListsEndEveryLineWithCrLf)
{
    writeFile(QStringLiteral("list/b.txt"), "b");
    writeFile(QStringLiteral("list/a.txt"), "a");
    writeFile(QStringLiteral("list/c.log"), "c");
    writeFile(QStringLiteral("list/noext"), "n");
    writeFile(QStringLiteral("list/deep/d.txt"), "d");
    QDir(root()).mkpath(QStringLiteral("list/deep/empty"));
    const QString list = root() + QStringLiteral("/list");
    EXPECT_EQ(eval(QStringLiteral("GetFilesList(P('list/'), '*.txt', False)")),
              list + QStringLiteral("/a.txt\r\n") + list + QStringLiteral("/b.txt\r\n"));
    EXPECT_EQ(eval(QStringLiteral("GetFilesList(P('list'), '*.txt')")),
              list + QStringLiteral("/a.txt\r\n") + list + QStringLiteral("/b.txt\r\n") + list
                  + QStringLiteral("/deep/d.txt\r\n"));
    EXPECT_EQ(eval(QStringLiteral("GetFilesList(P('list'), '*.*', False)")).count(QStringLiteral("\r\n")), 4);
    EXPECT_EQ(eval(QStringLiteral("GetFilesList(P('list'), '*.pdf')")), QString());
    EXPECT_EQ(eval(QStringLiteral("GetFilesList('', '*.*', False)")), QString());
    EXPECT_EQ(eval(QStringLiteral("GetFilesList(P('missing'))")), QString());
    EXPECT_EQ(eval(QStringLiteral("GetDirectories(P('list'))")),
              list + QStringLiteral("/deep\r\n") + list + QStringLiteral("/deep/empty\r\n"));
    EXPECT_EQ(eval(QStringLiteral("GetDirectories(P('list'), 'em*')")), list + QStringLiteral("/deep/empty\r\n"));
}

TEST_F(FileFunctions, FoldersAreMadeCopiedMovedAndRemoved)
{
    EXPECT_EQ(eval(QStringLiteral("CreateDir(P('x/y'))")), QStringLiteral("FALSE"));
    EXPECT_EQ(eval(QStringLiteral("ForceDirectories(P('x/y'))")), QStringLiteral("TRUE"));
    writeFile(QStringLiteral("x/y/f.txt"), "f");
    EXPECT_EQ(eval(QStringLiteral("RemoveDir(P('x/y'))")), QStringLiteral("FALSE"));
    EXPECT_EQ(eval(QStringLiteral("CreateDir(P('z'))")), QStringLiteral("TRUE"));

    run(QStringLiteral("DirectoryCopy(%1, %2);").arg(quoted(path(QStringLiteral("x"))), quoted(path(QStringLiteral("copy")))));
    EXPECT_EQ(readFile(QStringLiteral("copy/y/f.txt")), QByteArray("f"));
    EXPECT_EQ(readFile(QStringLiteral("x/y/f.txt")), QByteArray("f"));
    run(QStringLiteral("DirectoryMove(%1, %2);").arg(quoted(path(QStringLiteral("x"))), quoted(path(QStringLiteral("moved")))));
    EXPECT_EQ(readFile(QStringLiteral("moved/y/f.txt")), QByteArray("f"));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("x"))));
    // A missing source is the script's error.
    EXPECT_EQ(eval(QStringLiteral("'x'"), QStringLiteral("try DirectoryCopy(P('none'), P('other')); except Write('caught '); end;")),
              QStringLiteral("caught x"));
}

TEST_F(FileFunctions, FilesAreCopiedRenamedAndDeleted)
{
    writeFile(QStringLiteral("a.txt"), "a");
    writeFile(QStringLiteral("b.txt"), "b");
    EXPECT_EQ(eval(QStringLiteral("CopyFile(P('a.txt'), P('b.txt'), True)")), QStringLiteral("FALSE"));
    EXPECT_EQ(readFile(QStringLiteral("b.txt")), QByteArray("b"));
    EXPECT_EQ(eval(QStringLiteral("CopyFile(P('a.txt'), P('b.txt'))")), QStringLiteral("TRUE"));
    EXPECT_EQ(readFile(QStringLiteral("b.txt")), QByteArray("a"));
    EXPECT_EQ(eval(QStringLiteral("CopyFile(P('none.txt'), P('c.txt'))")), QStringLiteral("FALSE"));

    EXPECT_EQ(eval(QStringLiteral("RenameFile(P('a.txt'), P('b.txt'))")), QStringLiteral("FALSE"));
    EXPECT_EQ(eval(QStringLiteral("RenameFile(P('a.txt'), P('c.txt'))")), QStringLiteral("TRUE"));
    EXPECT_EQ(readFile(QStringLiteral("c.txt")), QByteArray("a"));
    EXPECT_EQ(eval(QStringLiteral("DeleteFile(P('c.txt'))")), QStringLiteral("TRUE"));
    EXPECT_EQ(eval(QStringLiteral("DeleteFile(P('c.txt'))")), QStringLiteral("FALSE"));
}

TEST_F(FileFunctions, WriteLnToFileAppendsUtf8Lines)
{
    run(QStringLiteral("WriteLnToFile(%1, 'one'); WriteLnToFile(%1, 'd\u00e9j\u00e0');").arg(quoted(path(QStringLiteral("log.txt")))));
    EXPECT_EQ(readFile(QStringLiteral("log.txt")), QByteArray("one\r\nd\xC3\xA9j\xC3\xA0\r\n"));
}

TEST_F(FileFunctions, TimesAndTemporaryFiles)
{
    writeFile(QStringLiteral("t.txt"), "t");
    QFile file(path(QStringLiteral("t.txt")));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const QDateTime when(QDate(2020, 5, 6), QTime(7, 8, 9));
    ASSERT_TRUE(file.setFileTime(when, QFileDevice::FileModificationTime));
    file.close();
    EXPECT_EQ(eval(QStringLiteral("FormatDateTime('yyyy-mm-dd hh:nn:ss', t)"),
                   QStringLiteral("if not ModifiedFileTime(P('t.txt'), t) then Write('failed ');")),
              QStringLiteral("2020-05-06 07:08:09"));
    EXPECT_EQ(eval(QStringLiteral("FormatDateTime('yyyy-mm-dd hh:nn:ss', GetFileLastWriteTime(P('t.txt')))")),
              QStringLiteral("2020-05-06 07:08:09"));
    EXPECT_EQ(eval(QStringLiteral("ModifiedFileTime(P('none'), t)")), QStringLiteral("FALSE"));
    EXPECT_EQ(eval(QStringLiteral("'x'"), QStringLiteral("try GetFileLastWriteTime(P('none')); except Write('caught '); end;")),
              QStringLiteral("caught x"));

    const QString temp = eval(QStringLiteral("GetTempFileName"));
    EXPECT_TRUE(QFileInfo(temp).isFile()) << temp.toStdString();
    EXPECT_EQ(QFileInfo(temp).size(), 0);
    EXPECT_NE(temp, eval(QStringLiteral("GetTempFileName")));
    QFile::remove(temp);
}

TEST_F(FileFunctions, SizesBeyond32Bits)
{
    QFile big(path(QStringLiteral("big.bin")));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    if (!big.resize(5368709120LL))
        GTEST_SKIP() << "no sparse file of 5 GiB here";
    big.close();
    EXPECT_EQ(eval(QStringLiteral("GetFileSize(P('big.bin'))")), QStringLiteral("5368709120"));
}

TEST_F(FileFunctions, PacksKeepFoldersAndEmptyFiles)
{
    writeFile(QStringLiteral("src/top.txt"), "top");
    writeFile(QStringLiteral("src/sub/inner.bin"), QByteArray(3000, 'x'));
    writeFile(QStringLiteral("src/sub/empty"), "");
    run(QStringLiteral("CompressDirectory(%1, %2); DecompressFiles(%2, %3);")
            .arg(quoted(path(QStringLiteral("src"))), quoted(path(QStringLiteral("pack.z"))),
                 quoted(path(QStringLiteral("out")) + QLatin1Char('/'))));
    EXPECT_EQ(readFile(QStringLiteral("out/top.txt")), QByteArray("top"));
    EXPECT_EQ(readFile(QStringLiteral("out/sub/inner.bin")), QByteArray(3000, 'x'));
    EXPECT_EQ(readFile(QStringLiteral("out/sub/empty")), QByteArray());
    EXPECT_LT(QFileInfo(path(QStringLiteral("pack.z"))).size(), 3000);

    run(QStringLiteral("CompressFile(%1, %2); DecompressFiles(%2, %3);")
            .arg(quoted(path(QStringLiteral("src/sub/inner.bin"))), quoted(path(QStringLiteral("one.z"))),
                 quoted(path(QStringLiteral("one")) + QLatin1Char('/'))));
    EXPECT_EQ(readFile(QStringLiteral("one/inner.bin")), QByteArray(3000, 'x'));
}

TEST_F(FileFunctions, BadPacksAreScriptErrors)
{
    // One entry "a" claiming 2 GiB of data followed by a few bytes; a count of a billion entries.
    writeFile(QStringLiteral("lying.z"), QByteArray::fromHex("01000000" "01000000" "61" "ffffff7f" "789c0300"));
    writeFile(QStringLiteral("count.z"), QByteArray::fromHex("00ca9a3b"));
    const char* const statements[] = {
        "CompressFile(P('none.txt'), P('x.z'))",
        "DecompressFiles(P('none.z'), P('out'))",
        "DecompressFiles(P('lying.z'), P('out'))",
        "DecompressFiles(P('count.z'), P('out'))",
    };
    for (const char* statement : statements)
        EXPECT_EQ(eval(QStringLiteral("'x'"), QStringLiteral("try %1; except Write('caught '); end;").arg(QString::fromLatin1(statement))),
                  QStringLiteral("caught x"))
            << statement;
}

TEST_F(FileFunctions, Rc5EncryptsFilesAndStreamsInPlace)
{
    const QByteArray plain("0123456789abcdefWXYZ"); // two blocks and four bytes left as they are
    writeFile(QStringLiteral("c.bin"), plain);
    EXPECT_EQ(eval(QStringLiteral("EncryptFileRC5(P('c.bin'), 'pass')")), QStringLiteral("TRUE"));
    const QByteArray encrypted = readFile(QStringLiteral("c.bin"));
    EXPECT_NE(encrypted.left(16), plain.left(16));
    EXPECT_EQ(encrypted.mid(16), QByteArray("WXYZ"));
    EXPECT_EQ(eval(QStringLiteral("DecryptFileRC5(P('c.bin'), 'pass')")), QStringLiteral("TRUE"));
    EXPECT_EQ(readFile(QStringLiteral("c.bin")), plain);

    // From the stream's position for the stream's size: whole blocks, then
    // a read past the end answers false with the blocks done kept.
    const struct {
        int position;
        const char* answer;
        QByteArray expected;
    } streams[] = {
        {0, "TRUE", encrypted},
        {8, "FALSE", plain.left(8) + encrypted.mid(8, 8) + plain.mid(16)},
    };
    for (const auto& c : streams) {
        EXPECT_EQ(eval(QStringLiteral("''"),
                       QStringLiteral("m := TMemoryStream.Create; m.LoadFromFile(P('c.bin')); m.Position := %1;"
                                      "Write(EncryptStreamRC5(m, 'pass')); m.SaveToFile(P('s.bin')); m.Free;")
                           .arg(c.position)),
                  QString::fromLatin1(c.answer));
        EXPECT_EQ(readFile(QStringLiteral("s.bin")), c.expected) << c.position;
    }
    EXPECT_EQ(eval(QStringLiteral("'x'"), QStringLiteral("try EncryptFileRC5(P('none.bin'), 'k'); except Write('caught '); end;")),
              QStringLiteral("caught x"));
}

TEST_F(FileFunctions, PicturesAreScaledToJpeg)
{
    QImage png(400, 300, QImage::Format_RGB32);
    png.fill(Qt::red);
    ASSERT_TRUE(png.save(path(QStringLiteral("p.png"))));
    ASSERT_TRUE(png.save(path(QStringLiteral("p.jpg")), "JPEG"));
    writeFile(QStringLiteral("text.png"), "not a picture");
    const struct {
        const char* call;
        int width, height; // 0: nothing written
    } cases[] = {
        {"PictureResizeToJpg(P('p.png'), P('o.jpg'), 100)", 100, 75},
        {"PictureResizeToJpg(P('p.png'), P('o.jpg'), -1, 150)", 200, 150},
        {"PictureResizeToJpg(P('p.png'), P('o.jpg'), 50, 60, 10)", 50, 60},
        {"JpegResize(P('p.jpg'), P('o.jpg'))", 400, 300},
        {"JpegResize(P('p.jpg'), P('o.jpg'), 10)", 10, 8},
        {"PictureResizeToJpg(P('text.png'), P('o.jpg'), 100)", 0, 0},
    };
    for (const auto& c : cases) {
        QFile::remove(path(QStringLiteral("o.jpg")));
        const QString answer = eval(QString::fromLatin1(c.call));
        QImageReader reader(path(QStringLiteral("o.jpg")));
        if (c.width == 0) {
            EXPECT_EQ(answer, QStringLiteral("FALSE")) << c.call;
            EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("o.jpg")))) << c.call;
            continue;
        }
        EXPECT_EQ(answer, QStringLiteral("TRUE")) << c.call;
        EXPECT_EQ(reader.format(), QByteArray("jpeg")) << c.call;
        EXPECT_EQ(reader.size(), QSize(c.width, c.height)) << c.call;
    }
    EXPECT_EQ(eval(QStringLiteral("'x'"), QStringLiteral("try JpegResize(P('p.png'), P('o.jpg')); except Write('caught '); end;")),
              QStringLiteral("caught x"));
}

} // namespace
