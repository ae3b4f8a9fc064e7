/*
 * Runs an Application inside a Harness whose clock moves only when a test calls Step(frames, ms),
 * so frame counts, timer ticks and event order come out exact. A test usually registers listeners
 * or hooks, feeds input or lifecycle changes through the harness, steps some frames and then
 * checks what the callbacks collected. The callbacks capture locals by reference, so what they saw
 * can be read straight after the step. The framebuffer test draws with GL directly and needs the
 * context that Ready() confirms, while the device test needs no harness because Device keeps its
 * settings in static state.
 */
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/Harness.h"
#include "platform/core/FrameEvent.h"
#include "platform/core/Timer.h"
#include "platform/core/TimerEvent.h"
#include "platform/image/OutsideImage.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Device.h"
#include "platform/runtime/RuntimeEvents.h"

namespace platform::runtime {
namespace {

using core::Event;
using core::FrameEvent;
using core::RawTouch;
using core::TimerEvent;
using core::TouchPhase;

TEST(ApplicationTest, FramesTimersAndLifecycleOnTheManualClock) {
  harness::Harness h;
  ASSERT_TRUE(h.Ready());
  std::vector<double> frames;
  h.App().AddEventListener(FrameEvent::ENTER_FRAME,
                           [&](Event& e) { frames.push_back(static_cast<FrameEvent&>(e).passedMs); });
  core::Timer repeating(50);
  core::Timer once(100, 1);
  int repeatingTicks = 0, onceTicks = 0, onceComplete = 0;
  repeating.AddEventListener(TimerEvent::TIMER, [&](Event&) { ++repeatingTicks; });
  once.AddEventListener(TimerEvent::TIMER, [&](Event&) { ++onceTicks; });
  once.AddEventListener(TimerEvent::TIMER_COMPLETE, [&](Event&) { ++onceComplete; });
  std::vector<std::string> lifecycle;
  // The two listeners share one vector, so it holds the order of arrival across both types. They
  // read the name from the event and do not capture the loop variable.
  for (const auto& type : {LifecycleEvent::DEACTIVATE, LifecycleEvent::ACTIVATE}) {
    h.App().AddEventListener(type, [&lifecycle](Event& e) { lifecycle.push_back(e.type); });
  }
  repeating.Start();
  once.Start();
  h.Lifecycle(LifecycleEvent::DEACTIVATE);
  h.Lifecycle(LifecycleEvent::ACTIVATE);

  // Both lifecycle changes come before this step, so no clock time passes between them, and the
  // checks below expect all 120 frames to be delivered.
  h.Step(120, 16);

  ASSERT_EQ(frames.size(), 120u);
  for (double ms : frames) EXPECT_EQ(ms, 16);
  // 120 frames of 16 ms make 1920 ms, and 1920 / 50 = 38.4, so 38 ticks. The time left over after
  // a tick must carry on to the next one: a timer that started afresh at the frame where it fired
  // would tick every 64 ms, only 30 times.
  EXPECT_EQ(repeatingTicks, 38);
  EXPECT_EQ(onceTicks, 1);
  EXPECT_EQ(onceComplete, 1);
  EXPECT_EQ(lifecycle, (std::vector<std::string>{"deactivate", "activate"}));
}

// The hooks are added as render, network, frame, tweens but run as network, tweens, frame, render,
// so the phase decides the order and not the registration. ENTER_FRAME listeners run between the
// tweens and the frame hooks.
TEST(ApplicationTest, FrameHooksRunInTheFrameOrder) {
  harness::Harness h;
  ASSERT_TRUE(h.Ready());
  std::string order;
  h.App().AddFrameHook(FramePhase::Render, [&](double) { order += "R"; });
  h.App().AddFrameHook(FramePhase::Network, [&](double) { order += "N"; });
  h.App().AddFrameHook(FramePhase::Frame, [&](double) { order += "F"; });
  h.App().AddFrameHook(FramePhase::Tweens, [&](double) { order += "T"; });
  h.App().AddEventListener(FrameEvent::ENTER_FRAME, [&](Event&) { order += "e"; });
  h.Step(1, 16);
  EXPECT_EQ(order, "NTeFR");
}

TEST(ApplicationTest, LaunchArgumentsArriveAsInvokeOnTheFirstFrame) {
  // The arguments have to be in the options before the harness is built. The listener is added
  // after that and still hears the event, because the launch arguments are held until frames run.
  auto options = harness::Harness::DefaultOptions();
  options.launchArguments = {"hedgewick://join/12345"};
  harness::Harness h(options);
  std::vector<std::string> got;
  int invokes = 0;
  h.App().AddEventListener(LifecycleEvent::INVOKE, [&](Event& e) {
    ++invokes;
    if (auto* args = e.Params<std::vector<std::string>>()) got = *args;
  });
  // Three frames rather than one show that the arguments are sent once and not again on later
  // frames.
  h.Step(3, 16);
  EXPECT_EQ(invokes, 1);
  EXPECT_EQ(got, options.launchArguments);
}

TEST(ApplicationTest, BackKeyLeavesUnlessItsDefaultIsPrevented) {
  harness::Harness h;
  // The id is kept so that this one listener can be removed halfway through, which lets the same
  // key press be tried with and without the veto.
  core::ListenerId id = h.App().AddEventListener(KeyboardEvent::KEY_DOWN, [](Event& e) {
    if (static_cast<KeyboardEvent&>(e).keyCode == KeyboardEvent::BACK) e.PreventDefault();
  });
  int exits = 0;
  h.App().AddEventListener(LifecycleEvent::EXIT, [&](Event&) { ++exits; });
  h.Key(KeyboardEvent::BACK);
  h.Step(1, 16);
  EXPECT_EQ(exits, 0);
  EXPECT_FALSE(h.App().QuitRequested());
  // With no listener left to prevent the default, the next back key sends EXIT and sets the quit
  // request within one frame.
  h.App().RemoveEventListener(id);
  h.Key(KeyboardEvent::BACK);
  h.Step(1, 16);
  EXPECT_EQ(exits, 1);
  EXPECT_TRUE(h.App().QuitRequested());
}

TEST(ApplicationTest, ScreenIsLandscapeAndOverridable) {
  harness::Harness h;
  EXPECT_EQ(h.App().Screen().width, 640);
  EXPECT_EQ(h.App().Screen().height, 360);
  EXPECT_TRUE(h.App().Screen().IsLandscape());
  int resizes = 0;
  h.App().AddEventListener(ScreenEvent::RESIZE, [&](Event&) { ++resizes; });
  // The values are width, height and dpi. 720 is less than 1280, so the screen stops being
  // landscape, and RESIZE is sent during the call, with no frame needed.
  h.App().SetScreen({720, 1280, 320});
  EXPECT_FALSE(h.App().Screen().IsLandscape());
  EXPECT_EQ(h.App().Screen().dpi, 320);
  EXPECT_EQ(resizes, 1);
}

TEST(ApplicationTest, TouchesReachTheHandlerInTheInputStep) {
  harness::Harness h;
  std::vector<RawTouch> touches;
  h.App().SetTouchHandler([&](const RawTouch& t) { touches.push_back(t); });
  h.Tap(10, 20);
  // The tap only queues its two touches, began and ended. The handler gets both in the next frame,
  // in that order.
  EXPECT_TRUE(touches.empty());
  h.Step(1, 16);
  ASSERT_EQ(touches.size(), 2u);
  EXPECT_EQ(touches[0].phase, TouchPhase::Began);
  EXPECT_EQ(touches[1].phase, TouchPhase::Ended);
  EXPECT_EQ(touches[1].x, 10);
  EXPECT_EQ(touches[1].y, 20);
}

TEST(ApplicationTest, ClearedFramebufferReadsBackFromThePng) {
  harness::Harness h;
  ASSERT_TRUE(h.Ready());
  // As 8-bit channels these are 0.2 * 255 = 51, 0.6 * 255 = 153 and 255. The checks on red and
  // green allow a difference of one for rounding.
  glClearColor(0.2f, 0.6f, 1.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  std::string path = std::string(HW_TEST_BINARY_DIR) + "/cleared.png";
  ASSERT_TRUE(h.SaveFramebuffer(path));
  auto image = image::OutsideImage::Load(path);
  ASSERT_TRUE(image.Ok());
  EXPECT_EQ(image->Width(), 640);
  EXPECT_EQ(image->Height(), 360);
  // The first and last pixel of the 640 x 360 image and its centre. Naming std::pair once fixes
  // the element type for the other braces.
  for (auto [x, y] : {std::pair{0, 0}, {639, 359}, {320, 180}}) {
    image::Rgba c = image->At(x, y);
    EXPECT_NEAR(c.r, 51, 1);
    EXPECT_NEAR(c.g, 153, 1);
    EXPECT_EQ(c.b, 255);
    EXPECT_EQ(c.a, 255);
  }
}

TEST(DeviceTest, ProfileAndLanguageAreSettingsNotTheOsText) {
  // The settings are static and outlive a test, so they are reset both before the checks and after
  // the changes.
  Device::ResetToDefaults();
  EXPECT_EQ(Device::Profile(), DeviceProfile::Android);
  // rfind with position 0 can match only at the start, so a result of 0 means the text begins with
  // this prefix.
  EXPECT_EQ(Device::OSDescription().rfind("Android", 0), 0u);
  Device::SetProfile(DeviceProfile::IOS);
  EXPECT_EQ(Device::OSDescription().rfind("iPhone OS", 0), 0u);
  Device::SetProfile(DeviceProfile::Desktop);
  EXPECT_EQ(Device::OSDescription().find("Android"), std::string::npos);
  // The language is kept in lower case, whatever case it was set in.
  Device::SetLanguage("PT");
  EXPECT_EQ(Device::Language(), "pt");
  Device::ResetToDefaults();
  EXPECT_EQ(ParseDeviceProfile("ios"), DeviceProfile::IOS);
  EXPECT_EQ(ParseDeviceProfile("linux"), std::nullopt);
}

}  // namespace
}  // namespace platform::runtime
