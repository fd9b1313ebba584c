// Reading controller assets. Every check names the file and the field path, and the
// definition is filled only when the whole asset is good, so bad data never half-loads.

#include <cmath>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>

#include "engine/data/SceneData.h"
#include "engine/services/AnimationController.h"

namespace engine {
namespace {

// The member `key` of an object, or nullptr; of a repeated key, the last.
const Value* member(const Value& obj, std::string_view key) {
  // The pointer looks into obj, so it holds only while the parsed tree lives;
  // parseAnimationController() keeps the root on its stack for the whole read.
  const Value* found = nullptr;
  for (const auto& [k, v] : obj.o)
    if (k == key) found = &v;
  return found;
}

bool has(const Value& obj, std::string_view key) { return member(obj, key) != nullptr; }

// The state of one parse: where we are, and the first error found.
struct Reader {
  std::string source;
  std::string error;

  // Returns false so that a reader can report and stop in one statement. It overwrites error, so
  // the first fault survives only because callers return as soon as a reader yields false.
  bool fail(const std::string& path, const std::string& reason) {
    error = source + ": " + path + ": " + reason;
    return false;
  }
};

// Builds the field paths in messages: with the overload below, nested calls give
// "states[1].keys[0].time". An empty path is the top level and adds no leading dot.
std::string at(const std::string& path, std::string_view key) {
  return path.empty() ? std::string(key) : path + "." + std::string(key);
}

std::string at(const std::string& path, size_t index) {
  return path + "[" + std::to_string(index) + "]";
}

// Readers of objects with fixed fields call this before they look up members, as it also proves
// that the value is an object. Refusing unknown names matters for optional fields: a misspelt
// "duration" would otherwise quietly leave the default 0, a cut instead of a fade.
bool onlyKeys(Reader& r, const Value& obj, const std::string& path,
              std::initializer_list<std::string_view> allowed) {
  if (obj.kind != Value::Kind::Object)
    return r.fail(path.empty() ? "(top level)" : path, "must be an object");
  for (const auto& [k, v] : obj.o) {
    bool known = false;
    for (std::string_view a : allowed) known = known || k == a;
    if (!known) return r.fail(at(path, k), "unknown field");
  }
  return true;
}

bool readString(Reader& r, const Value& obj, const std::string& path, std::string_view key,
                std::string& out, bool required) {
  const Value* it = member(obj, key);
  // An absent optional field succeeds and leaves out as the caller set it, which is how the struct
  // defaults survive. For a required one the right side runs, records the fault and yields false.
  if (!it) return !required || r.fail(at(path, key), "missing");
  // Refusing empty text lets readController() treat an empty string as absent.
  if (it->kind != Value::Kind::String || it->s.empty())
    return r.fail(at(path, key), "must be a non-empty string");
  out = it->s;
  return true;
}

bool readNumber(Reader& r, const Value& obj, const std::string& path, std::string_view key,
                float& out, bool required) {
  const Value* it = member(obj, key);
  if (!it) return !required || r.fail(at(path, key), "missing");
  if (it->kind != Value::Kind::Number || !std::isfinite(it->n))
    return r.fail(at(path, key), "must be a number");
  out = static_cast<float>(it->n);
  return true;
}

bool readBool(Reader& r, const Value& obj, const std::string& path, std::string_view key,
              bool& out) {
  const Value* it = member(obj, key);
  // There is no required flag here: an absent field keeps the caller's value, such as loop =
  // false.
  if (!it) return true;
  if (it->kind != Value::Kind::Bool) return r.fail(at(path, key), "must be true or false");
  out = it->b;
  return true;
}

bool readVec3(Reader& r, const Value& obj, const std::string& path, std::string_view key,
              glm::vec3& out) {
  const Value* it = member(obj, key);
  if (!it) return true;
  if (it->kind != Value::Kind::Array || it->a.size() != 3)
    return r.fail(at(path, key), "must be [x, y, z]");
  for (size_t i = 0; i < 3; ++i) {
    const Value& v = it->a[i];
    if (v.kind != Value::Kind::Number || !std::isfinite(v.n))
      return r.fail(at(at(path, key), i), "must be a number");
    out[static_cast<glm::length_t>(i)] = static_cast<float>(v.n);
  }
  return true;
}

bool readPose(Reader& r, const Value& obj, const std::string& path, Pose& out) {
  if (obj.kind != Value::Kind::Object) return r.fail(path, "must be an object of body parts");
  for (const auto& [part, value] : obj.o) {
    const std::string partPath = at(path, part);
    if (!onlyKeys(r, value, partPath, {"position", "rotation"})) return false;
    PartPose p;
    if (!readVec3(r, value, partPath, "position", p.position) ||
        !readVec3(r, value, partPath, "rotation", p.rotationDeg))
      return false;
    // Assignment, not insertion, so a repeated part name would end with its last value, as
    // member() does for fields. A part without position or rotation keeps zero for it.
    out[part] = p;
  }
  return true;
}

bool readKeys(Reader& r, const Value& keys, const std::string& path, std::vector<PoseKey>& out) {
  if (keys.kind != Value::Kind::Array || keys.a.empty())
    return r.fail(path, "must be a non-empty array");
  for (size_t i = 0; i < keys.a.size(); ++i) {
    const std::string kp = at(path, i);
    PoseKey key;
    const Value& k = keys.a[i];
    if (!onlyKeys(r, k, kp, {"time", "pose"}) || !readNumber(r, k, kp, "time", key.time, true))
      return false;
    if (key.time < 0.0f || key.time > 1.0f) return r.fail(at(kp, "time"), "must be in 0..1");
    // Strictly rising times keep the scan in samplePose() correct and the span between
    // neighbouring keys above 0. Times 0, 0.5, 0.5 fail at keys[2].time; out.back() is the
    // previous key since a key is pushed only after passing every check.
    if (!out.empty() && key.time <= out.back().time)
      return r.fail(at(kp, "time"), "must be greater than the previous key's");
    const Value* pose = member(k, "pose");
    if (!pose) return r.fail(at(kp, "pose"), "missing");
    if (!readPose(r, *pose, at(kp, "pose"), key.pose)) return false;
    out.push_back(std::move(key));
  }
  return true;
}

bool readState(Reader& r, const Value& s, const std::string& path, AnimationStateDef& out) {
  if (!onlyKeys(r, s, path, {"name", "length", "loop", "pose", "keys"}) ||
      !readString(r, s, path, "name", out.name, true) ||
      !readNumber(r, s, path, "length", out.length, true) ||
      !readBool(r, s, path, "loop", out.loop))
    return false;
  // normalizedTimeOf() divides by length. The test runs on the float, so a positive number too
  // small for it, which rounds to 0, is refused as well.
  if (out.length <= 0.0f) return r.fail(at(path, "length"), "must be greater than 0 seconds");
  const Value* pose = member(s, "pose");
  const Value* keys = member(s, "keys");
  if (pose && keys) return r.fail(at(path, "pose"), "give either \"pose\" or \"keys\", not both");
  if (pose) {
    // The default key has time 0, so samplePose() finds it at any point of the cycle and the pose
    // is held throughout.
    out.keys.push_back({});
    return readPose(r, *pose, at(path, "pose"), out.keys.back().pose);
  }
  // With neither field the state is valid and has no keys; samplePose() then returns an empty
  // pose.
  return !keys || readKeys(r, *keys, at(path, "keys"), out.keys);
}

bool readParameter(Reader& r, const Value& p, const std::string& path, AnimationParameterDef& out) {
  std::string type;
  if (!onlyKeys(r, p, path, {"name", "type", "default"}) ||
      !readString(r, p, path, "name", out.name, true) ||
      !readString(r, p, path, "type", type, true))
    return false;
  // The type must be known before "default" is read, because it decides whether true/false or a
  // number is accepted there. A bool goes through a local, as values are stored as floats: true
  // becomes 1.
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

bool readCondition(Reader& r, const Value& c, const std::string& path,
                   const AnimationControllerDef& def, AnimationCondition& out) {
  std::string name;
  if (!onlyKeys(r, c, path, {"parameter", "equals", "greater", "less"}) ||
      !readString(r, c, path, "parameter", name, true))
    return false;
  // Names become indices here, so the runtime does not search for a condition's parameter; this
  // needs def.parameters already filled.
  out.parameter = def.findParameter(name);
  if (out.parameter < 0) return r.fail(at(path, "parameter"), "no parameter named '" + name + "'");
  // A range such as 0.1 to 0.5 takes two conditions on the same parameter, as greater and less
  // together count 2 and are refused.
  const int tests = int(has(c, "equals")) + int(has(c, "greater")) + int(has(c, "less"));
  if (tests != 1) return r.fail(path, "needs exactly one of equals, greater, less");
  const bool isBool =
      def.parameters[static_cast<size_t>(out.parameter)].type == AnimationParameterType::Bool;
  if (const Value* equals = member(c, "equals")) {
    if (!isBool)
      return r.fail(at(path, "equals"), "'" + name + "' is a float: use greater or less");
    out.kind = AnimationConditionKind::BoolEquals;
    // The comma operator stores the value and then yields true, so a false "equals" is not
    // mistaken for a failed read.
    return equals->kind == Value::Kind::Bool ? (out.boolValue = equals->b, true)
                                             : r.fail(at(path, "equals"), "must be true or false");
  }
  const bool greater = has(c, "greater");
  const std::string key = greater ? "greater" : "less";
  if (isBool) return r.fail(at(path, key), "'" + name + "' is a bool: use equals");
  out.kind = greater ? AnimationConditionKind::FloatGreater : AnimationConditionKind::FloatLess;
  return readNumber(r, c, path, key, out.threshold, true);
}

bool readStateRef(Reader& r, const Value& t, const std::string& path, std::string_view key,
                  const AnimationControllerDef& def, bool allowAny, int& out) {
  std::string name;
  if (!readString(r, t, path, key, name, true)) return false;
  // Checked before the state lookup, so "Any" as a source means any state. Targets are read with
  // allowAny false, so a loaded target is a real state index, as startTransition() needs.
  if (allowAny && name == "Any") {
    out = AnimationTransitionDef::kAnyState;
    return true;
  }
  out = def.findState(name);
  return out >= 0 || r.fail(at(path, key), "no state named '" + name + "'");
}

bool readTransition(Reader& r, const Value& t, const std::string& path,
                    const AnimationControllerDef& def, AnimationTransitionDef& out) {
  if (!onlyKeys(r, t, path, {"from", "to", "conditions", "duration", "exitTime"}) ||
      !readStateRef(r, t, path, "from", def, true, out.from) ||
      !readStateRef(r, t, path, "to", def, false, out.to) ||
      !readNumber(r, t, path, "duration", out.duration, false))
    return false;
  if (out.duration < 0.0f) return r.fail(at(path, "duration"), "must be >= 0 seconds");
  // Presence is tested first because the field is an optional: an exit time of 0 is kept apart
  // from none at all.
  if (has(t, "exitTime")) {
    float exit = 0.0f;
    if (!readNumber(r, t, path, "exitTime", exit, true)) return false;
    if (exit < 0.0f) return r.fail(at(path, "exitTime"), "must be >= 0");
    out.exitTime = exit;
  }
  if (const Value* cs = member(t, "conditions")) {
    if (cs->kind != Value::Kind::Array) return r.fail(at(path, "conditions"), "must be an array");
    for (size_t i = 0; i < cs->a.size(); ++i) {
      out.conditions.emplace_back();
      if (!readCondition(r, cs->a[i], at(at(path, "conditions"), i), def, out.conditions.back()))
        return false;
    }
  }
  // An empty conditions array counts the same as an absent one.
  if (out.conditions.empty() && !out.exitTime)
    return r.fail(path, "needs a condition or an exitTime (it would fire at once, always)");
  return true;
}

// The array `key` of the top level (an absent one that is not required reads as empty);
// nullptr after a fault.
const std::vector<Value>* requireArray(Reader& r, const Value& root, std::string_view key,
                                       bool required) {
  // Static, so that the pointer returned for an absent array stays valid after the call; callers
  // loop over it zero times.
  static const std::vector<Value> empty;
  const Value* it = member(root, key);
  if (!it) {
    if (required) r.fail(std::string(key), "missing");
    return required ? nullptr : &empty;
  }
  if (it->kind != Value::Kind::Array) {
    r.fail(std::string(key), "must be an array");
    return nullptr;
  }
  return &it->a;
}

bool readStates(Reader& r, const Value& root, AnimationControllerDef& def) {
  const std::vector<Value>* states = requireArray(r, root, "states", true);
  if (!states) return false;
  if (states->empty()) return r.fail("states", "must name at least one state");
  for (size_t i = 0; i < states->size(); ++i) {
    AnimationStateDef s;
    if (!readState(r, (*states)[i], at("states", i), s)) return false;
    // Looked up before the push, otherwise the state would find itself. Duplicates are refused
    // because findState() returns the first match, so a second state of that name could not be
    // reached by name.
    if (def.findState(s.name) >= 0)
      return r.fail(at(at("states", i), "name"), "state '" + s.name + "' is defined twice");
    def.states.push_back(std::move(s));
  }
  return true;
}

bool readParameters(Reader& r, const Value& root, AnimationControllerDef& def) {
  const std::vector<Value>* params = requireArray(r, root, "parameters", false);
  if (!params) return false;
  for (size_t i = 0; i < params->size(); ++i) {
    AnimationParameterDef p;
    if (!readParameter(r, (*params)[i], at("parameters", i), p)) return false;
    // Values are set and read by name through findParameter(), so a second parameter of the same
    // name would stay at its default for good.
    if (def.findParameter(p.name) >= 0)
      return r.fail(at(at("parameters", i), "name"), "parameter '" + p.name + "' is defined twice");
    def.parameters.push_back(std::move(p));
  }
  return true;
}

bool readTransitions(Reader& r, const Value& root, AnimationControllerDef& def) {
  const std::vector<Value>* ts = requireArray(r, root, "transitions", false);
  if (!ts) return false;
  for (size_t i = 0; i < ts->size(); ++i) {
    AnimationTransitionDef t;
    if (!readTransition(r, (*ts)[i], at("transitions", i), def, t)) return false;
    // File order is kept, and it is the priority: tryStartTransition() takes the first that fits.
    def.transitions.push_back(std::move(t));
  }
  return true;
}

bool readController(Reader& r, const Value& root, AnimationControllerDef& def) {
  std::string defaultState;
  // The order of these calls matters: transitions store state and parameter indices, so both lists
  // must be filled first. The || chain stops at the first failure.
  if (!onlyKeys(r, root, "", {"name", "defaultState", "parameters", "states", "transitions"}) ||
      !readString(r, root, "", "name", def.name, false) || !readStates(r, root, def) ||
      !readParameters(r, root, def) || !readTransitions(r, root, def) ||
      !readString(r, root, "", "defaultState", defaultState, false))
    return false;
  // Without the field defaultState stays 0, the first state listed, which exists because
  // readStates() refuses an empty list.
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
  Value root;
  std::string err;
  if (!parseJson(jsonText, root, err)) return engine::fail(r.source + ": not valid JSON: " + err);
  AnimationControllerDef def;
  if (!readController(r, root, def)) return engine::fail(r.error);
  // Drops folder and extension: "anim/mother.json" becomes "mother". The controller puts this name
  // in its warnings.
  if (def.name.empty()) def.name = std::filesystem::path(source).stem().string();
  return def;
}

Result<AnimationControllerDef> loadAnimationControllerFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  // A failed open shows in the stream's own state. The insertion sets failbit when it copies no
  // characters, so an empty file is reported here too and does not reach the JSON parser.
  if (!in || !(text << in.rdbuf())) return engine::fail(path + ": cannot read file");
  return parseAnimationController(text.str(), path);
}

}  // namespace engine
