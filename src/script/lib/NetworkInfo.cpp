/*
 * Reports the machine's IPv4 address and its network adapters using Qt's host lookup and interface
 * list. readAdapters turns each Qt interface into an AdapterInfo, mapping its type to an IANA
 * interface number, adding the driver name from sysfs and formatting its hardware address.
 * appendAdapters then filters those records down to the Ethernet, wireless and FireWire types and
 * spreads their fields over four parallel string lists. GetAdaptersInfo and GetFirstMacAddress run
 * these two steps in order.
 */
#include "script/lib/NetworkInfo.h"

#include <QFile>
#include <QHostInfo>
#include <QNetworkInterface>

namespace scriptlib {

namespace {

constexpr int kIfTypeEthernet = 6;
constexpr int kIfTypeWireless = 71;
constexpr int kIfTypeFireWire = 144;
constexpr int kIfTypeOther = 1;
constexpr int kIfTypePpp = 23;
constexpr int kIfTypeLoopback = 24;

// Qt types without a listed IANA number, such as virtual ones, become 1 ("other").
int ianaType(QNetworkInterface::InterfaceType type)
{
    switch (type) {
    case QNetworkInterface::Ethernet: return kIfTypeEthernet;
    case QNetworkInterface::Wifi: return kIfTypeWireless;
    case QNetworkInterface::Ieee1394: return kIfTypeFireWire;
    case QNetworkInterface::Loopback: return kIfTypeLoopback;
    case QNetworkInterface::Ppp: return kIfTypePpp;
    default: return kIfTypeOther;
    }
}

// Linux names the device behind an interface in sysfs; the interface name
// stands in when there is none (virtual interfaces).
QString describe(const QString& name)
{
    // The uevent file holds KEY=VALUE lines; a missing file (no device directory) falls through to
    // the bare name.
    QFile uevent(QStringLiteral("/sys/class/net/%1/device/uevent").arg(name));
    if (uevent.open(QIODevice::ReadOnly)) {
        // Seven is the length of "DRIVER=". For "eth0" with the line DRIVER=e1000e the result is
        // "eth0 (e1000e)".
        for (const QByteArray& line : uevent.readAll().split('\n'))
            if (line.startsWith("DRIVER="))
                return QStringLiteral("%1 (%2)").arg(name, QString::fromUtf8(line.mid(7)));
    }
    return name;
}

QString typeText(int ifType)
{
    switch (ifType) {
    case kIfTypeEthernet: return QStringLiteral("Ethernet Network Adapter");
    case kIfTypeWireless: return QStringLiteral("Wireless Network Adapter");
    case kIfTypeFireWire: return QStringLiteral("FireWire Network Adapter");
    // Empty text marks the types appendAdapters leaves out: loopback, PPP and other.
    default: return {};
    }
}

} // namespace

QString GetIPAddress()
{
    // Resolves the local host name through the system resolver, which can block until the lookup
    // ends.
    const QList<QHostAddress> named = QHostInfo::fromName(QHostInfo::localHostName()).addresses();
    const auto firstIPv4 = [](const QList<QHostAddress>& addresses, bool loopbackToo) {
        for (const QHostAddress& a : addresses)
            if (a.protocol() == QAbstractSocket::IPv4Protocol && (loopbackToo || !a.isLoopback()))
                return a.toString();
        return QString();
    };
    // The three candidates are all computed before the loop, then taken in this order of
    // preference.
    for (const QString& found : {firstIPv4(named, false), firstIPv4(QNetworkInterface::allAddresses(), false),
                                 firstIPv4(named, true)})
        if (!found.isEmpty())
            return found;
    return QStringLiteral("No. IP Address");
}

bool readAdapters(QList<AdapterInfo>& adapters)
{
    // An empty interface list answers false. Adapters are appended, so any entries already in the
    // list stay.
    const QList<QNetworkInterface> all = QNetworkInterface::allInterfaces();
    if (all.isEmpty())
        return false;
    for (const QNetworkInterface& i : all) {
        // Qt gives "aa:bb:cc:dd:ee:ff"; this becomes "AA-BB-CC-DD-EE-FF". An empty address stays
        // empty.
        QString mac = i.hardwareAddress().toUpper();
        mac.replace(QLatin1Char(':'), QLatin1Char('-'));
        adapters.append({i.humanReadableName(), describe(i.name()), ianaType(i.type()), mac});
    }
    return true;
}

bool appendAdapters(const QList<AdapterInfo>& adapters, QStringList& macs, QStringList& friendlyNames,
                    QStringList& descriptions, QStringList& types)
{
    for (const AdapterInfo& a : adapters) {
        // Adapters without a type text are skipped whole, so the name, description and type lists
        // stay aligned. Macs may be shorter, since adapters without an address add nothing to it.
        const QString type = typeText(a.ifType);
        if (type.isEmpty())
            continue;
        friendlyNames.append(a.name);
        descriptions.append(a.description);
        types.append(type);
        if (!a.hardwareAddress.isEmpty())
            macs.append(a.hardwareAddress);
    }
    // There is no failing case, so the result of GetAdaptersInfo depends only on readAdapters.
    return true;
}

bool GetAdaptersInfo(QStringList& macs, QStringList& friendlyNames, QStringList& descriptions, QStringList& types)
{
    QList<AdapterInfo> adapters;
    return readAdapters(adapters) && appendAdapters(adapters, macs, friendlyNames, descriptions, types);
}

QString GetFirstMacAddress()
{
    QStringList macs, names, descriptions, types;
    // The boolean is ignored; with no listed adapter having an address, value(0) gives empty text.
    GetAdaptersInfo(macs, names, descriptions, types);
    return macs.value(0);
}

} // namespace scriptlib
