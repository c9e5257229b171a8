// TRegistryIniFile: the INI file members over a key of the per-user key
// store that TRegistry uses. The file name is a key below HKEY_CURRENT_USER
// ("Software\MyCompany\MyApp"); its sections are the keys directly below it
// and their values the idents (a key without values is no section). Values
// are read afresh before every read and written through at every change; a
// value the store holds as an integer stays one when written with a number.
#include "script/functions/FunctionFamilies.h"

#include "platform/os/KeyStore.h"
#include "platform/rtl/IniFiles.h"

namespace zentra::functions {

namespace {

using pascal::CallContext;
using pascal::Value;

class RegistryIniFile : public rtl::TCustomIniFile {
public:
    explicit RegistryIniFile(const QString& key)
        : TCustomIniFile(key.toStdU16String()), base_(os::KeyStore::normalizeKey(key))
    {
    }
    const char* ClassName() const override { return "TRegistryIniFile"; }

    // Every change is already in the store.
    void UpdateFile() override {}

protected:
    void refresh() override
    {
        ini_ = rtl::IniFile();
        for (const QString& section : store_.keyNames(base_)) {
            const QString key = keyOf(section);
            for (const QString& ident : store_.valueNames(key))
                ini_.writeString(section.toStdString(), ident.toStdString(), textOf(key, ident).toStdString());
        }
        held_ = ini_;
    }

    void changed() override
    {
        for (const rtl::IniFile::Section& before : held_.sections())
            if (!ini_.hasSection(before.name))
                store_.deleteKey(keyOf(QString::fromStdString(before.name)));
        for (const rtl::IniFile::Section& section : ini_.sections()) {
            const QString key = keyOf(QString::fromStdString(section.name));
            store_.createKey(key);
            for (const QString& ident : store_.valueNames(key))
                if (!ini_.hasKey(section.name, ident.toStdString()))
                    store_.deleteValue(key, ident);
            for (const rtl::IniFile::Entry& entry : section.entries) {
                const QString ident = QString::fromStdString(entry.key);
                const QString value = QString::fromStdString(entry.value);
                if (held_.value(section.name, entry.key) == entry.value && store_.valueExists(key, ident))
                    continue;
                bool isNumber = false;
                const qint64 number = value.toLongLong(&isNumber);
                if (isNumber && store_.readInteger(key, ident))
                    store_.writeInteger(key, ident, number);
                else
                    store_.writeString(key, ident, value);
            }
        }
        held_ = ini_;
    }

private:
    QString keyOf(const QString& section) const { return os::KeyStore::normalizeKey(base_ + u'\\' + section); }
    // A value as INI text: integers in decimal, bytes in hexadecimal.
    QString textOf(const QString& key, const QString& ident) const
    {
        if (std::optional<QString> text = store_.readString(key, ident))
            return *text;
        if (std::optional<qint64> number = store_.readInteger(key, ident))
            return QString::number(*number);
        return QString::fromLatin1(store_.readBinary(key, ident).value_or(QByteArray()).toHex().toUpper());
    }

    QString base_;
    os::KeyStore store_;
    rtl::IniFile held_; // the content as last read or written
};

} // namespace

void registerRegistryIniFile(pascal::Engine& engine)
{
    pascal::ClassInfo& cls = engine.addClass(u"TRegistryIniFile", u"TCustomIniFile");
    cls.addConstructor(u"constructor Create(const FileName: string; AAccess: Cardinal = 983103)", [](CallContext& c) {
        if (text(c, 0).trimmed().isEmpty())
            throw pascal::ScriptError("TRegistryIniFile needs a key name, such as 'Software\\MyApp'", "ERegistryException");
        return newScriptObject(c, std::make_shared<RegistryIniFile>(text(c, 0)));
    });
}

} // namespace zentra::functions
