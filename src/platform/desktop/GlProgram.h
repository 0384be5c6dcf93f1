#pragma once

#include <glm/glm.hpp>
#include <string>
#include <unordered_map>

namespace desktop {

// A linked vertex + fragment shader pair.
class GlProgram {
public:
  // Compiles and links; on failure Id() is 0 and Error() says why.
  GlProgram(const char* vertexSource, const char* fragmentSource);
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  unsigned Id() const { return program; }
  const std::string& Error() const { return error; }
  void Use() const;
  void Set(const char* name, int value) const;
  void Set(const char* name, float value) const;
  void Set(const char* name, const glm::vec2& value) const;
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
