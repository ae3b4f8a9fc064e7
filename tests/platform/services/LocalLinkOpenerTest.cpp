// The link opener: only web and mail links, handed to xdg-open as one argument, else traced
// without their path or query.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/core/Trace.h"
#include "platform/services/local/LocalLinkOpener.h"

using platform::services::local::LocalLinkOpener;

TEST(LocalLinkOpener, AllowsOnlyWebAndMailLinks) {
  struct Case {
    std::string url;
    bool allowed;
  };
  // Schemes are matched without regard to case. A web link needs "//" and a host, and a mail link
  // needs something after the colon. Shell characters and spaces are fine in a mail body because
  // no shell reads the link. A line break or excessive length refuses it, and "-h" must not get
  // through, since a handler could take it for an option.
  for (const auto& c : std::vector<Case>{
           {"https://example.org/a?b=c", true},
           {"HTTP://example.org", true},
           {"mailto:help@example.org?subject=Hi there&body=id 1; $(rm -rf /)", true},
           {"file:///etc/passwd", false},
           {"javascript:alert(1)", false},
           {"https:///no-host", false},
           {"https:example.org", false},
           {"mailto:", false},
           {"https://example.org/\nline", false},
           {"", false},
           {"-h", false},
           {std::string("https://example.org/") + std::string(9000, 'a'), false},
       }) {
    EXPECT_EQ(LocalLinkOpener::IsAllowed(c.url), c.allowed) << c.url;
  }
}

TEST(LocalLinkOpener, TraceShowsOnlySchemeAndHost) {
  // Path and query may carry keys or user data, so they stay out of the trace. A mail link keeps
  // its address and loses what follows the question mark.
  EXPECT_EQ(LocalLinkOpener::TraceForm("https://store.local/app/123?key=secret"), "https://store.local");
  EXPECT_EQ(LocalLinkOpener::TraceForm("mailto:help@example.org?body=user 1"), "mailto:help@example.org");
}

TEST(LocalLinkOpener, WithoutHandlerTracesAndReportsFailure) {
  std::vector<std::string> lines;
  platform::core::SetTraceSink([&](std::string_view l) { lines.emplace_back(l); });
  // The argument is the list of directories searched for xdg-open, so a directory that doesn't
  // exist leaves the opener without a handler.
  LocalLinkOpener links(std::string("/nonexistent-dir"));
  EXPECT_FALSE(links.Open("https://example.org/path?token=abc"));
  EXPECT_FALSE(links.Open("file:///etc/passwd"));
  platform::core::SetTraceSink({});
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "services: no link handler for https://example.org");
  // A refused link is traced without any part of it, not even its scheme.
  EXPECT_EQ(lines[1], "services: link refused");
}

TEST(LocalLinkOpener, HandsTheLinkToXdgOpenAsOneArgument) {
  auto dir = std::filesystem::path(HW_TEST_BINARY_DIR) / "fake-xdg";
  // An args.txt from an earlier run would end the wait below before the new handler has written
  // anything.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  auto out = dir / "args.txt";
  {
    // The inner block closes the stream before the script is run; Linux refuses to execute a file
    // that is still open for writing.
    std::ofstream script(dir / "xdg-open");
    // The script records its argument count and first argument in a temporary file, then renames
    // it. The final name therefore appears only with its content complete, and the wait loop can
    // rely on existence alone.
    script << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" << out.string() << ".tmp'\nmv '" << out.string()
           << ".tmp' '" << out.string() << "'\n";
  }
  std::filesystem::permissions(dir / "xdg-open", std::filesystem::perms::owner_all);
  // The directories are separated by colons, and the search has to get past the relative entry to
  // reach the fake handler.
  LocalLinkOpener links("relative:" + dir.string());
  // A shell would split this at the spaces and semicolon and run the parts in backticks and $().
  // The expected "1|" and the unchanged text show that none of that happened.
  std::string url = "mailto:help@example.org?subject=Help&body=user 1; `id` $(id)";
  ASSERT_TRUE(links.Open(url));
  // The handler is another process: wait for its file (bounded).
  for (int i = 0; i < 500 && !std::filesystem::exists(out); ++i) {
    // At most 500 waits of 10 ms, about five seconds, before the test goes on and fails on the
    // missing content.
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  std::ifstream in(out);
  std::string got((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(got, "1|" + url);
}
