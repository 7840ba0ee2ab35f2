// The store's answers for big lists, side by side with their natural limits: pugixml's own
// parse of the same text and the module's reader of it.
#include "hostapp/store/Store.h"
#include "platform/hostlib/XmlToRecordSet.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <memory>

namespace {

// Times an in-memory Store as it answers list, item and add requests, and times two readers of the
// list answer. Each case fills its own store through FilledStore before its loop, then sends XML
// requests to Store::Call with that store's user. AddRequest, FilledStore and kList share the same
// book, fund, agent and beneficiary codes and dates, so a change to one has to be carried to the
// others.
constexpr int kBook = 1;

// Turns the pair id and 5 into <Params id="5"/>. Values go in unescaped, so they must hold no
// double quote, ampersand or less-than sign.
QString Params(const QList<std::pair<QString, QString>>& attributes) {
    QString xml = "<Params";
    // One arg call fills both places together, so a value that itself contains %1 or %2 is not
    // filled in again.
    for (const auto& [name, value] : attributes)
        xml += QString(" %1=\"%2\"").arg(name, value);
    return xml + "/>";
}

// Only the sgsl attribute depends on the serial; otherwise the requests are identical.
QString AddRequest(int serial) {
    QList<std::pair<QString, QString>> fields = {
        {"lb", "1"},          {"ztbh", QString::number(kBook)},
        {"jjdm", "F1"},       {"rq", "20250102"},
        {"qrrq", "20250103"}, {"sgsl", QString::number(serial)},
        {"sgje", "1000.5"},   {"jgdm", "001"},
        {"jgmc", "工商银行"}, {"syr", "P1"},
        {"l_clbz", "1"},      {"lxfy", "3.25"},
        {"syrlb", "1"},       {"vc_fejb", ""},
        {"fhzt", "0"},        {"l_qc", "1"},
        {"clrq", "20250103"}, {"en_sglx_bgh", "0"},
        {"en_lxczfs", "0"},   {"l_sjly", "1"},
        {"hksxf", "12.5"}};
    for (const char* zero :
         {"shsl", "shje", "en_jgshf", "en_jjshf", "en_hdsgf", "en_yjtcje", "en_zhfsr", "en_bcf",
          "l_qbbz", "en_fxzbj", "en_shsy", "l_fhbjsyfp", "l_zclx"})
        fields.append(std::pair<QString, QString>(zero, "0"));
    return Params(fields);
}

// The user id belongs to this store and is what its Session must carry.
struct Filled {
    std::unique_ptr<Store> store;
    int user = 0;
};

// A store in memory with `rows` subscription records in force in one book.
Filled FilledStore(int rows) {
    Filled filled;
    filled.store = std::make_unique<Store>(StoreOptions{});
    Store& store = *filled.store;
    // The book, fund, agent and beneficiary that the requests name are entered before the first
    // record that refers to them.
    store.AddBook(kBook, "一号账套", BookType::Fund);
    store.AddFund(kBook, "F1", "一号基金");
    store.AddTrustGroup(kBook, "一组");
    store.AddSalesAgent("001", "工商银行");
    store.AddCounterparty("P1", "张三", CounterpartyKind::Beneficiary);
    filled.user = store.AddUser("bench", "压测", "bench", true);
    // Serials run from 1 to rows; with 0 rows the store keeps only the entries above, which is
    // where BM_AddRecord starts.
    for (int i = 0; i < rows; ++i)
        store.Call("RIViru_Add_XT", AddRequest(i + 1), Session{filled.user});
    return filled;
}

// The range is the whole of 2025 and so covers the 20250102 and 20250103 that AddRequest writes;
// fhzt and lb have the same values as there.
const QString kList = "<param ztbh=\"1\" begindate=\"20250101\" enddate=\"20251231\" fhzt=\"0\" "
                      "lb=\"1\"/>";

void BM_ListAnswer(benchmark::State& state) {
    const Filled filled = FilledStore(int(state.range(0)));
    qint64 bytes = 0;
    for (auto _ : state) {
        const auto answer = filled.store->Call("RIViru_INFO_XT", kList, Session{filled.user});
        bytes = answer.result.size();
        benchmark::DoNotOptimize(answer.result.constData());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    // This is the size of a byte array, so a Chinese character in the answer counts as several.
    state.counters["answer_chars"] = double(bytes);
}
BENCHMARK(BM_ListAnswer)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The limit the answer is read against: pugixml parsing the same text.
void BM_ListAnswerPugixmlParse(benchmark::State& state) {
    const Filled filled = FilledStore(int(state.range(0)));
    // The answer is fetched once, before the loop, so the store's own work is not in the parse
    // time.
    const QByteArray utf8 =
        filled.store->Call("RIViru_INFO_XT", kList, Session{filled.user}).result;
    for (auto _ : state) {
        // A new document for each pass, so building and freeing the tree are both timed.
        // load_buffer parses a copy and leaves the text intact for the next pass.
        pugi::xml_document document;
        benchmark::DoNotOptimize(document.load_buffer(utf8.constData(), utf8.size()));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ListAnswerPugixmlParse)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_ListAnswerRecordSetRead(benchmark::State& state) {
    const Filled filled = FilledStore(int(state.range(0)));
    const QByteArray xml = filled.store->Call("RIViru_INFO_XT", kList, Session{filled.user}).result;
    for (auto _ : state) {
        DataSetPtr data;
        benchmark::DoNotOptimize(XmlToRecordSet(xml, data));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ListAnswerRecordSetRead)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_AddRecord(benchmark::State& state) {
    // Starts without records and gains one per iteration, so the thousandth add goes into a store
    // that already holds the earlier ones.
    const Filled filled = FilledStore(0);
    int serial = 0;
    for (auto _ : state) {
        const auto answer =
            filled.store->Call("RIViru_Add_XT", AddRequest(++serial), Session{filled.user});
        benchmark::DoNotOptimize(answer.status);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AddRecord)->Unit(benchmark::kMicrosecond);

void BM_ItemAnswer(benchmark::State& state) {
    const Filled filled = FilledStore(1000);
    int id = 0;
    for (auto _ : state) {
        // Cycles through ids 1 to 1000: a counter of 0 asks for 1, 999 for 1000, and 1000 for 1
        // again. This relies on a new store numbering its records from 1.
        const QString request = QString("<Params id=\"%1\"/>").arg(id++ % 1000 + 1);
        const auto answer = filled.store->Call("RIViru_Item_XT", request, Session{filled.user});
        benchmark::DoNotOptimize(answer.result.constData());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ItemAnswer)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
