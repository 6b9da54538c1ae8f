#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <functional>

#include "support/temp_folder.h"
#include "ui/dialogs.h"
#include "ui/form1.h"

namespace segcode {
namespace {

// Types `path` into the dialog's file name field, as the user does (selectFile leaves a focused field alone).
void TypeFileName(QFileDialog* dialog, const std::string& path) {
  auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  ASSERT_NE(field, nullptr);
  field->setText(QString::fromStdString(path));
}

// Once a modal `T` is up, answers it with `answer`; gives up after ten seconds (the test's checks then fail).
template <class T>
void WhenModal(const std::function<void(T*)>& answer) {
  auto* poll = new QTimer;
  auto waited = std::make_shared<QElapsedTimer>();
  waited->start();
  poll->setInterval(20);
  QObject::connect(poll, &QTimer::timeout, [poll, waited, answer] {
    auto* modal = qobject_cast<T*>(QApplication::activeModalWidget());

    if (modal == nullptr && waited->elapsed() < 10000) {
      return;
    }
    poll->stop();
    poll->deleteLater();
    if (modal != nullptr) {
      answer(modal);
    }
  });
  poll->start();
}

class RealFileDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dialogs.SetParent(&m_form);
    m_form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_form));
  }
  void Click(const char* button) {
    QTest::mouseClick(m_form.findChild<QToolButton*>(QString::fromLatin1(button)), Qt::LeftButton);
  }

  test::TempFolder m_folder;
  QtDialogs m_dialogs;
  TForm1 m_form{m_dialogs, {m_folder.ProgramFolder(), QStringLiteral("Segcode")}};
};

TEST_F(RealFileDialogsTest, TheOpenDialogShowsItsSettingsAndItsEveryFileFilterOpensANameWithoutADot) {
  const std::string path = m_folder.Write("nodot", "065=11101110\r\n");
  QString title;
  QStringList filters;
  bool detailsHidden = false;
  QFileDialog::FileMode mode = QFileDialog::AnyFile;
  WhenModal<QFileDialog>([&](QFileDialog* dialog) {
    title = dialog->windowTitle();
    filters = dialog->nameFilters();
    detailsHidden = dialog->testOption(QFileDialog::HideNameFilterDetails);
    mode = dialog->fileMode();
    dialog->selectNameFilter(filters.value(1));
    TypeFileName(dialog, path);

    static_cast<QDialog*>(dialog)->accept();  // as the dialog's own button does
  });
  Click("ToolButton13");
  EXPECT_EQ(title, QString::fromUtf8("Выберите файл, содержащий набор сегментов"));
  EXPECT_EQ(filters, QStringList({"*.txt (*.txt)", "*.* (*)"}));
  EXPECT_TRUE(detailsHidden);  // the filters read "*.txt" and "*.*"
  EXPECT_EQ(mode, QFileDialog::ExistingFile);
  EXPECT_EQ(m_form.ListLines(), PatternList{"065=11101110"});
}

TEST_F(RealFileDialogsTest, TheSaveDialogRefusesAFolderThatDoesNotExistAndReplacesAFileWithoutAsking) {
  m_form.SetListLines({"049=01100000"});
  const std::string existing = m_folder.Write("LEDbits.txt", "old\r\n");
  QString warning;
  bool stayedOpen = false;
  WhenModal<QFileDialog>([&](QFileDialog* dialog) {
    WhenModal<QMessageBox>([&](QMessageBox* box) {
      warning = box->text();
      box->accept();
    });
    TypeFileName(dialog, m_folder.File("missing/list.txt"));
    static_cast<QDialog*>(dialog)->accept();  // as the dialog's own button does
    stayedOpen = dialog->isVisible();
    TypeFileName(dialog, m_folder.File("LEDbits"));  // the default suffix makes it the existing file
    static_cast<QDialog*>(dialog)->accept();         // as the dialog's own button does
  });
  Click("ToolButton14");
  EXPECT_TRUE(warning.contains(QStringLiteral("does not exist"))) << warning.toStdString();
  EXPECT_TRUE(stayedOpen);
  EXPECT_FALSE(std::filesystem::exists(m_folder.File("missing")));
  EXPECT_EQ(m_folder.Read("LEDbits.txt"), "049=01100000\r\n");
}

}  // namespace
}  // namespace segcode
