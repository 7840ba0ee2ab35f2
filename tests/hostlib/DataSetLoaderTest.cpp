/*
 * Checks DataSetLoader, which fills a DataSet row by row and hands the rows over in Finish. The
 * tests compare its UTF-8 decoding with Qt's decoder and the data set's setter, load more rows
 * than were announced, add to a sorted set, and abandon a load. A loader is used in a fixed order:
 * AppendRow, then the setters for that row, and Finish once at the end. Until Finish the data set
 * does not count the new rows.
 */
#include "platform/toolkit/DataSetLoader.h"

#include <QStringDecoder>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Field numbers, in the order in which Fields() adds the fields.
enum { Id, Name, Rate, Flag };

std::shared_ptr<DataSet> Fields() {
    auto data = std::make_shared<DataSet>();
    data->AddField("l_id", FieldType::Integer);
    data->AddField("vc_name", FieldType::Text);
    data->AddField("en_rate", FieldType::Float);
    data->AddField("b_flag", FieldType::Boolean);
    return data;
}

// What Qt's stateless decoder reads of the bytes, as the data set's setters always kept them.
QString ThroughQtsDecoder(const QByteArray& utf8) {
    // Stateless makes a sequence cut off at the end an error at once, instead of bytes held back
    // for a next call.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    return decoder.decode(utf8);
}

// What the data set's own setter keeps of the bytes.
QString ThroughTheSetter(const QByteArray& utf8) {
    const DataSetPtr data = Fields();
    data->AppendRow();
    data->SetTextUtf8(0, Name, utf8);
    return data->TextValue(0, Name);
}

// Texts of every length of sequence, and what is malformed in each way.
TEST(DataSetLoader, TextsReadAsQtsDecoderAndTheDataSetsSetterReadThem) {
    // A literal is split where the next letter would be read as one more hex digit, as the a of
    // "after". The text with an embedded zero is built with its length 3, since a plain literal
    // would end at the zero.
    const std::vector<std::string> texts = {"",
                                            "plain ascii, longer than eight bytes",
                                            "工商银行",
                                            "a工b",
                                            "张12345",
                                            "\xC2\xA9 \xDF\xBF",
                                            "\xE0\xA0\x80\xED\x9F\xBF\xEE\x80\x80\xEF\xBF\xBD",
                                            "\xF0\x90\x80\x80 \xF4\x8F\xBF\xBF \xF0\x9F\x98\x80",
                                            "\xEF\xBB\xBF"
                                            "after a byte order mark",
                                            "in \xEF\xBB\xBF the middle",
                                            "\xEF\xBF\xBE\xEF\xBF\xBF",
                                            "\xEF\xB7\x90",
                                            "\xF0\x9F\xBF\xBF",
                                            "\xC0\x80",
                                            "\xC1\xBF",
                                            "\xE0\x80\x80",
                                            "\xF0\x80\x80\x80",
                                            "\xED\xA0\x80",
                                            "\xED\xBF\xBF",
                                            "\xF4\x90\x80\x80",
                                            "\xF5\x80\x80\x80",
                                            "\xFF",
                                            "\x80",
                                            "a\xBF",
                                            "\xE5\xB7",
                                            "\xE5",
                                            "\xF0\x9F\x98",
                                            "工\xE5",
                                            "\xE5\xB7\xA5\x41",
                                            std::string("a\0b", 3),
                                            "工商银行工商银行工商银行 and an ASCII tail",
                                            "ASCII head, then 工商"};
    const DataSetPtr data = Fields();
    // Room is asked for 4 rows and 32 follow, so the loader also has to grow while texts are being
    // stored.
    DataSetLoader loader(*data, 4);
    for (const std::string& text : texts)
        loader.SetTextUtf8(loader.AppendRow(), Name, QByteArrayView(text.data(), text.size()));
    loader.Finish();
    ASSERT_EQ(data->PhysicalRowCount(), int(texts.size()));
    for (int row = 0; row < int(texts.size()); ++row) {
        const QByteArray bytes(texts[size_t(row)].data(), qsizetype(texts[size_t(row)].size()));
        EXPECT_EQ(data->TextValue(row, Name), ThroughQtsDecoder(bytes)) << "row " << row;
        EXPECT_EQ(ThroughTheSetter(bytes), ThroughQtsDecoder(bytes)) << "row " << row;
        // Empty and malformed texts are still texts; Null is left to cells that were not set.
        EXPECT_FALSE(data->IsNull(row, Name));
    }
}

// Rows past the first blocks and past the room made, cells left Null, and the data set's
// state once finished.
TEST(DataSetLoader, RowsBeyondTheFirstBlockAndNullCells) {
    const DataSetPtr data = Fields();
    {
        // The count is a hint, not a limit: 9000 rows go in after 5000 were announced. The inner
        // scope ends the loader before the checks, so the data has to stand without it.
        DataSetLoader loader(*data, 5000);
        for (int i = 0; i < 9000; ++i) {
            const int row = loader.AppendRow();
            EXPECT_EQ(row, i);
            loader.SetInt(row, Id, i);
            // Rate is set in each third row and Flag in each fifth, giving rows with both, one or
            // neither. Quarters are exact in binary, so the values can be compared with ==.
            if (i % 3 == 0)
                loader.SetReal(row, Rate, i / 4.0);
            if (i % 5 == 0)
                loader.SetInt(row, Flag, 1);
        }
        loader.Finish();
    }
    ASSERT_EQ(data->PhysicalRowCount(), 9000);
    ASSERT_EQ(data->RecordCount(), 9000);
    // The cursor stands on the first record after the load, not on the last row added.
    EXPECT_EQ(data->RecNo(), 1);
    EXPECT_EQ(data->CurrentRow(), 0);
    for (int i = 0; i < 9000; ++i) {
        EXPECT_EQ(data->IntValue(i, Id), i);
        EXPECT_TRUE(data->IsNull(i, Name));
        EXPECT_EQ(data->IsNull(i, Rate), i % 3 != 0) << i;
        EXPECT_EQ(data->Value(i, Rate), i % 3 == 0 ? QVariant(i / 4.0) : QVariant()) << i;
        // Written with SetInt as 1, a Boolean cell reads back as true.
        EXPECT_EQ(data->Value(i, Flag), i % 5 == 0 ? QVariant(true) : QVariant()) << i;
    }
    EXPECT_EQ(data->FindRow({"l_id"}, {8321}), 8321);
}

// Rows loaded behind rows of the data set's own, under a sort order: the order takes them in.
TEST(DataSetLoader, AddsToRowsAlreadyThereAndKeepsTheOrder) {
    const DataSetPtr data = Fields();
    data->SetInt(data->AppendRow(), Id, 5);
    data->SetInt(data->AppendRow(), Id, 1);
    ASSERT_TRUE(data->SetSort("l_id DESC"));
    // Looks a key up before the load, so that the last check below would fail if an index built
    // now were kept unchanged.
    EXPECT_EQ(data->FindRow({"l_id"}, {1}), 1);
    DataSetLoader loader(*data, 0);
    // Ids 3 and 9 become physical rows 2 and 3; under the descending order 9 comes first and 3
    // stands between 5 and 1.
    for (const int id : {3, 9})
        loader.SetInt(loader.AppendRow(), Id, id);
    loader.Finish();
    ASSERT_EQ(data->RecordCount(), 4);
    const int ordered[] = {9, 5, 3, 1};
    for (int position = 0; position < 4; ++position)
        EXPECT_EQ(data->IntValue(data->RowAt(position), Id), ordered[position]);
    EXPECT_EQ(data->FindRow({"l_id"}, {9}), 3) << "the index sees the new rows";
}

// The loader goes out of scope without Finish, which drops its row. The next AppendRow gets the
// same number 1, and its Id must be Null rather than the 8 written there before.
TEST(DataSetLoader, ALoadGivenUpAddsNoRows) {
    const DataSetPtr data = Fields();
    data->SetInt(data->AppendRow(), Id, 7);
    {
        DataSetLoader loader(*data, 100);
        loader.SetInt(loader.AppendRow(), Id, 8);
    }
    ASSERT_EQ(data->PhysicalRowCount(), 1);
    EXPECT_EQ(data->RecordCount(), 1);
    const int row = data->AppendRow();
    EXPECT_EQ(row, 1);
    EXPECT_TRUE(data->IsNull(row, Id)) << "no cell of the given-up load is left behind";
}

} // namespace
