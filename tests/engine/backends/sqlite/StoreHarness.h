#pragma once
// Hostile conditions for the settings store, as repeatable harnesses that count what
// happened. The tests run short versions; bench/store_hostile.cpp runs the long ones
// and prints the figures.
//
//   killHarness      kill -9 at random moments during scripted progress and purchases
//   damageHarness    damaged stores: truncated, bytes flipped, not a database, zero
//                    length, a damaged -wal
//   faultRun         a run of scripted progress on a disk that fills, a read-only
//                    folder or file, or writes that fail with EIO
//
// Every case runs in a child process, so that a crash is counted, not suffered.

#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/backends/sqlite/SqliteSettingsStore.h"
#include "engine/core/Log.h"
#include "tests/support/TempDir.h"

namespace fdtest {

/// Runs `body` in a child process; gives its exit code, or 128 + the signal that ended it.
inline int runChild(const std::function<int()>& body) {
  pid_t pid = fork();
  if (pid == 0) {
    engine::setLogToStdout(false);
    _exit(body());
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

/// Files in `dir` that the store kept beside as damaged (main files only).
inline int keptAside(const std::filesystem::path& dir) {
  int n = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    std::string name = e.path().filename().string();
    if (name.find(".damaged-") != std::string::npos && !name.ends_with("-wal") &&
        !name.ends_with("-shm"))
      ++n;
  }
  return n;
}

/// In a child process: gives up root (to user and group 65534, after handing `dir` to
/// them) so that file permissions apply, as they do for a player. True when done or
/// not root to begin with.
inline bool dropRoot(const std::filesystem::path& dir) {
  if (geteuid() != 0) return true;
  if (chown(dir.c_str(), 65534, 65534) != 0) return false;
  for (const auto& e : std::filesystem::recursive_directory_iterator(dir)) {
    if (lchown(e.path().c_str(), 65534, 65534) != 0) return false;
  }
  return setgroups(0, nullptr) == 0 && setresgid(65534, 65534, 65534) == 0 &&
         setresuid(65534, 65534, 65534) == 0;
}

/// In a child process: mounts a tmpfs of `bytes` on `dir` in a mount namespace of the
/// child's own (gone when the child ends). False when this machine does not allow it.
inline bool mountSmallDisk(const std::filesystem::path& dir, size_t bytes) {
  if (unshare(CLONE_NEWNS) != 0) return false;
  if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
  std::string options = "size=" + std::to_string(bytes);
  return mount("tmpfs", dir.c_str(), "tmpfs", 0, options.c_str()) == 0;
}

/// Fills the disk holding `dir` (a file `filler` that grows until the disk refuses).
inline void fillDisk(const std::filesystem::path& filler) {
  int fd = open(filler.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  std::string block(4096, 'x');
  while (write(fd, block.data(), block.size()) > 0) {}
  close(fd);
}

/// Makes SQLite's writes fail with EIO while `failing` is true (SQLite's own hook for
/// replacing the system calls of its file layer; in a child process only).
struct WriteFaults {
  static inline bool failing = false;
  static inline sqlite3_syscall_ptr realWrite = nullptr, realPwrite = nullptr,
                                    realPwrite64 = nullptr;
  static ssize_t write_(int fd, const void* b, size_t n) {
    if (failing) return errno = EIO, -1;
    return reinterpret_cast<ssize_t (*)(int, const void*, size_t)>(realWrite)(fd, b, n);
  }
  static ssize_t pwrite_(int fd, const void* b, size_t n, off_t at) {
    if (failing) return errno = EIO, -1;
    return reinterpret_cast<ssize_t (*)(int, const void*, size_t, off_t)>(realPwrite)(fd, b, n, at);
  }
  static ssize_t pwrite64_(int fd, const void* b, size_t n, off_t at) {
    if (failing) return errno = EIO, -1;
    return reinterpret_cast<ssize_t (*)(int, const void*, size_t, off_t)>(realPwrite64)(fd, b, n,
                                                                                        at);
  }
  static void install() {
    sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    realWrite = vfs->xGetSystemCall(vfs, "write");
    realPwrite = vfs->xGetSystemCall(vfs, "pwrite");
    realPwrite64 = vfs->xGetSystemCall(vfs, "pwrite64");
    vfs->xSetSystemCall(vfs, "write", reinterpret_cast<sqlite3_syscall_ptr>(&write_));
    if (realPwrite)
      vfs->xSetSystemCall(vfs, "pwrite", reinterpret_cast<sqlite3_syscall_ptr>(&pwrite_));
    if (realPwrite64)
      vfs->xSetSystemCall(vfs, "pwrite64", reinterpret_cast<sqlite3_syscall_ptr>(&pwrite64_));
  }
};

// ---- kill -9 during progress ------------------------------------------------------

/// The scripted progress: at step s the player has this much cash, this level, and the
/// purchase of item s % kItems was made at step s.
struct Progress {
  static constexpr int kItems = 24;
  static int32_t cash(int32_t step) { return 1000 + (step * 37) % 5000; }
  static int32_t level(int32_t step) { return step / 50; }
  static std::string item(int32_t step) { return "Item" + std::to_string(step % kItems); }
};

struct KillFigures {
  int kills = 0;
  int storesOpened = 0;  ///< reopened after a kill and read without a damage line
  int keysLost = 0;      ///< keys committed before the kill and missing or older after it
  int cashWrong = 0;     ///< Cash not the value of the step stored with it
  int damageLines = 0;   ///< opens that reported damage (none expected)
};

/// The child: continues the progress from the stored step, committing one step per
/// frame (back to back, so that the log grows and checkpoints run), and reports each
/// committed step on `report` until it is killed. Never closes its store.
inline int progressChild(const std::filesystem::path& file, int report) {
  auto* store = engine::SqliteSettingsStore::open(file).release();
  for (int32_t step = store->getInt("Step", 0) + 1;; ++step) {
    store->setInt("Step", step);
    store->setInt("Cash", Progress::cash(step));
    store->setInt("Level", Progress::level(step));
    store->setInt(Progress::item(step), step);
    store->endFrame();
    if (!store->hasPendingChanges() && write(report, &step, sizeof step) != sizeof step) return 1;
  }
}

/// Checks the store after a kill against the last step the child reported committed.
inline void checkAfterKill(const std::filesystem::path& file, int32_t reported, KillFigures& f) {
  engine::LogCapture log;
  auto store = engine::SqliteSettingsStore::open(file);
  if (log.count("damaged") > 0) ++f.damageLines;
  if (store->persistent() && log.count("damaged") == 0) ++f.storesOpened;
  int32_t step = store->getInt("Step", 0);
  if (step < reported) ++f.keysLost;  // a committed step came back
  if (store->getInt("Cash", -1) != (step ? Progress::cash(step) : -1)) ++f.cashWrong;
  for (int i = 0; i < Progress::kItems; ++i) {
    // The last step s <= step with s % kItems == i; steps start at 1, so an item whose
    // first step is still to come (Item0 before step 24) was never written.
    int32_t last = step - ((step - i) % Progress::kItems + Progress::kItems) % Progress::kItems;
    if (store->getInt("Item" + std::to_string(i), -1) != (last >= 1 ? last : -1)) ++f.keysLost;
  }
}

/// `kills` runs of the progress child, each killed after a random moment (0-30 ms).
inline KillFigures killHarness(const std::filesystem::path& dir, int kills, unsigned seed) {
  KillFigures f;
  std::mt19937 rng(seed);
  const auto file = dir / "settings.db";
  for (int k = 0; k < kills; ++k) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) break;
    pid_t pid = fork();
    if (pid == 0) {
      engine::setLogToStdout(false);
      close(pipeFds[0]);
      _exit(progressChild(file, pipeFds[1]));
    }
    close(pipeFds[1]);
    usleep(std::uniform_int_distribution<unsigned>(0, 30000)(rng));
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    int32_t reported = 0, step = 0;
    while (read(pipeFds[0], &step, sizeof step) == sizeof step) reported = step;
    close(pipeFds[0]);
    ++f.kills;
    checkAfterKill(file, reported, f);
  }
  return f;
}

// ---- damaged stores ----------------------------------------------------------------

struct DamageFigures {
  int cases = 0;
  int crashes = 0;
  int damageDetected = 0;   ///< the store said so in one line
  int changedSilently = 0;  ///< values or keys differ from the original, and no line
  int keptAside = 0;        ///< cases whose damaged file was kept beside
};

/// How a case damages a sound store's files (the file, its -wal).
struct Damage {
  std::string name;
  std::function<void(std::string& db, std::string& wal)> apply;
};

/// A sound store of a few dozen keys; with `withWal` the last commits are left in the
/// -wal (the writer was killed before closing).
inline void makeSoundStore(const std::filesystem::path& file, bool withWal) {
  runChild([&] {
    auto* store = engine::SqliteSettingsStore::open(file).release();
    for (int i = 0; i < 40; ++i) store->setInt("Key" + std::to_string(i), i * 1000 + 7);
    store->setInt("Cash", 1011);
    store->flush();
    for (int i = 0; i < 20; ++i) {
      store->setInt("Cash", 1100 + i);
      store->setInt("Key" + std::to_string(i), -i);
      store->flush();
    }
    if (withWal) raise(SIGKILL);
    delete store;
    return 0;
  });
}

/// Opens the damaged store in a child: 0 when what it reads is the original (or a
/// line reported damage), 3 when it changed silently; a crash gives 128 + signal.
inline int openDamaged(const std::filesystem::path& file,
                       const std::vector<std::pair<std::string, int32_t>>& original,
                       bool& reported) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return 1;
  int rc = runChild([&] {
    engine::LogCapture log;
    auto store = engine::SqliteSettingsStore::open(file);
    auto now = store->list();
    char said = log.count("damaged") + log.count("empty") + log.count("cannot read") > 0 ? 1 : 0;
    if (write(pipeFds[1], &said, 1) != 1) return 1;
    store->setInt("AfterOpen", 1);  // the store must work on
    store->flush();
    return said || now == original ? 0 : 3;
  });
  char said = 0;
  close(pipeFds[1]);
  reported = read(pipeFds[0], &said, 1) == 1 && said;
  close(pipeFds[0]);
  return rc;
}

/// Runs every damage on a fresh copy of a sound store (with its -wal when the damage
/// needs one) in `dir`.
inline DamageFigures damageHarness(const std::filesystem::path& dir,
                                   const std::vector<Damage>& damages, bool withWal) {
  namespace fs = std::filesystem;
  const fs::path model = dir / "model" / "settings.db";
  fs::create_directories(model.parent_path());
  makeSoundStore(model, withWal);
  const std::string modelDb = readBytes(model), modelWal = readBytes(model.string() + "-wal");
  std::vector<std::pair<std::string, int32_t>> original;
  {
    TempDir copy;
    writeBytes(copy / "settings.db", modelDb);
    if (withWal) writeBytes(copy / "settings.db-wal", modelWal);
    // Read the original through a child too: opening checkpoints the copy, not the model.
    int pipeFds[2];
    if (pipe(pipeFds) == 0) {
      runChild([&] {
        auto store = engine::SqliteSettingsStore::open(copy / "settings.db");
        for (const auto& [k, v] : store->list()) {
          std::string line = k + "=" + std::to_string(v) + "\n";
          if (write(pipeFds[1], line.data(), line.size()) < 0) return 1;
        }
        return 0;
      });
      close(pipeFds[1]);
      std::string text;
      char buf[512];
      for (ssize_t n; (n = read(pipeFds[0], buf, sizeof buf)) > 0;)
        text.append(buf, static_cast<size_t>(n));
      close(pipeFds[0]);
      for (size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1) {
        std::string line = text.substr(at, end - at);
        size_t eq = line.rfind('=');
        original.emplace_back(line.substr(0, eq), std::stoi(line.substr(eq + 1)));
      }
    }
  }
  DamageFigures f;
  for (const Damage& d : damages) {
    TempDir caseDir;
    std::string db = modelDb, wal = withWal ? modelWal : std::string();
    d.apply(db, wal);
    writeBytes(caseDir / "settings.db", db);
    if (!wal.empty()) writeBytes(caseDir / "settings.db-wal", wal);
    bool reported = false;
    int rc = openDamaged(caseDir / "settings.db", original, reported);
    ++f.cases;
    if (rc >= 128) ++f.crashes;
    if (rc == 3) ++f.changedSilently;
    if (reported) ++f.damageDetected;
    int aside = keptAside(caseDir.path());
    if (aside > 0) ++f.keptAside;
  }
  return f;
}

/// `count` positions drawn over `size` bytes.
inline std::vector<size_t> spreadPositions(size_t size, int count, unsigned seed) {
  std::mt19937 rng(seed);
  std::vector<size_t> at;
  for (int i = 0; i < count && size > 0; ++i)
    at.push_back(std::uniform_int_distribution<size_t>(0, size - 1)(rng));
  return at;
}

// ---- faults while the game runs -----------------------------------------------------

enum class Fault { DiskFullAtStart, DiskFillsDuringRun, ReadOnlyFolder, ReadOnlyFile, IoErrors };

struct FaultFigures {
  int runs = 0;
  int crashes = 0;
  int valuesLost = 0;   ///< values saved before the fault and missing afterwards
  int notToldOnce = 0;  ///< runs that did not say exactly once that saving failed or is off
  int exitUnnamed = 0;  ///< runs that ended with unsaved values and no line naming them
};

/// One run in a child: progress Cash 1011 / Level 3 saved before, then `frames` frames
/// of progress with the fault from frame `faultAt` on. The child exits 0, or 10 + the
/// count of "not being saved / saving is off" lines when that is not 1, or 20 when the
/// close left unsaved values unnamed. Needs a folder of its own (`dir`).
inline int faultChild(const std::filesystem::path& dir, Fault fault, int frames, int faultAt) {
  namespace fs = std::filesystem;
  const fs::path disk = dir / "disk";
  fs::create_directories(disk);
  bool tmpfs = (fault == Fault::DiskFullAtStart || fault == Fault::DiskFillsDuringRun) &&
               mountSmallDisk(disk, 1 << 20);
  const fs::path file = disk / "settings.db";
  {
    auto store = engine::SqliteSettingsStore::open(file);
    store->setInt("Cash", 1011);
    store->setInt("Level", 3);
  }
  if (fault == Fault::IoErrors) WriteFaults::install();
  if (fault == Fault::ReadOnlyFolder || fault == Fault::ReadOnlyFile) {
    if (!dropRoot(dir)) return 2;
    chmod(file.c_str(), 0444);
    if (fault == Fault::ReadOnlyFolder) chmod(disk.c_str(), 0555);
  }
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  auto startFault = [&] {
    if (fault == Fault::IoErrors) WriteFaults::failing = true;
    if (fault != Fault::DiskFullAtStart && fault != Fault::DiskFillsDuringRun) return;
    if (tmpfs) return fillDisk(disk / "filler");
    signal(SIGXFSZ, SIG_IGN);  // no tmpfs here: a file-size limit fails writes the same way
    rlimit tight = limit;
    tight.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &tight);
  };
  if (fault == Fault::DiskFullAtStart) startFault();
  engine::LogCapture log;
  {
    auto store = engine::SqliteSettingsStore::open(file);
    for (int i = 0; i < frames; ++i) {
      if (i == faultAt && fault != Fault::DiskFullAtStart) startFault();
      store->setInt("Cash", 1012 + i);
      store->setInt("Bought" + std::to_string(i % 16), i);
      store->endFrame();
    }
  }
  int told = 0;  // lines that tell the player, besides the one at close
  for (const std::string& line : log.lines()) {
    bool says = line.find("progress is not being saved") != std::string::npos ||
                line.find("saving is off") != std::string::npos;
    if (says && line.find("not saved to") == std::string::npos) ++told;
  }
  if (told != 1) return 10 + std::min(told, 9);
  if (log.count("not saved to") != 1) return 20;
  return 0;
}

/// Runs of every fault, the fault starting at a random frame; `dir` gets a folder per run.
inline FaultFigures faultHarness(const std::filesystem::path& dir, int runsPerFault,
                                 unsigned seed) {
  namespace fs = std::filesystem;
  FaultFigures f;
  std::mt19937 rng(seed);
  for (Fault fault : {Fault::DiskFullAtStart, Fault::DiskFillsDuringRun, Fault::ReadOnlyFolder,
                      Fault::ReadOnlyFile, Fault::IoErrors}) {
    for (int r = 0; r < runsPerFault; ++r) {
      const fs::path runDir = dir / ("run" + std::to_string(f.runs));
      fs::create_directories(runDir);
      int faultAt = std::uniform_int_distribution<int>(0, 150)(rng);
      int rc = runChild([&] { return faultChild(runDir, fault, 200, faultAt); });
      ++f.runs;
      if (rc >= 128) ++f.crashes;
      if (rc >= 10 && rc < 20) ++f.notToldOnce;
      if (rc == 20) ++f.exitUnnamed;
      // What was saved before the fault is still there (read back after the run; a
      // tmpfs went with the child, and then its own checks stand for this one).
      if (fs::exists(runDir / "disk" / "settings.db")) {
        auto store = engine::SqliteSettingsStore::open(runDir / "disk" / "settings.db");
        if (store->getInt("Level", -1) != 3 || store->getInt("Cash", -1) < 1011) ++f.valuesLost;
      }
      fs::remove_all(runDir);
    }
  }
  return f;
}

}  // namespace fdtest
