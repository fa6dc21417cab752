/*
 * Compiles a vertex and a fragment stage from strings, links them and owns the resulting GL
 * program. build() must succeed before the program is used, and the first stage to fail ends it
 * with that stage's log in the error.
 */
#include "engine/gl/program.h"

#include <vector>

namespace brio::gl {

namespace {
GLuint compile(GLenum stage, const char* source, const std::string& defines, bool es, std::string& log) {
  const char* header = es ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n";
  // GLSL wants the version line ahead of everything else, and the defines must precede the source
  // that tests them.
  const char* parts[3] = {header, defines.c_str(), source};
  GLuint s = glCreateShader(stage);
  glShaderSource(s, 3, parts, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &length);
    // The extra zeroed byte keeps the text terminated even when the driver reports an empty log.
    std::vector<char> text(static_cast<size_t>(length) + 1);
    glGetShaderInfoLog(s, length, nullptr, text.data());
    log = text.data();
    glDeleteShader(s);
    return 0;
  }
  return s;
}
}  // namespace

Program::~Program() {
  if (id_) glDeleteProgram(id_);
}

bool Program::build(const char* name, const char* vertex, const char* fragment, bool es, std::string& error,
                    const std::string& defines) {
  std::string log;
  GLuint vs = compile(GL_VERTEX_SHADER, vertex, defines, es, log);
  if (!vs) {
    error = std::string("shader ") + name + " (vertex): " + log;
    return false;
  }
  GLuint fs = compile(GL_FRAGMENT_SHADER, fragment, defines, es, log);
  if (!fs) {
    glDeleteShader(vs);
    error = std::string("shader ") + name + " (fragment): " + log;
    return false;
  }
  id_ = glCreateProgram();
  glAttachShader(id_, vs);
  glAttachShader(id_, fs);
  glLinkProgram(id_);
  // Attached shaders are only marked for deletion here; GL frees them together with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char text[1024] = {};
    glGetProgramInfoLog(id_, sizeof text, nullptr, text);
    error = std::string("shader ") + name + " (link): " + text;
    return false;
  }
  return true;
}

}  // namespace brio::gl
