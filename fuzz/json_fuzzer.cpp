// Feeds arbitrary bytes to the data files' JSON reader and to the JSON library's parser:
// both must accept the same texts and read them into the same Value, and the reader must
// never crash or hang. (The library stops at a zero byte, the reader refuses what follows
// one; such texts are only read, not compared.)

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/data/SceneData.h"
#include "tests/support/JsonReference.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  engine::Value mine, theirs;
  std::string err;
  const bool ok = engine::parseJson(text, mine, err);
  if (!ok && err.empty()) std::abort();
  if (std::memchr(data, 0, size)) return 0;
  const bool ref = fdtest::JsonReference::read(text, theirs);
  if (ok != ref || (ok && !fdtest::sameValue(mine, theirs))) {
    std::fprintf(stderr, "reader %s, library %s (%s)\n", ok ? "accepts" : "refuses",
                 ref ? "accepts" : "refuses", err.c_str());
    std::abort();
  }
  return 0;
}
