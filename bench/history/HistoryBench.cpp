// The undo history on playlists of 4,096 and of 32,767 entries (paths of about 80 bytes): the
// time to undo each editing command, and the memory its step holds (counter step_bytes). Each
// run fills the list and runs the command outside the timing; every other entry is selected.
// BM_HundredShuffles reports what the longest history of a full list holds: 100 steps that each
// moved every entry.

#include "BenchList.h"
#include "EditHistory.h"
#include "ListRebuild.h"
#include "Random.h"

#include <benchmark/benchmark.h>

using namespace listora;

namespace {

// Runs an editing command on a freshly filled Session and records it, then undoes it or asks how
// much the history holds. Run notes the state before the command and passes that note, with what
// the command returned or removed, to the matching Record call. BM_Undo pauses the clock for all
// of this and times the undo, while BM_HundredShuffles piles up shuffles to the step limit to
// learn their size.
constexpr int kAdded = 1000;

enum class Command { Up, Down, Add, Remove, Clear, SortAscending, SortDescending, Shuffle, Drag };

struct Session {
    EntryList list;
    EntryList sorted{EntryList::Order::Sorted};
    DocumentState doc;
    RandomSource random{1};
    // Must stay below list and doc: members are built in declaration order, and the history is
    // handed both.
    EditHistory history{list, doc};
    int16_t playIndex = 1;

    void Fill(int count) {
        // bench::Fill changes the list without recording it, so steps kept from the last round
        // would no longer fit the entries.
        history.Reset();
        bench::Fill(list, count, true);
        doc.boolEmpty = false;
    }

    // The command as the window runs it, recorded.
    void Run(Command command) {
        // Taken ahead of the switch because the commands change the list. true goes with taking
        // out every entry, false with taking out the selected ones.
        EditHistory::Before before = command == Command::Remove  ? history.NoteRemoving(false)
                                     : command == Command::Clear ? history.NoteRemoving(true)
                                                                 : history.Note();
        switch (command) {
        case Command::Up:
        case Command::Down:
            history.RecordReorder(
                std::move(before),
                MoveSelected(list, command == Command::Up ? MoveDirection::Up : MoveDirection::Down,
                             playIndex));
            break;
        case Command::Add:
            for (int i = 0; i < kAdded; ++i) {
                // Fill numbers its paths up to 32,766 at most here, so counting from 100,000 keeps
                // the added ones distinct.
                list.AddItem(bench::PathOf(100000 + i));
            }
            history.RecordAppend(std::move(before));
            break;
        case Command::Remove: {
            Entries removed;
            RemovePlanned(list, PlanRemoval(list, -1), -1, playIndex, &removed);
            history.RecordRemoval(std::move(before), std::move(removed));
            break;
        }
        case Command::Clear:
            history.RecordRemoval(std::move(before), list.TakeAll());
            break;
        case Command::SortAscending:
        case Command::SortDescending:
            history.RecordReorder(std::move(before), SortEntries(list, sorted,
                                                                 command == Command::SortAscending
                                                                     ? SortDirection::Ascending
                                                                     : SortDirection::Descending));
            break;
        case Command::Shuffle:
            history.RecordReorder(std::move(before), ShuffleEntries(list, random));
            break;
        case Command::Drag:
            history.RecordReorder(std::move(before),
                                  MoveSelectedTo(list, list.ListCount(), playIndex));
            break;
        }
    }
};

void BM_Undo(benchmark::State& state, Command command) {
    Session session;
    const int count = static_cast<int>(state.range(0));
    size_t bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Add starts 1,000 entries short so that the list has count entries when Undo begins:
        // 31,767 + 1,000 = 32,767, which is also the most a list may hold.
        session.Fill(command == Command::Add ? count - kAdded : count);
        session.Run(command);
        // Read before Undo, so it is the size of the step as recorded; the counter keeps the last
        // round's value.
        bytes = session.history.Bytes();
        state.ResumeTiming();
        session.history.Undo();
        benchmark::DoNotOptimize(session.list.List(0));
    }
    state.counters["step_bytes"] = static_cast<double>(bytes);
}

// The clock also runs during the fill and the shuffles, so the result to look at is the counter,
// not the time.
void BM_HundredShuffles(benchmark::State& state) {
    Session session;
    size_t bytes = 0;
    for (auto _ : state) {
        session.Fill(static_cast<int>(state.range(0)));
        for (int step = 0; step < EditHistory::kStepLimit; ++step) {
            session.Run(Command::Shuffle);
        }
        bytes = session.history.Bytes();
    }
    state.counters["history_bytes"] = static_cast<double>(bytes);
}

} // namespace

// name becomes part of the benchmark's name, as in BM_Undo/up/4096, and command is passed on to
// BM_Undo.
#define LISTORA_UNDO_BENCH(name, command)                                                          \
    BENCHMARK_CAPTURE(BM_Undo, name, command)->Arg(4096)->Arg(32767)->Unit(benchmark::kMicrosecond)

LISTORA_UNDO_BENCH(up, Command::Up);
LISTORA_UNDO_BENCH(down, Command::Down);
LISTORA_UNDO_BENCH(add, Command::Add);
LISTORA_UNDO_BENCH(remove, Command::Remove);
LISTORA_UNDO_BENCH(clear, Command::Clear);
LISTORA_UNDO_BENCH(sort_ascending, Command::SortAscending);
LISTORA_UNDO_BENCH(sort_descending, Command::SortDescending);
LISTORA_UNDO_BENCH(shuffle, Command::Shuffle);
LISTORA_UNDO_BENCH(drag, Command::Drag);
BENCHMARK(BM_HundredShuffles)->Arg(32767)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
