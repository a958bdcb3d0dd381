// The list as music on 32,767 tagged entries: one typed character of the filter, from the key
// to the rows drawn in the details view (offscreen), and the memory the tags of every entry hold
// beyond their texts; a playlist of 32,767 entries opened into the path list; and the slowest
// thing the window's list does with 32,767 entries of 4 KB each: no event of it may keep the
// window waiting long.

#include "BenchList.h"
#include "EntryFilter.h"
#include "PlaylistFormat.h"
#include "PlaylistModel.h"
#include "PlaylistView.h"
#include "TagStore.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHelpEvent>
#include <QItemSelectionModel>
#include <QScrollBar>

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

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

// Each iteration is one thing the user does to the list holding 32,767 entries of 4 KB each, in
// the path list (argument 0) or the details view (1): a page down, the end, the start, a click
// that selects, select all, a resize, a tip over a row; each is timed until it is drawn. The
// slowest of them all is the counter slowest_ms (the window must never wait 100 ms on one).
template <class View> void LongEntriesSlowestEvent(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    EntryList list;
    for (int i = 0; i < count; ++i) {
        std::string entry = PathOf(i);
        entry.insert(entry.rfind('/'), "/" + std::string(4096 - entry.size() - 1, 'x'));
        list.AddItem(entry);
    }
    TagStore tags;
    PlaylistModel model(ListSelection(list), tags, PathStyle::Posix);
    View view;
    view.setModel(&model);
    model.Attach(view.selectionModel());
    if constexpr (std::is_same_v<View, PlaylistDetailsView>) {
        view.ArrangeColumns();
    }
    view.resize(900, 600);

    QElapsedTimer clock;
    double slowest = 0;
    const auto timed = [&](const std::function<void()>& step) {
        clock.start();
        step();
        view.viewport()->repaint();
        QApplication::processEvents();
        slowest = std::max(slowest, static_cast<double>(clock.nsecsElapsed()) / 1e6);
    };
    timed([&] { view.show(); });
    const std::function<void()> steps[] = {
        [&] { view.verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd); },
        [&] { view.verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum); },
        [&] { view.verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum); },
        [&] {
            view.selectionModel()->select(model.index(count / 2, 0),
                                          QItemSelectionModel::ClearAndSelect);
        },
        [&] { view.selectAll(); },
        [&] { view.resize(view.width() == 900 ? 700 : 900, 600); },
        [&] {
            QHelpEvent tip(QEvent::ToolTip, QPoint(20, 5),
                           view.viewport()->mapToGlobal(QPoint(20, 5)));
            QApplication::sendEvent(view.viewport(), &tip);
        },
    };
    size_t next = 0;
    for (auto _ : state) {
        timed(steps[next]);
        next = (next + 1) % std::size(steps);
    }
    state.counters["slowest_ms"] = slowest;
}
void BM_LongEntriesSlowestEvent(benchmark::State& state) {
    LongEntriesSlowestEvent<PlaylistView>(state);
}
void BM_LongEntriesSlowestEventDetails(benchmark::State& state) {
    LongEntriesSlowestEvent<PlaylistDetailsView>(state);
}
BENCHMARK(BM_LongEntriesSlowestEvent)->Arg(32767)->Iterations(21)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LongEntriesSlowestEventDetails)
    ->Arg(32767)
    ->Iterations(21)
    ->Unit(benchmark::kMillisecond);

// Opening a playlist of 32,767 entries into the path list as the window does: the file read,
// the list emptied and filled in one batch, the view laid out and drawn.
void BM_OpenIntoPathList(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const std::string path =
        (std::filesystem::temp_directory_path() / "listora-open-bench.m3u").string();
    {
        std::ofstream out(path, std::ios::binary);
        for (int i = 0; i < count; ++i) {
            out << PathOf(i) << '\n';
        }
    }
    EntryList list;
    TagStore tags;
    PlaylistModel model(ListSelection(list), tags, PathStyle::Posix);
    PlaylistView view;
    view.setModel(&model);
    model.Attach(view.selectionModel());
    view.resize(600, 400);
    view.show();
    QApplication::processEvents();
    for (auto _ : state) {
        std::optional<ParsedPlaylist> parsed = ReadPlaylist(path, PathStyle::Posix);
        {
            const PlaylistModel::Batch batch(model);
            list.Clear();
            AppendParsed(list, std::move(*parsed));
        }
        QApplication::processEvents();
        view.viewport()->repaint();
        benchmark::DoNotOptimize(view.horizontalScrollBar()->maximum());
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_OpenIntoPathList)->Arg(32767)->Unit(benchmark::kMillisecond);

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
