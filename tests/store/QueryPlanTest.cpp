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
};

void PrintTo(const PlanCase& test, std::ostream* out) {
    *out << test.name;
}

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
        {"MarkAdjusted", false, "Cal_sgbltz", Period()},
    };
    return cases;
}

// A plan line that reads every row of `table` (by name or alias).
bool Scans(const std::string& line, const std::string& table) {
    const std::string scan = "SCAN " + table;
    return line == scan || line.rfind(scan + " ", 0) == 0;
}

class QueryPlanTest : public StoreFixture, public ::testing::WithParamInterface<PlanCase> {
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
    std::vector<std::string> Plan(const std::string& sql) {
        SqlStatement plan = store->Database().Prepare("EXPLAIN QUERY PLAN " + sql);
        std::vector<std::string> lines;
        while (plan.Step())
            lines.emplace_back(plan.Utf8(3));
        return lines;
    }
};

TEST_P(QueryPlanTest, RecordsAreReachedThroughTheBookDateIndex) {
    if (store->Database().Engine() != SqlEngine::Sqlite)
        GTEST_SKIP() << "the plans read here are the embedded engine's";
    const FamilyDecl& family = GetParam().cash ? CashFamily() : TaFamily();
    const std::string record = family.recordTable;
    const std::string index = std::string(family.rowTable) + "_book_date";
    const std::vector<std::string> statements = Statements(GetParam());
    ASSERT_FALSE(statements.empty());
    for (const std::string& sql : statements) {
        bool indexed = false;
        std::string text;
        for (const std::string& line : Plan(sql)) {
            text += line + "\n";
            indexed = indexed || line.find(index + " (l_ztbh=?") != std::string::npos;
            EXPECT_FALSE(Scans(line, record) || Scans(line, "r")) << line;
            EXPECT_FALSE(line.ends_with("INDEX " + record + "_type (l_lb=?)")) << line;
        }
        EXPECT_TRUE(indexed) << sql << "\n" << text;
    }
}

INSTANTIATE_TEST_SUITE_P(Services, QueryPlanTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
