#pragma once
// The channel that carries script compile errors back to the designer during
// a designer test run ("/debug"). The designer announces itself by listening
// on a local server name, "OrreryErrors" (ZENTRA_DESIGNER_CHANNEL overrides it);
// the runtime connects once at start-up and sends one fixed-size message per error.
//
// Message layout, 272 bytes, integers little-endian:
//   offset  0  uint32  host id: the runtime's process id
//   offset  4  uint32  designer id: the designer's process id as the system reports it
//   offset  8  int32   error line (-1 when absent)
//   offset 12  int32   error column (-1 when absent)
//   offset 16  uint8   message length n (0 to 255)
//   offset 17  n bytes message in UTF-8, cut to at most 255 bytes at a
//              character boundary; the rest up to byte 272 is zero
#include <QByteArray>
#include <QString>

namespace zentra {

constexpr int kErrorMessageSize = 272;
constexpr int kErrorTextLimit = 255;

QString designerChannelName();

// Connects when a designer of the same user listens; otherwise the channel
// stays closed and every report is dropped silently.
bool OpenErrorChannel();
bool ErrorChannelOpen();
// Sends one error to the designer when the channel is open; waits for nothing.
void TransferErrorMessage(const QString& message, int line, int column);
void CloseErrorChannel();

QByteArray encodeErrorMessage(quint32 hostId, quint32 designerId, int line, int column, const QString& message);

// "line:column" as two integers; a part that is not a decimal number, or a
// text without a colon, gives -1 for that part (both, without a colon).
struct ErrorPosition {
    int line = -1;
    int column = -1;
};
ErrorPosition SplitErrorPosition(const QString& position);

} // namespace zentra
