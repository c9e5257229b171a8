/*
 * Connects a report run to the Pascal script engine by registering script classes for the report's
 * views, view fonts and bands. Their property getters and setters read and write the report model
 * through the pointers handed to the engine. ReportScript collects the object expressions first.
 * build() then splits the report script at its main block, puts each expression as a one-line
 * function between the declarations and that block, and compiles. A compile error on an
 * expression's line drops that expression, any other error drops the script, and the loop compiles
 * again; afterwards value() and callEvent() call into the compiled program.
 */
#include "platform/report/ReportScript.h"

#include <unordered_map>

namespace report {

namespace {

std::u16string u16(const QString& s) { return s.toStdU16String(); }
QString qs(const std::u16string& s) { return QString::fromStdU16String(s); }

// Packs red into the low byte, then green, then blue: red 0x12, green 0x34, blue 0x56 gives
// 0x563412. An invalid colour becomes 0x1FFFFFFF, which colorOf turns back into an invalid QColor,
// so "no colour" survives a round trip through a script.
int colorValue(const QColor& c)
{
    return c.isValid() ? (c.red() | (c.green() << 8) | (c.blue() << 16)) : 0x1FFFFFFF;
}

QColor colorOf(const pascal::Value& v)
{
    // Only the low three bytes are used for a real colour, so any higher bits of the script's
    // number are dropped.
    const int64_t n = pascal::toInt(v);
    if (n == 0x1FFFFFFF)
        return {};
    return QColor(int(n & 0xFF), int((n >> 8) & 0xFF), int((n >> 16) & 0xFF));
}

// The instance the engine hands back is the ObjectPtr* given to addObject, not the object itself,
// so a setter can replace what the slot points to.
ObjectPtr& slot(void* instance) { return *static_cast<ObjectPtr*>(instance); }
const ReportObject& view(void* instance) { return *slot(instance); }
// The object to change: a copy when pages already printed hold the current one.
ReportObject& editable(void* instance)
{
    ObjectPtr& p = slot(instance);
    // Copy-on-write: a page that is already printed still holds the old object, which keeps its
    // values while the report's slot moves to the new copy. Reads go through view() and never
    // copy.
    if (p.use_count() > 1)
        p = std::make_shared<ReportObject>(*p);
    return *p;
}
// Bands are handed out as Band* and are written in place, with no copy.
Band& band(void* instance) { return *static_cast<Band*>(instance); }

using pascal::Value;
using Getter = pascal::PropGetter;

// Exposes a double field as an Extended property; the value a script assigns is converted with
// toFloat first.
template <typename Get, typename Set>
void numberProperty(pascal::ClassInfo& c, const char16_t* name, Get get, Set set)
{
    c.addProperty(name, u"Extended", [get](void* i, auto, auto&) { return Value::real(get(i)); },
                  [set](void* i, auto, auto&, const Value& v) { set(i, pascal::toFloat(v)); });
}

void registerComponent(pascal::ClassInfo& c)
{
    // Name has no setter, so it is read-only to scripts.
    c.addProperty(u"Name", u"String", [](void* i, auto, auto&) { return Value::str(u16(view(i).name)); });
    c.addProperty(u"Visible", u"Boolean", [](void* i, auto, auto&) { return Value::boolean(view(i).visible); },
                  [](void* i, auto, auto&, const Value& v) { editable(i).visible = pascal::toBool(v); });
    numberProperty(c, u"Left", [](void* i) { return view(i).left; }, [](void* i, double v) { editable(i).left = v; });
    numberProperty(c, u"Top", [](void* i) { return view(i).top; }, [](void* i, double v) { editable(i).top = v; });
    numberProperty(c, u"Width", [](void* i) { return view(i).width; }, [](void* i, double v) { editable(i).width = v; });
    numberProperty(c, u"Height", [](void* i) { return view(i).height; }, [](void* i, double v) { editable(i).height = v; });
    c.addProperty(u"Color", u"Integer", [](void* i, auto, auto&) { return Value::integer(colorValue(view(i).fill)); },
                  [](void* i, auto, auto&, const Value& v) { editable(i).fill = colorOf(v); });
    c.addProperty(u"Text", u"String", [](void* i, auto, auto&) { return Value::str(u16(view(i).text)); },
                  [](void* i, auto, auto&, const Value& v) { editable(i).text = qs(pascal::toStr(v)); });
    c.addProperty(u"DataField", u"String", [](void* i, auto, auto&) { return Value::str(u16(view(i).dataField)); },
                  [](void* i, auto, auto&, const Value& v) { editable(i).dataField = qs(pascal::toStr(v)); });
}

// A view's font as scripts see it: a handle of its own that points back to the view.
struct FontRef {
    // Points at the view's slot rather than the object, so font edits go through editable() and
    // honour the copy-on-write of the view.
    ObjectPtr* view;
};
void* viewOfFont(void* font) { return static_cast<FontRef*>(font)->view; }

void registerFont(pascal::Engine& e)
{
    auto& f = e.addClass(u"TfrxFont", u"TPersistent");
    f.addProperty(u"Color", u"Integer",
                  [](void* i, auto, auto&) { return Value::integer(colorValue(view(viewOfFont(i)).font.color)); },
                  [](void* i, auto, auto&, const Value& v) { editable(viewOfFont(i)).font.color = colorOf(v); });
    f.addProperty(u"Name", u"String", [](void* i, auto, auto&) { return Value::str(u16(view(viewOfFont(i)).font.name)); },
                  [](void* i, auto, auto&, const Value& v) { editable(viewOfFont(i)).font.name = qs(pascal::toStr(v)); });
    f.addProperty(u"Height", u"Integer", [](void* i, auto, auto&) { return Value::integer(view(viewOfFont(i)).font.height); },
                  [](void* i, auto, auto&, const Value& v) { editable(viewOfFont(i)).font.height = int(pascal::toInt(v)); });
    // Size is in points and the font keeps report pixels at 96 per inch. Reading a pixel size of
    // 16 gives 12; writing 12 stores height -16, where the negative height carries the pixel size.
    f.addProperty(u"Size", u"Integer",
                  [](void* i, auto, auto&) { return Value::integer(qRound(view(viewOfFont(i)).font.pixelSize() * 72 / 96)); },
                  [](void* i, auto, auto&, const Value& v) {
                      editable(viewOfFont(i)).font.height = -qRound(pascal::toInt(v) * 96.0 / 72);
                  });
    f.addProperty(u"Bold", u"Boolean", [](void* i, auto, auto&) { return Value::boolean(view(viewOfFont(i)).font.bold); },
                  [](void* i, auto, auto&, const Value& v) { editable(viewOfFont(i)).font.bold = pascal::toBool(v); });
    f.addProperty(u"Italic", u"Boolean", [](void* i, auto, auto&) { return Value::boolean(view(viewOfFont(i)).font.italic); },
                  [](void* i, auto, auto&, const Value& v) { editable(viewOfFont(i)).font.italic = pascal::toBool(v); });
}

// Each name becomes a class with no members of its own, inheriting everything from TfrxView; the
// band names below do the same from TfrxBand.
const char16_t* const kViewClasses[] = {u"TfrxMemoView", u"TfrxSysMemoView", u"TfrxPictureView", u"TfrxLineView",
                                        u"TfrxShapeView", u"TfrxQRcode", u"TfrxSubreport", u"TfrxBarCodeView",
                                        u"TfrxCheckBoxView", u"TfrxDMPMemoView"};
const char16_t* const kBandClasses[] = {u"TfrxReportTitle", u"TfrxReportSummary", u"TfrxPageHeader", u"TfrxPageFooter",
                                        u"TfrxColumnHeader", u"TfrxColumnFooter", u"TfrxHeader", u"TfrxFooter",
                                        u"TfrxMasterData", u"TfrxDetailData", u"TfrxSubdetailData", u"TfrxGroupHeader",
                                        u"TfrxGroupFooter", u"TfrxChild", u"TfrxOverlay"};

// Tokens of Pascal text with comments and strings skipped, lower case.
struct Token {
    QString text;
    // Offset of the token in the original text, used to cut the script into head and main block.
    qsizetype pos;
};

std::vector<Token> wordTokens(const QString& s)
{
    std::vector<Token> out;
    qsizetype i = 0;
    while (i < s.size()) {
        const QChar c = s[i];
        // Brace comments, (* *) comments, // line comments and quoted strings are skipped whole;
        // one left unclosed swallows the rest of the text.
        if (c == QLatin1Char('{')) {
            const qsizetype end = s.indexOf(QLatin1Char('}'), i);
            i = end < 0 ? s.size() : end + 1;
        } else if (c == QLatin1Char('(') && i + 1 < s.size() && s[i + 1] == QLatin1Char('*')) {
            const qsizetype end = s.indexOf(QLatin1String("*)"), i + 2);
            i = end < 0 ? s.size() : end + 2;
        } else if (c == QLatin1Char('/') && i + 1 < s.size() && s[i + 1] == QLatin1Char('/')) {
            const qsizetype end = s.indexOf(QLatin1Char('\n'), i);
            i = end < 0 ? s.size() : end + 1;
        } else if (c == QLatin1Char('\'')) {
            const qsizetype end = s.indexOf(QLatin1Char('\''), i + 1);
            i = end < 0 ? s.size() : end + 1;
        } else if (c.isLetter() || c == QLatin1Char('_')) {
            qsizetype end = i;
            while (end < s.size() && (s[end].isLetterOrNumber() || s[end] == QLatin1Char('_')))
                ++end;
            out.push_back({s.mid(i, end - i).toLower(), i});
            i = end;
        } else {
            // Dots are the only punctuation kept, so that "end." can be found as an "end" token
            // followed by a "." token.
            if (c == QLatin1Char('.'))
                out.push_back({QStringLiteral("."), i});
            ++i;
        }
    }
    return out;
}

} // namespace

void splitMainBlock(const QString& script, QString& head, QString& main)
{
    const std::vector<Token> tokens = wordTokens(script);
    // The final "end." closes the main block; walk back to its "begin".
    qsizetype last = -1;
    // Searches from the end for the last "end" followed by a dot; whitespace between them is not a
    // token, so "end ." matches too.
    for (qsizetype t = qsizetype(tokens.size()) - 2; t >= 0; --t)
        if (tokens[t].text == QLatin1String("end") && tokens[t + 1].text == QLatin1String(".")) {
            last = t;
            break;
        }
    if (last >= 0) {
        // Walking backwards, each "end" opens a level and each begin, case, try, record or asm
        // closes one. The "begin" that brings the depth back to zero opens the main block. For
        // "begin if x then begin y end; end." the walk goes end 1, end 2, begin 1, begin 0, and
        // the split falls at the first "begin".
        int depth = 0;
        for (qsizetype t = last; t >= 0; --t) {
            const QString& w = tokens[t].text;
            if (w == QLatin1String("end"))
                ++depth;
            else if (w == QLatin1String("begin") || w == QLatin1String("case") || w == QLatin1String("try")
                     || w == QLatin1String("record") || w == QLatin1String("asm"))
                --depth;
            if (depth == 0 && w == QLatin1String("begin")) {
                head = script.left(tokens[t].pos);
                main = script.mid(tokens[t].pos);
                return;
            }
        }
    }
    // With no main block found, the whole text stays as declarations and an empty main block is
    // used.
    head = script;
    main = QStringLiteral("begin\nend.");
}

void registerReportObjectClasses(pascal::Engine& e)
{
    // Calling this again on an engine whose TfrxView already has a Text property does nothing.
    if (e.findClass(u"TfrxView") && e.findClass(u"TfrxView")->findProperty(u"TEXT"))
        return;
    auto& component = e.addClass(u"TfrxComponent", u"TComponent");
    registerComponent(component);
    registerFont(e);
    auto& v = e.addClass(u"TfrxView", u"TfrxComponent");
    // A view's font is a handle of its own, made on first use and kept.
    const pascal::ClassInfo* fontClass = e.findClass(u"TfrxFont");
    // Maps each view's slot to its font handle, shared by every call of the getter so a view keeps
    // one font handle. A new entry starts at 0; whenever the engine does not resolve the stored
    // handle, a new FontRef is made and its shared pointer is given to the engine with the handle.
    auto fonts = std::make_shared<std::unordered_map<const void*, uint32_t>>();
    v.addProperty(u"Font", u"TfrxFont", [&e, fontClass, fonts](void* i, auto, auto&) {
        uint32_t& handle = (*fonts)[i];
        if (!e.handles().instance(handle)) {
            auto font = std::make_shared<FontRef>(FontRef{static_cast<ObjectPtr*>(i)});
            handle = e.handles().add(font.get(), fontClass, font);
        }
        return Value::object(handle);
    });
    for (const char16_t* name : kViewClasses)
        e.addClass(name, u"TfrxView");

    auto& b = e.addClass(u"TfrxBand", u"TfrxComponent");
    b.addProperty(u"Name", u"String", [](void* i, auto, auto&) { return Value::str(u16(band(i).name)); });
    b.addProperty(u"Visible", u"Boolean", [](void* i, auto, auto&) { return Value::boolean(band(i).visible); },
                  [](void* i, auto, auto&, const Value& v) { band(i).visible = pascal::toBool(v); });
    b.addProperty(u"Height", u"Extended", [](void* i, auto, auto&) { return Value::real(band(i).height); },
                  [](void* i, auto, auto&, const Value& v) { band(i).height = pascal::toFloat(v); });
    b.addProperty(u"StartNewPage", u"Boolean", [](void* i, auto, auto&) { return Value::boolean(band(i).startNewPage); },
                  [](void* i, auto, auto&, const Value& v) { band(i).startNewPage = pascal::toBool(v); });
    for (const char16_t* name : kBandClasses)
        e.addClass(name, u"TfrxBand");
}

const pascal::ClassInfo* scriptClassOf(pascal::Engine& engine, const ReportObject& object)
{
    const pascal::ClassInfo* c = engine.findClass(u16(object.className));
    // An unknown class name, or a class that is not a view, falls back to plain TfrxView so the
    // script still sees the common members.
    return c && c->inheritsFrom(u"TFRXVIEW") ? c : engine.findClass(u"TfrxView");
}

const pascal::ClassInfo* scriptClassOf(pascal::Engine& engine, const Band& b)
{
    const pascal::ClassInfo* c = engine.findClass(u16(b.className));
    return c && c->inheritsFrom(u"TFRXBAND") ? c : engine.findClass(u"TfrxBand");
}

ReportScript::ReportScript(pascal::Engine* parent)
{
    if (parent)
        engine_.setParent(parent);
    registerReportObjectClasses(engine_);
}

ReportScript::~ReportScript() = default;

int ReportScript::addExpression(const QString& code, const QString& owner, const QString& source)
{
    const int number = int(expressions_.size());
    // The function name uses the same number as the one returned, matching the "__E%1" functions
    // that program() writes by position.
    expressions_.push_back({code, owner, source, false, u"__E" + u16(QString::number(number))});
    return number;
}

void ReportScript::addObject(const QString& name, ObjectPtr* object)
{
    // Unnamed objects are not registered, since a script could not address them anyway.
    if (!name.isEmpty())
        engine_.addObject(u16(name), object, scriptClassOf(engine_, **object));
}

void ReportScript::addBand(const QString& name, Band* b)
{
    if (!name.isEmpty())
        engine_.addObject(u16(name), b, scriptClassOf(engine_, *b));
}

QString ReportScript::program(const QString& head, const QString& main, bool withScript) const
{
    QString text = withScript ? head : QString();
    // The expressions start on a line of their own, one line each, so a
    // compile error's line names the expression.
    text += QLatin1Char('\n');
    // One line per expression keeps the line-to-index mapping in build() exact.
    for (size_t i = 0; i < expressions_.size(); ++i) {
        const Expression& e = expressions_[i];
        QString code = e.code;
        code.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        // A failed expression compiles as Null so the program still builds; the expression's own
        // code is wrapped in parentheses to be taken as a single operand.
        text += QStringLiteral("function __E%1: Variant; begin Result := %2; end;\n")
                    .arg(i)
                    .arg(e.failed ? QStringLiteral("Null") : QStringLiteral("(") + code + QStringLiteral(")"));
    }
    text += withScript ? main : QStringLiteral("begin\nend.");
    return text;
}

bool ReportScript::build(const QString& scriptText, const QString& fileName, QStringList& errors)
{
    QString head, main;
    splitMainBlock(scriptText, head, main);
    const int headLines = int(head.count(QLatin1Char('\n'))) + 1;
    bool withScript = true;
    // Each pass either succeeds, marks one more expression failed, or drops the script once. That
    // bounds the passes at the number of expressions plus two.
    for (size_t attempt = 0; attempt <= expressions_.size() + 1; ++attempt) {
        engine_.lines() = u16(program(head, main, withScript));
        if (engine_.compile()) {
            try {
                // A runtime error in the main block is reported but still counts as built, because
                // the expressions compiled.
                engine_.execute();
            } catch (const pascal::RuntimeError& e) {
                errors.append(QStringLiteral("Report file \"%1\": the report script failed: %2").arg(fileName, QString::fromStdString(e.what())));
            }
            return true;
        }
        // The line is read from the text of errorPos before its first colon.
        const int line = QString::fromStdString(engine_.errorPos()).section(QLatin1Char(':'), 0, 0).toInt();
        const QString message = QString::fromStdString(engine_.errorMsg());
        const int index = line - (withScript ? headLines + 1 : 2);
        if (index >= 0 && index < int(expressions_.size()) && !expressions_[index].failed) {
            Expression& e = expressions_[index];
            e.failed = true;
            errors.append(QStringLiteral("Report file \"%1\", object \"%2\": the expression \"%3\" does not compile: %4")
                              .arg(fileName, e.owner, e.source, message));
        } else if (withScript) {
            withScript = false;
            errors.append(QStringLiteral("Report file \"%1\": the report script does not compile (line %2): %3")
                              .arg(fileName, QString::fromStdString(engine_.errorPos()), message));
        } else {
            // Only reached without the script: the error is not on any expression that could still
            // be dropped, so nothing more can be tried.
            errors.append(QStringLiteral("Report file \"%1\": the report's expressions do not compile: %2").arg(fileName, message));
            return false;
        }
    }
    return false;
}

pascal::Value ReportScript::value(int expression)
{
    // A negative number or a failed expression yields Null without calling into the engine.
    if (!valid(expression))
        return pascal::Value::null();
    return engine_.callFunction(expressions_[size_t(expression)].function, {});
}

pascal::Value ReportScript::handleOf(void* instance)
{
    // Uses the handle the engine gave to the pointer passed to addObject or addBand, so `instance`
    // must be that same pointer.
    return pascal::Value::object(engine_.handles().find(instance));
}

void ReportScript::callEvent(const QString& procedure, void* sender)
{
    // A name the script does not have calls nothing.
    if (!procedure.isEmpty())
        engine_.callFunction(u16(procedure), {handleOf(sender)});
}

} // namespace report
