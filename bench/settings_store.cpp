// Workload S of bench.md: the SQLite settings store at frame rate.
//
// 64 keys; 10,000 frames with 1 changed integer each, then 10,000 frames with 10; then
// 10,000 frames that write nothing (and, as an extra, 10,000 frames that write 10
// unchanged values); then close, reopen and check that all 64 keys hold the last value
// written. Each frame ends with endFrame(), which commits that frame's writes in one
// transaction. Five runs; every figure is the median over the runs.
//
// Then, once per process, the frame thread's slowest commit at a game's pace: right
// after a burst (so that the log is long and the background checkpoint and the log's
// restart fall inside the measured frames), 360 frames 1/60 s apart with 1 changed
// value each and 10 every 30th frame: S.paced.max_us. S.burst.max_us is the slowest
// commit of the back-to-back frames above. S.writeN.commits counts the frames that
// committed: while the checkpointer empties the log at its hard limit, frames keep their
// changes for a later frame, so back to back fewer frames may commit than run.
//
// usage: bench_settings_store [DIR]   (the file goes to DIR, default the temp folder)
// Compare with the floor: python3 shared/bench/sqlite-floor/run.py (wal_normal_txn rows).

#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "engine/backends/sqlite/SqliteSettingsStore.h"
#include "engine/backends/sqlite/WalCheckpointer.h"
#include "engine/core/Log.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kKeys = 64;
constexpr int kFrames = 10000;
constexpr int kRuns = 5;
constexpr int kPacedFrames = 360;

double microseconds(Clock::duration d) {
  return std::chrono::duration<double, std::micro>(d).count();
}

struct Figures {
  std::map<std::string, double> values;  ///< name -> value
  std::map<std::string, std::string> units;
  void add(const std::string& name, double v, const std::string& unit) {
    values[name] = v;
    units[name] = unit;
  }
};

class Workload {
 public:
  explicit Workload(fs::path file) : file_(std::move(file)) {
    for (int k = 0; k < kKeys; ++k) keys_[k] = "key" + std::to_string(k);
  }

  /// One whole run; false when the reopened store did not hold the last values.
  bool run(Figures& f) {
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(file_.string() + suffix);
    auto store = engine::SqliteSettingsStore::open(file_);
    writes(*store, 1, "S.write1", f);
    writes(*store, 10, "S.write10", f);
    f.add("S.burst.max_us", std::max(f.values["S.write1.max_us"], f.values["S.write10.max_us"]),
          "us");
    f.add("S.truncations", store->checkpointer()->truncations(), "count");
    f.add("S.deferred_commits", static_cast<double>(store->stats().deferredCommits), "count");
    f.add("S.max_wal_pages", store->checkpointer()->maxWalFrames(), "pages");
    idle(*store, f);
    auto t0 = Clock::now();
    store.reset();
    auto t1 = Clock::now();
    store = engine::SqliteSettingsStore::open(file_);
    auto t2 = Clock::now();
    f.add("S.close.ms", microseconds(t1 - t0) / 1000, "ms");
    f.add("S.reopen.ms", microseconds(t2 - t1) / 1000, "ms");
    bool ok = store->list().size() == kKeys;
    for (int k = 0; k < kKeys; ++k) ok = ok && store->getInt(keys_[k], -1) == expected_[k];
    return ok;
  }

 private:
  /// kFrames frames of `perFrame` changed values each; per-frame mean, p99 and max.
  void writes(engine::SqliteSettingsStore& store, int perFrame, const std::string& name,
              Figures& f) {
    std::vector<double> frame(kFrames);
    const int64_t commitsBefore = store.stats().commits;
    auto start = Clock::now();
    for (int i = 0; i < kFrames; ++i) {
      auto t0 = Clock::now();
      for (int j = 0; j < perFrame; ++j) {
        int k = (i * perFrame + j) & (kKeys - 1);
        expected_[k] = ++counter_;  // always a new value: every write is a change
        store.setInt(keys_[k], expected_[k]);
      }
      store.endFrame();
      frame[i] = microseconds(Clock::now() - t0);
    }
    double total = microseconds(Clock::now() - start);
    std::sort(frame.begin(), frame.end());
    f.add(name + ".us_per_frame", total / kFrames, "us");
    f.add(name + ".us_per_set", total / kFrames / perFrame, "us");
    f.add(name + ".p99_us", frame[kFrames * 99 / 100], "us");
    f.add(name + ".p999_us", frame[kFrames * 999 / 1000], "us");
    f.add(name + ".max_us", frame.back(), "us");
    // Frames whose changes waited for the log's truncation commit with a later frame.
    f.add(name + ".commits", static_cast<double>(store.stats().commits - commitsBefore), "count");
  }

  /// Frames that change nothing: none written, then 10 unchanged values each.
  void idle(engine::SettingsStore& store, Figures& f) {
    auto t0 = Clock::now();
    for (int i = 0; i < kFrames; ++i) store.endFrame();
    auto t1 = Clock::now();
    for (int i = 0; i < kFrames; ++i) {
      for (int j = 0; j < 10; ++j) store.setInt(keys_[j], expected_[j]);
      store.endFrame();
    }
    auto t2 = Clock::now();
    f.add("S.nowrite.us_per_frame", microseconds(t1 - t0) / kFrames, "us");
    f.add("S.unchanged10.us_per_frame", microseconds(t2 - t1) / kFrames, "us");
  }

 public:
  /// A burst to make the log long, then frames at 60/s; the slowest frame's commit.
  void paced(Figures& f) {
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(file_.string() + suffix);
    auto store = engine::SqliteSettingsStore::open(file_);
    Figures burst;
    writes(*store, 1, "burst", burst);
    std::vector<double> frame;
    const int64_t deferredBefore = store->stats().deferredCommits;
    auto next = Clock::now();
    for (int i = 0; i < kPacedFrames; ++i) {
      next += std::chrono::microseconds(16667);
      std::this_thread::sleep_until(next);
      auto t0 = Clock::now();
      for (int j = 0; j < (i % 30 == 0 ? 10 : 1); ++j) {
        int k = (i * 7 + j) & (kKeys - 1);
        store->setInt(keys_[k], ++counter_);
      }
      store->endFrame();
      frame.push_back(microseconds(Clock::now() - t0));
    }
    std::sort(frame.begin(), frame.end());
    f.add("S.paced.max_us", frame.back(), "us");
    f.add("S.paced.p99_us", frame[frame.size() * 99 / 100], "us");
    f.add("S.paced.deferred_commits",
          static_cast<double>(store->stats().deferredCommits - deferredBefore), "count");
    f.add("S.paced.complete_checkpoints", store->checkpointer()->completeCheckpoints(), "count");
  }

 private:
  fs::path file_;
  std::array<std::string, kKeys> keys_;
  std::array<int32_t, kKeys> expected_{};
  int32_t counter_ = 0;
};

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  fs::path dir =
      argc > 1 ? fs::path(argv[1])
               : fs::temp_directory_path() / ("fd-bench-settings-" + std::to_string(getpid()));
  fs::create_directories(dir);
  engine::setLogToStdout(false);
  engine::LogCapture log;

  std::map<std::string, std::vector<double>> runs;
  std::map<std::string, std::string> units;
  bool verified = true;
  for (int r = 0; r < kRuns; ++r) {
    Figures f;
    Workload w(dir / "settings.db");
    verified = w.run(f) && verified;
    for (auto& [name, v] : f.values) runs[name].push_back(v);
    for (auto& [name, unit] : f.units) units[name] = unit;
  }
  {
    Figures f;
    Workload(dir / "settings.db").paced(f);
    for (auto& [name, v] : f.values) runs[name].push_back(v);
    for (auto& [name, unit] : f.units) units[name] = unit;
  }
  for (auto& [name, v] : runs) {
    double m = median(v);
    std::printf(m >= 1000 ? "FIGURE %s %.0f %s\n" : "FIGURE %s %.3g %s\n", name.c_str(), m,
                units[name].c_str());
  }
  std::printf("FIGURE S.verify %s\n", verified ? "ok" : "FAILED");
  for (const auto& line : log.lines()) std::printf("log: %s\n", line.c_str());
  if (argc <= 1) fs::remove_all(dir);
  return verified ? 0 : 1;
}
