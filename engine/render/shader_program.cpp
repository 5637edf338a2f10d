/*
 * Builds one GL program from a vertex and a fragment source and owns its handle. The constructor
 * compiles both stages behind a version header, links them and drops the shader objects; a failure
 * at either step leaves program_ at 0. Moving hands the handle over and zeroes the source, so one
 * object deletes it.
 */
#include "engine/render/shader_program.h"

#include <utility>
#include <vector>

#include "engine/core/log.h"

namespace engine {

namespace {

std::string VersionLine() {
  return IsDesktopGl() ? "#version 330 core\n" : "#version 300 es\nprecision highp float;\n";
}

GLuint Compile(const std::string& name, GLenum kind, const std::string& source) {
  const GLuint shader = glCreateShader(kind);
  const std::string full = VersionLine() + source;
  const char* text = full.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    std::vector<char> info(4096);
    glGetShaderInfoLog(shader, static_cast<GLsizei>(info.size()), nullptr, info.data());
    Log::Error("Shader " + name + " does not compile: " + info.data());
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

ShaderProgram::ShaderProgram(const std::string& name, const std::string& vertexSource,
                             const std::string& fragmentSource) {
  const GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
  const GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
  // Both stages are compiled before this check, so one run logs the errors of both.
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return;
  }
  program_ = glCreateProgram();
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  glLinkProgram(program_);
  // GL only marks attached shaders for deletion; they go when the program does.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    std::vector<char> info(4096);
    glGetProgramInfoLog(program_, static_cast<GLsizei>(info.size()), nullptr, info.data());
    Log::Error("Shader " + name + " does not link: " + info.data());
    glDeleteProgram(program_);
    program_ = 0;
  }
}

ShaderProgram::~ShaderProgram() {
  if (program_) glDeleteProgram(program_);
}

ShaderProgram::ShaderProgram(ShaderProgram&& other) noexcept : program_(std::exchange(other.program_, 0)) {}

ShaderProgram& ShaderProgram::operator=(ShaderProgram&& other) noexcept {
  // Moving onto itself would otherwise keep a handle that was just deleted.
  if (this != &other) {
    if (program_) glDeleteProgram(program_);
    program_ = std::exchange(other.program_, 0);
  }
  return *this;
}

}  // namespace engine
