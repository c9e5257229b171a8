// TSearchObj walked by scripts over a folder the test makes.
#include "scriptfuncs/ScriptFixture.h"

#include <QDateTime>

#include <utime.h>

namespace {

class SearchObj : public scriptfuncs::ScriptFixture {
protected:
    void SetUp() override
    {
        ScriptFixture::SetUp();
        writeFile(QStringLiteral("f/b.TXT"), "12345");
        writeFile(QStringLiteral("f/a.txt"), "1");
        writeFile(QStringLiteral("f/.hidden.txt"), "");
        writeFile(QStringLiteral("f/noext"), "");
        QDir(path(QStringLiteral("f"))).mkdir(QStringLiteral("sub"));
        // 2024-05-06 07:08:11 local time; DOS times keep even seconds.
        const QDateTime written(QDate(2024, 5, 6), QTime(7, 8, 11));
        utimbuf times{written.toSecsSinceEpoch(), written.toSecsSinceEpoch()};
        utime(path(QStringLiteral("f/a.txt")).toLocal8Bit().constData(), &times);
    }
    // The names a FindFirst/FindNext walk visits, comma separated, then the
    // code that ended it.
    QString walk(const QString& mask, const QString& attr)
    {
        return run(QStringLiteral("S := TSearchObj.Create;\n"
                                  "R := S.FindFirst(%1, %2);\n"
                                  "while R = 0 do begin Write(S.Name + ','); R := S.FindNext; end;\n"
                                  "Write(IntToStr(R)); S.FindClose; S.FindClose; S.Free;")
                       .arg(quoted(mask), attr),
                   QStringLiteral("var S: TSearchObj; R: Integer;"));
    }
};

TEST_F(SearchObj, WalksMatchingEntriesAndSkipsHiddenAndFoldersUnlessAsked)
{
    const QString folder = QDir::toNativeSeparators(path(QStringLiteral("f"))).replace(QLatin1Char('/'), QLatin1Char('\\'));
    const struct {
        QString mask;
        QString attr;
        QString walked;
    } cases[] = {
        {folder + QStringLiteral("\\*.txt"), QStringLiteral("0"), QStringLiteral("a.txt,b.TXT,18")},
        {folder + QStringLiteral("\\*.txt"), QStringLiteral("faHidden"), QStringLiteral(".hidden.txt,a.txt,b.TXT,18")},
        {folder + QStringLiteral("\\*.*"), QStringLiteral("faDirectory"), QStringLiteral(".,..,a.txt,b.TXT,noext,sub,18")},
        {folder + QStringLiteral("\\?.txt"), QStringLiteral("faAnyFile"), QStringLiteral("a.txt,b.TXT,18")},
        {folder + QStringLiteral("\\*.doc"), QStringLiteral("0"), QStringLiteral("2")},
        {folder + QStringLiteral("\\missing\\*.*"), QStringLiteral("0"), QStringLiteral("3")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(walk(c.mask, c.attr), c.walked) << c.mask.toStdString() << " " << c.attr.toStdString();
}

TEST_F(SearchObj, ReportsSizeAttributesAndTheDosTime)
{
    const QString out = run(QStringLiteral("S := TSearchObj.Create;\n"
                                           "if S.FindFirst(%1, 0) = 0 then\n"
                                           "  Write(S.Name + ' ' + IntToStr(S.Size) + ' ' + IntToStr(S.Attr) + ' ' +\n"
                                           "        IntToStr(S.Time) + ' ' + FormatDateTime('yyyy-mm-dd hh:nn:ss', S.DateTime));\n"
                                           "S.Free;")
                                .arg(quoted(path(QStringLiteral("f/a.txt")))),
                            QStringLiteral("var S: TSearchObj;"));
    const int dos = (2024 - 1980) << 25 | 5 << 21 | 6 << 16 | 7 << 11 | 8 << 5 | 5;
    EXPECT_EQ(out, QStringLiteral("a.txt 1 32 %1 2024-05-06 07:08:10").arg(dos));
}

} // namespace
