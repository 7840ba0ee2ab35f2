/*
 * Checks that stored changes survive a killed process and two processes writing at once. Each test
 * prepares records, closes the fixture's store and forks children that open their own stores on
 * the same database. Pipes carry the timing: a child reports that it has reached a point, and the
 * parent then kills it or releases it. Afterwards the parent reopens the store and compares
 * records and audit rows with what the children were expected to finish.
 */
#include "tests/store/StoreFixture.h"

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Stops the child inside the transaction of one call, after that call's first row change,
// and tells the parent it is there.
struct StopInside {
    // The pipe's write end, on which the parent waits for one byte.
    int signal = -1;
    int call = 0;
    int stopAt = 0;
};

// Called with the SQL of each change the store reports. The name must stand between spaces, so
// statements on other tables pass by. At the chosen call the first match sends the mark and sleeps
// with the transaction still open, until the parent's SIGKILL; _exit(3) is reached only if the
// write fails or pause returns.
void StopOnChange(const StopInside& stop, const std::string& sql) {
    if (sql.find(" ta_row ") == std::string::npos || stop.call != stop.stopAt)
        return;
    const char mark = 'x';
    if (write(stop.signal, &mark, 1) == 1)
        pause();
    _exit(3);
}

// Runs a child's work and leaves the process with its result; an escaping exception must not
// carry the child back into the test program.
template <class F> [[noreturn]] void RunChild(F&& work) {
    // The work's locals, its Store included, are destroyed when it returns. _exit then skips the
    // exit handlers and buffered output inherited from the parent.
    try {
        _exit(work());
    } catch (...) {
        _exit(5);
    }
}

class DurabilityTest : public StoreFixture {
protected:
    int CountOf(const char* sql) { return Scalar(sql).toInt(); }
};

TEST_P(DurabilityTest, ProcessKilledMidBatchLeavesEveryRecordVerifiedOrPending) {
    // Alternately a pending new record and a pending modification of a record in force.
    std::vector<qint64> ids;
    // Records 0, 2 and 4 stay pending as new; 1, 3 and 5 are verified at quantity 1000 and then
    // edited to 555, which is pending.
    for (int i = 0; i < 6; ++i) {
        const qint64 id = AddTa(1, maker);
        if (i % 2 == 1) {
            ASSERT_EQ(ById("RIViru_Verify_XT", id, checker).status, 0);
            Attributes edit = With(TaFields(1, kBook1, "F1", group1), {{"sgsl", "555"}});
            edit.append({"id", QString::number(id)});
            ASSERT_EQ(Call("RIViru_Edit_XT", Document("Params", edit), maker).status, 0);
        }
        ids.push_back(id);
    }
    // Preparing the odd records has already written verify audit rows, so the final check counts
    // from here.
    const int verifiesBefore =
        CountOf("SELECT COUNT(*) FROM audit WHERE vc_service = 'RIViru_Verify_XT'");
    store.reset();

    constexpr int kStopAt = 3; // the fourth record: a pending modification
    int channel[2];
    ASSERT_EQ(pipe(channel), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(channel[0]);
        RunChild([&] {
            Store batch(Options(DbPath()));
            StopInside stop{channel[1], 0, kStopAt};
            batch.Database().OnChange([&stop](const std::string& sql) { StopOnChange(stop, sql); });
            for (const qint64 id : ids) {
                const auto answer =
                    batch.Call("RIViru_Verify_XT",
                               Document("Params", {{"id", QString::number(id)}}), Session{checker});
                if (answer.status != 0)
                    return 2;
                // Raised only after an acknowledged call, so during a call it equals the record's
                // index: the hook, which holds stop by reference, sees 3 while ids[3] is being
                // verified.
                ++stop.call;
            }
            return 0;
        });
    }
    // With the parent's copy of the write end closed, a child that dies early makes the read below
    // return 0 instead of blocking forever.
    close(channel[1]);
    char mark = 0;
    ASSERT_EQ(read(channel[0], &mark, 1), 1) << "the batch never reached the record";
    close(channel[0]);
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Death by SIGKILL shows the child was still there to be killed and had not ended by itself.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    store = std::make_unique<Store>(Options(DbPath()));
    for (std::size_t k = 0; k < ids.size(); ++k) {
        const DataSetPtr item = TaItem(ids[k]);
        const bool modified = k % 2 == 1;
        // Records 0 to 2 were acknowledged and must be in force, with quantities 1000, 555 and
        // 1000. Record 3, cut off midway, must look as untouched as 4 and 5.
        if (int(k) < kStopAt) {
            ASSERT_EQ(item->PhysicalRowCount(), 1) << k;
            EXPECT_EQ(Cell(*item, 0, "l_xgbz"), "0") << k;
            EXPECT_EQ(Cell(*item, 0, "VC_FHR"), QString::number(checker)) << k;
            EXPECT_EQ(Cell(*item, 0, "L_SGSL"), modified ? "555" : "1000") << k;
        } else if (modified) {
            // An edited record still pending gives two rows: the modification first, then the
            // version in force with its old quantity.
            ASSERT_EQ(item->PhysicalRowCount(), 2) << k;
            EXPECT_EQ(Cell(*item, 0, "l_xgbz"), "2") << k;
            EXPECT_EQ(Cell(*item, 0, "L_SGSL"), "555") << k;
            EXPECT_EQ(Cell(*item, 1, "l_xgbz"), "0") << k;
            EXPECT_EQ(Cell(*item, 1, "L_SGSL"), "1000") << k;
        } else {
            ASSERT_EQ(item->PhysicalRowCount(), 1) << k;
            EXPECT_EQ(Cell(*item, 0, "l_xgbz"), "1") << k;
        }
    }
    // Three more rows than before: the interrupted call must not leave an audit row without its
    // change.
    EXPECT_EQ(CountOf("SELECT COUNT(*) FROM audit WHERE vc_service = 'RIViru_Verify_XT'"),
              verifiesBefore + kStopAt);
    if (store->Database().Engine() == SqlEngine::Sqlite) {
        EXPECT_EQ(Scalar("PRAGMA integrity_check"), "ok");
    }
}

// Both writers are released at once and meet each other's write lock; the busy timeout lets
// each wait its turn. No connection is open in the parent while it forks: SQLite's lock
// bookkeeping must not be inherited by the children.
TEST_P(DurabilityTest, TwoProcessesWritingOneFileBothSucceed) {
    constexpr int kEach = 40;
    const int recordsBefore = CountOf("SELECT COUNT(*) FROM ta_record");
    store.reset();

    // Children report on ready once their stores are open, then block on go, so opening a store is
    // not part of the contest.
    int ready[2];
    int go[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(go), 0);
    pid_t children[2];
    for (pid_t& child : children) {
        child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            close(go[1]);
            RunChild([&] {
                Store writer(Options(DbPath()));
                char mark = 'x';
                if (write(ready[1], &mark, 1) != 1 || read(go[0], &mark, 1) != 1)
                    return 4;
                for (int i = 0; i < kEach; ++i) {
                    const auto answer = writer.Call(
                        "RIViru_Add_XT", Document("Params", TaFields(1, kBook1, "F1", group1)),
                        Session{maker});
                    // Adding answers with a positive status, so 0 counts as a failure here too.
                    if (answer.status <= 0)
                        return 1;
                }
                return 0;
            });
        }
    }
    close(ready[1]);
    close(go[0]);
    char marks[2] = {'g', 'g'};
    // Two one-byte reads, because a single read of two could return after the first child's mark
    // alone.
    ASSERT_EQ(read(ready[0], marks, 1) + read(ready[0], marks + 1, 1), 2);
    // Two bytes for two children: each takes exactly one, and that releases it.
    ASSERT_EQ(write(go[1], marks, 2), 2);
    close(ready[0]);
    close(go[1]);
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }

    store = std::make_unique<Store>(Options(DbPath()));
    // Two writers with 40 records each make 80 more. The distinct ids show that no two records
    // share one, and the audit count that each addition was logged once.
    EXPECT_EQ(CountOf("SELECT COUNT(*) FROM ta_record"), recordsBefore + 2 * kEach);
    EXPECT_EQ(CountOf("SELECT COUNT(DISTINCT l_id) FROM ta_row"), recordsBefore + 2 * kEach);
    EXPECT_EQ(CountOf("SELECT COUNT(*) FROM audit WHERE vc_service = 'RIViru_Add_XT'"),
              recordsBefore + 2 * kEach);
}

STORE_TEST_ON_EVERY_ENGINE(DurabilityTest);

} // namespace
