// TComPort driven by scripts over a pseudo-terminal pair: the script opens
// the terminal's slave side, the test plays the device on the master side.
#include "platform/pascal/Value.h"
#include "scriptfuncs/ScriptFixture.h"

#include <QElapsedTimer>

#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

namespace {

class ComPort : public scriptfuncs::ScriptFixture {
protected:
    void SetUp() override
    {
        ScriptFixture::SetUp();
        openDevice();
    }
    // A new pseudo-terminal pair: the device (master) and the port (slave).
    void openDevice()
    {
        char name[256] = {};
        ASSERT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0);
        device = QString::fromLocal8Bit(name);
        // Raw mode on the device side, so bytes pass unchanged.
        termios raw{};
        tcgetattr(master, &raw);
        cfmakeraw(&raw);
        tcsetattr(master, TCSANOW, &raw);
    }
    void TearDown() override
    {
        ::close(master);
        ::close(slave);
        ScriptFixture::TearDown();
    }
    QByteArray readMaster(qsizetype count)
    {
        QByteArray got;
        QElapsedTimer timer;
        timer.start();
        while (got.size() < count && timer.elapsed() < 5000) {
            char buffer[64];
            fcntl(master, F_SETFL, O_NONBLOCK);
            const ssize_t n = ::read(master, buffer, sizeof buffer);
            if (n > 0)
                got.append(buffer, n);
            else
                usleep(10000);
        }
        return got;
    }
    // The text of the first box or script error a statement ends with.
    QString errorOf(const QString& statements)
    {
        runProgram(QStringLiteral("var P: TComPort;\nbegin\nP := TComPort.Create(nil);\ntry\n") + statements +
                   QStringLiteral("\nfinally P.Free; end;\nend."));
        // Free hands the component to the event loop, which closes the port.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return boxText();
    }

    int master = -1;
    int slave = -1;
    QString device;
};

TEST_F(ComPort, SettingsAndMisuseRaiseTheNumberedMessages)
{
    const struct {
        QString statements;
        const char* message;
    } cases[] = {
        {QStringLiteral("P.Open;"), "COM port is not defined in parameter Port."},
        {QStringLiteral("P.BaudRate := 1000;"), "Invalid COM port speed setting in parameter BaudRate."},
        {QStringLiteral("P.ByteSize := 9;"), "Invalid parameter value of ByteSize."},
        {QStringLiteral("P.Port := '/dev/no-such-port'; P.Open;"), "You are trying to open a nonexistent COM port."},
        {QStringLiteral("P.Port := %1; P.Open; P.Open;").arg(quoted(device)), "You have already opened the COM port."},
        {QStringLiteral("P.Port := %1; P.Open; P.Port := %1;").arg(quoted(device)),
         "COM port must be closed before changing parameter."},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(errorOf(c.statements).contains(QString::fromUtf8(c.message))) << c.statements.toStdString() << "\n"
                                                                                   << boxText().toStdString();

    EXPECT_EQ(run(QStringLiteral("P := TComPort.Create(nil);\n"
                                 "try P.BaudRate := 1000; except end;\n"
                                 "P.InBufSize := 1025;\n"
                                 "Write(IntToStr(P.BaudRate) + ' ' + IntToStr(P.InBufSize) + ' ' + BoolToStr(P.Close, True) + ' ' +\n"
                                 "      BoolToStr(P.Connected, True));\n"
                                 "P.Free;"),
                  QStringLiteral("var P: TComPort;")),
              QStringLiteral("9600 1024 True False"));
}

TEST_F(ComPort, WritesTextAndBytesAndReadsWhatArrived)
{
    const QString out = run(QStringLiteral("P := TComPort.Create(nil); P.Port := %1; P.BaudRate := 115200; P.Open;\n"
                                           "Write(IntToStr(P.ReadString(S, 10)) + '[' + S + '] ');\n"
                                           "Write(IntToStr(P.WriteString('AT' + #13)) + ' ' + IntToStr(P.WriteBytes([65, 0, 255])) + ' ' +\n"
                                           "      IntToStr(P.WriteBytes([])));\n"
                                           "P.Free;")
                                .arg(quoted(device)),
                            QStringLiteral("var P: TComPort; S: string;"));
    EXPECT_EQ(out, QStringLiteral("0[] 3 3 0"));
    EXPECT_EQ(readMaster(6), QByteArray("AT\rA\0\xff", 6));
}

TEST_F(ComPort, ArrivingDataReachesOnRecieveDataAndReadString)
{
    ASSERT_TRUE(runProgram(QStringLiteral("var P: TComPort; S: string;\n"
                                          "procedure Received(Sender: TObject; Data: string);\n"
                                          "begin Write('<' + Data + '>'); end;\n"
                                          "begin P := TComPort.Create(nil); P.Port := %1; P.Open;\n"
                                          "P.OnRecieveData := @Received; end.")
                               .arg(quoted(device))))
        << boxText().toStdString();
    ASSERT_EQ(::write(master, "OK\r\n", 4), 4);
    QElapsedTimer timer;
    timer.start();
    while (!output.contains(QLatin1Char('>')) && timer.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(output, QStringLiteral("<OK\r\n>"));
}

TEST_F(ComPort, APortWhoseDeviceIsGoneIsNoLongerConnectedAndTellsTheScript)
{
    // The script may ask Connected before any event arrives, or the event
    // loop may notice first.
    for (const bool askFirst : {true, false}) {
        SCOPED_TRACE(askFirst ? "asked first" : "event loop first");
        if (master < 0) {
            ::close(slave);
            openDevice();
        }
        ASSERT_TRUE(runProgram(QStringLiteral("var P: TComPort;\n"
                                              "procedure Failed(Sender: TObject; const Message: string);\n"
                                              "begin Write('[' + Message + ']'); end;\n"
                                              "begin P := TComPort.Create(nil); P.Port := %1; P.OnError := @Failed; P.Open; end.")
                                   .arg(quoted(device))))
            << boxText().toStdString();
        QCoreApplication::processEvents();
        EXPECT_TRUE(pascal::toBool(script.engine().evaluate(u"P.Connected")));
        ::close(master); // the adapter is unplugged
        master = -1;
        if (askFirst)
            EXPECT_FALSE(pascal::toBool(script.engine().evaluate(u"P.Connected")));
        QElapsedTimer timer;
        timer.start();
        while (!output.contains(QLatin1Char(']')) && timer.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QCoreApplication::processEvents();
        EXPECT_EQ(output, QStringLiteral("[Failed reading from COM port.]")) << "the error event fires once";
        EXPECT_FALSE(pascal::toBool(script.engine().evaluate(u"P.Connected")));
    }
}

TEST_F(ComPort, WritingToAPortThatDisappearedIsAScriptError)
{
    ASSERT_TRUE(runProgram(QStringLiteral("var P: TComPort;\nbegin P := TComPort.Create(nil); P.Port := %1; P.Open; end.")
                               .arg(quoted(device))))
        << boxText().toStdString();
    ::close(master); // the adapter is unplugged
    master = -1;
    QCoreApplication::processEvents();
    std::string error;
    try {
        script.engine().evaluate(u"P.WriteString('AT')");
    } catch (const std::exception& e) {
        error = e.what();
    }
    EXPECT_NE(error.find("Failed writing to COM port."), std::string::npos) << error;
}

} // namespace
