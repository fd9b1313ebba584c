#include "app/HeadlessRunner.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/GameApp.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/services/SettingsStore.h"

long scriptFrames(const InputScript& script, double frameTime) {
  long frames = 0;
  for (const ScriptCommand& c : script.commands) {
    // The frames done when the line is due (as runDue counts them), then one frame more.
    double due = 0;
    if (c.trigger == ScriptCommand::Trigger::At) due = std::ceil((c.at - 1e-9) / frameTime);
    else if (c.trigger == ScriptCommand::Trigger::Frame) due = static_cast<double>(c.frame);
    else continue;
    frames = std::max(
        frames, static_cast<long>(std::min(std::max(due, 0.0), double(kMaxRunFrames - 1))) + 1);
  }
  return frames;
}

HeadlessRunner::HeadlessRunner(GameApp& app, RunLimits limits, InputScript script,
                               ScriptInputHooks hooks)
    : app_(app), limits_(limits), script_(std::move(script)), hooks_(std::move(hooks)) {
  const std::vector<ScriptCommand>& cs = script_.commands;
  done_.assign(cs.size(), false);
  whenSeen_.assign(cs.size(), false);
  // Each kind of trigger in the order it comes due (ties in the order of the lines), so
  // that a frame looks only at the lines due in it, however long the script.
  for (size_t i = 0; i < cs.size(); ++i) {
    if (cs[i].trigger == ScriptCommand::Trigger::At) byTime_.push_back(i);
    else if (cs[i].trigger == ScriptCommand::Trigger::Frame) byFrame_.push_back(i);
    else whens_.push_back(i);
  }
  std::stable_sort(byTime_.begin(), byTime_.end(),
                   [&cs](size_t a, size_t b) { return cs[a].at < cs[b].at; });
  std::stable_sort(byFrame_.begin(), byFrame_.end(),
                   [&cs](size_t a, size_t b) { return cs[a].frame < cs[b].frame; });
  // A When command fires in the frame after the line that it waits for.
  sink_ = engine::addLogSink([this](std::string_view line) {
    for (size_t i : whens_) {
      if (!whenSeen_[i] && line.find(script_.commands[i].when) != std::string_view::npos)
        whenSeen_[i] = true;
    }
  });
}

HeadlessRunner::~HeadlessRunner() { engine::removeLogSink(sink_); }

int HeadlessRunner::run() {
  long limit = -1;
  if (limits_.frames) limit = *limits_.frames;
  if (limits_.seconds)
    limit = static_cast<long>(std::ceil(*limits_.seconds / limits_.frameTime - 1e-9));
  while (!exit_ && (limit < 0 || frames_ < limit)) {
    if (!step()) break;
  }
  if (!exit_) reportUnrun();
  app_.settings().flush();
  return exit_.value_or(0);
}

void HeadlessRunner::reportUnrun() const {
  std::string lines;
  for (size_t i = 0; i < script_.commands.size(); ++i)
    if (!done_[i]) lines += (lines.empty() ? "" : ", ") + std::to_string(script_.commands[i].line);
  if (!lines.empty())
    engine::log("input script: the run ended after " + std::to_string(frames_) +
                " frames; line(s) " + lines + " never ran");
}

bool HeadlessRunner::step() {
  // Input of a frame: the edges of the last frame end, then this frame's commands arrive.
  if (hooks_.beginFrame) hooks_.beginFrame();
  runDue();
  if (!exit_ && driver_) exit_ = driver_();
  if (exit_) return false;
  if (beforeFrame_) beforeFrame_(frames_);
  app_.world().frame(static_cast<float>(limits_.frameTime));
  ++frames_;
  if (app_.quitRequested()) {
    exit_ = 0;
    return false;
  }
  return true;
}

void HeadlessRunner::runDue() {
  const double runTime = static_cast<double>(frames_) * limits_.frameTime;
  const std::vector<ScriptCommand>& cs = script_.commands;
  // The timed lines due now: a prefix of each sorted list, since both triggers only
  // become due as frames pass.
  due_.clear();
  for (; nextTime_ < byTime_.size() && runTime + 1e-9 >= cs[byTime_[nextTime_]].at; ++nextTime_)
    due_.push_back(byTime_[nextTime_]);
  for (; nextFrame_ < byFrame_.size() && frames_ >= cs[byFrame_[nextFrame_]].frame; ++nextFrame_)
    due_.push_back(byFrame_[nextFrame_]);
  if (due_.empty() && std::none_of(whens_.begin(), whens_.end(),
                                   [this](size_t i) { return whenSeen_[i] && !done_[i]; }))
    return;
  std::sort(due_.begin(), due_.end());
  // Timed and When lines together in the order of their lines; a When line is due once
  // its text was seen, also by a line that an earlier command of this frame logged.
  size_t t = 0, w = 0;
  while (!exit_ && (t < due_.size() || w < whens_.size())) {
    size_t i = 0;
    if (w < whens_.size() && (t == due_.size() || whens_[w] < due_[t])) {
      i = whens_[w++];
      if (done_[i] || !whenSeen_[i]) continue;
    } else {
      i = due_[t++];
    }
    done_[i] = true;
    execute(cs[i]);
  }
}

namespace {
std::string num(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}
std::string fixed2(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", std::abs(v) < 0.005f ? 0.0f : v);
  return buf;
}
std::string where(const ScriptCommand& c) {
  return "input script line " + std::to_string(c.line) + ": ";
}
}  // namespace

void HeadlessRunner::execute(const ScriptCommand& c) {
  using K = ScriptCommand::Kind;
  engine::World& w = app_.world();
  switch (c.kind) {
    case K::Axis:
      if (hooks_.setAxis) hooks_.setAxis(c.args[0], static_cast<float>(c.number));
      else engine::log(where(c) + "no input in this build");
      break;
    case K::Key:
      if (!hooks_.key) {
        engine::log(where(c) + "no input in this build");
        break;
      }
      if (!hooks_.key(c.args[0], c.args[1])) engine::log(where(c) + "unknown key " + c.args[0]);
      break;
    case K::Click:
      if (!hooks_.click) engine::log(where(c) + "no UI in this build");
      else if (!hooks_.click(c.args[0]))
        engine::log(where(c) + "click on " + c.args[0] + " hit nothing");
      break;
    case K::Move: {
      engine::Object* a = w.findPath(c.args[0]);
      engine::Object* b = w.findPath(c.args[1]);
      if (!a || !b) engine::log(where(c) + "no object " + (a ? c.args[1] : c.args[0]));
      else a->setPosition(b->position());
      break;
    }
    case K::Set:
      app_.settings().setInt(c.args[0], static_cast<int32_t>(c.number));
      break;
    case K::Print:
      print(c);
      break;
    case K::Quit:
      exit_ = static_cast<int>(c.number);
      break;
  }
}

void HeadlessRunner::print(const ScriptCommand& c) {
  engine::World& w = app_.world();
  const std::string& what = c.args[0];
  if (what == "scene") {
    engine::log("# scene " + w.scenes().activeName() + " " +
                std::to_string(w.scenes().activePosition()));
  } else if (what == "time") {
    engine::log("# time scale=" + num(w.time().timeScale) +
                " volume=" + num(w.time().masterVolume) + " game=" + num(w.time().time));
  } else if (what == "key") {
    engine::SettingsStore& s = app_.settings();
    if (s.hasKey(c.args[1]))
      engine::log("# key " + c.args[1] + " = " + std::to_string(s.getInt(c.args[1])));
    else engine::log("# key " + c.args[1] + " missing");
  } else {
    engine::Object* o = w.findPath(what);
    if (!o) {
      engine::log("# " + what + " missing");
      return;
    }
    glm::vec3 p = o->position();
    std::string line = "# " + what + " position=(" + fixed2(p.x) + ", " + fixed2(p.y) + ", " +
                       fixed2(p.z) + ") active=" + (o->activeInHierarchy() ? "true" : "false");
    for (auto& comp : o->components()) line += comp->describeState();
    engine::log(line);
  }
}
