// The data-access classes scripts use on the result sets of SQLQuery:
// TDataSet (cursor, fields, open and close, Locate, and editing where the
// data set allows it), TFields, and the SQLite transaction object. The
// field classes are in FieldClasses.cpp.
#include "script/functions/FunctionFamilies.h"
#include "script/functions/ScriptDataSet.h"

namespace zentra::functions {

namespace {

using pascal::CallContext;
using pascal::Value;

using Getter = Value (*)(void* instance, pascal::Engine* engine);

// Properties need the engine to hand out objects; the getters of this file
// receive it through the class's registration.
void readOnly(pascal::Engine& engine, pascal::ClassInfo& cls, const char16_t* name, const char16_t* type, Getter get)
{
    cls.addProperty(name, type, [get, &engine](void* i, const pascal::ClassInfo*, const std::u16string&) {
        return get(i, &engine);
    });
}

int columnOf(const sql::ResultSet& rows, const QString& name)
{
    const int column = rows.columnIndex(name);
    if (column < 0)
        throw pascal::ScriptError("Field '" + name.toStdString() + "' not found", "EDatabaseError");
    return column;
}

void registerDataSet(pascal::Engine& engine)
{
    pascal::ClassInfo& ds = engine.addClass(u"TDataSet", u"TObject");
    using D = ScriptDataSet;
    readOnly(engine, ds, u"Eof", u"Boolean", [](void* i, pascal::Engine*) { return Value::boolean(self<D>(i).rows().eof()); });
    readOnly(engine, ds, u"Active", u"Boolean", [](void* i, pascal::Engine*) { return Value::boolean(self<D>(i).active()); });
    readOnly(engine, ds, u"RecordCount", u"Integer",
             [](void* i, pascal::Engine*) { return Value::integer(self<D>(i).rows().rowCount()); });
    readOnly(engine, ds, u"FieldCount", u"Integer",
             [](void* i, pascal::Engine*) { return Value::integer(self<D>(i).rows().columnCount()); });
    readOnly(engine, ds, u"Fields", u"TFields", [](void* i, pascal::Engine* e) { return self<D>(i).fields(*e); });
    readOnly(engine, ds, u"Bof", u"Boolean", [](void* i, pascal::Engine*) { return Value::boolean(self<D>(i).bof()); });
    readOnly(engine, ds, u"RecNo", u"Integer", [](void* i, pascal::Engine*) { return Value::integer(self<D>(i).recNo()); });
    ds.addMethod(u"procedure Next", [](CallContext& c) { self<D>(c.instance).next(); return Value(); });
    ds.addMethod(u"procedure Prior", [](CallContext& c) { self<D>(c.instance).prior(); return Value(); });
    ds.addMethod(u"procedure First", [](CallContext& c) { self<D>(c.instance).first(); return Value(); });
    ds.addMethod(u"procedure Last", [](CallContext& c) { self<D>(c.instance).last(); return Value(); });
    ds.addMethod(u"procedure Open", [](CallContext& c) { self<D>(c.instance).open(); return Value(); });
    ds.addMethod(u"procedure Close", [](CallContext& c) { self<D>(c.instance).close(); return Value(); });
    ds.addMethod(u"function IsEmpty: Boolean",
                 [](CallContext& c) { return Value::boolean(self<D>(c.instance).rows().rowCount() == 0); });
    ds.addMethod(u"function FieldByName(const FieldName: string): TField", [](CallContext& c) {
        D& dataSet = self<D>(c.instance);
        return dataSet.field(c.engine, columnOf(dataSet.rows(), text(c, 0)));
    });
    ds.addProperty(u"State", u"TDataSetState", [](void* i, const pascal::ClassInfo*, const std::u16string&) {
        return Value::integer(self<D>(i).state());
    });
    const std::pair<const char16_t*, void (D::*)()> edits[] = {
        {u"procedure Edit", &D::edit},     {u"procedure Append", &D::append}, {u"procedure Insert", &D::insert},
        {u"procedure Post", &D::post},     {u"procedure Cancel", &D::cancel}, {u"procedure Delete", &D::remove},
    };
    for (const auto& [declaration, member] : edits)
        ds.addMethod(declaration, [member = member](CallContext& c) {
            (self<D>(c.instance).*member)();
            return Value();
        });
    if (!engine.findEnum(u"TLOCATEOPTION")) {
        engine.addEnum(u"TLocateOption", u"loCaseInsensitive, loPartialKey");
        engine.addEnumSet(u"TLocateOptions", u"TLocateOption");
    }
    ds.addMethod(u"function Locate(const KeyFields: string; const KeyValues: Variant; Options: TLocateOptions): Boolean",
                 [](CallContext& c) {
                     const pascal::Value& options = c.args[2];
                     const bool caseInsensitive = options.type == pascal::VT::Set && options.set()->bits[0];
                     const bool partial = options.type == pascal::VT::Set && options.set()->bits[1];
                     std::vector<QString> keys;
                     const pascal::Value& values = c.args[1];
                     if (values.type == pascal::VT::Array)
                         for (const pascal::Value& v : values.arr()->items)
                             keys.push_back(QString::fromStdU16String(pascal::toStr(v)));
                     else
                         keys.push_back(text(c, 1));
                     return Value::boolean(self<D>(c.instance).locate(text(c, 0), keys, caseInsensitive, partial));
                 });
    ds.addMethod(u"function FindField(const FieldName: string): TField", [](CallContext& c) {
        D& dataSet = self<D>(c.instance);
        const int column = dataSet.rows().columnIndex(text(c, 0));
        return column < 0 ? Value::object(0) : dataSet.field(c.engine, column);
    });
}

void registerFields(pascal::Engine& engine)
{
    pascal::ClassInfo& fs = engine.addClass(u"TFields", u"TObject");
    using F = ScriptFields;
    readOnly(engine, fs, u"Count", u"Integer",
             [](void* i, pascal::Engine*) { return Value::integer(self<F>(i).dataSet().rows().columnCount()); });
    fs.addDefaultProperty(u"Fields", {u"Integer"}, u"TField", [](CallContext& c) {
        if (c.name.ends_with(u".SET"))
            throw pascal::ScriptError("Property 'Fields' is read-only");
        return self<F>(c.instance).dataSet().field(c.engine, static_cast<int>(integer(c, 0)));
    });
    fs.addMethod(u"function FieldByName(const FieldName: string): TField", [](CallContext& c) {
        ScriptDataSet& dataSet = self<F>(c.instance).dataSet();
        return dataSet.field(c.engine, columnOf(dataSet.rows(), text(c, 0)));
    });
}

} // namespace

void registerDataSetClasses(pascal::Engine& engine)
{
    // The fields first: the members of the others name them.
    registerFieldClasses(engine);
    registerFields(engine);
    registerDataSet(engine);
    registerClientDataSet(engine);
    engine.addClass(u"TDBXSqliteTransaction", u"TObject");
}

} // namespace zentra::functions
