/*
 * Checks how errors thrown in user-interface handlers reach the user. HandlerGuard runs a handler,
 * catches what it throws and passes a title and a text to the dialogs object, either from a direct
 * Run or from a signal joined through Connect. The first tests record those calls in fake dialogs;
 * the last opens the real message box.
 */
#include <gtest/gtest.h>

#include <QMessageBox>

#include "core/pattern_entry.h"
#include "storage/storage_error.h"
#include "support/fake_dialogs.h"
#include "support/window_support.h"
#include "ui/dialogs.h"
#include "ui/handler_guard.h"

namespace segcode {
namespace {

TEST(ErrorBox, EveryHandlerErrorReachesTheBoxWithTheTitleAndThePeriodRule) {
  test::FakeDialogs dialogs;
  HandlerGuard guard(dialogs, QStringLiteral("Segcode"));

  // A period is added only where the message lacks one, so "Stream write error." keeps its single
  // period. The thrown 42 is no std::exception and has no message, hence the fixed text.
  const struct {
    std::function<void()> handler;
    QString shown;
  } cases[] = {
      // 8-bit text from the core is shown through the code page.
      {[] { throw ConversionError("'\xC0\xC1' is not a valid integer value"); },
       QString::fromUtf8("'АБ' is not a valid integer value.")},
      // Storage messages carry file-system paths (UTF-8 here).
      {[] { throw StorageError("Cannot open file \"/tmp/\xD0\x90.txt\". No such file or directory"); },
       QString::fromUtf8("Cannot open file \"/tmp/А.txt\". No such file or directory.")},
      {[] { throw std::runtime_error("Stream write error."); }, QStringLiteral("Stream write error.")},
      {[] { throw 42; }, QStringLiteral("Unknown error.")},
  };
  for (const auto& c : cases) {
    dialogs.errors.clear();
    EXPECT_FALSE(guard.Run(c.handler));
    ASSERT_EQ(dialogs.errors.size(), 1u);
    EXPECT_EQ(dialogs.errors[0].title, QStringLiteral("Segcode"));
    EXPECT_EQ(dialogs.errors[0].text, c.shown);
  }

  dialogs.errors.clear();
  bool ran = false;
  // A handler that ends normally makes Run return true and shows nothing.
  EXPECT_TRUE(guard.Run([&] { ran = true; }));
  EXPECT_TRUE(ran);
  EXPECT_TRUE(dialogs.errors.empty());
}

TEST(ErrorBox, AConnectedHandlerRunsThroughTheGuardAndItsConnectionEndsWithTheGuard) {
  test::FakeDialogs dialogs;
  // Declared outside the guard's block, so the sender outlives the guard and can still emit its
  // signal afterwards.
  QObject sender;
  int runs = 0;
  {
    HandlerGuard guard(dialogs, QStringLiteral("Segcode"));
    // The guard catches the exception inside the slot, so it does not travel through Qt's signal
    // delivery.
    guard.Connect(&sender, &QObject::objectNameChanged, [&] {
      ++runs;
      throw ConversionError("'x' is not a valid integer value");
    });
    sender.setObjectName(QStringLiteral("first"));
    EXPECT_EQ(runs, 1);
    ASSERT_EQ(dialogs.errors.size(), 1u);
    EXPECT_EQ(dialogs.errors[0].text, QStringLiteral("'x' is not a valid integer value."));
  }
  // objectNameChanged is emitted only for a different name, so this new one does fire the signal;
  // the count stays at 1 because the connection is gone.
  sender.setObjectName(QStringLiteral("second"));
  EXPECT_EQ(runs, 1);
}

TEST(ErrorBox, TheRealBoxHasTheStopIconTheTitleTheTextAndOneOkButton) {
  QtDialogs dialogs;
  // ShowError blocks while its box is open, so the helper runs the call and reads and closes the
  // box from within.
  const test::ShownBox box = test::ReadAndCloseModalBox(
      [&] { dialogs.ShowError(QStringLiteral("Segcode"), QStringLiteral("Stream write error.")); });

  ASSERT_TRUE(box.seen);
  EXPECT_EQ(box.title, QStringLiteral("Segcode"));
  EXPECT_EQ(box.text, QStringLiteral("Stream write error."));
  EXPECT_EQ(box.icon, QMessageBox::Critical);
  EXPECT_EQ(box.buttons, QStringList{QStringLiteral("OK")});
}

}  // namespace
}  // namespace segcode
