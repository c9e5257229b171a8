#include "platform/pascal/Lexer.h"

#include "platform/pascal/Directives.h"

#include "platform/pascal/Value.h"

#include <cmath>
#include <cstdlib>
#include <unordered_map>

namespace pascal {

namespace {

const std::unordered_map<std::u16string, Tok>& keywords()
{
    static const std::unordered_map<std::u16string, Tok> k = {
        {u"AND", Tok::And}, {u"ARRAY", Tok::Array}, {u"AS", Tok::As}, {u"BEGIN", Tok::Begin},
        {u"CASE", Tok::Case}, {u"CONST", Tok::Const}, {u"DIV", Tok::Div}, {u"DO", Tok::Do},
        {u"DOWNTO", Tok::Downto}, {u"ELSE", Tok::Else}, {u"END", Tok::End_}, {u"EXCEPT", Tok::Except},
        {u"FINALLY", Tok::Finally}, {u"FOR", Tok::For}, {u"FUNCTION", Tok::Function}, {u"IF", Tok::If},
        {u"IN", Tok::In}, {u"IS", Tok::Is}, {u"MOD", Tok::Mod}, {u"NIL", Tok::Nil}, {u"NOT", Tok::Not},
        {u"OF", Tok::Of}, {u"OR", Tok::Or}, {u"PROCEDURE", Tok::Procedure}, {u"PROGRAM", Tok::Program},
        {u"RAISE", Tok::Raise}, {u"RECORD", Tok::Record}, {u"REPEAT", Tok::Repeat}, {u"SET", Tok::Set},
        {u"SHL", Tok::Shl}, {u"SHR", Tok::Shr}, {u"THEN", Tok::Then}, {u"TO", Tok::To}, {u"TRY", Tok::Try},
        {u"TYPE", Tok::Type}, {u"UNTIL", Tok::Until}, {u"USES", Tok::Uses}, {u"VAR", Tok::Var},
        {u"WHILE", Tok::While}, {u"WITH", Tok::With}, {u"XOR", Tok::Xor},
    };
    return k;
}

bool isIdentStart(char16_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c >= 0x80; }
bool isDigit(char16_t c) { return c >= '0' && c <= '9'; }
bool isHex(char16_t c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

class Lexer {
public:
    Lexer(const std::u16string& t, int32_t f, const FileLoader& l, int depth, Directives& d)
        : text(t), file(f), loader(l), depth(depth), directives(d) {}

    void run(std::vector<Token>& out)
    {
        // An optional first line "#language PascalScript" names the dialect.
        if (text.compare(0, 9, u"#language") == 0 || text.compare(0, 9, u"#LANGUAGE") == 0)
            while (p < text.size() && text[p] != '\n') advance();
        for (;;) {
            skipBlanks(out);
            Token t;
            t.pos = pos();
            if (p >= text.size()) {
                if (!conditions.empty())
                    fail("Missing {$ENDIF} for this {$IF}", conditions.back().pos);
                if (depth == 0) { t.kind = Tok::End; out.push_back(t); }
                return;
            }
            char16_t c = text[p];
            if (!active()) {
                // code in a false branch is skipped, not read
                if (c == '\'') {
                    advance();
                    while (p < text.size() && text[p] != '\'' && text[p] != '\n') advance();
                    if (p < text.size() && text[p] == '\'') advance();
                } else {
                    advance();
                }
                continue;
            }
            if (isIdentStart(c)) {
                size_t s = p;
                while (p < text.size() && (isIdentStart(text[p]) || isDigit(text[p]))) advance();
                t.text = text.substr(s, p - s);
                t.key = upper(t.text);
                auto k = keywords().find(t.key);
                t.kind = k == keywords().end() ? Tok::Ident : k->second;
            } else if (isDigit(c) || (c == '$' && p + 1 < text.size() && isHex(text[p + 1]))) {
                number(t);
            } else if (c == '\'' || c == '#') {
                stringLit(t);
            } else {
                punct(t);
            }
            bool programEnd = t.kind == Tok::Dot && !out.empty() && out.back().kind == Tok::End_;
            out.push_back(std::move(t));
            // whatever follows the closing `end.` of a file is not read, as compilers do
            if (programEnd) {
                if (depth == 0) { Token e; e.kind = Tok::End; e.pos = pos(); out.push_back(e); }
                return;
            }
        }
    }

private:
    const std::u16string& text;
    int32_t file;
    const FileLoader& loader;
    int depth;
    Directives& directives;
    size_t p = 0;

    // One open {$IF}/{$IFDEF} of this file.
    struct Condition {
        bool active;        // its current branch is read
        bool taken;         // a branch of it has been read
        bool outerActive;   // the code around it is read
        SourcePos pos;
    };
    std::vector<Condition> conditions;
    bool active() const { return conditions.empty() || conditions.back().active; }
    int32_t line = 1, col = 1;

    SourcePos pos() const { return {line, col, file}; }
    [[noreturn]] void fail(const std::string& m, SourcePos at) { throw CompileError{m, at}; }

    void advance()
    {
        if (text[p] == '\n') { ++line; col = 1; } else { ++col; }
        ++p;
    }

    void skipBlanks(std::vector<Token>& out)
    {
        while (p < text.size()) {
            char16_t c = text[p];
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == 0xFEFF) { advance(); continue; }
            if (c == '/' && p + 1 < text.size() && text[p + 1] == '/') {
                while (p < text.size() && text[p] != '\n') advance();
                continue;
            }
            if (c == '{') {
                SourcePos at = pos();
                size_t s = p;
                while (p < text.size() && text[p] != '}') advance();
                if (p >= text.size()) fail("Unterminated comment", at);
                advance();
                if (s + 1 < text.size() && text[s + 1] == '$')
                    directive(text.substr(s + 2, p - s - 3), at, out);
                continue;
            }
            if (c == '(' && p + 1 < text.size() && text[p + 1] == '*') {
                SourcePos at = pos();
                advance(); advance();
                while (p + 1 < text.size() && !(text[p] == '*' && text[p + 1] == ')')) advance();
                if (p + 1 >= text.size()) fail("Unterminated comment", at);
                advance(); advance();
                continue;
            }
            break;
        }
    }

    static std::u16string trimmed(std::u16string s)
    {
        while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.erase(0, 1);
        while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n')) s.pop_back();
        return s;
    }

    void directive(const std::u16string& body, SourcePos at, std::vector<Token>& out)
    {
        size_t n = 0;
        while (n < body.size() && (isIdentStart(body[n]) || isDigit(body[n]))) ++n;
        std::u16string name = upper(body.substr(0, n));
        std::u16string arg = trimmed(body.substr(n));
        std::u16string firstWord = upper(arg.substr(0, arg.find_first_of(u" \t")));
        if (name == u"IFDEF" || name == u"IFNDEF" || name == u"IF" || name == u"IFOPT") {
            bool outer = active();
            bool value = name == u"IFDEF"    ? directives.defines.count(firstWord) > 0
                         : name == u"IFNDEF" ? directives.defines.count(firstWord) == 0
                         : name == u"IF"     ? outer && evaluateCondition(arg, directives)
                                             : false;
            conditions.push_back({outer && value, outer && value, outer, at});
            return;
        }
        if (name == u"ELSEIF" || name == u"ELSE" || name == u"ENDIF" || name == u"IFEND") {
            if (conditions.empty())
                fail("{$" + toUtf8(name) + "} without {$IF}", at);
            Condition& c = conditions.back();
            if (name == u"ENDIF" || name == u"IFEND") {
                conditions.pop_back();
            } else if (name == u"ELSE") {
                c.active = c.outerActive && !c.taken;
                c.taken = true;
            } else {
                c.active = c.outerActive && !c.taken && evaluateCondition(arg, directives);
                c.taken = c.taken || c.active;
            }
            return;
        }
        if (!active())
            return;
        if (name == u"DEFINE") {
            directives.defines.insert(firstWord);
            return;
        }
        if (name == u"UNDEF") {
            directives.defines.erase(firstWord);
            return;
        }
        if (isSilentDirective(name, arg))
            return;
        if ((name != u"I" && name != u"INCLUDE") || arg.empty()) {
            directives.warnings.push_back({"Directive {$" + toUtf8(trimmed(body)) + "} is not supported and was ignored", at});
            return;
        }
        std::u16string fname = arg;
        while (!fname.empty() && (fname.front() == ' ' || fname.front() == '\'')) fname.erase(0, 1);
        while (!fname.empty() && (fname.back() == ' ' || fname.back() == '\'')) fname.pop_back();
        if (depth > 16)
            fail("Include files nested too deeply", at);
        std::string error = "File not found: '" + toUtf8(fname) + "'";
        auto content = loader ? loader(fname, file, error) : std::nullopt;
        if (!content)
            fail(error, at);
        Lexer sub(content->text, content->index, loader, depth + 1, directives);
        sub.run(out);
    }

    void number(Token& t)
    {
        size_t s = p;
        if (text[p] == '$') {
            advance();
            uint64_t v = 0;
            while (p < text.size() && isHex(text[p])) {
                char16_t c = text[p];
                int d = isDigit(c) ? c - '0' : (c | 0x20) - 'a' + 10;
                v = v * 16 + static_cast<uint64_t>(d);
                advance();
            }
            t.kind = Tok::IntLit;
            t.ival = static_cast<int64_t>(v);
            return;
        }
        while (p < text.size() && isDigit(text[p])) advance();
        bool real = false;
        if (p + 1 < text.size() && text[p] == '.' && isDigit(text[p + 1])) {
            real = true;
            advance();
            while (p < text.size() && isDigit(text[p])) advance();
        }
        if (p < text.size() && (text[p] == 'e' || text[p] == 'E')) {
            size_t q = p + 1;
            if (q < text.size() && (text[q] == '+' || text[q] == '-')) ++q;
            if (q < text.size() && isDigit(text[q])) {
                real = true;
                while (p < q) advance();
                while (p < text.size() && isDigit(text[p])) advance();
            }
        }
        std::string a = toUtf8(text.substr(s, p - s));
        if (real) {
            t.kind = Tok::RealLit;
            t.fval = std::strtod(a.c_str(), nullptr);
        } else {
            int64_t v;
            uint64_t u = 0;
            bool fits = true;
            for (size_t i = s; i < p && fits; ++i) {
                uint64_t d = static_cast<uint64_t>(text[i] - '0');
                fits = u <= (UINT64_MAX - d) / 10;
                u = u * 10 + d;
            }
            if (tryStrToInt(text.substr(s, p - s), v)) {
                t.kind = Tok::IntLit;
                t.ival = v;
            } else if (fits) {
                t.kind = Tok::IntLit;
                t.ival = static_cast<int64_t>(u);
                t.unsigned64 = true;
            } else {
                t.kind = Tok::RealLit;
                t.fval = std::strtod(a.c_str(), nullptr);
            }
        }
    }

    // 'it''s'#13#10'next' is one literal.
    void stringLit(Token& t)
    {
        t.kind = Tok::StrLit;
        while (p < text.size() && (text[p] == '\'' || text[p] == '#')) {
            if (text[p] == '#') {
                SourcePos at = pos();
                advance();
                uint32_t v = 0;
                if (p < text.size() && text[p] == '$') {
                    advance();
                    if (p >= text.size() || !isHex(text[p])) fail("Invalid character code", at);
                    while (p < text.size() && isHex(text[p])) {
                        char16_t c = text[p];
                        v = v * 16 + static_cast<uint32_t>(isDigit(c) ? c - '0' : (c | 0x20) - 'a' + 10);
                        if (v > 0xFFFF) fail("Invalid character code", at);
                        advance();
                    }
                } else {
                    if (p >= text.size() || !isDigit(text[p])) fail("Invalid character code", at);
                    while (p < text.size() && isDigit(text[p])) {
                        v = v * 10 + static_cast<uint32_t>(text[p] - '0');
                        if (v > 0xFFFF) fail("Invalid character code", at);
                        advance();
                    }
                }
                t.text.push_back(static_cast<char16_t>(v));
                continue;
            }
            SourcePos at = pos();
            advance();
            for (;;) {
                if (p >= text.size() || text[p] == '\n') fail("Unterminated string", at);
                if (text[p] == '\'') {
                    if (p + 1 < text.size() && text[p + 1] == '\'') {
                        t.text.push_back('\'');
                        advance(); advance();
                        continue;
                    }
                    advance();
                    break;
                }
                t.text.push_back(text[p]);
                advance();
            }
        }
    }

    void punct(Token& t)
    {
        char16_t c = text[p];
        char16_t n = p + 1 < text.size() ? text[p + 1] : 0;
        auto two = [&](Tok k) { advance(); advance(); t.kind = k; };
        auto one = [&](Tok k) { advance(); t.kind = k; };
        switch (c) {
        case '+': return one(Tok::Plus);
        case '-': return one(Tok::Minus);
        case '*': return one(Tok::Star);
        case '/': return one(Tok::Slash);
        case '=': return one(Tok::Eq);
        case '<': return n == '>' ? two(Tok::Ne) : n == '=' ? two(Tok::Le) : one(Tok::Lt);
        case '>': return n == '=' ? two(Tok::Ge) : one(Tok::Gt);
        case ':': return n == '=' ? two(Tok::Assign) : one(Tok::Colon);
        case '(': return one(Tok::LParen);
        case ')': return one(Tok::RParen);
        case '[': return one(Tok::LBrack);
        case ']': return one(Tok::RBrack);
        case ',': return one(Tok::Comma);
        case ';': return one(Tok::Semi);
        case '.': return n == '.' ? two(Tok::DotDot) : one(Tok::Dot);
        case '^': return one(Tok::Caret);
        case '@': return one(Tok::At);
        default: break;
        }
        std::string shown = c < 0x80 ? std::string(1, static_cast<char>(c)) : toUtf8(std::u16string(1, c));
        fail("Illegal character '" + shown + "'", pos());
    }
};

} // namespace

std::vector<Token> tokenize(const std::u16string& text, int32_t fileIndex, const FileLoader& loader,
                            Directives* directives)
{
    std::vector<Token> out;
    Directives own;
    Lexer(text, fileIndex, loader, 0, directives ? *directives : own).run(out);
    return out;
}

const char* tokName(Tok t)
{
    switch (t) {
    case Tok::End: return "end of file";
    case Tok::Ident: return "identifier";
    case Tok::IntLit: case Tok::RealLit: return "number";
    case Tok::StrLit: return "string";
    case Tok::Plus: return "'+'";
    case Tok::Minus: return "'-'";
    case Tok::Star: return "'*'";
    case Tok::Slash: return "'/'";
    case Tok::Eq: return "'='";
    case Tok::Ne: return "'<>'";
    case Tok::Lt: return "'<'";
    case Tok::Le: return "'<='";
    case Tok::Gt: return "'>'";
    case Tok::Ge: return "'>='";
    case Tok::Assign: return "':='";
    case Tok::LParen: return "'('";
    case Tok::RParen: return "')'";
    case Tok::LBrack: return "'['";
    case Tok::RBrack: return "']'";
    case Tok::Comma: return "','";
    case Tok::Semi: return "';'";
    case Tok::Colon: return "':'";
    case Tok::Dot: return "'.'";
    case Tok::DotDot: return "'..'";
    case Tok::Caret: return "'^'";
    case Tok::At: return "'@'";
    case Tok::And: return "'and'";
    case Tok::Array: return "'array'";
    case Tok::As: return "'as'";
    case Tok::Begin: return "'begin'";
    case Tok::Case: return "'case'";
    case Tok::Const: return "'const'";
    case Tok::Div: return "'div'";
    case Tok::Do: return "'do'";
    case Tok::Downto: return "'downto'";
    case Tok::Else: return "'else'";
    case Tok::End_: return "'end'";
    case Tok::Except: return "'except'";
    case Tok::Finally: return "'finally'";
    case Tok::For: return "'for'";
    case Tok::Function: return "'function'";
    case Tok::If: return "'if'";
    case Tok::In: return "'in'";
    case Tok::Is: return "'is'";
    case Tok::Mod: return "'mod'";
    case Tok::Nil: return "'nil'";
    case Tok::Not: return "'not'";
    case Tok::Of: return "'of'";
    case Tok::Or: return "'or'";
    case Tok::Procedure: return "'procedure'";
    case Tok::Program: return "'program'";
    case Tok::Raise: return "'raise'";
    case Tok::Record: return "'record'";
    case Tok::Repeat: return "'repeat'";
    case Tok::Set: return "'set'";
    case Tok::Shl: return "'shl'";
    case Tok::Shr: return "'shr'";
    case Tok::Then: return "'then'";
    case Tok::To: return "'to'";
    case Tok::Try: return "'try'";
    case Tok::Type: return "'type'";
    case Tok::Until: return "'until'";
    case Tok::Uses: return "'uses'";
    case Tok::Var: return "'var'";
    case Tok::While: return "'while'";
    case Tok::With: return "'with'";
    case Tok::Xor: return "'xor'";
    }
    return "token";
}

} // namespace pascal
