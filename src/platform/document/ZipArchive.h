/*
 * Builds a zip archive entirely in memory. Each add() packs one member with raw deflate through
 * zlib, or keeps it as is, then appends its local header, UTF-8 name and bytes to m_body and
 * records the CRC, sizes and header offset in m_members. finish() copies the body and appends a
 * central directory rebuilt from those records plus the end record, and save() writes that result.
 * Members keep the order of the add() calls and share one time stamp.
 */
#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QSaveFile>
#include <QString>
#include <zlib.h>

namespace document {

// A zip archive collected in memory and written at once: members deflated,
// or stored as they are (the first member of an OpenDocument file must be).
class ZipArchive {
public:
    bool add(const QString& name, const QByteArray& data, bool stored = false)
    {
        // If deflating fails, false is returned before anything is appended, so the archive stays
        // as it was.
        QByteArray packed;
        if (stored)
            packed = data;
        else if (!deflateRaw(data, packed))
            return false;
        // The CRC covers the unpacked data and both sizes are kept; the offset is the body length
        // before this local header, which is where the central entry must point.
        Member member{name.toUtf8(), quint32(crc32(0, reinterpret_cast<const Bytef*>(data.constData()), uInt(data.size()))),
                      quint32(packed.size()), quint32(data.size()), quint32(m_body.size()), quint16(stored ? 0 : 8)};
        header(m_body, 0x04034b50, member, false);
        m_body += member.name;
        m_body += packed;
        m_members << member;
        return true;
    }

    QByteArray finish() const
    {
        QByteArray out = m_body;
        QByteArray directory;
        // The directory follows the body directly, so its offset in the end record is the body
        // size.
        for (const Member& member : m_members) {
            header(directory, 0x02014b50, member, true);
            directory += member.name;
        }
        out += directory;
        // End record: signature, this disk and the directory's disk (both 0), entries on this disk
        // and in total, directory size and offset, and a zero comment length.
        put32(out, 0x06054b50);
        put16(out, 0);
        put16(out, 0);
        put16(out, quint16(m_members.size()));
        put16(out, quint16(m_members.size()));
        put32(out, quint32(directory.size()));
        put32(out, quint32(m_body.size()));
        put16(out, 0);
        return out;
    }

    // Writes the archive to path at once; false with the reason otherwise.
    bool save(const QString& path, QString* error = nullptr) const
    {
        QSaveFile file(path);
        // QSaveFile replaces path only on commit(), so a failure at any step leaves an existing
        // file untouched.
        if (!file.open(QIODevice::WriteOnly) || file.write(finish()) < 0 || !file.commit()) {
            if (error)
                *error = QStringLiteral("The file \"%1\" cannot be written: %2").arg(path, file.errorString());
            return false;
        }
        return true;
    }

private:
    struct Member {
        QByteArray name;
        quint32 crc;
        quint32 packedSize;
        quint32 size;
        quint32 offset;
        quint16 method; // 0 stored, 8 deflated
    };

    static void put16(QByteArray& out, quint16 v)
    {
        out += char(v & 0xff);
        out += char(v >> 8);
    }
    static void put32(QByteArray& out, quint32 v)
    {
        put16(out, quint16(v & 0xffff));
        put16(out, quint16(v >> 16));
    }

    // The local header, or with `central` the central directory entry.
    void header(QByteArray& out, quint32 signature, const Member& member, bool central) const
    {
        // Both record kinds share the fields up to the extra-field length; the central entry adds
        // the maker version in front and the comment, disk, attribute and offset fields after.
        put32(out, signature);
        if (central)
            put16(out, 20); // made by
        put16(out, 20);     // needed to extract
        put16(out, 0x0800); // names in UTF-8
        put16(out, member.method);
        put16(out, m_time);
        put16(out, m_date);
        put32(out, member.crc);
        put32(out, member.packedSize);
        put32(out, member.size);
        put16(out, quint16(member.name.size()));
        put16(out, 0); // extra field
        if (!central)
            return;
        put16(out, 0); // comment
        put16(out, 0); // disk
        put16(out, 0); // internal attributes
        put32(out, 0); // external attributes
        put32(out, member.offset);
    }

    static bool deflateRaw(const QByteArray& data, QByteArray& packed)
    {
        z_stream stream{};
        // Negative window bits give raw deflate with no zlib header or trailer. deflateBound()
        // makes the output large enough for one Z_FINISH call, and packed is then trimmed to
        // total_out.
        if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
            return false;
        packed.resize(qsizetype(deflateBound(&stream, uLong(data.size()))));
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
        stream.avail_in = uInt(data.size());
        stream.next_out = reinterpret_cast<Bytef*>(packed.data());
        stream.avail_out = uInt(packed.size());
        const int rc = deflate(&stream, Z_FINISH);
        packed.resize(qsizetype(stream.total_out));
        deflateEnd(&stream);
        return rc == Z_STREAM_END;
    }

    // DOS time keeps the hour in bits 11 to 15, the minute in 5 to 10 and halved seconds in 0 to
    // 4: 14:30:45 gives (14<<11)|(30<<5)|22 = 29654.
    static quint16 dosTime(const QTime& t) { return quint16((t.hour() << 11) | (t.minute() << 5) | (t.second() / 2)); }
    // DOS date keeps years since 1980 in bits 9 to 15, the month in 5 to 8 and the day in 0 to 4.
    static quint16 dosDate(const QDate& d) { return quint16(((d.year() - 1980) << 9) | (d.month() << 5) | d.day()); }

    QByteArray m_body;
    QList<Member> m_members;
    // Read once at construction, so every member of one archive carries the same time stamp.
    quint16 m_time = dosTime(QTime::currentTime());
    quint16 m_date = dosDate(QDate::currentDate());
};

} // namespace document
