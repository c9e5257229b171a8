#pragma once
// The per-user key store: keys named like paths ("Software\OrreryConfigs\app.exe\")
// holding typed values (text, integer or bytes), kept in one file of the user's
// configuration folder. Key and value names are matched without regard to case.
// Every operation reads the file afresh, so other processes' changes are seen;
// every change rewrites it atomically, readable and writable by the user only.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace os {

class KeyStore {
public:
    // The store of the current user: <config folder>/zentra/userkeys.ini.
    static QString defaultPath();

    explicit KeyStore(QString filePath = defaultPath());
    const QString& filePath() const { return path_; }

    // A key exists when it was created or holds a key below it.
    bool keyExists(const QString& key) const;
    // Creates the key when missing; false when the store cannot be written.
    bool createKey(const QString& key);

    // Absent when the key or the value does not exist or holds the other type.
    std::optional<QString> readString(const QString& key, const QString& name) const;
    std::optional<qint64> readInteger(const QString& key, const QString& name) const;
    std::optional<QByteArray> readBinary(const QString& key, const QString& name) const;
    bool valueExists(const QString& key, const QString& name) const;
    // The names of the key's values and of the keys directly below it, in the
    // order they were made.
    QStringList valueNames(const QString& key) const;
    QStringList keyNames(const QString& key) const;

    // Creates the key when missing; false when the store cannot be written or
    // the value name is empty.
    bool writeString(const QString& key, const QString& name, const QString& value);
    bool writeInteger(const QString& key, const QString& name, qint64 value);
    bool writeBinary(const QString& key, const QString& name, const QByteArray& value);
    bool deleteValue(const QString& key, const QString& name);
    // Removes the key with every key below it; false when there was none or
    // the store cannot be written.
    bool deleteKey(const QString& key);

    // "a\\b/c\\" and "\\a\\b\\c" name the same key: "a\b\c".
    static QString normalizeKey(const QString& key);

private:
    std::optional<QString> rawValue(const QString& key, const QString& name) const;
    enum class Change { CreateKey, Set, Delete, DeleteKey };
    bool update(const QString& key, const QString& name, Change change, const QString& raw = {});

    QString path_;
};

} // namespace os
