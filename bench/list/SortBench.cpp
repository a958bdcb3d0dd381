// Songs > Sort > Ascending on 32,767 entries through the main window (offscreen), from the menu
// item to the list drawn, the undo step recorded and the first entry handed to the player (the
// status line follows from the event loop, outside the timing). Before
// each sort the list is put in a new order outside the timing: by the window's Randomize
// (BM_SortThroughWindow), or by filling it afresh with new entries (BM_FirstSortThroughWindow),
// as after an open.

#include "BenchList.h"
#include "MediaPlayer.h"
#include "PlaylistView.h"
#include "frmMain.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using namespace listora;

namespace {

// A player that takes every file and plays none, so that only the window's own work is timed.
class SilentPlayer final : public MediaPlayer {
public:
    void SetFileName(const std::string& fileName) override { fileName_ = fileName; }
    std::string FileName() const override { return fileName_; }
    void Play() override {}
    int ReadyState() const override { return kReadyComplete; }
    std::string ErrorDescription() const override { return {}; }
    void SetAutoStart(bool) override {}
    QWidget* View() override { return &view_; }
    State PlayState() const override { return State::Stopped; }
    void Pause() override {}
    void Stop() override {}
    int64_t Position() const override { return 0; }
    int64_t Duration() const override { return 0; }
    bool IsSeekable() const override { return false; }
    void SetPosition(int64_t) override {}
    double Volume() const override { return 1; }
    void SetVolume(double) override {}
    bool IsMuted() const override { return false; }
    void SetMuted(bool) override {}

private:
    std::string fileName_;
    QWidget view_;
};

void SortThroughWindow(benchmark::State& state, bool freshEntries) {
    const int count = static_cast<int>(state.range(0));
    frmMainServices services;
    services.player = std::make_unique<SilentPlayer>();
    services.endProgram = [] {};
    frmMain window(std::move(services));
    window.resize(900, 700);
    window.show();
    PlaylistEditor& editor = window.Editor();
    const EntryList& list = editor.PlayList();
    const auto fill = [&](int first) {
        std::vector<std::string> paths;
        paths.reserve(count);
        for (int i = 0; i < count; ++i) {
            paths.push_back(bench::PathOf(first + i));
        }
        editor.ClearList();
        editor.AddEntries(paths, PlaylistEditor::AfterAdding::Nothing);
    };
    fill(0);
    QApplication::processEvents();
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (freshEntries) {
            fill(++round * count);
        } else {
            window.mnuSongsComponents[SongsItem::Randomize]->trigger();
        }
        QApplication::processEvents();
        state.ResumeTiming();
        window.mnuSortComponents[SortItem::Ascending]->trigger();
        window.ShownPlaylistView()->viewport()->repaint();
        benchmark::DoNotOptimize(list.List(0));
    }
}

void BM_SortThroughWindow(benchmark::State& state) {
    SortThroughWindow(state, false);
}

void BM_FirstSortThroughWindow(benchmark::State& state) {
    SortThroughWindow(state, true);
}

} // namespace

BENCHMARK(BM_SortThroughWindow)->Arg(32767)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstSortThroughWindow)->Arg(32767)->Unit(benchmark::kMillisecond);
