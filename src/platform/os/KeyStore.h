#pragma once
// The per-user key store: keys named like paths ("Software\OrreryConfigs\app.exe\")
// holding typed values (text or integer), kept in one file of the user's
// configuration folder. Key and value names are matched without regard to case.
// Every operation reads the file afresh, so other processes' changes are seen;
// every change rewrites it atomically, readable and writable by the user only.
#include <QString>
#include <optional>

namespace os {

class KeyStore {
public:
    // The store of the current user: <config folder>/zentra/userkeys.ini.
    static QString defaultPath();

    explicit KeyStore(QString filePath = defaultPath());
    const QString& filePath() const { return path_; }

    bool keyExists(const QString& key) const;
    // Creates the key when missing; false when the store cannot be written.
    bool createKey(const QString& key);

    // Absent when the key or the value does not exist or holds the other type.
    std::optional<QString> readString(const QString& key, const QString& name) const;
    std::optional<qint64> readInteger(const QString& key, const QString& name) const;

    // Creates the key when missing; false when the store cannot be written or
    // the value name is empty.
    bool writeString(const QString& key, const QString& name, const QString& value);
    bool writeInteger(const QString& key, const QString& name, qint64 value);
    bool deleteValue(const QString& key, const QString& name);

    // "a\\b/c\\" and "\\a\\b\\c" name the same key: "a\b\c".
    static QString normalizeKey(const QString& key);

private:
    std::optional<QString> rawValue(const QString& key, const QString& name) const;
    enum class Change { CreateKey, Set, Delete };
    bool update(const QString& key, const QString& name, Change change, const QString& raw = {});

    QString path_;
};

} // namespace os
