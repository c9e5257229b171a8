// The field classes of a data set: TField with its typed reads and writes,
// and one class per declared column type (TIntegerField, TStringField,
// TDateTimeField, ...) so scripts can test a field with `is`. Writing needs
// a data set held in memory that is being edited or inserted into.
#include "script/functions/FunctionFamilies.h"
#include "script/functions/ScriptDataSet.h"

#include "platform/rtl/DateFormat.h"
#include "sql/SqlError.h"

#include <cmath>

namespace zentra::functions {

namespace {

using pascal::CallContext;
using pascal::Value;
using sql::ColumnKind;

struct FieldClass {
    ColumnKind kind;
    const char16_t* name;
    const char16_t* parent;
    int fieldType; // ordinal of TFieldType
};

// Parents first, so each class finds its parent registered.
const FieldClass kFieldClasses[] = {
    {ColumnKind::String, u"TStringField", u"TField", 1},
    {ColumnKind::WideString, u"TWideStringField", u"TStringField", 24},
    {ColumnKind::Unknown, u"TNumericField", u"TField", 0},
    {ColumnKind::Integer, u"TIntegerField", u"TNumericField", 3},
    {ColumnKind::Smallint, u"TSmallintField", u"TIntegerField", 2},
    {ColumnKind::Word, u"TWordField", u"TIntegerField", 4},
    {ColumnKind::AutoInc, u"TAutoIncField", u"TIntegerField", 14},
    {ColumnKind::Largeint, u"TLargeintField", u"TNumericField", 25},
    {ColumnKind::Float, u"TFloatField", u"TNumericField", 6},
    {ColumnKind::Currency, u"TCurrencyField", u"TFloatField", 7},
    {ColumnKind::BCD, u"TBCDField", u"TNumericField", 8},
    {ColumnKind::DateTime, u"TDateTimeField", u"TField", 11},
    {ColumnKind::Date, u"TDateField", u"TDateTimeField", 9},
    {ColumnKind::Time, u"TTimeField", u"TDateTimeField", 10},
    {ColumnKind::Boolean, u"TBooleanField", u"TField", 5},
    {ColumnKind::Blob, u"TBlobField", u"TField", 15},
    {ColumnKind::Memo, u"TMemoField", u"TBlobField", 16},
    {ColumnKind::Graphic, u"TGraphicField", u"TBlobField", 17},
};

const FieldClass* classOf(ColumnKind kind)
{
    for (const FieldClass& c : kFieldClasses)
        if (c.kind == kind && kind != ColumnKind::Unknown)
            return &c;
    return nullptr;
}

using Fd = ScriptField;

bool isDateKind(ColumnKind k) { return k == ColumnKind::Date || k == ColumnKind::Time || k == ColumnKind::DateTime; }

bool isWholeKind(ColumnKind k)
{
    return k == ColumnKind::Integer || k == ColumnKind::Smallint || k == ColumnKind::Word || k == ColumnKind::AutoInc
        || k == ColumnKind::Largeint;
}

// A read of the current record; engine errors become database errors.
template <class F>
Value reading(void* instance, F&& read)
{
    const Fd& field = self<Fd>(instance);
    try {
        return read(field, field.rows(), field.column());
    } catch (const sql::SqlError& e) {
        throw pascal::ScriptError(e.what(), "EDatabaseError");
    }
}

bool booleanOf(const sql::ResultSet& rows, int column)
{
    const Value v = cellValue(rows, column);
    if (v.type == pascal::VT::String) {
        const QString text = rows.asString(column).trimmed();
        return text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || (text.toLongLong() != 0);
    }
    return !v.isNullish() && pascal::toBool(v);
}

// The value of a field as a Variant of its type: a date for date fields, a
// Boolean for Boolean fields, else what the engine delivered.
Value variantOf(const Fd& field, const sql::ResultSet& rows, int column)
{
    if (rows.isNull(column))
        return Value::null();
    if (isDateKind(field.type().kind))
        return Value::date(rows.asDateTime(column));
    if (field.type().kind == ColumnKind::Boolean)
        return Value::boolean(booleanOf(rows, column));
    return cellValue(rows, column);
}

// The stored form of a script value for a field of that kind; a value that
// does not fit the kind is a conversion error.
QVariant storedFor(ColumnKind kind, const Value& v)
{
    if (v.isNullish())
        return {};
    const bool isText = v.type == pascal::VT::String;
    const QString text = isText ? QString::fromStdU16String(pascal::toStr(v)).trimmed() : QString();
    bool ok = true;
    if (isWholeKind(kind)) {
        if (!isText)
            return static_cast<qlonglong>(pascal::toInt(v));
        const qlonglong n = text.toLongLong(&ok);
        if (!ok)
            throw pascal::ScriptError("'" + text.toStdString() + "' is not a valid integer value", "EConvertError");
        return n;
    }
    switch (kind) {
    case ColumnKind::Boolean: return static_cast<qlonglong>(pascal::toBool(v) ? 1 : 0);
    case ColumnKind::Float:
    case ColumnKind::Currency:
    case ColumnKind::BCD: {
        if (!isText)
            return pascal::toFloat(v);
        const double d = text.toDouble(&ok);
        if (!ok)
            throw pascal::ScriptError("'" + text.toStdString() + "' is not a valid floating point value", "EConvertError");
        return d;
    }
    case ColumnKind::Date:
    case ColumnKind::Time:
    case ColumnKind::DateTime: {
        if (v.type == pascal::VT::String)
            return QString::fromStdU16String(pascal::toStr(v));
        const char16_t* format = kind == ColumnKind::Date ? u"yyyy-mm-dd"
            : kind == ColumnKind::Time                    ? u"hh:nn:ss.zzz"
                                                         : u"yyyy-mm-dd hh:nn:ss.zzz";
        return QString::fromStdU16String(rtl::FormatDateTime(format, pascal::toFloat(v), rtl::FormatSettings::invariant()));
    }
    case ColumnKind::Blob:
    case ColumnKind::Graphic: return QByteArray::fromStdString(pascal::toUtf8(pascal::toStr(v)));
    default: return QString::fromStdU16String(pascal::toStr(v));
    }
}

pascal::PropSetter writer()
{
    return [](void* i, const pascal::ClassInfo*, const std::u16string&, const Value& v) {
        const Fd& field = self<Fd>(i);
        field.dataSet().setFieldValue(field.column(), storedFor(field.type().kind, v));
    };
}

template <class F>
void typed(pascal::ClassInfo& cls, const char16_t* name, const char16_t* type, F read, bool writable = true)
{
    cls.addProperty(
        name, type,
        [read](void* i, const pascal::ClassInfo*, const std::u16string&) { return reading(i, read); },
        writable ? writer() : pascal::PropSetter());
}

} // namespace

const char16_t* fieldClassName(ColumnKind kind)
{
    const FieldClass* c = classOf(kind);
    return c ? c->name : u"TField";
}

int fieldTypeOrdinal(ColumnKind kind)
{
    const FieldClass* c = classOf(kind);
    return c ? c->fieldType : 0;
}

ColumnKind columnKindOfFieldType(int fieldType)
{
    for (const FieldClass& c : kFieldClasses)
        if (c.fieldType == fieldType && c.kind != ColumnKind::Unknown)
            return c.kind;
    return ColumnKind::Unknown;
}

void registerFieldClasses(pascal::Engine& engine)
{
    if (!engine.findEnum(u"TFIELDTYPE"))
        engine.addEnum(u"TFieldType",
                       u"ftUnknown, ftString, ftSmallint, ftInteger, ftWord, ftBoolean, ftFloat, ftCurrency, ftBCD, "
                       u"ftDate, ftTime, ftDateTime, ftBytes, ftVarBytes, ftAutoInc, ftBlob, ftMemo, ftGraphic, "
                       u"ftFmtMemo, ftParadoxOle, ftDBaseOle, ftTypedBinary, ftCursor, ftFixedChar, ftWideString, "
                       u"ftLargeint, ftADT, ftArray, ftReference, ftDataSet, ftOraBlob, ftOraClob, ftVariant, "
                       u"ftInterface, ftIDispatch, ftGuid, ftTimeStamp, ftFMTBcd, ftFixedWideChar, ftWideMemo");

    pascal::ClassInfo& f = engine.addClass(u"TField", u"TObject");
    typed(f, u"FieldName", u"String",
          [](const Fd&, const sql::ResultSet& r, int c) { return textValue(r.columnName(c)); }, false);
    typed(f, u"IsNull", u"Boolean",
          [](const Fd&, const sql::ResultSet& r, int c) { return Value::boolean(r.isNull(c)); }, false);
    typed(f, u"AsString", u"String", [](const Fd& field, const sql::ResultSet& r, int c) {
        if (field.type().kind == ColumnKind::Boolean && !r.isNull(c))
            return Value::str(booleanOf(r, c) ? u"True" : u"False");
        return textValue(r.asString(c));
    });
    typed(f, u"AsInteger", u"Integer",
          [](const Fd&, const sql::ResultSet& r, int c) { return Value::integer(r.asInteger(c)); });
    typed(f, u"AsLargeInt", u"Int64",
          [](const Fd&, const sql::ResultSet& r, int c) { return Value::integer(r.asInteger(c)); });
    typed(f, u"AsFloat", u"Double", [](const Fd&, const sql::ResultSet& r, int c) { return Value::real(r.asFloat(c)); });
    typed(f, u"AsCurrency", u"Currency", [](const Fd&, const sql::ResultSet& r, int c) {
        return Value::currency(std::llround(r.asFloat(c) * 10000.0));
    });
    typed(f, u"AsDateTime", u"TDateTime",
          [](const Fd&, const sql::ResultSet& r, int c) { return Value::date(r.asDateTime(c)); });
    typed(f, u"AsBoolean", u"Boolean",
          [](const Fd&, const sql::ResultSet& r, int c) { return Value::boolean(booleanOf(r, c)); });
    typed(f, u"Value", u"Variant", variantOf);
    typed(f, u"AsVariant", u"Variant", variantOf);
    f.addProperty(u"DataType", u"TFieldType", [](void* i, const pascal::ClassInfo*, const std::u16string&) {
        return Value::integer(fieldTypeOrdinal(self<Fd>(i).type().kind));
    });
    f.addProperty(u"Size", u"Integer", [](void* i, const pascal::ClassInfo*, const std::u16string&) {
        return Value::integer(self<Fd>(i).type().size);
    });
    f.addProperty(u"Index", u"Integer", [](void* i, const pascal::ClassInfo*, const std::u16string&) {
        return Value::integer(self<Fd>(i).column());
    });
    f.addProperty(
        u"DisplayLabel", u"String",
        [](void* i, const pascal::ClassInfo*, const std::u16string&) {
            const Fd& field = self<Fd>(i);
            return textValue(field.displayLabel.isEmpty() ? field.rows().columnName(field.column()) : field.displayLabel);
        },
        [](void* i, const pascal::ClassInfo*, const std::u16string&, const Value& v) {
            self<Fd>(i).displayLabel = QString::fromStdU16String(pascal::toStr(v));
        });
    f.addProperty(
        u"Visible", u"Boolean",
        [](void* i, const pascal::ClassInfo*, const std::u16string&) { return Value::boolean(self<Fd>(i).visible); },
        [](void* i, const pascal::ClassInfo*, const std::u16string&, const Value& v) {
            self<Fd>(i).visible = pascal::toBool(v);
        });
    f.addMethod(u"procedure Clear", [](CallContext& c) {
        const Fd& field = self<Fd>(c.instance);
        field.dataSet().setFieldValue(field.column(), QVariant());
        return Value();
    });

    for (const FieldClass& c : kFieldClasses)
        engine.addClass(c.name, c.parent);
}

} // namespace zentra::functions
