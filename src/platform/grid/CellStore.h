#pragma once
// Compact storage of one column's cells: numbers in a typed array, texts in
// one UTF-16 buffer with an offset per cell, emptiness in a bitmap. No
// object is created per cell, so hundreds of thousands of rows stay cheap.
#include <QByteArrayView>
#include <QStringView>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace grid {

enum class StorageType { None, Text, Integer, Real };

class CellStore {
public:
    explicit CellStore(StorageType type = StorageType::None);

    StorageType type() const { return m_type; }
    size_t size() const { return m_size; }

    // Adds count empty cells at the end.
    void appendEmpty(size_t count);
    // Keeps the first count cells.
    void truncate(size_t count);
    void clear() { truncate(0); }

    bool isEmpty(size_t row) const { return (m_empty[row >> 6] >> (row & 63)) & 1u; }
    void setEmpty(size_t row);

    int64_t intAt(size_t row) const { return m_ints[row]; }
    double realAt(size_t row) const { return m_reals[row]; }
    QStringView textAt(size_t row) const;

    void setInt(size_t row, int64_t value);
    void setReal(size_t row, double value);
    void setText(size_t row, QStringView text);
    // Decodes UTF-8 straight into the text buffer (the bulk loading path).
    void setTextUtf8(size_t row, QByteArrayView utf8);

    // Appends one cell holding what cell `row` of `source` (same type) holds.
    void appendCopyOf(const CellStore& source, size_t row);

    // Bytes held, capacity included.
    size_t memoryBytes() const;
    // Gives back spare capacity after a load.
    void squeeze();

private:
    void markFilled(size_t row) { m_empty[row >> 6] &= ~(uint64_t(1) << (row & 63)); }
    // Makes room for length code units as the text of row and returns where to write them.
    char16_t* reserveText(size_t row, size_t length);
    void resizeText(size_t row, size_t length);

    StorageType m_type;
    size_t m_size = 0;
    std::vector<uint64_t> m_empty; // one bit per cell, set when empty
    std::vector<int64_t> m_ints;
    std::vector<double> m_reals;
    std::vector<char16_t> m_chars;
    std::vector<uint32_t> m_offsets; // size()+1 entries: text of row r is [m_offsets[r], m_offsets[r+1])
};

} // namespace grid
