// A box of bitmap text. The font comes from the BitmapFontRegistry by name (a missing font
// draws nothing and traces once). Lines break at spaces and at U+000A only; U+00A0 is drawn as
// a space and never breaks. With autoScale the size is a ceiling: the field uses the largest size
// at which the wrapped text fits the box. Width and height set the box, not the scale.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/BitmapFont.h"
#include "platform/display/CharLocation.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/TextAlign.h"

namespace platform::display {

class TextField : public DisplayObject {
 public:
  TextField(double width, double height, std::string text, std::string fontName, double fontSize = -1,
            std::uint32_t color = 0xFFFFFF, bool bold = false);

  const std::string& Text() const { return text; }
  void SetText(std::string value);
  const std::string& FontName() const { return fontName; }
  void SetFontName(std::string value);
  // Points; negative means the font's own size.
  double FontSize() const { return fontSize; }
  void SetFontSize(double value);
  std::uint32_t Color() const { return color; }
  void SetColor(std::uint32_t value);
  // Drawn thicker when the font itself is not bold.
  bool Bold() const { return bold; }
  void SetBold(bool value);
  HAlign GetHAlign() const { return hAlign; }
  void SetHAlign(HAlign value);
  VAlign GetVAlign() const { return vAlign; }
  void SetVAlign(VAlign value);
  bool AutoScale() const { return autoScale; }
  void SetAutoScale(bool value);
  bool Kerning() const { return kerning; }
  void SetKerning(bool value);
  double Leading() const { return leading; }
  void SetLeading(double value);
  // Kept for callers that ask; every text field batches with its neighbours when it can.
  bool batchable = true;

  // The box.
  double Width() const override;
  void SetWidth(double value) override;
  double Height() const override;
  void SetHeight(double value) override;

  // The rectangle the drawn glyphs cover, in local space (empty without glyphs).
  Rectangle TextBounds();
  // The size the layout chose (below FontSize when autoScale shrank it).
  double ChosenSize();
  // The glyphs as drawn, in local space.
  const std::vector<CharLocation>& Glyphs();
  // The font in use, or nullptr.
  std::shared_ptr<BitmapFont> Font();

  Rectangle BoundsIn(const Matrix& toSpace) const override;
  std::shared_ptr<DisplayObject> HitTest(const Point& local) override;
  void Render(Painter& painter) override;
  void Dispose() override;

 private:
  void Invalidate() { dirty = true; }
  void Update();

  double boxWidth;
  double boxHeight;
  std::string text;
  std::string fontName;
  double fontSize;
  std::uint32_t color;
  bool bold;
  HAlign hAlign = HAlign::Center;
  VAlign vAlign = VAlign::Center;
  bool autoScale = false;
  bool kerning = true;
  double leading = 0;
  bool dirty = true;
  std::uint64_t fontRevision = 0;
  bool missingTraced = false;
  std::shared_ptr<BitmapFont> font;
  std::vector<CharLocation> glyphs;
  double chosenSize = 0;
  Rectangle textBounds;
};

}  // namespace platform::display
