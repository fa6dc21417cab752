#pragma once
// The renderer's shaders, in the GLSL that OpenGL 3.3 core and OpenGL ES 3.0 both accept
// (the version line is added when they are compiled).
namespace brio::gl::shaders {

extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace brio::gl::shaders
