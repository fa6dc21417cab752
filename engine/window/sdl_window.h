#pragma once
// The game's one window with its OpenGL context: OpenGL 3.3 core, or OpenGL ES 3.0 where the
// platform offers only that; the same shaders serve both. Sizes are in drawable pixels (HiDPI).
#include <memory>
#include <string>

struct SDL_Window;

namespace brio {

class SdlWindow {
 public:
  struct Config {
    std::string title = "Brio Trials";
    int width = 1280, height = 720;
    bool vsync = true;
    bool fullScreen = false;
  };
  // Null with `error` set when SDL, the window or the context cannot be had.
  static std::unique_ptr<SdlWindow> open(const Config& config, std::string& error);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  void drawableSize(int& width, int& height) const;
  void windowSize(int& width, int& height) const;
  bool es() const { return es_; }
  bool fullScreen() const { return fullScreen_; }
  void setFullScreen(bool on);
  void swap();
  SDL_Window* handle() const { return window_; }

 private:
  SdlWindow() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool es_ = false;
  bool fullScreen_ = false;
};

}  // namespace brio
