// Workload A: the ten household levels played headless by the autoplayer, one
// `familyday --autoplay --headless --level K` process each. The game time comes from the
// child's own log (an input script prints it every 10 frames, so it is at most 10 frames
// short); the CPU time is the child's user + system time from wait4. Prints per level the
// game seconds simulated per second of CPU, whole process (load included), and the
// process's CPU time, and for orientation the CPU time of loading "Gameplay" alone
// (`--level K --frames 1`) and the rate of play with that load taken off. The children
// keep baked navigation meshes in a cache folder of their own, which the first of the
// loads fills, so the levels load as a player's game does after its first start.
//   bench_autoplay_a [LEVEL...]
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

struct Child {
  int code = -1;
  double cpuSeconds = 0;
  std::string out;
};

double seconds(const timeval& t) {
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
}

// Runs the game with `args`, its stdout and stderr into `log`.
Child run(const fs::path& exe, const std::vector<std::string>& args, const fs::path& log,
          char** env) {
  std::vector<std::string> all{exe.string()};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  Child c;
  pid_t pid = 0;
  const int err = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), env);
  posix_spawn_file_actions_destroy(&actions);
  if (err != 0) {
    std::fprintf(stderr, "A: cannot start %s\n", exe.c_str());
    return c;
  }
  int status = 0;
  rusage use{};
  wait4(pid, &status, 0, &use);
  c.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  c.cpuSeconds = seconds(use.ru_utime) + seconds(use.ru_stime);
  std::ifstream in(log);
  std::stringstream text;
  text << in.rdbuf();
  c.out = text.str();
  return c;
}

// The last game time the child printed ("# time scale=S volume=V game=T").
double lastGameTime(const std::string& out) {
  static const std::regex re(R"(# time scale=\S+ volume=\S+ game=([0-9.]+))");
  double t = 0;
  for (auto it = std::sregex_iterator(out.begin(), out.end(), re); it != std::sregex_iterator();
       ++it)
    t = std::stod((*it)[1]);
  return t;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> levels;
  for (int i = 1; i < argc; ++i) levels.push_back(std::atoi(argv[i]));
  if (levels.empty())
    for (int k = 0; k < 10; ++k) levels.push_back(k);
  // The game is built beside the benchmarks: BUILD/bench/this and BUILD/app/familyday.
  const fs::path exe =
      fs::canonical("/proc/self/exe").parent_path().parent_path() / "app" / "familyday";
  if (!fs::exists(exe)) {
    std::printf("A: %s is not built\n", exe.c_str());
    return 1;
  }
  const fs::path tmp =
      fs::temp_directory_path() / ("fd-bench-autoplay-a-" + std::to_string(getpid()));
  fs::create_directories(tmp);
  const fs::path script = tmp / "times.script";
  {
    std::ofstream s(script);
    for (long f = 0; f <= 60L * 60 * 15; f += 10) s << "frame " << f << " print time\n";
  }
  // Each child's cache folder (DATA/cache) is a link to the one shared cache.
  fs::create_directories(tmp / "cache");
  const auto dataDir = [&tmp](const std::string& name) {
    const fs::path data = tmp / name;
    fs::create_directories(data);
    std::error_code ec;
    fs::create_directory_symlink(tmp / "cache", data / "cache", ec);
    return data;
  };
  std::vector<std::string> envText;
  for (char** e = environ; *e; ++e) envText.emplace_back(*e);
  std::vector<char*> env;
  for (std::string& e : envText) env.push_back(e.data());
  env.push_back(nullptr);
  // Loading alone: median of 3, each in a fresh store as the levels are.
  std::vector<double> loads;
  for (int i = 0; i < 3; ++i) {
    const fs::path data = dataDir("load" + std::to_string(i));
    loads.push_back(
        run(exe, {"--headless", "--level", "0", "--frames", "1", "--data-dir", data.string()},
            tmp / "load.log", env.data())
            .cpuSeconds);
  }
  const double load = median(loads);
  std::printf("FIGURE A.load.cpu_ms %.1f ms\n", load * 1000);
  int completed = 0;
  double worst = 1e30;
  for (int k : levels) {
    const fs::path data = dataDir("level" + std::to_string(k));
    const fs::path log = tmp / ("level" + std::to_string(k) + ".log");
    const Child c = run(exe,
                        {"--autoplay", "--headless", "--level", std::to_string(k), "--data-dir",
                         data.string(), "--input", script.string()},
                        log, env.data());
    const double game = lastGameTime(c.out);
    const bool done = c.code == 0 && c.out.find("autoplay: level " + std::to_string(k) +
                                                " complete") != std::string::npos;
    if (!done) {
      std::printf("A: level %d not completed (exit code %d); its log is %s\n", k, c.code,
                  log.c_str());
      continue;
    }
    ++completed;
    const double x = game / c.cpuSeconds;
    worst = std::min(worst, x);
    std::printf("A: level %d: %.1f s of game time in %.3f s of CPU\n", k, game, c.cpuSeconds);
    std::printf("FIGURE A.level%d.x_realtime %.1f x\n", k, x);
    std::printf("FIGURE A.level%d.cpu_ms %.1f ms\n", k, c.cpuSeconds * 1000);
    if (c.cpuSeconds > load)
      std::printf("FIGURE A.level%d.play_x_realtime %.1f x\n", k, game / (c.cpuSeconds - load));
  }
  std::printf("FIGURE A.levels_completed %d\n", completed);
  if (completed > 0) std::printf("FIGURE A.min.x_realtime %.1f x\n", worst);
  std::error_code ec;
  if (completed == static_cast<int>(levels.size())) fs::remove_all(tmp, ec);  // else keep the logs
  return 0;
}
