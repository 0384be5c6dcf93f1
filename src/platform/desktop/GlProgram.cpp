/*
 * Builds a shader program from two sources and sets its uniforms by name. The constructor
 * compiles, links and records the first failure; after that each Set goes through Location, which
 * remembers what the driver answered. Use must come before Set, because glUniform calls write to
 * the program in use.
 */
#include "platform/desktop/GlProgram.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

namespace desktop {
namespace {

// Returns 0 and fills error on failure, with no shader object left behind.
GLuint Compile(GLenum kind, const char* text, const std::string& defines, std::string& error) {
  std::string source = text;
  const std::size_t line = source.find('\n');
  // GLSL wants #version ahead of other code, so the defines go after the first line break: for
  // "#version 330 core" that break is at index 17 and the insertion at 18. A source of one line
  // gets them at its end.
  source.insert(line == std::string::npos ? source.size() : line + 1, defines);
  const char* start = source.c_str();
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &start, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

} // namespace

GlProgram::GlProgram(const char* vertexSource, const char* fragmentSource, const std::string& defines) {
  GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, defines, error);
  // The fragment shader is not tried after a failed vertex shader, so the first message is not
  // overwritten.
  GLuint fs = vs != 0 ? Compile(GL_FRAGMENT_SHADER, fragmentSource, defines, error) : 0;
  if (vs == 0 || fs == 0) {
    if (vs != 0) {
      glDeleteShader(vs);
    }
    return;
  }
  program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // An attached shader is only marked here; it goes when the program does.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    error = std::string("link: ") + log;
    glDeleteProgram(program);
    // Back to 0, so that Id() reports the failure and the destructor does not delete twice.
    program = 0;
  }
}

GlProgram::~GlProgram() {
  if (program != 0) {
    glDeleteProgram(program);
  }
}

void GlProgram::Use() const {
  glUseProgram(program);
}
int GlProgram::Location(const char* name) const {
  // Asked for each uniform of each object drawn: the driver's look-up by name once,
  // then the cache.
  auto found = locations.find(name);
  // The key is the pointer, not the text, so a name built in a reused buffer would get the earlier
  // name's location. A uniform the program lacks is cached as -1, which glUniform calls ignore.
  if (found == locations.end()) {
    found = locations.emplace(name, glGetUniformLocation(program, name)).first;
  }
  return found->second;
}
void GlProgram::Set(const char* name, int value) const {
  glUniform1i(Location(name), value);
}
void GlProgram::Set(const char* name, float value) const {
  glUniform1f(Location(name), value);
}
void GlProgram::Set(const char* name, const glm::vec2& v) const {
  glUniform2fv(Location(name), 1, glm::value_ptr(v));
}
void GlProgram::Set(const char* name, const glm::ivec2& v) const {
  glUniform2iv(Location(name), 1, glm::value_ptr(v));
}
void GlProgram::Set(const char* name, const glm::vec3& v) const {
  glUniform3fv(Location(name), 1, glm::value_ptr(v));
}
void GlProgram::Set(const char* name, const glm::vec4& v) const {
  glUniform4fv(Location(name), 1, glm::value_ptr(v));
}
void GlProgram::Set(const char* name, const glm::mat3& m) const {
  // glm stores matrices by column as OpenGL expects, hence no transpose.
  glUniformMatrix3fv(Location(name), 1, GL_FALSE, glm::value_ptr(m));
}
void GlProgram::Set(const char* name, const glm::mat4& m) const {
  glUniformMatrix4fv(Location(name), 1, GL_FALSE, glm::value_ptr(m));
}

} // namespace desktop
