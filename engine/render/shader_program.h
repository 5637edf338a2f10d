#pragma once

#include <string>

#include "engine/render/gl.h"

namespace engine {

// A linked vertex + fragment program. Sources leave out the #version line: it is added for the
// context in use. A program that fails to build logs why and stays invalid.
class ShaderProgram {
 public:
  ShaderProgram() = default;
  ShaderProgram(const std::string& name, const std::string& vertexSource, const std::string& fragmentSource);
  ~ShaderProgram();
  ShaderProgram(ShaderProgram&& other) noexcept;
  ShaderProgram& operator=(ShaderProgram&& other) noexcept;
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  bool valid() const { return program_ != 0; }
  GLuint id() const { return program_; }
  void Use() const { glUseProgram(program_); }
  GLint Uniform(const char* uniformName) const { return glGetUniformLocation(program_, uniformName); }

 private:
  GLuint program_ = 0;
};

}  // namespace engine
