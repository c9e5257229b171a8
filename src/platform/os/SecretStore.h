#pragma once
// Secrets of the user (the saved database password): kept in the desktop
// keyring through the Secret Service when a session bus and the `secret-tool`
// command are there, otherwise in the key store, whose file only the user can
// read. A secret never appears on a command line, in a message or in a log.
#include "platform/os/KeyStore.h"

#include <QString>
#include <optional>

namespace os {

class SecretStore {
public:
    // `toolPath` empty: `secret-tool` as found on PATH.
    explicit SecretStore(KeyStore& fallback, QString toolPath = {});

    // True when secrets go to the keyring.
    bool keyringAvailable() const;

    // Saves the secret under (key, name). In the keyring when it answers, and
    // then any copy in the key store is removed; else in the key store.
    bool store(const QString& key, const QString& name, const QString& secret);
    // The keyring's secret, else the key store's; absent when neither has one.
    std::optional<QString> lookup(const QString& key, const QString& name) const;

private:
    QStringList attributes(const QString& key, const QString& name) const;
    bool runTool(const QStringList& arguments, const QByteArray& input, QByteArray* output) const;

    KeyStore& fallback_;
    QString tool_;
};

} // namespace os
