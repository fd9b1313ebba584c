// The settings store under hostile conditions, long runs of the harnesses whose short
// versions are tests (tests/engine/backends/sqlite/StoreHarness.h). Prints one FIGURE line per
// count; exits 1 when a figure misses what it must reach.
//
//   kill -9 at random moments during scripted progress and purchases (1,000 kills)
//   damaged stores: 150 flipped bytes in the file, 150 in the -wal, truncations, not a
//     database, zero length
//   faults while running: a disk full at start or filling during the run, a read-only
//     folder or file, writes failing with EIO (10 runs each)
//   two instances on one data folder (10 runs: the second while the first holds the
//     store, and while it closes)
//
// usage: bench_store_hostile [KILLS]

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <thread>

#include "engine/backends/sqlite/SqliteSettingsStore.h"
#include "engine/core/Log.h"
#include "tests/engine/backends/sqlite/StoreHarness.h"

namespace {

namespace fs = std::filesystem;

bool figure(const char* name, long value, long mustBe = -1) {
  std::printf("FIGURE %s %ld count\n", name, value);
  return mustBe < 0 || value == mustBe;
}

bool kills(int count) {
  fdtest::TempDir dir;
  fdtest::KillFigures f = fdtest::killHarness(dir.path(), count, 1000);
  bool ok = figure("H.kill.kills", f.kills, count);
  ok = figure("H.kill.stores_opened", f.storesOpened, count) && ok;
  ok = figure("H.kill.keys_lost", f.keysLost, 0) && ok;
  ok = figure("H.kill.cash_wrong", f.cashWrong, 0) && ok;
  return figure("H.kill.damage_lines", f.damageLines, 0) && ok;
}

bool damage() {
  fdtest::TempDir dir;
  fdtest::makeSoundStore(dir / "probe" / "settings.db", true);
  size_t size = fs::file_size(dir / "probe" / "settings.db");
  size_t walSize = fs::file_size(dir / "probe" / "settings.db-wal");
  std::vector<fdtest::Damage> fileCases = {
      {"not a database", [](std::string& db, std::string&) { db = "Cash=500\n"; }},
      {"zero length", [](std::string& db, std::string&) { db.clear(); }},
  };
  for (size_t keep : {size_t{50}, size_t{4096}, size / 2, size - 1}) {
    fileCases.push_back({"truncated", [keep](std::string& db, std::string&) { db.resize(keep); }});
  }
  for (size_t at : fdtest::spreadPositions(size, 150, 5)) {
    fileCases.push_back({"flip", [at](std::string& db, std::string&) { db[at] ^= 0x55; }});
  }
  std::vector<fdtest::Damage> walCases;
  for (size_t at : fdtest::spreadPositions(walSize, 150, 6)) {
    walCases.push_back({"wal flip", [at](std::string&, std::string& wal) { wal[at] ^= 0x01; }});
  }
  fdtest::DamageFigures a = fdtest::damageHarness(dir / "file", fileCases, false);
  fdtest::DamageFigures b = fdtest::damageHarness(dir / "wal", walCases, true);
  bool ok = figure("H.damage.cases", a.cases + b.cases);
  ok = figure("H.damage.crashes", a.crashes + b.crashes, 0) && ok;
  ok = figure("H.damage.detected", a.damageDetected + b.damageDetected) && ok;
  ok = figure("H.damage.changed_silently", a.changedSilently + b.changedSilently, 0) && ok;
  ok = figure("H.damage.kept_aside", a.keptAside + b.keptAside) && ok;
  ok = figure("H.damage.wal_cases", b.cases) && ok;
  return figure("H.damage.wal_detected", b.damageDetected) && ok;
}

bool faults() {
  fdtest::TempDir dir;
  fdtest::FaultFigures f = fdtest::faultHarness(dir.path(), 10, 77);
  bool ok = figure("H.fault.runs", f.runs);
  ok = figure("H.fault.crashes", f.crashes, 0) && ok;
  ok = figure("H.fault.values_lost", f.valuesLost, 0) && ok;
  ok = figure("H.fault.not_told_once", f.notToldOnce, 0) && ok;
  return figure("H.fault.unsaved_unnamed_at_exit", f.exitUnnamed, 0) && ok;
}

/// The first instance in a child holds the store for `holdMs`, writing as it goes; the
/// second opens meanwhile. Lost writes: the first's values missing afterwards.
int instanceRun(const fs::path& file, int run, int holdMs, bool& secondSaidSo) {
  int ready[2];
  if (pipe(ready) != 0) return 1;
  pid_t first = fork();
  if (first == 0) {
    engine::setLogToStdout(false);
    auto store = engine::SqliteSettingsStore::open(file);
    store->setInt("Run", run);
    store->flush();
    char one = 1;
    if (write(ready[1], &one, 1) != 1) _exit(1);
    for (int i = 0; i < holdMs / 10; ++i) {
      store->setInt("Cash", run * 1000 + i);
      store->endFrame();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    store.reset();
    _exit(0);
  }
  char one = 0;
  if (read(ready[0], &one, 1) != 1) return 1;
  close(ready[0]);
  close(ready[1]);
  {
    engine::LogCapture log;
    auto second = engine::SqliteSettingsStore::open(file);
    secondSaidSo = log.count("in use by another instance") + log.count("waited") == 1;
    second->setInt("Second" + std::to_string(run), 1);
  }
  waitpid(first, nullptr, 0);
  auto after = engine::SqliteSettingsStore::open(file);
  int lost = after->getInt("Run") != run;
  lost += after->getInt("Cash") != run * 1000 + holdMs / 10 - 1;
  return lost;
}

bool instances() {
  fdtest::TempDir dir;
  int runs = 0, lost = 0, notSaid = 0;
  for (int r = 1; r <= 10; ++r, ++runs) {
    bool said = false;
    lost += instanceRun(dir / "settings.db", r, r % 2 ? 2500 : 400, said);
    notSaid += !said;
  }
  bool ok = figure("H.instances.runs", runs);
  ok = figure("H.instances.lost_writes", lost, 0) && ok;
  return figure("H.instances.second_did_not_say", notSaid, 0) && ok;
}

}  // namespace

int main(int argc, char** argv) {
  engine::setLogToStdout(false);
  int killCount = argc > 1 ? std::atoi(argv[1]) : 1000;
  bool ok = kills(killCount);
  ok = damage() && ok;
  ok = faults() && ok;
  ok = instances() && ok;
  std::printf("FIGURE H.verify %s\n", ok ? "ok" : "FAILED");
  return ok ? 0 : 1;
}
