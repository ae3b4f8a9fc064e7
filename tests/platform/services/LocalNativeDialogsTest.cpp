// Local native dialogs: alerts and pickers as overlays, each answering once with its id.
#include <gtest/gtest.h>

#include "ServiceTestHelpers.h"
#include "platform/services/local/LocalNativeDialogs.h"

using namespace platform::services;
using local::LocalNativeDialogs;

namespace {
// Presses act on the overlay at once, but the answers go through the clock's queue, so tests call
// Step(0) before they read the log. The dialogs are declared after the clock and overlay they use,
// and so are destroyed first.
struct LocalDialogs : ::testing::Test {
  services_test::ServiceClock clock;
  services_test::HeadlessOverlay overlay{clock.queue};
  LocalNativeDialogs dialogs{overlay.layer, clock.queue};
  services_test::EventLog log;
  void SetUp() override {
    log.Listen(dialogs, {NativeDialogEvent::DIALOG_CLOSED, NativeDialogEvent::PICKER_SELECTED,
                         NativeDialogEvent::PICKER_CANCELLED});
  }
};
}  // namespace

TEST_F(LocalDialogs, AlertAnswersWithTheButtonPressed) {
  int id = dialogs.ShowAlert("Google play failed to sign in", "Please check your network connection.", {"OK", "Retry"});
  ASSERT_TRUE(services_test::Press(*overlay.parent, "button1"));
  // The dialog leaves the overlay during the press itself, before its event is delivered, so a
  // second press can't produce a second answer.
  EXPECT_FALSE(services_test::Press(*overlay.parent, "button1"));  // the dialog is gone
  clock.Step(0);
  ASSERT_EQ(log.Types(), (std::vector<std::string>{NativeDialogEvent::DIALOG_CLOSED}));
  // The answer pairs the id from ShowAlert with the button's index counted from 0, so 1 is
  // "Retry".
  EXPECT_EQ(log.ParamsAt<DialogAnswer>(0), (DialogAnswer{id, 1}));
  EXPECT_TRUE(dialogs.Open().empty());
}

TEST_F(LocalDialogs, AlertWithoutButtonsHasOk) {
  dialogs.ShowAlert("Title", "Message", {});
  // An empty button list still gets one button; otherwise the player could not close the alert.
  EXPECT_NE(services_test::FindByName(*overlay.parent, "button0"), nullptr);
  EXPECT_EQ(services_test::FindByName(*overlay.parent, "button1"), nullptr);
}

TEST_F(LocalDialogs, StackedDialogsAnswerNewestFirst) {
  int first = dialogs.ShowAlert("One", "", {"OK"});
  int second = dialogs.ShowPicker("Language", {"English", "Francais", "Deutsch"}, 1, "Cancel", {100, 200});
  // Only the picker has an "item2", and the "button0" pressed next belongs to the alert beneath
  // it. Both answers wait in the queue and arrive in the order of the presses, each with the id of
  // its own dialog.
  ASSERT_TRUE(services_test::Press(*overlay.parent, "item2"));  // finds the picker's row
  ASSERT_TRUE(services_test::Press(*overlay.parent, "button0"));
  clock.Step(0);
  ASSERT_EQ(log.Types(),
            (std::vector<std::string>{NativeDialogEvent::PICKER_SELECTED, NativeDialogEvent::DIALOG_CLOSED}));
  EXPECT_EQ(log.ParamsAt<DialogAnswer>(0), (DialogAnswer{second, 2}));
  EXPECT_EQ(log.ParamsAt<DialogAnswer>(1), (DialogAnswer{first, 0}));
}

TEST_F(LocalDialogs, PickerCancel) {
  // The index 7 lies beyond the single item, yet the picker must still open and work.
  int id = dialogs.ShowPicker("Language", {"English"}, 7, "Cancel", {});
  ASSERT_TRUE(services_test::Press(*overlay.parent, "cancel"));
  clock.Step(0);
  ASSERT_EQ(log.Types(), (std::vector<std::string>{NativeDialogEvent::PICKER_CANCELLED}));
  // Cancelling answers -1, which can't be confused with item 0.
  EXPECT_EQ(log.ParamsAt<DialogAnswer>(0), (DialogAnswer{id, -1}));
}
