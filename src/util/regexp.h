#pragma once
// The script's regular-expression object: a Perl-compatible pattern compiled
// once, then searched in InputString with the matches presented one at a
// time in Match (the whole match, then every capture group).
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StringList.h"

struct pcre2_real_code_16;
struct pcre2_real_match_data_16;

namespace util {

// A pattern that does not compile, or a search the engine gives up on.
class ERegExpError : public rtl::Exception {
public:
    explicit ERegExpError(std::u16string message) : rtl::Exception(std::move(message), "ERegExpError") {}
};

class TRegExp : public rtl::TObject {
public:
    // Compiles the pattern (case-sensitive, ^ and $ at the ends of the whole
    // text, . not matching line breaks); ERegExpError when it does not compile.
    explicit TRegExp(std::u16string_view regExp);
    ~TRegExp() override;
    const char* ClassName() const override { return "TRegExp"; }

    // Searches InputString from its start; on a match the first one becomes
    // current and fills Match. False, changing nothing, when nothing matches.
    bool Exec();
    // The next non-overlapping match of the text the last Exec searched;
    // false, leaving Match as it was, when there is none.
    bool ExecNext();

    const std::u16string& InputString() const { return FInputString; }
    void SetInputString(std::u16string_view text) { FInputString = text; }
    // Item 0 the current match, items 1 onwards its groups (empty when a
    // group took no part). Read-only for scripts: the object owns the list.
    rtl::TStringList& Match() { return FMatchList; }
    const std::u16string& Expression() const { return FExpression; }

private:
    // Searches the text of the last Exec from the given offset; true and the
    // match in matchData_ when found. Match and the current match's bounds
    // are kept apart from matchData_, so a failed search leaves them alone.
    bool search(size_t offset, unsigned options);
    // Finds the match after the current one, honouring empty matches.
    bool searchAfterCurrent();
    void fillMatch();

    std::u16string FExpression;
    pcre2_real_code_16* code_ = nullptr;
    pcre2_real_match_data_16* matchData_ = nullptr;
    std::u16string FInputString;
    rtl::TStringList FMatchList;
    // The text the current matches belong to, so changing InputString does
    // not disturb ExecNext until the next Exec.
    std::u16string searched_;
    bool haveMatch_ = false;
    size_t matchStart_ = 0;
    size_t matchEnd_ = 0;
};

} // namespace util
