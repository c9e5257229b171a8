#include "HostFixture.h"
#include "app/uTransferErrorMessage.h"

#include <QCoreApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QUuid>
#include <QtEndian>

using namespace zentra;

namespace {

qint32 intAt(const QByteArray& block, int offset)
{
    return qFromLittleEndian<qint32>(block.constData() + offset);
}

QByteArray textOf(const QByteArray& block)
{
    return block.mid(17, static_cast<unsigned char>(block[16]));
}

// Plays the designer: listens on a private name announced through the environment.
class DesignerChannelTest : public HostFixture {
protected:
    void SetUp() override
    {
        HostFixture::SetUp();
        name = "zentra-test-" + QUuid::createUuid().toString(QUuid::Id128);
        qputenv("ZENTRA_DESIGNER_CHANNEL", name.toUtf8());
    }
    void TearDown() override
    {
        CloseErrorChannel();
        qunsetenv("ZENTRA_DESIGNER_CHANNEL");
        HostFixture::TearDown();
    }
    QByteArray receive(QLocalSocket& peer)
    {
        QByteArray data;
        while (data.size() < kErrorMessageSize && peer.waitForReadyRead(2000))
            data += peer.readAll();
        return data;
    }
    QString name;
};

} // namespace

TEST(ErrorPosition, SplitsLineAndColumn)
{
    const struct { const char* text; int line; int column; } cases[] = {
        {"12:5", 12, 5}, {"12", -1, -1}, {"", -1, -1}, {":", -1, -1}, {"x:5", -1, 5},
        {"12:x", 12, -1}, {"3:4:5", 3, -1}, {"-2:0", -2, 0},
    };
    for (const auto& c : cases) {
        const ErrorPosition p = SplitErrorPosition(QString::fromLatin1(c.text));
        EXPECT_EQ(p.line, c.line) << c.text;
        EXPECT_EQ(p.column, c.column) << c.text;
    }
}

TEST(ErrorMessageLayout, FixedFieldsAndTextCutTo255Bytes)
{
    const QByteArray block = encodeErrorMessage(0x01020304, 77, 12, -1, "Unknown identifier 'x'");
    ASSERT_EQ(block.size(), 272);
    EXPECT_EQ(block.left(4), QByteArray("\x04\x03\x02\x01", 4));
    EXPECT_EQ(intAt(block, 4), 77);
    EXPECT_EQ(intAt(block, 8), 12);
    EXPECT_EQ(intAt(block, 12), -1);
    EXPECT_EQ(textOf(block), "Unknown identifier 'x'");
    EXPECT_EQ(block.mid(17 + 22), QByteArray(272 - 17 - 22, '\0'));

    EXPECT_EQ(textOf(encodeErrorMessage(1, 2, 3, 4, QString(300, 'a'))), QByteArray(255, 'a'));
    // Two-byte characters: 127 of them fit, the 128th would split.
    const QByteArray cyrillic = textOf(encodeErrorMessage(1, 2, 3, 4, QString(200, QChar(0x0416))));
    EXPECT_EQ(cyrillic.size(), 254);
    EXPECT_EQ(QString::fromUtf8(cyrillic), QString(127, QChar(0x0416)));
}

TEST_F(DesignerChannelTest, ListeningDesignerReceivesTheFourFields)
{
    QLocalServer designer;
    ASSERT_TRUE(designer.listen(name));
    ASSERT_TRUE(OpenErrorChannel());
    ASSERT_TRUE(designer.waitForNewConnection(2000));
    QLocalSocket* peer = designer.nextPendingConnection();
    ASSERT_NE(peer, nullptr);

    TransferErrorMessage(QString(400, 'e'), 7, 3);
    const QByteArray block = receive(*peer);
    ASSERT_EQ(block.size(), 272);
    const auto pid = static_cast<qint32>(QCoreApplication::applicationPid());
    EXPECT_EQ(intAt(block, 0), pid);
    EXPECT_EQ(intAt(block, 4), pid) << "the designer is this very process";
    EXPECT_EQ(intAt(block, 8), 7);
    EXPECT_EQ(intAt(block, 12), 3);
    EXPECT_EQ(textOf(block), QByteArray(255, 'e'));

    const ErrorPosition noColon = SplitErrorPosition("17");
    TransferErrorMessage("second", noColon.line, noColon.column);
    const QByteArray second = receive(*peer);
    ASSERT_EQ(second.size(), 272);
    EXPECT_EQ(intAt(second, 8), -1);
    EXPECT_EQ(intAt(second, 12), -1);
    EXPECT_EQ(textOf(second), "second");

    CloseErrorChannel();
    EXPECT_FALSE(ErrorChannelOpen());
}

TEST_F(DesignerChannelTest, DesignerThatWentAwayIsNotNoticed)
{
    auto designer = std::make_unique<QLocalServer>();
    ASSERT_TRUE(designer->listen(name));
    ASSERT_TRUE(OpenErrorChannel());
    ASSERT_TRUE(designer->waitForNewConnection(2000));
    designer.reset(); // closes the listener and the accepted connection
    for (int i = 0; i < 3; ++i)
        TransferErrorMessage("after the designer closed", i, i);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(DesignerChannelTest, WithoutDesignerReportsAreDroppedSilently)
{
    EXPECT_FALSE(OpenErrorChannel());
    EXPECT_FALSE(ErrorChannelOpen());
    TransferErrorMessage("nobody listens", 1, 1);
    EXPECT_TRUE(boxes.empty());
}
