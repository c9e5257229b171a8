#pragma once
// RC5 with 32-bit words, 12 rounds and a 64-byte key, applied in place block
// by block (electronic code book) to streams, files and texts. The key is
// folded from a pass phrase taken in the 8-bit code page. Nothing is padded:
// a trailing piece shorter than a block stays as it was.
#include <cstdint>
#include <string>
#include <string_view>

namespace rtl {
class TStream;
}

namespace util {

// Process byteCount bytes from the stream's position, in whole 8-byte
// blocks. An empty pass phrase only moves the position forward. False when
// the stream cannot be read or written; blocks already done stay done.
bool EncryptStream(rtl::TStream& stream, std::u16string_view passPhrase, std::int64_t byteCount);
bool DecryptStream(rtl::TStream& stream, std::u16string_view passPhrase, std::int64_t byteCount);

// The whole file in place. A file that cannot be opened raises EFOpenError.
bool EncryptFileRC5(std::u16string_view fileName, std::u16string_view key);
bool DecryptFileRC5(std::u16string_view fileName, std::u16string_view key);

// From the stream's position for as many bytes as the stream's size.
bool EncryptStreamRC5(rtl::TStream& stream, std::u16string_view key);
bool DecryptStreamRC5(rtl::TStream& stream, std::u16string_view key);

// Text plus six code-0 characters, encrypted as UTF-16 little-endian bytes
// and read back as code units; the added characters make every unit of the
// given text fall inside a whole block.
std::u16string EncryptRC5(std::u16string_view text, std::u16string_view key);
// The units of text decrypted as UTF-16 little-endian bytes; a text made by
// EncryptRC5 with the same key gives the plain text and the six code-0 units.
std::u16string DecryptRC5(std::u16string_view text, std::u16string_view key);

} // namespace util
