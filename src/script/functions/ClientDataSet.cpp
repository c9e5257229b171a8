// TClientDataSet: a data set held in memory. Scripts describe its fields
// with FieldDefs.Add(Name, DataType, Size), make it with CreateDataSet, and
// then append, insert, edit, post, cancel and delete records as in any data
// set; the fields have the classes of their types. Moving to another record
// keeps an edited one, as Post does.
#include "script/functions/FunctionFamilies.h"
#include "script/functions/ScriptDataSet.h"

#include <optional>

namespace zentra::functions {

namespace {

using pascal::CallContext;
using pascal::Value;

class FieldDef : public rtl::TObject, public std::enable_shared_from_this<FieldDef> {
public:
    const char* ClassName() const override { return "TFieldDef"; }
    QString name;
    int dataType = 0;
    int size = 0;
    bool required = false;
};

class FieldDefList : public rtl::TObject, public std::enable_shared_from_this<FieldDefList> {
public:
    const char* ClassName() const override { return "TFieldDefs"; }
    std::vector<std::shared_ptr<FieldDef>> items;

    int indexOf(const QString& name) const
    {
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i]->name.compare(name, Qt::CaseInsensitive) == 0)
                return static_cast<int>(i);
        return -1;
    }
};

// The kind of column a field type makes; the fixed-length, wide and
// formatted variants are kept as their plain kinds.
sql::ColumnKind columnKindOf(const FieldDef& def)
{
    const sql::ColumnKind kind = columnKindOfFieldType(def.dataType);
    if (kind != sql::ColumnKind::Unknown)
        return kind;
    switch (def.dataType) {
    case 12: // ftBytes
    case 13: // ftVarBytes
        return sql::ColumnKind::Blob;
    case 18: // ftFmtMemo
    case 39: // ftWideMemo
        return sql::ColumnKind::Memo;
    case 23: return sql::ColumnKind::String;     // ftFixedChar
    case 38: return sql::ColumnKind::WideString; // ftFixedWideChar
    case 36: return sql::ColumnKind::DateTime;   // ftTimeStamp
    case 37: return sql::ColumnKind::BCD;        // ftFMTBcd
    default:
        throw pascal::ScriptError("Field '" + def.name.toStdString() + "' has a type a client data set cannot hold",
                                  "EDatabaseError");
    }
}

class ClientDataSet : public ScriptDataSet {
public:
    ClientDataSet() : ScriptDataSet(QString(), nullptr) {}
    const char* ClassName() const override { return "TClientDataSet"; }
    std::shared_ptr<FieldDefList> defs = std::make_shared<FieldDefList>();

    void createDataSet()
    {
        if (defs->items.empty())
            throw pascal::ScriptError("Cannot create a data set without field definitions", "EDatabaseError");
        QStringList names;
        std::vector<sql::ColumnType> types;
        for (const auto& def : defs->items) {
            if (def->name.isEmpty())
                throw pascal::ScriptError("A field definition has no name", "EDatabaseError");
            if (names.contains(def->name, Qt::CaseInsensitive))
                throw pascal::ScriptError("Duplicate field name '" + def->name.toStdString() + "'", "EDatabaseError");
            names << def->name;
            types.push_back({columnKindOf(*def), def->size});
        }
        auto rows = std::make_unique<sql::ResultSet>(names, std::vector<sql::ResultSet::Row>());
        rows->setColumnTypes(std::move(types));
        editing_ = vcl::dsBrowse;
        openOn(std::move(rows));
    }

    void emptyDataSet()
    {
        cancel();
        rows().moveTo(0);
        while (rows().rowCount() > 0)
            rows().removeRow();
        followCursor();
    }

    vcl::TDataSetState state() const override { return active() ? editing_ : vcl::dsInactive; }

    void setFieldValue(int column, const QVariant& value) override
    {
        if (editing_ == vcl::dsBrowse)
            throw pascal::ScriptError("Dataset not in edit or insert mode", "EDatabaseError");
        rows().setValue(column, value);
    }

    void edit() override
    {
        if (editing_ != vcl::dsBrowse)
            return;
        if (rows().rowCount() == 0) {
            insert();
            return;
        }
        saved_ = rows().currentRow();
        setEditing(vcl::dsEdit);
    }
    void append() override
    {
        post();
        rows().moveTo(rows().rowCount());
        startInsert();
    }
    void insert() override
    {
        post();
        startInsert();
    }
    void post() override
    {
        if (editing_ == vcl::dsBrowse)
            return;
        saved_.reset();
        setEditing(vcl::dsBrowse);
    }
    void cancel() override
    {
        if (editing_ == vcl::dsInsert) {
            rows().removeRow();
            followCursor();
        } else if (editing_ == vcl::dsEdit && saved_) {
            rows().setCurrentRow(*saved_);
        }
        saved_.reset();
        if (editing_ != vcl::dsBrowse)
            setEditing(vcl::dsBrowse);
        scrolled();
    }
    void remove() override
    {
        if (editing_ == vcl::dsInsert) {
            cancel();
            return;
        }
        post();
        if (rows().eof())
            throw pascal::ScriptError("Cannot perform this operation on an empty dataset", "EDatabaseError");
        rows().removeRow();
        followCursor();
        scrolled();
    }

protected:
    std::unique_ptr<sql::ResultSet> runQuery() override
    {
        throw pascal::ScriptError("Missing data provider or data packet: call CreateDataSet first", "EDatabaseError");
    }
    void beforeMove() override { post(); }

private:
    void startInsert()
    {
        rows().insertRow();
        followCursor();
        setEditing(vcl::dsInsert);
        scrolled();
    }
    // After rows came or went: the cursor on the last row rather than past it.
    void followCursor()
    {
        if (rows().eof() && rows().rowCount() > 0)
            rows().moveTo(rows().rowCount() - 1);
        syncCursor();
    }
    void setEditing(vcl::TDataSetState state)
    {
        editing_ = state;
        stateChanged();
    }

    vcl::TDataSetState editing_ = vcl::dsBrowse;
    std::optional<sql::ResultSet::Row> saved_;
};

template <class T>
pascal::PropGetter getter(Value (*read)(const T&))
{
    return [read](void* i, const pascal::ClassInfo*, const std::u16string&) { return read(self<T>(i)); };
}

template <class T>
pascal::PropSetter setter(void (*write)(T&, const Value&))
{
    return [write](void* i, const pascal::ClassInfo*, const std::u16string&, const Value& v) { write(self<T>(i), v); };
}

void registerFieldDefs(pascal::Engine& engine)
{
    pascal::ClassInfo& def = engine.addClass(u"TFieldDef", u"TObject");
    using D = FieldDef;
    def.addProperty(u"Name", u"string", getter<D>([](const D& d) { return textValue(d.name); }),
                    setter<D>([](D& d, const Value& v) { d.name = QString::fromStdU16String(pascal::toStr(v)); }));
    def.addProperty(u"DataType", u"TFieldType", getter<D>([](const D& d) { return Value::integer(d.dataType); }),
                    setter<D>([](D& d, const Value& v) { d.dataType = static_cast<int>(pascal::toInt(v)); }));
    def.addProperty(u"Size", u"Integer", getter<D>([](const D& d) { return Value::integer(d.size); }),
                    setter<D>([](D& d, const Value& v) { d.size = static_cast<int>(pascal::toInt(v)); }));
    def.addProperty(u"Required", u"Boolean", getter<D>([](const D& d) { return Value::boolean(d.required); }),
                    setter<D>([](D& d, const Value& v) { d.required = pascal::toBool(v); }));

    pascal::ClassInfo& defs = engine.addClass(u"TFieldDefs", u"TObject");
    using L = FieldDefList;
    defs.addMethod(u"procedure Add(const Name: string; DataType: TFieldType; Size: Integer = 0; Required: Boolean = False)",
                   [](CallContext& c) {
                       auto d = std::make_shared<D>();
                       d->name = text(c, 0);
                       d->dataType = static_cast<int>(integer(c, 1));
                       d->size = c.argc > 2 ? static_cast<int>(integer(c, 2)) : 0;
                       d->required = c.argc > 3 && flag(c, 3);
                       self<L>(c.instance).items.push_back(d);
                       return Value();
                   });
    defs.addMethod(u"function AddFieldDef: TFieldDef", [](CallContext& c) {
        auto d = std::make_shared<D>();
        self<L>(c.instance).items.push_back(d);
        return heldObject(c.engine, d, u"TFIELDDEF");
    });
    defs.addMethod(u"procedure Clear", [](CallContext& c) { self<L>(c.instance).items.clear(); return Value(); });
    defs.addMethod(u"function IndexOf(const Name: string): Integer",
                   [](CallContext& c) { return Value::integer(self<L>(c.instance).indexOf(text(c, 0))); });
    defs.addMethod(u"function Find(const Name: string): TFieldDef", [](CallContext& c) {
        L& list = self<L>(c.instance);
        const int index = list.indexOf(text(c, 0));
        if (index < 0)
            throw pascal::ScriptError("Field '" + text(c, 0).toStdString() + "' not found", "EDatabaseError");
        return heldObject(c.engine, list.items[static_cast<size_t>(index)], u"TFIELDDEF");
    });
    defs.addProperty(u"Count", u"Integer",
                     getter<L>([](const L& l) { return Value::integer(static_cast<qint64>(l.items.size())); }));
    defs.addDefaultProperty(u"Items", {u"Integer"}, u"TFieldDef", [](CallContext& c) {
        L& list = self<L>(c.instance);
        const qint64 index = integer(c, 0);
        if (c.name.ends_with(u".SET"))
            throw pascal::ScriptError("Property 'Items' is read-only");
        if (index < 0 || index >= static_cast<qint64>(list.items.size()))
            throw pascal::ScriptError("List index out of bounds (" + std::to_string(index) + ")", "EListError");
        return heldObject(c.engine, list.items[static_cast<size_t>(index)], u"TFIELDDEF");
    });
}

} // namespace

void registerClientDataSet(pascal::Engine& engine)
{
    registerFieldDefs(engine);
    engine.addClass(u"TCustomClientDataSet", u"TDataSet");
    pascal::ClassInfo& cls = engine.addClass(u"TClientDataSet", u"TCustomClientDataSet");
    using C = ClientDataSet;
    cls.addConstructor(u"constructor Create(AOwner: TComponent)",
                       [](CallContext& c) { return newScriptObject(c, std::make_shared<C>()); });
    cls.addMethod(u"procedure CreateDataSet", [](CallContext& c) { self<C>(c.instance).createDataSet(); return Value(); });
    cls.addMethod(u"procedure EmptyDataSet", [](CallContext& c) { self<C>(c.instance).emptyDataSet(); return Value(); });
    cls.addProperty(u"FieldDefs", u"TFieldDefs", [&engine](void* i, const pascal::ClassInfo*, const std::u16string&) {
        return heldObject(engine, self<C>(i).defs, u"TFIELDDEFS");
    });
}

} // namespace zentra::functions
