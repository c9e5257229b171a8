#include "platform/pascal/Registry.h"

#include "platform/pascal/Parser.h"

#include <algorithm>

namespace pascal {

namespace {

// Default values in host declarations are literals: numbers, strings, True/False, nil.
Value literal(const Expr& e)
{
    switch (e.kind) {
    case EK::Int: return Value::integer(e.ival);
    case EK::Real: return Value::real(e.fval);
    case EK::Str: return Value::str(e.text);
    case EK::Nil: return Value::object(0);
    case EK::Name:
        if (e.key == u"TRUE") return Value::boolean(true);
        if (e.key == u"FALSE") return Value::boolean(false);
        if (e.key == u"NULL") return Value::null();
        break;
    default: break;
    }
    throw CompileError{"Default value must be a literal", e.pos};
}

std::u16string typeText(const TypeNode* t, bool openArray)
{
    if (!t) return {};
    std::u16string name = t->kind == TK::Named ? t->name : u"Variant";
    return openArray ? u"array of " + name : name;
}

} // namespace

int Signature::minArgs() const
{
    int n = 0;
    for (auto& p : params)
        if (!p.hasDefault) ++n;
    return n;
}

Signature parseSignature(const std::u16string& decl)
{
    auto r = parseHeading(decl);
    Signature s;
    s.declaration = decl;
    s.name = r->name;
    s.isFunction = r->isFunction;
    s.resultType = typeText(r->result.get(), false);
    for (auto& pd : r->params) {
        for (auto& n : pd.names) {
            ParamSig p;
            p.name = n;
            p.byRef = pd.mode == ParamMode::Var || pd.mode == ParamMode::Out;
            p.typeName = typeText(pd.type.get(), pd.openArray);
            if (pd.defaultValue) {
                p.hasDefault = true;
                p.defaultValue = literal(*pd.defaultValue);
            }
            s.params.push_back(std::move(p));
        }
    }
    return s;
}

ClassInfo& ClassInfo::addConstructor(const std::u16string& decl, CallHandler h)
{
    Signature s = parseSignature(decl);
    std::u16string k = upper(s.name);
    constructors[k] = MethodInfo{std::move(s), std::move(h)};
    return *this;
}

ClassInfo& ClassInfo::addMethod(const std::u16string& decl, CallHandler h)
{
    Signature s = parseSignature(decl);
    std::u16string k = upper(s.name);
    methods[k] = MethodInfo{std::move(s), std::move(h)};
    return *this;
}

ClassInfo& ClassInfo::addProperty(const std::u16string& n, const std::u16string& type, PropGetter get, PropSetter set)
{
    properties[upper(n)] = PropertyInfo{n, type, std::move(get), std::move(set)};
    return *this;
}

ClassInfo& ClassInfo::addIndexProperty(const std::u16string& n, std::vector<std::u16string> indexTypes,
                                       const std::u16string& type, CallHandler h)
{
    indexProperties[upper(n)] = IndexPropertyInfo{n, std::move(indexTypes), type, std::move(h)};
    return *this;
}

ClassInfo& ClassInfo::addDefaultProperty(const std::u16string& n, std::vector<std::u16string> indexTypes,
                                         const std::u16string& type, CallHandler h)
{
    addIndexProperty(n, std::move(indexTypes), type, std::move(h));
    defaultProperty = upper(n);
    return *this;
}

ClassInfo& ClassInfo::addEvent(const std::u16string& n, EventBinder binder)
{
    events[upper(n)] = std::move(binder);
    eventNames[upper(n)] = n;
    return *this;
}

bool ClassInfo::inheritsFrom(const std::u16string& upperName) const
{
    if (upperName == u"TOBJECT")
        return true;
    for (const ClassInfo* c = this; c; c = c->ancestor)
        if (c->key == upperName)
            return true;
    return false;
}

template <class Map>
static auto findIn(const ClassInfo* c, Map ClassInfo::*member, const std::u16string& key)
    -> const typename Map::mapped_type*
{
    for (; c; c = c->ancestor) {
        auto it = (c->*member).find(key);
        if (it != (c->*member).end())
            return &it->second;
    }
    return nullptr;
}

const MethodInfo* ClassInfo::findMethod(const std::u16string& k) const { return findIn(this, &ClassInfo::methods, k); }
const MethodInfo* ClassInfo::findConstructor(const std::u16string& k) const { return findIn(this, &ClassInfo::constructors, k); }
const PropertyInfo* ClassInfo::findProperty(const std::u16string& k) const { return findIn(this, &ClassInfo::properties, k); }
const IndexPropertyInfo* ClassInfo::findIndexProperty(const std::u16string& k) const { return findIn(this, &ClassInfo::indexProperties, k); }
const EventBinder* ClassInfo::findEvent(const std::u16string& k) const { return findIn(this, &ClassInfo::events, k); }

const IndexPropertyInfo* ClassInfo::findDefaultProperty() const
{
    for (const ClassInfo* c = this; c; c = c->ancestor)
        if (!c->defaultProperty.empty())
            return c->findIndexProperty(c->defaultProperty);
    return nullptr;
}

bool ClassInfo::hasMember(const std::u16string& k) const
{
    return findMethod(k) || findProperty(k) || findIndexProperty(k) || findEvent(k) || findConstructor(k)
        || k == u"CLASSNAME" || k == u"FREE" || k == u"DESTROY";
}

bool ClassInfo::keepsState() const
{
    if (inheritsFrom(u"EXCEPTION"))
        return false;
    // a constructor of its own below the roots makes the object
    for (const ClassInfo* c = this; c && c->key != u"TOBJECT" && c->key != u"TPERSISTENT"; c = c->ancestor)
        if (c->constructors.count(u"CREATE"))
            return true;
    return false;
}

// ---- handles ------------------------------------------------------------------

namespace {
constexpr uint32_t kIndexBits = 20;
constexpr uint32_t kIndexMask = (1u << kIndexBits) - 1;
constexpr uint32_t kGenMask = (1u << (32 - kIndexBits)) - 1;
} // namespace

uint32_t HandleTable::add(void* inst, const ClassInfo* cls, std::shared_ptr<void> owned)
{
    if (!inst)
        return 0;
    if (!owned) {
        // the same object registered again keeps its handle; the newest class wins
        auto it = byInstance.find(inst);
        if (it != byInstance.end()) {
            entries[it->second & kIndexMask].cls = cls;
            return it->second;
        }
    }
    uint32_t idx;
    if (!freeList.empty()) {
        idx = freeList.back();
        freeList.pop_back();
    } else {
        if (entries.size() > kIndexMask)
            throw std::runtime_error("Too many objects");
        idx = static_cast<uint32_t>(entries.size());
        entries.emplace_back();
    }
    Entry& e = entries[idx];
    e.instance = inst;
    e.cls = cls;
    e.owned = std::move(owned);
    e.used = true;
    uint32_t h = idx | (e.gen << kIndexBits);
    byInstance[inst] = h;
    ++live;
    return h;
}

const HandleTable::Entry* HandleTable::entry(uint32_t h) const
{
    uint32_t idx = h & kIndexMask;
    if (idx == 0 || idx >= entries.size())
        return nullptr;
    const Entry& e = entries[idx];
    if (!e.used || e.gen != (h >> kIndexBits))
        return nullptr;
    return &e;
}

void HandleTable::remove(uint32_t h)
{
    if (!entry(h))
        return;
    uint32_t idx = h & kIndexMask;
    Entry& e = entries[idx];
    auto it = byInstance.find(e.instance);
    if (it != byInstance.end() && it->second == h)
        byInstance.erase(it);
    std::shared_ptr<void> owned = std::move(e.owned);
    e.instance = nullptr;
    e.cls = nullptr;
    e.used = false;
    e.gen = (e.gen + 1) & kGenMask;
    if (e.gen == 0)
        e.gen = 1;
    freeList.push_back(idx);
    --live;
}

void* HandleTable::instance(uint32_t h) const
{
    const Entry* e = entry(h);
    return e ? e->instance : nullptr;
}

const ClassInfo* HandleTable::classOf(uint32_t h) const
{
    const Entry* e = entry(h);
    return e ? e->cls : nullptr;
}

void HandleTable::removeClasses(const std::vector<const ClassInfo*>& classes)
{
    for (size_t i = 1; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        if (e.used && std::find(classes.begin(), classes.end(), e.cls) != classes.end())
            remove(static_cast<uint32_t>(i) | (e.gen << kIndexBits));
    }
}

void* HandleTable::owner(uint32_t h) const
{
    const Entry* e = entry(h);
    return !e ? nullptr : e->owned ? e->owned.get() : e->instance;
}

std::shared_ptr<void> HandleTable::adopt(uint32_t h, const ClassInfo* cls, std::shared_ptr<void> owned)
{
    if (!entry(h))
        return nullptr;
    Entry& e = entries[h & kIndexMask];
    e.cls = cls;
    std::swap(e.owned, owned);
    return owned;
}

void HandleTable::rebind(uint32_t h, void* inst)
{
    if (!entry(h) || !inst)
        return;
    Entry& e = entries[h & kIndexMask];
    auto it = byInstance.find(e.instance);
    if (it != byInstance.end() && it->second == h)
        byInstance.erase(it);
    e.instance = inst;
    byInstance[inst] = h;
}

uint32_t HandleTable::find(const void* inst) const
{
    auto it = byInstance.find(inst);
    return it == byInstance.end() ? 0 : it->second;
}

} // namespace pascal
