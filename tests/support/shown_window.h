#pragma once

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include "support/fake_dialogs.h"
#include "support/temp_folder.h"
#include "ui/form1.h"

namespace segcode::test {

/// The window in a folder of its own, answering every question at once; not shown until a test shows it.
/// Controls are found only by their object names, with the Qt class they are, so that the tests hold however the
/// window is built inside.
class WindowTest : public ::testing::Test {
 protected:
  template <class T = QWidget>
  T* Control(const QString& name) {
    T* control = m_form.findChild<T*>(name);
    EXPECT_NE(control, nullptr) << name.toStdString();
    return control;
  }
  void Click(const QString& name) { QTest::mouseClick(Control(name), Qt::LeftButton); }

  test::TempFolder m_folder;
  FakeDialogs m_dialogs;
  TForm1 m_form{m_dialogs, {m_folder.ProgramFolder(), QStringLiteral("Segcode")}};
};

/// The window shown and activated as a run shows it.
class ShownWindow : public WindowTest {
 protected:
  void SetUp() override {
    m_form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_form));
  }

  QAbstractItemView* List() { return Control<QAbstractItemView>(QStringLiteral("ListBox1")); }
  int SelectedRow() {
    const QModelIndexList selected = List()->selectionModel()->selectedRows();
    return selected.isEmpty() ? -1 : selected.front().row();
  }
  /// The text field inside the code field.
  QLineEdit* CodeText() { return Control(QStringLiteral("SpinEdit1"))->findChild<QLineEdit*>(); }
};

}  // namespace segcode::test
