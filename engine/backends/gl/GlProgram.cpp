/*
 * Builds a GL program from two GLSL sources and sets its uniforms by name. The constructor puts
 * the defines into both sources, compiles and links them, and leaves id_ nonzero only when every
 * step succeeded. The setters write to whichever program is current, so use() has to come before
 * them.
 */
#include "engine/backends/gl/GlProgram.h"

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"

namespace engine {
namespace {

// The source with `defines` after its first line (the #version line).
std::string withDefines(const char* source, const std::string& defines) {
  std::string s(source);
  if (defines.empty()) return s;
  const std::size_t eol = s.find('\n');
  // GLSL wants #version ahead of other code: in "#version 330\n..." the newline is at 12 and the
  // defines go in at 13.
  s.insert(eol == std::string::npos ? s.size() : eol + 1, defines);
  return s;
}

GLuint compile(const char* name, GLenum kind, const std::string& text) {
  GLuint s = glCreateShader(kind);
  const char* source = text.c_str();
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char info[2048] = {};
    glGetShaderInfoLog(s, sizeof(info), nullptr, info);
    log(std::string("render: shader '") + name + "' does not compile: " + info);
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

GlProgram::GlProgram(const char* name, const char* vertexSource, const char* fragmentSource,
                     const std::string& defines) {
  GLuint vs = compile(name, GL_VERTEX_SHADER, withDefines(vertexSource, defines));
  GLuint fs = compile(name, GL_FRAGMENT_SHADER, withDefines(fragmentSource, defines));
  // Tested after both compiles, so that one run logs the errors of both stages; glDeleteShader
  // ignores a 0.
  if (vs == 0 || fs == 0) {
    glDeleteShader(vs);
    glDeleteShader(fs);
    return;
  }
  id_ = glCreateProgram();
  glAttachShader(id_, vs);
  glAttachShader(id_, fs);
  glLinkProgram(id_);
  // An attached shader is only marked here and goes away with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char info[2048] = {};
    glGetProgramInfoLog(id_, sizeof(info), nullptr, info);
    log(std::string("render: program '") + name + "' does not link: " + info);
    glDeleteProgram(id_);
    id_ = 0;
  }
}

GlProgram::~GlProgram() {
  if (id_ != 0) glDeleteProgram(id_);
}

GLint GlProgram::location(const char* uniform) {
  auto it = locations_.find(uniform);
  if (it != locations_.end()) return it->second;
  GLint loc = glGetUniformLocation(id_, uniform);
  // A name the linked program lacks gives -1, cached as well; glUniform calls ignore that
  // location, so setting it does nothing.
  locations_.emplace(uniform, loc);
  return loc;
}

void GlProgram::set(const char* u, int v) { glUniform1i(location(u), v); }
void GlProgram::set(const char* u, float v) { glUniform1f(location(u), v); }
void GlProgram::set(const char* u, glm::vec2 v) { glUniform2fv(location(u), 1, glm::value_ptr(v)); }
void GlProgram::set(const char* u, glm::vec3 v) { glUniform3fv(location(u), 1, glm::value_ptr(v)); }
void GlProgram::set(const char* u, glm::vec4 v) { glUniform4fv(location(u), 1, glm::value_ptr(v)); }
void GlProgram::set(const char* u, const glm::mat3& v) {
  // GL_FALSE because glm already stores matrices by column, as GL reads them.
  glUniformMatrix3fv(location(u), 1, GL_FALSE, glm::value_ptr(v));
}
void GlProgram::set(const char* u, const glm::mat4& v) {
  glUniformMatrix4fv(location(u), 1, GL_FALSE, glm::value_ptr(v));
}

}  // namespace engine
