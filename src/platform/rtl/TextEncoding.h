#pragma once
// The text encodings of the files the library reads and writes.
#include <string>
#include <string_view>

namespace rtl {

// UTF-16 (little or big endian) when the bytes start with its byte-order
// mark, otherwise UTF-8 with an optional byte-order mark skipped.
std::u16string decodeText(std::string_view bytes);
std::string encodeUtf8(std::u16string_view text, bool withByteOrderMark);

} // namespace rtl
