// A picture takes the picture of a JPEG, PNG or icon object through Assign,
// as scripts show one in an image control.
#include "ScriptFixture.h"

namespace {

using PictureAssign = scriptfuncs::ScriptFixture;

TEST_F(PictureAssign, PicturesTakeJpegPngAndIconPictures)
{
    for (const char* cls : {"TJPEGImage", "TPngImage", "TIcon"}) {
        const QString program = QStringLiteral(
            "B := TBitmap.Create; B.Width := 5; B.Height := 3;\n"
            "G := %1.Create; G.Assign(B);\n"
            "P := TPicture.Create; P.Assign(G); Write(P.Width, 'x', P.Height, ' ');\n"
            "P.Assign(TMetafile.Create); Write(P.Width);")
                                    .arg(QLatin1String(cls));
        const QString declarations = QStringLiteral("var B: TBitmap; G: %1; P: TPicture;").arg(QLatin1String(cls));
        EXPECT_EQ(run(program, declarations), QStringLiteral("5x3 0")) << cls;
    }
}

} // namespace
