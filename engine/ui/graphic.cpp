/*
 * Works out the fade, colour and visibility of a UI graphic and describes the fields of Graphic,
 * Image and Text by name. A fade needs no update per frame: crossFadeAlpha records its start,
 * target and time, and fadeAlpha computes the current value from the clock whenever drawColor
 * asks.
 */
#include <algorithm>

#include "platform/scene.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace brio {

void Graphic::crossFadeAlpha(float alpha, float duration) {
  // Taken before the other fade fields change, since fadeAlpha reads them; a fade begun during
  // another starts from the alpha reached so far.
  fadeFrom_ = fadeAlpha();
  fadeTo_ = alpha;
  fadeStart_ = world().time().realTime();
  fadeDuration_ = duration > 0 ? duration : 0;
}

float Graphic::fadeAlpha() const {
  // A zero duration goes straight to the target and avoids a division by zero below.
  if (fadeDuration_ <= 0) return fadeTo_;
  double t = (world().time().realTime() - fadeStart_) / fadeDuration_;
  return mathf::lerp(fadeFrom_, fadeTo_, static_cast<float>(t));
}

Color Graphic::drawColor() const {
  return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a * fadeAlpha()};
}

RectTransform* Graphic::rectTransform() const { return object().get<RectTransform>(); }

bool Graphic::visible() const {
  return enabled() && object().activeInHierarchy() && object().getInParent<Canvas>() != nullptr;
}

void Graphic::describe(Describe<Graphic>& d) {
  d.field("color", &Graphic::color).field("catchesTouches", &Graphic::catchesTouches);
}

// The corner radius test returns null to accept; NaN fails the comparison and is refused like a
// negative radius.
void Image::describe(Describe<Image>& d) {
  d.base<Graphic>()
      .field("sprite", &Image::sprite)
      .field("cornerRadius", &Image::cornerRadius,
             +[](const float& r) -> const char* { return r >= 0 ? nullptr : "must be 0 or more"; })
      .field("imageType", &Image::imageType)
      .field("fillMethod", &Image::fillMethod)
      .field("fillAmount", &Image::fillAmount)
      .field("fillOrigin", &Image::fillOrigin)
      .field("fillClockwise", &Image::fillClockwise);
}

void Text::describe(Describe<Text>& d) {
  d.base<Graphic>()
      .field("text", &Text::text)
      .field("fontSize", &Text::fontSize)
      .field("alignment", &Text::alignment)
      .field("font", &Text::font);
}

}  // namespace brio
