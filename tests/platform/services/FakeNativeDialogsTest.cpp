// The scripted dialogs: answers carry the dialog's id and the button or item set by the test.
#include <gtest/gtest.h>

#include "ServiceTestHelpers.h"
#include "platform/services/fakes/FakeNativeDialogs.h"

using namespace platform::services;
using fakes::Answer;

TEST(FakeNativeDialogs, AlertAndPickerAnswers) {
  services_test::ServiceClock clock;
  fakes::FakeNativeDialogs dialogs(clock.queue);
  services_test::EventLog log;
  log.Listen(dialogs, {NativeDialogEvent::DIALOG_CLOSED, NativeDialogEvent::PICKER_SELECTED,
                       NativeDialogEvent::PICKER_CANCELLED});
  // The alert is answered with button index 2 after 100 ms. Both pickers answer without delay, so
  // their events come before the alert's although the alert was shown first.
  dialogs.script.Then("ShowAlert", Answer::Success(2, 100));
  // Only the first picker uses this failure, which arrives as a cancel with index -1. The second
  // finds no scripted answer left and falls back to the item selected at the call, index 1.
  dialogs.script.Then("ShowPicker", Answer::Failure());
  int alert = dialogs.ShowAlert("T", "M", {"a", "b", "c"});
  int picker = dialogs.ShowPicker("Pick", {"en", "fr"}, 1, "Cancel", {10, 20});
  int second = dialogs.ShowPicker("Pick", {"en", "fr"}, 1, "Cancel", {10, 20});
  clock.Step(100);
  ASSERT_EQ(log.Types(),
            (std::vector<std::string>{NativeDialogEvent::PICKER_CANCELLED, NativeDialogEvent::PICKER_SELECTED,
                                      NativeDialogEvent::DIALOG_CLOSED}));
  // The ids returned by the calls tie each answer to its dialog, which matters because the answers
  // arrive in a different order.
  EXPECT_EQ(log.ParamsAt<DialogAnswer>(0), (DialogAnswer{picker, -1}));
  EXPECT_EQ(log.ParamsAt<DialogAnswer>(1), (DialogAnswer{second, 1}));  // default: the selected item
  EXPECT_EQ(log.ParamsAt<DialogAnswer>(2), (DialogAnswer{alert, 2}));
  EXPECT_EQ(dialogs.script.CallsOf("ShowAlert")[0].args, (std::vector<std::string>{"T", "M", "a", "b", "c"}));
}
