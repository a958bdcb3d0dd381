// The list as music on 32,767 tagged entries: one typed character of the filter, from the key
// to the rows drawn in the details view (offscreen), and the memory the tags of every entry hold
// beyond their texts.

#include "BenchList.h"
#include "EntryFilter.h"
#include "PlaylistModel.h"
#include "PlaylistView.h"
#include "TagStore.h"

#include <QApplication>
#include <QItemSelectionModel>

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdlib>
#include <memory>

using namespace listora;
using listora::bench::Fill;
using listora::bench::PathOf;

namespace {

TagResult TagsOf(int i) {
    const std::string n = std::to_string(i);
    return {PathOf(i),
            {4000000 + i, 1700000000000000000LL + i},
            true,
            {"A Song Called Number " + n, "The Artist " + std::to_string(i % 700),
             "The Album " + std::to_string(i % 2500), i % 12 + 1, 180000 + i}};
}

// Each iteration is one character of "called 42" typed into the filter, and the view drawing
// the rows it leaves; after the last one the filter is cleared, outside the timing.
void BM_FilterCharacter(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    EntryList list;
    Fill(list, count, false);
    TagStore tags;
    std::vector<TagResult> results;
    for (int i = 0; i < count; ++i) {
        results.push_back(TagsOf(i));
    }
    tags.Take(results);
    PlaylistModel model(ListSelection(list), tags, PathStyle::Posix);
    PlaylistDetailsView view;
    view.setModel(&model);
    model.Attach(view.selectionModel());
    view.ArrangeColumns();
    view.resize(900, 600);
    view.show();
    QApplication::processEvents();

    const QString typed = QStringLiteral("called 42"); // in the titles only
    qsizetype typedLength = 0;
    for (auto _ : state) {
        if (typedLength == typed.size()) {
            state.PauseTiming();
            model.SetFilter(EntryFilter());
            QApplication::processEvents();
            typedLength = 0;
            state.ResumeTiming();
        }
        model.SetFilter(EntryFilter(typed.left(++typedLength)));
        view.viewport()->repaint();
        benchmark::DoNotOptimize(model.rowCount());
    }
}
BENCHMARK(BM_FilterCharacter)->Arg(32767)->Unit(benchmark::kMillisecond);

// The heap the tag store takes for 32,767 files, less the tag texts it holds (at their
// capacity): its own overhead per entry.
void BM_TagMemory(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<TagResult> results;
    size_t texts = 0;
    for (int i = 0; i < count; ++i) {
        results.push_back(TagsOf(i));
        const TagResult& r = results.back();
        for (const std::string* text : {&r.tags.title, &r.tags.artist, &r.tags.album}) {
            // Short texts live inside the string object, which the store counts as its own.
            texts += text->capacity() > 15 ? text->capacity() + 1 : 0;
        }
    }
    double perEntry = 0;
    for (auto _ : state) {
        const size_t before = mallinfo2().uordblks;
        auto store = std::make_unique<TagStore>();
        store->Take(results);
        const size_t after = mallinfo2().uordblks;
        perEntry = (static_cast<double>(after - before) - static_cast<double>(texts)) / count;
        benchmark::DoNotOptimize(store->Size());
    }
    state.counters["overhead_bytes_per_entry"] = perEntry;
}
BENCHMARK(BM_TagMemory)->Arg(32767)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
