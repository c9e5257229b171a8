#include "script/lib/NetworkInfo.h"

#include <QHostAddress>
#include <QNetworkInterface>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace scriptlib;

TEST(GetAdaptersInfo, ListsEthernetWirelessAndFireWireOnly)
{
    const QList<AdapterInfo> adapters = {
        {QStringLiteral("eth0"), QStringLiteral("eth0 (e1000)"), 6, QStringLiteral("02-FC-00-00-00-01")},
        {QStringLiteral("lo"), QStringLiteral("lo"), 24, QStringLiteral("00-00-00-00-00-00")},
        {QStringLiteral("wlan0"), QStringLiteral("wlan0 (iwlwifi)"), 71, QStringLiteral("AA-BB-CC-DD-EE-FF")},
        {QStringLiteral("fw0"), QStringLiteral("fw0"), 144, QString()},
        {QStringLiteral("ppp0"), QStringLiteral("ppp0"), 23, QString()},
    };
    QStringList macs{QStringLiteral("kept")}, names, descriptions, types;
    EXPECT_TRUE(appendAdapters(adapters, macs, names, descriptions, types));
    EXPECT_EQ(macs, (QStringList{QStringLiteral("kept"), QStringLiteral("02-FC-00-00-00-01"), QStringLiteral("AA-BB-CC-DD-EE-FF")}));
    EXPECT_EQ(names, (QStringList{QStringLiteral("eth0"), QStringLiteral("wlan0"), QStringLiteral("fw0")}));
    EXPECT_EQ(descriptions, (QStringList{QStringLiteral("eth0 (e1000)"), QStringLiteral("wlan0 (iwlwifi)"), QStringLiteral("fw0")}));
    EXPECT_EQ(types, (QStringList{QStringLiteral("Ethernet Network Adapter"), QStringLiteral("Wireless Network Adapter"),
                                  QStringLiteral("FireWire Network Adapter")}));
}

TEST(GetAdaptersInfo, MachineAdaptersHaveWellFormedAddresses)
{
    QStringList macs, names, descriptions, types;
    ASSERT_TRUE(GetAdaptersInfo(macs, names, descriptions, types));
    EXPECT_EQ(names.size(), types.size());
    for (const QString& mac : macs)
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{2}(-[0-9A-F]{2}){5}$")).match(mac).hasMatch())
            << mac.toStdString();
    EXPECT_EQ(GetFirstMacAddress(), macs.value(0));

    const QString ip = GetIPAddress();
    EXPECT_EQ(QHostAddress(ip).protocol(), QAbstractSocket::IPv4Protocol) << ip.toStdString();
    bool machineHasAnAddress = false;
    for (const QHostAddress& a : QNetworkInterface::allAddresses())
        machineHasAnAddress = machineHasAnAddress || (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback());
    if (machineHasAnAddress)
        EXPECT_FALSE(QHostAddress(ip).isLoopback()) << ip.toStdString();
}
