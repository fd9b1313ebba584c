/*
 * Turns the text of an input script into a list of checked commands, or into one error message
 * with file name and line number. Loading reads the file up to a size limit, then each line is
 * split into words, its trigger and command are recognised, and its arguments are checked. The
 * first bad line rejects the whole script, so a run does not begin with half of one. Blank and
 * comment lines give no command but still count as lines.
 */
#include "app/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string_view>

namespace {

// A '#' ends a word even without a space before it: up#note gives the word up.
bool endsWord(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '#'; }

// Splits a line into words; double quotes group words, '#' outside quotes ends the line.
bool tokenize(std::string_view line, std::vector<std::string>& out, std::string& error) {
  size_t i = 0;
  while (i < line.size()) {
    char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
    } else if (c == '#') {
      break;
    } else if (c == '"') {
      // There are no escapes inside quotes, so a quoted word cannot contain a double quote. An
      // empty pair gives an empty word, which later checks can reject.
      size_t end = line.find('"', i + 1);
      if (end == std::string::npos) {
        error = "unterminated quote";
        return false;
      }
      out.emplace_back(line.substr(i + 1, end - i - 1));
      i = end + 1;
    } else {
      // Starts one past the first character, so every word has at least one character and the loop
      // moves on. A quote in the middle is an ordinary character: a"b is one word.
      size_t end = i + 1;
      while (end < line.size() && !endsWord(line[end])) ++end;
      out.emplace_back(line.substr(i, end - i));
      i = end;
    }
  }
  return true;
}

// Succeeds only when the whole word is a number: "1.5s" fails because parsing stops at the s. The
// finite test is needed because from_chars also accepts "inf" and "nan".
bool toDouble(const std::string& s, double& v) {
  const char* b = s.data();
  const char* e = b + s.size();
  auto r = std::from_chars(b, e, v);
  return r.ec == std::errc() && r.ptr == e && std::isfinite(v);
}

// The whole word must be an integer here too; a value too large for long comes back as an error
// code and fails.
bool toLong(const std::string& s, long& v) {
  const char* b = s.data();
  const char* e = b + s.size();
  auto r = std::from_chars(b, e, v);
  return r.ec == std::errc() && r.ptr == e;
}

struct CommandShape {
  std::string_view name;
  ScriptCommand::Kind kind;
  // Counts the words after the command name, without the trigger, its value and the command
  // itself.
  size_t minArgs, maxArgs;
};

const CommandShape kShapes[] = {
    {"axis", ScriptCommand::Kind::Axis, 2, 2},   {"key", ScriptCommand::Kind::Key, 2, 2},
    {"click", ScriptCommand::Kind::Click, 1, 1}, {"move", ScriptCommand::Kind::Move, 2, 2},
    {"set", ScriptCommand::Kind::Set, 2, 2},     {"print", ScriptCommand::Kind::Print, 1, 2},
    {"quit", ScriptCommand::Kind::Quit, 1, 1},
};

// Checks the arguments of a command; "" when they are sound.
// The parsed number is kept in the command, so running it parses nothing again.
std::string checkArgs(ScriptCommand& c) {
  // The argument count has been checked against kShapes before this, so a[0] and a[1] can be read
  // wherever the command requires them.
  const auto& a = c.args;
  double d = 0;
  long l = 0;
  switch (c.kind) {
    case ScriptCommand::Kind::Axis:
      if (!toDouble(a[1], d) || d < -1 || d > 1) return "axis value must be a number from -1 to 1";
      c.number = d;
      return {};
    case ScriptCommand::Kind::Key:
      if (a[1] != "down" && a[1] != "up" && a[1] != "press")
        return "key action must be down, up or press";
      return {};
    case ScriptCommand::Kind::Set:
      if (a[0].empty()) return "set needs a key name (the key is empty)";
      if (!toLong(a[1], l) || l < INT32_MIN || l > INT32_MAX)
        return "set value must be a 32-bit integer";
      // A double holds every 32-bit integer exactly, so nothing is lost before the runner casts it
      // back.
      c.number = static_cast<double>(l);
      return {};
    case ScriptCommand::Kind::Print:
      // The table allows print one or two arguments; these tests settle which. "print key K" needs
      // both, while "print scene" and a path take just the one.
      if (a[0] == "key" && a.size() != 2) return "print key needs a key name";
      if (a[0] != "key" && a.size() != 1) return "print takes one path, or scene, time, key KEY";
      if (a[0] != "key" && a[0] != "scene" && a[0] != "time" && a[0].front() != '/')
        return "print needs a path starting with '/', or scene, time, key KEY";
      return {};
    case ScriptCommand::Kind::Quit:
      if (!toLong(a[0], l) || l < 0 || l > 255) return "quit code must be an integer from 0 to 255";
      c.number = static_cast<double>(l);
      return {};
    case ScriptCommand::Kind::Click:
    case ScriptCommand::Kind::Move:
      // Covers the one path of click and both paths of move.
      for (auto& p : a)
        if (p.empty() || p.front() != '/') return "paths start with '/'";
      return {};
  }
  return {};
}

// Fills the command from one line's words and returns "" on success. For "frame 10 axis Horizontal
// 1" the words 0 to 2 give the trigger, its value and the command, and the args become Horizontal
// and 1.
std::string parseLine(std::vector<std::string>& w, ScriptCommand& c) {
  if (w.size() < 3) return "expected a trigger (at, frame, when), a value and a command";
  const std::string_view trigger = w[0], command = w[2];
  if (trigger == "at") {
    c.trigger = ScriptCommand::Trigger::At;
    if (!toDouble(w[1], c.at) || c.at < 0) return "at needs a time in seconds, 0 or more";
  } else if (trigger == "frame") {
    c.trigger = ScriptCommand::Trigger::Frame;
    if (!toLong(w[1], c.frame) || c.frame < 0) return "frame needs a frame number, 0 or more";
  } else if (trigger == "when") {
    c.trigger = ScriptCommand::Trigger::When;
    c.when = w[1];
    if (c.when.empty()) return "when needs a text";
  } else {
    return "unknown trigger \"" + w[0] + "\" (at, frame, when)";
  }
  const CommandShape* shape = nullptr;
  for (auto& s : kShapes)
    if (command == s.name) shape = &s;
  if (!shape) return "unknown command \"" + w[2] + "\"";
  c.kind = shape->kind;
  // Moves only the words from index 3 on, so the views of the trigger and command words stay
  // valid.
  c.args.assign(std::make_move_iterator(w.begin() + 3), std::make_move_iterator(w.end()));
  if (c.args.size() < shape->minArgs || c.args.size() > shape->maxArgs)
    return "wrong number of arguments for " + std::string(shape->name);
  return checkArgs(c);
}

}  // namespace

std::optional<InputScript> parseInputScript(const std::string& text, const std::string& fileName,
                                            std::string& error) {
  InputScript script;
  // One command per line at most, plus one for a last line without a newline, so the list does not
  // grow while parsing.
  script.commands.reserve(static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
  std::vector<std::string> words;
  std::string err;
  int n = 0;
  // For "a\nb" the first pass takes "a" and moves to 2; the second finds no newline, takes "b" and
  // moves to 4, past the end. A final newline therefore adds no extra line.
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    const std::string_view line(text.data() + at, end - at);
    at = end + 1;
    ++n;
    // The vector is reused between lines, and parseLine() has moved strings out of it.
    words.clear();
    if (!tokenize(line, words, err)) {
      error = fileName + ":" + std::to_string(n) + ": " + err;
      return std::nullopt;
    }
    if (words.empty()) continue;
    ScriptCommand& c = script.commands.emplace_back();
    c.line = n;
    err = parseLine(words, c);
    if (!err.empty()) {
      error = fileName + ":" + std::to_string(n) + ": " + err;
      return std::nullopt;
    }
  }
  return script;
}

std::optional<InputScript> loadInputScript(const std::string& path, std::string& error) {
  // Binary mode keeps carriage returns; tokenize() treats them as blanks, so files with Windows
  // line ends parse the same.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read the input script " + path;
    return std::nullopt;
  }
  // Read one byte past the limit to tell a full-size script from a larger one, in pieces
  // so that a short script costs only its own size.
  std::string text;
  char piece[16384];
  while (text.size() <= kMaxInputScriptBytes && in) {
    in.read(piece, sizeof piece);
    // The last read usually comes up short and sets the fail state, but gcount() still tells how
    // many bytes arrived, so the tail is kept.
    text.append(piece, static_cast<size_t>(in.gcount()));
  }
  // Reaching the end also sets the fail state, so only bad() marks a real read error.
  if (in.bad()) {
    error = "cannot read the input script " + path;
    return std::nullopt;
  }
  if (text.size() > kMaxInputScriptBytes) {
    error = "the input script " + path + " is larger than " +
            std::to_string(kMaxInputScriptBytes >> 20) + " MiB; nothing ran";
    return std::nullopt;
  }
  return parseInputScript(text, path, error);
}
