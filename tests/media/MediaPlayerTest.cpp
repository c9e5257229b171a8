// The global MediaPlayer and script-made players playing a generated WAV
// file for real: lengths, positions, modes, Wait, the notify event and the
// errors of missing and unplayable files.
#include "scriptfuncs/ScriptFixture.h"

#include <QDeadlineTimer>

namespace {

constexpr int kRate = 8000;

// A mono 16-bit WAV file of ms milliseconds of a square tone.
QByteArray wavFile(int ms)
{
    const int samples = kRate * ms / 1000;
    QByteArray d;
    auto put32 = [&](quint32 v) {
        for (int i = 0; i < 4; ++i)
            d += char(v >> (8 * i));
    };
    auto put16 = [&](quint16 v) {
        d += char(v & 0xff);
        d += char(v >> 8);
    };
    d += "RIFF";
    put32(36 + samples * 2);
    d += "WAVEfmt ";
    put32(16);
    put16(1);
    put16(1);
    put32(kRate);
    put32(kRate * 2);
    put16(2);
    put16(16);
    d += "data";
    put32(samples * 2);
    for (int i = 0; i < samples; ++i)
        put16(quint16((i / 20) % 2 ? 8000 : -8000));
    return d;
}

class MediaPlayer : public scriptfuncs::ScriptFixture {
protected:
    void SetUp() override
    {
        ScriptFixture::SetUp();
        writeFile(QStringLiteral("tone.wav"), wavFile(kToneMs));
        tone = quoted(path(QStringLiteral("tone.wav")));
    }
    // Lets the player and the event queue run until the output holds text.
    void pumpUntilOutput(const QString& text, int ms = 5000)
    {
        QDeadlineTimer deadline(ms);
        while (!output.contains(text) && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }

    static constexpr int kToneMs = 600;
    QString tone;
};

TEST_F(MediaPlayer, OpensAWavWithItsLengthAndPlaysToTheEndWithWait)
{
    const QString out = run(QStringLiteral("MediaPlayer.FileName := %1;\n"
                                           "Write(IntToStr(Ord(MediaPlayer.Mode)) + ' ');\n"
                                           "MediaPlayer.Open;\n"
                                           "Write(IntToStr(MediaPlayer.Length) + ' ' + IntToStr(Ord(MediaPlayer.Mode)) + ' ');\n"
                                           "MediaPlayer.Wait := True;\n"
                                           "MediaPlayer.Play;\n"
                                           "MediaPlayer.Wait := False;\n"
                                           "Write(IntToStr(MediaPlayer.Position) + ' ' + IntToStr(Ord(MediaPlayer.Mode)) + ' ');\n"
                                           "MediaPlayer.Close;\n"
                                           "Write(IntToStr(MediaPlayer.Length) + ' ' + IntToStr(Ord(MediaPlayer.Mode)));")
                                .arg(tone));
    const QStringList v = out.split(QLatin1Char(' '));
    ASSERT_EQ(v.size(), 7) << out.toStdString();
    EXPECT_EQ(v[0].toInt(), 0); // mpNotReady
    EXPECT_NEAR(v[1].toInt(), kToneMs, 20);
    EXPECT_EQ(v[2].toInt(), 1); // mpStopped
    EXPECT_NEAR(v[3].toInt(), v[1].toInt(), 20) << "Wait returns at the end";
    EXPECT_EQ(v[4].toInt(), 1);
    EXPECT_EQ(v[5].toInt(), 0);
    EXPECT_EQ(v[6].toInt(), 0);
}

TEST_F(MediaPlayer, StopKeepsThePositionAndPauseTogglesAScriptMadePlayer)
{
    ASSERT_TRUE(runProgram(QStringLiteral("var P: TMediaPlayer;\n"
                                          "procedure Show(Sender: TObject);\n"
                                          "begin Write('[' + IntToStr(Ord(P.Mode)) + ' ' + IntToStr(P.Position) + ']'); end;\n"
                                          "begin P := TMediaPlayer.Create(nil); P.FileName := %1; P.Open;\n"
                                          "P.Position := 250; Write(IntToStr(P.Position) + ' ');\n"
                                          "P.Play; Write(IntToStr(Ord(P.Mode)) + ' ');\n"
                                          "P.Pause; Write(IntToStr(Ord(P.Mode)) + ' ');\n"
                                          "P.Pause; Write(IntToStr(Ord(P.Mode)) + ' ');\n"
                                          "P.Stop; Write(IntToStr(Ord(P.Mode)) + ' ');\n"
                                          "end.")
                               .arg(tone)))
        << boxText().toStdString();
    EXPECT_EQ(output, QStringLiteral("250 2 5 2 1 ")); // playing, paused, playing, stopped
    ASSERT_TRUE(runProgram(QStringLiteral("begin MediaPlayer.FileName := %1; MediaPlayer.Open; MediaPlayer.Play; end.")
                               .arg(tone)));
    QDeadlineTimer wait(300);
    while (!wait.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    const QString out = run(QStringLiteral("MediaPlayer.Stop; Write(IntToStr(MediaPlayer.Position));"));
    EXPECT_GT(out.toInt(), 100) << "Stop does not go back to the start";
    EXPECT_LT(out.toInt(), kToneMs);
    const QString again = run(QStringLiteral("MediaPlayer.Wait := True; MediaPlayer.Play; MediaPlayer.Wait := False;\n"
                                             "Write(IntToStr(MediaPlayer.Position));"));
    EXPECT_NEAR(again.toInt(), kToneMs, 20);
    run(QStringLiteral("MediaPlayer.Close;"));
}

TEST_F(MediaPlayer, NotifyReportsHowTheNextCommandEnded)
{
    const struct {
        const char* after; // statements after the play that asked for the notification
        const char* expected;
    } cases[] = {
        {"", "<0>"},                   // played to the end: nvSuccessful
        {"MediaPlayer.Stop;", "<2>"},  // stopped: nvAborted
        {"MediaPlayer.Play;", "<1>"},  // another play came: nvSuperseded
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(runProgram(QStringLiteral("procedure Done(Sender: TObject);\n"
                                              "begin Write('<' + IntToStr(Ord(MediaPlayer.NotifyValue)) + '>'); end;\n"
                                              "begin MediaPlayer.OnNotify := @Done; MediaPlayer.FileName := %1;\n"
                                              "MediaPlayer.Open; MediaPlayer.Notify := True; MediaPlayer.Play;\n"
                                              "Write(BoolToStr(MediaPlayer.Notify, True)); %2 end.")
                                   .arg(tone, QString::fromUtf8(c.after))))
            << boxText().toStdString();
        pumpUntilOutput(QStringLiteral(">"));
        EXPECT_EQ(output, QStringLiteral("False") + QString::fromUtf8(c.expected)) << c.after;
        run(QStringLiteral("MediaPlayer.OnNotify := nil; MediaPlayer.Close;"));
    }
}

TEST_F(MediaPlayer, MissingAndUnplayableFilesAreClearScriptErrors)
{
    writeFile(QStringLiteral("notes.wav"), QByteArray("these are not sounds\n").repeated(50));
    const struct {
        QString statements;
        QString message;
    } cases[] = {
        {QStringLiteral("MediaPlayer.FileName := %1; MediaPlayer.Open;").arg(quoted(path(QStringLiteral("gone.wav")))),
         QStringLiteral("gone.wav\" does not exist")},
        {QStringLiteral("MediaPlayer.PlayFile(%1);").arg(quoted(path(QStringLiteral("notes.wav")))),
         QStringLiteral("notes.wav\" cannot be played")},
        {QStringLiteral("MediaPlayer.FileName := ''; MediaPlayer.Play;"), QStringLiteral("no file name")},
        {QStringLiteral("MediaPlayer.Close; MediaPlayer.Stop;"), QStringLiteral("no file open")},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(runProgram(QStringLiteral("begin ") + c.statements + QStringLiteral(" end.")));
        EXPECT_TRUE(boxText().contains(c.message)) << c.statements.toStdString() << "\n" << boxText().toStdString();
        const QString error = run(QStringLiteral("Write(IntToStr(MediaPlayer.Error) + ' ' + MediaPlayer.ErrorMessage);"));
        EXPECT_NE(error.section(QLatin1Char(' '), 0, 0).toInt(), 0) << error.toStdString();
        EXPECT_TRUE(error.contains(c.message)) << error.toStdString();
    }
}

} // namespace
