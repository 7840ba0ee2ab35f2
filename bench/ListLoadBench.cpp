// Reading a list answer into a data set, against pugixml parsing the same bytes alone: the
// reader checks the same text and also types and stores every cell, so a parse that builds
// nothing but a tree is its natural limit.
#include "bench/BenchRegistry.h"
#include "bench/Memory.h"
#include "platform/hostlib/XmlToRecordSet.h"

#include <pugixml.hpp>

namespace {

void LoadOurs(benchmark::State& state) {
    const int rows = int(state.range(0));
    const QByteArray& xml = ListData::Utf8(rows); // as the host hands it over
    // A list frame's load hears the progress, as here.
    int heard = 0;
    const RecordSetProgress progress = [&heard](int rows, int) {
        heard = rows;
        return true;
    };
    for (auto _ : state) {
        DataSetPtr data;
        if (!XmlToRecordSet(xml, data, nullptr, progress))
            state.SkipWithError("the list did not load");
        benchmark::DoNotOptimize(data.get());
    }
    benchmark::DoNotOptimize(heard);
    DataSetPtr kept;
    const MemoryUse use = MeasureMemory([&] { XmlToRecordSet(xml, kept); });
    const double xmlBytes = double(ListData::Utf8(rows).size());
    state.counters["mem_xml_utf8_bytes"] = xmlBytes;
    state.counters["mem_dataset_bytes"] = double(use.retained);
    state.counters["mem_peak_bytes"] = double(use.peak);
    state.SetItemsProcessed(state.iterations() * rows);
}
LIST_BENCH(LoadOurs, "list load/ours");

void LoadPugixml(benchmark::State& state) {
    const int rows = int(state.range(0));
    const QByteArray& utf8 = ListData::Utf8(rows);
    for (auto _ : state) {
        pugi::xml_document document;
        // load_buffer works on its own copy and leaves the shared bytes unchanged, so every pass
        // parses the same input. Naming the encoding spares the parser from detecting it.
        const pugi::xml_parse_result parsed = document.load_buffer(
            utf8.constData(), size_t(utf8.size()), pugi::parse_default, pugi::encoding_utf8);
        if (!parsed)
            state.SkipWithError("pugixml refused the list");
        benchmark::DoNotOptimize(document.first_child());
    }
    pugi::xml_document kept;
    // The document outlives the lambda, so the retained figure is the size of the parsed tree, to
    // set beside the data set's in LoadOurs.
    const MemoryUse use = MeasureMemory([&] { kept.load_buffer(utf8.constData(), utf8.size()); });
    state.counters["mem_dom_bytes"] = double(use.retained);
    state.SetItemsProcessed(state.iterations() * rows);
}
LIST_BENCH(LoadPugixml, "list load/pugixml parse");

} // namespace
