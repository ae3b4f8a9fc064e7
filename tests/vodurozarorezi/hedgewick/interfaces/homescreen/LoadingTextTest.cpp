// The loading title of the cover: "Generic.Loading" in capitals with its effects, fitted into
// stage width / 1.2 by stage height / 6, released once.
#include <gtest/gtest.h>

#include "platform/codec/XmlDocument.h"
#include "tests/vodurozarorezi/hedgewick/interfaces/panels/base/GlobalArt.h"
#include "vodurozarorezi/hedgewick/interfaces/homescreen/LoadingText.h"
#include "vodurozarorezi/resources/Resources.h"

namespace vodurozarorezi::hedgewick::interfaces::homescreen {
namespace {

// Follows one LoadingText from building to release, with a string table of a single entry. SetUp
// runs the panel fixture's first and then installs the table in the shared Resources, from which
// the title takes its words; TearDown undoes the two in reverse. The test reads text, box and
// effects, then force closes the title and disposes it.
class LoadingTextTest : public panels_test::PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    auto lang =
        platform::codec::XmlDocument::Parse(R"(<lang><resource name="Generic.Loading">Загрузка...</resource></lang>)");
    ASSERT_TRUE(lang);
    resources::Resources::Init(std::make_shared<const platform::codec::XmlDocument>(lang.Value()));
  }
  void TearDown() override {
    resources::Resources::Init(nullptr);
    PanelTest::TearDown();
  }
};

TEST_F(LoadingTextTest, TheTitleInCapitalsWithItsEffectsInItsBox) {
  auto title = std::make_shared<LoadingText>(711, 400);
  ASSERT_NE(title->Title(), nullptr);
  const auto* text = title->Title()->Text().get();
  ASSERT_NE(text, nullptr);
  // The table holds the word with one capital only, so equality shows the lookup and the
  // upper-casing of Cyrillic letters together.
  EXPECT_EQ(text->Text(), "ЗАГРУЗКА...");
  EXPECT_DOUBLE_EQ(text->Width(), 711 / 1.2);
  EXPECT_DOUBLE_EQ(text->Height(), 400 / 6.0);
  EXPECT_EQ(text->FontName(), themes::HedgewickTheme::CloudTransitionTitleTextFormat.font);
  EXPECT_NE(title->Title()->GradientQuad(), nullptr);
  EXPECT_NE(title->Title()->Stroke(), nullptr);
  EXPECT_NE(title->Title()->Shadow(), nullptr);
  EXPECT_EQ(title->NumChildren(), 1) << "the title's sprite is its only child";
  // ForceClose by itself drops the title and its sprite, so the Dispose at the end runs on an
  // object that is already empty.
  title->ForceClose();
  EXPECT_EQ(title->Title(), nullptr);
  EXPECT_EQ(title->NumChildren(), 0);
  title->Dispose();
}

}  // namespace
}  // namespace vodurozarorezi::hedgewick::interfaces::homescreen
