#pragma once
// TComPort: a serial port with its line settings, text and byte writes,
// reads of what has arrived, and OnRecieveData raised in the main thread
// with the bytes that came in. Failures raise EComPort with the port's
// numbered messages, in Russian when the user's language is Russian.
#include "platform/vcl/Component.h"
#include "platform/vcl/Types.h"

#include <QStringList>

#include <functional>
#include <stdexcept>

class QSerialPort;

namespace zentra {

class EComPort : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using TRecieveDataEvent = std::function<void(vcl::TComponent* Sender, const QString& Data)>;
using TComPortErrorEvent = std::function<void(vcl::TComponent* Sender, const QString& Message)>;

enum TParity { paNone, paOdd, paEven, paMark, paSpace };
enum TStopBits { sb1, sb1_5, sb2 };
enum TSyncMethod { smThreadSync, smWindowSync, smNone };

class TComPort : public vcl::TComponent {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TComPort(vcl::TComponent* owner = nullptr);
    ~TComPort() override;

    // The message of that number in the user's language.
    static QString message(int number);

    QString Port() const { return m_port; }
    void SetPort(const QString& port);
    int BaudRate() const { return m_baudRate; }
    void SetBaudRate(int rate);
    int ByteSize() const { return m_byteSize; }
    void SetByteSize(int size);
    int Parity() const { return m_parity; }
    void SetParity(int parity);
    int StopBits() const { return m_stopBits; }
    void SetStopBits(int stopBits);
    int InBufSize() const { return m_inBufSize; }
    void SetInBufSize(int size);
    int OutBufSize() const { return m_outBufSize; }
    void SetOutBufSize(int size);
    int SyncMethod() const { return m_syncMethod; }
    void SetSyncMethod(int method);
    // False as soon as the device is gone (an unplugged adapter), even
    // before the event that tells of it has been delivered.
    bool Connected() const;

    bool Open();
    bool Close();
    // At most count bytes of what has arrived, each byte one character of
    // the system's 8-bit code page.
    int ReadString(QString& str, int count);
    int WriteString(const QString& str);
    int WriteBytes(const QByteArray& bytes);
    // The serial ports the system knows, sorted without regard to case.
    static QStringList GetComPorts();

    TRecieveDataEvent OnRecieveData;
    // The device went away: the port is closed, and the handler gets the
    // failure message.
    TComPortErrorEvent OnError;

private:
    bool deviceGone() const;
    void lost();
    void applyLine();
    int write(const QByteArray& bytes);
    void deliver();

    QSerialPort* m_serial = nullptr;
    QString m_port;
    int m_baudRate = 9600;
    int m_byteSize = 8;
    int m_parity = paNone;
    int m_stopBits = sb1;
    int m_inBufSize = 2048;
    int m_outBufSize = 2048;
    int m_syncMethod = smThreadSync;
};

} // namespace zentra
