// The overlay font covers printable ASCII and stands "?" for the rest.
#include <gtest/gtest.h>

#include "platform/display/BitmapFontRegistry.h"
#include "platform/services/local/OverlayFont.h"

using platform::services::local::OverlayFont;

// Checks that the overlay font can be registered again after the registry was emptied, and that
// text is reduced to characters the font can draw.
TEST(OverlayFont, RegistersAgainAfterTheRegistryIsCleared) {
  OverlayFont::Ensure();
  platform::display::BitmapFontRegistry::Clear();
  OverlayFont::Ensure();
  auto font = platform::display::BitmapFontRegistry::Get(OverlayFont::NAME);
  ASSERT_NE(font, nullptr);
  EXPECT_NE(font->GetChar('A'), nullptr);
  EXPECT_NE(font->GetChar('~'), nullptr);
  EXPECT_EQ(font->GetChar(0xE9), nullptr);
}

TEST(OverlayFont, PrintableReplacesWhatTheFontLacks) {
  // The c with cedilla takes two UTF-8 bytes yet becomes a single "?", so replacement goes by
  // character, not by byte. The literal is split because the hex escape would otherwise swallow
  // the following "a".
  EXPECT_EQ(OverlayFont::Printable("Fran\xC3\xA7"
                                   "ais"),
            "Fran?ais");
  // A tab is dropped rather than replaced, while a newline is kept.
  EXPECT_EQ(OverlayFont::Printable("a\tb\nc"), "ab\nc");
  EXPECT_EQ(OverlayFont::Printable("\xE6\x97\xA5\xE6\x9C\xAC"), "??");
}
