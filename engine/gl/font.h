#pragma once
// A TrueType font baked once into a texture with stb_truetype (Latin-1), drawn at any size.
#include "engine/gl/gl_api.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gl/ui_batch.h"

namespace brio::gl {

class Font {
 public:
  // Null with `error` naming the file and the fault when it cannot be read or is no font.
  static std::unique_ptr<Font> load(const std::string& path, std::string& error);
  ~Font();

  float lineHeight(float px) const { return lineHeight_ * px / kBakedPx; }
  float ascent(float px) const { return ascent_ * px / kBakedPx; }
  float width(std::string_view line, float px) const;
  // One line with its baseline starting at `origin` (pixels, y up).
  void draw(std::string_view line, Vec2 origin, float px, Color color, UiBatch& batch) const;

  // Lines split at '\n', laid into `box` by alignment (pixels, y up).
  void drawBlock(const std::string& text, Rect box, TextAnchor alignment, float px, Color color, UiBatch& batch) const;

 private:
  static constexpr float kBakedPx = 48;
  static constexpr int kAtlas = 1024;
  static constexpr int kFirst = 32, kCount = 224;
  struct Glyph {
    float x0, y0, x1, y1, xoff, yoff, advance;
  };
  Font() = default;
  GLuint texture_ = 0;
  int height_ = kAtlas;  // the atlas's rows in use
  std::vector<Glyph> glyphs_;
  float ascent_ = 0, lineHeight_ = 0;
};

}  // namespace brio::gl
