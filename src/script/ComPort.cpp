#include "script/ComPort.h"

#include "lang/uLang.h"
#include "platform/rtl/TextEncoding.h"
#include "platform/vcl/ClassBuilder.h"
#include "platform/vcl/EventAdapters.h"

#include <QSerialPort>
#include <QPointer>
#include <QSerialPortInfo>

#include <poll.h>

#include <algorithm>

namespace vcl {

template <>
struct EventAdapter<zentra::TRecieveDataEvent> {
    static constexpr const char* typeName = "TRecieveDataEvent";
    static constexpr const char* parameters = "Sender: TObject; Data: string";
    static zentra::TRecieveDataEvent wrap(EventHandler h)
    {
        return [h](TComponent* sender, const QString& data) {
            QVariantList args{data};
            h(sender, args);
        };
    }
};

} // namespace vcl

namespace zentra {

namespace {

const int kBaudRates[] = {110, 300, 600, 1200, 2400, 4800, 9600, 14400, 19200, 38400, 56000, 57600, 115200, 128000, 256000};

[[noreturn]] void raise(int number)
{
    throw EComPort(TComPort::message(number).toStdString());
}

} // namespace

QString TComPort::message(int number)
{
    struct Text {
        int number;
        const char* english;
        const char* russian;
    };
    static const Text texts[] = {
        {1, "You are trying to open a nonexistent COM port.", "Вы пытаетесь открыть несуществующий COM порт."},
        {2, "Port is allocated to another program.", "Порт занят другой программой"},
        {3, "Failed writing to COM port.", "Ошибка записи в COM порт"},
        {4, "Failed reading from COM port.", "Ошибка чтения из COM порта"},
        {6, "Error in function PurgeComm.", "Ошибка функции PurgeComm"},
        {8, "Error in on SetCommState function.", "Ошибка функции SetCommState"},
        {9, "Error in SetCommTimeout function.", "Ошибка функции SetCommTimeouts"},
        {10, "Error in SetupComm function.", "Ошибка функции SetupComm"},
        {11, "Error in ClearCommError function.", "Ошибка функции ClearCommError"},
        {13, "Error in EscapeCommFunction function.", "Ошибка функции EscapeCommFunction"},
        {14, "COM port must be closed before changing parameter.", "Вы должны закрыть COM порт перед тем как менять свойство."},
        {15, "Failed to access system registry.", "Ошибка доступа к системному реестру."},
        {16, "Invalid COM port speed setting in parameter BaudRate.", "Недопустимая скорость COM порта в свойстве BaudRate."},
        {17, "Invalid parameter value of ByteSize.\r\nPermitted values: 5, 6, 7, 8.",
         "Недопустимое значение в свойстве ByteSize. \r\nДопустимые значения: 5, 6, 7, 8"},
        {18, "COM port is not defined in parameter Port.", "Не указан COM порт для подключения в свойстве Port"},
        {19, "You have already opened the COM port.", "Вы уже открыли COM порт."},
    };
    for (const Text& t : texts)
        if (t.number == number)
            return QString::fromUtf8(IsRussianLocale() ? t.russian : t.english);
    return {};
}

const vcl::ClassInfo& TComPort::staticClassInfo()
{
    using Args = QVariantList;
    static const vcl::ClassInfo& info =
        vcl::ClassBuilder<TComPort>("TComPort", &vcl::TComponent::staticClassInfo())
            .property("Port", &TComPort::Port, &TComPort::SetPort)
            .property("BaudRate", &TComPort::BaudRate, &TComPort::SetBaudRate)
            .property("ByteSize", &TComPort::ByteSize, &TComPort::SetByteSize)
            .property("Parity", &TComPort::Parity, &TComPort::SetParity)
            .property("StopBits", &TComPort::StopBits, &TComPort::SetStopBits)
            .property("InBufSize", &TComPort::InBufSize, &TComPort::SetInBufSize)
            .property("OutBufSize", &TComPort::OutBufSize, &TComPort::SetOutBufSize)
            .property("SyncMethod", &TComPort::SyncMethod, &TComPort::SetSyncMethod)
            .readOnly("Connected", &TComPort::Connected)
            .method("Open", "function Open: Boolean", [](TComPort& p, Args&) { return QVariant(p.Open()); })
            .method("Close", "function Close: Boolean", [](TComPort& p, Args&) { return QVariant(p.Close()); })
            .method("ReadString", "function ReadString(var Str: string; Count: Integer): Integer",
                    [](TComPort& p, Args& a) {
                        QString str;
                        const int read = p.ReadString(str, a.value(1).toInt());
                        if (!a.isEmpty())
                            a[0] = str;
                        return QVariant(read);
                    })
            .method("WriteString", "function WriteString(const Str: string): Integer",
                    [](TComPort& p, Args& a) { return QVariant(p.WriteString(a.value(0).toString())); })
            .event("OnRecieveData", &TComPort::OnRecieveData)
            .event("OnError", &TComPort::OnError, "TComPortErrorEvent", "Sender: TObject; const Message: string")
            .creatable()
            .build();
    return info;
}

TComPort::TComPort(vcl::TComponent* owner) : vcl::TComponent(owner)
{
}

TComPort::~TComPort()
{
    Close();
}

void TComPort::SetPort(const QString& port)
{
    if (Connected())
        raise(14);
    m_port = port;
}

void TComPort::SetBaudRate(int rate)
{
    if (rate == m_baudRate)
        return;
    if (std::find(std::begin(kBaudRates), std::end(kBaudRates), rate) == std::end(kBaudRates))
        raise(16);
    m_baudRate = rate;
    applyLine();
}

void TComPort::SetByteSize(int size)
{
    if (size == m_byteSize)
        return;
    if (size < 5 || size > 8)
        raise(17);
    m_byteSize = size;
    applyLine();
}

void TComPort::SetParity(int parity)
{
    if (parity == m_parity)
        return;
    m_parity = std::clamp(parity, int(paNone), int(paSpace));
    applyLine();
}

void TComPort::SetStopBits(int stopBits)
{
    if (stopBits == m_stopBits)
        return;
    m_stopBits = std::clamp(stopBits, int(sb1), int(sb2));
    applyLine();
}

void TComPort::SetInBufSize(int size)
{
    m_inBufSize = size & ~1;
    if (m_serial)
        m_serial->setReadBufferSize(m_inBufSize);
}

void TComPort::SetOutBufSize(int size)
{
    m_outBufSize = size & ~1;
}

void TComPort::SetSyncMethod(int method)
{
    if (method == m_syncMethod)
        return;
    if (Connected())
        raise(14);
    m_syncMethod = method;
}

void TComPort::applyLine()
{
    if (!m_serial)
        return;
    static const QSerialPort::Parity parities[] = {QSerialPort::NoParity, QSerialPort::OddParity, QSerialPort::EvenParity,
                                                   QSerialPort::MarkParity, QSerialPort::SpaceParity};
    static const QSerialPort::StopBits stops[] = {QSerialPort::OneStop, QSerialPort::OneAndHalfStop, QSerialPort::TwoStop};
    const bool ok = m_serial->setBaudRate(m_baudRate) && m_serial->setDataBits(QSerialPort::DataBits(m_byteSize))
                    && m_serial->setParity(parities[m_parity]) && m_serial->setStopBits(stops[m_stopBits])
                    && m_serial->setFlowControl(QSerialPort::NoFlowControl);
    if (!ok)
        raise(8);
}

bool TComPort::Open()
{
    if (m_port.isEmpty())
        raise(18);
    if (Connected())
        raise(19);
    auto* serial = new QSerialPort(this);
    serial->setPortName(m_port);
    if (!serial->open(QIODevice::ReadWrite)) {
        const QSerialPort::SerialPortError error = serial->error();
        delete serial;
        raise(error == QSerialPort::DeviceNotFoundError ? 1 : error == QSerialPort::PermissionError ? 2 : 10);
    }
    m_serial = serial;
    try {
        m_serial->setReadBufferSize(m_inBufSize);
        applyLine();
    } catch (...) {
        delete m_serial;
        m_serial = nullptr;
        throw;
    }
    // Modem lines are raised where the device has them (a pseudo-terminal has none).
    m_serial->setDataTerminalReady(true);
    m_serial->setRequestToSend(true);
    connect(m_serial, &QSerialPort::readyRead, this, &TComPort::deliver);
    // A port that disappears (unplugged adapter) is closed instead of failing
    // on every call. Qt tells of it as a resource error, or, when the read
    // fails first (a hung-up terminal answers with an I/O error), as a read
    // error: the terminal's state tells which.
    connect(m_serial, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError error) {
        // Closed after Qt's own handling of the error; by then the port may
        // have been closed and opened again, and the new one stays.
        if (error == QSerialPort::NoError)
            return;
        QMetaObject::invokeMethod(this, [this, error, port = QPointer<QSerialPort>(m_serial)] {
            if (port && port == m_serial && (error == QSerialPort::ResourceError || deviceGone()))
                lost();
        }, Qt::QueuedConnection);
    });
    return true;
}

// The terminal hangs up when its device goes: the other side of a
// pseudo-terminal closed, or a USB adapter unplugged.
bool TComPort::deviceGone() const
{
    pollfd watch{int(m_serial->handle()), 0, 0};
    return ::poll(&watch, 1, 0) > 0 && (watch.revents & (POLLHUP | POLLERR | POLLNVAL));
}

bool TComPort::Connected() const
{
    if (!m_serial)
        return false;
    if (!deviceGone())
        return true;
    const_cast<TComPort*>(this)->lost();
    return false;
}

// Closes the port at once, so it can be opened again; the script hears of
// it from the event loop, not in the middle of the call that noticed it.
void TComPort::lost()
{
    Close();
    QMetaObject::invokeMethod(this, [this] {
        if (OnError)
            OnError(this, message(4));
    }, Qt::QueuedConnection);
}

bool TComPort::Close()
{
    if (!m_serial)
        return true;
    QSerialPort* serial = m_serial;
    m_serial = nullptr;
    serial->disconnect(this);
    serial->close();
    serial->deleteLater();
    return true;
}

int TComPort::ReadString(QString& str, int count)
{
    str.clear();
    if (count < 1 || !m_serial)
        return 0;
    if (m_serial->bytesAvailable() == 0)
        m_serial->waitForReadyRead(0);
    const QByteArray bytes = m_serial->read(count);
    str = QString::fromStdU16String(rtl::fromAnsi(std::string_view(bytes.constData(), size_t(bytes.size()))));
    return int(bytes.size());
}

int TComPort::write(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return 0;
    if (!m_serial)
        raise(3);
    const qint64 written = m_serial->write(bytes);
    if (written < 0)
        raise(3);
    // The port's write time-out: 1000 ms plus 100 ms a byte.
    const int timeout = 1000 + 100 * int(bytes.size());
    while (m_serial && m_serial->bytesToWrite() > 0)
        if (!m_serial->waitForBytesWritten(timeout))
            raise(3);
    return int(written);
}

int TComPort::WriteString(const QString& str)
{
    const std::string bytes = rtl::toAnsi(str.toStdU16String());
    return write(QByteArray(bytes.data(), qsizetype(bytes.size())));
}

int TComPort::WriteBytes(const QByteArray& bytes)
{
    return write(bytes);
}

QStringList TComPort::GetComPorts()
{
    QStringList names;
    for (const QSerialPortInfo& port : QSerialPortInfo::availablePorts())
        names << port.portName();
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return names;
}

void TComPort::deliver()
{
    if (!m_serial || !OnRecieveData || m_serial->bytesAvailable() == 0)
        return;
    QString data;
    ReadString(data, int(m_serial->bytesAvailable()));
    OnRecieveData(this, data);
}

} // namespace zentra
