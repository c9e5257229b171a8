// Text and pictures through streams as scripts move them: TStringStream in
// the places a TStream is taken (string lists, pictures, CopyFrom), icons
// read from .ico files and drawn on a canvas, and metafiles that say why
// they cannot be shown.
#include "ScriptedClasses.h"

#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

namespace {

struct Streams : ScriptedClasses {
    QTemporaryDir dir;
    std::u16string path(const char* name) { return u16(dir.filePath(QString::fromLatin1(name))); }
};

TEST_F(Streams, StringStreamReadsWritesSeeksAndCopies)
{
    run(u"var S, T: TStringStream; A, B, C: string; P, Q, N: Integer;\n"
        u"begin\n  S := TStringStream.Create('Grüße, world');\n"
        u"  P := S.Position; N := S.Size;\n"
        u"  S.Seek(-5, soEnd);\n  A := S.ReadString(100);\n"
        u"  S.Position := 0;\n  B := S.ReadString(6);\n"
        u"  S.Seek(0, soEnd);\n  S.WriteString('!');\n"
        u"  T := TStringStream.Create('');\n  Q := T.CopyFrom(S, 0);\n  C := T.DataString;\nend.");
    EXPECT_EQ(number(u"P"), 0);                 // a new stream reads from its start
    EXPECT_EQ(number(u"N"), 14);                // bytes of UTF-8, not characters
    EXPECT_EQ(text(u"A"), u"world");
    EXPECT_EQ(text(u"B"), u"Grüß"); // six bytes
    EXPECT_EQ(text(u"S.DataString"), u"Grüße, world!");
    EXPECT_EQ(number(u"Q"), 15);
    EXPECT_EQ(text(u"C"), u"Grüße, world!");
    EXPECT_EQ(text(u"TStringStream.Create('').DataString"), u"");
}

TEST_F(Streams, StringStreamServesStringListsAndOtherStreams)
{
    const std::u16string file = path("lines.txt");
    run(u"var L, M: TStringList; S: TStringStream; F: TFileStream; Back: TMemoryStream;\n"
        u"begin\n  L := TStringList.Create;\n  L.Add('one'); L.Add('two');\n"
        u"  S := TStringStream.Create('');\n  L.SaveToStream(S);\n"
        u"  M := TStringList.Create;\n  S.Position := 0;\n  M.LoadFromStream(S);\n"
        u"  F := TFileStream.Create('" + file + u"', fmCreate);\n  F.CopyFrom(S, 0);\n  F.Free;\n"
        u"  Back := TMemoryStream.Create;\n  Back.LoadFromFile('" + file + u"');\nend.");
    EXPECT_EQ(text(u"M.CommaText"), u"one,two");
    EXPECT_EQ(number(u"Back.Size"), number(u"S.Size"));
    EXPECT_NE(text(u"S.DataString").find(u"one"), std::u16string::npos);
    EXPECT_TRUE(pascal::toBool(engine.evaluate(u"(S is TMemoryStream) and (S is TStream)")));
}

TEST_F(Streams, PicturesTravelThroughStreams)
{
    run(u"var B, B2: TBitmap; P: TPicture; S: TMemoryStream; W, H: Integer;\n"
        u"begin\n  B := TBitmap.Create;\n  B.Width := 7; B.Height := 3;\n"
        u"  B.Canvas.SetPixel(1, 1, clRed);\n"
        u"  S := TMemoryStream.Create;\n  B.SaveToStream(S);\n"
        u"  S.Position := 0;\n  P := TPicture.Create;\n  P.LoadFromStream(S);\n"
        u"  W := P.Width; H := P.Height;\n"
        u"  S.Clear;\n  P.SaveToStream(S);\n  S.Position := 0;\n"
        u"  B2 := TBitmap.Create;\n  B2.LoadFromStream(S);\nend.");
    EXPECT_EQ(number(u"W"), 7);
    EXPECT_EQ(number(u"H"), 3);
    EXPECT_EQ(number(u"B2.Width"), 7);
    EXPECT_EQ(number(u"B2.Canvas.GetPixel(1, 1)"), number(u"clRed"));

    const std::string notAPicture =
        failure(u"var P: TPicture; S: TStringStream;\nbegin\n  S := TStringStream.Create('no picture here');\n"
                u"  P := TPicture.Create;\n  P.LoadFromStream(S);\nend.");
    EXPECT_NE(notAPicture.find("holds no picture"), std::string::npos) << notAPicture;
}

TEST_F(Streams, IconsLoadFromIcoFilesAndDrawOnACanvas)
{
    QImage icon(16, 16, QImage::Format_ARGB32);
    icon.fill(Qt::blue);
    ASSERT_TRUE(icon.save(dir.filePath(QStringLiteral("App.ico")), "ICO"));
    // Found with another letter case and a backslash, as Windows projects write it.
    const std::u16string written = u16(dir.path()) + u"\\app.ICO";
    run(u"var I: TIcon; B: TBitmap;\nbegin\n  I := TIcon.Create;\n  I.LoadFromFile('" + written + u"');\n"
        u"  B := TBitmap.Create;\n  B.Width := 40; B.Height := 40;\n"
        u"  B.Canvas.Brush.Color := clWhite;\n  B.Canvas.FillRect(0, 0, 40, 40);\n"
        u"  B.Canvas.Draw(20, 10, I);\nend.");
    EXPECT_EQ(number(u"I.Width"), 16);
    EXPECT_EQ(number(u"I.Height"), 16);
    EXPECT_EQ(number(u"B.Canvas.GetPixel(25, 15)"), number(u"clBlue"));
    EXPECT_EQ(number(u"B.Canvas.GetPixel(5, 5)"), number(u"clWhite"));
    EXPECT_EQ(number(u"B.Canvas.GetPixel(36, 26)"), number(u"clWhite"));

    const std::string missing =
        failure(u"var I: TIcon;\nbegin\n  I := TIcon.Create;\n  I.LoadFromFile('" + path("none.ico") + u"');\nend.");
    EXPECT_NE(missing.find("Cannot open file"), std::string::npos) << missing;
}

TEST_F(Streams, JpegAndPngPicturesKeepTheirFileKind)
{
    const std::u16string jpeg = path("photo.jpg"), png = path("logo.png");
    run(u"var J: TJPEGImage; P: TPngImage; B: TBitmap; S: TMemoryStream;\nbegin\n"
        u"  B := TBitmap.Create;\n  B.Width := 6; B.Height := 4;\n  B.Canvas.Brush.Color := clBlue;\n"
        u"  B.Canvas.FillRect(0, 0, 6, 4);\n"
        u"  J := TJPEGImage.Create;\n  J.Assign(B);\n  J.SaveToFile('" + jpeg + u"');\n"
        u"  P := TPngImage.Create;\n  S := TMemoryStream.Create;\n  J.SaveToStream(S);\n  S.Position := 0;\n"
        u"  P.LoadFromStream(S);\n  P.SaveToFile('" + png + u"');\nend.");
    EXPECT_EQ(QImageReader(QString::fromStdU16String(jpeg)).format(), "jpeg");
    EXPECT_EQ(QImageReader(QString::fromStdU16String(png)).format(), "png");
    EXPECT_EQ(number(u"P.Width"), 6);
    EXPECT_TRUE(pascal::toBool(engine.evaluate(u"(J is TGraphic) and (P is TGraphic) and not J.Empty")));
}

TEST_F(Streams, MetafilesSayTheyCannotBeShown)
{
    QFile emf(dir.filePath(QStringLiteral("logo.emf")));
    ASSERT_TRUE(emf.open(QIODevice::WriteOnly));
    emf.write("\x01\x00\x00\x00 not drawn here", 20);
    emf.close();
    const std::string message = failure(u"var M: TMetafile;\nbegin\n  M := TMetafile.Create;\n  M.LoadFromFile('"
                                        + path("logo.emf") + u"');\nend.");
    EXPECT_NE(message.find(".emf"), std::string::npos) << message;
    EXPECT_NE(message.find("logo.emf"), std::string::npos) << message;
    // Drawing an empty metafile leaves the canvas alone.
    run(u"var M: TMetafile; B: TBitmap;\nbegin\n  M := TMetafile.Create;\n  B := TBitmap.Create;\n"
        u"  B.Width := 4; B.Height := 4;\n  B.Canvas.Brush.Color := clLime;\n  B.Canvas.FillRect(0, 0, 4, 4);\n"
        u"  B.Canvas.Draw(0, 0, M);\nend.");
    EXPECT_EQ(number(u"B.Canvas.GetPixel(1, 1)"), number(u"clLime"));
}

} // namespace
