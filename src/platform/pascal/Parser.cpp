#include "platform/pascal/Parser.h"

#include "platform/pascal/Value.h"

#include <algorithm>

namespace pascal {

namespace {

// Limits that keep the recursive parser and compiler within the C++ stack.
constexpr int kMaxNesting = 200;
constexpr int32_t kMaxExprDepth = 2000;
constexpr int kMaxUnitDepth = 100;

class Parser {
public:
    Parser(std::vector<Token> toks, const FileLoader& loader, int depth)
        : t(std::move(toks)), loader(loader), depth(depth) {}

    void program(ParsedProgram& out)
    {
        errors = &out.errors;
        if (at(Tok::Program)) {
            next();
            expect(Tok::Ident);
            if (accept(Tok::LParen)) {  // program Name(input, output);
                do expect(Tok::Ident); while (accept(Tok::Comma));
                expect(Tok::RParen);
            }
            expect(Tok::Semi);
        }
        usesClause(out);
        block(out.main, true);
        if (at(Tok::Dot))
            next();
        if (!at(Tok::End))
            fail("'.' expected but " + std::string(tokName(cur().kind)) + " found");
    }

    void library(Block& out)
    {
        block(out, false);
        if (at(Tok::Dot))
            next();
        if (!at(Tok::End))
            fail("Unexpected " + std::string(tokName(cur().kind)));
    }

    ExprP wholeExpression()
    {
        ExprP e = expr();
        if (!at(Tok::End))
            fail("Unexpected " + std::string(tokName(cur().kind)));
        return e;
    }

    std::unique_ptr<RoutineDecl> heading()
    {
        bool isFunc = at(Tok::Function) || atIdent(u"CONSTRUCTOR");
        if (!isFunc && !at(Tok::Procedure) && !atIdent(u"DESTRUCTOR"))
            fail("'procedure' or 'function' expected");
        next();
        auto r = routineHeading(isFunc);
        if (at(Tok::Semi))
            next();
        return r;
    }

private:
    std::vector<Token> t;
    const FileLoader& loader;
    int depth;
    size_t p = 0;
    int nesting = 0;
    bool headingsOnly = false;   // reading a unit's interface section
    std::vector<CompileError>* errors = nullptr;   // where errors read past are listed

    static bool isFatal(const CompileError& e)
    {
        return e.message == kTooManyErrors || e.message == "Program nested too deeply"
            || e.message == "Expression too complex";
    }

    // Lists an error and skips to where reading can go on: past the next ';'
    // outside nested blocks, or up to the `end`, `until`, `except` or
    // `finally` that closes the enclosing list. Without a list, it throws.
    void recover(const CompileError& e)
    {
        if (!errors || isFatal(e))
            throw e;
        errors->push_back(e);
        if (errors->size() >= kMaxCompileErrors)
            throw CompileError{kTooManyErrors, e.pos};
        int nest = 0;
        while (!at(Tok::End)) {
            Tok k = cur().kind;
            if (k == Tok::Begin || k == Tok::Case || k == Tok::Try || k == Tok::Record || k == Tok::Repeat) {
                ++nest;
            } else if (k == Tok::End_ || k == Tok::Until) {
                if (nest == 0) return;
                --nest;
            } else if ((k == Tok::Except || k == Tok::Finally) && nest == 0) {
                return;
            } else if (k == Tok::Semi && nest == 0) {
                next();
                return;
            }
            next();
        }
    }

    // Runs one part of a list; after an error, reading goes on past it.
    template <class F> void recovering(F&& part)
    {
        size_t start = p;
        try {
            part();
        } catch (const CompileError& e) {
            recover(e);
            if (p == start)
                next();
        }
    }

    // Counts one level of recursion for as long as it lives.
    struct Nest {
        Parser& parser;
        explicit Nest(Parser& p) : parser(p)
        {
            if (++parser.nesting > kMaxNesting)
                parser.fail("Program nested too deeply");
        }
        ~Nest() { --parser.nesting; }
    };

    const Token& cur() const { return t[p]; }
    bool at(Tok k) const { return t[p].kind == k; }
    bool atIdent(const char16_t* key) const { return t[p].kind == Tok::Ident && t[p].key == key; }
    void next() { if (t[p].kind != Tok::End) ++p; }
    [[noreturn]] void fail(const std::string& m) { throw CompileError{m, cur().pos}; }
    const Token& expect(Tok k)
    {
        if (!at(k))
            fail(std::string(tokName(k)) + " expected but " + tokName(cur().kind) + " found");
        const Token& r = t[p];
        next();
        return r;
    }
    bool accept(Tok k)
    {
        if (!at(k)) return false;
        next();
        return true;
    }

    void usesClause(ParsedProgram& out)
    {
        while (at(Tok::Uses)) {
            next();
            do {
                if (at(Tok::StrLit)) {
                    SourcePos pos = cur().pos;
                    std::u16string name = cur().text;
                    next();
                    loadUnit(name, pos, out);
                } else {
                    // `uses Helpers;` reads Helpers.pas when the project has one;
                    // `uses SysUtils;` names a library that is always present.
                    SourcePos pos = cur().pos;
                    std::u16string name = expect(Tok::Ident).text;
                    while (at(Tok::Dot) && t[p + 1].kind == Tok::Ident) {
                        next();
                        name += u"." + expect(Tok::Ident).text;
                    }
                    if (at(Tok::In)) {
                        next();
                        pos = cur().pos;
                        loadUnit(expect(Tok::StrLit).text, pos, out);
                    } else {
                        loadUnit(name + u".pas", pos, out, true);
                    }
                }
            } while (accept(Tok::Comma));
            expect(Tok::Semi);
        }
    }

    // A unit is read once per program, however often and in whatever order
    // units name each other: one named again (in a cycle or a diamond) is skipped.
    void loadUnit(const std::u16string& name, SourcePos pos, ParsedProgram& out, bool optional = false)
    {
        if (depth > kMaxUnitDepth)
            throw CompileError{"Units nested too deeply", pos};
        std::string error = "File not found: '" + toUtf8(name) + "'";
        auto file = loader ? loader(name, pos.file, error) : std::nullopt;
        if (!file && optional)
            return;
        if (!file)
            throw CompileError{error, pos};
        if (file->index == 0
            || std::find(out.unitFiles.begin(), out.unitFiles.end(), file->index) != out.unitFiles.end())
            return;
        out.unitFiles.push_back(file->index);
        Parser sub(tokenize(file->text, file->index, loader, &out.directives), loader, depth + 1);
        sub.errors = &out.errors;
        ParsedProgram unit;
        if (sub.atIdent(u"UNIT")) {
            sub.unitSections(unit.main, out, static_cast<int>(out.units.size()) + 1);
        } else {
            sub.usesClause(out);
            sub.block(unit.main, false);
        }
        sub.accept(Tok::Dot);
        if (!sub.at(Tok::End))
            sub.fail("'.' expected but " + std::string(tokName(sub.cur().kind)) + " found");
        out.units.push_back(std::move(unit.main));
    }

    // unit Name; interface ... implementation ... initialization ...
    // finalization ... end. The interface declares routine headings whose
    // bodies follow in the implementation; the initialization becomes the
    // unit's main block and the finalization a routine run when the program
    // ends (named $FINAL and the unit's number, so each unit has its own).
    void unitSections(Block& b, ParsedProgram& out, int unitNumber)
    {
        next();
        expect(Tok::Ident);
        while (accept(Tok::Dot))
            expect(Tok::Ident);
        expect(Tok::Semi);
        if (atIdent(u"INTERFACE")) {
            next();
            usesClause(out);
            headingsOnly = true;
            declarationPart(b);
            headingsOnly = false;
        }
        if (atIdent(u"IMPLEMENTATION")) {
            next();
            usesClause(out);
            declarationPart(b);
        }
        if (at(Tok::Begin) || atIdent(u"INITIALIZATION")) {
            auto body = make(SK::Compound);
            next();
            sectionStatements(body->body);
            b.body = std::move(body);
        }
        if (atIdent(u"FINALIZATION")) {
            auto r = std::make_unique<RoutineDecl>();
            r->pos = cur().pos;
            r->name = u"$FINAL" + fromUtf8(std::to_string(unitNumber));
            r->block.body = make(SK::Compound);
            next();
            sectionStatements(r->block.body->body);
            b.decls.push_back(Decl{Decl::Routine, nullptr, nullptr, nullptr, std::move(r)});
        }
        expect(Tok::End_);
    }

    // The statements of an initialization section, up to `finalization` or `end`.
    void sectionStatements(std::vector<StmtP>& out)
    {
        while (!at(Tok::End_) && !atIdent(u"FINALIZATION") && !at(Tok::End)) {
            recovering([&] {
                out.push_back(statement());
                if (!at(Tok::End_) && !atIdent(u"FINALIZATION") && !accept(Tok::Semi))
                    fail("';' expected but " + std::string(tokName(cur().kind)) + " found");
            });
        }
    }

    void block(Block& b, bool bodyRequired)
    {
        Nest guard(*this);
        declarationPart(b);
        if (atIdent(u"ASM") && bodyRequired)
            fail("Assembler blocks ('asm') are not supported");
        if (at(Tok::Begin) || bodyRequired) {
            b.body = compound();
        } else if (at(Tok::End_)) {
            next();  // a unit of declarations closed by a bare `end.`
        }
    }

    void declarationPart(Block& b)
    {
        for (;;) {
            if (at(Tok::Const)) { next(); constSection(b); }
            else if (at(Tok::Type)) { next(); typeSection(b); }
            else if (at(Tok::Var)) { next(); varSection(b); }
            // one thread runs a script: thread variables are plain ones, resource strings constants
            else if (atIdent(u"THREADVAR") && t[p + 1].kind == Tok::Ident) { next(); varSection(b); }
            else if (atIdent(u"RESOURCESTRING") && t[p + 1].kind == Tok::Ident) { next(); constSection(b); }
            else if (atMethodStart()) routine(b);
            else if (atIdent(u"LABEL") && t[p + 1].kind != Tok::Assign && t[p + 1].kind != Tok::Dot)
                recovering([&] { labelSection(b); });
            else break;
        }
    }

    void labelSection(Block& b)
    {
        next();
        do {
            if (!at(Tok::Ident) && !at(Tok::IntLit))
                fail("Label expected but " + std::string(tokName(cur().kind)) + " found");
            b.labels.push_back(LabelDecl{labelKey(), cur().pos});
            next();
        } while (accept(Tok::Comma));
        expect(Tok::Semi);
    }

    // A label is an identifier or a number written in digits.
    std::u16string labelKey() const { return at(Tok::IntLit) ? fromUtf8(std::to_string(cur().ival)) : cur().text; }

    void constSection(Block& b)
    {
        while (at(Tok::Ident) && !atMethodStart() && !atSectionWord())
            recovering([&] { constDecl(b); });
    }

    void constDecl(Block& b)
    {
        auto c = std::make_unique<ConstDecl>();
        c->name = cur().text;
        c->pos = cur().pos;
        next();
        if (accept(Tok::Colon))
            c->type = type();
        expect(Tok::Eq);
        c->value = at(Tok::LParen) && c->type ? arrayConst() : expr();
        expect(Tok::Semi);
        Decl d{Decl::Const, std::move(c), nullptr, nullptr, nullptr};
        b.decls.push_back(std::move(d));
    }

    // (1, 2, 3) as the value of a typed array constant, (X: 1; Y: 2) of a record one.
    ExprP arrayConst()
    {
        Nest guard(*this);
        auto e = std::make_unique<Expr>();
        e->kind = EK::ArrayLit;
        e->pos = cur().pos;
        expect(Tok::LParen);
        if (at(Tok::Ident) && t[p + 1].kind == Tok::Colon) {
            e->kind = EK::RecordLit;
            while (at(Tok::Ident)) {
                e->fieldNames.push_back(expect(Tok::Ident).text);
                expect(Tok::Colon);
                e->kids.push_back(at(Tok::LParen) ? arrayConst() : expr());
                if (!accept(Tok::Semi))
                    break;
            }
            expect(Tok::RParen);
            return e;
        }
        do {
            e->kids.push_back(at(Tok::LParen) ? arrayConst() : expr());
        } while (accept(Tok::Comma));
        expect(Tok::RParen);
        return e;
    }

    void typeSection(Block& b)
    {
        while (at(Tok::Ident) && !atMethodStart() && !atSectionWord())
            recovering([&] { typeDecl(b); });
    }

    void typeDecl(Block& b)
    {
        auto d = std::make_unique<TypeDecl>();
        d->name = cur().text;
        d->pos = cur().pos;
        next();
        if (at(Tok::Lt))
            fail("Generic types are not supported");
        expect(Tok::Eq);
        d->type = type();
        expect(Tok::Semi);
        b.decls.push_back(Decl{Decl::Type, nullptr, std::move(d), nullptr, nullptr});
    }

    void varSection(Block& b)
    {
        while (at(Tok::Ident) && !atMethodStart() && !atSectionWord())
            recovering([&] { varDecl(b); });
    }

    void varDecl(Block& b)
    {
        auto v = std::make_unique<VarDecl>();
        v->pos = cur().pos;
        v->names.push_back(expect(Tok::Ident).text);
        while (accept(Tok::Comma))
            v->names.push_back(expect(Tok::Ident).text);
        expect(Tok::Colon);
        v->type = type();
        if (accept(Tok::Eq))
            v->init = at(Tok::LParen) ? arrayConst() : expr();
        expect(Tok::Semi);
        b.decls.push_back(Decl{Decl::Var, nullptr, nullptr, std::move(v), nullptr});
    }

    TypeP type()
    {
        Nest guard(*this);
        auto ty = std::make_unique<TypeNode>();
        ty->pos = cur().pos;
        // `packed` only asks for a tighter layout in memory
        if (atIdent(u"PACKED") && (t[p + 1].kind == Tok::Record || t[p + 1].kind == Tok::Array || t[p + 1].kind == Tok::Set))
            next();
        if (at(Tok::Array)) {
            next();
            if (accept(Tok::LBrack)) {
                ty->kind = TK::Array;
                do {
                    ExprP a = expr();
                    if (accept(Tok::DotDot))
                        ty->ranges.emplace_back(std::move(a), expr());
                    else
                        ty->ranges.emplace_back(nullptr, std::move(a));
                } while (accept(Tok::Comma));
                expect(Tok::RBrack);
            } else {
                ty->kind = TK::DynArray;
            }
            expect(Tok::Of);
            if (at(Tok::Const)) {  // array of const
                next();
                ty->elem = std::make_unique<TypeNode>();
                ty->elem->kind = TK::Named;
                ty->elem->name = u"TVarRec";
            } else {
                ty->elem = type();
            }
            return ty;
        }
        if (atIdent(u"INTERFACE") || atIdent(u"DISPINTERFACE"))
            fail("Interfaces are not supported");
        if (atIdent(u"REFERENCE") && p + 1 < t.size() && t[p + 1].kind == Tok::To)
            fail("Anonymous methods ('reference to') are not supported: declare a procedural type and pass a named routine");
        if (at(Tok::Record)) {
            next();
            if (atIdent(u"HELPER"))
                fail("Record helpers are not supported");
            ty->kind = TK::Record;
            if (recordHasMethods()) {
                ty->cls = std::make_shared<ClassDecl>();
                ty->cls->isRecord = true;
                classMembers(*ty->cls);
                expect(Tok::End_);
                return ty;
            }
            while (at(Tok::Ident)) {
                if (atIdent(u"CLASS") && t[p + 1].kind == Tok::Ident && t[p + 1].key == u"OPERATOR")
                    fail("Operator overloading is not supported");
                ty->fields.push_back(fieldDecl());
                if (!accept(Tok::Semi))
                    break;
            }
            if (at(Tok::Case))
                variantPart(*ty);
            expect(Tok::End_);
            return ty;
        }
        if (at(Tok::Set)) {
            next();
            expect(Tok::Of);
            ty->kind = TK::Set;
            ty->elem = type();
            return ty;
        }
        if (at(Tok::Caret)) {
            next();
            ty->kind = TK::Pointer;
            ty->name = expect(Tok::Ident).text;
            return ty;
        }
        if (at(Tok::Procedure) || at(Tok::Function)) {
            bool isFunc = at(Tok::Function);
            next();
            ty->kind = TK::ProcType;
            ty->proc = std::make_shared<RoutineDecl>();
            ty->proc->isFunction = isFunc;
            ty->proc->pos = ty->pos;
            if (at(Tok::LParen))
                params(*ty->proc);
            if (isFunc && accept(Tok::Colon))
                ty->proc->result = type();
            if (accept(Tok::Of)) {
                expect(Tok::Ident);  // of object
                ty->ofObject = true;
            }
            return ty;
        }
        if (at(Tok::LParen) && !(p + 2 < t.size() && t[p + 2].kind == Tok::DotDot)) {
            next();
            ty->kind = TK::Enum;
            do {
                ty->names.push_back(expect(Tok::Ident).text);
                ty->values.push_back(accept(Tok::Eq) ? expr() : nullptr);
            } while (accept(Tok::Comma));
            expect(Tok::RParen);
            return ty;
        }
        if (atIdent(u"CLASS")) {
            next();
            if (accept(Tok::Of)) {
                ty->kind = TK::ClassRef;
                ty->name = expect(Tok::Ident).text;
                return ty;
            }
            if (atIdent(u"HELPER"))
                fail("Class helpers are not supported");
            ty->kind = TK::Class;
            ty->cls = std::make_shared<ClassDecl>();
            if (at(Tok::Semi)) {
                ty->cls->forward = true;
                return ty;
            }
            if (accept(Tok::LParen)) {
                ty->cls->parent = expect(Tok::Ident).text;
                while (accept(Tok::Comma))
                    expect(Tok::Ident);  // interfaces add nothing here
                expect(Tok::RParen);
                if (at(Tok::Semi))
                    return ty;            // TError = class(Exception);
            }
            classMembers(*ty->cls);
            expect(Tok::End_);
            return ty;
        }
        if (at(Tok::Ident) && t[p + 1].kind != Tok::DotDot) {
            ty->kind = TK::Named;
            ty->name = cur().text;
            next();
            if (at(Tok::Lt) && upper(ty->name) == u"TARRAY") {  // TArray<T>: a dynamic array of T
                next();
                ty->kind = TK::DynArray;
                ty->elem = type();
                expect(Tok::Gt);
                return ty;
            }
            if (at(Tok::Lt))
                fail("Generic types are not supported");
            if (at(Tok::LBrack)) {  // String[20]: its length is kept in hi
                next();
                ty->hi = expr();
                expect(Tok::RBrack);
            }
            return ty;
        }
        if (at(Tok::Ident) && t[p + 1].kind == Tok::Dot) {
            fail("Type expected");
        }
        ty->kind = TK::Subrange;
        ty->lo = expr();
        expect(Tok::DotDot);
        ty->hi = expr();
        return ty;
    }

    // `case Tag: TKind of kA: (A: Integer); kB, kC: (B: string; C: Char);`
    // ending a record: the tag and the fields of every variant become fields
    // of their own, so a program that reads the variant its tag names works
    // (one that reads another variant's bytes through the overlap does not).
    void variantPart(TypeNode& record)
    {
        expect(Tok::Case);
        if (at(Tok::Ident) && t[p + 1].kind == Tok::Colon) {
            FieldDecl tag;
            tag.names.push_back(t[p].text);
            next();
            next();
            tag.type = type();
            record.fields.push_back(std::move(tag));
        } else {
            type();
        }
        expect(Tok::Of);
        while (!at(Tok::End_) && !at(Tok::RParen) && !at(Tok::End)) {
            do {
                expr();
                if (accept(Tok::DotDot))
                    expr();
            } while (accept(Tok::Comma));
            expect(Tok::Colon);
            expect(Tok::LParen);
            while (at(Tok::Ident)) {
                record.fields.push_back(fieldDecl());
                if (!accept(Tok::Semi))
                    break;
            }
            if (at(Tok::Case))
                variantPart(record);
            expect(Tok::RParen);
            if (!accept(Tok::Semi))
                break;
        }
    }

    // `A, B: Type` of a record or class.
    FieldDecl fieldDecl()
    {
        FieldDecl f;
        f.names.push_back(expect(Tok::Ident).text);
        while (accept(Tok::Comma))
            f.names.push_back(expect(Tok::Ident).text);
        expect(Tok::Colon);
        f.type = type();
        return f;
    }

    // A unit's section keyword, not a name being declared.
    bool atSectionWord() const
    {
        if (!(atIdent(u"IMPLEMENTATION") || atIdent(u"INITIALIZATION") || atIdent(u"FINALIZATION")
              || atIdent(u"INTERFACE")))
            return false;
        Tok n = t[p + 1].kind;
        return n != Tok::Eq && n != Tok::Colon && n != Tok::Comma;
    }

    bool atMethodStart() const
    {
        return at(Tok::Procedure) || at(Tok::Function) || atIdent(u"CONSTRUCTOR") || atIdent(u"DESTRUCTOR")
            || (atIdent(u"CLASS") && (t[p + 1].kind == Tok::Procedure || t[p + 1].kind == Tok::Function));
    }

    // A record declares methods somewhere among its fields.
    bool recordHasMethods() const
    {
        int nestedEnds = 0;
        for (size_t i = p; i < t.size() && t[i].kind != Tok::End; ++i) {
            Tok k = t[i].kind;
            if (k == Tok::Record) ++nestedEnds;  // a variant part's `case` ends with its record
            if (k == Tok::End_ && nestedEnds-- == 0) return false;
            if (nestedEnds == 0 && (k == Tok::Procedure || k == Tok::Function
                                    || (k == Tok::Ident && (t[i].key == u"CONSTRUCTOR" || t[i].key == u"PROPERTY"))))
                return true;
        }
        return false;
    }

    // Fields, methods and properties up to the closing `end`.
    void classMembers(ClassDecl& c)
    {
        bool classVars = false;
        while (!at(Tok::End_) && !at(Tok::End)) {
            if (atIdent(u"PRIVATE") || atIdent(u"PROTECTED") || atIdent(u"PUBLIC") || atIdent(u"PUBLISHED")
                || atIdent(u"STRICT")) {
                next();
                classVars = false;
                continue;
            }
            if (atIdent(u"CLASS") && t[p + 1].kind == Tok::Ident && t[p + 1].key == u"OPERATOR")
                fail("Operator overloading is not supported");
            if (atIdent(u"CLASS") && t[p + 1].kind == Tok::Var) {
                next();
                next();
                classVars = true;
                continue;
            }
            if (at(Tok::Var)) { next(); classVars = false; continue; }
            if (atMethodStart()) {
                c.methods.push_back(methodHeading());
                continue;
            }
            if (atIdent(u"PROPERTY")) {
                c.properties.push_back(property());
                continue;
            }
            (classVars ? c.classVars : c.fields).push_back(fieldDecl());
            if (!accept(Tok::Semi) && !at(Tok::End_))
                fail("';' expected but " + std::string(tokName(cur().kind)) + " found");
        }
    }

    // `procedure Name(...); virtual; abstract;` inside a class, or the
    // heading of a method body outside it.
    std::unique_ptr<RoutineDecl> methodHeading()
    {
        bool isClass = false;
        if (atIdent(u"CLASS")) { next(); isClass = true; }
        RoutineDecl::Kind kind = atIdent(u"CONSTRUCTOR") ? RoutineDecl::Constructor
                               : atIdent(u"DESTRUCTOR") ? RoutineDecl::Destructor : RoutineDecl::Plain;
        bool isFunc = at(Tok::Function);
        next();
        auto r = routineHeading(isFunc);
        r->kind = kind;
        r->isClassMethod = isClass;
        accept(Tok::Semi);
        directives(*r);
        return r;
    }

    void directives(RoutineDecl& r)
    {
        for (;;) {
            const std::u16string& k = cur().key;
            if (!at(Tok::Ident)) return;
            if (k == u"FORWARD") r.forward = true;
            else if (k == u"VIRTUAL" || k == u"DYNAMIC") r.isVirtual = true;
            else if (k == u"OVERRIDE") r.isOverride = true;
            else if (k == u"ABSTRACT") r.isAbstract = true;
            else if (k == u"OVERLOAD") r.isOverload = true;
            else if (k == u"STATIC") {}
            else if (k != u"REINTRODUCE" && k != u"STDCALL" && k != u"REGISTER" && k != u"CDECL" && k != u"INLINE"
                     && k != u"PASCAL" && k != u"SAFECALL" && k != u"FINAL")
                return;
            next();
            accept(Tok::Semi);
        }
    }

    PropertyDecl property()
    {
        next();
        PropertyDecl pd;
        pd.pos = cur().pos;
        pd.name = expect(Tok::Ident).text;
        if (at(Tok::LBrack)) {
            // index parameters use the parameter list syntax in brackets
            next();
            do {
                ParamDecl ip;
                ip.pos = cur().pos;
                accept(Tok::Const);
                ip.names.push_back(expect(Tok::Ident).text);
                while (accept(Tok::Comma))
                    ip.names.push_back(expect(Tok::Ident).text);
                expect(Tok::Colon);
                ip.type = type();
                pd.indexParams.push_back(std::move(ip));
            } while (accept(Tok::Semi));
            expect(Tok::RBrack);
        }
        if (accept(Tok::Colon))
            pd.type = type();
        for (;;) {
            if (atIdent(u"INDEX")) { next(); pd.indexValue = expr(); }
            else if (atIdent(u"READ")) { next(); pd.readName = expect(Tok::Ident).text; }
            else if (atIdent(u"WRITE")) { next(); pd.writeName = expect(Tok::Ident).text; }
            else if (atIdent(u"DEFAULT") && t[p + 1].kind != Tok::Semi) { next(); expr(); }
            else if (atIdent(u"STORED")) { next(); expr(); }
            else if (atIdent(u"NODEFAULT")) next();
            else break;
        }
        expect(Tok::Semi);
        if (atIdent(u"DEFAULT")) {
            next();
            pd.isDefault = true;
            expect(Tok::Semi);
        }
        return pd;
    }

    void params(RoutineDecl& r)
    {
        expect(Tok::LParen);
        if (accept(Tok::RParen))
            return;
        // Project scripts often close a list with "; )".
        while (!at(Tok::RParen)) {
            ParamDecl pd;
            pd.pos = cur().pos;
            if (accept(Tok::Var)) pd.mode = ParamMode::Var;
            else if (accept(Tok::Const)) pd.mode = ParamMode::Const;
            else if (atIdent(u"OUT") && t[p + 1].kind == Tok::Ident) { next(); pd.mode = ParamMode::Out; }
            pd.names.push_back(expect(Tok::Ident).text);
            while (accept(Tok::Comma))
                pd.names.push_back(expect(Tok::Ident).text);
            if (accept(Tok::Colon)) {
                if (at(Tok::Array) && t[p + 1].kind == Tok::Of) {
                    next();
                    next();
                    pd.openArray = true;
                    if (accept(Tok::Const)) {
                        pd.type = std::make_unique<TypeNode>();
                        pd.type->kind = TK::Named;
                        pd.type->name = u"TVarRec";
                    } else {
                        pd.type = type();
                    }
                } else {
                    pd.type = type();
                }
            }
            if (accept(Tok::Eq))
                pd.defaultValue = expr();
            r.params.push_back(std::move(pd));
            if (!accept(Tok::Semi))
                break;
        }
        expect(Tok::RParen);
    }

    std::unique_ptr<RoutineDecl> routineHeading(bool isFunc)
    {
        auto r = std::make_unique<RoutineDecl>();
        r->isFunction = isFunc;
        r->pos = cur().pos;
        r->name = expect(Tok::Ident).text;
        while (accept(Tok::Dot)) {  // TFoo.Bar: a method of TFoo
            r->owner = r->name;
            r->name = expect(Tok::Ident).text;
        }
        if (at(Tok::LParen))
            params(*r);
        if (accept(Tok::Colon))
            r->result = type();
        return r;
    }

    void routine(Block& b)
    {
        std::unique_ptr<RoutineDecl> r;
        try {
            r = methodHeading();
        } catch (const CompileError& e) {
            // a broken heading: its body is read (for its own errors) and dropped
            if (!errors || isFatal(e))
                throw;
            errors->push_back(e);
            if (errors->size() >= kMaxCompileErrors)
                throw CompileError{kTooManyErrors, e.pos};
            while (!at(Tok::End) && !at(Tok::Var) && !at(Tok::Const) && !at(Tok::Type) && !at(Tok::Begin)
                   && !at(Tok::Procedure) && !at(Tok::Function))
                next();
            if (at(Tok::Var) || at(Tok::Const) || at(Tok::Type) || at(Tok::Begin)) {
                Block dropped;
                recovering([&] { block(dropped, true); expect(Tok::Semi); });
            }
            return;
        }
        if (headingsOnly)
            r->forward = true;   // a unit's interface: the body is in its implementation
        if (!r->forward) {
            block(r->block, true);
            expect(Tok::Semi);
        }
        b.decls.push_back(Decl{Decl::Routine, nullptr, nullptr, nullptr, std::move(r)});
    }

    // ---- statements ----

    StmtP make(SK k)
    {
        auto s = std::make_unique<Stmt>();
        s->kind = k;
        s->pos = cur().pos;
        return s;
    }

    StmtP compound()
    {
        auto s = make(SK::Compound);
        expect(Tok::Begin);
        stmtList(s->body, Tok::End_);
        expect(Tok::End_);
        return s;
    }

    void stmtList(std::vector<StmtP>& out, Tok end1, Tok end2 = Tok::End, Tok end3 = Tok::End)
    {
        bool done = false;
        while (!done && !at(Tok::End)) {
            if (at(end1) || at(end2) || at(end3))
                return;
            recovering([&] {
                out.push_back(statement());
                if (at(end1) || at(end2) || at(end3)) {
                    done = true;
                    return;
                }
                if (!accept(Tok::Semi))
                    fail("';' expected but " + std::string(tokName(cur().kind)) + " found");
            });
        }
    }

    StmtP statement()
    {
        Nest guard(*this);
        switch (cur().kind) {
        case Tok::Begin: return compound();
        case Tok::If: {
            auto s = make(SK::If);
            next();
            s->value = expr();
            expect(Tok::Then);
            s->then_ = optStatement();
            if (accept(Tok::Else))
                s->else_ = optStatement();
            return s;
        }
        case Tok::While: {
            auto s = make(SK::While);
            next();
            s->value = expr();
            expect(Tok::Do);
            s->then_ = optStatement();
            return s;
        }
        case Tok::Repeat: {
            auto s = make(SK::Repeat);
            next();
            stmtList(s->body, Tok::Until);
            expect(Tok::Until);
            s->value = expr();
            return s;
        }
        case Tok::For: return forStmt();
        case Tok::Case: return caseStmt();
        case Tok::With: {
            auto s = make(SK::With);
            next();
            do {
                s->withs.push_back(expr());
            } while (accept(Tok::Comma));
            expect(Tok::Do);
            s->then_ = optStatement();
            return s;
        }
        case Tok::Try: return tryStmt();
        case Tok::Raise: {
            auto s = make(SK::Raise);
            next();
            if (!at(Tok::Semi) && !at(Tok::End_) && !at(Tok::Else) && !at(Tok::Until) && !at(Tok::Except)
                && !at(Tok::Finally))
                s->value = expr();
            return s;
        }
        case Tok::Semi: case Tok::End_: case Tok::Until: case Tok::Else: case Tok::Except: case Tok::Finally:
            return make(SK::Empty);
        default: break;
        }
        if ((at(Tok::Ident) || at(Tok::IntLit)) && t[p + 1].kind == Tok::Colon) {
            auto s = make(SK::Label);
            s->label = labelKey();
            next();
            next();
            s->then_ = optStatement();
            return s;
        }
        if (at(Tok::Ident) && t[p + 1].kind != Tok::Assign && t[p + 1].kind != Tok::Dot
            && t[p + 1].kind != Tok::LBrack) {
            if (cur().key == u"BREAK") { auto s = make(SK::Break); next(); return s; }
            if (cur().key == u"GOTO" && (t[p + 1].kind == Tok::Ident || t[p + 1].kind == Tok::IntLit)) {
                auto s = make(SK::Goto);
                next();
                s->label = labelKey();
                next();
                return s;
            }
            if (cur().key == u"CONTINUE") { auto s = make(SK::Continue); next(); return s; }
            if (cur().key == u"EXIT") {
                auto s = make(SK::Exit);
                next();
                if (accept(Tok::LParen)) {
                    if (!at(Tok::RParen))
                        s->value = expr();
                    expect(Tok::RParen);
                }
                return s;
            }
        }
        SourcePos pos = cur().pos;
        // `(Sender as TButton).Caption := ...` starts with a bracket
        ExprP target = at(Tok::LParen) ? factor() : designator();
        if (at(Tok::Assign)) {
            auto s = make(SK::Assign);
            s->pos = pos;
            next();
            s->target = std::move(target);
            s->value = expr();
            return s;
        }
        auto s = make(SK::Call);
        s->pos = pos;
        s->value = std::move(target);
        return s;
    }

    StmtP optStatement()
    {
        if (at(Tok::Semi) || at(Tok::Else) || at(Tok::End_))
            return make(SK::Empty);
        return statement();
    }

    StmtP forStmt()
    {
        auto s = make(SK::For);
        next();
        s->target = std::make_unique<Expr>();
        s->target->kind = EK::Name;
        s->target->pos = cur().pos;
        s->target->text = cur().text;
        s->target->key = cur().key;
        expect(Tok::Ident);
        if (accept(Tok::In)) {
            s->kind = SK::ForIn;
            s->value = expr();
        } else {
            expect(Tok::Assign);
            s->value = expr();
            if (accept(Tok::Downto)) s->downto = true;
            else expect(Tok::To);
            s->extra = expr();
        }
        expect(Tok::Do);
        s->then_ = optStatement();
        return s;
    }

    StmtP caseStmt()
    {
        auto s = make(SK::Case);
        next();
        s->value = expr();
        expect(Tok::Of);
        while (!at(Tok::Else) && !at(Tok::End_)) {
            CaseBranch b;
            b.pos = cur().pos;
            do {
                ExprP a = expr();
                if (accept(Tok::DotDot)) {
                    auto r = std::make_unique<Expr>();
                    r->kind = EK::Range;
                    r->pos = a->pos;
                    r->kids.push_back(std::move(a));
                    r->kids.push_back(expr());
                    a = std::move(r);
                }
                b.labels.push_back(std::move(a));
            } while (accept(Tok::Comma));
            expect(Tok::Colon);
            b.body = optStatement();
            s->branches.push_back(std::move(b));
            if (!accept(Tok::Semi))
                break;
        }
        if (accept(Tok::Else) || (atIdent(u"OTHERWISE") && (next(), true))) {
            stmtList(s->alt, Tok::End_);
        }
        expect(Tok::End_);
        return s;
    }

    StmtP tryStmt()
    {
        auto s = make(SK::TryExcept);
        next();
        stmtList(s->body, Tok::Except, Tok::Finally);
        if (accept(Tok::Finally)) {
            s->kind = SK::TryFinally;
            stmtList(s->alt, Tok::End_);
            expect(Tok::End_);
            return s;
        }
        expect(Tok::Except);
        if (atIdent(u"ON")) {
            while (atIdent(u"ON")) {
                CaseBranch b;
                b.pos = cur().pos;
                next();
                const Token& a = expect(Tok::Ident);
                if (accept(Tok::Colon)) {
                    b.onName = a.text;
                    b.onClass = expect(Tok::Ident).text;
                } else {
                    b.onClass = a.text;
                }
                expect(Tok::Do);
                b.body = optStatement();
                s->branches.push_back(std::move(b));
                if (!accept(Tok::Semi))
                    break;
            }
            if (accept(Tok::Else))
                stmtList(s->alt, Tok::End_);
        } else {
            stmtList(s->alt, Tok::End_);
        }
        expect(Tok::End_);
        return s;
    }

    // ---- expressions ----

    ExprP node(EK k, SourcePos pos)
    {
        auto e = std::make_unique<Expr>();
        e->kind = k;
        e->pos = pos;
        return e;
    }

    void deepen(Expr& e, const Expr& kid)
    {
        e.depth = std::max(e.depth, kid.depth + 1);
        if (e.depth > kMaxExprDepth)
            throw CompileError{"Expression too complex", e.pos};
    }

    ExprP binary(Tok op, ExprP a, ExprP b, SourcePos pos)
    {
        auto e = node(EK::Binary, pos);
        deepen(*e, *a);
        deepen(*e, *b);
        e->op = op;
        e->kids.push_back(std::move(a));
        e->kids.push_back(std::move(b));
        return e;
    }

    ExprP expr()
    {
        Nest guard(*this);
        ExprP a = simple();
        while (at(Tok::Eq) || at(Tok::Ne) || at(Tok::Lt) || at(Tok::Le) || at(Tok::Gt) || at(Tok::Ge)
               || at(Tok::In) || at(Tok::Is)) {
            Tok op = cur().kind;
            SourcePos pos = cur().pos;
            next();
            a = binary(op, std::move(a), simple(), pos);
        }
        return a;
    }

    ExprP simple()
    {
        ExprP a = term();
        while (at(Tok::Plus) || at(Tok::Minus) || at(Tok::Or) || at(Tok::Xor)) {
            Tok op = cur().kind;
            SourcePos pos = cur().pos;
            next();
            a = binary(op, std::move(a), term(), pos);
        }
        return a;
    }

    ExprP term()
    {
        ExprP a = unary();
        while (at(Tok::Star) || at(Tok::Slash) || at(Tok::Div) || at(Tok::Mod) || at(Tok::And)
               || at(Tok::Shl) || at(Tok::Shr) || at(Tok::As)) {
            Tok op = cur().kind;
            SourcePos pos = cur().pos;
            next();
            a = binary(op, std::move(a), unary(), pos);
        }
        return a;
    }

    ExprP unary()
    {
        if (at(Tok::Not) || at(Tok::Minus) || at(Tok::Plus)) {
            Tok op = cur().kind;
            SourcePos pos = cur().pos;
            next();
            Nest guard(*this);
            ExprP a = unary();
            if (op == Tok::Plus)
                return a;
            if (op == Tok::Minus && (a->kind == EK::Int || a->kind == EK::Real)) {
                a->ival = static_cast<int64_t>(0 - static_cast<uint64_t>(a->ival));
                a->unsigned64 = false;  // -9223372036854775808 is Low(Int64)
                a->fval = -a->fval;
                a->pos = pos;
                return a;
            }
            auto e = node(EK::Unary, pos);
            e->op = op;
            deepen(*e, *a);
            e->kids.push_back(std::move(a));
            return e;
        }
        if (at(Tok::At)) {
            SourcePos pos = cur().pos;
            next();
            auto e = node(EK::AddrOf, pos);
            e->kids.push_back(designator());
            return e;
        }
        return factor();
    }

    ExprP factor()
    {
        SourcePos pos = cur().pos;
        switch (cur().kind) {
        case Tok::IntLit: {
            auto e = node(EK::Int, pos);
            e->ival = cur().ival;
            e->unsigned64 = cur().unsigned64;
            next();
            return e;
        }
        case Tok::RealLit: { auto e = node(EK::Real, pos); e->fval = cur().fval; next(); return e; }
        case Tok::StrLit: { auto e = node(EK::Str, pos); e->text = cur().text; next(); return postfix(std::move(e)); }
        case Tok::Nil: { next(); return node(EK::Nil, pos); }
        case Tok::Caret:
            // ^M: the control character Ctrl+M (#13)
            if (t[p + 1].kind == Tok::Ident && t[p + 1].text.size() == 1 && t[p + 1].pos.line == pos.line
                && t[p + 1].pos.col == pos.col + 1) {
                next();
                auto e = node(EK::Str, pos);
                e->text = std::u16string(1, static_cast<char16_t>(cur().key[0] ^ 0x40));
                next();
                return e;
            }
            break;
        case Tok::LParen: {
            next();
            ExprP e = expr();
            expect(Tok::RParen);
            return postfix(std::move(e));
        }
        case Tok::LBrack: {
            next();
            auto e = node(EK::SetLit, pos);
            if (!at(Tok::RBrack)) {
                do {
                    ExprP a = expr();
                    if (accept(Tok::DotDot)) {
                        auto r = node(EK::Range, a->pos);
                        r->kids.push_back(std::move(a));
                        r->kids.push_back(expr());
                        a = std::move(r);
                    }
                    e->kids.push_back(std::move(a));
                } while (accept(Tok::Comma));
            }
            expect(Tok::RBrack);
            return e;
        }
        case Tok::Ident: return designator();
        case Tok::Procedure: case Tok::Function:
            fail("Anonymous methods are not supported: declare a named routine and pass it");
        default: break;
        }
        fail("Expression expected but " + std::string(tokName(cur().kind)) + " found");
    }

    ExprP designator()
    {
        if (!at(Tok::Ident))
            fail("Identifier expected but " + std::string(tokName(cur().kind)) + " found");
        auto e = node(EK::Name, cur().pos);
        e->text = cur().text;
        e->key = cur().key;
        next();
        if (e->key == u"INHERITED" && at(Tok::Ident)) {
            // inherited Name(...): the member of the ancestor
            auto f = node(EK::Field, cur().pos);
            f->text = cur().text;
            f->key = cur().key;
            next();
            f->kids.push_back(std::move(e));
            return postfix(std::move(f));
        }
        return postfix(std::move(e));
    }

    ExprP postfix(ExprP e)
    {
        for (;;) {
            SourcePos pos = cur().pos;
            if (at(Tok::Dot)) {
                next();
                auto f = node(EK::Field, pos);
                const Token& n = cur();
                if (n.kind != Tok::Ident && n.text.empty())
                    fail("Identifier expected but " + std::string(tokName(n.kind)) + " found");
                f->text = n.kind == Tok::Ident ? n.text : n.text;
                f->key = n.key;
                next();
                deepen(*f, *e);
                f->kids.push_back(std::move(e));
                e = std::move(f);
            } else if (at(Tok::LBrack)) {
                next();
                auto x = node(EK::Index, e->pos);
                deepen(*x, *e);
                x->kids.push_back(std::move(e));
                do {
                    x->kids.push_back(expr());
                } while (accept(Tok::Comma));
                expect(Tok::RBrack);
                e = std::move(x);
            } else if (at(Tok::LParen)) {
                next();
                auto c = node(EK::Call, e->pos);
                c->hasParens = true;
                deepen(*c, *e);
                c->kids.push_back(std::move(e));
                if (!at(Tok::RParen)) {
                    do {
                        c->kids.push_back(expr());
                        ExprP width, prec;
                        if (accept(Tok::Colon)) {
                            width = expr();
                            if (accept(Tok::Colon))
                                prec = expr();
                        }
                        if (width) {
                            c->fmt.resize(c->kids.size() * 2);
                            c->fmt[(c->kids.size() - 2) * 2] = std::move(width);
                            c->fmt[(c->kids.size() - 2) * 2 + 1] = std::move(prec);
                        }
                    } while (accept(Tok::Comma));
                }
                expect(Tok::RParen);
                e = std::move(c);
            } else if (at(Tok::Caret)) {
                next();
                auto d = node(EK::Deref, pos);
                deepen(*d, *e);
                d->kids.push_back(std::move(e));
                e = std::move(d);
            } else {
                return e;
            }
        }
    }
};

} // namespace

void parseProgram(const std::u16string& text, const FileLoader& loader, ParsedProgram& out)
{
    Parser(tokenize(text, 0, loader, &out.directives), loader, 0).program(out);
}

void parseLibrary(const std::u16string& text, int32_t fileIndex, Block& out)
{
    Parser(tokenize(text, fileIndex, nullptr), nullptr, 0).library(out);
}

ExprP parseExpression(const std::u16string& text)
{
    return Parser(tokenize(text, 0, nullptr), nullptr, 0).wholeExpression();
}

std::unique_ptr<RoutineDecl> parseHeading(const std::u16string& text)
{
    return Parser(tokenize(text, 0, nullptr), nullptr, 0).heading();
}

} // namespace pascal
