#include "platform/pascal/Value.h"

#include "platform/pascal/PointerRecords.h"

#include "platform/rtl/DateFormat.h"
#include "platform/rtl/NumberFormat.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace pascal {

namespace {
const std::u16string kEmpty;

[[noreturn]] void castError(const Value& v, const char* to)
{
    throw ScriptError(std::string("Could not convert variant of type (") + typeName(v.type)
                          + ") into type (" + to + ")",
                      "EVariantTypeCastError");
}
} // namespace

namespace {

// Records and arrays freed while another one is being freed; null when none is.
thread_local std::vector<Value>* freeing = nullptr;

// Frees the records and arrays that only `items` holds one after another
// rather than each inside its holder's destructor: a linked list of a
// million records made with New would otherwise nest as deep and overflow
// the stack when its head goes.
void releaseItems(std::vector<Value>& items)
{
    auto defer = [](std::vector<Value>& from, std::vector<Value>& to) {
        for (Value& v : from)
            if ((v.type == VT::Record || v.type == VT::Array) && v.h->rc == 1)
                to.push_back(std::move(v));
    };
    if (freeing) {
        defer(items, *freeing);
        return;
    }
    std::vector<Value> pending;
    freeing = &pending;
    defer(items, pending);
    while (!pending.empty()) {
        Value last = std::move(pending.back());
        pending.pop_back();
        last.clear();  // its own records and arrays join `pending`
    }
    freeing = nullptr;
}

} // namespace

ArrObj::~ArrObj()
{
    releaseItems(items);
}

RecObj::~RecObj()
{
    releaseItems(fields);
}

RefObj::~RefObj()
{
    if (owner && --owner->rc == 0)
        delete owner;
}

Value Value::str(std::u16string s)
{
    if (s.empty())
        return Value();
    auto* o = new StrObj;
    o->s = std::move(s);
    Value r;
    r.h = o;
    r.type = VT::String;
    return r;
}

Value Value::str(const char* a) { return str(ascii(a)); }

Value Value::array(int64_t low, size_t count)
{
    auto* o = new ArrObj;
    o->low = low;
    o->items.resize(count);
    Value r;
    r.h = o;
    r.type = VT::Array;
    return r;
}

Value Value::emptySet()
{
    Value r;
    r.h = new SetObj;
    r.type = VT::Set;
    return r;
}

const std::u16string& Value::strRef() const
{
    return type == VT::String ? strObj()->s : kEmpty;
}

const char* typeName(VT t)
{
    switch (t) {
    case VT::Empty: return "Empty";
    case VT::Null: return "Null";
    case VT::Bool: return "Boolean";
    case VT::Int: return "Integer";
    case VT::Double: return "Double";
    case VT::Currency: return "Currency";
    case VT::Date: return "Date";
    case VT::Char: return "Char";
    case VT::Object: return "Object";
    case VT::String: return "String";
    case VT::Array: return "Array";
    case VT::Record: return "Record";
    case VT::Set: return "Set";
    case VT::Ref: return "Reference";
    }
    return "Unknown";
}

int64_t toInt(const Value& v)
{
    switch (v.type) {
    case VT::Empty: case VT::Null: return 0;
    case VT::Bool: return v.i ? -1 : 0;
    case VT::Int: case VT::Char: case VT::Object: return v.i;
    case VT::Currency: return static_cast<int64_t>(std::nearbyint(v.i / 10000.0));
    case VT::Double: case VT::Date:
        if (!std::isfinite(v.d) || std::fabs(v.d) > 9.2e18)
            castError(v, "Integer");
        return static_cast<int64_t>(std::nearbyint(v.d));
    case VT::String: {
        int64_t r;
        if (tryStrToInt(v.strRef(), r))
            return r;
        double d;
        if (tryStrToFloat(v.strRef(), d) && std::fabs(d) < 9.2e18)
            return static_cast<int64_t>(std::nearbyint(d));
        castError(v, "Integer");
    }
    case VT::Ref: return toInt(*v.ref()->target);
    default: castError(v, "Integer");
    }
}

double toFloat(const Value& v)
{
    switch (v.type) {
    case VT::Empty: case VT::Null: return 0;
    case VT::Bool: return v.i ? -1 : 0;
    case VT::Int: case VT::Char: return static_cast<double>(v.i);
    case VT::Currency: return v.i / 10000.0;
    case VT::Double: case VT::Date: return v.d;
    case VT::String: {
        double d;
        if (tryStrToFloat(v.strRef(), d))
            return d;
        castError(v, "Double");
    }
    case VT::Ref: return toFloat(*v.ref()->target);
    default: castError(v, "Double");
    }
}

int64_t toCurrency(const Value& v)
{
    if (v.type == VT::Currency)
        return v.i;
    if (v.type == VT::Int || v.type == VT::Bool)
        return toInt(v) * 10000;
    // saturated, not wrapped: the largest Currency literal, 922337203685477.5807,
    // rounds to a Double just past the range (as does its negative)
    double scaled = std::nearbyint(toFloat(v) * 10000.0);
    if (scaled >= 9223372036854775807.0)
        return INT64_MAX;
    if (scaled <= -9223372036854775807.0)
        return -INT64_MAX;
    return std::isnan(scaled) ? 0 : static_cast<int64_t>(scaled);
}

bool toBool(const Value& v)
{
    switch (v.type) {
    case VT::Empty: case VT::Null: return false;
    case VT::Bool: case VT::Int: case VT::Char: case VT::Currency: case VT::Object: return v.i != 0;
    case VT::Double: case VT::Date: return v.d != 0;
    case VT::String: {
        std::u16string u = upper(v.strRef());
        if (u == u"TRUE") return true;
        if (u == u"FALSE") return false;
        double d;
        if (tryStrToFloat(u, d))
            return d != 0;
        castError(v, "Boolean");
    }
    case VT::Ref: return toBool(*v.ref()->target);
    default: castError(v, "Boolean");
    }
}

std::u16string toStr(const Value& v)
{
    switch (v.type) {
    case VT::Empty: case VT::Null: return {};
    case VT::Bool: return v.i ? u"True" : u"False";
    case VT::Int: return ascii(std::to_string(v.i));
    case VT::Char: return std::u16string(1, static_cast<char16_t>(v.i));
    case VT::Double: return floatToStr(v.d);
    case VT::Currency: return currencyToStr(v.i);
    case VT::Date: return rtl::DateTimeToStr(v.d);
    case VT::String: return v.strRef();
    case VT::Object: return ascii(std::to_string(v.i));
    case VT::Ref: return toStr(*v.ref()->target);
    default: castError(v, "String");
    }
}

char16_t toChar(const Value& v)
{
    if (v.type == VT::Char || v.type == VT::Int)
        return static_cast<char16_t>(v.i);
    std::u16string s = toStr(v);
    if (s.size() != 1)
        castError(v, "Char");
    return s[0];
}

namespace {

// A part of a record or array being copied: a record behind a pointer is shared.
Value copyPart(const Value& v)
{
    if (v.type == VT::Record && isPointerRecord(*v.rec()))
        return v;
    return deepCopy(v);
}

} // namespace

Value deepCopy(const Value& v)
{
    if (v.type == VT::Record) {
        auto* o = new RecObj;
        o->type = v.rec()->type;
        o->fields.reserve(v.rec()->fields.size());
        for (const Value& f : v.rec()->fields)
            o->fields.push_back(copyPart(f));
        Value r;
        r.h = o;
        r.type = VT::Record;
        return r;
    }
    if (v.type == VT::Array && v.arr()->fixed) {
        auto* o = new ArrObj;
        o->low = v.arr()->low;
        o->fixed = true;
        o->items.reserve(v.arr()->items.size());
        for (const Value& f : v.arr()->items)
            o->items.push_back(copyPart(f));
        Value r;
        r.h = o;
        r.type = VT::Array;
        return r;
    }
    return v;
}

std::u16string& mutableStr(Value& v)
{
    if (v.type != VT::String) {
        std::u16string s = v.type == VT::Empty ? std::u16string() : toStr(v);
        v.clear();
        auto* o = new StrObj;
        o->s = std::move(s);
        v.h = o;
        v.type = VT::String;
    } else if (v.h->rc > 1) {
        auto* o = new StrObj;
        o->s = v.strObj()->s;
        v.release();
        v.h = o;
        v.type = VT::String;
    }
    return v.strObj()->s;
}

// ---- variant operators ----------------------------------------------------

namespace {

bool isNumberKind(VT t)
{
    return t == VT::Int || t == VT::Double || t == VT::Currency || t == VT::Date || t == VT::Bool
        || t == VT::Char || t == VT::Empty;
}

bool isTexty(VT t) { return t == VT::String || t == VT::Char; }

// A string operand in arithmetic is read as a number; integers stay integers.
Value numeric(const Value& v)
{
    // a one-letter text ('5' in a Variant) is a number by its text, as longer ones are
    if (v.type == VT::String || v.type == VT::Char) {
        const Value text = v.type == VT::Char ? Value::str(toStr(v)) : v;
        int64_t i;
        if (tryStrToInt(text.strRef(), i))
            return Value::integer(i);
        return Value::real(toFloat(text));
    }
    if (v.type == VT::Bool)
        return Value::integer(v.i ? -1 : 0);
    if (v.type == VT::Empty)
        return Value::integer(0);
    return v;
}

int compareValues(const Value& a, const Value& b)
{
    if ((isTexty(a.type) || a.type == VT::Empty) && (isTexty(b.type) || b.type == VT::Empty)) {
        std::u16string x = toStr(a), y = toStr(b);
        return x < y ? -1 : (x == y ? 0 : 1);
    }
    if (a.type == VT::Object || b.type == VT::Object) {
        int64_t x = a.type == VT::Empty ? 0 : toInt(a), y = b.type == VT::Empty ? 0 : toInt(b);
        return x < y ? -1 : (x == y ? 0 : 1);
    }
    Value x = numeric(a), y = numeric(b);
    if (x.type == VT::Int && y.type == VT::Int)
        return x.i < y.i ? -1 : (x.i == y.i ? 0 : 1);
    if (x.type == VT::Currency && y.type == VT::Currency)
        return x.i < y.i ? -1 : (x.i == y.i ? 0 : 1);
    double p = toFloat(x), q = toFloat(y);
    return p < q ? -1 : (p == q ? 0 : 1);
}

Value setOp(BinOp op, const Value& a, const Value& b)
{
    std::bitset<256> x = a.type == VT::Set ? a.set()->bits : std::bitset<256>();
    std::bitset<256> y = b.type == VT::Set ? b.set()->bits : std::bitset<256>();
    switch (op) {
    case BinOp::Add: x |= y; break;
    case BinOp::Sub: x &= ~y; break;
    case BinOp::Mul: x &= y; break;
    case BinOp::Eq: return Value::boolean(x == y);
    case BinOp::Ne: return Value::boolean(x != y);
    case BinOp::Le: return Value::boolean((x & ~y).none());
    case BinOp::Ge: return Value::boolean((y & ~x).none());
    default: throw ScriptError("Invalid set operation");
    }
    Value r = Value::emptySet();
    r.set()->bits = x;
    return r;
}

Value intOp(BinOp op, int64_t x, int64_t y)
{
    switch (op) {
    case BinOp::Add: return Value::integer(static_cast<int64_t>(static_cast<uint64_t>(x) + static_cast<uint64_t>(y)));
    case BinOp::Sub: return Value::integer(static_cast<int64_t>(static_cast<uint64_t>(x) - static_cast<uint64_t>(y)));
    case BinOp::Mul: return Value::integer(static_cast<int64_t>(static_cast<uint64_t>(x) * static_cast<uint64_t>(y)));
    case BinOp::Div:
        if (y == 0) throw ScriptError("Floating point division by zero", "EZeroDivide");
        return Value::real(static_cast<double>(x) / static_cast<double>(y));
    case BinOp::IntDiv:
        if (y == 0) throw ScriptError("Division by zero", "EDivByZero");
        if (y == -1) return Value::integer(static_cast<int64_t>(0 - static_cast<uint64_t>(x)));
        return Value::integer(x / y);
    case BinOp::Mod:
        if (y == 0) throw ScriptError("Division by zero", "EDivByZero");
        if (y == -1) return Value::integer(0);
        return Value::integer(x % y);
    case BinOp::And: return Value::integer(x & y);
    case BinOp::Or: return Value::integer(x | y);
    case BinOp::Xor: return Value::integer(x ^ y);
    case BinOp::Shl: return Value::integer(y >= 64 || y < 0 ? 0 : static_cast<int64_t>(static_cast<uint64_t>(x) << y));
    case BinOp::Shr: return Value::integer(y >= 64 || y < 0 ? 0 : static_cast<int64_t>(static_cast<uint64_t>(x) >> y));
    default: break;
    }
    throw ScriptError("Invalid variant operation", "EVariantInvalidOpError");
}

Value floatOp(BinOp op, double x, double y)
{
    switch (op) {
    case BinOp::Add: return Value::real(x + y);
    case BinOp::Sub: return Value::real(x - y);
    case BinOp::Mul: return Value::real(x * y);
    case BinOp::Div:
        if (y == 0) throw ScriptError("Floating point division by zero", "EZeroDivide");
        return Value::real(x / y);
    default: break;
    }
    return intOp(op, static_cast<int64_t>(std::nearbyint(x)), static_cast<int64_t>(std::nearbyint(y)));
}

bool isAmount(VT t) { return t == VT::Int || t == VT::Double || t == VT::Currency; }

// Arithmetic with a Currency operand gives a Currency, worked out as Delphi's
// FPU does: in extended precision on counts of 1/10000, then rounded to the
// nearest count, a half to the even one (0.0003 * 0.5 is 0.0002).
std::optional<Value> currencyOp(BinOp op, const Value& x, const Value& y)
{
    if ((x.type != VT::Currency && y.type != VT::Currency) || !isAmount(x.type) || !isAmount(y.type))
        return std::nullopt;
    auto count = [](const Value& v) {
        return v.type == VT::Currency ? static_cast<long double>(v.i)
             : v.type == VT::Int      ? static_cast<long double>(v.i) * 10000
                                      : static_cast<long double>(v.d) * 10000;
    };
    const long double p = count(x), q = count(y);
    long double r;
    switch (op) {
    case BinOp::Add: r = p + q; break;
    case BinOp::Sub: r = p - q; break;
    case BinOp::Mul: r = p * q / 10000; break;
    case BinOp::Div:
        if (q == 0) throw ScriptError("Floating point division by zero", "EZeroDivide");
        r = p / q * 10000;
        break;
    default: return std::nullopt;
    }
    r = std::nearbyint(r);
    if (!(r >= -0x1p63L && r < 0x1p63L))
        throw ScriptError("Invalid floating point operation", "EInvalidOp");
    return Value::currency(static_cast<int64_t>(r));
}

} // namespace

bool variantEquals(const Value& a, const Value& b)
{
    // A NULL column compares as an unassigned value: equal to '' and to 0.
    if (a.type == VT::Null)
        return b.type == VT::Null || variantEquals(Value(), b);
    if (b.type == VT::Null)
        return variantEquals(a, Value());
    if (a.type == VT::Set || b.type == VT::Set)
        return toBool(setOp(BinOp::Eq, a, b));
    if (a.type == VT::Array || b.type == VT::Array || a.type == VT::Record || b.type == VT::Record)
        return a.type == b.type && a.h == b.h;
    if (a.type == VT::String && isNumberKind(b.type) && b.type != VT::Char && b.type != VT::Empty) {
        double d;
        if (!tryStrToFloat(a.strRef(), d))
            return false;
    }
    if (b.type == VT::String && isNumberKind(a.type) && a.type != VT::Char && a.type != VT::Empty) {
        double d;
        if (!tryStrToFloat(b.strRef(), d))
            return false;
    }
    return compareValues(a, b) == 0;
}

Value variantOp(BinOp op, const Value& a, const Value& b)
{
    if (a.type == VT::Ref)
        return variantOp(op, *a.ref()->target, b);
    if (b.type == VT::Ref)
        return variantOp(op, a, *b.ref()->target);
    switch (op) {
    case BinOp::Eq: return Value::boolean(variantEquals(a, b));
    case BinOp::Ne: return Value::boolean(!variantEquals(a, b));
    case BinOp::Lt: case BinOp::Le: case BinOp::Gt: case BinOp::Ge: {
        if (a.type == VT::Set || b.type == VT::Set)
            return setOp(op, a, b);
        int c = compareValues(a.type == VT::Null ? Value() : a, b.type == VT::Null ? Value() : b);
        bool r = op == BinOp::Lt ? c < 0 : op == BinOp::Le ? c <= 0 : op == BinOp::Gt ? c > 0 : c >= 0;
        return Value::boolean(r);
    }
    case BinOp::In: {
        if (b.type != VT::Set)
            return Value::boolean(false);
        int64_t e = toInt(a);
        return Value::boolean(e >= 0 && e < 256 && b.set()->bits.test(static_cast<size_t>(e)));
    }
    default: break;
    }
    // NULL columns take part in arithmetic and concatenation as 0 and ''.
    if (a.type == VT::Null)
        return variantOp(op, Value(), b);
    if (b.type == VT::Null)
        return variantOp(op, a, Value());
    if (a.type == VT::Set || b.type == VT::Set)
        return setOp(op, a, b);
    if (op == BinOp::Add && (isTexty(a.type) || isTexty(b.type))
        && (isTexty(a.type) || a.type == VT::Empty || a.type == VT::String)
        && (isTexty(b.type) || b.type == VT::Empty)) {
        std::u16string s = toStr(a);
        s += toStr(b);
        return Value::str(std::move(s));
    }
    if (op == BinOp::And || op == BinOp::Or || op == BinOp::Xor) {
        if (a.type == VT::Bool || b.type == VT::Bool) {
            bool x = toBool(a), y = toBool(b);
            bool r = op == BinOp::And ? (x && y) : op == BinOp::Or ? (x || y) : (x != y);
            return Value::boolean(r);
        }
        return intOp(op, toInt(a), toInt(b));
    }
    Value x = numeric(a), y = numeric(b);
    if (x.type == VT::Int && y.type == VT::Int)
        return intOp(op, x.i, y.i);
    if (op == BinOp::IntDiv || op == BinOp::Mod || op == BinOp::Shl || op == BinOp::Shr)
        return intOp(op, toInt(x), toInt(y));
    if (auto r = currencyOp(op, x, y))
        return *r;
    Value r = floatOp(op, toFloat(x), toFloat(y));
    if (r.type == VT::Double && (x.type == VT::Date || y.type == VT::Date) && (op == BinOp::Add || op == BinOp::Sub)
        && !(x.type == VT::Date && y.type == VT::Date))
        r.type = VT::Date;
    return r;
}

Value variantNeg(const Value& a)
{
    if (a.type == VT::Null)
        return a;
    Value x = numeric(a);
    if (x.type == VT::Int)
        return Value::integer(static_cast<int64_t>(0 - static_cast<uint64_t>(x.i)));
    if (x.type == VT::Currency)
        return Value::currency(-x.i);
    return Value::real(-toFloat(x));
}

Value variantNot(const Value& a)
{
    if (a.type == VT::Null)
        return a;
    if (a.type == VT::Bool)
        return Value::boolean(!a.i);
    if (a.type == VT::String) {
        int64_t i;
        if (!tryStrToInt(a.strRef(), i))
            return Value::boolean(!toBool(a));
        return Value::integer(~i);
    }
    return Value::integer(~toInt(a));
}

// ---- text helpers ---------------------------------------------------------

std::u16string fromUtf8(std::string_view s)
{
    std::u16string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        uint32_t cp;
        size_t n;
        if (c < 0x80) { cp = c; n = 1; }
        else if ((c >> 5) == 6) { cp = c & 0x1F; n = 2; }
        else if ((c >> 4) == 14) { cp = c & 0x0F; n = 3; }
        else if ((c >> 3) == 30) { cp = c & 0x07; n = 4; }
        else { out.push_back(0xFFFD); ++i; continue; }
        if (i + n > s.size()) { out.push_back(0xFFFD); break; }
        bool ok = true;
        for (size_t k = 1; k < n; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc >> 6) != 2) { ok = false; break; }
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok || cp > 0x10FFFF) { out.push_back(0xFFFD); ++i; continue; }
        i += n;
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

std::string toUtf8(std::u16string_view s)
{
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        uint32_t cp = s[i];
        if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] < 0xE000) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        }
        if (cp < 0x80) out.push_back(static_cast<char>(cp));
        else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

std::u16string ascii(std::string_view s) { return std::u16string(s.begin(), s.end()); }

std::u16string upper(std::u16string_view s)
{
    std::u16string r(s);
    for (char16_t& c : r)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char16_t>(c - 32);
    return r;
}

std::u16string floatToStr(double v) { return rtl::FloatToStr(v); }

std::u16string currencyToStr(int64_t scaled)
{
    bool neg = scaled < 0;
    uint64_t a = neg ? 0 - static_cast<uint64_t>(scaled) : static_cast<uint64_t>(scaled);
    std::string s = std::to_string(a / 10000);
    uint64_t frac = a % 10000;
    if (frac) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "%04llu", static_cast<unsigned long long>(frac));
        std::string f = buf;
        while (!f.empty() && f.back() == '0') f.pop_back();
        s += "." + f;
    }
    return ascii((neg ? "-" : "") + s);
}

bool tryStrToInt(std::u16string_view s, int64_t& out)
{
    size_t i = 0, n = s.size();
    while (i < n && s[i] == ' ') ++i;
    while (n > i && s[n - 1] == ' ') --n;
    bool neg = false;
    if (i < n && (s[i] == '-' || s[i] == '+')) { neg = s[i] == '-'; ++i; }
    if (i >= n) return false;
    uint64_t v = 0;
    if (s[i] == '$' || (s[i] == '0' && i + 1 < n && (s[i + 1] == 'x' || s[i + 1] == 'X'))) {
        i += s[i] == '$' ? 1 : 2;
        if (i >= n) return false;
        for (; i < n; ++i) {
            char16_t c = s[i];
            int dgt = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
            if (dgt < 0 || v > (UINT64_MAX >> 4)) return false;
            v = v * 16 + static_cast<uint64_t>(dgt);
        }
    } else {
        for (; i < n; ++i) {
            char16_t c = s[i];
            if (c < '0' || c > '9') return false;
            if (v > (UINT64_MAX - 9) / 10) return false;
            v = v * 10 + static_cast<uint64_t>(c - '0');
        }
        if (v > static_cast<uint64_t>(INT64_MAX) + (neg ? 1 : 0)) return false;
    }
    out = neg ? static_cast<int64_t>(0 - v) : static_cast<int64_t>(v);
    return true;
}

bool tryStrToFloat(std::u16string_view s, double& out)
{
    std::string a;
    size_t i = 0, n = s.size();
    while (i < n && s[i] == ' ') ++i;
    while (n > i && s[n - 1] == ' ') --n;
    if (i >= n) return false;
    for (; i < n; ++i) {
        char16_t c = s[i];
        if (c == ',') c = '.';
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
            return false;
        a.push_back(static_cast<char>(c));
    }
    char* end = nullptr;
    out = std::strtod(a.c_str(), &end);
    return end && *end == 0 && end != a.c_str();
}

} // namespace pascal
