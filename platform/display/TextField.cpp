// A box of bitmap text: layout on demand, glyph quads when drawn.
#include "platform/display/TextField.h"

#include <algorithm>

#include "platform/core/Trace.h"
#include "platform/display/BitmapFontRegistry.h"
#include "platform/display/Painter.h"

namespace platform::display {

// Lays out bitmap text in a box only when a result is needed. Setters that affect layout mark it
// dirty; Update, called by Render and the layout getters, then rebuilds glyphs, text bounds and
// chosen size together. Colour and bold are applied while drawing, so changing them costs no new
// layout. Bounds and hit tests use the box alone, whatever the text covers.
TextField::TextField(double width, double height, std::string text, std::string fontName, double fontSize,
                     std::uint32_t color, bool bold)
    : boxWidth(width),
      boxHeight(height),
      text(std::move(text)),
      fontName(std::move(fontName)),
      fontSize(fontSize),
      color(color),
      bold(bold) {}

void TextField::SetText(std::string value) {
  // Setting the same text again keeps the finished layout.
  if (value == text) return;
  text = std::move(value);
  Invalidate();
}

void TextField::SetFontName(std::string value) {
  if (value == fontName) return;
  fontName = std::move(value);
  // Dropping the cached font makes Font look up the new name, and clearing the flag lets a missing
  // one be traced again.
  font.reset();
  missingTraced = false;
  Invalidate();
}

void TextField::SetFontSize(double value) {
  fontSize = value;
  Invalidate();
}

void TextField::SetColor(std::uint32_t value) { color = value; }

void TextField::SetBold(bool value) { bold = value; }

void TextField::SetHAlign(HAlign value) {
  hAlign = value;
  Invalidate();
}

void TextField::SetVAlign(VAlign value) {
  vAlign = value;
  Invalidate();
}

void TextField::SetAutoScale(bool value) {
  autoScale = value;
  Invalidate();
}

void TextField::SetKerning(bool value) {
  kerning = value;
  Invalidate();
}

void TextField::SetLeading(double value) {
  leading = value;
  Invalidate();
}

double TextField::Width() const { return boxWidth * std::abs(scaleX); }
double TextField::Height() const { return boxHeight * std::abs(scaleY); }

void TextField::SetWidth(double value) {
  // Width reports box times scale, so this divides it out: at scaleX 2 a width of 100 stores a box
  // of 50. The magnitude is used so that mirroring gives no negative box, and a zero scale stores
  // the value as it is.
  boxWidth = scaleX != 0 ? value / std::abs(scaleX) : value;
  Invalidate();
}

void TextField::SetHeight(double value) {
  boxHeight = scaleY != 0 ? value / std::abs(scaleY) : value;
  Invalidate();
}

std::shared_ptr<BitmapFont> TextField::Font() {
  // A missing font is looked up again on each call, so one registered later is picked up, and the
  // text is then laid out anew.
  if (!font) {
    font = BitmapFontRegistry::Get(fontName);
    if (font) {
      Invalidate();
    } else if (!missingTraced) {
      missingTraced = true;
      core::Trace("display: no bitmap font \"" + fontName + "\"");
    }
  }
  return font;
}

void TextField::Update() {
  // Font must run before the dirty check, because finding the font sets the flag.
  auto f = Font();
  // A changed revision means the glyphs were laid out from an older state of the font.
  if (f && f->Revision() != fontRevision) dirty = true;
  if (!dirty) return;
  dirty = false;
  fontRevision = f ? f->Revision() : 0;
  // Old results are cleared before the exit for a missing font, so no glyphs of the previous font
  // remain.
  glyphs.clear();
  textBounds = {};
  chosenSize = fontSize;
  if (!f) return;
  TextLayoutOptions o{boxWidth, boxHeight, fontSize, hAlign, vAlign, autoScale, kerning, leading};
  chosenSize = f->Layout(text, o, glyphs);
  bool first = true;
  for (const auto& g : glyphs) {
    Rectangle r{g.x, g.y, g.width * g.scale, g.height * g.scale};
    // The first glyph replaces the empty rectangle instead of being joined to it, so the bounds do
    // not start from 0, 0.
    textBounds = first ? r : textBounds.Union(r);
    first = false;
  }
}

Rectangle TextField::TextBounds() {
  Update();
  return textBounds;
}

double TextField::ChosenSize() {
  Update();
  return chosenSize;
}

const std::vector<CharLocation>& TextField::Glyphs() {
  Update();
  return glyphs;
}

Rectangle TextField::BoundsIn(const Matrix& toSpace) const {
  return toSpace.TransformRect(Rectangle{0, 0, boxWidth, boxHeight});
}

std::shared_ptr<DisplayObject> TextField::HitTest(const Point& local) {
  if (!visible || !touchable) return nullptr;
  return Rectangle{0, 0, boxWidth, boxHeight}.Contains(local) ? shared_from_this() : nullptr;
}

void TextField::Render(Painter& painter) {
  Update();
  // Update has just tried the lookup, so an empty pointer here means the name is not registered.
  if (!font) return;
  // Corner order is top left, top right, bottom left, bottom right, and the positions below must
  // match it.
  static const std::array<Point, 4> uv{Point{0, 0}, Point{1, 0}, Point{0, 1}, Point{1, 1}};
  const std::array<std::uint32_t, 4> colors{color, color, color, color};
  static const std::array<double, 4> alphas{1, 1, 1, 1};
  // Without a bold face, a second copy a little to the right thickens the strokes.
  double boldShift = (bold && !font->Bold()) ? std::max(0.5, chosenSize / 24) : 0;
  // The shift is in local units: size 48 gives 2, and sizes of 12 or less get the minimum of 0.5.
  // The second pass draws all glyphs again, moved by that much.
  for (int pass = 0; pass < (boldShift > 0 ? 2 : 1); ++pass) {
    double dx = pass * boldShift;
    for (const auto& g : glyphs) {
      // Such an entry keeps its place in the layout but has nothing to draw.
      if (!g.glyph || !g.glyph->texture) continue;
      double w = g.width * g.scale, h = g.height * g.scale;
      std::array<Point, 4> c{Point{g.x + dx, g.y}, Point{g.x + dx + w, g.y}, Point{g.x + dx, g.y + h},
                             Point{g.x + dx + w, g.y + h}};
      painter.DrawQuad(c, uv, colors, alphas, g.glyph->texture.get());
    }
  }
}

void TextField::Dispose() {
  font.reset();
  glyphs.clear();
  DisplayObject::Dispose();
}

}  // namespace platform::display
