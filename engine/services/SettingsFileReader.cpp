/*
 * Loads a size-limited JSON file and hands its values out by key, checking each one's kind. Every
 * typed read goes through find(): a missing key returns early, and a value of the wrong kind goes
 * through wrongKind() to require(). Nested readers hold a copy of their part of the JSON but share
 * one fault record with their parent, so a single finish() on any of them, called after the last
 * read, covers the whole file.
 */
#include "engine/services/SettingsFileReader.h"

#include <fstream>

namespace engine {

using nlohmann::json;

Result<SettingsFileReader> SettingsFileReader::open(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return fail(file.string() + ": cannot be read");
  // Read past the limit: a longer file (or a device that never ends) is refused. In
  // pieces, so that a file of a few hundred bytes costs its own size, not the limit's.
  std::string text;
  char piece[16384];
  // A short last read sets the stream's fail state, which ends the loop, but gcount() still gives
  // the bytes to keep. A file of exactly 1048576 bytes fills 64 pieces, reads 0 bytes on the 65th
  // turn and is accepted.
  while (text.size() <= kMaxBytes && in) {
    in.read(piece, sizeof piece);
    text.append(piece, static_cast<std::size_t>(in.gcount()));
  }
  if (text.size() > kMaxBytes)
    return fail(file.string() + ": too large (over " + std::to_string(kMaxBytes) + " bytes)");
  // With exceptions off, bad JSON comes back as a discarded value instead of a throw.
  json j = json::parse(text, nullptr, false);
  if (j.is_discarded()) return fail(file.string() + ": not valid JSON");
  return fromJson(std::move(j), file.string());
}

Result<SettingsFileReader> SettingsFileReader::fromJson(json value, std::string source) {
  if (!value.is_object()) return fail(source + ": the file must hold one JSON object");
  auto shared = std::make_shared<Shared>();
  shared->source = std::move(source);
  return SettingsFileReader(std::move(value), "", std::move(shared));
}

bool SettingsFileReader::has(const char* key) const { return find(key) != nullptr; }

// The pointer leads into object_, so it must not outlive this reader. A key holding JSON null is
// found, and the typed reads then refuse it as the wrong kind.
const json* SettingsFileReader::find(const char* key) const {
  auto it = object_.find(key);
  return it == object_.end() ? nullptr : &*it;
}

std::string SettingsFileReader::name(const char* key) const {
  return path_.empty() ? key : path_ + "." + key;
}

void SettingsFileReader::require(bool ok, const std::string& fault) {
  // Only the first fault is kept; reading goes on after it, and later faults are dropped.
  if (!ok && !shared_->fault) shared_->fault = fault;
}

void SettingsFileReader::wrongKind(const char* key, const std::string& kind) {
  require(false, "\"" + name(key) + "\" must be " + kind);
}

void SettingsFileReader::text(const char* key, std::string& out) {
  const json* v = find(key);
  if (!v) return;
  if (!v->is_string()) return wrongKind(key, "a text");
  out = v->get<std::string>();
}

void SettingsFileReader::flag(const char* key, bool& out) {
  std::optional<bool> read;
  flag(key, read);
  if (read) out = *read;
}

void SettingsFileReader::flag(const char* key, std::optional<bool>& out) {
  const json* v = find(key);
  if (!v) return;
  if (!v->is_boolean()) return wrongKind(key, "true or false");
  out = v->get<bool>();
}

void SettingsFileReader::number(const char* key, double& out) {
  const json* v = find(key);
  if (!v) return;
  if (!v->is_number()) return wrongKind(key, "a number");
  out = v->get<double>();
}

// Returns true only when `out` holds a value in range. After false `out` may still have been
// written, so integer() passes a local and copies it on success.
bool SettingsFileReader::readInteger(const char* key, std::int64_t& out, std::int64_t min,
                                     std::int64_t max) {
  const json* v = find(key);
  if (!v) return false;
  const std::string kind =
      "a whole number from " + std::to_string(min) + " to " + std::to_string(max);
  bool fits = false;
  // The parser stores non-negative whole numbers as unsigned, and is_number_integer() is true for
  // those too, so this test comes first. `min` needs no check here: integer() passes a type's
  // lowest value, at most 0. For a uint8_t, 300 exceeds 255 and is refused; 3.0 is a float and
  // fits neither branch.
  if (v->is_number_unsigned()) {
    fits = v->get<std::uint64_t>() <= static_cast<std::uint64_t>(max);
    if (fits) out = static_cast<std::int64_t>(v->get<std::uint64_t>());
  } else if (v->is_number_integer()) {
    out = v->get<std::int64_t>();
    fits = out >= min && out <= max;
  }
  if (!fits) wrongKind(key, kind);
  return fits;
}

void SettingsFileReader::texts(const char* key, std::vector<std::string>& out) {
  const json* v = find(key);
  if (!v) return;
  if (!v->is_array()) return wrongKind(key, "a list of texts");
  // Collected aside, so one bad item leaves the caller's list untouched.
  std::vector<std::string> read;
  for (const json& item : *v) {
    if (!item.is_string()) return wrongKind(key, "a list of texts");
    read.push_back(item.get<std::string>());
  }
  out = std::move(read);
}

void SettingsFileReader::textMap(const char* key, std::map<std::string, std::string>& out) {
  const json* v = find(key);
  if (!v) return;
  if (!v->is_object()) return wrongKind(key, "an object of texts");
  std::map<std::string, std::string> read;
  for (const auto& [k, item] : v->items()) {
    if (!item.is_string()) return wrongKind(key, "an object of texts");
    read[k] = item.get<std::string>();
  }
  // Merges instead of replacing: {a: 1, b: 2} read with {b: 3} becomes {a: 1, b: 3}.
  for (auto& [k, item] : read) out[k] = std::move(item);
}

SettingsFileReader SettingsFileReader::object(const char* key) {
  const json* v = find(key);
  if (v && !v->is_object()) wrongKind(key, "an object");
  // A missing or wrong value gives an empty object, so reads on the result keep the caller's
  // values.
  return SettingsFileReader(v && v->is_object() ? *v : json::object(), name(key), shared_);
}

std::optional<std::vector<SettingsFileReader>> SettingsFileReader::objects(const char* key) {
  const json* v = find(key);
  if (!v) return std::nullopt;
  std::vector<SettingsFileReader> out;
  if (!v->is_array()) {
    wrongKind(key, "a list of objects");
    return out;
  }
  for (std::size_t i = 0; i < v->size(); ++i) {
    const json& item = (*v)[i];
    if (!item.is_object()) {
      wrongKind(key, "a list of objects");
      // Returns the readers made so far; the recorded fault makes finish() fail.
      return out;
    }
    out.push_back(SettingsFileReader(item, name(key) + "[" + std::to_string(i) + "]", shared_));
  }
  return out;
}

Result<void> SettingsFileReader::finish() const {
  if (shared_->fault) return fail(shared_->source + ": " + *shared_->fault);
  return {};
}

}  // namespace engine
