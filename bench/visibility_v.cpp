// Workload V: how well the camera keeps the mother in view. The ten household levels
// played headless by the autoplayer, one `familyday --autoplay --visibility --headless --level K`
// process each; each run logs its MotherVisibility tally (the share of frames in which
// at least 3 of 5 points up her body are seen past opaque shapes with her height on
// screen 8 % to 75 % of the picture's, and the frames one shape covers most of the
// picture). Prints per level the visible share and the covered frames, then the worst
// level's share; the goal is >= 95 % in every level and no covered frame.
//   bench_visibility_v [LEVEL...]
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

namespace fs = std::filesystem;

namespace {

// The game's log of one autoplayed level, played in a data folder of its own.
std::string playLevel(const fs::path& exe, const fs::path& tmp, int level) {
  const fs::path data = tmp / ("level" + std::to_string(level));
  const fs::path log = tmp / ("level" + std::to_string(level) + ".log");
  fs::create_directories(data);
  const std::string cmd = "'" + exe.string() + "' --autoplay --visibility --headless --level " +
                          std::to_string(level) + " --data-dir '" + data.string() + "' > '" +
                          log.string() + "' 2>&1";
  if (std::system(cmd.c_str()) != 0) std::printf("V: level %d did not complete\n", level);
  std::ifstream in(log);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> levels;
  for (int i = 1; i < argc; ++i) levels.push_back(std::atoi(argv[i]));
  if (levels.empty())
    for (int k = 0; k < 10; ++k) levels.push_back(k);
  const fs::path exe =
      fs::canonical("/proc/self/exe").parent_path().parent_path() / "app" / "familyday";
  if (!fs::exists(exe)) {
    std::printf("V: %s is not built\n", exe.c_str());
    return 1;
  }
  const fs::path tmp =
      fs::temp_directory_path() / ("fd-bench-visibility-" + std::to_string(getpid()));
  fs::create_directories(tmp);
  static const std::regex re(
      R"(mother visible in ([0-9.]+)% of ([0-9]+) frames, ([0-9]+) frames covered)");
  double worst = 100.0;
  long coveredAll = 0;
  int measured = 0;
  for (int k : levels) {
    const std::string out = playLevel(exe, tmp, k);
    std::smatch m;
    if (!std::regex_search(out, m, re)) {
      std::printf("V: level %d logged no visibility figure\n", k);
      continue;
    }
    ++measured;
    const double pct = std::stod(m[1]);
    const long covered = std::stol(m[3]);
    worst = std::min(worst, pct);
    coveredAll += covered;
    std::printf("V: level %d: visible in %.1f%% of %s frames, %ld covered\n", k, pct,
                m[2].str().c_str(), covered);
    std::printf("FIGURE V.level%d.visible_pct %.1f %%\n", k, pct);
    std::printf("FIGURE V.level%d.covered_frames %ld frames\n", k, covered);
  }
  std::printf("FIGURE V.levels_measured %d\n", measured);
  if (measured > 0) {
    std::printf("FIGURE V.min.visible_pct %.1f %%\n", worst);
    std::printf("FIGURE V.covered_frames %ld frames\n", coveredAll);
  }
  std::error_code ec;
  if (measured == static_cast<int>(levels.size())) fs::remove_all(tmp, ec);  // else keep the logs
  return 0;
}
