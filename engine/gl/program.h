#pragma once
// One GLSL program, written once in the subset that OpenGL 3.3 core and OpenGL ES 3.0 share;
// the version line is added here.
#include "engine/gl/gl_api.h"

#include <string>

namespace brio::gl {

class Program {
 public:
  Program() = default;
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // False with `error` set when a stage does not compile or the program does not link.
  // `defines` ("#define NAME\n" lines) go in front of both stages, for variants of one source.
  bool build(const char* name, const char* vertex, const char* fragment, bool es, std::string& error,
             const std::string& defines = "");
  bool built() const { return id_ != 0; }
  void use() const { glUseProgram(id_); }
  GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }

 private:
  GLuint id_ = 0;
};

}  // namespace brio::gl
