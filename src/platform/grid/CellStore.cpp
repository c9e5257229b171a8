/*
 * Implements one column's store. appendEmpty() and truncate() keep the bitmap, the typed array and
 * the offsets in step with m_size. Setters write a value and clear the cell's empty bit, and do
 * nothing when the store holds another type. All text cells share m_chars, so a change in one
 * text's length goes through resizeText(), which moves the later texts and offsets.
 */
#include "platform/grid/CellStore.h"

#include <QStringDecoder>
#include <algorithm>

namespace grid {

CellStore::CellStore(StorageType type) : m_type(type)
{
    if (m_type == StorageType::Text)
        m_offsets.push_back(0);
}

void CellStore::appendEmpty(size_t count)
{
    const size_t newSize = m_size + count;
    m_empty.resize((newSize + 63) / 64, 0);
    // Bits from m_size to the end of its word are set first, then each new word becomes all ones.
    // Going from 60 to 70 rows sets bits 60 to 63 of word 0, then fills word 1 for rows 64 to 127.
    // This also overwrites any bits truncate() left behind.
    for (size_t row = m_size; row < newSize && (row & 63); ++row)
        m_empty[row >> 6] |= uint64_t(1) << (row & 63);
    for (size_t word = (m_size + 63) / 64; word < m_empty.size(); ++word)
        m_empty[word] = ~uint64_t(0);
    switch (m_type) {
    case StorageType::Integer: m_ints.resize(newSize, 0); break;
    case StorageType::Real: m_reals.resize(newSize, 0.0); break;
    // New text cells repeat the last offset, so each has zero length.
    case StorageType::Text: m_offsets.resize(newSize + 1, m_offsets.back()); break;
    case StorageType::None: break;
    }
    m_size = newSize;
}

void CellStore::truncate(size_t count)
{
    if (count >= m_size)
        return;
    m_size = count;
    m_empty.resize((count + 63) / 64);
    switch (m_type) {
    case StorageType::Integer: m_ints.resize(count); break;
    case StorageType::Real: m_reals.resize(count); break;
    case StorageType::Text:
        m_offsets.resize(count + 1);
        // The buffer is cut at the end of the last text kept.
        m_chars.resize(m_offsets.back());
        break;
    case StorageType::None: break;
    }
}

void CellStore::setEmpty(size_t row)
{
    // An emptied text also gives its characters back to the buffer.
    if (m_type == StorageType::Text)
        resizeText(row, 0);
    m_empty[row >> 6] |= uint64_t(1) << (row & 63);
}

QStringView CellStore::textAt(size_t row) const
{
    if (m_type != StorageType::Text)
        return {};
    const uint32_t begin = m_offsets[row];
    // The view points into m_chars and holds only until the next text change.
    return QStringView(m_chars.data() + begin, m_offsets[row + 1] - begin);
}

void CellStore::setInt(size_t row, int64_t value)
{
    if (m_type == StorageType::Integer) {
        m_ints[row] = value;
        markFilled(row);
    }
}

void CellStore::setReal(size_t row, double value)
{
    if (m_type == StorageType::Real) {
        m_reals[row] = value;
        markFilled(row);
    }
}

void CellStore::setText(size_t row, QStringView text)
{
    if (m_type != StorageType::Text)
        return;
    std::copy(text.utf16(), text.utf16() + text.size(), reserveText(row, size_t(text.size())));
    markFilled(row);
}

void CellStore::setTextUtf8(size_t row, QByteArrayView utf8)
{
    if (m_type != StorageType::Text)
        return;
    // A UTF-8 text never needs more UTF-16 code units than it has bytes.
    char16_t* out = reserveText(row, size_t(utf8.size()));
    // Room for one code unit per byte is reserved, the text is decoded in place, then trimmed to
    // what was written: "é" reserves 2 units and keeps 1.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QChar* end = decoder.appendToBuffer(reinterpret_cast<QChar*>(out), utf8);
    resizeText(row, size_t(reinterpret_cast<char16_t*>(end) - out));
    markFilled(row);
}

char16_t* CellStore::reserveText(size_t row, size_t length)
{
    resizeText(row, length);
    return m_chars.data() + m_offsets[row];
}

// Changes the length of one cell's text. The last cell (the loading case)
// only moves the end of the buffer; another cell shifts the texts after it.
void CellStore::resizeText(size_t row, size_t length)
{
    const uint32_t begin = m_offsets[row];
    const uint32_t oldEnd = m_offsets[row + 1];
    const int64_t delta = int64_t(length) - int64_t(oldEnd - begin);
    if (delta == 0)
        return;
    // The last text ends at the buffer's end, so a resize is enough. Otherwise the gap opens or
    // closes at this text's old end: with "ab" and "cde" at offsets 0, 2, 5, growing row 0 to 4
    // inserts two units at 2, giving 0, 4, 7.
    if (row + 1 == m_size) {
        m_chars.resize(begin + length);
    } else if (delta > 0) {
        m_chars.insert(m_chars.begin() + oldEnd, size_t(delta), u'\0');
    } else {
        m_chars.erase(m_chars.begin() + (oldEnd + delta), m_chars.begin() + oldEnd);
    }
    for (size_t r = row + 1; r <= m_size; ++r)
        m_offsets[r] = uint32_t(int64_t(m_offsets[r]) + delta);
}

void CellStore::appendCopyOf(const CellStore& source, size_t row)
{
    appendEmpty(1);
    // An empty source cell leaves the new cell empty.
    if (source.isEmpty(row))
        return;
    const size_t last = m_size - 1;
    switch (m_type) {
    case StorageType::Integer: setInt(last, source.intAt(row)); break;
    case StorageType::Real: setReal(last, source.realAt(row)); break;
    case StorageType::Text: setText(last, source.textAt(row)); break;
    case StorageType::None: markFilled(last); break;
    }
}

size_t CellStore::memoryBytes() const
{
    // Counts capacities, so a figure taken before squeeze() includes growth headroom.
    return m_empty.capacity() * sizeof(uint64_t) + m_ints.capacity() * sizeof(int64_t)
        + m_reals.capacity() * sizeof(double) + m_chars.capacity() * sizeof(char16_t)
        + m_offsets.capacity() * sizeof(uint32_t);
}

void CellStore::squeeze()
{
    m_empty.shrink_to_fit();
    m_ints.shrink_to_fit();
    m_reals.shrink_to_fit();
    m_chars.shrink_to_fit();
    m_offsets.shrink_to_fit();
}

} // namespace grid
