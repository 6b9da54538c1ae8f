#include "dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

namespace segcode {
namespace {

std::optional<QString> RunFileDialog(QWidget* parent, const FileDialogSettings& settings,
                                     QFileDialog::AcceptMode mode) {
  QFileDialog dialog(parent, settings.title);
  dialog.setAcceptMode(mode);
  dialog.setFileMode(settings.fileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  dialog.setNameFilters(settings.filters);
  dialog.setDefaultSuffix(settings.defaultSuffix);
  // Replacing an existing file is what the user asked for by naming it.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
  dialog.setOption(QFileDialog::ReadOnly, false);
  dialog.setSizeGripEnabled(true);
  if (!settings.fileName.isEmpty()) {
    dialog.selectFile(settings.fileName);
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
    return std::nullopt;
  }
  return dialog.selectedFiles().constFirst();
}

// A plain message box centred on the screen once it has taken its final size, which it does as it is shown.
class CentredMessageBox final : public QMessageBox {
 public:
  CentredMessageBox(const QString& title, const QString& text) : QMessageBox(QMessageBox::NoIcon, title, text, Ok) {
    setWindowModality(Qt::ApplicationModal);
  }

 protected:
  void showEvent(QShowEvent* event) override {
    QMessageBox::showEvent(event);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
      QRect frame = frameGeometry();
      frame.moveCenter(screen->geometry().center());
      move(frame.topLeft());
    }
  }
};

}  // namespace

void QtDialogs::ShowError(const QString& title, const QString& message) {
  QMessageBox box(QMessageBox::Critical, title, message, QMessageBox::Ok, m_parent);
  box.exec();
}

void QtDialogs::ShowMessage(const QString& title, const QString& text) {
  // No parent: the box is centred on the screen rather than on the window.
  CentredMessageBox box(title, text);
  box.exec();
}

void QtDialogs::Beep() {
  QApplication::beep();
}

std::optional<QString> QtDialogs::GetOpenFileName(const FileDialogSettings& settings) {
  return RunFileDialog(m_parent, settings, QFileDialog::AcceptOpen);
}

std::optional<QString> QtDialogs::GetSaveFileName(const FileDialogSettings& settings) {
  return RunFileDialog(m_parent, settings, QFileDialog::AcceptSave);
}

std::string ErrorBoxText(std::string_view message) {
  std::string text(message);
  if (!text.empty() && static_cast<unsigned char>(text.back()) > static_cast<unsigned char>('.')) {
    text.push_back('.');
  }
  return text;
}

}  // namespace segcode
