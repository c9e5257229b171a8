// TRegistry for scripts over the per-user key store. The root keys map onto
// the store: HKEY_CURRENT_USER is the store itself (where the runtime keeps
// its own keys), every other root a key of its own name inside it, so a script
// writing "machine" keys still only touches the user's store.
#include "script/functions/FunctionFamilies.h"

#include "platform/os/KeyStore.h"
#include "platform/rtl/Strings.h"

#include <cstring>
#include <memory>

namespace zentra::functions {

namespace {

using pascal::CallContext;
using pascal::Value;

constexpr qint64 HKEY_CLASSES_ROOT = 0x80000000LL;
constexpr qint64 HKEY_CURRENT_USER = 0x80000001LL;

struct RootKey {
    const char16_t* name;
    qint64 value;
};

const RootKey kRootKeys[] = {
    {u"HKEY_CLASSES_ROOT", HKEY_CLASSES_ROOT}, {u"HKEY_CURRENT_USER", HKEY_CURRENT_USER},
    {u"HKEY_LOCAL_MACHINE", 0x80000002LL},     {u"HKEY_USERS", 0x80000003LL},
    {u"HKEY_PERFORMANCE_DATA", 0x80000004LL},  {u"HKEY_CURRENT_CONFIG", 0x80000005LL},
    {u"HKEY_DYN_DATA", 0x80000006LL},
};

constexpr qint64 KEY_SET_VALUE = 0x0002;

const std::pair<const char16_t*, qint64> kAccessRights[] = {
    {u"KEY_QUERY_VALUE", 0x0001},     {u"KEY_SET_VALUE", KEY_SET_VALUE}, {u"KEY_CREATE_SUB_KEY", 0x0004},
    {u"KEY_ENUMERATE_SUB_KEYS", 0x0008}, {u"KEY_NOTIFY", 0x0010},      {u"KEY_CREATE_LINK", 0x0020},
    {u"KEY_WOW64_64KEY", 0x0100},     {u"KEY_WOW64_32KEY", 0x0200},      {u"KEY_READ", 0x20019},
    {u"KEY_WRITE", 0x20006},          {u"KEY_EXECUTE", 0x20019},         {u"KEY_ALL_ACCESS", 0xF003F},
};

[[noreturn]] void registryError(const std::string& message)
{
    throw pascal::ScriptError(message, "ERegistryException");
}

class ScriptRegistry : public rtl::TObject {
public:
    qint64 rootKey = HKEY_CURRENT_USER;
    qint64 access = 0xF003F;
    QString currentPath;      // the open key below the root; empty: none open
    bool keyOpen = false;
    bool readOnly = false;

    // The store key of `key` as OpenKey reads it: "\" first means from the
    // root, otherwise below the open key.
    QString storeKey(const QString& key) const
    {
        QString path = key;
        if (!path.startsWith(QLatin1Char('\\')) && !path.startsWith(QLatin1Char('/')) && keyOpen)
            path = currentPath + QLatin1Char('\\') + path;
        return os::KeyStore::normalizeKey(rootPrefix() + path);
    }
    QString currentStoreKey() const { return os::KeyStore::normalizeKey(rootPrefix() + currentPath); }

    bool openKey(const QString& key, bool canCreate, bool forReading)
    {
        const QString full = storeKey(key);
        if (!store.keyExists(full) && !(canCreate && store.createKey(full)))
            return false;
        const QString prefix = os::KeyStore::normalizeKey(rootPrefix());
        currentPath = prefix.isEmpty() ? full : full.mid(qMin(full.size(), prefix.size() + 1));
        keyOpen = true;
        readOnly = forReading || !(access & KEY_SET_VALUE);
        return true;
    }

    std::optional<QByteArray> binary(const QString& name, int size) const
    {
        std::optional<QByteArray> bytes = store.readBinary(currentStoreKey(), name);
        if (!bytes || bytes->size() != size)
            registryError("Invalid data type for '" + name.toStdString() + "'");
        return bytes;
    }
    double readDouble(const QString& name) const
    {
        double value = 0;
        std::memcpy(&value, binary(name, sizeof value)->constData(), sizeof value);
        return value;
    }
    qint64 readInteger(const QString& name) const
    {
        const std::optional<qint64> value = store.readInteger(currentStoreKey(), name);
        if (!value)
            registryError("Invalid data type for '" + name.toStdString() + "'");
        return *value;
    }

    void checkWritable(const QString& name) const
    {
        if (readOnly)
            registryError("Failed to set data for '" + name.toStdString() + "'");
    }
    void written(bool ok, const QString& name) const
    {
        if (!ok)
            registryError("Failed to set data for '" + name.toStdString() + "'");
    }
    void writeDouble(const QString& name, double value)
    {
        checkWritable(name);
        written(store.writeBinary(currentStoreKey(), name, QByteArray(reinterpret_cast<const char*>(&value), sizeof value)),
                name);
    }
    void writeInteger(const QString& name, qint64 value)
    {
        checkWritable(name);
        written(store.writeInteger(currentStoreKey(), name, value), name);
    }

    os::KeyStore store;

private:
    QString rootPrefix() const
    {
        if (rootKey == HKEY_CURRENT_USER)
            return {};
        for (const RootKey& root : kRootKeys)
            if (root.value == rootKey)
                return QString::fromStdU16String(root.name) + QLatin1Char('\\');
        return QStringLiteral("HKEY_%1\\").arg(rootKey, 0, 16);
    }
};

ScriptRegistry& registry(void* instance) { return self<ScriptRegistry>(instance); }

QString arg(const CallContext& c, int i) { return text(c, i); }

void fill(const CallContext& c, const QStringList& names)
{
    rtl::TStrings& list = libraryObject<rtl::TStrings>(c, 0, u"TSTRINGS");
    list.Clear();
    for (const QString& name : names)
        list.Add(name.toStdU16String());
}

using Method = std::pair<const char16_t*, pascal::CallHandler>;

std::vector<Method> registryMethods()
{
    return {
        {u"function OpenKey(const Key: string; CanCreate: Boolean): Boolean",
         [](CallContext& c) { return Value::boolean(registry(c.instance).openKey(arg(c, 0), flag(c, 1), false)); }},
        {u"function OpenKeyReadOnly(const Key: string): Boolean",
         [](CallContext& c) { return Value::boolean(registry(c.instance).openKey(arg(c, 0), false, true)); }},
        {u"procedure CloseKey",
         [](CallContext& c) {
             ScriptRegistry& r = registry(c.instance);
             r.currentPath.clear();
             r.keyOpen = r.readOnly = false;
             return Value();
         }},
        {u"function CreateKey(const Key: string): Boolean",
         [](CallContext& c) {
             ScriptRegistry& r = registry(c.instance);
             return Value::boolean(r.store.createKey(r.storeKey(arg(c, 0))));
         }},
        {u"function KeyExists(const Key: string): Boolean",
         [](CallContext& c) {
             ScriptRegistry& r = registry(c.instance);
             return Value::boolean(r.store.keyExists(r.storeKey(arg(c, 0))));
         }},
        {u"function DeleteKey(const Key: string): Boolean",
         [](CallContext& c) {
             ScriptRegistry& r = registry(c.instance);
             return Value::boolean(r.store.deleteKey(r.storeKey(arg(c, 0))));
         }},
        {u"function HasSubKeys: Boolean",
         [](CallContext& c) {
             ScriptRegistry& r = registry(c.instance);
             return Value::boolean(!r.store.keyNames(r.currentStoreKey()).isEmpty());
         }},
        {u"function ValueExists(const Key: string): Boolean",
         [](CallContext& c) {
             ScriptRegistry& r = registry(c.instance);
             return Value::boolean(r.store.valueExists(r.currentStoreKey(), arg(c, 0)));
         }},
        {u"function DeleteValue(const Name: string): Boolean",
         [](CallContext& c) {
             ScriptRegistry& r = registry(c.instance);
             if (r.readOnly || !r.store.valueExists(r.currentStoreKey(), arg(c, 0)))
                 return Value::boolean(false);
             return Value::boolean(r.store.deleteValue(r.currentStoreKey(), arg(c, 0)));
         }},
        {u"procedure GetKeyNames(Strings: TStrings)",
         [](CallContext& c) {
             ScriptRegistry& r = registry(c.instance);
             fill(c, r.store.keyNames(r.currentStoreKey()));
             return Value();
         }},
        {u"procedure GetValueNames(Strings: TStrings)",
         [](CallContext& c) {
             ScriptRegistry& r = registry(c.instance);
             fill(c, r.store.valueNames(r.currentStoreKey()));
             return Value();
         }},
        {u"procedure RenameValue(const OldName, NewName: string)",
         [](CallContext& c) {
             ScriptRegistry& r = registry(c.instance);
             const QString key = r.currentStoreKey(), from = arg(c, 0), to = arg(c, 1);
             if (r.readOnly || !r.store.valueExists(key, from) || r.store.valueExists(key, to))
                 return Value();
             if (auto s = r.store.readString(key, from))
                 r.store.writeString(key, to, *s);
             else if (auto i = r.store.readInteger(key, from))
                 r.store.writeInteger(key, to, *i);
             else if (auto b = r.store.readBinary(key, from))
                 r.store.writeBinary(key, to, *b);
             r.store.deleteValue(key, from);
             return Value();
         }},
        {u"function ReadString(const Name: string): string",
         [](CallContext& c) {
             ScriptRegistry& r = registry(c.instance);
             return textValue(r.store.readString(r.currentStoreKey(), arg(c, 0)).value_or(QString()));
         }},
        {u"function ReadInteger(const Name: string): Integer",
         [](CallContext& c) { return Value::integer(registry(c.instance).readInteger(arg(c, 0))); }},
        {u"function ReadBool(const Name: string): Boolean",
         [](CallContext& c) { return Value::boolean(registry(c.instance).readInteger(arg(c, 0)) != 0); }},
        {u"function ReadFloat(const Name: string): Double",
         [](CallContext& c) { return Value::real(registry(c.instance).readDouble(arg(c, 0))); }},
        {u"function ReadDateTime(const Name: string): TDateTime",
         [](CallContext& c) { return Value::date(registry(c.instance).readDouble(arg(c, 0))); }},
        {u"function ReadDate(const Name: string): TDateTime",
         [](CallContext& c) { return Value::date(registry(c.instance).readDouble(arg(c, 0))); }},
        {u"function ReadTime(const Name: string): TDateTime",
         [](CallContext& c) { return Value::date(registry(c.instance).readDouble(arg(c, 0))); }},
        {u"function ReadCurrency(const Name: string): Currency",
         [](CallContext& c) {
             qint64 scaled = 0;
             std::memcpy(&scaled, registry(c.instance).binary(arg(c, 0), sizeof scaled)->constData(), sizeof scaled);
             return Value::currency(scaled);
         }},
        {u"procedure WriteString(const Name, Value: string)",
         [](CallContext& c) {
             ScriptRegistry& r = registry(c.instance);
             r.checkWritable(arg(c, 0));
             r.written(r.store.writeString(r.currentStoreKey(), arg(c, 0), arg(c, 1)), arg(c, 0));
             return Value();
         }},
        {u"procedure WriteInteger(const Name: string; Value: Integer)",
         [](CallContext& c) { registry(c.instance).writeInteger(arg(c, 0), integer(c, 1)); return Value(); }},
        {u"procedure WriteBool(const Name: string; Value: Boolean)",
         [](CallContext& c) { registry(c.instance).writeInteger(arg(c, 0), flag(c, 1) ? 1 : 0); return Value(); }},
        {u"procedure WriteFloat(const Name: string; Value: Double)",
         [](CallContext& c) { registry(c.instance).writeDouble(arg(c, 0), real(c, 1)); return Value(); }},
        {u"procedure WriteDateTime(const Name: string; Value: TDateTime)",
         [](CallContext& c) { registry(c.instance).writeDouble(arg(c, 0), real(c, 1)); return Value(); }},
        {u"procedure WriteDate(const Name: string; Value: TDateTime)",
         [](CallContext& c) { registry(c.instance).writeDouble(arg(c, 0), real(c, 1)); return Value(); }},
        {u"procedure WriteTime(const Name: string; Value: TDateTime)",
         [](CallContext& c) { registry(c.instance).writeDouble(arg(c, 0), real(c, 1)); return Value(); }},
        {u"procedure WriteCurrency(const Name: string; Value: Currency)",
         [](CallContext& c) {
             ScriptRegistry& r = registry(c.instance);
             const Value& v = c.args[1];
             const qint64 scaled = v.type == pascal::VT::Currency ? v.i : qRound64(pascal::toFloat(v) * 10000.0);
             r.checkWritable(arg(c, 0));
             r.written(r.store.writeBinary(r.currentStoreKey(), arg(c, 0),
                                           QByteArray(reinterpret_cast<const char*>(&scaled), sizeof scaled)),
                       arg(c, 0));
             return Value();
         }},
    };
}

} // namespace

void registerRegistryClass(pascal::Engine& engine)
{
    for (const RootKey& root : kRootKeys)
        engine.addConst(root.name, u"Integer", Value::integer(root.value));
    for (const auto& [name, value] : kAccessRights)
        engine.addConst(name, u"Integer", Value::integer(value));

    pascal::ClassInfo& cls = engine.addClass(u"TRegistry", u"TObject");
    auto create = [](CallContext& c) {
        auto registry = std::make_shared<ScriptRegistry>();
        registry->access = integer(c, 0);
        void* instance = static_cast<rtl::TObject*>(registry.get());
        return Value::object(c.engine.handles().add(instance, c.cls, std::shared_ptr<void>(registry, instance)));
    };
    cls.addConstructor(u"constructor Create(AAccess: Integer = 983103)", create);
    for (auto& [declaration, handler] : registryMethods())
        cls.addMethod(declaration, std::move(handler));
    cls.addProperty(
        u"RootKey", u"Integer",
        [](void* i, const pascal::ClassInfo*, const std::u16string&) { return Value::integer(registry(i).rootKey); },
        [](void* i, const pascal::ClassInfo*, const std::u16string&, const Value& v) {
            ScriptRegistry& r = registry(i);
            r.rootKey = pascal::toInt(v);
            r.currentPath.clear();
            r.keyOpen = r.readOnly = false;
        });
    cls.addProperty(
        u"Access", u"Integer",
        [](void* i, const pascal::ClassInfo*, const std::u16string&) { return Value::integer(registry(i).access); },
        [](void* i, const pascal::ClassInfo*, const std::u16string&, const Value& v) { registry(i).access = pascal::toInt(v); });
    cls.addProperty(u"CurrentPath", u"string", [](void* i, const pascal::ClassInfo*, const std::u16string&) {
        return textValue(registry(i).currentPath);
    });
    registerRegistryIniFile(engine);
}

} // namespace zentra::functions
