#include "app/uTransferErrorMessage.h"

#include "platform/os/LocalChannel.h"

#include <QCoreApplication>
#include <QtEndian>

namespace zentra {

namespace {

os::LocalChannel& channel()
{
    static os::LocalChannel instance;
    return instance;
}

void putInt(QByteArray& block, int offset, quint32 value)
{
    qToLittleEndian(value, block.data() + offset);
}

// At most `limit` bytes of UTF-8 without splitting a character.
QByteArray cutUtf8(const QString& text, int limit)
{
    QByteArray bytes = text.toUtf8();
    if (bytes.size() <= limit)
        return bytes;
    int end = limit;
    while (end > 0 && (static_cast<unsigned char>(bytes[end]) & 0xC0) == 0x80)
        --end;
    bytes.truncate(end);
    return bytes;
}

int toIntOrMinusOne(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    return ok ? value : -1;
}

} // namespace

QString designerChannelName()
{
    const QString name = qEnvironmentVariable("ZENTRA_DESIGNER_CHANNEL");
    return name.isEmpty() ? QStringLiteral("OrreryErrors") : name;
}

bool OpenErrorChannel()
{
    return channel().open(designerChannelName());
}

bool ErrorChannelOpen()
{
    return channel().isOpen();
}

void TransferErrorMessage(const QString& message, int line, int column)
{
    if (!channel().isOpen())
        return;
    channel().send(encodeErrorMessage(static_cast<quint32>(QCoreApplication::applicationPid()),
                                      static_cast<quint32>(channel().peerProcessId()), line, column, message));
}

void CloseErrorChannel()
{
    channel().close();
}

QByteArray encodeErrorMessage(quint32 hostId, quint32 designerId, int line, int column, const QString& message)
{
    QByteArray block(kErrorMessageSize, '\0');
    putInt(block, 0, hostId);
    putInt(block, 4, designerId);
    putInt(block, 8, static_cast<quint32>(line));
    putInt(block, 12, static_cast<quint32>(column));
    const QByteArray text = cutUtf8(message, kErrorTextLimit);
    block[16] = static_cast<char>(text.size());
    block.replace(17, text.size(), text);
    return block;
}

ErrorPosition SplitErrorPosition(const QString& position)
{
    const qsizetype colon = position.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return {};
    return {toIntOrMinusOne(position.left(colon)), toIntOrMinusOne(position.mid(colon + 1))};
}

} // namespace zentra
