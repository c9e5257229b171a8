// The runtime library's non-visual classes as scripts see them. Objects the
// script creates belong to the handle table, so Free (or the end of the run)
// releases them.
#include "platform/pascal/RtlClasses.h"

#include "platform/pascal/Engine.h"

#include "platform/rtl/IniFiles.h"
#include "platform/rtl/List.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Streams.h"

#include <memory>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace pascal {

namespace {

using Args = CallContext;

template <class T>
T& self(void* inst)
{
    auto* t = dynamic_cast<T*>(static_cast<rtl::TObject*>(inst));
    if (!t)
        throw ScriptError("Invalid class typecast", "EInvalidCast");
    return *t;
}

template <class T>
T& self(Args& c) { return self<T>(c.instance); }

// The script object behind an argument; its class must be `cls` or descend
// from it, which also vouches that the instance is that library object.
template <class T>
T& argObject(Args& c, int i, const char16_t* cls)
{
    const Value& v = c.args[i];
    uint32_t h = v.type == VT::Object ? static_cast<uint32_t>(v.i) : 0;
    void* inst = c.engine.handles().instance(h);
    if (!inst)
        throw ScriptError("Object reference is nil", "EAccessViolation");
    const ClassInfo* k = c.engine.handles().classOf(h);
    if (!k || !k->inheritsFrom(cls))
        throw ScriptError("Invalid class typecast", "EInvalidCast");
    return self<T>(inst);
}

template <class T, class... A>
Value create(Args& c, A&&... a)
{
    auto obj = std::make_shared<T>(std::forward<A>(a)...);
    void* inst = static_cast<rtl::TObject*>(obj.get());
    return Value::object(c.engine.handles().add(inst, c.cls, std::shared_ptr<void>(obj, inst)));
}

std::u16string s(const Args& c, int i) { return toStr(c.args[i]); }
int n(const Args& c, int i) { return static_cast<int>(toInt(c.args[i])); }
Value objRef(rtl::ObjectRef r) { return Value::object(static_cast<uint32_t>(r)); }
rtl::ObjectRef refOf(const Value& v) { return v.type == VT::Object ? v.i : toInt(v); }

using Getter = Value (*)(void*);
using Setter = void (*)(void*, const Value&);

void prop(ClassInfo& cls, const char16_t* name, const char16_t* type, Getter get, Setter set = nullptr)
{
    PropSetter setter;
    if (set)
        setter = [set](void* i, const ClassInfo*, const std::u16string&, const Value& v) { set(i, v); };
    cls.addProperty(name, type, [get](void* i, const ClassInfo*, const std::u16string&) { return get(i); }, setter);
}

bool isSet(const Args& c) { return c.name.size() > 4 && c.name.compare(c.name.size() - 4, 4, u".SET") == 0; }

// ---- lists that own their objects ----

// What an owning list lets go of is freed, after the list has changed (a
// destructor that looks at the list sees it without the object).
void freeOwned(Args& a, const std::vector<rtl::ObjectRef>& objects)
{
    for (rtl::ObjectRef o : objects)
        if (o)
            a.engine.freeObject(static_cast<uint32_t>(o));
}

bool ownsObjects(void* inst)
{
    auto* object = static_cast<rtl::TObject*>(inst);
    if (auto* list = dynamic_cast<rtl::TObjectList*>(object))
        return list->OwnsObjects;
    auto* lines = dynamic_cast<rtl::TStringList*>(object);
    return lines && lines->OwnsObjects;
}

// Every object of the list when it owns them, none otherwise.
template <class L>
std::vector<rtl::ObjectRef> ownedObjects(L& list)
{
    std::vector<rtl::ObjectRef> objects;
    if (ownsObjects(&list)) {
        for (int i = 0; i < list.Count(); ++i) {
            if constexpr (std::is_base_of_v<rtl::TList, L>)
                objects.push_back(list.Get(i));
            else
                objects.push_back(list.GetObject(i));
        }
    }
    return objects;
}

// Free and Destroy of a list that may own its objects: the list goes, then its objects.
template <class L>
void addOwningFree(ClassInfo& c)
{
    auto release = [](Args& a) {
        const std::vector<rtl::ObjectRef> objects = ownedObjects(self<L>(a));
        a.engine.handles().remove(a.engine.handles().find(a.instance));
        freeOwned(a, objects);
        return Value();
    };
    c.addMethod(u"procedure Free", release);
    c.addMethod(u"destructor Destroy", release);
}

// A list made with the OwnsObjects its constructor takes.
template <class L>
Value createOwning(Args& a)
{
    Value made = create<L>(a);
    self<L>(a.engine.handles().instance(static_cast<uint32_t>(made.i))).OwnsObjects = toBool(a.args[0]);
    return made;
}

void registerList(Engine& e)
{
    ClassInfo& c = e.addClass(u"TList", u"TObject");
    c.addConstructor(u"constructor Create", [](Args& a) { return create<rtl::TList>(a); });
    c.addMethod(u"function Add(Item: TObject): Integer", [](Args& a) { return Value::integer(self<rtl::TList>(a).Add(refOf(a.args[0]))); });
    c.addMethod(u"procedure Insert(Index: Integer; Item: TObject)", [](Args& a) { self<rtl::TList>(a).Insert(n(a, 0), refOf(a.args[1])); return Value(); });
    c.addMethod(u"procedure Delete(Index: Integer)", [](Args& a) {
        auto& list = self<rtl::TList>(a);
        const rtl::ObjectRef item = list.Get(n(a, 0));
        list.Delete(n(a, 0));
        freeOwned(a, {ownsObjects(a.instance) ? item : 0});
        return Value();
    });
    c.addMethod(u"function Remove(Item: TObject): Integer", [](Args& a) {
        const int index = self<rtl::TList>(a).Remove(refOf(a.args[0]));
        freeOwned(a, {index >= 0 && ownsObjects(a.instance) ? refOf(a.args[0]) : 0});
        return Value::integer(index);
    });
    c.addMethod(u"function Extract(Item: TObject): TObject", [](Args& a) { return objRef(self<rtl::TList>(a).Extract(refOf(a.args[0]))); });
    c.addMethod(u"procedure Clear", [](Args& a) {
        auto& list = self<rtl::TList>(a);
        const std::vector<rtl::ObjectRef> objects = ownedObjects(list);
        list.Clear();
        freeOwned(a, objects);
        return Value();
    });
    addOwningFree<rtl::TList>(c);
    c.addMethod(u"function IndexOf(Item: TObject): Integer", [](Args& a) { return Value::integer(self<rtl::TList>(a).IndexOf(refOf(a.args[0]))); });
    c.addMethod(u"function First: TObject", [](Args& a) { return objRef(self<rtl::TList>(a).First()); });
    c.addMethod(u"function Last: TObject", [](Args& a) { return objRef(self<rtl::TList>(a).Last()); });
    c.addMethod(u"procedure Exchange(Index1, Index2: Integer)", [](Args& a) { self<rtl::TList>(a).Exchange(n(a, 0), n(a, 1)); return Value(); });
    c.addMethod(u"procedure Move(CurIndex, NewIndex: Integer)", [](Args& a) { self<rtl::TList>(a).Move(n(a, 0), n(a, 1)); return Value(); });
    c.addMethod(u"procedure Pack", [](Args& a) { self<rtl::TList>(a).Pack(); return Value(); });
    prop(c, u"Count", u"Integer", [](void* i) { return Value::integer(self<rtl::TList>(i).Count()); },
         [](void* i, const Value& v) { self<rtl::TList>(i).SetCount(static_cast<int>(toInt(v))); });
    c.addDefaultProperty(u"Items", {u"Integer"}, u"TObject", [](Args& a) {
        auto& list = self<rtl::TList>(a);
        if (isSet(a)) {
            const rtl::ObjectRef old = list.Get(n(a, 0)), item = refOf(a.args[1]);
            list.Put(n(a, 0), item);
            freeOwned(a, {ownsObjects(a.instance) && old != item ? old : 0});
            return Value();
        }
        return objRef(list.Get(n(a, 0)));
    });

    ClassInfo& o = e.addClass(u"TObjectList", u"TList");
    o.addConstructor(u"constructor Create(AOwnsObjects: Boolean = True)", createOwning<rtl::TObjectList>);
    prop(o, u"OwnsObjects", u"Boolean", [](void* i) { return Value::boolean(self<rtl::TObjectList>(i).OwnsObjects); },
         [](void* i, const Value& v) { self<rtl::TObjectList>(i).OwnsObjects = toBool(v); });
}

void registerStrings(Engine& e)
{
    using S = rtl::TStrings;
    ClassInfo& c = e.addClass(u"TStrings", u"TObject");
    c.addMethod(u"function Add(const S: String): Integer", [](Args& a) { return Value::integer(self<S>(a).Add(s(a, 0))); });
    c.addMethod(u"function AddObject(const S: String; AObject: TObject): Integer",
                [](Args& a) { return Value::integer(self<S>(a).AddObject(s(a, 0), refOf(a.args[1]))); });
    c.addMethod(u"procedure Append(const S: String)", [](Args& a) { self<S>(a).Append(s(a, 0)); return Value(); });
    c.addMethod(u"procedure Insert(Index: Integer; const S: String)", [](Args& a) { self<S>(a).Insert(n(a, 0), s(a, 1)); return Value(); });
    c.addMethod(u"procedure InsertObject(Index: Integer; const S: String; AObject: TObject)",
                [](Args& a) { self<S>(a).InsertObject(n(a, 0), s(a, 1), refOf(a.args[2])); return Value(); });
    c.addMethod(u"procedure Delete(Index: Integer)", [](Args& a) {
        auto& lines = self<S>(a);
        const rtl::ObjectRef object = ownsObjects(a.instance) ? lines.GetObject(n(a, 0)) : 0;
        lines.Delete(n(a, 0));
        freeOwned(a, {object});
        return Value();
    });
    c.addMethod(u"procedure Clear", [](Args& a) {
        auto& lines = self<S>(a);
        const std::vector<rtl::ObjectRef> objects = ownedObjects(lines);
        lines.Clear();
        freeOwned(a, objects);
        return Value();
    });
    c.addMethod(u"function IndexOf(const S: String): Integer", [](Args& a) { return Value::integer(self<S>(a).IndexOf(s(a, 0))); });
    c.addMethod(u"function IndexOfName(const Name: String): Integer", [](Args& a) { return Value::integer(self<S>(a).IndexOfName(s(a, 0))); });
    c.addMethod(u"function IndexOfObject(AObject: TObject): Integer", [](Args& a) { return Value::integer(self<S>(a).IndexOfObject(refOf(a.args[0]))); });
    c.addMethod(u"procedure Exchange(Index1, Index2: Integer)", [](Args& a) { self<S>(a).Exchange(n(a, 0), n(a, 1)); return Value(); });
    c.addMethod(u"procedure Move(CurIndex, NewIndex: Integer)", [](Args& a) { self<S>(a).Move(n(a, 0), n(a, 1)); return Value(); });
    c.addMethod(u"procedure AddStrings(Strings: TStrings)", [](Args& a) { self<S>(a).AddStrings(argObject<S>(a, 0, u"TSTRINGS")); return Value(); });
    c.addMethod(u"procedure Assign(Source: TStrings)", [](Args& a) { self<S>(a).Assign(argObject<S>(a, 0, u"TSTRINGS")); return Value(); });
    c.addMethod(u"function Equals(Strings: TStrings): Boolean", [](Args& a) { return Value::boolean(self<S>(a).Equals(argObject<S>(a, 0, u"TSTRINGS"))); });
    c.addMethod(u"procedure BeginUpdate", [](Args& a) { self<S>(a).BeginUpdate(); return Value(); });
    c.addMethod(u"procedure EndUpdate", [](Args& a) { self<S>(a).EndUpdate(); return Value(); });
    c.addMethod(u"procedure LoadFromFile(const FileName: String)", [](Args& a) { self<S>(a).LoadFromFile(s(a, 0)); return Value(); });
    c.addMethod(u"procedure SaveToFile(const FileName: String)", [](Args& a) { self<S>(a).SaveToFile(s(a, 0)); return Value(); });
    c.addMethod(u"procedure LoadFromStream(Stream: TStream)", [](Args& a) { self<S>(a).LoadFromStream(argObject<rtl::TStream>(a, 0, u"TSTREAM")); return Value(); });
    c.addMethod(u"procedure SaveToStream(Stream: TStream)", [](Args& a) { self<S>(a).SaveToStream(argObject<rtl::TStream>(a, 0, u"TSTREAM")); return Value(); });
    prop(c, u"Count", u"Integer", [](void* i) { return Value::integer(self<S>(i).Count()); });
    prop(c, u"Text", u"String", [](void* i) { return Value::str(self<S>(i).Text()); },
         [](void* i, const Value& v) { self<S>(i).SetText(toStr(v)); });
    prop(c, u"CommaText", u"String", [](void* i) { return Value::str(self<S>(i).CommaText()); },
         [](void* i, const Value& v) { self<S>(i).SetCommaText(toStr(v)); });
    prop(c, u"DelimitedText", u"String", [](void* i) { return Value::str(self<S>(i).DelimitedText()); },
         [](void* i, const Value& v) { self<S>(i).SetDelimitedText(toStr(v)); });
    prop(c, u"Delimiter", u"Char", [](void* i) { return Value::chr(self<S>(i).Delimiter); },
         [](void* i, const Value& v) { self<S>(i).Delimiter = toChar(v); });
    prop(c, u"QuoteChar", u"Char", [](void* i) { return Value::chr(self<S>(i).QuoteChar); },
         [](void* i, const Value& v) { self<S>(i).QuoteChar = toChar(v); });
    prop(c, u"NameValueSeparator", u"Char", [](void* i) { return Value::chr(self<S>(i).NameValueSeparator); },
         [](void* i, const Value& v) { self<S>(i).NameValueSeparator = toChar(v); });
    prop(c, u"StrictDelimiter", u"Boolean", [](void* i) { return Value::boolean(self<S>(i).StrictDelimiter); },
         [](void* i, const Value& v) { self<S>(i).StrictDelimiter = toBool(v); });
    prop(c, u"LineBreak", u"String", [](void* i) { return Value::str(self<S>(i).LineBreak); },
         [](void* i, const Value& v) { self<S>(i).LineBreak = toStr(v); });
    c.addDefaultProperty(u"Strings", {u"Integer"}, u"String", [](Args& a) {
        if (isSet(a)) {
            self<S>(a).Put(n(a, 0), s(a, 1));
            return Value();
        }
        return Value::str(self<S>(a).Get(n(a, 0)));
    });
    c.addIndexProperty(u"Objects", {u"Integer"}, u"TObject", [](Args& a) {
        if (isSet(a)) {
            self<S>(a).PutObject(n(a, 0), refOf(a.args[1]));
            return Value();
        }
        return objRef(self<S>(a).GetObject(n(a, 0)));
    });
    c.addIndexProperty(u"Names", {u"Integer"}, u"String", [](Args& a) { return Value::str(self<S>(a).Names(n(a, 0))); });
    c.addIndexProperty(u"Values", {u"String"}, u"String", [](Args& a) {
        if (isSet(a)) {
            self<S>(a).SetValues(s(a, 0), s(a, 1));
            return Value();
        }
        return Value::str(self<S>(a).Values(s(a, 0)));
    });
    c.addIndexProperty(u"ValueFromIndex", {u"Integer"}, u"String", [](Args& a) {
        if (isSet(a)) {
            self<S>(a).SetValueFromIndex(n(a, 0), s(a, 1));
            return Value();
        }
        return Value::str(self<S>(a).ValueFromIndex(n(a, 0)));
    });

    using L = rtl::TStringList;
    ClassInfo& l = e.addClass(u"TStringList", u"TStrings");
    l.addConstructor(u"constructor Create(OwnsObjects: Boolean = False)", createOwning<L>);
    prop(l, u"OwnsObjects", u"Boolean", [](void* i) { return Value::boolean(self<L>(i).OwnsObjects); },
         [](void* i, const Value& v) { self<L>(i).OwnsObjects = toBool(v); });
    addOwningFree<L>(l);
    l.addMethod(u"procedure Sort", [](Args& a) { self<L>(a).Sort(); return Value(); });
    l.addMethod(u"function Find(const S: String; var Index: Integer): Boolean", [](Args& a) {
        int idx = 0;
        bool found = self<L>(a).Find(s(a, 0), idx);
        a.args[1] = Value::integer(idx);
        return Value::boolean(found);
    });
    prop(l, u"Sorted", u"Boolean", [](void* i) { return Value::boolean(self<L>(i).Sorted()); },
         [](void* i, const Value& v) { self<L>(i).SetSorted(toBool(v)); });
    prop(l, u"CaseSensitive", u"Boolean", [](void* i) { return Value::boolean(self<L>(i).CaseSensitive()); },
         [](void* i, const Value& v) { self<L>(i).SetCaseSensitive(toBool(v)); });
    prop(l, u"Duplicates", u"TDuplicates", [](void* i) { return Value::integer(self<L>(i).Duplicates); },
         [](void* i, const Value& v) {
             int64_t d = toInt(v);
             if (d < rtl::dupIgnore || d > rtl::dupError)
                 throw ScriptError("Invalid value for Duplicates", "ERangeError");
             self<L>(i).Duplicates = static_cast<rtl::TDuplicates>(d);
         });
}

void registerStreams(Engine& e)
{
    using St = rtl::TStream;
    ClassInfo& c = e.addClass(u"TStream", u"TObject");
    prop(c, u"Position", u"Int64", [](void* i) { return Value::integer(self<St>(i).Position()); },
         [](void* i, const Value& v) { self<St>(i).SetPosition(toInt(v)); });
    prop(c, u"Size", u"Int64", [](void* i) { return Value::integer(self<St>(i).Size()); },
         [](void* i, const Value& v) { self<St>(i).SetSize(toInt(v)); });
    c.addMethod(u"function Seek(Offset: Int64; Origin: Integer): Int64", [](Args& a) {
        int64_t o = toInt(a.args[1]);
        if (o < rtl::soBeginning || o > rtl::soEnd)
            throw ScriptError("Invalid seek origin", "EStreamError");
        return Value::integer(self<St>(a).Seek(toInt(a.args[0]), static_cast<rtl::TSeekOrigin>(o)));
    });
    c.addMethod(u"function CopyFrom(Source: TStream; Count: Int64): Int64",
                [](Args& a) { return Value::integer(self<St>(a).CopyFrom(argObject<St>(a, 0, u"TSTREAM"), toInt(a.args[1]))); });
    // Text in and out of a stream, as UTF-8 bytes.
    c.addMethod(u"procedure WriteString(const S: String)", [](Args& a) {
        std::string bytes = toUtf8(s(a, 0));
        self<St>(a).WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
        return Value();
    });
    c.addMethod(u"function ReadString(Count: Integer): String", [](Args& a) {
        int64_t count = toInt(a.args[0]);
        if (count < 0)
            throw ScriptError("Invalid count", "EStreamError");
        std::string bytes(static_cast<size_t>(std::min<int64_t>(count, self<St>(a).Size())), '\0');
        int64_t got = self<St>(a).Read(bytes.data(), static_cast<int64_t>(bytes.size()));
        bytes.resize(static_cast<size_t>(got));
        return Value::str(fromUtf8(bytes));
    });

    using M = rtl::TMemoryStream;
    ClassInfo& m = e.addClass(u"TMemoryStream", u"TStream");
    m.addConstructor(u"constructor Create", [](Args& a) { return create<M>(a); });
    m.addMethod(u"procedure Clear", [](Args& a) { self<M>(a).Clear(); return Value(); });
    m.addMethod(u"procedure LoadFromFile(const FileName: String)", [](Args& a) { self<M>(a).LoadFromFile(s(a, 0)); return Value(); });
    m.addMethod(u"procedure SaveToFile(const FileName: String)", [](Args& a) { self<M>(a).SaveToFile(s(a, 0)); return Value(); });
    m.addMethod(u"procedure LoadFromStream(Stream: TStream)", [](Args& a) { self<M>(a).LoadFromStream(argObject<St>(a, 0, u"TSTREAM")); return Value(); });
    m.addMethod(u"procedure SaveToStream(Stream: TStream)", [](Args& a) { self<M>(a).SaveToStream(argObject<St>(a, 0, u"TSTREAM")); return Value(); });

    using SS = rtl::TStringStream;
    ClassInfo& ss = e.addClass(u"TStringStream", u"TMemoryStream");
    ss.addConstructor(u"constructor Create(const AString: String = '')",
                      [](Args& a) { return create<SS>(a, a.argc > 0 ? s(a, 0) : std::u16string()); });
    prop(ss, u"DataString", u"String", [](void* i) { return Value::str(self<SS>(i).DataString()); });

    ClassInfo& f = e.addClass(u"TFileStream", u"TStream");
    f.addConstructor(u"constructor Create(const FileName: String; Mode: Integer)",
                     [](Args& a) { return create<rtl::TFileStream>(a, s(a, 0), static_cast<unsigned>(toInt(a.args[1]))); });
    prop(f, u"FileName", u"String", [](void* i) { return Value::str(self<rtl::TFileStream>(i).FileName()); });

    const std::pair<const char16_t*, int64_t> modes[] = {
        {u"fmCreate", rtl::fmCreate}, {u"fmOpenRead", rtl::fmOpenRead}, {u"fmOpenWrite", rtl::fmOpenWrite},
        {u"fmOpenReadWrite", rtl::fmOpenReadWrite}, {u"fmShareCompat", rtl::fmShareCompat},
        {u"fmShareExclusive", rtl::fmShareExclusive}, {u"fmShareDenyWrite", rtl::fmShareDenyWrite},
        {u"fmShareDenyRead", rtl::fmShareDenyRead}, {u"fmShareDenyNone", rtl::fmShareDenyNone}};
    for (auto& [name, v] : modes)
        e.addConst(name, u"Integer", Value::integer(v));
    e.addEnum(u"TSeekOrigin", u"soBeginning, soCurrent, soEnd");
}

void registerIniFiles(Engine& e)
{
    using I = rtl::TCustomIniFile;
    ClassInfo& c = e.addClass(u"TCustomIniFile", u"TObject");
    c.addMethod(u"function ReadString(const Section, Ident, Default: String): String",
                [](Args& a) { return Value::str(self<I>(a).ReadString(s(a, 0), s(a, 1), s(a, 2))); });
    c.addMethod(u"procedure WriteString(const Section, Ident, Value: String)",
                [](Args& a) { self<I>(a).WriteString(s(a, 0), s(a, 1), s(a, 2)); return Value(); });
    c.addMethod(u"function ReadInteger(const Section, Ident: String; Default: Integer): Integer",
                [](Args& a) { return Value::integer(self<I>(a).ReadInteger(s(a, 0), s(a, 1), n(a, 2))); });
    c.addMethod(u"procedure WriteInteger(const Section, Ident: String; Value: Integer)",
                [](Args& a) { self<I>(a).WriteInteger(s(a, 0), s(a, 1), n(a, 2)); return Value(); });
    c.addMethod(u"function ReadBool(const Section, Ident: String; Default: Boolean): Boolean",
                [](Args& a) { return Value::boolean(self<I>(a).ReadBool(s(a, 0), s(a, 1), toBool(a.args[2]))); });
    c.addMethod(u"procedure WriteBool(const Section, Ident: String; Value: Boolean)",
                [](Args& a) { self<I>(a).WriteBool(s(a, 0), s(a, 1), toBool(a.args[2])); return Value(); });
    c.addMethod(u"function ReadFloat(const Section, Ident: String; Default: Double): Double",
                [](Args& a) { return Value::real(self<I>(a).ReadFloat(s(a, 0), s(a, 1), toFloat(a.args[2]))); });
    c.addMethod(u"procedure WriteFloat(const Section, Ident: String; Value: Double)",
                [](Args& a) { self<I>(a).WriteFloat(s(a, 0), s(a, 1), toFloat(a.args[2])); return Value(); });
    c.addMethod(u"function ReadDate(const Section, Ident: String; Default: TDateTime): TDateTime",
                [](Args& a) { return Value::date(self<I>(a).ReadDate(s(a, 0), s(a, 1), toFloat(a.args[2]))); });
    c.addMethod(u"procedure WriteDate(const Section, Ident: String; Value: TDateTime)",
                [](Args& a) { self<I>(a).WriteDate(s(a, 0), s(a, 1), toFloat(a.args[2])); return Value(); });
    c.addMethod(u"function ReadDateTime(const Section, Ident: String; Default: TDateTime): TDateTime",
                [](Args& a) { return Value::date(self<I>(a).ReadDateTime(s(a, 0), s(a, 1), toFloat(a.args[2]))); });
    c.addMethod(u"procedure WriteDateTime(const Section, Ident: String; Value: TDateTime)",
                [](Args& a) { self<I>(a).WriteDateTime(s(a, 0), s(a, 1), toFloat(a.args[2])); return Value(); });
    c.addMethod(u"procedure ReadSection(const Section: String; Strings: TStrings)",
                [](Args& a) { self<I>(a).ReadSection(s(a, 0), argObject<rtl::TStrings>(a, 1, u"TSTRINGS")); return Value(); });
    c.addMethod(u"procedure ReadSections(Strings: TStrings)",
                [](Args& a) { self<I>(a).ReadSections(argObject<rtl::TStrings>(a, 0, u"TSTRINGS")); return Value(); });
    c.addMethod(u"procedure ReadSectionValues(const Section: String; Strings: TStrings)",
                [](Args& a) { self<I>(a).ReadSectionValues(s(a, 0), argObject<rtl::TStrings>(a, 1, u"TSTRINGS")); return Value(); });
    c.addMethod(u"function SectionExists(const Section: String): Boolean",
                [](Args& a) { return Value::boolean(self<I>(a).SectionExists(s(a, 0))); });
    c.addMethod(u"function ValueExists(const Section, Ident: String): Boolean",
                [](Args& a) { return Value::boolean(self<I>(a).ValueExists(s(a, 0), s(a, 1))); });
    c.addMethod(u"procedure EraseSection(const Section: String)", [](Args& a) { self<I>(a).EraseSection(s(a, 0)); return Value(); });
    c.addMethod(u"procedure DeleteKey(const Section, Ident: String)", [](Args& a) { self<I>(a).DeleteKey(s(a, 0), s(a, 1)); return Value(); });
    c.addMethod(u"procedure UpdateFile", [](Args& a) { self<I>(a).UpdateFile(); return Value(); });
    prop(c, u"FileName", u"String", [](void* i) { return Value::str(self<I>(i).FileName()); });

    ClassInfo& m = e.addClass(u"TMemIniFile", u"TCustomIniFile");
    m.addConstructor(u"constructor Create(const FileName: String)", [](Args& a) { return create<rtl::TMemIniFile>(a, s(a, 0)); });
    m.addMethod(u"procedure Clear", [](Args& a) { self<rtl::TMemIniFile>(a).Clear(); return Value(); });
    m.addMethod(u"procedure GetStrings(List: TStrings)",
                [](Args& a) { self<rtl::TMemIniFile>(a).GetStrings(argObject<rtl::TStrings>(a, 0, u"TSTRINGS")); return Value(); });
    m.addMethod(u"procedure SetStrings(List: TStrings)",
                [](Args& a) { self<rtl::TMemIniFile>(a).SetStrings(argObject<rtl::TStrings>(a, 0, u"TSTRINGS")); return Value(); });

    ClassInfo& f = e.addClass(u"TIniFile", u"TCustomIniFile");
    f.addConstructor(u"constructor Create(const FileName: String)", [](Args& a) { return create<rtl::TIniFile>(a, s(a, 0)); });
}

} // namespace

void registerRtlClasses(Engine& e)
{
    ClassInfo& obj = *const_cast<ClassInfo*>(e.findClass(u"TObject"));
    obj.addConstructor(u"constructor Create", [](Args& a) { return create<rtl::TObject>(a); });
    // a class that does not override ToString gives its name
    obj.addMethod(u"function ToString: String", [](Args& a) { return Value::str(a.cls ? a.cls->name : u"TObject"); });
    e.addEnum(u"TDuplicates", u"dupIgnore, dupAccept, dupError");
    registerList(e);
    registerStrings(e);
    registerStreams(e);
    registerIniFiles(e);
}

} // namespace pascal
