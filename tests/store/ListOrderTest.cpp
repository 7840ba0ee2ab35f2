#include "tests/store/StoreFixture.h"

#include <QStringList>

namespace {

constexpr int kSG = 1;

// A list answers its records by confirmation date, then id, over every book asked for,
// whatever order their rows were written in: a pending modification is a row written after
// those of younger records, and a record moved to another date keeps its old row.
class ListOrderTest : public StoreFixture {
protected:
    qint64 InForce(const QString& date, const Attributes& changes = {}) {
        Attributes fields = {{"qrrq", date}};
        fields.append(changes);
        const qint64 id = AddTa(kSG, maker, fields);
        EXPECT_EQ(ById("RIViru_Verify_XT", id, checker).status, 0);
        return id;
    }
    void PendingEdit(qint64 id, const QString& date) {
        Attributes fields = With(TaFields(kSG, kBook1, "F1", group1), {{"qrrq", date}});
        fields.append({"id", QString::number(id)});
        const auto answer = Call("RIViru_Edit_XT", Document("Params", fields), maker);
        EXPECT_EQ(answer.status, 0) << answer.error;
    }
    QStringList Ids(const QString& books) {
        const DataSetPtr rows =
            Rows(Call("RIViru_INFO_XT", ListDocument(books, "20250101", "20251231", kSG), admin));
        QStringList ids;
        for (int r = 0; r < rows->PhysicalRowCount(); ++r)
            ids.append(Cell(*rows, r, "l_id"));
        return ids;
    }
};

TEST_P(ListOrderTest, RecordsComeByDateThenId) {
    const qint64 late = InForce("20250105");
    const qint64 modified = InForce("20250103");
    const qint64 otherBook = InForce("20250103", {{"ztbh", "2"}, {"jjdm", "F2"}, {"l_sjly", ""}});
    const qint64 plain = InForce("20250103");
    const qint64 moved = InForce("20250101");
    PendingEdit(modified, "20250103");
    PendingEdit(moved, "20250104");
    const auto text = [](std::initializer_list<qint64> ids) {
        QStringList list;
        for (const qint64 id : ids)
            list.append(QString::number(id));
        return list;
    };
    EXPECT_EQ(Ids("1"), text({modified, plain, moved, late}));
    EXPECT_EQ(Ids("1,2"), text({modified, otherBook, plain, moved, late}));
    EXPECT_EQ(Ids("2"), text({otherBook}));
}

STORE_TEST_ON_EVERY_ENGINE(ListOrderTest);

} // namespace
