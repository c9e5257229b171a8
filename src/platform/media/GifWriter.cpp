#include "platform/media/GifWriter.h"

#include <QHash>

#include <algorithm>

namespace media {

namespace {

constexpr int kMaxCode = 4095;

struct IndexedFrame {
    QList<QRgb> palette;
    int transparent = -1;
    QByteArray indices;
};

// The cube's index of the nearest colour: 6 levels of red, 7 of green, 6 of blue.
int cubeIndex(QRgb c)
{
    return (qRed(c) * 5 + 127) / 255 * 42 + (qGreen(c) * 6 + 127) / 255 * 6 + (qBlue(c) * 5 + 127) / 255;
}

IndexedFrame indexed(const QImage& source)
{
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    IndexedFrame frame;
    bool hasTransparent = false;
    QHash<QRgb, int> exact;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) < 128)
                hasTransparent = true;
            else if (exact.size() <= 256 && !exact.contains(line[x] | 0xff000000u))
                exact.insert(line[x] | 0xff000000u, int(exact.size()));
        }
    }
    const int room = hasTransparent ? 255 : 256;
    const bool fits = exact.size() <= room;
    if (fits) {
        frame.palette.resize(exact.size());
        for (auto it = exact.cbegin(); it != exact.cend(); ++it)
            frame.palette[it.value()] = it.key();
    } else {
        for (int r = 0; r < 6; ++r)
            for (int g = 0; g < 7; ++g)
                for (int b = 0; b < 6; ++b)
                    frame.palette << qRgb(r * 255 / 5, g * 255 / 6, b * 255 / 5);
    }
    if (hasTransparent) {
        frame.transparent = int(frame.palette.size());
        frame.palette << qRgb(0, 0, 0);
    }
    frame.indices.resize(qsizetype(image.width()) * image.height());
    char* out = frame.indices.data();
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = line[x];
            *out++ = char(qAlpha(c) < 128 ? frame.transparent : fits ? exact.value(c | 0xff000000u) : cubeIndex(c));
        }
    }
    return frame;
}

class BitWriter {
public:
    void write(int code, int size)
    {
        m_bits |= quint32(code) << m_count;
        m_count += size;
        while (m_count >= 8) {
            m_bytes += char(m_bits & 0xff);
            m_bits >>= 8;
            m_count -= 8;
        }
    }
    QByteArray finish()
    {
        if (m_count > 0)
            m_bytes += char(m_bits & 0xff);
        return m_bytes;
    }

private:
    QByteArray m_bytes;
    quint32 m_bits = 0;
    int m_count = 0;
};

QByteArray lzw(const QByteArray& indices, int minCodeSize)
{
    const int clear = 1 << minCodeSize;
    const int end = clear + 1;
    int codeSize = minCodeSize + 1;
    int maxCode = end;
    QHash<quint32, int> codes;
    BitWriter out;
    out.write(clear, codeSize);
    int prefix = -1;
    for (const char c : indices) {
        const int k = quint8(c);
        if (prefix < 0) {
            prefix = k;
            continue;
        }
        const quint32 key = quint32(prefix) << 8 | quint32(k);
        if (const auto found = codes.constFind(key); found != codes.cend()) {
            prefix = found.value();
            continue;
        }
        out.write(prefix, codeSize);
        codes.insert(key, ++maxCode);
        if (maxCode >= (1 << codeSize))
            ++codeSize;
        if (maxCode == kMaxCode) {
            out.write(clear, codeSize);
            codes.clear();
            codeSize = minCodeSize + 1;
            maxCode = end;
        }
        prefix = k;
    }
    if (prefix >= 0)
        out.write(prefix, codeSize);
    out.write(end, codeSize);
    return out.finish();
}

void put16(QByteArray& out, int v)
{
    out += char(v & 0xff);
    out += char((v >> 8) & 0xff);
}

} // namespace

QByteArray writeGif(const QList<GifFrame>& frames, int loops)
{
    if (frames.isEmpty())
        return {};
    int width = 1, height = 1;
    for (const GifFrame& f : frames) {
        width = std::max(width, f.image.width());
        height = std::max(height, f.image.height());
    }
    QByteArray out("GIF89a");
    put16(out, std::min(width, 0xffff));
    put16(out, std::min(height, 0xffff));
    out += char(0); // no global colour table
    out += char(0);
    out += char(0);
    if (loops >= 0) {
        out += QByteArray("\x21\xff\x0bNETSCAPE2.0\x03\x01", 16);
        put16(out, std::min(loops, 0xffff));
        out += char(0);
    }
    for (const GifFrame& f : frames) {
        if (f.image.isNull())
            continue;
        const IndexedFrame frame = indexed(f.image);
        int bits = 1;
        while ((1 << bits) < frame.palette.size())
            ++bits;
        // Graphic control: each frame replaces the one before.
        out += QByteArray("\x21\xf9\x04", 3);
        out += char(1 << 2 | (frame.transparent >= 0 ? 1 : 0));
        put16(out, std::clamp((f.delayMs + 5) / 10, 0, 0xffff));
        out += char(std::max(frame.transparent, 0));
        out += char(0);
        out += char(0x2c);
        put16(out, 0);
        put16(out, 0);
        put16(out, std::min(f.image.width(), 0xffff));
        put16(out, std::min(f.image.height(), 0xffff));
        out += char(0x80 | (bits - 1)); // a colour table of 2^bits entries follows
        for (int i = 0; i < (1 << bits); ++i) {
            const QRgb c = i < frame.palette.size() ? frame.palette[i] : 0;
            out += char(qRed(c));
            out += char(qGreen(c));
            out += char(qBlue(c));
        }
        const int minCodeSize = std::max(2, bits);
        out += char(minCodeSize);
        const QByteArray data = lzw(frame.indices, minCodeSize);
        for (qsizetype at = 0; at < data.size(); at += 255) {
            const qsizetype n = std::min<qsizetype>(255, data.size() - at);
            out += char(n);
            out += data.mid(at, n);
        }
        out += char(0);
    }
    out += char(0x3b);
    return out;
}

} // namespace media
