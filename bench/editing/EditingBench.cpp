// The editing rebuilds on playlists of 4,096 and of 32,767 entries (paths of about 80 bytes):
// moves and a removal with every other entry selected, both sorts, the shuffle. Each run starts
// from a freshly filled list, outside the timing.

#include "BenchList.h"
#include "ListRebuild.h"
#include "Random.h"

#include <benchmark/benchmark.h>

using namespace listora;
using listora::bench::Fill;

namespace {

void Move(benchmark::State& state, MoveDirection direction) {
    EntryList list;
    for (auto _ : state) {
        state.PauseTiming();
        Fill(list, static_cast<int>(state.range(0)), true);
        int16_t playIndex = 0;
        state.ResumeTiming();
        MoveSelected(list, direction, playIndex);
        benchmark::DoNotOptimize(playIndex);
    }
}

void BM_MoveUp(benchmark::State& state) {
    Move(state, MoveDirection::Up);
}

void BM_MoveDown(benchmark::State& state) {
    Move(state, MoveDirection::Down);
}

// The steps of the Remove command, the playing entry among the removed ones. The command hands
// the removed entries, in a vector it allocates, to the undo history, which frees both only when
// their step is dropped. Both are freed here outside the timing and together: freeing the vector
// alone in the timed region would make it pay the allocator's deferred merging of the thousands
// of texts freed just before it.
void BM_Remove(benchmark::State& state) {
    EntryList list;
    for (auto _ : state) {
        state.PauseTiming();
        Fill(list, static_cast<int>(state.range(0)), true);
        int16_t playIndex = 1; // what plays once the playing entry 0 goes
        std::vector<EntryList::TakenEntry> removed;
        state.ResumeTiming();
        const RemovalPlan plan = PlanRemoval(list, 0);
        RemovePlanned(list, plan, plan.successor, playIndex, &removed);
        benchmark::DoNotOptimize(playIndex);
        state.PauseTiming();
        removed = std::vector<EntryList::TakenEntry>();
        state.ResumeTiming();
    }
}

void Sort(benchmark::State& state, SortDirection direction) {
    EntryList list, sorted(EntryList::Order::Sorted);
    for (auto _ : state) {
        state.PauseTiming();
        Fill(list, static_cast<int>(state.range(0)), false);
        state.ResumeTiming();
        SortEntries(list, sorted, direction);
        benchmark::DoNotOptimize(list.List(0));
    }
}

void BM_SortAscending(benchmark::State& state) {
    Sort(state, SortDirection::Ascending);
}

void BM_SortDescending(benchmark::State& state) {
    Sort(state, SortDirection::Descending);
}

void BM_Shuffle(benchmark::State& state) {
    EntryList list;
    RandomSource random(1);
    for (auto _ : state) {
        state.PauseTiming();
        Fill(list, static_cast<int>(state.range(0)), false);
        state.ResumeTiming();
        ShuffleEntries(list, random);
        benchmark::DoNotOptimize(list.List(0));
    }
}

} // namespace

BENCHMARK(BM_MoveUp)->Arg(4096)->Arg(32767)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MoveDown)->Arg(4096)->Arg(32767)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Remove)->Arg(4096)->Arg(32767)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SortAscending)->Arg(4096)->Arg(32767)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SortDescending)->Arg(4096)->Arg(32767)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Shuffle)->Arg(4096)->Arg(32767)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
