/*
 * Compares the input state of each frame with the state last written and records only the
 * differences as script lines. beforeFrame() goes through keys, axes and clicks in that order and
 * stamps each line with the number of frames done, the same count the headless runner tests
 * "frame" lines against. The remembered states begin as released and zero, so a control that is
 * never touched leaves no line. finish() closes the script with a quit line.
 */
#include "app/InputRecorder.h"

#include <cstdio>

#include "app/GameApp.h"
#include "engine/components/ui/UiSystem.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/services/Services.h"

namespace {

// Indexes match axes_, and axes() treats the first two differently from the rest, so the order
// matters.
constexpr const char* kAxes[] = {"Horizontal", "Vertical", "mouseX", "mouseY"};

// Enough digits that the number reads back as the same float.
std::string number(float v) {
  // Nine significant digits identify a float: 0.1f is written as 0.100000001.
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
  return buf;
}

// The script parser splits words at spaces, so a path such as /Menu/Play Button has to be quoted
// to stay one argument.
std::string quoted(const std::string& path) {
  return path.find(' ') == std::string::npos ? path : "\"" + path + "\"";
}

}  // namespace

InputRecorder::InputRecorder(GameApp& app, const std::string& path) : app_(app), out_(path) {
  if (!out_) {
    engine::log("record: cannot write " + path);
    return;
  }
  out_ << "# A recorded session: play it again with familyday --input FILE (and the same\n"
          "# --level or --scene as the recorded run).\n";
}

void InputRecorder::line(long frame, const std::string& command) {
  if (out_) out_ << "frame " << frame << ' ' << command << '\n';
}

// Brings the recorded state `was` to `held`, using `wentDown` to catch presses that a comparison
// of states would miss. A key tapped within one frame has was=false, held=false, wentDown=true and
// gives "down" then "up".
void InputRecorder::change(long frame, std::string_view name, bool& was, bool held, bool wentDown) {
  const std::string key = "key " + std::string(name);
  bool now = was;
  if (wentDown) {
    // Released at the frame's start and pressed again within it: both edges, in order.
    if (now) line(frame, key + " up");
    line(frame, key + " down");
    now = true;
  }
  if (now != held) line(frame, key + (held ? " down" : " up"));
  was = held;
}

void InputRecorder::keys(long frame, const engine::InputService& in) {
  // Scancodes without a name are skipped, as a script line could not name them.
  for (int s = 1; s < engine::scancode::Count; ++s) {
    const std::string_view name = engine::scancodeName(s);
    if (!name.empty())
      change(frame, name, scancodes_[static_cast<std::size_t>(s)], in.scancodeHeld(s),
             in.scancodeWentDown(s));
  }
  for (int b = 0; b < engine::padbutton::Count; ++b)
    change(frame, engine::padButtonName(b), pads_[static_cast<std::size_t>(b)], in.padButtonHeld(b),
           in.padButtonWentDown(b));
  // Keys set directly report only whether they are held, so one comparison with the last state is
  // enough.
  for (std::size_t k = 0; k < direct_.size(); ++k) {
    const bool held = in.keySetDirectly(static_cast<engine::Key>(k));
    if (held == direct_[k]) continue;
    direct_[k] = held;
    line(frame, "key " + std::string(engine::keyName(static_cast<engine::Key>(k))) +
                    (held ? " down" : " up"));
  }
}

void InputRecorder::axes(long frame, const engine::InputService& in) {
  for (std::size_t i = 0; i < axes_.size(); ++i) {
    float v = 0.0f;
    if (i < 2) {
      // The keyboard's part comes from the recorded keys; the rest is analog.
      for (auto s : {engine::AxisSource::Controller, engine::AxisSource::Joystick,
                     engine::AxisSource::Script})
        v += in.sourceAxis(s, kAxes[i]);
    } else {
      v = in.axis(kAxes[i]);
    }
    // Only a change is written, and a return to zero is a change like any other.
    if (v == axes_[i]) continue;
    axes_[i] = v;
    line(frame, std::string("axis ") + kAxes[i] + ' ' + number(v));
  }
}

void InputRecorder::click(long frame, const engine::InputService& in) {
  engine::UiSystem* ui = app_.world().system<engine::UiSystem>();
  if (!ui) return;
  // One frame can hold a mouse press and several new touches; each that hits a target gets its own
  // line.
  std::vector<glm::vec2> presses;
  if (in.mouseButtonDown(0)) presses.push_back(in.mousePosition());
  for (const engine::Touch& t : in.touches())
    if (t.phase == engine::TouchPhase::Began) presses.push_back(t.position);
  for (glm::vec2 p : presses)
    if (engine::Component* target = ui->targetAt(p))
      line(frame, "click " + quoted(target->object().path()));
}

void InputRecorder::beforeFrame(long framesDone) {
  engine::InputService* in = engine::services().input;
  if (!in || !out_) return;
  keys(framesDone, *in);
  axes(framesDone, *in);
  click(framesDone, *in);
}

// Only the first call writes. After 120 frames the line is "frame 120 quit 0", which the replay
// meets before its 121st frame, so it also runs 120.
void InputRecorder::finish(long framesDone, int code) {
  if (finished_ || !out_) return;
  finished_ = true;
  line(framesDone, "quit " + std::to_string(code));
  out_.flush();
}
