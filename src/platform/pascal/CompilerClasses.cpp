// Classes declared in the script: their layout, methods, virtual slots and
// properties, and the code that reaches their members.
#include "platform/pascal/CompilerImpl.h"

namespace pascal::detail {

namespace {

bool isExceptionBase(const ClassInfo* c)
{
    return c && c->inheritsFrom(u"EXCEPTION");
}

// Host classes whose objects need nothing from the host beyond what every
// script object has.
bool plainHostBase(const ClassInfo* c)
{
    return !c || c->key == u"TOBJECT" || c->key == u"TPERSISTENT" || isExceptionBase(c);
}

} // namespace

int32_t Compiler::scriptClassOf(int32_t type) const
{
    auto it = classByType.find(type);
    return it == classByType.end() ? -1 : it->second;
}

bool Compiler::isRecordSelf(int32_t ci) const
{
    return kind(classSyms[static_cast<size_t>(ci)].type) == TypeKind::Record;
}

int32_t Compiler::declareClass(TypeNode& n, const std::u16string& name)
{
    ClassDecl& d = *n.cls;
    std::u16string key = upper(name);
    if (d.isRecord)
        return declareRecord(n, name);
    int32_t ci = -1;
    auto& syms = scopes.back().syms;
    auto it = syms.find(key);
    if (it != syms.end() && it->second.kind == Sym::Type) {
        ci = scriptClassOf(it->second.type);
        if (ci < 0 || classSyms[static_cast<size_t>(ci)].complete || d.forward)
            fail("Duplicate identifier '" + u8(name) + "'", n.pos);
    } else {
        TypeDesc t;
        t.kind = TypeKind::Object;
        t.name = name;
        int32_t type = addType(t);
        ClassSym cs;
        cs.type = type;
        cs.desc = static_cast<int32_t>(P.classes.size());
        ClassDesc desc;
        desc.name = name;
        P.classes.push_back(desc);
        ci = static_cast<int32_t>(classSyms.size());
        classSyms.push_back(cs);
        classByType[type] = ci;
        Sym s;
        s.kind = Sym::Type;
        s.type = type;
        declare(key, s, n.pos);
    }
    if (d.forward)
        return classSyms[static_cast<size_t>(ci)].type;

    ClassSym& cs = classSyms[static_cast<size_t>(ci)];
    ClassDesc& desc = P.classes[static_cast<size_t>(cs.desc)];
    std::u16string parentKey = d.parent.empty() ? u"TOBJECT" : upper(d.parent);
    auto pt = namedType(parentKey);
    int32_t pi = pt ? scriptClassOf(*pt) : -1;
    if (pi == ci)
        fail("Class '" + u8(name) + "' cannot derive from itself", n.pos);
    if (pi >= 0) {
        const ClassSym& parent = classSyms[static_cast<size_t>(pi)];
        if (!parent.complete)
            fail("Type '" + u8(d.parent) + "' is not yet completely defined", n.pos);
        const ClassDesc& pd = P.classes[static_cast<size_t>(parent.desc)];
        cs.parent = pi;
        cs.host = parent.host;
        cs.fields = parent.fields;
        desc.parent = parent.desc;
        desc.hostBase = pd.hostBase;
        desc.fieldNames = pd.fieldNames;
        desc.fieldTypes = pd.fieldTypes;
        desc.vtable = pd.vtable;
        desc.vnames = pd.vnames;
    } else {
        const ClassInfo* h = E.findClass(parentKey);
        // roots that add nothing a script can see, when the host has not registered them
        bool plainRoot = parentKey == u"TOBJECT" || parentKey == u"TPERSISTENT" || parentKey == u"TINTERFACEDOBJECT";
        if (!h && !plainRoot)
            fail("Unknown class '" + u8(d.parent) + "'", n.pos);
        // a host class with state of its own is carried by each object; visual
        // controls need a form to live on and stay the host's
        if (!plainHostBase(h) && (!h->keepsState() || h->inheritsFrom(u"TCONTROL")))
            fail("A script class cannot derive from '" + u8(h->name) + "'", n.pos);
        cs.host = h;
        desc.hostBase = h ? h->key : u"TOBJECT";
    }
    cs.complete = true;
    classMembers(cs, d, F ? F->depth : 0);
    return cs.type;
}

// A record with methods: a record type whose methods get the record as Self.
int32_t Compiler::declareRecord(TypeNode& n, const std::u16string& name)
{
    ClassDecl& d = *n.cls;
    n.fields = std::move(d.fields);
    int32_t type = resolveType(n, name);
    ClassSym cs;
    cs.type = type;
    cs.desc = static_cast<int32_t>(P.classes.size());
    cs.complete = true;
    ClassDesc desc;
    desc.name = name;
    desc.hostBase = u"TOBJECT";
    P.classes.push_back(desc);
    const TypeDesc& t = P.types[static_cast<size_t>(type)];
    for (size_t f = 0; f < t.fieldNames.size(); ++f)
        cs.fields[upper(t.fieldNames[f])] = {static_cast<int32_t>(f), t.fieldTypes[f]};
    int32_t ci = static_cast<int32_t>(classSyms.size());
    classSyms.push_back(cs);
    classByType[type] = ci;
    Sym s;
    s.kind = Sym::Type;
    s.type = type;
    declare(upper(name), s, n.pos);
    classMembers(classSyms[static_cast<size_t>(ci)], d, F ? F->depth : 0);
    return type;
}

void Compiler::classMembers(ClassSym& cs, ClassDecl& d, int32_t level)
{
    // `cs` stays valid: members declare no classes
    for (auto& f : d.fields) {
        int32_t t = resolveType(*f.type);
        for (auto& n : f.names) {
            std::u16string key = upper(n);
            if (cs.fields.count(key))
                fail("Duplicate identifier '" + u8(n) + "'", f.type->pos);
            ClassDesc& desc = P.classes[static_cast<size_t>(cs.desc)];
            cs.fields[key] = {static_cast<int32_t>(desc.fieldNames.size()), t};
            desc.fieldNames.push_back(key);
            desc.fieldTypes.push_back(t);
        }
    }
    for (auto& f : d.classVars) {
        int32_t t = resolveType(*f.type);
        for (auto& n : f.names) {
            Sym s;
            s.kind = Sym::Var;
            s.type = t;
            s.slot = ~P.globalCount;
            P.globalCount++;
            P.globalNames.push_back(upper(P.classes[static_cast<size_t>(cs.desc)].name + u"." + n));
            P.globalTypes.push_back(t);
            cs.classVars[upper(n)] = s;
        }
    }
    for (auto& m : d.methods) {
        curPos = m->pos;
        MethodSym ms;
        ms.decl = m.get();
        std::u16string key = upper(m->name);
        auto rs = makeRoutineSym(*m, level, cs.type);
        if (m->isAbstract) {
            // no body and no routine: calling it is a run-time error
            P.routines.pop_back();
            rs->index = -1;
            rs->defined = true;
        }
        ms.routineSym = static_cast<int32_t>(routineSyms.size());
        int32_t routine = rs->index;
        routineSyms.push_back(std::move(rs));
        ClassDesc& desc = P.classes[static_cast<size_t>(cs.desc)];
        int32_t slot = -1;
        for (size_t i = desc.vnames.size(); i-- > 0 && slot < 0 && m->isOverride;)
            if (upper(desc.vnames[i]) == key)
                slot = static_cast<int32_t>(i);
        // TObject's virtual methods and the host's own methods are overridden by a first slot
        bool hostVirtual = key == u"DESTROY" || key == u"EQUALS" || key == u"GETHASHCODE"
            || (cs.host && cs.host->hasMember(key));
        if (m->isOverride && slot < 0 && !hostVirtual)
            fail("Method '" + u8(m->name) + "' not found in base class", m->pos);
        if (slot >= 0) {
            ms.vslot = slot;
            desc.vtable[static_cast<size_t>(slot)] = routine;
        } else if (m->isVirtual || m->isAbstract || m->isOverride) {
            ms.vslot = static_cast<int32_t>(desc.vtable.size());
            desc.vtable.push_back(routine);
            desc.vnames.push_back(m->name);
        }
        if (routine >= 0)
            desc.methods.emplace_back(key, routine);
        cs.methods[key].push_back(ms);
    }
    int32_t ci = scriptClassOf(cs.type);
    for (auto& pd : d.properties) {
        curPos = pd.pos;
        PropSym ps;
        ps.type = pd.type ? resolveType(*pd.type) : tVariant;
        for (auto& ip : pd.indexParams) {
            int32_t t = resolveType(*ip.type);
            for (auto& n : ip.names) {
                ParamInfo pi;
                pi.key = upper(n);
                pi.type = t;
                ps.index.push_back(pi);
            }
        }
        ps.read = upper(pd.readName);
        ps.write = upper(pd.writeName);
        for (auto* access : {&ps.read, &ps.write}) {
            if (access->empty()) continue;
            Member m = findMember(ci, *access);
            if (m.kind != Member::Field && m.kind != Member::Method)
                fail("Undeclared identifier: '" + u8(*access) + "'", pd.pos);
        }
        if (pd.indexValue) {
            ps.hasIndexValue = true;
            ps.indexValue = constValue(*pd.indexValue);
        }
        std::u16string key = upper(pd.name);
        if (pd.isDefault)
            cs.defaultProp = key;
        cs.props[key] = std::move(ps);
    }
}

MethodSym* Compiler::findMethodSym(const std::u16string& owner, RoutineDecl& r)
{
    auto t = namedType(upper(owner));
    int32_t ci = t ? scriptClassOf(*t) : -1;
    if (ci < 0)
        return nullptr;
    auto it = classSyms[static_cast<size_t>(ci)].methods.find(upper(r.name));
    if (it == classSyms[static_cast<size_t>(ci)].methods.end())
        fail("Method '" + u8(r.name) + "' is not declared in class '" + u8(owner) + "'", r.pos);
    auto& list = it->second;
    if (list.size() == 1)
        return &list[0];
    // overloads: the declaration with the same parameters
    size_t given = 0;
    for (auto& pd : r.params)
        given += pd.names.size();
    for (auto& ms : list) {
        RoutineSym& rs = *routineSyms[static_cast<size_t>(ms.routineSym)];
        if (rs.params.size() == given + 1 && (rs.decl == ms.decl || rs.decl == &r))
            return &ms;
    }
    fail("No declaration of '" + u8(r.name) + "' matches these parameters", r.pos);
}

bool Compiler::methodBodyHeading(RoutineDecl& r, int32_t)
{
    MethodSym* ms = findMethodSym(r.owner, r);
    if (!ms)
        fail("Unknown class '" + u8(r.owner) + "'", r.pos);
    if (ms->decl->isAbstract)
        fail("Abstract method '" + u8(r.owner) + "." + u8(r.name) + "' cannot have a body", r.pos);
    RoutineSym& rs = *routineSyms[static_cast<size_t>(ms->routineSym)];
    if (rs.decl != ms->decl)
        fail("Duplicate identifier '" + u8(r.owner) + "." + u8(r.name) + "'", r.pos);
    r.kind = ms->decl->kind;
    r.isClassMethod = ms->decl->isClassMethod;
    rs.decl = &r;
    return true;
}

void Compiler::methodBody(RoutineDecl& r, int32_t level)
{
    MethodSym* ms = findMethodSym(r.owner, r);
    auto t = namedType(upper(r.owner));
    if (!ms || !t || ms->routineSym < 0)
        return;  // its heading failed and was listed
    RoutineSym& rs = *routineSyms[static_cast<size_t>(ms->routineSym)];
    if (rs.decl != &r)
        return;
    compileBody(rs, level, *t);
}

Member Compiler::findMember(int32_t ci, const std::u16string& key) const
{
    Member m;
    const ClassSym& cs = classSyms[static_cast<size_t>(ci)];
    if (auto f = cs.fields.find(key); f != cs.fields.end()) {
        m.kind = Member::Field;
        m.owner = ci;
        m.field = f->second.first;
        m.type = f->second.second;
        return m;
    }
    for (int32_t c = ci; c >= 0; c = classSyms[static_cast<size_t>(c)].parent) {
        const ClassSym& k = classSyms[static_cast<size_t>(c)];
        m.owner = c;
        if (auto it = k.methods.find(key); it != k.methods.end()) {
            m.kind = Member::Method;
            m.methods = &it->second;
            return m;
        }
        if (auto it = k.props.find(key); it != k.props.end()) {
            m.kind = Member::Prop;
            m.prop = &it->second;
            m.type = it->second.type;
            return m;
        }
        if (auto it = k.classVars.find(key); it != k.classVars.end()) {
            m.kind = Member::ClassVar;
            m.var = &it->second;
            m.type = it->second.type;
            return m;
        }
    }
    m.owner = ci;
    if (cs.host && cs.host->hasMember(key))
        m.kind = Member::Host;
    return m;
}

const MethodSym* Compiler::pickMethod(const std::vector<MethodSym>& ms, size_t argc, SourcePos pos,
                                      const std::vector<Expr*>* args)
{
    if (ms.size() > 1 && args) {
        const MethodSym* best = nullptr;
        int bestScore = -1;
        for (auto& m : ms) {
            int score = overloadScore(*routineSyms[static_cast<size_t>(m.routineSym)], 1, *args);
            if (score > bestScore) {
                bestScore = score;
                best = &m;
            }
        }
        if (best)
            return best;
    }
    for (auto& m : ms) {
        const RoutineSym& rs = *routineSyms[static_cast<size_t>(m.routineSym)];
        size_t minArgs = 0;
        for (size_t i = 1; i < rs.params.size(); ++i)
            if (!rs.params[i].hasDefault) ++minArgs;
        if (argc >= minArgs && argc + 1 <= rs.params.size())
            return &m;
    }
    fail(ms.size() > 1 ? "There is no overloaded version that can be called with these arguments"
                       : (argc > routineSyms[static_cast<size_t>(ms[0].routineSym)]->params.size() - 1
                              ? "Too many actual parameters" : "Not enough actual parameters"),
         pos);
}

Operand Compiler::callMethodSym(const MethodSym& m, int32_t selfReg, Expr& member, const std::vector<Expr*>& args,
                                int32_t want, bool staticCall)
{
    RoutineSym& rs = *routineSyms[static_cast<size_t>(m.routineSym)];
    int32_t vslot = staticCall ? -1 : m.vslot;
    if (vslot < 0 && rs.index < 0)
        fail("Abstract method '" + u8(m.decl->name) + "' cannot be called here", member.pos);
    if (m.decl->isClassMethod && kind(rs.params[0].type) != TypeKind::Object) {
        // a class method's Self is its class; it is not read from an object
        int32_t r = temp();
        emit(Op::LOADI, r, 0);
        selfReg = r;
        vslot = -1;
    }
    return scriptCall(rs, member, args, want, false, selfReg, vslot);
}

Operand Compiler::scriptMemberGet(const WithEntry& w, Expr& e, int32_t want)
{
    int32_t ci = scriptClassOf(w.type);
    Member m = findMember(ci, e.key);
    switch (m.kind) {
    case Member::Field: {
        int32_t r = want != kNoWant ? want : temp();
        curPos = e.pos;
        emit(kind(w.type) == TypeKind::Record ? Op::GETFLD : Op::GETOF, r, w.reg, m.field);
        return Operand{r, m.type};
    }
    case Member::Method: return scriptMethodCall(Operand{w.reg, w.type}, e, {}, want);
    case Member::Prop: return propertyGet(w.reg, m, e, {}, want);
    case Member::ClassVar: return result(m.var->slot, m.var->type, want);
    case Member::Host: break;
    case Member::None:
        if (e.key == u"FREE" || e.key == u"DESTROY")
            return scriptMethodCall(Operand{w.reg, w.type}, e, {}, want);
        if (auto r = objectClassMember(Operand{w.reg, w.type}, e, {}, want))
            return *r;
        if (e.key != u"CLASSNAME")
            fail("Undeclared identifier: '" + u8(e.text) + "'", e.pos);
        break;
    }
    const ClassSym& cs = classSyms[static_cast<size_t>(ci)];
    int32_t r = want != kNoWant ? want : temp();
    curPos = e.pos;
    emit(Op::GETPROP, r, w.reg, nameIndex(e.key));
    return Operand{r, e.key == u"CLASSNAME" ? tString : memberType(cs.host, e.key)};
}

void Compiler::scriptMemberStore(const WithEntry& w, const std::u16string& key, const std::u16string& text, Operand v)
{
    Member m = findMember(scriptClassOf(w.type), key);
    switch (m.kind) {
    case Member::Field: {
        Operand c = coerce(v, m.type);
        if (!isScalar(m.type)) {
            int32_t t = temp();
            emit(Op::COPY, t, c.reg);
            c.reg = t;
        }
        emit(kind(w.type) == TypeKind::Record ? Op::SETFLD : Op::SETOF, w.reg, m.field, c.reg);
        return;
    }
    case Member::Prop: propertySet(w.reg, m, {}, v, curPos); return;
    case Member::ClassVar: storeReg(m.var->slot, m.var->type, v); return;
    case Member::Host: emit(Op::SETPROP, w.reg, nameIndex(key), v.reg); return;
    case Member::Method: fail("Left side cannot be assigned to", curPos);
    case Member::None: break;
    }
    fail("Undeclared identifier: '" + u8(text) + "'", curPos);
}

Operand Compiler::scriptMethodCall(Operand obj, Expr& member, const std::vector<Expr*>& args, int32_t want,
                                   bool isInherited)
{
    int32_t ci = scriptClassOf(obj.type);
    Member m = findMember(ci, member.key);
    if (member.key == u"FREE" || (member.key == u"DESTROY" && m.kind != Member::Method)) {
        // Free runs the destructor, then the handle dies; inherited Free/Destroy of TObject do nothing
        if (!isInherited)
            freeObject(obj, member.pos);
        return Operand{obj.reg, tVariant};
    }
    switch (m.kind) {
    case Member::Method: {
        const MethodSym* ms = pickMethod(*m.methods, args.size(), member.pos, &args);
        if (ms->decl->kind == RoutineDecl::Destructor && !isInherited) {
            freeObject(obj, member.pos);
            return Operand{obj.reg, tVariant};
        }
        return callMethodSym(*ms, obj.reg, member, args, want, isInherited);
    }
    case Member::Field: case Member::Prop: case Member::ClassVar:
        if (procSigs.count(m.type))
            return procCall(scriptMemberGet(WithEntry{obj.reg, obj.type}, member, kNoWant), member, args, want, false);
        if (!args.empty())
            fail("Not a procedure or function: '" + u8(member.text) + "'", member.pos);
        return scriptMemberGet(WithEntry{obj.reg, obj.type}, member, want);
    case Member::Host: break;
    case Member::None:
        if (auto r = objectClassMember(obj, member, args, want))
            return *r;
        if (member.key != u"CLASSNAME")
            fail("Undeclared identifier: '" + u8(member.text) + "'", member.pos);
        break;
    }
    const ClassSym& cs = classSyms[static_cast<size_t>(ci)];
    return methodCall(Operand{obj.reg, cs.host ? classType(cs.host) : tObject}, member, args, want);
}

void Compiler::freeObject(Operand obj, SourcePos pos)
{
    curPos = pos;
    int32_t skip = emit(Op::JNIL, obj.reg, 0);
    int32_t ci = scriptClassOf(obj.type);
    if (ci >= 0) {
        Member m = findMember(ci, u"DESTROY");
        if (m.kind == Member::Method) {
            int32_t mark = F->top;
            Expr call;
            call.kind = EK::Name;
            call.pos = pos;
            call.key = call.text = u"DESTROY";
            callMethodSym(*pickMethod(*m.methods, 0, pos), obj.reg, call, {}, kNoWant, false);
            F->top = mark;
        }
        curPos = pos;
        emit(Op::RELOBJ, obj.reg);
    } else {
        // a host object, or one only known at run time: it frees itself
        int32_t base = temps(2);
        emit(Op::MOVE, base + 1, obj.reg);
        emit(Op::CALLM, base, nameIndex(u"FREE"), 0);
    }
    patch(skip, here());
}

Operand Compiler::propertyGet(int32_t selfReg, const Member& m, Expr& at, const std::vector<Expr*>& index, int32_t want)
{
    const PropSym& p = *m.prop;
    if (p.read.empty())
        fail("Property '" + u8(at.text) + "' is write-only", at.pos);
    if (index.size() != p.index.size())
        fail(p.index.empty() ? "Property '" + u8(at.text) + "' has no index" : "Wrong number of indexes for '" + u8(at.text) + "'",
             at.pos);
    Member r = findMember(m.owner, p.read);
    if (r.kind == Member::Field) {
        int32_t reg = want != kNoWant ? want : temp();
        curPos = at.pos;
        emit(isRecordSelf(m.owner) ? Op::GETFLD : Op::GETOF, reg, selfReg, r.field);
        return Operand{reg, r.type};
    }
    std::vector<Expr*> args(index);
    Expr indexExpr;
    if (p.hasIndexValue) {
        indexExpr.kind = EK::Int;
        indexExpr.pos = at.pos;
        indexExpr.ival = toInt(p.indexValue);
        args.push_back(&indexExpr);
    }
    Operand v = callMethodSym(*pickMethod(*r.methods, args.size(), at.pos, &args), selfReg, at, args, want, false);
    return Operand{v.reg, p.type};
}

void Compiler::propertySet(int32_t selfReg, const Member& m, const std::vector<Expr*>& index, Operand v, SourcePos pos)
{
    const PropSym& p = *m.prop;
    if (p.write.empty())
        fail("Cannot assign to a read-only property", pos);
    if (index.size() != p.index.size())
        fail("Wrong number of indexes", pos);
    Member w = findMember(m.owner, p.write);
    if (w.kind == Member::Field) {
        Operand c = coerce(v, w.type);
        emit(isRecordSelf(m.owner) ? Op::SETFLD : Op::SETOF, selfReg, w.field, c.reg);
        return;
    }
    size_t argc = index.size() + (p.hasIndexValue ? 1 : 0) + 1;
    const MethodSym& ms = *pickMethod(*w.methods, argc, pos);
    RoutineSym& rs = *routineSyms[static_cast<size_t>(ms.routineSym)];
    int32_t base = temps(static_cast<int>(rs.params.size()) + 1);
    emit(Op::MOVE, base + 1, selfReg);
    size_t slot = 1;
    for (Expr* ix : index) {
        exprTo(*ix, base + 1 + static_cast<int32_t>(slot), rs.params[slot].type);
        ++slot;
    }
    if (p.hasIndexValue) {
        emit(Op::MOVE, base + 1 + static_cast<int32_t>(slot), constReg(p.indexValue));
        ++slot;
    }
    coerce(v, rs.params[slot].type, base + 1 + static_cast<int32_t>(slot));
    curPos = pos;
    if (ms.vslot >= 0)
        emit(Op::CALLV, base, ms.vslot);
    else
        emit(Op::CALL, base, rs.index);
    F->top = base;
}

std::optional<Operand> Compiler::scriptIndexGet(Operand obj, const std::u16string& prop, Expr& e, int32_t want)
{
    int32_t ci = scriptClassOf(obj.type);
    if (ci < 0)
        return std::nullopt;
    std::u16string key = prop;
    for (int32_t c = ci; key.empty() && c >= 0; c = classSyms[static_cast<size_t>(c)].parent)
        key = classSyms[static_cast<size_t>(c)].defaultProp;
    if (key.empty() && classSyms[static_cast<size_t>(ci)].host && classSyms[static_cast<size_t>(ci)].host->findDefaultProperty())
        return std::nullopt;  // the host class's own default property
    if (key.empty())
        fail("Class '" + u8(P.types[obj.type].name) + "' has no default property", e.pos);
    Member m = findMember(ci, key);
    if (m.kind != Member::Prop || m.prop->index.empty())
        return std::nullopt;
    std::vector<Expr*> index;
    for (size_t i = 1; i < e.kids.size(); ++i)
        index.push_back(e.kids[i].get());
    Expr& at = e.kids[0]->kind == EK::Field || e.kids[0]->kind == EK::Name ? *e.kids[0] : e;
    return propertyGet(obj.reg, m, at, index, want);
}

bool Compiler::scriptIndexSet(Operand obj, const std::u16string& prop, Expr& target, Operand v)
{
    int32_t ci = scriptClassOf(obj.type);
    if (ci < 0)
        return false;
    std::u16string key = prop;
    for (int32_t c = ci; key.empty() && c >= 0; c = classSyms[static_cast<size_t>(c)].parent)
        key = classSyms[static_cast<size_t>(c)].defaultProp;
    if (key.empty())
        return false;
    Member m = findMember(ci, key);
    if (m.kind != Member::Prop || m.prop->index.empty())
        return false;
    std::vector<Expr*> index;
    for (size_t i = 1; i < target.kids.size(); ++i)
        index.push_back(target.kids[i].get());
    propertySet(obj.reg, m, index, v, target.pos);
    return true;
}

Operand Compiler::hostCtorFallback(int32_t ci, int32_t selfReg, Expr& member, const std::vector<Expr*>& args)
{
    const ClassSym& cs = classSyms[static_cast<size_t>(ci)];
    Operand self{selfReg, cs.type};
    if (isExceptionBase(cs.host) && (member.key == u"CREATE" || member.key == u"CREATEFMT")) {
        if (args.size() != (member.key == u"CREATE" ? 1u : 2u))
            fail(args.size() < 2 ? "Not enough actual parameters" : "Too many actual parameters", member.pos);
        int32_t msg = temp();
        if (member.key == u"CREATE") {
            exprTo(*args[0], msg, tString);
        } else {
            int32_t base = temps(3);
            exprTo(*args[0], base + 1, tString);
            if (args[1]->kind == EK::SetLit) arrayLiteral(*args[1], base + 2, tVariant);
            else exprTo(*args[1], base + 2);
            emit(Op::CALLB, base, builtinRef(u"FORMAT"), 2);
            emit(Op::MOVE, msg, base);
        }
        curPos = member.pos;
        emit(Op::SETPROP, selfReg, nameIndex(u"MESSAGE"), msg);
        return self;
    }
    if (member.key == u"CREATE" && args.empty())
        return self;
    if (cs.host && cs.host->keepsState()) {
        const MethodInfo* ctor = cs.host->findConstructor(member.key);
        if (!ctor)
            fail("Undeclared identifier: '" + u8(member.text) + "'", member.pos);
        argCount(args.size(), static_cast<size_t>(ctor->sig.minArgs()), ctor->sig.params.size(), member.pos);
        int32_t base = temps(static_cast<int>(args.size()) + 2);
        emit(Op::MOVE, base + 1, selfReg);
        for (size_t i = 0; i < args.size(); ++i) {
            int32_t mark = F->top;
            exprTo(*args[i], base + 2 + static_cast<int32_t>(i));
            F->top = mark;
        }
        curPos = member.pos;
        emit(Op::CALLM, base, nameIndex(std::u16string(kHostMemberPrefix) + member.key), static_cast<int32_t>(args.size()));
        F->top = base + 1;
        return self;
    }
    fail("Undeclared identifier: '" + u8(member.text) + "'", member.pos);
}

Operand Compiler::classLevelCall(int32_t ci, Expr& member, const std::vector<Expr*>& args, int32_t want)
{
    const ClassSym& cs = classSyms[static_cast<size_t>(ci)];
    Member m = findMember(ci, member.key);
    if (m.kind == Member::Method) {
        const MethodSym* ms = pickMethod(*m.methods, args.size(), member.pos, &args);
        if (ms->decl->kind == RoutineDecl::Constructor && kind(cs.type) == TypeKind::Record) {
            // a record constructor fills a new record value
            int32_t rec = temp();
            curPos = member.pos;
            emit(Op::NEWREC, rec, cs.type);
            callMethodSym(*ms, rec, member, args, kNoWant, true);
            return result(rec, cs.type, want);
        }
        if (ms->decl->kind == RoutineDecl::Constructor) {
            int32_t obj = temp();
            curPos = member.pos;
            emit(Op::NEWOBJ, obj, cs.desc);
            Operand r = callMethodSym(*ms, obj, member, args, kNoWant, true);
            return result(r.reg, cs.type, want);
        }
        if (!ms->decl->isClassMethod)
            fail("Method '" + u8(member.text) + "' needs an object", member.pos);
        return callMethodSym(*ms, kNoWant, member, args, want, true);
    }
    if (m.kind == Member::ClassVar && args.empty())
        return result(m.var->slot, m.var->type, want);
    if (member.key == u"CLASSNAME" && args.empty())
        return result(constReg(Value::str(P.classes[static_cast<size_t>(cs.desc)].name)), tString, want);
    if (member.key == u"CLASSPARENT" || member.key == u"INHERITSFROM") {
        int32_t r = temp();
        emit(Op::LOADI, r, cs.desc + 1);
        return classRefMember(Operand{r, classRefType(ci)}, member, args, want);
    }
    int32_t obj = temp();
    curPos = member.pos;
    emit(Op::NEWOBJ, obj, cs.desc);
    hostCtorFallback(ci, obj, member, args);
    return result(obj, cs.type, want);
}

Operand Compiler::inheritedCall(Expr& member, const std::vector<Expr*>& args, int32_t want)
{
    const WithEntry* self = nullptr;
    for (auto& w : F->withs)
        if (w.implicitSelf)
            self = &w;
    if (!self)
        fail("'inherited' is only allowed in a method", member.pos);
    int32_t ci = scriptClassOf(self->type);
    int32_t parent = classSyms[static_cast<size_t>(ci)].parent;
    if (parent >= 0) {
        Member m = findMember(parent, member.key);
        if (m.kind == Member::Method)
            return callMethodSym(*pickMethod(*m.methods, args.size(), member.pos, &args), self->reg, member, args, want, true);
        if (m.kind != Member::Host && m.kind != Member::None)
            return scriptMethodCall(Operand{self->reg, classSyms[static_cast<size_t>(parent)].type}, member, args, want, true);
    }
    const ClassSym& cs = classSyms[static_cast<size_t>(ci)];
    if (member.key == u"CREATE" || member.key == u"CREATEFMT")
        return hostCtorFallback(ci, self->reg, member, args);
    if (member.key == u"DESTROY" || member.key == u"FREE" || !(cs.host && cs.host->hasMember(member.key)))
        return Operand{self->reg, tVariant};  // TObject's own methods do nothing
    return methodCall(Operand{self->reg, classType(cs.host)}, member, args, want, true);
}

std::optional<Operand> Compiler::classCall(Expr& callee, const std::vector<Expr*>& args, int32_t want)
{
    if (callee.kind == EK::Name && callee.key == u"INHERITED" && !lookup(callee.key)) {
        // bare `inherited`: the same method of the ancestor with the same arguments
        if (!F->sym || !F->sym->decl || F->sym->decl->owner.empty())
            fail("'inherited' is only allowed in a method", callee.pos);
        Expr member;
        member.kind = EK::Name;
        member.pos = callee.pos;
        member.text = F->sym->decl->name;
        member.key = upper(member.text);
        std::vector<ExprP> own;
        std::vector<Expr*> passed;
        for (size_t i = 1; i < F->sym->params.size(); ++i) {
            auto a = std::make_unique<Expr>();
            a->kind = EK::Name;
            a->pos = callee.pos;
            a->key = a->text = F->sym->params[i].key;
            passed.push_back(a.get());
            own.push_back(std::move(a));
        }
        return inheritedCall(member, passed, want);
    }
    if (callee.kind != EK::Field || callee.kids[0]->kind != EK::Name)
        return std::nullopt;
    Expr& base = *callee.kids[0];
    if (base.key == u"INHERITED" && !lookup(base.key))
        return inheritedCall(callee, args, want);
    const Sym* s = lookup(base.key);
    if (!s || s->kind != Sym::Type || withLookup(base.key))
        return std::nullopt;
    int32_t ci = scriptClassOf(s->type);
    if (ci < 0)
        return std::nullopt;
    return classLevelCall(ci, callee, args, want);
}

int32_t Compiler::classRefType(int32_t ci)
{
    for (auto& [type, c] : classRefs)
        if (c == ci)
            return type;
    TypeDesc t;
    t.kind = TypeKind::Integer;
    t.name = ci < 0 ? u"TClass" : u"class of " + P.classes[static_cast<size_t>(classSyms[static_cast<size_t>(ci)].desc)].name;
    t.low = 0;
    t.high = INT32_MAX;
    int32_t type = addType(t);
    classRefs[type] = ci;
    return type;
}

Operand Compiler::hostClassRef(const ClassInfo* c, int32_t want)
{
    int32_t r = want != kNoWant ? want : temp();
    emit(Op::LOADCLS, r, nameIndex(c->key));
    return Operand{r, classRefType(-1)};
}

std::optional<Operand> Compiler::objectClassMember(Operand obj, Expr& member, const std::vector<Expr*>& args, int32_t want)
{
    bool inherits = member.key == u"INHERITSFROM" && args.size() == 1;
    if (!(args.empty() && (member.key == u"CLASSTYPE" || member.key == u"CLASSPARENT")) && !inherits)
        return std::nullopt;
    int32_t ci = scriptClassOf(obj.type);
    if (ci >= 0 && isRecordSelf(ci))
        return std::nullopt;
    curPos = member.pos;
    int32_t r = want != kNoWant ? want : temp();
    emit(Op::CLSOF, r, obj.reg);
    if (member.key == u"CLASSTYPE")
        return Operand{r, classRefType(ci)};
    return classRefMember(Operand{r, classRefType(-1)}, member, args, want);
}

Operand Compiler::classRefMember(Operand ref, Expr& member, const std::vector<Expr*>& args, int32_t want)
{
    int32_t ci = classRefs.at(ref.type);
    curPos = member.pos;
    if (member.key == u"CLASSNAME" && args.empty()) {
        int32_t r = want != kNoWant ? want : temp();
        emit(Op::CLSNAME, r, ref.reg);
        return Operand{r, tString};
    }
    if (member.key == u"CLASSPARENT" && args.empty()) {
        int32_t r = want != kNoWant ? want : temp();
        emit(Op::CLSPARENT, r, ref.reg);
        return Operand{r, classRefType(-1)};
    }
    if (member.key == u"INHERITSFROM" && args.size() == 1) {
        Operand of = expr(*args[0]);
        if (!classRefs.count(of.type))
            fail("Class reference expected", args[0]->pos);
        int32_t r = want != kNoWant ? want : temp();
        curPos = member.pos;
        emit(Op::CLSINH, r, ref.reg, of.reg);
        return Operand{r, tBoolean};
    }
    Member m = ci >= 0 ? findMember(ci, member.key) : Member{};
    const MethodSym* ms = m.kind == Member::Method ? pickMethod(*m.methods, args.size(), member.pos, &args) : nullptr;
    if (ms && ms->decl->isClassMethod)
        return callMethodSym(*ms, kNoWant, member, args, want, true);
    bool hostCtor = !ms && member.key.rfind(u"CREATE", 0) == 0;
    if (!hostCtor && !(ms && ms->decl->kind == RoutineDecl::Constructor))
        fail("Undeclared identifier: '" + u8(member.text) + "'", member.pos);
    // the class is known at run time: a virtual constructor runs the class's own
    int32_t type = ci >= 0 ? classSyms[static_cast<size_t>(ci)].type : tObject;
    if (!ms && !args.empty()) {
        // a host class's constructor, or a script one found by name at run time
        int32_t base = temps(static_cast<int>(args.size()) + 2);
        emit(Op::MOVE, base, ref.reg);
        for (size_t i = 0; i < args.size(); ++i) {
            int32_t mark = F->top;
            // CreateFmt's bracket list is its array of values, not a set
            if (args[i]->kind == EK::SetLit && member.key == u"CREATEFMT")
                arrayLiteral(*args[i], base + 2 + static_cast<int32_t>(i), tVariant);
            else
                exprTo(*args[i], base + 2 + static_cast<int32_t>(i));
            F->top = mark;
        }
        curPos = member.pos;
        emit(Op::CTORREF, base, nameIndex(member.key), static_cast<int32_t>(args.size()));
        return result(base + 1, type, want);
    }
    int32_t obj = temp();
    emit(Op::NEWOBJR, obj, ref.reg);
    if (ms)
        callMethodSym(*ms, obj, member, args, kNoWant, false);
    return result(obj, type, want);
}

} // namespace pascal::detail
