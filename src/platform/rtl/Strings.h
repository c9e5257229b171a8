#pragma once
// Delphi's TStrings: the abstract list of text lines with an object
// reference per line, and everything built on the few primitives a storage
// provides (Text, CommaText, DelimitedText, Names and Values, search, files).
// TStringList is the usual storage; a visual list can provide its own.
#include <string>
#include <string_view>

#include "platform/rtl/TObject.h"

namespace rtl {

class TStream;

class TStrings : public TObject {
public:
    const char* ClassName() const override { return "TStrings"; }

    // Primitives of the storage.
    virtual int Count() const = 0;
    virtual std::u16string Get(int index) const = 0;
    virtual void Put(int index, std::u16string_view s);
    virtual ObjectRef GetObject(int index) const = 0;
    virtual void PutObject(int index, ObjectRef object) = 0;
    virtual void InsertObject(int index, std::u16string_view s, ObjectRef object) = 0;
    virtual void Delete(int index) = 0;
    virtual void Clear() = 0;

    // Index of the new line.
    virtual int Add(std::u16string_view s) { return AddObject(s, 0); }
    virtual int AddObject(std::u16string_view s, ObjectRef object);
    void Insert(int index, std::u16string_view s) { InsertObject(index, s, 0); }
    void Append(std::u16string_view s) { Add(s); }
    void AddStrings(const TStrings& source);
    // Replaces the lines (and objects) by those of source.
    void Assign(const TStrings& source);
    bool Equals(const TStrings& other) const;
    virtual void Exchange(int index1, int index2);
    virtual void Move(int curIndex, int newIndex);

    virtual int IndexOf(std::u16string_view s) const;
    int IndexOfName(std::u16string_view name) const;
    int IndexOfObject(ObjectRef object) const;

    // Lines joined, each followed by LineBreak; set: split at CR LF, CR or LF.
    std::u16string Text() const;
    void SetText(std::u16string_view text);
    // Lines split by Delimiter; those holding a delimiter, a quote (or, unless
    // StrictDelimiter, a blank or control character) are quoted with QuoteChar.
    std::u16string DelimitedText() const;
    void SetDelimitedText(std::u16string_view text);
    // DelimitedText with "," and '"' and blanks as separators too.
    std::u16string CommaText() const;
    void SetCommaText(std::u16string_view text);

    // Lines of the form name=value (NameValueSeparator).
    std::u16string Names(int index) const;
    std::u16string Values(std::u16string_view name) const;
    // An empty value deletes the line; otherwise the line is changed or added.
    void SetValues(std::u16string_view name, std::u16string_view value);
    // The text after the separator, empty when the line has none.
    std::u16string ValueFromIndex(int index) const;
    void SetValueFromIndex(int index, std::u16string_view value);

    // While an update is open no change notifications are sent; the last
    // EndUpdate sends one.
    void BeginUpdate();
    void EndUpdate();
    int UpdateCount() const { return updateCount_; }

    // Text files: UTF-8 (a byte-order mark is skipped; UTF-16 with its mark
    // is read too); written as UTF-8 with a byte-order mark when WriteBOM.
    // EFOpenError / EFCreateError when the file cannot be used.
    void LoadFromFile(std::u16string_view fileName);
    void SaveToFile(std::u16string_view fileName) const;
    virtual void LoadFromStream(TStream& stream);
    virtual void SaveToStream(TStream& stream) const;
    // Text files in the process-wide 8-bit code page (ansiCodePage()).
    void LoadFromFileAnsi(std::u16string_view fileName);
    void SaveToFileAnsi(std::u16string_view fileName) const;

    char16_t Delimiter = u',';
    char16_t QuoteChar = u'"';
    char16_t NameValueSeparator = u'=';
    bool StrictDelimiter = false;
    std::u16string LineBreak = u"\r\n";
    bool WriteBOM = true;

protected:
    // Compares two lines as searches of this list do (TStringList: by CaseSensitive).
    virtual int CompareStrings(std::u16string_view a, std::u16string_view b) const;
    // Called when the first BeginUpdate opens and the last EndUpdate closes.
    virtual void SetUpdateState(bool updating);
    [[noreturn]] static void indexError(int index);

private:
    struct DelimiterRules {
        char16_t delimiter;
        char16_t quote;
        bool strict;
    };
    static constexpr DelimiterRules commaRules{u',', u'"', false};
    std::u16string joined(const DelimiterRules& rules) const;
    void split(std::u16string_view text, const DelimiterRules& rules);

    int updateCount_ = 0;
};

} // namespace rtl
