#include "platform/pascal/Directives.h"

#include "platform/pascal/Value.h"

namespace pascal {

namespace {

// The compiler version scripts test with {$IF CompilerVersion >= ...}: that of
// a Unicode Delphi, which is what this dialect's strings behave like.
constexpr int64_t kCompilerVersion = 35;

class ConditionParser {
public:
    ConditionParser(std::u16string_view s, const Directives& d) : s(s), d(d) {}

    bool parse() { return expr() != 0; }

private:
    std::u16string_view s;
    const Directives& d;
    size_t p = 0;

    void blanks() { while (p < s.size() && (s[p] == ' ' || s[p] == '\t' || s[p] == '\r' || s[p] == '\n')) ++p; }
    std::u16string word()
    {
        blanks();
        size_t start = p;
        while (p < s.size() && (s[p] == '_' || (s[p] >= '0' && s[p] <= '9') || ((s[p] | 0x20) >= 'a' && (s[p] | 0x20) <= 'z')))
            ++p;
        return upper(s.substr(start, p - start));
    }
    bool peekWord(const char16_t* w)
    {
        size_t save = p;
        bool is = word() == w;
        p = save;
        return is;
    }
    bool accept(std::u16string_view op)
    {
        blanks();
        if (s.substr(p, op.size()) != op) return false;
        p += op.size();
        return true;
    }

    int64_t expr()
    {
        int64_t a = conj();
        while (peekWord(u"OR")) { word(); int64_t b = conj(); a = (a != 0 || b != 0); }
        return a;
    }
    int64_t conj()
    {
        int64_t a = comparison();
        while (peekWord(u"AND")) { word(); int64_t b = comparison(); a = (a != 0 && b != 0); }
        return a;
    }
    int64_t comparison()
    {
        int64_t a = unary();
        if (accept(u"<=")) return a <= unary();
        if (accept(u">=")) return a >= unary();
        if (accept(u"<>")) return a != unary();
        if (accept(u"=")) return a == unary();
        if (accept(u"<")) return a < unary();
        if (accept(u">")) return a > unary();
        return a;
    }
    int64_t unary()
    {
        if (peekWord(u"NOT")) { word(); return unary() == 0; }
        if (accept(u"(")) { int64_t v = expr(); accept(u")"); return v; }
        blanks();
        if (p < s.size() && s[p] >= '0' && s[p] <= '9') {
            int64_t v = 0;
            while (p < s.size() && s[p] >= '0' && s[p] <= '9') v = v * 10 + (s[p++] - '0');
            if (accept(u".")) while (p < s.size() && s[p] >= '0' && s[p] <= '9') ++p;
            return v;
        }
        std::u16string w = word();
        if (w == u"DEFINED" || w == u"DECLARED") {
            accept(u"(");
            std::u16string name = word();
            accept(u")");
            return w == u"DEFINED" && d.defines.count(name);
        }
        if (w == u"COMPILERVERSION" || w == u"RTLVERSION") return kCompilerVersion;
        if (w == u"TRUE") return 1;
        if (w.empty() && p < s.size()) ++p;  // a character this reading does not know
        return 0;
    }
};

} // namespace

Directives::Directives() : defines{u"CONDITIONALEXPRESSIONS", u"UNICODE"} {}

bool evaluateCondition(std::u16string_view condition, const Directives& d)
{
    return ConditionParser(condition, d).parse();
}

bool isSilentDirective(const std::u16string& name, std::u16string_view argument)
{
    static const std::unordered_set<std::u16string> silent = {
        u"APPTYPE", u"MODE", u"MODESWITCH", u"H", u"LONGSTRINGS", u"HINTS", u"WARNINGS", u"WARN", u"J",
        u"WRITEABLECONST", u"DESCRIPTION", u"X", u"EXTENDEDSYNTAX", u"CODEPAGE", u"A", u"ALIGN", u"MINENUMSIZE",
        u"Z", u"INLINE", u"OPTIMIZATION", u"O", u"D", u"L", u"Y", u"DEBUGINFO", u"LOCALSYMBOLS", u"REFERENCEINFO",
        u"DEFINITIONINFO", u"C", u"ASSERTIONS", u"STACKFRAMES", u"W", u"SMARTLINK", u"RESOURCE", u"IMAGEBASE",
        u"MINSTACKSIZE", u"MAXSTACKSIZE", u"M", u"E", u"EXTENSION", u"LIBPREFIX", u"LIBSUFFIX", u"LIBVERSION",
        u"WEAKPACKAGEUNIT", u"SCOPEDENUMS", u"POINTERMATH", u"T", u"TYPEDADDRESS", u"V", u"VARSTRINGCHECKS",
        u"B", u"BOOLEVAL", u"G", u"IMPORTEDDATA", u"P", u"OPENSTRINGS", u"U", u"SAFEDIVIDE", u"N", u"MACRO",
        u"NOTES", u"ZEROBASEDSTRINGS", u"STRINGCHECKS", u"HIGHCHARUNICODE", u"RTTI", u"METHODINFO", u"TYPEINFO"};
    if (silent.count(name))
        return true;
    // {$R file.res} names a resource; {$I+} and {$I-} switch I/O checks
    if (name == u"R" && !argument.empty() && argument.front() != '+' && argument.front() != '-')
        return true;
    if (name == u"I" && !argument.empty() && (argument.front() == '+' || argument.front() == '-'))
        return true;
    // switching range or overflow checks off changes nothing a correct
    // program does: arithmetic wraps unchecked here, array indexes stay checked
    bool off = argument == u"-" || upper(std::u16string(argument)) == u"OFF";
    return off && (name == u"R" || name == u"Q" || name == u"RANGECHECKS" || name == u"OVERFLOWCHECKS");
}

} // namespace pascal
