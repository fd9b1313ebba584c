// Reading controller assets. Every check names the file and the field path, and the
// definition is filled only when the whole asset is good, so bad data never half-loads.

#include <cmath>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/services/AnimationController.h"

namespace engine {
namespace {

using nlohmann::json;

// The state of one parse: where we are, and the first error found.
struct Reader {
  std::string source;
  std::string error;

  bool fail(const std::string& path, const std::string& reason) {
    error = source + ": " + path + ": " + reason;
    return false;
  }
};

std::string at(const std::string& path, std::string_view key) {
  return path.empty() ? std::string(key) : path + "." + std::string(key);
}

std::string at(const std::string& path, size_t index) {
  return path + "[" + std::to_string(index) + "]";
}

bool onlyKeys(Reader& r, const json& obj, const std::string& path,
              std::initializer_list<std::string_view> allowed) {
  if (!obj.is_object()) return r.fail(path.empty() ? "(top level)" : path, "must be an object");
  for (const auto& item : obj.items()) {
    bool known = false;
    for (std::string_view a : allowed) known = known || item.key() == a;
    if (!known) return r.fail(at(path, item.key()), "unknown field");
  }
  return true;
}

bool readString(Reader& r, const json& obj, const std::string& path, std::string_view key,
                std::string& out, bool required) {
  const auto it = obj.find(key);
  if (it == obj.end()) return !required || r.fail(at(path, key), "missing");
  if (!it->is_string() || it->get_ref<const std::string&>().empty())
    return r.fail(at(path, key), "must be a non-empty string");
  out = it->get<std::string>();
  return true;
}

bool readNumber(Reader& r, const json& obj, const std::string& path, std::string_view key,
                float& out, bool required) {
  const auto it = obj.find(key);
  if (it == obj.end()) return !required || r.fail(at(path, key), "missing");
  if (!it->is_number() || !std::isfinite(it->get<double>()))
    return r.fail(at(path, key), "must be a number");
  out = it->get<float>();
  return true;
}

bool readBool(Reader& r, const json& obj, const std::string& path, std::string_view key,
              bool& out) {
  const auto it = obj.find(key);
  if (it == obj.end()) return true;
  if (!it->is_boolean()) return r.fail(at(path, key), "must be true or false");
  out = it->get<bool>();
  return true;
}

bool readVec3(Reader& r, const json& obj, const std::string& path, std::string_view key,
              glm::vec3& out) {
  const auto it = obj.find(key);
  if (it == obj.end()) return true;
  if (!it->is_array() || it->size() != 3) return r.fail(at(path, key), "must be [x, y, z]");
  for (size_t i = 0; i < 3; ++i) {
    const json& v = (*it)[i];
    if (!v.is_number() || !std::isfinite(v.get<double>()))
      return r.fail(at(at(path, key), i), "must be a number");
    out[static_cast<glm::length_t>(i)] = v.get<float>();
  }
  return true;
}

bool readPose(Reader& r, const json& obj, const std::string& path, Pose& out) {
  if (!obj.is_object()) return r.fail(path, "must be an object of body parts");
  for (const auto& item : obj.items()) {
    const std::string partPath = at(path, item.key());
    if (!onlyKeys(r, item.value(), partPath, {"position", "rotation"})) return false;
    PartPose p;
    if (!readVec3(r, item.value(), partPath, "position", p.position) ||
        !readVec3(r, item.value(), partPath, "rotation", p.rotationDeg))
      return false;
    out[item.key()] = p;
  }
  return true;
}

bool readKeys(Reader& r, const json& keys, const std::string& path, std::vector<PoseKey>& out) {
  if (!keys.is_array() || keys.empty()) return r.fail(path, "must be a non-empty array");
  for (size_t i = 0; i < keys.size(); ++i) {
    const std::string kp = at(path, i);
    PoseKey key;
    if (!onlyKeys(r, keys[i], kp, {"time", "pose"}) ||
        !readNumber(r, keys[i], kp, "time", key.time, true))
      return false;
    if (key.time < 0.0f || key.time > 1.0f) return r.fail(at(kp, "time"), "must be in 0..1");
    if (!out.empty() && key.time <= out.back().time)
      return r.fail(at(kp, "time"), "must be greater than the previous key's");
    if (!keys[i].contains("pose")) return r.fail(at(kp, "pose"), "missing");
    if (!readPose(r, keys[i]["pose"], at(kp, "pose"), key.pose)) return false;
    out.push_back(std::move(key));
  }
  return true;
}

bool readState(Reader& r, const json& s, const std::string& path, AnimationStateDef& out) {
  if (!onlyKeys(r, s, path, {"name", "length", "loop", "pose", "keys"}) ||
      !readString(r, s, path, "name", out.name, true) ||
      !readNumber(r, s, path, "length", out.length, true) ||
      !readBool(r, s, path, "loop", out.loop))
    return false;
  if (out.length <= 0.0f) return r.fail(at(path, "length"), "must be greater than 0 seconds");
  if (s.contains("pose") && s.contains("keys"))
    return r.fail(at(path, "pose"), "give either \"pose\" or \"keys\", not both");
  if (s.contains("pose")) {
    out.keys.push_back({});
    return readPose(r, s["pose"], at(path, "pose"), out.keys.back().pose);
  }
  return !s.contains("keys") || readKeys(r, s["keys"], at(path, "keys"), out.keys);
}

bool readParameter(Reader& r, const json& p, const std::string& path, AnimationParameterDef& out) {
  std::string type;
  if (!onlyKeys(r, p, path, {"name", "type", "default"}) ||
      !readString(r, p, path, "name", out.name, true) ||
      !readString(r, p, path, "type", type, true))
    return false;
  if (type == "bool") {
    out.type = AnimationParameterType::Bool;
    bool value = false;
    if (!readBool(r, p, path, "default", value)) return false;
    out.defaultValue = value ? 1.0f : 0.0f;
    return true;
  }
  if (type == "float") {
    out.type = AnimationParameterType::Float;
    return readNumber(r, p, path, "default", out.defaultValue, false);
  }
  return r.fail(at(path, "type"), "must be \"bool\" or \"float\"");
}

bool readCondition(Reader& r, const json& c, const std::string& path,
                   const AnimationControllerDef& def, AnimationCondition& out) {
  std::string name;
  if (!onlyKeys(r, c, path, {"parameter", "equals", "greater", "less"}) ||
      !readString(r, c, path, "parameter", name, true))
    return false;
  out.parameter = def.findParameter(name);
  if (out.parameter < 0) return r.fail(at(path, "parameter"), "no parameter named '" + name + "'");
  const int tests =
      int(c.contains("equals")) + int(c.contains("greater")) + int(c.contains("less"));
  if (tests != 1) return r.fail(path, "needs exactly one of equals, greater, less");
  const bool isBool =
      def.parameters[static_cast<size_t>(out.parameter)].type == AnimationParameterType::Bool;
  if (c.contains("equals")) {
    if (!isBool)
      return r.fail(at(path, "equals"), "'" + name + "' is a float: use greater or less");
    out.kind = AnimationConditionKind::BoolEquals;
    return c["equals"].is_boolean() ? (out.boolValue = c["equals"].get<bool>(), true)
                                    : r.fail(at(path, "equals"), "must be true or false");
  }
  const bool greater = c.contains("greater");
  const std::string key = greater ? "greater" : "less";
  if (isBool) return r.fail(at(path, key), "'" + name + "' is a bool: use equals");
  out.kind = greater ? AnimationConditionKind::FloatGreater : AnimationConditionKind::FloatLess;
  return readNumber(r, c, path, key, out.threshold, true);
}

bool readStateRef(Reader& r, const json& t, const std::string& path, std::string_view key,
                  const AnimationControllerDef& def, bool allowAny, int& out) {
  std::string name;
  if (!readString(r, t, path, key, name, true)) return false;
  if (allowAny && name == "Any") {
    out = AnimationTransitionDef::kAnyState;
    return true;
  }
  out = def.findState(name);
  return out >= 0 || r.fail(at(path, key), "no state named '" + name + "'");
}

bool readTransition(Reader& r, const json& t, const std::string& path,
                    const AnimationControllerDef& def, AnimationTransitionDef& out) {
  if (!onlyKeys(r, t, path, {"from", "to", "conditions", "duration", "exitTime"}) ||
      !readStateRef(r, t, path, "from", def, true, out.from) ||
      !readStateRef(r, t, path, "to", def, false, out.to) ||
      !readNumber(r, t, path, "duration", out.duration, false))
    return false;
  if (out.duration < 0.0f) return r.fail(at(path, "duration"), "must be >= 0 seconds");
  if (t.contains("exitTime")) {
    float exit = 0.0f;
    if (!readNumber(r, t, path, "exitTime", exit, true)) return false;
    if (exit < 0.0f) return r.fail(at(path, "exitTime"), "must be >= 0");
    out.exitTime = exit;
  }
  if (t.contains("conditions")) {
    const json& cs = t["conditions"];
    if (!cs.is_array()) return r.fail(at(path, "conditions"), "must be an array");
    for (size_t i = 0; i < cs.size(); ++i) {
      out.conditions.emplace_back();
      if (!readCondition(r, cs[i], at(at(path, "conditions"), i), def, out.conditions.back()))
        return false;
    }
  }
  if (out.conditions.empty() && !out.exitTime)
    return r.fail(path, "needs a condition or an exitTime (it would fire at once, always)");
  return true;
}

const json* requireArray(Reader& r, const json& root, std::string_view key, bool required) {
  static const json empty = json::array();
  const auto it = root.find(key);
  if (it == root.end()) {
    if (required) r.fail(std::string(key), "missing");
    return required ? nullptr : &empty;
  }
  if (!it->is_array()) {
    r.fail(std::string(key), "must be an array");
    return nullptr;
  }
  return &*it;
}

bool readStates(Reader& r, const json& root, AnimationControllerDef& def) {
  const json* states = requireArray(r, root, "states", true);
  if (!states) return false;
  if (states->empty()) return r.fail("states", "must name at least one state");
  for (size_t i = 0; i < states->size(); ++i) {
    AnimationStateDef s;
    if (!readState(r, (*states)[i], at("states", i), s)) return false;
    if (def.findState(s.name) >= 0)
      return r.fail(at(at("states", i), "name"), "state '" + s.name + "' is defined twice");
    def.states.push_back(std::move(s));
  }
  return true;
}

bool readParameters(Reader& r, const json& root, AnimationControllerDef& def) {
  const json* params = requireArray(r, root, "parameters", false);
  if (!params) return false;
  for (size_t i = 0; i < params->size(); ++i) {
    AnimationParameterDef p;
    if (!readParameter(r, (*params)[i], at("parameters", i), p)) return false;
    if (def.findParameter(p.name) >= 0)
      return r.fail(at(at("parameters", i), "name"), "parameter '" + p.name + "' is defined twice");
    def.parameters.push_back(std::move(p));
  }
  return true;
}

bool readTransitions(Reader& r, const json& root, AnimationControllerDef& def) {
  const json* ts = requireArray(r, root, "transitions", false);
  if (!ts) return false;
  for (size_t i = 0; i < ts->size(); ++i) {
    AnimationTransitionDef t;
    if (!readTransition(r, (*ts)[i], at("transitions", i), def, t)) return false;
    def.transitions.push_back(std::move(t));
  }
  return true;
}

bool readController(Reader& r, const json& root, AnimationControllerDef& def) {
  std::string defaultState;
  if (!onlyKeys(r, root, "", {"name", "defaultState", "parameters", "states", "transitions"}) ||
      !readString(r, root, "", "name", def.name, false) || !readStates(r, root, def) ||
      !readParameters(r, root, def) || !readTransitions(r, root, def) ||
      !readString(r, root, "", "defaultState", defaultState, false))
    return false;
  if (!defaultState.empty()) {
    def.defaultState = def.findState(defaultState);
    if (def.defaultState < 0)
      return r.fail("defaultState", "no state named '" + defaultState + "'");
  }
  return true;
}

}  // namespace

int AnimationControllerDef::findState(std::string_view stateName) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == stateName) return static_cast<int>(i);
  return -1;
}

int AnimationControllerDef::findParameter(std::string_view parameterName) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == parameterName) return static_cast<int>(i);
  return -1;
}

Result<AnimationControllerDef> parseAnimationController(std::string_view jsonText,
                                                        std::string_view source) {
  Reader r{std::string(source), {}};
  try {
    const json root = json::parse(jsonText.begin(), jsonText.end());
    AnimationControllerDef def;
    if (!readController(r, root, def)) return engine::fail(r.error);
    if (def.name.empty()) def.name = std::filesystem::path(source).stem().string();
    return def;
  } catch (const json::exception& e) {
    // Syntax errors land here; the reader's own checks never throw.
    return engine::fail(r.source + ": not valid JSON: " + e.what());
  }
}

Result<AnimationControllerDef> loadAnimationControllerFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  if (!in || !(text << in.rdbuf())) return engine::fail(path + ": cannot read file");
  return parseAnimationController(text.str(), path);
}

}  // namespace engine
