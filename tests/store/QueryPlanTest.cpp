#include "hostapp/store/RecordTypes.h"
#include "platform/toolkit/ValueText.h"
#include "tests/store/StoreFixture.h"

#include <QDate>

#include <ostream>
#include <string>
#include <vector>

namespace {

// A service whose statements select records by book and confirmation date; without table
// statistics each must still reach them through the row table's (book, date) index.
struct PlanCase {
    const char* name;
    bool cash;
    const char* service;
    QString request;
    // The server plans an update's join on the book list by its table statistics, which a
    // test database of a few rows does not have; its lists it plans by the index alone.
    bool serverPlansByIndex = true;
};

// GoogleTest calls this to show the parameter in its messages; without it the struct would be
// printed as raw bytes.
void PrintTo(const PlanCase& test, std::ostream* out) {
    *out << test.name;
}

std::string CaseName(const PlanCase& test) {
    return test.name;
}

// These services take dates as day numbers, unlike the lists with their eight-digit dates: 1
// January 2025 is sent as 45658 and 31 January as 45688.
QString Period() {
    return Document("Params", {{"ztbh", "1,2"},
                               {"begindate", QString::number(int(DateToOle({2025, 1, 1})))},
                               {"enddate", QString::number(int(DateToOle({2025, 1, 31})))}});
}

const std::vector<PlanCase>& Cases() {
    static const std::vector<PlanCase> cases = {
        {"TaList", false, "RIViru_INFO_XT", ListDocument("1,2", "20250101", "20250131", 1)},
        {"TaSupplementList", false, "RIViru_Info_RSGBL_XT",
         ListDocument("1,2", "20250101", "20250131", 22)},
        {"CashList", true, "TTAZJLS_INFO_XT", ListDocument("1,2", "20250101", "20250131", 1)},
        {"PendingCount", false, "Cal_sgbltzCheck", Period()},
        {"MarkAdjusted", false, "Cal_sgbltz", Period(), false},
    };
    return cases;
}

// A plan line that reads every row of `table` (by name or alias).
bool Scans(const std::string& line, const std::string& table) {
    const std::string scan = "SCAN " + table;
    // The space after the name keeps a short alias from matching longer names: "SCAN r USING INDEX
    // x" counts as a scan of r, "SCAN rows" does not.
    return line == scan || line.rfind(scan + " ", 0) == 0;
}

class QueryPlanTest : public StoreCaseFixture<PlanCase> {
protected:
    // The statements the call runs that select by confirmation date, with their values.
    std::vector<std::string> Statements(const PlanCase& test) {
        std::vector<std::string> statements;
        store->Database().Trace([&statements](const std::string& sql) {
            if (sql.find("d_qrrq BETWEEN") != std::string::npos)
                statements.push_back(sql);
        });
        const auto answer = Call(test.service, test.request, maker);
        store->Database().Trace({});
        EXPECT_GE(answer.status, 0) << answer.error;
        return statements;
    }
    // The plan line shows the record table read whole, or its rows found by type alone.
    bool ScansRecords(const std::string& line, const std::string& record) {
        if (TestEngine() == SqlEngine::Sqlite)
            return Scans(line, record) || Scans(line, "r") ||
                   line.ends_with("INDEX " + record + "_type (l_lb=?)");
        return line.find("Seq Scan on " + record) != std::string::npos ||
               line.find(record + "_type") != std::string::npos;
    }
    bool UsesIndex(const std::string& line, const std::string& index) {
        if (TestEngine() == SqlEngine::Sqlite)
            return line.find(index + " (l_ztbh=?") != std::string::npos;
        return line.find("Index Scan using " + index + " ") != std::string::npos ||
               line.find("Index Only Scan using " + index + " ") != std::string::npos ||
               line.find("Bitmap Index Scan on " + index) != std::string::npos;
    }
};

TEST_P(QueryPlanTest, RecordsAreReachedThroughTheBookDateIndex) {
    if (TestEngine() == SqlEngine::Postgres && !TestCase().serverPlansByIndex)
        GTEST_SKIP() << "planned by table statistics on the server";
    const FamilyDecl& family = TestCase().cash ? CashFamily() : TaFamily();
    const std::string record = family.recordTable;
    const std::string index = std::string(family.rowTable) + "_book_date";
    const std::vector<std::string> statements = Statements(TestCase());
    ASSERT_FALSE(statements.empty());
    for (const std::string& sql : statements) {
        bool indexed = false;
        std::string text;
        for (const std::string& line : QueryPlan(sql)) {
            text += line + "\n";
            indexed = indexed || UsesIndex(line, index);
            EXPECT_FALSE(ScansRecords(line, record)) << line;
        }
        EXPECT_TRUE(indexed) << sql << "\n" << text;
    }
}

STORE_CASES_ON_EVERY_ENGINE(Services, QueryPlanTest, ::testing::ValuesIn(Cases()));

// A list of one book is read from the index in the order it is answered (date, then id):
// nothing is sorted, so the first row comes without reading them all.
class OneBookListPlanTest : public QueryPlanTest {};

TEST_P(OneBookListPlanTest, RowsComeInOrderWithoutASort) {
    const std::vector<std::string> statements = Statements(TestCase());
    ASSERT_EQ(statements.size(), 1u);
    std::string text;
    for (const std::string& line : QueryPlan(statements.front()))
        text += line + "\n";
    const char* sorting = TestEngine() == SqlEngine::Sqlite ? "TEMP B-TREE" : "Sort";
    EXPECT_EQ(text.find(sorting), std::string::npos) << statements.front() << "\n" << text;
}

const std::vector<PlanCase>& OneBookCases() {
    static const std::vector<PlanCase> cases = {
        {"TaList", false, "RIViru_INFO_XT", ListDocument("1", "20250101", "20250131", 1)},
        {"CashList", true, "TTAZJLS_INFO_XT", ListDocument("1", "20250101", "20250131", 1)},
    };
    return cases;
}

STORE_CASES_ON_EVERY_ENGINE(OneBook, OneBookListPlanTest, ::testing::ValuesIn(OneBookCases()));

// A record's history reads its own audit rows, not the whole audit, which grows with every
// change of every record.
class HistoryPlanTest : public StoreFixture {};

TEST_P(HistoryPlanTest, AuditRowsAreReachedThroughTheRecordIndex) {
    const qint64 id = AddTa(1, maker);
    std::vector<std::string> statements;
    store->Database().Trace([&statements](const std::string& sql) {
        if (sql.find("FROM audit") != std::string::npos)
            statements.push_back(sql);
    });
    const auto answer = ById("RIViru_History_XT", id, maker);
    store->Database().Trace({});
    ASSERT_GE(answer.status, 0) << answer.error;
    ASSERT_FALSE(statements.empty());
    for (const std::string& sql : statements) {
        std::string text;
        for (const std::string& line : QueryPlan(sql))
            text += line + "\n";
        EXPECT_NE(text.find("audit_record"), std::string::npos) << sql << "\n" << text;
    }
}

STORE_TEST_ON_EVERY_ENGINE(HistoryPlanTest);

} // namespace
