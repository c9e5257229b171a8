// The data-access classes scripts make themselves: TMyConnection and TMyQuery
// on a MySQL or MariaDB server of the script's choosing, TSQLConnection with
// TParams and TParam for statements with parameters. Statement failures
// are script exceptions of class EDatabaseError.
#include "script/functions/FunctionFamilies.h"
#include "script/functions/ScriptDataSet.h"

#include "platform/rtl/PathLookup.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Streams.h"
#include "sql/Database.h"
#include "sql/MySqlConnection.h"
#include "sql/SqlError.h"
#include "sql/SqliteConnection.h"

#include <memory>

namespace zentra::functions {

namespace {

using pascal::CallContext;
using pascal::Value;

template <class F>
auto database(F&& f) -> decltype(f())
{
    try {
        return f();
    } catch (const sql::SqlError& e) {
        throw pascal::ScriptError(e.what(), "EDatabaseError");
    }
}

// A new script-owned object of class `c.cls`.
template <class T>
Value created(CallContext& c, std::shared_ptr<T> object)
{
    void* instance = static_cast<rtl::TObject*>(object.get());
    return Value::object(c.engine.handles().add(instance, c.cls, std::shared_ptr<void>(object, instance)));
}

template <class T>
std::shared_ptr<T> sharedArgument(const CallContext& c, const Value& v, const char16_t* upperClass)
{
    if (v.isNullish() || (v.type == pascal::VT::Object && v.i == 0))
        return nullptr;
    const auto handle = static_cast<uint32_t>(v.type == pascal::VT::Object ? v.i : 0);
    const pascal::ClassInfo* cls = c.engine.handles().classOf(handle);
    auto* object = dynamic_cast<T*>(static_cast<rtl::TObject*>(c.engine.handles().instance(handle)));
    if (!object || !cls || !cls->inheritsFrom(upperClass))
        throw pascal::ScriptError("Invalid class typecast", "EInvalidCast");
    return object->shared_from_this();
}

pascal::PropGetter get(std::function<Value(void*)> f)
{
    return [f = std::move(f)](void* i, const pascal::ClassInfo*, const std::u16string&) { return f(i); };
}

pascal::PropSetter set(std::function<void(void*, const Value&)> f)
{
    return [f = std::move(f)](void* i, const pascal::ClassInfo*, const std::u16string&, const Value& v) { f(i, v); };
}

QString qtext(const Value& v) { return QString::fromStdU16String(pascal::toStr(v)); }

// The string list an object holds, handed out as a handle that keeps the
// object alive as long as the script holds the list.
Value heldList(pascal::Engine& engine, rtl::TStringList& list, std::shared_ptr<void> holder)
{
    rtl::TObject* object = &list;
    pascal::HandleTable& handles = engine.handles();
    if (const uint32_t handle = handles.find(object))
        return Value::object(handle);
    return Value::object(handles.add(object, engine.findClass(u"TSTRINGLIST"), std::shared_ptr<void>(holder, object)));
}

// ---- TMyConnection ----------------------------------------------------------

class MyConnection : public rtl::TObject, public std::enable_shared_from_this<MyConnection> {
public:
    const char* ClassName() const override { return "TMyConnection"; }
    sql::MySqlSettings settings;
    bool loginPrompt = false;

    // Connects on first use, as the data sets of the connection expect.
    sql::Connection& connection()
    {
        if (!server_.connected())
            connect();
        return server_;
    }
    void connect()
    {
        server_.setSettings(settings);
        database([&] { server_.connect(); });
    }
    void disconnect() { server_.disconnect(); }
    bool connected() const { return server_.connected(); }

private:
    sql::MySqlConnection server_;
};

void registerMyConnection(pascal::Engine& engine)
{
    engine.addClass(u"TCustomMyConnection", u"TObject");
    pascal::ClassInfo& cls = engine.addClass(u"TMyConnection", u"TCustomMyConnection");
    using C = MyConnection;
    cls.addConstructor(u"constructor Create(AOwner: TComponent)",
                       [](CallContext& c) { return created(c, std::make_shared<C>()); });
    cls.addMethod(u"procedure Connect", [](CallContext& c) { self<C>(c.instance).connect(); return Value(); });
    cls.addMethod(u"procedure Disconnect", [](CallContext& c) { self<C>(c.instance).disconnect(); return Value(); });
    cls.addMethod(u"procedure ExecSQL(const SQL: string)", [](CallContext& c) {
        C& connection = self<C>(c.instance);
        database([&] { connection.connection().execute(text(c, 0)); });
        return Value();
    });
    auto textField = [&cls](const char16_t* name, QString sql::MySqlSettings::*field) {
        cls.addProperty(name, u"string", get([field](void* i) { return textValue(self<C>(i).settings.*field); }),
                        set([field](void* i, const Value& v) { self<C>(i).settings.*field = qtext(v); }));
    };
    textField(u"Server", &sql::MySqlSettings::host);
    textField(u"Username", &sql::MySqlSettings::user);
    textField(u"Password", &sql::MySqlSettings::password);
    textField(u"Database", &sql::MySqlSettings::database);
    cls.addProperty(u"Port", u"Integer", get([](void* i) { return Value::integer(self<C>(i).settings.port); }),
                    set([](void* i, const Value& v) { self<C>(i).settings.port = static_cast<unsigned>(pascal::toInt(v)); }));
    cls.addProperty(u"Connected", u"Boolean", get([](void* i) { return Value::boolean(self<C>(i).connected()); }),
                    set([](void* i, const Value& v) {
                        if (pascal::toBool(v))
                            self<C>(i).connect();
                        else
                            self<C>(i).disconnect();
                    }));
    // Spelled so by the scripts that use it; the usual spelling means the same.
    for (const char16_t* name : {u"LoginPromt", u"LoginPrompt"})
        cls.addProperty(name, u"Boolean", get([](void* i) { return Value::boolean(self<C>(i).loginPrompt); }),
                        set([](void* i, const Value& v) { self<C>(i).loginPrompt = pascal::toBool(v); }));
}

// ---- TMyQuery ---------------------------------------------------------------

class MyQuery : public ScriptDataSet {
public:
    MyQuery() : ScriptDataSet(QString(), nullptr) {}
    const char* ClassName() const override { return "TMyQuery"; }
    rtl::TStringList sql;
    std::shared_ptr<MyConnection> server;

protected:
    std::unique_ptr<sql::ResultSet> runQuery() override
    {
        if (!server)
            throw pascal::ScriptError("TMyQuery: Connection is not defined", "EDatabaseError");
        const QString statement = QString::fromStdU16String(sql.Text());
        return database([&] { return server->connection().query(statement); });
    }
};

void registerMyQuery(pascal::Engine& engine)
{
    engine.addClass(u"TCustomMyDataSet", u"TDataSet");
    pascal::ClassInfo& cls = engine.addClass(u"TMyQuery", u"TCustomMyDataSet");
    using Q = MyQuery;
    cls.addConstructor(u"constructor Create(AOwner: TComponent)",
                       [](CallContext& c) { return created(c, std::make_shared<Q>()); });
    // Runs the statement: a query's rows are then open, other statements just run.
    cls.addMethod(u"procedure Execute", [](CallContext& c) { self<Q>(c.instance).reopen(); return Value(); });
    cls.addMethod(u"procedure ExecSQL", [](CallContext& c) { self<Q>(c.instance).reopen(); return Value(); });
    cls.addProperty(u"SQL", u"TStrings", [&engine](void* i, const pascal::ClassInfo*, const std::u16string&) {
        Q& query = self<Q>(i);
        return heldList(engine, query.sql, query.shared_from_this());
    });
    cls.addProperty(
        u"Connection", u"TCustomMyConnection",
        [&engine](void* i, const pascal::ClassInfo*, const std::u16string&) {
            const std::shared_ptr<MyConnection>& server = self<Q>(i).server;
            const uint32_t handle = server ? engine.handles().find(static_cast<rtl::TObject*>(server.get())) : 0;
            return Value::object(handle);
        },
        [&engine](void* i, const pascal::ClassInfo*, const std::u16string&, const Value& v) {
            const std::u16string name = u"Connection";
            CallContext c{engine, i, nullptr, name, nullptr, 0};
            self<Q>(i).server = sharedArgument<MyConnection>(c, v, u"TCUSTOMMYCONNECTION");
        });
}

// ---- TParam and TParams -----------------------------------------------------

class ParamItem : public rtl::TObject, public std::enable_shared_from_this<ParamItem> {
public:
    const char* ClassName() const override { return "TParam"; }
    QString name;
    int dataType = 0;
    int paramType = 1;
    QVariant value; // invalid: NULL
};

class ParamList : public rtl::TObject, public std::enable_shared_from_this<ParamList> {
public:
    const char* ClassName() const override { return "TParams"; }
    std::vector<std::shared_ptr<ParamItem>> items;

    ParamItem* find(const QString& name) const
    {
        for (const auto& item : items)
            if (item->name.compare(name, Qt::CaseInsensitive) == 0)
                return item.get();
        return nullptr;
    }
};

Value paramValue(pascal::Engine& engine, const std::shared_ptr<ParamItem>& item)
{
    return heldObject(engine, item, u"TPARAM");
}

Value scriptValue(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::UnknownType: return Value::null();
    case QMetaType::Bool: return Value::boolean(v.toBool());
    case QMetaType::LongLong: return Value::integer(v.toLongLong());
    case QMetaType::Double: return Value::real(v.toDouble());
    default: return textValue(v.toString());
    }
}

QVariant storedValue(const Value& v)
{
    switch (v.type) {
    case pascal::VT::Empty:
    case pascal::VT::Null: return {};
    case pascal::VT::Bool: return v.i != 0;
    case pascal::VT::Int: return static_cast<qlonglong>(v.i);
    case pascal::VT::Double:
    case pascal::VT::Date: return v.d;
    case pascal::VT::Currency: return static_cast<double>(v.i) / 10000.0;
    default: return qtext(v);
    }
}

void registerParams(pascal::Engine& engine)
{
    if (!engine.findEnum(u"TPARAMTYPE"))
        engine.addEnum(u"TParamType", u"ptUnknown, ptInput, ptOutput, ptInputOutput, ptResult");

    pascal::ClassInfo& param = engine.addClass(u"TParam", u"TObject");
    using P = ParamItem;
    param.addProperty(u"Name", u"string", get([](void* i) { return textValue(self<P>(i).name); }),
                      set([](void* i, const Value& v) { self<P>(i).name = qtext(v); }));
    param.addProperty(u"Value", u"Variant", get([](void* i) { return scriptValue(self<P>(i).value); }),
                      set([](void* i, const Value& v) { self<P>(i).value = storedValue(v); }));
    param.addProperty(u"IsNull", u"Boolean", get([](void* i) { return Value::boolean(!self<P>(i).value.isValid()); }));
    param.addProperty(u"AsString", u"string", get([](void* i) { return textValue(self<P>(i).value.toString()); }),
                      set([](void* i, const Value& v) { self<P>(i).value = qtext(v); }));
    param.addProperty(u"AsInteger", u"Integer", get([](void* i) { return Value::integer(self<P>(i).value.toLongLong()); }),
                      set([](void* i, const Value& v) { self<P>(i).value = static_cast<qlonglong>(pascal::toInt(v)); }));
    param.addProperty(u"AsFloat", u"Double", get([](void* i) { return Value::real(self<P>(i).value.toDouble()); }),
                      set([](void* i, const Value& v) { self<P>(i).value = pascal::toFloat(v); }));
    param.addProperty(u"AsBoolean", u"Boolean", get([](void* i) { return Value::boolean(self<P>(i).value.toBool()); }),
                      set([](void* i, const Value& v) { self<P>(i).value = pascal::toBool(v); }));
    param.addMethod(u"procedure Clear", [](CallContext& c) { self<P>(c.instance).value = QVariant(); return Value(); });
    param.addMethod(u"procedure LoadFromStream(Stream: TStream; BlobType: integer)", [](CallContext& c) {
        rtl::TStream& stream = libraryObject<rtl::TStream>(c, 0, u"TSTREAM");
        stream.SetPosition(0);
        const std::string bytes = stream.ReadRemaining();
        self<P>(c.instance).value = QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
        return Value();
    });

    pascal::ClassInfo& params = engine.addClass(u"TParams", u"TObject");
    using L = ParamList;
    params.addConstructor(u"constructor Create(Owner: TPersistent)",
                          [](CallContext& c) { return created(c, std::make_shared<L>()); });
    params.addMethod(u"function CreateParam(FldType: TFieldType; const ParamName: string; ParamType: TParamType): TParam",
                     [](CallContext& c) {
                         auto item = std::make_shared<P>();
                         item->dataType = static_cast<int>(integer(c, 0));
                         item->name = text(c, 1);
                         item->paramType = static_cast<int>(integer(c, 2));
                         self<L>(c.instance).items.push_back(item);
                         return paramValue(c.engine, item);
                     });
    params.addMethod(u"function ParamByName(const Value: string): TParam", [](CallContext& c) {
        L& list = self<L>(c.instance);
        P* item = list.find(text(c, 0));
        if (!item)
            throw pascal::ScriptError("Parameter '" + text(c, 0).toStdString() + "' not found", "EDatabaseError");
        return paramValue(c.engine, item->shared_from_this());
    });
    params.addMethod(u"function FindParam(const Value: string): TParam", [](CallContext& c) {
        P* item = self<L>(c.instance).find(text(c, 0));
        return item ? paramValue(c.engine, item->shared_from_this()) : Value::object(0);
    });
    params.addMethod(u"procedure Clear", [](CallContext& c) { self<L>(c.instance).items.clear(); return Value(); });
    params.addProperty(u"Count", u"Integer",
                       get([](void* i) { return Value::integer(static_cast<qint64>(self<L>(i).items.size())); }));
    params.addDefaultProperty(u"Items", {u"Integer"}, u"TParam", [](CallContext& c) {
        L& list = self<L>(c.instance);
        const qint64 index = integer(c, 0);
        if (c.name.ends_with(u".SET"))
            throw pascal::ScriptError("Property 'Items' is read-only");
        if (index < 0 || index >= static_cast<qint64>(list.items.size()))
            throw pascal::ScriptError("List index out of bounds (" + std::to_string(index) + ")", "EListError");
        return paramValue(c.engine, list.items[static_cast<size_t>(index)]);
    });
}

// ---- TSQLConnection ---------------------------------------------------------

// "?" placeholders outside quoted text become ":p1", ":p2", ... in order.
QString namedPlaceholders(const QString& statement)
{
    QString out;
    QChar quote;
    int n = 0;
    for (const QChar ch : statement) {
        if (!quote.isNull()) {
            if (ch == quote)
                quote = QChar();
        } else if (ch == u'\'' || ch == u'"' || ch == u'`') {
            quote = ch;
        } else if (ch == u'?') {
            out += QStringLiteral(":p%1").arg(++n);
            continue;
        }
        out += ch;
    }
    return out;
}

// A connection of its own when Params name a database (an SQLite file, or a
// MySQL server for DriverName "MySQL"); else the project's own database.
class SqlConnection : public rtl::TObject, public std::enable_shared_from_this<SqlConnection> {
public:
    const char* ClassName() const override { return "TSQLConnection"; }
    QString driverName;
    rtl::TStringList params;
    bool loginPrompt = false;

    sql::Connection& connection()
    {
        const QString file = value(u"Database");
        if (file.isEmpty())
            return sql::db().active();
        if (!own_ || !own_->connected())
            open(file);
        return *own_;
    }
    void close() { own_.reset(); }
    bool connected() const { return own_ ? own_->connected() : value(u"Database").isEmpty(); }

private:
    QString value(const char16_t* name) const { return QString::fromStdU16String(params.Values(name)); }
    void open(const QString& file)
    {
        if (driverName.compare(QLatin1String("MySQL"), Qt::CaseInsensitive) == 0) {
            auto server = std::make_unique<sql::MySqlConnection>();
            server->setSettings({value(u"HostName"), value(u"Port").isEmpty() ? 3306u : value(u"Port").toUInt(),
                                 value(u"User_Name"), value(u"Password"), file});
            database([&] { server->connect(); });
            own_ = std::move(server);
        } else {
            auto sqlite = std::make_unique<sql::SqliteConnection>();
            database([&] { sqlite->open(filePathOf(file)); });
            own_ = std::move(sqlite);
        }
    }
    static QString filePathOf(const QString& file)
    {
        return QString::fromStdString(rtl::findPathIgnoringCase(file.toStdU16String()));
    }
    std::unique_ptr<sql::Connection> own_;
};

void registerSqlConnection(pascal::Engine& engine)
{
    engine.addClass(u"TCustomConnection", u"TObject");
    pascal::ClassInfo& cls = engine.addClass(u"TSQLConnection", u"TCustomConnection");
    using S = SqlConnection;
    cls.addConstructor(u"constructor Create(AOwner: TComponent)",
                       [](CallContext& c) { return created(c, std::make_shared<S>()); });
    // The number of rows the statement gave back; 0 for statements without rows.
    cls.addMethod(u"function Execute(const SQL: string; Params: TParams): Integer", [](CallContext& c) {
        sql::Params bound;
        if (std::shared_ptr<ParamList> list = sharedArgument<ParamList>(c, c.args[1], u"TPARAMS"))
            for (size_t i = 0; i < list->items.size(); ++i)
                bound.append({QStringLiteral("p%1").arg(i + 1), list->items[i]->value});
        S& connection = self<S>(c.instance);
        const QString statement = namedPlaceholders(text(c, 0));
        return database([&] {
            const std::unique_ptr<sql::ResultSet> rows = connection.connection().query(statement, bound);
            return Value::integer(rows->columnCount() > 0 ? rows->rowCount() : 0);
        });
    });
    cls.addMethod(u"function ExecuteDirect(const SQL: string): Integer", [](CallContext& c) {
        S& connection = self<S>(c.instance);
        database([&] { connection.connection().execute(text(c, 0)); });
        return Value::integer(0);
    });
    cls.addMethod(u"procedure Open", [](CallContext& c) { self<S>(c.instance).connection(); return Value(); });
    cls.addMethod(u"procedure Close", [](CallContext& c) { self<S>(c.instance).close(); return Value(); });
    cls.addProperty(u"DriverName", u"string", get([](void* i) { return textValue(self<S>(i).driverName); }),
                    set([](void* i, const Value& v) { self<S>(i).driverName = qtext(v); }));
    cls.addProperty(u"LoginPrompt", u"Boolean", get([](void* i) { return Value::boolean(self<S>(i).loginPrompt); }),
                    set([](void* i, const Value& v) { self<S>(i).loginPrompt = pascal::toBool(v); }));
    cls.addProperty(u"Connected", u"Boolean", get([](void* i) { return Value::boolean(self<S>(i).connected()); }),
                    set([](void* i, const Value& v) {
                        if (pascal::toBool(v))
                            self<S>(i).connection();
                        else
                            self<S>(i).close();
                    }));
    cls.addProperty(u"Params", u"TStrings", [&engine](void* i, const pascal::ClassInfo*, const std::u16string&) {
        S& connection = self<S>(i);
        return heldList(engine, connection.params, connection.shared_from_this());
    });
}

} // namespace

void registerConnectionClasses(pascal::Engine& engine)
{
    registerMyConnection(engine);
    registerMyQuery(engine);
    registerParams(engine);
    registerSqlConnection(engine);
}

} // namespace zentra::functions
