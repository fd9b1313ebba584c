// Purchases survive kill -9. The real executable plays a script of rewarded videos and
// vehicle purchases on the bike screen (the ad network on a loopback probe) and is
// killed at random moments; then the store is opened. Every purchase the log confirmed
// is there, cash is exactly what the confirmed rewards and purchases say (at most one
// more step, committed just before the kill, whole), and nothing is paid twice.
//
// FD_ECONOMY_KILLS sets the number of kills (default 30); for a longer soak:
//   FD_ECONOMY_KILLS=300 build/tests/e2e/test_e2e_economy
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <thread>

#include "e2e/Probe.h"
#include "e2e/Run.h"
#include "engine/backends/sqlite/SqliteSettingsStore.h"
#include "engine/core/Log.h"

namespace {

// The bike screen's prices, vehicle 2 to 4 (BikeSelection.json).
const std::map<std::string, int> kPrice{{"Bike2", 600}, {"Bike3", 1000}, {"Bike4", 1600}};

/// Rounds of a video watched to its end, then a try to buy the vehicle shown; after the
/// first purchase the carousel moves on to the next vehicle, after the second the run ends.
std::string purchaseScript() {
  std::ostringstream s;
  s << "at 1 click /Canvas/Right\n";
  for (int i = 0; i < 40; ++i) {
    const int t = 2 + i * 8;
    s << "at " << t << " click /Canvas/FreeCash\n"
      << "at " << t + 6.5 << " click /AdOverlay/Close\n"
      << "at " << t + 7 << " click /Canvas/NoVideo/OK\n"
      << "at " << t + 7.3 << " click /Canvas/Buy\n"
      << "at " << t + 7.6 << " click /Canvas/NotEnoughCash/No\n";
  }
  s << "when \"bought Bike2\" click /Canvas/Right\n"
    << "when \"bought Bike3\" quit 0\n"
    << "at 400 quit 0\n";
  return s.str();
}

std::string settingsFor(const std::string& probe) {
  std::ifstream in(std::string(FD_SOURCE_DIR) + "/assets/build_settings_loopback.json");
  std::stringstream all;
  all << in.rdbuf();
  return std::regex_replace(all.str(), std::regex("\"probeAddress\": \"[^\"]*\""),
                            "\"probeAddress\": \"" + probe + "\"");
}

/// Starts familyday with its output in `out`; returns its process id.
pid_t start(const std::string& args, const std::filesystem::path& out) {
  pid_t pid = fork();
  if (pid == 0) {
    std::string cmd =
        std::string("exec '") + FAMILYDAY_EXE + "' " + args + " > '" + out.string() + "' 2>&1";
    execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
}

/// Waits until the output holds `steps` economy lines (or `limit` passes).
void waitForSteps(const std::filesystem::path& out, size_t steps,
                  std::chrono::steady_clock::duration limit) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < until) {
    std::ifstream in(out);
    std::string line;
    size_t n = 0;
    while (std::getline(in, line))
      if (line.rfind("economy: ", 0) == 0) ++n;
    if (n >= steps) return;
    std::this_thread::sleep_for(std::chrono::microseconds(20));
  }
}

/// What the store holds for the economy: cash and the bought vehicles (Bike1 is free).
struct Wallet {
  int cash = 0;
  std::set<std::string> bikes;
  bool operator==(const Wallet&) const = default;
};

/// Replays the confirmed lines, checking that each follows from the one before.
Wallet confirmed(const std::string& log) {
  static const std::regex line(
      R"(economy: (rewarded video \+200\$|bought (Bike\d+) for (\d+)\$), cash (-?\d+)\$)");
  Wallet w;
  for (auto it = std::sregex_iterator(log.begin(), log.end(), line); it != std::sregex_iterator();
       ++it) {
    const std::smatch& m = *it;
    const int cash = std::stoi(m[4]);
    if (m[2].matched) {
      EXPECT_EQ(std::stoi(m[3]), kPrice.at(m[2]));
      EXPECT_EQ(cash, w.cash - kPrice.at(m[2])) << m[0];
      EXPECT_TRUE(w.bikes.insert(m[2]).second) << "bought twice: " << m[2];
    } else {
      EXPECT_EQ(cash, w.cash + 200) << m[0];
    }
    w.cash = cash;
  }
  return w;
}

Wallet stored(const std::filesystem::path& db) {
  auto store = engine::openSqliteSettings(db);
  Wallet w;
  w.cash = store->getInt("Cash");
  for (const auto& [key, value] : store->list())
    if (key.rfind("Bike", 0) == 0 && key != "Bike1" && value == 1) w.bikes.insert(key);
  return w;
}

/// The states one committed step past `w`: a reward, or one purchase with its price.
bool oneStepPast(const Wallet& w, const Wallet& s) {
  if (s == Wallet{w.cash + 200, w.bikes}) return true;
  for (const auto& [bike, price] : kPrice) {
    if (w.bikes.count(bike)) continue;
    Wallet next = w;
    next.cash -= price;
    next.bikes.insert(bike);
    if (s == next) return true;
  }
  return false;
}

TEST(EconomyCrash, AKillAtAnyMomentLosesNoConfirmedPurchaseAndPaysNothingTwice) {
  engine::setLogToStdout(false);
  Probe probe;
  TempDir d("economy");
  const std::string settings = d.file("build_settings.json", settingsFor(probe.url()));
  const std::string script = d.file("purchases.txt", purchaseScript());
  auto args = [&](const std::filesystem::path& data) {
    return "--headless --ads --scene BikeSelection --input '" + script + "' --data-dir '" +
           data.string() + "' --build-settings '" + settings + "'";
  };

  // One full run: how long it takes, and that it buys both vehicles.
  const auto begin = std::chrono::steady_clock::now();
  pid_t full = start(args(d.path / "full"), d.path / "full.log");
  int status = 0;
  waitpid(full, &status, 0);
  const auto wall = std::chrono::steady_clock::now() - begin;
  std::ifstream fullLog(d.path / "full.log");
  std::stringstream fullText;
  fullText << fullLog.rdbuf();
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << fullText.str();
  const Wallet end = confirmed(fullText.str());
  ASSERT_EQ(end.bikes, (std::set<std::string>{"Bike2", "Bike3"})) << fullText.str();
  EXPECT_EQ(stored(d.path / "full" / "settings.db"), end);

  const char* env = std::getenv("FD_ECONOMY_KILLS");
  const int kills = env ? std::max(1, std::atoi(env)) : 30;
  std::mt19937 rng(12345);
  const auto span = std::chrono::duration_cast<std::chrono::microseconds>(wall).count();
  std::uniform_int_distribution<long> when(0, std::max<long>(1, span));
  int mid = 0;  // kills that landed after the first confirmed step and before the last
  for (int k = 0; k < kills; ++k) {
    SCOPED_TRACE("kill " + std::to_string(k));
    const auto data = d.path / ("run" + std::to_string(k));
    const auto out = d.path / ("run" + std::to_string(k) + ".log");
    pid_t pid = start(args(data), out);
    if (k % 2 == 0) {
      std::this_thread::sleep_for(std::chrono::microseconds(when(rng)));
    } else {  // right after a confirmed step, where a half-done change would show
      const size_t step = 1 + std::uniform_int_distribution<size_t>(0, 9)(rng);
      waitForSteps(out, step, wall * 2);
      std::this_thread::sleep_for(std::chrono::microseconds(when(rng) % 300));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    std::ifstream log(out);
    std::stringstream text;
    text << log.rdbuf();
    const Wallet said = confirmed(text.str());
    if (!std::filesystem::exists(data / "settings.db")) {
      EXPECT_EQ(said, Wallet{}) << "confirmed steps without a store";
      continue;
    }
    const Wallet is = stored(data / "settings.db");
    EXPECT_TRUE(is == said || oneStepPast(said, is))
        << "store: cash " << is.cash << ", " << is.bikes.size() << " bikes; log: cash " << said.cash
        << ", " << said.bikes.size() << " bikes";
    if (said.cash != 0 && said.bikes.size() < 2) ++mid;
  }
  EXPECT_GT(mid, 0) << "no kill landed in the middle of the purchases";
}

}  // namespace
