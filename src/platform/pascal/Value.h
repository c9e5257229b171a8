// The script's universal value: every variable slot, argument and host value is one.
#pragma once

#include <bitset>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace pascal {

// Kinds at or after String live on the heap and are reference counted.
enum class VT : uint8_t {
    Empty, Null, Bool, Int, Double, Currency, Date, Char, Object,
    String, Array, Record, Set, Ref
};

// A run-time failure that scripts can catch; the VM adds the position.
struct ScriptError : std::runtime_error {
    std::string className;
    explicit ScriptError(const std::string& msg, std::string cls = "Exception")
        : std::runtime_error(msg), className(std::move(cls)) {}
};

struct HeapObj {
    int32_t rc = 1;
    virtual ~HeapObj() = default;
};

struct Value;

struct StrObj final : HeapObj { std::u16string s; };
// Static arrays carry their low bound; dynamic arrays and variant arrays start at 0.
// Their destructors are defined where Value is complete (clang instantiates an
// implicit virtual destructor at the class itself).
// A variant array of several dimensions holds its rows as arrays: `dimensions` counts them.
struct ArrObj final : HeapObj {
    int64_t low = 0;
    bool fixed = false;
    uint8_t dimensions = 1;
    std::vector<Value> items;
    ~ArrObj() override;
};
struct RecObj final : HeapObj { int32_t type = -1; std::vector<Value> fields; ~RecObj() override; };
struct SetObj final : HeapObj { std::bitset<256> bits; };
// A `var` parameter: the target slot, kept alive through its owner when it is
// an array element or a record field.
struct RefObj final : HeapObj { Value* target = nullptr; HeapObj* owner = nullptr; ~RefObj() override; };

struct Value {
    union {
        int64_t i;
        double d;
        HeapObj* h;
    };
    VT type;

    Value() : i(0), type(VT::Empty) {}
    ~Value() { if (isHeap()) release(); }
    Value(const Value& o) : i(o.i), type(o.type) { if (isHeap()) h->rc++; }
    Value(Value&& o) noexcept : i(o.i), type(o.type) { o.type = VT::Empty; o.i = 0; }
    // The source is read before the old value is released: it may live inside it.
    Value& operator=(const Value& o) {
        int64_t ni = o.i;
        VT nt = o.type;
        if (nt >= VT::String) o.h->rc++;
        if (isHeap()) release();
        i = ni; type = nt;
        return *this;
    }
    Value& operator=(Value&& o) noexcept {
        if (this != &o) {
            int64_t ni = o.i;
            VT nt = o.type;
            o.type = VT::Empty; o.i = 0;
            if (isHeap()) release();
            i = ni; type = nt;
        }
        return *this;
    }

    bool isHeap() const { return type >= VT::String; }
    void release() { if (--h->rc == 0) delete h; type = VT::Empty; }
    void clear() { if (isHeap()) release(); type = VT::Empty; i = 0; }

    // Typed stores used by the VM's typed instructions.
    void setInt(int64_t v) { if (isHeap()) release(); i = v; type = VT::Int; }
    void setDouble(double v) { if (isHeap()) release(); d = v; type = VT::Double; }
    void setBool(bool v) { if (isHeap()) release(); i = v ? 1 : 0; type = VT::Bool; }

    static Value integer(int64_t v) { Value r; r.i = v; r.type = VT::Int; return r; }
    static Value real(double v) { Value r; r.d = v; r.type = VT::Double; return r; }
    static Value date(double v) { Value r; r.d = v; r.type = VT::Date; return r; }
    static Value currency(int64_t scaled) { Value r; r.i = scaled; r.type = VT::Currency; return r; }
    static Value boolean(bool v) { Value r; r.i = v ? 1 : 0; r.type = VT::Bool; return r; }
    static Value chr(char16_t c) { Value r; r.i = c; r.type = VT::Char; return r; }
    static Value object(uint32_t handle) { Value r; r.i = handle; r.type = VT::Object; return r; }
    static Value null() { Value r; r.type = VT::Null; return r; }
    static Value str(std::u16string s);
    static Value str(const char* ascii);
    static Value array(int64_t low, size_t count);
    static Value emptySet();

    bool isString() const { return type == VT::String; }
    bool isNullish() const { return type == VT::Empty || type == VT::Null; }
    const std::u16string& strRef() const;  // String or Empty only
    StrObj* strObj() const { return static_cast<StrObj*>(h); }
    ArrObj* arr() const { return static_cast<ArrObj*>(h); }
    RecObj* rec() const { return static_cast<RecObj*>(h); }
    SetObj* set() const { return static_cast<SetObj*>(h); }
    RefObj* ref() const { return static_cast<RefObj*>(h); }
};

const char* typeName(VT t);

// Conversions with the variant rules of the dialect; they throw ScriptError.
int64_t toInt(const Value& v);
double toFloat(const Value& v);
bool toBool(const Value& v);
std::u16string toStr(const Value& v);
char16_t toChar(const Value& v);
int64_t toCurrency(const Value& v);
// Value-typed copy: records and static arrays are duplicated, the rest shared.
Value deepCopy(const Value& v);
// Makes the string in `v` unique (copy on write) and returns it.
std::u16string& mutableStr(Value& v);

// Variant operators.
enum class BinOp : uint8_t { Add, Sub, Mul, Div, IntDiv, Mod, And, Or, Xor, Shl, Shr,
                             Eq, Ne, Lt, Le, Gt, Ge, In };
Value variantOp(BinOp op, const Value& a, const Value& b);
Value variantNeg(const Value& a);
Value variantNot(const Value& a);
bool variantEquals(const Value& a, const Value& b);

// Text helpers shared by the whole interpreter.
std::u16string fromUtf8(std::string_view s);
std::string toUtf8(std::u16string_view s);
std::u16string ascii(std::string_view s);
std::u16string upper(std::u16string_view s);
std::u16string floatToStr(double v);
std::u16string currencyToStr(int64_t scaled);
bool tryStrToInt(std::u16string_view s, int64_t& out);
bool tryStrToFloat(std::u16string_view s, double& out);

} // namespace pascal
