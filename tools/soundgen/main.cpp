// soundgen: synthesises the game's sounds as 16-bit PCM mono 44.1 kHz .wav files.
//
//   soundgen OUTPUT_DIR
//
// Every sound is made from sine and triangle voices with simple envelopes, so the
// output is the same on every machine. The two music loops are an exact number of
// beats long and every note decays inside the loop, so they repeat without a click.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr double kTau = 2.0 * std::numbers::pi;

using Buffer = std::vector<double>;

double noteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

double triangle(double phase) {
  const double x = phase - std::floor(phase);
  return 4.0 * std::abs(x - 0.5) - 1.0;
}

// Adds a note: `partials` are (frequency ratio, amplitude) pairs of sines, plus an
// optional triangle body; attack and an exponential decay shape it.
struct Voice {
  double attack = 0.005;
  double decay = 0.4;  // seconds for the level to fall to 1/e
  double triangleMix = 0.0;
  std::vector<std::pair<double, double>> partials{{1.0, 1.0}};
};

void addNote(Buffer& b, double start, double length, double hz, double gain, const Voice& v) {
  const auto first = static_cast<std::size_t>(start * kRate);
  const auto count = static_cast<std::size_t>(length * kRate);
  for (std::size_t i = 0; i < count && first + i < b.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    double env = std::min(1.0, t / v.attack) * std::exp(-t / v.decay);
    // A short release at the end of the note's time avoids a click when it is cut.
    const double left = length - t;
    if (left < 0.01) env *= left / 0.01;
    double s = 0.0;
    for (const auto& [ratio, amp] : v.partials) s += amp * std::sin(kTau * hz * ratio * t);
    s = s * (1.0 - v.triangleMix) + v.triangleMix * triangle(hz * t);
    b[first + i] += gain * env * s;
  }
}

// Deterministic noise (a fixed linear congruential sequence) for hi-hats.
void addHat(Buffer& b, double start, double gain) {
  std::uint32_t seed = 12345u + static_cast<std::uint32_t>(start * 1000.0);
  const auto first = static_cast<std::size_t>(start * kRate);
  double prev = 0.0;
  for (std::size_t i = 0; i < static_cast<std::size_t>(0.05 * kRate) && first + i < b.size(); ++i) {
    seed = seed * 1664525u + 1013904223u;
    const double n = static_cast<double>(seed >> 8) / 8388608.0 - 1.0;
    const double hp = n - prev;  // a crude high-pass keeps it bright
    prev = n;
    b[first + i] += gain * hp * std::exp(-static_cast<double>(i) / kRate / 0.012);
  }
}

void normalise(Buffer& b, double peak) {
  double m = 1e-9;
  for (double s : b) m = std::max(m, std::abs(s));
  for (double& s : b) s *= peak / m;
}

bool writeWav(const std::string& path, const Buffer& b) {
  std::ofstream out(path, std::ios::binary);
  if (!out) return false;
  auto u32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  auto u16 = [&](std::uint16_t v) {
    out.put(static_cast<char>(v & 0xFF));
    out.put(static_cast<char>(v >> 8));
  };
  const auto dataBytes = static_cast<std::uint32_t>(b.size() * 2);
  out.write("RIFF", 4);
  u32(36 + dataBytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(kRate);
  u32(kRate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(dataBytes);
  for (double s : b)
    u16(static_cast<std::uint16_t>(
        static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0, 1.0) * 32767.0))));
  return static_cast<bool>(out);
}

Buffer silence(double seconds) { return Buffer(static_cast<std::size_t>(seconds * kRate), 0.0); }

const Voice kPluck{
    .attack = 0.004, .decay = 0.18, .triangleMix = 0.3, .partials = {{1, 1.0}, {2, 0.3}, {3, 0.1}}};
const Voice kBass{
    .attack = 0.01, .decay = 0.35, .triangleMix = 0.6, .partials = {{1, 1.0}, {2, 0.2}}};
const Voice kPad{
    .attack = 0.08, .decay = 1.2, .triangleMix = 0.0, .partials = {{1, 1.0}, {2, 0.15}}};
const Voice kBell{.attack = 0.002,
                  .decay = 0.5,
                  .triangleMix = 0.0,
                  .partials = {{1, 1.0}, {2.76, 0.35}, {5.4, 0.12}}};

Buffer click() {
  Buffer b = silence(0.06);
  addNote(b, 0.0, 0.05, 1400.0, 1.0,
          {.attack = 0.001, .decay = 0.012, .partials = {{1, 1.0}, {1.5, 0.4}}});
  normalise(b, 0.7);
  return b;
}

// A cheerful 16-beat loop: melody, bass and pad chords (C, Am, F, G).
Buffer loop(double bpm, const std::vector<int>& melody, bool hats) {
  const double beat = 60.0 / bpm;
  Buffer b = silence(16 * beat);
  const int roots[4] = {48, 45, 41, 43};
  const int thirds[4] = {4, 3, 4, 4};
  for (int bar = 0; bar < 4; ++bar) {
    const double t = bar * 4 * beat;
    for (int k = 0; k < 4; ++k)
      addNote(b, t + k * beat, beat * 0.9, noteHz(roots[bar] - 12 + (k % 2 ? 7 : 0)), 0.5, kBass);
    for (int n : {0, thirds[bar], 7})
      addNote(b, t, 4 * beat * 0.97, noteHz(roots[bar] + 12 + n), 0.12, kPad);
  }
  const double step = beat / 2;
  for (std::size_t i = 0; i < melody.size(); ++i) {
    if (melody[i] > 0)
      addNote(b, static_cast<double>(i) * step, step * 1.6, noteHz(melody[i]), 0.35, kPluck);
    if (hats && i % 2 == 1) addHat(b, static_cast<double>(i) * step, 0.12);
  }
  normalise(b, 0.6);
  return b;
}

Buffer menuMusic() {
  // 32 eighth notes over C major pentatonic; 0 is a rest. 120 bpm: 8 seconds.
  return loop(120.0, {72, 0,  76, 79, 81, 0,  79, 76, 69, 72, 76, 0,  74, 72, 69, 0,
                      65, 69, 72, 0,  74, 72, 69, 67, 67, 71, 74, 79, 77, 74, 71, 0},
              false);
}

Buffer gameplayMusic() {
  // 16 beats at 120 bpm with hats: a busier line over the same chords, 8 seconds.
  return loop(120.0, {72, 74, 76, 79, 76, 74, 72, 74, 69, 72, 76, 72, 69, 72, 74, 76,
                      65, 69, 72, 77, 72, 69, 72, 74, 67, 71, 74, 79, 74, 71, 74, 71},
              true);
}

Buffer levelComplete() {
  Buffer b = silence(1.8);
  const int notes[] = {72, 76, 79, 84};
  for (int i = 0; i < 4; ++i) addNote(b, i * 0.12, 0.5, noteHz(notes[i]), 0.5, kPluck);
  for (int n : {72, 76, 79, 84}) addNote(b, 0.5, 1.25, noteHz(n), 0.25, kPad);
  addNote(b, 0.5, 1.2, noteHz(88), 0.3, kBell);
  normalise(b, 0.7);
  return b;
}

Buffer levelFail() {
  Buffer b = silence(2.0);
  const int notes[] = {67, 66, 65, 64};
  for (int i = 0; i < 4; ++i) {
    addNote(
        b, i * 0.35, i == 3 ? 0.6 : 0.34, noteHz(notes[i]), 0.5,
        {.attack = 0.01, .decay = i == 3 ? 0.5 : 0.3, .triangleMix = 0.7, .partials = {{1, 1.0}}});
  }
  addNote(b, 1.05, 0.9, noteHz(40), 0.4, kBass);
  normalise(b, 0.65);
  return b;
}

Buffer checkpoint() {
  Buffer b = silence(0.9);
  addNote(b, 0.0, 0.85, noteHz(88), 0.5, kBell);
  addNote(b, 0.09, 0.8, noteHz(95), 0.45, kBell);
  normalise(b, 0.7);
  return b;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: soundgen OUTPUT_DIR\n");
    return 2;
  }
  const std::string dir = argv[1];
  const std::pair<const char*, Buffer> sounds[] = {{"click", click()},
                                                   {"menu_music", menuMusic()},
                                                   {"gameplay_music", gameplayMusic()},
                                                   {"level_complete", levelComplete()},
                                                   {"level_fail", levelFail()},
                                                   {"checkpoint", checkpoint()}};
  for (const auto& [name, buffer] : sounds) {
    const std::string path = dir + "/" + name + ".wav";
    if (!writeWav(path, buffer)) {
      std::fprintf(stderr, "soundgen: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
