#pragma once
// A linked GLSL program with cached uniform locations. Needs a current GL context.

#include <epoxy/gl.h>

#include <string>
#include <unordered_map>

#include <glm/glm.hpp>

namespace engine {

class GlProgram {
 public:
  /// Compiles and links; on failure logs the GL info log with `name` and stays invalid.
  /// `defines` (lines such as "#define LIT\n") go in after each source's #version line,
  /// so that one source gives several programs without branching on uniforms.
  GlProgram(const char* name, const char* vertexSource, const char* fragmentSource,
            const std::string& defines = {});
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  /// True when the program linked.
  bool valid() const { return id_ != 0; }
  /// Makes this the current program.
  void use() const { glUseProgram(id_); }

  void set(const char* uniform, int v);
  void set(const char* uniform, float v);
  void set(const char* uniform, glm::vec2 v);
  void set(const char* uniform, glm::vec3 v);
  void set(const char* uniform, glm::vec4 v);
  void set(const char* uniform, const glm::mat3& v);
  void set(const char* uniform, const glm::mat4& v);

 private:
  GLint location(const char* uniform);

  GLuint id_ = 0;
  std::unordered_map<std::string, GLint> locations_;
};

}  // namespace engine
