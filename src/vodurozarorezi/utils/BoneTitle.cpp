// Building, fitting, the typographic rules and the effects of a bone-fitted text.
#include "vodurozarorezi/utils/BoneTitle.h"

#include <cmath>
#include <cstdlib>

#include "platform/core/Dispose.h"
#include "platform/core/Trace.h"
#include "platform/display/BitmapFontRegistry.h"
#include "platform/display/StageView.h"
#include "platform/tween/Juggler.h"
#include "vodurozarorezi/utils/Utils.h"

namespace vodurozarorezi::utils {

using platform::core::DetachAndDispose;
using platform::core::DisposeAndReset;
using platform::display::BitmapFontRegistry;
using platform::display::HAlign;
using platform::display::Matrix;
using platform::display::Point;
using platform::display::Rectangle;
using platform::display::TextField;
using platform::display::VAlign;

namespace {

// Fits a bitmap text into a box and keeps its effects in step with it. The constructor measures
// the box, builds the field inside a sprite, puts that sprite into a display tree and only then
// hides or removes the bone. UpdateText runs the typographic rules first and refreshes the effects
// afterwards, because filters and gradient hold pictures of the old glyphs. The shadow filter sits
// on the sprite and the stroke filter on the field, so the two can coexist. Render swaps the live
// parts for one image, and the next UpdateText puts the field back. After Dispose the text and
// effect calls return early.
const std::string NO_BREAK_SPACE = "\xC2\xA0";

// Byte offsets of the code points of a UTF-8 text (a stray byte counts as one code point).
std::vector<std::size_t> CodePointStarts(const std::string& text) {
  // UTF-8 continuation bytes have the top bits 10 and are skipped. The bytes 61 C3 A9 20 62 ("aé
  // b") give the offsets 0, 1, 3 and 4.
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i < text.size(); ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
  return starts;
}

}  // namespace

// Where the art centres a placeholder on its bone, the picture's corner still gives the box.
Rectangle BoneTitle::BoxOfBone(const platform::skeleton::Bone& bone) {
  // A bone without a display keeps this zero-sized box at its own origin.
  Rectangle box{bone.global.x, bone.global.y, 0, 0};
  if (auto display = bone.Display()) {
    const Rectangle own = display->GetBounds(display.get());
    const Point corner = display->TransformationMatrix().TransformPoint(Point{own.x, own.y});
    // The corner goes through the display's own matrix, while the size takes only the bone's
    // global scale: a picture 100 wide on a bone scaled by 2 gives a box 200 wide.
    box = {corner.x, corner.y, own.width * bone.global.scaleX, own.height * bone.global.scaleY};
  }
  return box;
}

namespace {

std::string NumberText(double value) {
  // Halves round upwards, also below zero: 2.5 becomes 3 and -2.5 becomes -2.
  const double rounded = std::floor(value + 0.5);
  // Beyond what a 64-bit integer holds the cast would be undefined.
  if (!std::isfinite(rounded) || std::fabs(rounded) >= 9.2e18) return "0";
  return std::to_string(static_cast<long long>(rounded));
}

}  // namespace

// --- construction ---

BoneTitle::BoneTitle(std::shared_ptr<platform::skeleton::Bone> titleBone, const std::string& title,
                     const TextFormat& textFormat, bool addShadow, std::optional<Rectangle> rect,
                     std::shared_ptr<platform::display::DisplayObjectContainer> addText, bool removeBone,
                     bool fixLastLineRule)
    : format(textFormat), text(ConvertText(title)), fixLastLine(fixLastLineRule) {
  textSprite = std::make_shared<platform::display::Sprite>();
  // With neither bone nor rectangle only the empty sprite exists. The field stays null, which is
  // why the other methods test it.
  if (!titleBone && !rect) return;
  if (titleBone) {
    bone = titleBone;
    hasBone = true;
    // Bone, armature and extra container are held weakly, so the title does not keep them alive
    // and each later use has to lock them first.
    if (auto* owner = titleBone->GetArmature()) armature = owner->shared_from_this();
    if (addText) {
      extraContainer = addText;
      hasExtraContainer = true;
    }
  }
  // A given rectangle wins over the bone's box, but the bone still decides the parent, the depth
  // and the rotation.
  boneRect = rect ? *rect : BoneTitle::BoxOfBone(*titleBone);

  textField = std::make_shared<TextField>(boneRect.width, boneRect.height, NoBreakLastWord(text), format.font,
                                          format.size, format.color);
  // Without a bone the sprite gets no parent here, so the caller has to add TextSprite to a
  // container.
  textSprite->AddChild(textField);

  if (titleBone) {
    auto owner = armature.lock();
    if (addText) {
      addText->AddChild(textSprite);
    } else if (owner) {
      const auto& container = owner->Display();
      auto boneDisplay = titleBone->Display();
      // A result of -1 means that the bone has no display or that it is not a direct child of the
      // container; the text then goes on top of all children.
      int index = boneDisplay ? container->GetChildIndex(boneDisplay.get()) : -1;
      if (index >= 0)
        container->AddChildAt(textSprite, index + 1);
      else
        container->AddChild(textSprite);
    }
  }
  // The order matters: the last-line rule reads the text that the alignment step has set, and the
  // shadow is cached last so that it shows the final line breaks and scale.
  AlignmentSetUp(*textField);
  ApplyLastLineRule();
  Place();
  if (addShadow) AddShadow(2, 0.785, 0, 0.9, 0);

  // The bone goes last, because its display was needed for the box, the child index and the
  // rotation.
  if (removeBone && titleBone) {
    auto owner = armature.lock();
    if (owner && !owner->IsLight()) {
      owner->RemoveBone(titleBone.get());
    } else {
      titleBone->visible = false;
      titleBone->InvalidUpdate();
    }
  }
}

BoneTitle::~BoneTitle() { Dispose(); }

void BoneTitle::ApplyFormatAlignment(TextField& field) const {
  // Any value other than "left" and "right", the empty string included, centres the text.
  if (format.align == "left")
    field.SetHAlign(HAlign::Left);
  else if (format.align == "right")
    field.SetHAlign(HAlign::Right);
  else
    field.SetHAlign(HAlign::Center);
}

void BoneTitle::AlignmentSetUp(TextField& field) {
  // Binding the last word twice is harmless: after the first pass the second-last code point is
  // U+00A0, no longer a plain space.
  field.SetText(NoBreakLastWord(field.Text()));
  field.SetAutoScale(true);
  ApplyFormatAlignment(field);
  field.SetVAlign(verticalAlign);
  // Once the bone is gone the field keeps the rotation it has; a hard copy made after that starts
  // unrotated.
  if (auto b = bone.lock()) field.rotation = b->global.rotation;
  field.touchable = false;
  field.batchable = true;
}

// --- properties ---

bool BoneTitle::Visible() const { return textSprite && textSprite->visible; }

void BoneTitle::SetVisible(bool value) {
  if (textSprite) textSprite->visible = value;
}

void BoneTitle::SetVAlign(VAlign value) {
  verticalAlign = value;
  if (textField) textField->SetVAlign(value);
  if (fakeShadow) fakeShadow->SetVAlign(value);
}

void BoneTitle::SetFixLastLine(bool value) {
  if (value) ApplyLastLineRule();
}

// --- text ---

std::string BoneTitle::ConvertText(const std::string& value) {
  std::string out;
  out.reserve(value.size());
  for (std::size_t i = 0; i < value.size(); ++i) {
    // The length test keeps a single backslash at the very end as it is, without reading past the
    // text.
    if (value[i] == '\\' && i + 1 < value.size() && value[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += value[i];
    }
  }
  return out;
}

std::string BoneTitle::NoBreakLastWord(const std::string& value) {
  const auto starts = CodePointStarts(value);
  // Two code points or fewer leave no word in front to bind to, so " 5" stays unchanged.
  if (starts.size() <= 2) return value;
  // Working on code points lets a last character of several bytes count as one. "Level 5" has its
  // second-last code point at offset 5, a space, and becomes "Level", U+00A0, "5".
  const std::size_t secondLast = starts[starts.size() - 2];
  if (value[secondLast] != ' ') return value;
  return value.substr(0, secondLast) + NO_BREAK_SPACE + value.substr(secondLast + 1);
}

// Moves the break in front of a last line that is one short word, so that it holds two words.
// It always reads the centred layout of the box, whatever the title's own alignment.
void BoneTitle::ApplyLastLineRule() {
  if (!fixLastLine || !textField || disposed) return;
  auto font = BitmapFontRegistry::Get(format.font);
  if (!font) return;
  const std::string shown = textField->Text();
  // From here the path must reach RechargePool below, so an added early return would have to
  // recharge the pool as well.
  auto glyphs = font->ArrangeChars(std::trunc(boneRect.width), std::trunc(boneRect.height), shown, format.size,
                                   HAlign::Center, VAlign::Center, true, true, textField->Leading());
  auto bottom = [](const platform::display::CharLocation* c) { return c->y + c->height * c->scale; };
  std::optional<std::string> moved;
  // Glyphs whose bottoms differ by no more than 2 count as one line; a text on a single line has
  // no break to move.
  if (glyphs.size() >= 2 && std::abs(bottom(glyphs.front()) - bottom(glyphs.back())) > 2) {
    const double lastBottom = bottom(glyphs.back());
    int glyphCount = 0;
    int wordCount = 1;
    std::size_t current = glyphs.size() - 1;
    // Walks back from the last glyph until it leaves the last line or passes a threshold. A gap
    // wider than 2 between neighbours counts as a new word.
    while (current > 0 && std::abs(bottom(glyphs[current]) - lastBottom) < 2 && wordCount <= MinWordLastLine &&
           glyphCount < MinCharLastLine) {
      const auto* after = glyphs[current];
      --current;
      const auto* before = glyphs[current];
      if (after->x - (before->x + before->width * before->scale) > 2) ++wordCount;
      ++glyphCount;
    }
    // With the defaults 2 and 5, a lone "now" counts 3 glyphs and 1 word and qualifies, while a
    // lone word of five glyphs stays where it is.
    if (glyphCount < MinCharLastLine && wordCount < MinWordLastLine) {
      // Finds the later of the last space and the last newline. npos is the largest value, so it
      // has to be sorted out before std::max. U+00A0 is no separator, so bound words move
      // together.
      auto lastSeparator = [&shown](std::size_t end) {
        const auto space = shown.rfind(' ', end);
        const auto newline = shown.rfind('\n', end);
        if (space == std::string::npos) return newline;
        if (newline == std::string::npos) return space;
        return std::max(space, newline);
      };
      const auto last = lastSeparator(std::string::npos);
      // With no separator before the one in front of the last word there is no break to move.
      if (last != std::string::npos && last > 0) {
        // In "Win coins right now" the separators are at 3, 9 and 15: last is 15 and earlier is 9,
        // so the text becomes "Win coins", a break, "right now".
        const auto earlier = lastSeparator(last - 1);
        if (earlier != std::string::npos) {
          std::string changed = shown;
          changed[earlier] = '\n';
          moved = std::move(changed);
        }
      }
    }
  }
  // The glyph pointers are not used past this point, so the measuring has to be finished before
  // the pool is recharged.
  font->RechargePool();
  // The last argument switches the rule off for this call; otherwise it would call itself again on
  // its own result.
  if (moved) UpdateText(*moved, false, true);
}

void BoneTitle::UpdateText(const std::string& value, bool updateShadowDistance, bool forceNoFixLastLine) {
  if (disposed || !textField) return;
  text = ConvertText(value);
  textField->SetText(NoBreakLastWord(text));
  if (!forceNoFixLastLine) ApplyLastLineRule();
  // The copy takes the field's text after the rules have run, so both break their lines at the
  // same places.
  if (fakeShadow) fakeShadow->SetText(textField->Text());
  if (const auto& filter = textField->Filter()) filter->Cache();
  if (shadow) {
    if (updateShadowDistance)
      UpdateShadowOnSize();
    else
      shadow->Cache();
  }
  // The mask is a picture of the old glyphs, so the gradient is built anew from the remembered
  // colours.
  if (gradientMask) AddGradient(gradientTop, gradientBottom);
  // Render takes the field out of the sprite but keeps it alive, so a different parent here means
  // that the text is baked.
  if (textField->Parent() != textSprite.get()) {
    // The baked picture shows the old text: the live field takes its place again.
    DetachAndDispose(bakedImage);
    DisposeAndReset(bakedTexture);
    textSprite->AddChild(textField);
    if (fakeShadow && fakeShadow->Parent() != textSprite.get()) textSprite->AddChildAt(fakeShadow, 0);
  }
}

void BoneTitle::Place() {
  if (disposed || !textSprite) return;
  auto container = extraContainer.lock();
  auto owner = armature.lock();
  // Without a living extra container and armature the box coordinates are used directly as the
  // sprite's position.
  if (!hasExtraContainer || !container || !owner) {
    textSprite->x = boneRect.x;
    textSprite->y = boneRect.y;
    return;
  }
  const auto& space = *owner->Display();
  const Point topLeft = container->GlobalToLocal(space.LocalToGlobal({boneRect.x, boneRect.y}));
  const Point bottomRight =
      container->GlobalToLocal(space.LocalToGlobal({boneRect.x + boneRect.width, boneRect.y + boneRect.height}));
  textSprite->x = topLeft.x;
  textSprite->y = topLeft.y;
  if (textField && boneRect.width > 0) {
    // One factor from the widths serves both axes, so the glyphs keep their proportions: a box 100
    // wide that spans 50 in the container gives 0.5.
    const double scale = (bottomRight.x - topLeft.x) / boneRect.width;
    textField->scaleX = textField->scaleY = scale;
  }
}

void BoneTitle::Move(double dx, double dy) {
  if (textField) {
    textField->x += dx;
    textField->y += dy;
  }
  boneRect.x += dx;
  boneRect.y += dy;
}

void BoneTitle::SetTextFormat(const TextFormat& value) {
  // The format is stored even without a field, since the last-line rule and a later hard copy read
  // font and size from it.
  format.font = value.font;
  format.size = value.size;
  format.color = value.color;
  if (!textField) return;
  textField->SetFontName(value.font);
  textField->SetFontSize(value.size);
  textField->SetColor(value.color);
}

void BoneTitle::Resize(double, double) {}

// --- effects ---

double BoneTitle::ContentScale() {
  auto* host = platform::display::StageView::getInstance();
  const double scale = host ? host->ContentScaleFactor() : 1;
  // The result is always above zero, because AddShadow divides by it.
  return scale > 0 ? scale : 1;
}

void BoneTitle::AddShadow(double distance, double angle, std::uint32_t color, double alpha, double blur,
                          double resolution) {
  if (disposed) return;
  // Kept so that UpdateShadowOnSize can build the same shadow again with the content scale of that
  // moment.
  shadowParams = ShadowParams{distance, angle, color, alpha, blur, resolution};
  const double scale = ContentScale();
  if (shadow) shadow->Dispose();
  // Distance shrinks and blur grows with the content scale: distance 2 and blur 1 become 4 and 1
  // at scale 1, and 2 and 2 at scale 2.
  shadow = platform::display::BlurFilter::CreateDropShadow(distance / scale * 2, angle, color, alpha, blur * scale,
                                                           resolution);
  textSprite->SetFilter(shadow);
  shadow->Cache();
}

void BoneTitle::UpdateShadowOnSize() {
  if (!shadowParams) return;
  const ShadowParams p = *shadowParams;
  AddShadow(p.distance, p.angle, p.color, p.alpha, p.blur, p.resolution);
}

void BoneTitle::AddStroke(double size, double resolution, std::uint32_t color) {
  if (disposed || !textField) return;
  if (stroke) stroke->Dispose();
  const double s = size * ContentScale();
  // Distance 0 keeps the shadow right behind the glyphs, so it shows as an outline on all sides.
  // Size 10 at scale 1 passes alpha 150 and blur 10.
  stroke = platform::display::BlurFilter::CreateDropShadow(0, 0, color, s * 15, s, resolution);
  textField->SetFilter(stroke);
  stroke->Cache();
}

void BoneTitle::AddFakeShadow(double xOffset, double yOffset, std::uint32_t shadowColor, double alpha) {
  if (disposed || !textField) return;
  if (fakeShadow) {
    fakeShadow->RemoveFromParent();
    fakeShadow->Dispose();
  }
  fakeShadow = std::make_shared<TextField>(boneRect.width, boneRect.height, textField->Text(), format.font, format.size,
                                           shadowColor);
  // Index 0 puts the copy behind the live field, which would otherwise be covered by it.
  textSprite->AddChildAt(fakeShadow, 0);
  fakeShadow->x = xOffset;
  fakeShadow->y = yOffset;
  AlignmentSetUp(*fakeShadow);
  fakeShadow->alpha = alpha;
}

void BoneTitle::AddGradient(std::uint32_t topColor, std::uint32_t bottomColor) {
  if (disposed || !textField) return;
  gradientTop = topColor;
  gradientBottom = bottomColor;
  // The colours are stored before this point, and the old parts are released before the new ones
  // take over the same members.
  RemoveGradient();
  const Rectangle bounds = textField->TextBounds();
  // A text without visible extent ends here with no gradient, the earlier one being already
  // removed.
  if (bounds.width <= 0 || bounds.height <= 0) return;
  gradientQuad = std::make_shared<platform::display::Quad>(bounds.width, bounds.height);
  gradientQuad->SetVertexColor(0, topColor);
  gradientQuad->SetVertexColor(1, topColor);
  gradientQuad->SetVertexColor(2, bottomColor);
  gradientQuad->SetVertexColor(3, bottomColor);
  gradientTexture = std::make_unique<platform::display::RenderTexture>(bounds.width, bounds.height);
  Matrix shift;
  // Moves the glyphs to the texture's origin: bounds starting at (12, 5) are drawn shifted by
  // (-12, -5).
  shift.tx = -bounds.x;
  shift.ty = -bounds.y;
  // The mask is the glyphs themselves, without the stroke around them.
  auto filter = textField->Filter();
  // The local pointer keeps the stroke filter alive while it is off the field, and it goes back
  // right after the draw.
  textField->SetFilter(nullptr);
  gradientTexture->Draw(*textField, &shift, 1, true);
  textField->SetFilter(std::move(filter));
  gradientImage = std::make_shared<platform::display::Image>(gradientTexture->GetTexture());
  gradientMask = std::make_shared<platform::display::Sprite>();
  gradientMask->touchable = false;
  gradientMask->AddChild(gradientQuad);
  gradientMask->SetMask(gradientImage);
  // The bounds are in the field's unscaled space, so they are scaled before being added: an offset
  // of 12 at scale 0.5 moves the mask by 6.
  gradientMask->x = textField->x + bounds.x * textField->scaleX;
  gradientMask->y = textField->y + bounds.y * textField->scaleY;
  gradientMask->scaleX = textField->scaleX;
  gradientMask->scaleY = textField->scaleY;
  textSprite->AddChild(gradientMask);
}

void BoneTitle::RemoveGradient() {
  if (gradientMask) {
    gradientMask->RemoveFromParent();
    // The mask image has its own release below, so it is unhooked before the container is
    // disposed.
    gradientMask->SetMask(nullptr);
    gradientMask->Dispose();
    gradientMask.reset();
  }
  DisposeAndReset(gradientQuad);
  DisposeAndReset(gradientImage);
  DisposeAndReset(gradientTexture);
}

void BoneTitle::CacheEffet() {
  if (shadow) shadow->Cache();
  if (stroke) stroke->Cache();
}

void BoneTitle::RemoveEffect() {
  // The filters come off the sprite and the field before they are disposed, so neither is left
  // drawing with a released one.
  if (textSprite) textSprite->SetFilter(nullptr);
  RemoveGradient();
  if (textField) textField->SetFilter(nullptr);
  DisposeAndReset(stroke);
  DisposeAndReset(shadow);
}

// --- animations ---

void BoneTitle::StopAnimations() {
  if (auto* juggler = platform::tween::Juggler::getInstance()) {
    if (numberTween) juggler->Remove(numberTween.get());
    if (colorTween) juggler->Remove(colorTween.get());
  }
  numberTween.reset();
  colorTween.reset();
}

void BoneTitle::SetNumber(double number, double speed) {
  if (disposed || !textField) return;
  std::string shown = textField->Text();
  const auto percentAt = shown.find('%');
  const bool percent = percentAt != std::string::npos;
  // The sign is cut out before parsing and appended again on each update, so "45%" starts at 45
  // and keeps its sign.
  if (percent) shown.erase(percentAt, 1);
  char* end = nullptr;
  const double start = std::strtod(shown.c_str(), &end);
  // Text that does not begin with a number, or begins with a non-finite one, counts from 0.
  transitNumber = (end == shown.c_str() || !std::isfinite(start)) ? 0 : start;
  auto show = [this, percent] {
    if (textField) textField->SetText(NumberText(transitNumber) + (percent ? "%" : ""));
  };
  auto* juggler = platform::tween::Juggler::getInstance();
  if (numberTween && juggler) juggler->Remove(numberTween.get());
  numberTween.reset();
  if (!juggler || speed <= 0) {
    transitNumber = number;
    show();
    return;
  }
  // The count is linear and rounded for display: from 45 to 60 in 2 seconds, the value after 1
  // second is 52.5 and shows as 53.
  numberTween = std::make_shared<platform::tween::Tween>(speed, platform::tween::Ease::Linear);
  numberTween->Animate(
      "transitNumber", number,
      platform::tween::PropertyAccessor{[this] { return transitNumber; }, [this](double v) { transitNumber = v; }});
  // The callbacks capture this, so the tween is tied to the title's lifetime, which Dispose ends.
  numberTween->SetOwner(life);
  numberTween->onUpdate = show;
  juggler->Add(numberTween);
}

void BoneTitle::ChangeColor(std::uint32_t newColor, double speed) {
  if (disposed || !textField) return;
  auto* juggler = platform::tween::Juggler::getInstance();
  if (colorTween && juggler) juggler->Remove(colorTween.get());
  colorTween.reset();
  if (!juggler || speed <= 0) {
    textField->SetColor(newColor);
    return;
  }
  const std::uint32_t from = textField->Color();
  // The ratio lives on the heap because the tween's callbacks still use it after this method has
  // returned.
  auto ratio = std::make_shared<double>(0);
  colorTween = std::make_shared<platform::tween::Tween>(speed, platform::tween::Ease::Linear);
  colorTween->Animate("ratio", 1,
                      platform::tween::PropertyAccessor{[ratio] { return *ratio; }, [ratio](double v) { *ratio = v; }});
  colorTween->SetOwner(life);
  colorTween->onUpdate = [this, ratio, from, newColor] {
    if (textField) textField->SetColor(Utils::InterpolateColorsCompact(from, newColor, *ratio));
  };
  juggler->Add(colorTween);
}

// --- baking and dispose ---

void BoneTitle::Render(double padding) {
  if (disposed || !textField) return;
  DetachAndDispose(bakedImage);
  DisposeAndReset(bakedTexture);
  auto* host = platform::display::StageView::getInstance();
  if (!host || !host->GetPainter()) {
    platform::core::Trace("utils: BoneTitle cannot bake a text without a painter");
    return;
  }
  // The sprite is drawn in its own space, so the image replaces its content where it stood.
  const Rectangle bounds = textSprite->GetBounds(textSprite.get());
  // Padding is added on each side to leave room for effects beyond the bounds: 100 by 30 with
  // padding 10 gives a texture of 120 by 50.
  bakedTexture =
      std::make_unique<platform::display::RenderTexture>(bounds.width + 2 * padding, bounds.height + 2 * padding);
  Matrix shift;
  shift.tx = padding - bounds.x;
  shift.ty = padding - bounds.y;
  bakedTexture->Draw(*textSprite, &shift, 1, true);
  bakedImage = std::make_shared<platform::display::Image>(bakedTexture->GetTexture());
  // Undoes the shift used for drawing: with bounds.x 5 and padding 10 the content is drawn 5 to
  // the right and the image stands at -5, so the text keeps its place.
  bakedImage->x = bounds.x - padding;
  bakedImage->y = bounds.y - padding;
  bakedImage->touchable = false;
  textSprite->AddChild(bakedImage);
  RemoveGradient();
  textField->RemoveFromParent();
  if (fakeShadow) fakeShadow->RemoveFromParent();
  // The effects are already in the picture; a shadow filter left on the sprite would be applied to
  // the baked image a second time.
  RemoveEffect();
}

void BoneTitle::Dispose() {
  if (disposed) return;
  // Set before anything is released, so a call that comes back in during the teardown returns at
  // once.
  disposed = true;
  StopAnimations();
  if (textSprite) {
    textSprite->SetFilter(nullptr);
    textSprite->RemoveFromParent();
  }
  RemoveGradient();
  if (textField) textField->SetFilter(nullptr);
  // Field and copy leave the sprite before it is disposed further down, so each is released once,
  // through its own pointer.
  DetachAndDispose(textField);
  DetachAndDispose(fakeShadow);
  DisposeAndReset(bakedImage);
  DisposeAndReset(bakedTexture);
  DisposeAndReset(stroke);
  DisposeAndReset(shadow);
  DisposeAndReset(textSprite);
  life.End();
  bone.reset();
  armature.reset();
  extraContainer.reset();
}

}  // namespace vodurozarorezi::utils
