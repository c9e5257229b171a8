/*
 * Parses a zip archive held in memory. read() finds the end record, walks the central directory,
 * follows each entry to its local header, copies or inflates the member, compares its CRC and
 * keeps the name with the bytes in m_members. names(), contains() and member() only search that
 * list, so read() comes first. Any failure empties the list, so no partial archive is left.
 */
#include "platform/document/ZipReader.h"

#include <zlib.h>

namespace document {

namespace {

constexpr quint32 kEndOfDirectory = 0x06054b50;
constexpr quint32 kDirectoryEntry = 0x02014b50;
constexpr quint32 kLocalHeader = 0x04034b50;
// Members larger than this are refused: a document never needs them, and a
// small hostile archive could otherwise claim gigabytes.
constexpr qint64 kMaxMemberSize = 256 * 1024 * 1024;

// Little-endian; the callers check that the bytes read lie inside d.
quint32 get16(const QByteArray& d, qint64 at)
{
    return quint32(quint8(d[at])) | quint32(quint8(d[at + 1])) << 8;
}
quint32 get32(const QByteArray& d, qint64 at)
{
    return get16(d, at) | get16(d, at + 2) << 16;
}

bool inflateRaw(const char* packed, qint64 packedSize, qint64 size, QByteArray& out)
{
    // The output is sized to the recorded size and avail_out stops zlib there. Success needs both
    // the end of the stream and exactly that many bytes, so a wrong recorded size fails.
    out.resize(size);
    z_stream stream{};
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        return false;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed));
    stream.avail_in = uInt(packedSize);
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(size);
    const int rc = inflate(&stream, Z_FINISH);
    const bool whole = rc == Z_STREAM_END && qint64(stream.total_out) == size;
    inflateEnd(&stream);
    return whole;
}

} // namespace

bool ZipReader::read(const QByteArray& data, QString* error)
{
    m_members.clear();
    const auto fail = [&](const QString& why) {
        m_members.clear();
        if (error)
            *error = why;
        return false;
    };
    // The end record sits in the last 22 bytes plus at most a 64 KB comment.
    qint64 end = -1;
    // The 22-byte record starts no later than size-22 and at most 65535 comment bytes earlier.
    // Searching backwards finds the last match first: a 100-byte file is scanned from 78 down to
    // 0.
    for (qint64 at = data.size() - 22; at >= 0 && at >= data.size() - 22 - 65535; --at)
        if (get32(data, at) == kEndOfDirectory) {
            end = at;
            break;
        }
    if (end < 0)
        return fail(QStringLiteral("it is not a zip archive"));
    // Offset 10 holds the total entry count and offset 16 the directory's start.
    const quint32 count = get16(data, end + 10);
    qint64 at = get32(data, end + 16);
    for (quint32 i = 0; i < count; ++i) {
        if (at < 0 || at + 46 > data.size() || get32(data, at) != kDirectoryEntry)
            return fail(QStringLiteral("its table of contents is damaged"));
        // Entry fields: flags at 8, method at 10, CRC at 16, sizes at 20 and 24, name, extra and
        // comment lengths at 28, 30 and 32, local header offset at 42. The next entry follows the
        // 46 fixed bytes and those three parts.
        const quint32 flags = get16(data, at + 8);
        const quint32 method = get16(data, at + 10);
        const quint32 crc = get32(data, at + 16);
        const qint64 packedSize = get32(data, at + 20);
        const qint64 size = get32(data, at + 24);
        const qint64 nameLength = get16(data, at + 28);
        const qint64 skip = nameLength + get16(data, at + 30) + get16(data, at + 32);
        const qint64 local = get32(data, at + 42);
        if (at + 46 + nameLength > data.size())
            return fail(QStringLiteral("its table of contents is damaged"));
        const QByteArray rawName = data.mid(at + 46, nameLength);
        // Flag bit 11 marks a UTF-8 name; otherwise it is read as Latin-1.
        const QString name = flags & 0x0800 ? QString::fromUtf8(rawName) : QString::fromLatin1(rawName);
        at += 46 + skip;
        if (flags & 1)
            return fail(QStringLiteral("the member %1 is encrypted").arg(name));
        // The limit is checked before anything is allocated for the member.
        if (size > kMaxMemberSize)
            return fail(QStringLiteral("the member %1 is too large").arg(name));
        if (local < 0 || local + 30 > data.size() || get32(data, local) != kLocalHeader)
            return fail(QStringLiteral("the member %1 is damaged").arg(name));
        // The local header has its own name and extra lengths at 26 and 28, which need not match
        // the central ones, so the data start is taken from them.
        const qint64 start = local + 30 + get16(data, local + 26) + get16(data, local + 28);
        if (start + packedSize > data.size())
            return fail(QStringLiteral("the member %1 is cut short").arg(name));
        QByteArray bytes;
        // Stored data counts only when both sizes agree; an empty deflated member skips zlib.
        if (method == 0 && packedSize == size)
            bytes = data.mid(start, size);
        else if (method == 8 && size == 0)
            bytes.clear();
        else if (method == 8) {
            if (!inflateRaw(data.constData() + start, packedSize, size, bytes))
                return fail(QStringLiteral("the member %1 does not decompress").arg(name));
        } else
            return fail(QStringLiteral("the member %1 is packed in an unknown way").arg(name));
        if (quint32(crc32(0, reinterpret_cast<const Bytef*>(bytes.constData()), uInt(bytes.size()))) != crc)
            return fail(QStringLiteral("the member %1 is damaged").arg(name));
        // Folder entries, whose names end in "/", are checked like the others but not kept.
        if (!name.endsWith(QLatin1Char('/')))
            m_members.append({name, bytes});
    }
    return true;
}

QStringList ZipReader::names() const
{
    QStringList list;
    for (const auto& m : m_members)
        list << m.first;
    return list;
}

bool ZipReader::contains(const QString& name) const
{
    for (const auto& m : m_members)
        if (m.first == name)
            return true;
    return false;
}

QByteArray ZipReader::member(const QString& name) const
{
    // The first match wins. A missing member and an empty one both give an empty array, and
    // contains() tells them apart.
    for (const auto& m : m_members)
        if (m.first == name)
            return m.second;
    return {};
}

} // namespace document
