#include "util/regexp.h"

#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

#include "platform/rtl/NumberFormat.h"

namespace util {

namespace {

std::u16string engineMessage(int errorCode)
{
    PCRE2_UCHAR buffer[256];
    int length = pcre2_get_error_message(errorCode, buffer, sizeof buffer / sizeof buffer[0]);
    if (length < 0)
        return u"unknown regular expression error " + rtl::IntToStr(errorCode);
    return std::u16string(reinterpret_cast<const char16_t*>(buffer), size_t(length));
}

bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

} // namespace

TRegExp::TRegExp(std::u16string_view regExp) : FExpression(regExp)
{
    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    // Invalid UTF-16 in a searched text (a lone surrogate) simply never
    // matches instead of failing the search.
    code_ = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(FExpression.data()), FExpression.size(),
                          PCRE2_UTF | PCRE2_MATCH_INVALID_UTF, &errorCode, &errorOffset, nullptr);
    if (!code_)
        throw ERegExpError(engineMessage(errorCode) + u" at offset " + rtl::IntToStr(static_cast<long long>(errorOffset)));
    matchData_ = pcre2_match_data_create_from_pattern(code_, nullptr);
    if (!matchData_) {
        pcre2_code_free(code_);
        throw ERegExpError(u"not enough memory for the regular expression");
    }
}

TRegExp::~TRegExp()
{
    pcre2_match_data_free(matchData_);
    pcre2_code_free(code_);
}

bool TRegExp::search(size_t offset, unsigned options)
{
    if (offset > searched_.size())
        return false;
    int rc = pcre2_match(code_, reinterpret_cast<PCRE2_SPTR>(searched_.data()), searched_.size(), offset, options,
                         matchData_, nullptr);
    if (rc == PCRE2_ERROR_NOMATCH)
        return false;
    if (rc < 0)
        throw ERegExpError(engineMessage(rc));
    return true;
}

bool TRegExp::Exec()
{
    std::u16string previous = std::move(searched_);
    searched_ = FInputString;
    if (!search(0, 0)) {
        // The matches of the previous Exec stay current.
        searched_ = std::move(previous);
        return false;
    }
    fillMatch();
    return true;
}

bool TRegExp::searchAfterCurrent()
{
    if (matchEnd_ > matchStart_)
        return search(matchEnd_, 0);
    // After an empty match: first a non-empty match at the same place, then
    // anything from the next character on (a surrogate pair is one character).
    if (search(matchEnd_, PCRE2_NOTEMPTY_ATSTART | PCRE2_ANCHORED))
        return true;
    size_t next = matchEnd_ + 1;
    if (next < searched_.size() && isHighSurrogate(searched_[matchEnd_]) && isLowSurrogate(searched_[next]))
        ++next;
    return search(next, 0);
}

bool TRegExp::ExecNext()
{
    if (!haveMatch_)
        return false;
    if (!searchAfterCurrent())
        return false;
    fillMatch();
    return true;
}

void TRegExp::fillMatch()
{
    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(matchData_);
    std::uint32_t groups = 0;
    pcre2_pattern_info(code_, PCRE2_INFO_CAPTURECOUNT, &groups);
    matchStart_ = ovector[0];
    matchEnd_ = ovector[1];
    haveMatch_ = true;
    FMatchList.BeginUpdate();
    FMatchList.Clear();
    for (std::uint32_t i = 0; i <= groups; ++i) {
        PCRE2_SIZE start = ovector[2 * i], end = ovector[2 * i + 1];
        if (start == PCRE2_UNSET || end < start)
            FMatchList.Add(u"");
        else
            FMatchList.Add(std::u16string_view(searched_).substr(start, end - start));
    }
    FMatchList.EndUpdate();
}

} // namespace util
