#include "platform/os/SecretStore.h"

#include "platform/os/TextEscape.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

namespace os {

namespace {

// A locked keyring may ask the user to unlock it; give up after this long and
// keep the secret in the key store instead.
constexpr int kToolTimeoutMs = 30000;

} // namespace

SecretStore::SecretStore(KeyStore& fallback, QString toolPath) : fallback_(fallback), tool_(std::move(toolPath))
{
    if (tool_.isEmpty())
        tool_ = QStandardPaths::findExecutable(QStringLiteral("secret-tool"));
}

bool SecretStore::keyringAvailable() const
{
    return !tool_.isEmpty() && !qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS");
}

QStringList SecretStore::attributes(const QString& key, const QString& name) const
{
    return {QStringLiteral("application"), QStringLiteral("zentra"),
            QStringLiteral("key"), KeyStore::normalizeKey(key),
            QStringLiteral("name"), name};
}

bool SecretStore::runTool(const QStringList& arguments, const QByteArray& input, QByteArray* output) const
{
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(tool_, arguments);
    if (!process.waitForStarted(kToolTimeoutMs))
        return false;
    // The secret travels on standard input, never on the command line.
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(kToolTimeoutMs)) {
        process.kill();
        process.waitForFinished(1000);
        return false;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return false;
    if (output)
        *output = process.readAllStandardOutput();
    return true;
}

bool SecretStore::store(const QString& key, const QString& name, const QString& secret)
{
    // Escaped, so that any code unit (a scrambled text need not be valid
    // Unicode) passes through the keyring's text unchanged.
    const QByteArray encoded = escapeText(secret).toLatin1();
    if (keyringAvailable()) {
        const QString label = QStringLiteral("Zentra %1\\%2").arg(KeyStore::normalizeKey(key), name);
        QStringList arguments{QStringLiteral("store"), QStringLiteral("--label=") + label};
        arguments += attributes(key, name);
        if (runTool(arguments, encoded, nullptr)) {
            fallback_.deleteValue(key, name);
            return true;
        }
    }
    return fallback_.writeString(key, name, secret);
}

std::optional<QString> SecretStore::lookup(const QString& key, const QString& name) const
{
    if (keyringAvailable()) {
        QByteArray output;
        if (runTool(QStringList{QStringLiteral("lookup")} + attributes(key, name), {}, &output))
            return unescapeText(QString::fromLatin1(output.trimmed()));
    }
    return fallback_.readString(key, name);
}

} // namespace os
