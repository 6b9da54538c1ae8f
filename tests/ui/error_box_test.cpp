#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "core/pattern_entry.h"
#include "fake_dialogs.h"
#include "storage/storage_error.h"
#include "ui/dialogs.h"
#include "ui/handler_guard.h"

namespace segcode {
namespace {

TEST(ErrorBox, EveryHandlerErrorReachesTheBoxWithTheTitleAndThePeriodRule) {
  testing::FakeDialogs dialogs;
  HandlerGuard guard(dialogs, QStringLiteral("Segcode"));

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
  EXPECT_TRUE(guard.Run([&] { ran = true; }));
  EXPECT_TRUE(ran);
  EXPECT_TRUE(dialogs.errors.empty());
}

TEST(ErrorBox, AConnectedHandlerRunsThroughTheGuardAndItsConnectionEndsWithTheGuard) {
  testing::FakeDialogs dialogs;
  QObject sender;
  int runs = 0;
  {
    HandlerGuard guard(dialogs, QStringLiteral("Segcode"));
    guard.Connect(&sender, &QObject::objectNameChanged, [&] {
      ++runs;
      throw ConversionError("'x' is not a valid integer value");
    });
    sender.setObjectName(QStringLiteral("first"));
    EXPECT_EQ(runs, 1);
    ASSERT_EQ(dialogs.errors.size(), 1u);
    EXPECT_EQ(dialogs.errors[0].text, QStringLiteral("'x' is not a valid integer value."));
  }
  sender.setObjectName(QStringLiteral("second"));
  EXPECT_EQ(runs, 1);
}

TEST(ErrorBox, TheRealBoxHasTheStopIconTheTitleTheTextAndOneOkButton) {
  QtDialogs dialogs;
  bool seen = false;
  QString title;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QStringList buttons;
  QElapsedTimer waited;
  waited.start();

  QTimer poll;
  poll.setInterval(20);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) {
      if (waited.elapsed() > 10000) {
        poll.stop();  // the box never came; the assertions below report it
      }
      return;
    }
    seen = true;
    title = box->windowTitle();
    text = box->text();
    icon = box->icon();
    for (QAbstractButton* button : box->buttons()) {
      buttons.push_back(button->text().remove(QLatin1Char('&')));
    }
    box->button(QMessageBox::Ok)->click();
  });
  poll.start();
  dialogs.ShowError(QStringLiteral("Segcode"), QStringLiteral("Stream write error."));
  poll.stop();

  ASSERT_TRUE(seen);
  EXPECT_EQ(title, QStringLiteral("Segcode"));
  EXPECT_EQ(text, QStringLiteral("Stream write error."));
  EXPECT_EQ(icon, QMessageBox::Critical);
  EXPECT_EQ(buttons, QStringList{QStringLiteral("OK")});
}

}  // namespace
}  // namespace segcode
