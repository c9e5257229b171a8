#include "platform/rtl/Strings.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/NumberFormat.h"
#include "platform/rtl/StringFunctions.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/TextEncoding.h"

namespace rtl {

namespace {

bool isBlankOrControl(char16_t c) { return c > 0 && c <= u' '; }

} // namespace

void TStrings::indexError(int index)
{
    throw EStringListError(u"List index out of bounds (" + IntToStr(index) + u")");
}

void TStrings::Put(int index, std::u16string_view s)
{
    ObjectRef object = GetObject(index);
    BeginUpdate();
    Delete(index);
    InsertObject(index, s, object);
    EndUpdate();
}

int TStrings::AddObject(std::u16string_view s, ObjectRef object)
{
    int index = Count();
    InsertObject(index, s, object);
    return index;
}

void TStrings::AddStrings(const TStrings& source)
{
    BeginUpdate();
    // Counted once: a list added to itself doubles instead of growing for ever.
    const int count = source.Count();
    for (int i = 0; i < count; ++i)
        AddObject(source.Get(i), source.GetObject(i));
    EndUpdate();
}

void TStrings::Assign(const TStrings& source)
{
    if (&source == this)
        return;
    BeginUpdate();
    Clear();
    Delimiter = source.Delimiter;
    QuoteChar = source.QuoteChar;
    NameValueSeparator = source.NameValueSeparator;
    StrictDelimiter = source.StrictDelimiter;
    LineBreak = source.LineBreak;
    AddStrings(source);
    EndUpdate();
}

bool TStrings::Equals(const TStrings& other) const
{
    if (Count() != other.Count())
        return false;
    for (int i = 0; i < Count(); ++i)
        if (Get(i) != other.Get(i))
            return false;
    return true;
}

void TStrings::Exchange(int index1, int index2)
{
    BeginUpdate();
    std::u16string s1 = Get(index1), s2 = Get(index2);
    ObjectRef o1 = GetObject(index1), o2 = GetObject(index2);
    Put(index1, s2);
    PutObject(index1, o2);
    Put(index2, s1);
    PutObject(index2, o1);
    EndUpdate();
}

void TStrings::Move(int curIndex, int newIndex)
{
    if (curIndex == newIndex)
        return;
    BeginUpdate();
    std::u16string s = Get(curIndex);
    ObjectRef object = GetObject(curIndex);
    Delete(curIndex);
    InsertObject(newIndex, s, object);
    EndUpdate();
}

int TStrings::CompareStrings(std::u16string_view a, std::u16string_view b) const { return AnsiCompareText(a, b); }

int TStrings::IndexOf(std::u16string_view s) const
{
    for (int i = 0; i < Count(); ++i)
        if (CompareStrings(Get(i), s) == 0)
            return i;
    return -1;
}

int TStrings::IndexOfName(std::u16string_view name) const
{
    for (int i = 0; i < Count(); ++i) {
        std::u16string line = Get(i);
        size_t at = line.find(NameValueSeparator);
        if (at != std::u16string::npos && CompareStrings(std::u16string_view(line).substr(0, at), name) == 0)
            return i;
    }
    return -1;
}

int TStrings::IndexOfObject(ObjectRef object) const
{
    for (int i = 0; i < Count(); ++i)
        if (GetObject(i) == object)
            return i;
    return -1;
}

std::u16string TStrings::Text() const
{
    std::u16string out;
    for (int i = 0; i < Count(); ++i)
        out += Get(i) + LineBreak;
    return out;
}

void TStrings::SetText(std::u16string_view text)
{
    BeginUpdate();
    Clear();
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' || text[i] == u'\n') {
            Add(text.substr(start, i - start));
            if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            start = i + 1;
        }
    }
    if (start < text.size())
        Add(text.substr(start));
    EndUpdate();
}

std::u16string TStrings::joined(const DelimiterRules& rules) const
{
    if (Count() == 1 && Get(0).empty())
        return std::u16string(2, rules.quote);
    std::u16string out;
    for (int i = 0; i < Count(); ++i) {
        std::u16string s = Get(i);
        bool needsQuotes = false;
        for (char16_t c : s)
            needsQuotes = needsQuotes || c == rules.quote || c == rules.delimiter ||
                          (!rules.strict && isBlankOrControl(c));
        if (i > 0)
            out += rules.delimiter;
        out += needsQuotes && rules.quote ? AnsiQuotedStr(s, rules.quote) : s;
    }
    return out;
}

void TStrings::split(std::u16string_view text, const DelimiterRules& rules)
{
    BeginUpdate();
    Clear();
    auto skipBlanks = [&](size_t& i) {
        while (!rules.strict && i < text.size() && isBlankOrControl(text[i]))
            ++i;
    };
    size_t i = 0;
    skipBlanks(i);
    while (i < text.size()) {
        std::u16string item;
        if (rules.quote && text[i] == rules.quote) {
            // A quoted item: doubled quotes stand for one; it ends at the closing quote.
            for (++i; i < text.size(); ++i) {
                if (text[i] != rules.quote) {
                    item += text[i];
                } else if (i + 1 < text.size() && text[i + 1] == rules.quote) {
                    item += rules.quote;
                    ++i;
                } else {
                    ++i;
                    break;
                }
            }
        } else {
            size_t start = i;
            while (i < text.size() && text[i] != rules.delimiter && (rules.strict || !isBlankOrControl(text[i])))
                ++i;
            item = text.substr(start, i - start);
        }
        Add(item);
        skipBlanks(i);
        if (i < text.size() && text[i] == rules.delimiter) {
            ++i;
            // A delimiter at the very end stands before one last, empty item.
            if (i == text.size())
                Add(u"");
            skipBlanks(i);
        }
    }
    EndUpdate();
}

std::u16string TStrings::DelimitedText() const { return joined({Delimiter, QuoteChar, StrictDelimiter}); }
void TStrings::SetDelimitedText(std::u16string_view text) { split(text, {Delimiter, QuoteChar, StrictDelimiter}); }
std::u16string TStrings::CommaText() const { return joined(commaRules); }
void TStrings::SetCommaText(std::u16string_view text) { split(text, commaRules); }

std::u16string TStrings::Names(int index) const
{
    std::u16string line = Get(index);
    size_t at = line.find(NameValueSeparator);
    return at == std::u16string::npos ? std::u16string() : line.substr(0, at);
}

std::u16string TStrings::Values(std::u16string_view name) const
{
    int index = IndexOfName(name);
    return index < 0 ? std::u16string() : ValueFromIndex(index);
}

void TStrings::SetValues(std::u16string_view name, std::u16string_view value)
{
    int index = IndexOfName(name);
    if (value.empty()) {
        if (index >= 0)
            Delete(index);
        return;
    }
    std::u16string line = std::u16string(name) + NameValueSeparator + std::u16string(value);
    if (index < 0)
        Add(line);
    else
        Put(index, line);
}

std::u16string TStrings::ValueFromIndex(int index) const
{
    std::u16string line = Get(index);
    size_t at = line.find(NameValueSeparator);
    return at == std::u16string::npos ? std::u16string() : line.substr(at + 1);
}

void TStrings::SetValueFromIndex(int index, std::u16string_view value)
{
    if (value.empty()) {
        if (index >= 0)
            Delete(index);
        return;
    }
    if (index < 0)
        index = Add(u"");
    Put(index, Names(index) + NameValueSeparator + std::u16string(value));
}

void TStrings::BeginUpdate()
{
    if (updateCount_++ == 0)
        SetUpdateState(true);
}

void TStrings::EndUpdate()
{
    if (updateCount_ > 0 && --updateCount_ == 0)
        SetUpdateState(false);
}

void TStrings::SetUpdateState(bool) {}

void TStrings::LoadFromStream(TStream& stream) { SetText(decodeText(stream.ReadRemaining())); }

void TStrings::SaveToStream(TStream& stream) const
{
    std::string bytes = encodeUtf8(Text(), WriteBOM);
    stream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
}

void TStrings::LoadFromFile(std::u16string_view fileName)
{
    TFileStream file(fileName, fmOpenRead | fmShareDenyWrite);
    LoadFromStream(file);
}

void TStrings::SaveToFile(std::u16string_view fileName) const
{
    TFileStream file(fileName, fmCreate);
    SaveToStream(file);
}

void TStrings::LoadFromFileAnsi(std::u16string_view fileName)
{
    TFileStream file(fileName, fmOpenRead | fmShareDenyWrite);
    SetText(fromAnsi(file.ReadRemaining()));
}

void TStrings::SaveToFileAnsi(std::u16string_view fileName) const
{
    TFileStream file(fileName, fmCreate);
    std::string bytes = toAnsi(Text());
    file.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
}

} // namespace rtl
