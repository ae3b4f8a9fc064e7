// Bone-fitted text: the box of a bone, fitting, the no-break and last-line rules, the effects,
// placing into another container and disposal.
#include <gtest/gtest.h>

#include "ToolkitFixtures.h"
#include "harness/Harness.h"
#include "platform/app/JugglerHookup.h"
#include "platform/display/BitmapFontRegistry.h"
#include "vodurozarorezi/utils/BoneTitle.h"

namespace vodurozarorezi::utils {
namespace {

using platform::display::BitmapFontRegistry;
using platform::display::HAlign;
using platform::display::Rectangle;
using platform::display::VAlign;

// Titles look their font up by name in a registry shared by the whole process, so it is filled
// before and emptied after each test. Tests that need a bone take a freshly built armature; the
// others give a plain rectangle.
class BoneTitleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BitmapFontRegistry::Register(toolkit_test::FixedFont("Fixed"));
    factory = toolkit_test::TitleFactory();
  }
  void TearDown() override { BitmapFontRegistry::Clear(); }

  // The pose is updated before the armature is handed out, because a title reads its box from the
  // bone's position when it is constructed.
  std::shared_ptr<platform::skeleton::Armature> Light() {
    auto a = factory->BuildLightArmature("Test/Title");
    a->UpdatePose();
    return a;
  }
  std::shared_ptr<platform::skeleton::Armature> Full() {
    auto a = factory->BuildArmature("Test/Title");
    a->UpdatePose();
    return a;
  }
  static TextFormat Format(double size = 10, std::string align = {}) { return {"Fixed", size, 0x123456, align}; }
  // A title without a bone, in a box 100 high at the origin. The last constructor argument
  // switches the last-line rule, so a test can compare the same text with and without it.
  static std::unique_ptr<BoneTitle> OnRect(const std::string& text, double width, bool fix, double size = 10) {
    return std::make_unique<BoneTitle>(nullptr, text, Format(size), false, Rectangle{0, 0, width, 100}, nullptr, true,
                                       fix);
  }

  std::shared_ptr<platform::skeleton::SkeletonFactory> factory;
};

TEST_F(BoneTitleTest, TakesTheBoneBoxAndSitsRightAboveTheBoneDisplay) {
  auto armature = Light();
  auto bone = armature->GetBone("Text");
  // Taken before the title exists, as the placeholder the title's place in the child order is
  // measured against.
  const auto boneDisplay = bone->Display();
  BoneTitle title(bone, "Hello", Format(200, "left"));
  EXPECT_EQ(title.BoneRect(), (Rectangle{20, 30, 80, 32}));
  const auto& children = armature->Display();
  EXPECT_EQ(children->GetChildIndex(title.TextSprite().get()), children->GetChildIndex(boneDisplay.get()) + 1);
  // The sprite carries the position of the box and the field inside it carries the size.
  EXPECT_EQ(title.TextSprite()->x, 20);
  EXPECT_EQ(title.TextSprite()->y, 30);
  EXPECT_EQ(title.Text()->Width(), 80);
  EXPECT_EQ(title.Text()->Height(), 32);
  EXPECT_EQ(title.Text()->GetHAlign(), HAlign::Left);
  EXPECT_EQ(title.Text()->Color(), 0x123456u);
  EXPECT_FALSE(title.Text()->touchable);
  EXPECT_TRUE(title.Text()->AutoScale());
  EXPECT_FALSE(bone->visible) << "the placeholder of a light armature is hidden";
}

TEST_F(BoneTitleTest, ABoxStartsAtThePlaceholderPicturesTopLeftCorner) {
  auto armature = Light();
  BoneTitle title(armature->GetBone("Centered"), "Hi", Format());
  // A box of 32 by 32 starting at 34, 44 has its middle at 50, 60, so its corner lies half a side
  // up and to the left of that point.
  EXPECT_EQ(title.BoneRect(), (Rectangle{34, 44, 32, 32}));
}

TEST_F(BoneTitleTest, ShrinksFromTheFormatSizeUntilTheTextFitsItsBox) {
  auto armature = Light();
  BoneTitle title(armature->GetBone("Text"), "Hello world", Format(200));
  const double chosen = title.Text()->ChosenSize();
  EXPECT_LT(chosen, 200);
  EXPECT_GT(chosen, 3);
  const Rectangle bounds = title.Text()->TextBounds();
  // The small tolerance absorbs rounding in the scaled glyph positions.
  EXPECT_GE(bounds.x, -0.01);
  EXPECT_GE(bounds.y, -0.01);
  EXPECT_LE(bounds.Right(), 80.01);
  EXPECT_LE(bounds.Bottom(), 32.01);
  EXPECT_GT(bounds.width, 40) << "it takes the largest size that fits, not a tiny one";
}

TEST_F(BoneTitleTest, AFullArmatureLosesItsPlaceholderBoneUnlessAskedToKeepIt) {
  auto full = Full();
  BoneTitle removed(full->GetBone("Text"), "A", Format());
  EXPECT_EQ(full->GetBone("Text"), nullptr);
  auto other = Full();
  // The last argument given here keeps the bone. Unlike the placeholder of a light armature, a
  // kept bone also stays visible.
  BoneTitle kept(other->GetBone("Text"), "A", Format(), false, std::nullopt, nullptr, false);
  ASSERT_NE(other->GetBone("Text"), nullptr);
  EXPECT_TRUE(other->GetBone("Text")->visible);
}

// A no-break space replaces the last space only when one letter follows it and a word stands
// before it, so " b" is unchanged. Letters are counted as characters, not bytes: the two bytes of
// an accented letter are one. A typed backslash and n become a real line break.
TEST_F(BoneTitleTest, ConvertsTypedLineBreaksAndBindsAOneLetterLastWord) {
  // The expected texts are split into two literals where the next letter is a hexadecimal digit;
  // otherwise "\xA0b" would be read as one escape.
  struct Case {
    const char* in;
    const char* shown;
  } cases[] = {
      {"a b",
       "a\xC2\xA0"
       "b"},
      {"ab", "ab"},
      {" b", " b"},
      {"Go to a",
       "Go to\xC2\xA0"
       "a"},
      {"one\\ntwo", "one\ntwo"},
      {"one\ntwo", "one\ntwo"},
      {"caf\xC3\xA9 x", "caf\xC3\xA9\xC2\xA0x"},
      {"\xC3\xA9 x", "\xC3\xA9\xC2\xA0x"},
      {"", ""},
  };
  for (const auto& c : cases) {
    auto title = OnRect(c.in, 200, false);
    EXPECT_EQ(title->Text()->Text(), c.shown) << c.in;
  }
}

TEST_F(BoneTitleTest, ALineBreakShowsTwoLines) {
  for (const char* text : {"one\\ntwo", "one\ntwo"}) {
    auto title = OnRect(text, 200, false);
    const auto& glyphs = title->Text()->Glyphs();
    // Three letters on each line make six glyphs; the break itself produces none.
    ASSERT_EQ(glyphs.size(), 6u) << text;
    // The last glyph must sit more than the font size of 10 below the first, which only a second
    // line can give.
    EXPECT_GT(glyphs.back().y, glyphs.front().y + 10) << text;
  }
}

// The box is 50 wide at size 10: seven letters fit a line.
TEST_F(BoneTitleTest, LastLineRuleMovesTheBreakOnlyBeforeAShortLoneWord) {
  // In the first case the lines "aaaa", "bbbb cc" and "dddd" leave a lone short word at the end,
  // so the space before "cc" becomes a break and the lines read "aaaa", "bbbb" and "cc dddd". In
  // the last case the typed break before "dddd" stays, and the space before "cc" is the separator
  // that is replaced.
  struct Case {
    const char* in;
    const char* out;
    const char* why;
  } cases[] = {
      {"aaaa bbbb cc dddd", "aaaa bbbb\ncc dddd", "a last line of one four-letter word takes the word before it"},
      {"aaaa bbbb cc ddddd", "aaaa bbbb cc ddddd", "a five-letter last word stands alone"},
      {"aaaaaa bb cc", "aaaaaa bb cc", "a last line of two short words stays"},
      {"ab cd", "ab cd", "one line stays"},
      {"aaaaaa bbbb", "aaaaaa bbbb", "no separator before the break: nothing to move, no break in front"},
      {"aaaa\nbbbb cc\ndddd", "aaaa\nbbbb\ncc\ndddd", "line breaks count as separators"},
  };
  for (const auto& c : cases) {
    auto title = OnRect(c.in, 50, true);
    EXPECT_EQ(title->Text()->Text(), c.out) << c.why;
    auto off = OnRect(c.in, 50, false);
    EXPECT_EQ(off->Text()->Text(), c.in) << "the rule is off by default: " << c.why;
  }
  EXPECT_EQ(BitmapFontRegistry::Get("Fixed")->PoolSize() > 0, true);
}

TEST_F(BoneTitleTest, LastLineRuleRunsOnUpdateUnlessForcedOff) {
  // Starts with a text too short for the rule, so the break seen later comes from UpdateText and
  // not from construction.
  auto title = OnRect("x", 50, true);
  title->UpdateText("aaaa bbbb cc dddd");
  EXPECT_EQ(title->Text()->Text(), "aaaa bbbb\ncc dddd");
  // The last argument suppresses the rule for this update only. SetFixLastLine then applies it to
  // the text already shown, without a new update.
  title->UpdateText("aaaa bbbb cc dddd", false, true);
  EXPECT_EQ(title->Text()->Text(), "aaaa bbbb cc dddd");
  title->SetFixLastLine(true);
  EXPECT_EQ(title->Text()->Text(), "aaaa bbbb\ncc dddd");

  // The flag given at construction decides whether the rule is available at all; the setter cannot
  // add it later.
  auto without = OnRect("aaaa bbbb cc dddd", 50, false);
  without->SetFixLastLine(true);
  EXPECT_EQ(without->Text()->Text(), "aaaa bbbb cc dddd") << "only a title made with the rule applies it";
}

TEST_F(BoneTitleTest, TheRuleHandsItsLayoutBack) {
  auto font = BitmapFontRegistry::Get("Fixed");
  // Each title is destroyed at the end of its turn, so the next one can reuse pooled layouts. If
  // twenty titles left two layouts each, the pool would hold forty, well past the bound checked
  // below.
  for (int i = 0; i < 20; ++i) OnRect("aaaa bbbb cc ddddd", 50, true);
  font->ArrangeChars(50, 100, "x");
  EXPECT_LE(font->PoolSize(), 20u) << "layouts of the rule do not pile up in the pool";
}

TEST_F(BoneTitleTest, VerticalAlignmentReachesTheFieldAndTheCopy) {
  auto title = OnRect("abc", 100, false);
  // The copy is made before the alignment changes, so the new value has to be passed on to a copy
  // that already exists.
  title->AddFakeShadow();
  title->SetVAlign(VAlign::Top);
  EXPECT_EQ(title->Text()->GetVAlign(), VAlign::Top);
  EXPECT_EQ(title->FakeShadow()->GetVAlign(), VAlign::Top);
  EXPECT_EQ(title->vAlign(), VAlign::Top);
}

TEST_F(BoneTitleTest, EffectsTakeTheirParameters) {
  auto armature = Light();
  BoneTitle title(armature->GetBone("Text"), "Shadow", Format(), true);
  ASSERT_NE(title.Shadow(), nullptr);
  EXPECT_EQ(title.TextSprite()->Filter(), title.Shadow());
  EXPECT_DOUBLE_EQ(title.Shadow()->alpha, 0.9) << "the construction shadow, not the AddShadow defaults";
  EXPECT_DOUBLE_EQ(title.Shadow()->blurX, 0);
  // The angle 0.785 is 45 degrees in radians, rounded; its cosine of about 0.707 times 4 gives an
  // offset of about 2.83.
  EXPECT_NEAR(title.Shadow()->offsetX, std::cos(0.785) * 4, 1e-9) << "distance / content scale x 2";
  EXPECT_TRUE(title.Shadow()->IsCached());

  title.AddShadow();
  EXPECT_DOUBLE_EQ(title.Shadow()->alpha, 0.5);
  EXPECT_DOUBLE_EQ(title.Shadow()->blurX, 1);

  title.AddStroke(2, 1, 0x00FF00);
  ASSERT_NE(title.Stroke(), nullptr);
  // The stroke is a filter on the text field and the shadow a filter on the sprite around it. Each
  // object holds one filter, so on a single object the second effect would push out the first.
  EXPECT_EQ(title.Text()->Filter(), title.Stroke());
  EXPECT_DOUBLE_EQ(title.Stroke()->alpha, 30);
  EXPECT_DOUBLE_EQ(title.Stroke()->blurX, 2);
  EXPECT_EQ(title.Stroke()->color, 0x00FF00u);
  EXPECT_DOUBLE_EQ(title.Stroke()->offsetX, 0);
  EXPECT_EQ(title.TextSprite()->Filter(), title.Shadow()) << "shadow and stroke at once";

  title.AddFakeShadow(3, 4, 0xFAE900, 0.5);
  // Read only up to the next AddFakeShadow, which replaces this copy; after that the title is
  // asked again.
  const auto& copy = title.FakeShadow();
  ASSERT_NE(copy, nullptr);
  // Index 0 draws the copy beneath the real text.
  EXPECT_EQ(title.TextSprite()->GetChildIndex(copy.get()), 0);
  EXPECT_EQ(copy->x, 3);
  EXPECT_EQ(copy->y, 4);
  EXPECT_EQ(copy->Color(), 0xFAE900u);
  EXPECT_EQ(copy->alpha, 0.5);
  EXPECT_EQ(copy->Text(), "Shadow");
  title.AddFakeShadow();
  EXPECT_EQ(title.TextSprite()->NumChildren(), 2) << "a second copy replaces the first";
  title.UpdateText("New");
  EXPECT_EQ(title.FakeShadow()->Text(), "New");

  // One call takes both filters away, from the sprite as well as from the field.
  title.RemoveEffect();
  EXPECT_EQ(title.Shadow(), nullptr);
  EXPECT_EQ(title.Stroke(), nullptr);
  EXPECT_EQ(title.TextSprite()->Filter(), nullptr);
  EXPECT_EQ(title.Text()->Filter(), nullptr);
}

TEST_F(BoneTitleTest, GradientCoversTheGlyphsAndFollowsTheText) {
  auto title = OnRect("abc", 100, false);
  title->AddGradient(0xFF0000, 0x0000FF);
  ASSERT_NE(title->GradientQuad(), nullptr);
  // The quad is measured against the glyphs, not the field, which is 100 wide; otherwise a short
  // text would show only a part of the colour range.
  const Rectangle bounds = title->Text()->TextBounds();
  EXPECT_EQ(title->GradientQuad()->QuadWidth(), bounds.width);
  EXPECT_EQ(title->GradientQuad()->QuadHeight(), bounds.height);
  // Corners 0 and 1 take the first colour and corners 2 and 3 the second, so the colour changes
  // from one pair to the other.
  EXPECT_EQ(title->GradientQuad()->VertexColor(0), 0xFF0000u);
  EXPECT_EQ(title->GradientQuad()->VertexColor(1), 0xFF0000u);
  EXPECT_EQ(title->GradientQuad()->VertexColor(2), 0x0000FFu);
  EXPECT_EQ(title->GradientQuad()->VertexColor(3), 0x0000FFu);
  EXPECT_EQ(title->GradientContainer()->x, bounds.x);
  EXPECT_NE(title->GradientContainer()->Mask(), nullptr);
  // A longer text has wider glyph bounds, so the quad has to be measured again on each update.
  title->UpdateText("abcdef");
  EXPECT_EQ(title->GradientQuad()->QuadWidth(), title->Text()->TextBounds().width);
  title->RemoveGradient();
  EXPECT_EQ(title->GradientContainer(), nullptr);
  EXPECT_EQ(title->TextSprite()->NumChildren(), 1);

  auto empty = OnRect("", 100, false);
  // With no glyphs there are no bounds to cover, and the request is not remembered for a later
  // text.
  empty->AddGradient();
  EXPECT_EQ(empty->GradientContainer(), nullptr) << "no glyphs, no gradient";
  empty->UpdateText("abc");
  EXPECT_EQ(empty->GradientContainer(), nullptr) << "only a new AddGradient makes it";
}

TEST_F(BoneTitleTest, PlaceCarriesTheBoxIntoTheExtraContainer) {
  auto root = std::make_shared<platform::display::Sprite>();
  auto armature = Light();
  armature->Display()->x = 100;
  armature->Display()->y = 50;
  armature->Display()->scaleX = armature->Display()->scaleY = 2;
  auto layer = std::make_shared<platform::display::Sprite>();
  layer->x = 10;
  root->AddChild(armature->Display());
  root->AddChild(layer);
  BoneTitle title(armature->GetBone("Text"), "Hi", Format(), false, std::nullopt, layer);
  EXPECT_EQ(title.TextSprite()->Parent(), layer.get());
  // The box corner 20, 30 goes through the armature's scale and offset and then into the layer:
  // 100 + 2 * 20 - 10 is 130 across, and 50 + 2 * 30 is 110 down. The armature's scale of 2 ends
  // up on the text field.
  EXPECT_EQ(title.TextSprite()->x, 100 + 2 * 20 - 10);
  EXPECT_EQ(title.TextSprite()->y, 50 + 2 * 30);
  EXPECT_EQ(title.Text()->scaleX, 2);
  EXPECT_EQ(title.Text()->scaleY, 2);
  armature->Display()->x = 0;
  // Place works from the armature's present position, so after the move to 0 the result is 0 + 40
  // - 10, which is 30.
  title.Place();
  EXPECT_EQ(title.TextSprite()->x, 2 * 20 - 10);
}

TEST_F(BoneTitleTest, ARectangleAloneGoesNowhereAndNothingShowsWithNeither) {
  auto layer = std::make_shared<platform::display::Sprite>();
  // The rectangle gives the box and position, but the text sprite is left without a parent.
  BoneTitle onRect(nullptr, "Hi", Format(), false, Rectangle{5, 6, 50, 20}, layer);
  EXPECT_EQ(onRect.TextSprite()->Parent(), nullptr);
  EXPECT_EQ(layer->NumChildren(), 0) << "the extra container is taken only with a bone";
  EXPECT_EQ(onRect.TextSprite()->x, 5);
  // With neither a bone nor a rectangle there is no box, so no text field is made. The calls that
  // follow must cope with its absence.
  BoneTitle nothing(nullptr, "Hi", Format());
  EXPECT_EQ(nothing.Text(), nullptr);
  EXPECT_EQ(nothing.TextSprite()->NumChildren(), 0);
  nothing.UpdateText("x");
  nothing.AddGradient();
  nothing.AddShadow();
}

TEST_F(BoneTitleTest, DisposeLeavesNoChildrenAnywhere) {
  auto armature = Light();
  // Counted with the placeholder's display in place, so that any leftover of the title shows up as
  // a difference.
  const int before = armature->Display()->NumChildren();
  auto layer = std::make_shared<platform::display::Sprite>();
  {
    BoneTitle inArmature(armature->GetBone("Text"), "abc", Format(), true);
    inArmature.AddStroke();
    inArmature.AddFakeShadow();
    inArmature.AddGradient();
    // The effects live inside the title's own sprite, so the armature gains just one child however
    // many are added.
    EXPECT_EQ(armature->Display()->NumChildren(), before + 1);
    inArmature.Dispose();
    EXPECT_EQ(armature->Display()->NumChildren(), before);
    EXPECT_EQ(inArmature.Text(), nullptr);
    // After disposal each call must do nothing, and the destructor at the end of this block runs
    // on the disposed title too.
    inArmature.Dispose();
    inArmature.UpdateText("after");
    inArmature.Place();
  }
  auto other = Light();
  BoneTitle inLayer(other->GetBone("Text"), "abc", Format(), false, std::nullopt, layer);
  inLayer.Dispose();
  EXPECT_EQ(layer->NumChildren(), 0);
  EXPECT_FALSE(other->GetBone("Text")->visible) << "a hidden placeholder stays hidden";
}

TEST_F(BoneTitleTest, NumbersAndColoursAnimateOnTheFrameJuggler) {
  harness::Harness h;
  ASSERT_TRUE(h.Ready());
  // Declared before the titles, so it is destroyed after them and the frame juggler stays
  // connected while they are animated.
  platform::app::JugglerHookup hookup(h.App());
  auto title = OnRect("10%", 100, false);
  title->SetNumber(20, 1);
  // One frame of 500 ms is half of the one-second change from 10 to 20, so 15 is shown and the
  // percent sign is kept.
  h.Step(1, 500);
  EXPECT_EQ(title->Text()->Text(), "15%");
  // Three more frames of 250 ms pass the end of the second; the number must stop at its target and
  // not run beyond it.
  h.Step(3, 250);
  EXPECT_EQ(title->Text()->Text(), "20%");
  EXPECT_EQ(title->transitNumber, 20);

  title->ChangeColor(0xFFFFFF, 1);
  h.Step(1, 500);
  // Halfway the colour must have left its start without having reached its end.
  EXPECT_NE(title->Text()->Color(), 0x123456u);
  EXPECT_NE(title->Text()->Color(), 0xFFFFFFu);
  h.Step(3, 250);
  EXPECT_EQ(title->Text()->Color(), 0xFFFFFFu);

  title->SetNumber(100, 1);
  title->Dispose();
  h.Step(4, 500);  // a stopped animation touches nothing after disposal
  // Here the title is destroyed during the animation without a Dispose call, so the destructor has
  // to stop it; otherwise later frames would reach a title that is gone.
  auto gone = OnRect("0", 100, false);
  gone->SetNumber(5, 1);
  gone.reset();
  h.Step(4, 500);
}

}  // namespace
}  // namespace vodurozarorezi::utils
