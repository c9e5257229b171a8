#pragma once
// Facts about this machine's network: its address and its adapters.
#include <QList>
#include <QString>
#include <QStringList>

namespace scriptlib {

// The machine's IPv4 address, dotted: the first one the local host name
// resolves to that is not a loopback address (Linux often maps the host name
// to 127.0.1.1), else the first of an interface, else the loopback address
// of the name; "No. IP Address" when there is no IPv4 address at all.
QString GetIPAddress();

// One network adapter as the system describes it.
struct AdapterInfo {
    QString name;
    QString description;
    int ifType = 0;        // IANA interface type: 6 Ethernet, 71 wireless, 144 FireWire
    QString hardwareAddress; // "AA-BB-CC-DD-EE-FF", empty when it has none
};

// The adapters of the machine; false when the list cannot be read.
bool readAdapters(QList<AdapterInfo>& adapters);

// For each Ethernet, wireless or FireWire adapter: its name, description and
// type text appended to the lists, its hardware address to `macs` when it has one.
bool GetAdaptersInfo(QStringList& macs, QStringList& friendlyNames, QStringList& descriptions, QStringList& types);
bool appendAdapters(const QList<AdapterInfo>& adapters, QStringList& macs, QStringList& friendlyNames,
                    QStringList& descriptions, QStringList& types);
QString GetFirstMacAddress();

} // namespace scriptlib
