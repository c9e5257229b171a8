/*
 * Exercises CellStore, a typed column of cells that also keeps an empty flag for each row. Text
 * edits of any length must leave the neighbouring cells intact, and UTF-8 input is decoded when it
 * is written. The empty flags must stay correct across the 64th row and after truncation.
 */
#include "platform/grid/CellStore.h"

#include <gtest/gtest.h>

#include <QString>

using grid::CellStore;
using grid::StorageType;

TEST(CellStore, TextCellsKeepTheirNeighboursWhenEditedInAnyOrder)
{
    CellStore store(StorageType::Text);
    store.appendEmpty(4);
    const QString texts[] = {u"alpha"_qs, u"Ω beta"_qs, u""_qs, u"gamma"_qs};
    for (size_t i = 0; i < 4; ++i)
        store.setText(i, texts[i]);
    store.setText(1, u"a much longer middle text"_qs); // grows in the middle
    store.setText(0, u"a"_qs);                          // shrinks at the start
    store.setText(3, u"z"_qs);                          // changes the last one
    EXPECT_EQ(store.textAt(0).toString(), u"a"_qs);
    EXPECT_EQ(store.textAt(1).toString(), u"a much longer middle text"_qs);
    EXPECT_EQ(store.textAt(2).toString(), u""_qs);
    EXPECT_EQ(store.textAt(3).toString(), u"z"_qs);
    EXPECT_FALSE(store.isEmpty(2)) << "an empty text written is a value, not a missing one";

    store.setEmpty(1);
    EXPECT_TRUE(store.isEmpty(1));
    EXPECT_EQ(store.textAt(1).size(), 0);
    EXPECT_EQ(store.textAt(3).toString(), u"z"_qs);
}

TEST(CellStore, Utf8IsDecodedInPlace)
{
    CellStore store(StorageType::Text);
    store.appendEmpty(2);
    store.setTextUtf8(0, QByteArrayView("Grüße, 日本"));
    store.setTextUtf8(1, QByteArrayView("x"));
    // Overwriting a longer UTF-8 text with a shorter one must not disturb the cell after it.
    store.setTextUtf8(0, QByteArrayView("€"));
    EXPECT_EQ(store.textAt(0).toString(), QString::fromUtf8("€"));
    EXPECT_EQ(store.textAt(1).toString(), u"x"_qs);
}

TEST(CellStore, EmptyBitsSurviveWordBoundariesAndTruncation)
{
    for (StorageType type : {StorageType::Integer, StorageType::Real, StorageType::Text}) {
        CellStore store(type);
        store.appendEmpty(70);
        // Rows 63 and 64 lie on either side of a multiple of 64, and 69 is the last of the 70
        // rows. All three setters are called, so every store type receives a value of its own
        // kind.
        for (size_t row : {0u, 63u, 64u, 69u}) {
            store.setInt(row, int64_t(row));
            store.setReal(row, double(row));
            store.setText(row, QString::number(row));
        }
        for (size_t row = 0; row < 70; ++row)
            EXPECT_EQ(store.isEmpty(row), row != 0 && row != 63 && row != 64 && row != 69) << row;
        // Truncating to 64 keeps rows 0 to 63, so the filled rows 64 and 69 must come back empty
        // when rows are appended again.
        store.truncate(64);
        store.appendEmpty(10);
        EXPECT_FALSE(store.isEmpty(63));
        for (size_t row = 64; row < 74; ++row)
            EXPECT_TRUE(store.isEmpty(row)) << "row " << row << " came back filled after truncation";
        if (type == StorageType::Integer)
            EXPECT_EQ(store.intAt(63), 63);
        if (type == StorageType::Text)
            EXPECT_EQ(store.textAt(63).toString(), u"63"_qs);
    }
}
