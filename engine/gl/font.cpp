/*
 * Bakes a TrueType font once into a one-channel coverage atlas and draws text as textured quads
 * scaled from that single size. load() reads the file, bakes and uploads, so it needs a current GL
 * context. Measuring and drawing decode a line through the same codePoints(), so widths and pen
 * positions agree, and both look glyphs up by code point less kFirst. Quads go into the caller's
 * UiBatch; nothing is uploaded after load().
 */
#include "engine/gl/font.h"

#include <stb_truetype.h>

#include <fstream>
#include <iterator>

namespace brio::gl {

namespace {
// Latin-1 code points of a UTF-8 text; others become '?'.
std::vector<int> codePoints(std::string_view s) {
  // Each value pushed lies in 32..255, which lets width() and draw() index the 224 glyphs without
  // a check. The bytes C3 A9, for example, give (3 << 6) | 0x29 = 233.
  std::vector<int> out;
  for (size_t i = 0; i < s.size();) {
    auto c = static_cast<unsigned char>(s[i]);
    int cp = '?';
    size_t n = 1;
    if (c < 0x80) cp = c;
    else if ((c & 0xE0) == 0xC0 && i + 1 < s.size()) cp = ((c & 0x1F) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3F), n = 2;
    else if ((c & 0xF0) == 0xE0) n = 3;
    else if ((c & 0xF8) == 0xF0) n = 4;
    out.push_back(cp < 32 || cp > 255 ? '?' : cp);
    // A three- or four-byte sequence is skipped whole and leaves one '?'. If the text ends inside
    // it, i passes the end and the loop stops.
    i += n;
  }
  return out;
}
}  // namespace

std::unique_ptr<Font> Font::load(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "font " + path + ": the file is missing or unreadable";
    return nullptr;
  }
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  stbtt_fontinfo info;
  if (bytes.size() < 12 || stbtt_GetFontOffsetForIndex(bytes.data(), 0) < 0 ||
      !stbtt_InitFont(&info, bytes.data(), stbtt_GetFontOffsetForIndex(bytes.data(), 0))) {
    error = "font " + path + ": not a TrueType font";
    return nullptr;
  }
  std::vector<unsigned char> atlas(static_cast<size_t>(kAtlas) * kAtlas);
  std::vector<stbtt_bakedchar> baked(kCount);
  // stb_truetype returns the first unused row when all glyphs fit, and zero or less when they do
  // not, so a partly filled atlas counts as a failure.
  const int rows = stbtt_BakeFontBitmap(bytes.data(), 0, kBakedPx, atlas.data(), kAtlas, kAtlas, kFirst, kCount, baked.data());
  if (rows <= 0) {
    error = "font " + path + ": its glyphs could not be baked";
    return nullptr;
  }
  std::unique_ptr<Font> f(new Font());
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  float scale = stbtt_ScaleForPixelHeight(&info, kBakedPx);
  f->ascent_ = static_cast<float>(ascent) * scale;
  // The descent is negative below the baseline, so subtracting it adds to the height.
  f->lineHeight_ = static_cast<float>(ascent - descent + gap) * scale;
  for (const stbtt_bakedchar& b : baked) {
    f->glyphs_.push_back({static_cast<float>(b.x0), static_cast<float>(b.y0), static_cast<float>(b.x1),
                          static_cast<float>(b.y1), b.xoff, b.yoff, b.xadvance});
  }
  // One byte of coverage a texel, and only the rows the glyphs use: a quarter of an RGBA atlas or less.
  f->height_ = rows;
  glGenTextures(1, &f->texture_);
  glBindTexture(GL_TEXTURE_2D, f->texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlas, rows, 0, GL_RED, GL_UNSIGNED_BYTE, atlas.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return f;
}

Font::~Font() {
  if (texture_) glDeleteTextures(1, &texture_);
}

float Font::width(std::string_view line, float px) const {
  float w = 0;
  for (int cp : codePoints(line)) w += glyphs_[static_cast<size_t>(cp - kFirst)].advance;
  return w * px / kBakedPx;
}

void Font::draw(std::string_view line, Vec2 origin, float px, Color color, UiBatch& batch) const {
  batch.setTexture(texture_, true);
  float k = px / kBakedPx, x = origin.x;
  // Only height_ rows were uploaded, so v is scaled by that and not by kAtlas.
  const float u = 1.0f / kAtlas, v = 1.0f / static_cast<float>(height_);
  for (int cp : codePoints(line)) {
    const Glyph& g = glyphs_[static_cast<size_t>(cp - kFirst)];
    float w = (g.x1 - g.x0) * k, h = (g.y1 - g.y0) * k;
    // A glyph without ink, such as the space, adds no quad but still advances the pen.
    if (w > 0 && h > 0) {
      // yoff counts downwards from the baseline, so it is negative for most letters: -36 at px 24
      // (k = 0.5) puts the top 18 pixels above the origin.
      float left = x + g.xoff * k, top = origin.y - g.yoff * k;
      // Atlas rows run downwards from the glyph's top, so v grows as y falls.
      Rect uv{g.x0 * u, g.y1 * v, (g.x1 - g.x0) * u, (g.y0 - g.y1) * v};
      batch.quad({left, top - h, w, h}, uv, color);
    }
    x += g.advance * k;
  }
}

void Font::drawBlock(const std::string& text, Rect box, TextAnchor alignment, float px, Color color,
                     UiBatch& batch) const {
  std::vector<std::string_view> lines;
  std::string_view all(text);
  for (size_t start = 0;;) {
    size_t end = all.find('\n', start);
    // Empty lines are kept, so they take up height: "a\n" is two lines and an empty text is one.
    lines.push_back(all.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  int a = static_cast<int>(alignment);
  // The anchors run row by row in threes: value 5 is column 2, row 1, the right of the middle row.
  int column = a % 3, row = a / 3;  // row 0 upper, 1 middle, 2 lower
  float lh = lineHeight(px), blockHeight = lh * static_cast<float>(lines.size());
  // The top edge of the whole block, with y up. In a box at y 100, 60 high, two lines of 20
  // centred start at 100 + (60 + 40) / 2 = 150 and end at 110.
  float top = row == 0 ? box.y + box.height : row == 1 ? box.y + (box.height + blockHeight) / 2 : box.y + blockHeight;
  for (size_t i = 0; i < lines.size(); ++i) {
    float w = width(lines[i], px);
    float x = column == 0 ? box.x : column == 1 ? box.x + (box.width - w) / 2 : box.x + box.width - w;
    float baseline = top - ascent(px) - lh * static_cast<float>(i);
    draw(lines[i], {x, baseline}, px, color, batch);
  }
}

}  // namespace brio::gl
