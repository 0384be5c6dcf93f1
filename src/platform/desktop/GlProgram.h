#pragma once

#include <glm/glm.hpp>
#include <string>
#include <unordered_map>

namespace desktop {

// A linked vertex + fragment shader pair.
class GlProgram {
public:
  // Compiles and links; on failure Id() is 0 and Error() says why. `defines` (lines
  // such as "#define SHADOWS\n") go into both shaders after their #version line, to
  // build one variant of a shader: a software renderer runs both sides of a branch on a
  // uniform, so what a draw does not need is left out of its variant instead.
  GlProgram(const char* vertexSource, const char* fragmentSource, const std::string& defines = "");
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  unsigned Id() const { return program; }
  const std::string& Error() const { return error; }
  void Use() const;
  void Set(const char* name, int value) const;
  void Set(const char* name, float value) const;
  void Set(const char* name, const glm::vec2& value) const;
  void Set(const char* name, const glm::ivec2& value) const;
  void Set(const char* name, const glm::vec3& value) const;
  void Set(const char* name, const glm::vec4& value) const;
  void Set(const char* name, const glm::mat3& value) const;
  void Set(const char* name, const glm::mat4& value) const;

private:
  int Location(const char* name) const;
  unsigned program = 0;
  // Uniform locations by the address of their name: names are string literals.
  mutable std::unordered_map<const char*, int> locations;
  std::string error;
};

} // namespace desktop
