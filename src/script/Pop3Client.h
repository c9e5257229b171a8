#pragma once
// A POP3 mailbox over libcurl: one session from Connect to Disconnect, so
// messages marked deleted go when the session ends. With UseTLS the
// session is TLS 1.2 or newer from the start (pop3s); without, it upgrades
// by STLS whenever the server offers it. Certificates are always verified.
#include <QByteArray>
#include <QString>

#include <stdexcept>

typedef void CURL;

namespace zentra {

// A failure with the server's or the library's words.
class Pop3Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Pop3Client {
public:
    Pop3Client() = default;
    ~Pop3Client();
    Pop3Client(const Pop3Client&) = delete;
    Pop3Client& operator=(const Pop3Client&) = delete;

    QString host;
    int port = 110;
    QString username;
    QString password;
    bool useTls = false;
    // Extra certificate authority file trusted beside the system's (empty: none).
    QString caFile;

    void connect();
    void disconnect();
    bool connected() const { return handle_ != nullptr; }
    int checkMessages();
    // The whole message, or with headersOnly its header block.
    QByteArray retrieve(int number, bool headersOnly);
    void remove(int number);
    // -1 when the mailbox has no such message.
    int messageSize(int number);

private:
    // Runs one command; the answer's data lines (or an empty text).
    QByteArray perform(const QByteArray& path, const QByteArray& command, bool noBody);
    CURL* handle_ = nullptr;
};

} // namespace zentra
