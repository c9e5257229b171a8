/*
 * Keeps the key store as one INI text file. Each read parses the whole file afresh, and each
 * change goes through update, which makes the folder, takes a lock file, reloads, edits and
 * commits a full rewrite. Key paths are normalized and escaped into section names, and value names
 * are escaped into entry names. Values carry a type tag, and each typed reader rejects any other
 * tag. The public writers differ only in the tagged text they hand to update.
 */
#include "platform/os/KeyStore.h"

#include "platform/os/TextEscape.h"
#include "platform/os/UserFolders.h"
#include "platform/rtl/IniFile.h"

#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>

// File layout: one INI section per key, named by the escaped key path; one
// entry per value, "name=sz:<escaped text>", "name=int:<decimal>" or "name=hex:<bytes>".
namespace os {

namespace {

// Each stored value begins with one of these tags, and the readers dispatch on it.
const QString kStringTag = QStringLiteral("sz:");
const QString kIntegerTag = QStringLiteral("int:");
const QString kBinaryTag = QStringLiteral("hex:");

std::string utf8(const QString& s) { return s.toStdString(); }

// The stored keys; absent when the file exists but cannot be read, so that a
// change never replaces values it could not see. A missing file is empty.
std::optional<rtl::IniFile> tryLoadStore(const QString& path)
{
    // Holds no sections, so a store whose file does not exist yet reads as having no keys.
    rtl::IniFile ini;
    QFile file(path);
    if (!file.exists())
        return ini;
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    ini.parse(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
    return ini;
}

rtl::IniFile loadStore(const QString& path)
{
    // Readers cannot tell an unreadable file from an empty one. Only update uses tryLoadStore to
    // refuse writing over it.
    return tryLoadStore(path).value_or(rtl::IniFile());
}

bool saveStore(const QString& path, const rtl::IniFile& ini)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // save leaves the previous store intact.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // An existing file lends its permissions to the new one: set ours explicitly.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const std::string text = ini.text();
    file.write(text.data(), static_cast<qint64>(text.size()));
    return file.commit();
}

bool prepareFolder(const QString& path)
{
    const QString folder = QFileInfo(path).absolutePath();
    // Checked before ensureFolder so that only a folder made here gets owner-only permissions, and
    // an existing folder keeps its own.
    const bool existed = QFileInfo(folder).isDir();
    if (!ensureFolder(folder))
        return false;
    if (!existed)
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return true;
}

// The stored key names (unescaped) that are `key` or lie below it.
bool isAtOrBelow(const QString& stored, const QString& key)
{
    // The empty key is the root and contains every key. The separator is added so that "a\bc" does
    // not count as lying below "a\b".
    return key.isEmpty() || stored.compare(key, Qt::CaseInsensitive) == 0
        || stored.startsWith(key + QLatin1Char('\\'), Qt::CaseInsensitive);
}

QString storedKey(const rtl::IniFile::Section& section)
{
    // Section names are stored escaped, so they are unescaped before being compared with a
    // normalized key.
    return unescapeText(QString::fromStdString(section.name));
}

} // namespace

QString KeyStore::defaultPath()
{
    return userConfigFolder() + QStringLiteral("/zentra/userkeys.ini");
}

KeyStore::KeyStore(QString filePath) : path_(std::move(filePath)) {}

QString KeyStore::normalizeKey(const QString& key)
{
    // For example, "/x\\\y/" becomes "\x\\\y\", then splitting with empty parts skipped leaves "x"
    // and "y", which are joined as "x\y".
    QString normalized = key;
    normalized.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return normalized.split(QLatin1Char('\\'), Qt::SkipEmptyParts).join(QLatin1Char('\\'));
}

bool KeyStore::keyExists(const QString& key) const
{
    const QString wanted = normalizeKey(key);
    // The root always exists, even in an empty or missing store.
    if (wanted.isEmpty())
        return true;
    const rtl::IniFile store = loadStore(path_);
    for (const rtl::IniFile::Section& section : store.sections())
        if (isAtOrBelow(storedKey(section), wanted))
            return true;
    return false;
}

bool KeyStore::valueExists(const QString& key, const QString& name) const
{
    return rawValue(key, name).has_value();
}

QStringList KeyStore::valueNames(const QString& key) const
{
    QStringList names;
    const rtl::IniFile store = loadStore(path_);
    // Only values held directly by the key are listed. Values in keys below it are not.
    if (const rtl::IniFile::Section* section = store.section(utf8(escapeText(normalizeKey(key)))))
        for (const rtl::IniFile::Entry& entry : section->entries)
            names << unescapeText(QString::fromStdString(entry.key));
    return names;
}

QStringList KeyStore::keyNames(const QString& key) const
{
    const QString parent = normalizeKey(key);
    QStringList names;
    const rtl::IniFile store = loadStore(path_);
    for (const rtl::IniFile::Section& section : store.sections()) {
        const QString stored = storedKey(section);
        // Skips sections outside the parent and the parent itself, which is the only section at or
        // below it with the same length.
        if (!isAtOrBelow(stored, parent) || stored.size() == parent.size())
            continue;
        // Takes the first path segment after the parent. For a parent "a\b" and a stored key
        // "a\b\c\d", mid(4) gives "c\d" and the first segment is "c". When the parent is the root,
        // "x\y" gives "x".
        const QString child = stored.mid(parent.isEmpty() ? 0 : parent.size() + 1).section(QLatin1Char('\\'), 0, 0);
        if (!names.contains(child, Qt::CaseInsensitive))
            names << child;
    }
    return names;
}

std::optional<QString> KeyStore::rawValue(const QString& key, const QString& name) const
{
    const auto value = loadStore(path_).value(utf8(escapeText(normalizeKey(key))), utf8(escapeText(name)));
    if (!value)
        return std::nullopt;
    return QString::fromStdString(*value);
}

std::optional<QString> KeyStore::readString(const QString& key, const QString& name) const
{
    const auto raw = rawValue(key, name);
    if (!raw || !raw->startsWith(kStringTag))
        return std::nullopt;
    return unescapeText(raw->mid(kStringTag.size()));
}

std::optional<qint64> KeyStore::readInteger(const QString& key, const QString& name) const
{
    const auto raw = rawValue(key, name);
    if (!raw || !raw->startsWith(kIntegerTag))
        return std::nullopt;
    bool ok = false;
    // A tagged value whose digits do not parse, such as "int:12x", is reported as absent rather
    // than as zero.
    const qint64 value = raw->mid(kIntegerTag.size()).toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

std::optional<QByteArray> KeyStore::readBinary(const QString& key, const QString& name) const
{
    const auto raw = rawValue(key, name);
    if (!raw || !raw->startsWith(kBinaryTag))
        return std::nullopt;
    return QByteArray::fromHex(raw->mid(kBinaryTag.size()).toLatin1());
}

bool KeyStore::update(const QString& key, const QString& name, Change change, const QString& raw)
{
    // Creating or deleting a key needs no value name. Setting or deleting a value does.
    if ((change == Change::Set || change == Change::Delete) && name.isEmpty())
        return false;
    // The folder is made before locking because the lock file is placed next to the store.
    if (!prepareFolder(path_))
        return false;
    // Read-modify-write under a lock, so two runtimes saving at once lose nothing.
    QLockFile lock(path_ + QStringLiteral(".lock"));
    // After 5 seconds of another holder keeping the lock, the change is given up and nothing is
    // written.
    if (!lock.tryLock(5000))
        return false;
    std::optional<rtl::IniFile> stored = tryLoadStore(path_);
    // An existing file that cannot be read is never replaced by a store that lacks its contents.
    if (!stored)
        return false;
    rtl::IniFile& ini = *stored;
    const std::string section = utf8(escapeText(normalizeKey(key)));
    const std::string entry = utf8(escapeText(name));
    switch (change) {
    case Change::CreateKey:
        // Creating an existing key succeeds without rewriting the file.
        if (ini.hasSection(section))
            return true;
        // A section without entries stands for a key without values.
        ini.writeString(section, "_", "");
        ini.eraseKey(section, "_");
        break;
    case Change::Set:
        ini.writeString(section, entry, utf8(raw));
        break;
    case Change::Delete:
        // Deleting a value that is not there succeeds without rewriting the file.
        if (!ini.hasKey(section, entry))
            return true;
        ini.eraseKey(section, entry);
        break;
    case Change::DeleteKey: {
        const QString wanted = normalizeKey(key);
        // Names are collected first, and sections are erased only after the loop over
        // ini.sections() has finished.
        std::vector<std::string> doomed;
        for (const rtl::IniFile::Section& stored : ini.sections())
            if (isAtOrBelow(storedKey(stored), wanted))
                doomed.push_back(stored.name);
        // Reports that no key was deleted, and the file is left untouched.
        if (doomed.empty())
            return false;
        for (const std::string& name : doomed)
            ini.eraseSection(name);
        break;
    }
    }
    return saveStore(path_, ini);
}

bool KeyStore::createKey(const QString& key)
{
    return update(key, QString(), Change::CreateKey);
}

bool KeyStore::writeString(const QString& key, const QString& name, const QString& value)
{
    return update(key, name, Change::Set, kStringTag + escapeText(value));
}

bool KeyStore::writeInteger(const QString& key, const QString& name, qint64 value)
{
    return update(key, name, Change::Set, kIntegerTag + QString::number(value));
}

bool KeyStore::writeBinary(const QString& key, const QString& name, const QByteArray& value)
{
    return update(key, name, Change::Set, kBinaryTag + QString::fromLatin1(value.toHex()));
}

bool KeyStore::deleteKey(const QString& key)
{
    // The empty root is refused here, since at the root isAtOrBelow would match every section and
    // erase the whole store.
    return !normalizeKey(key).isEmpty() && update(key, QString(), Change::DeleteKey);
}

bool KeyStore::deleteValue(const QString& key, const QString& name)
{
    return update(key, name, Change::Delete);
}

} // namespace os
