#include "dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

namespace segcode {
namespace {

// Qt's save dialog accepts a name in a folder that does not exist; ours refuses it as the open dialog refuses a
// missing file, and stays open.
class ListFileDialog final : public QFileDialog {
 public:
  using QFileDialog::QFileDialog;

  void accept() override {
    const QStringList files = selectedFiles();
    if (acceptMode() == AcceptSave && !files.isEmpty()) {
      const QFileInfo chosen(files.constFirst());
      if (!chosen.isDir() && !QFileInfo(chosen.absolutePath()).isDir()) {
        QMessageBox::warning(
            this, windowTitle(),
            QStringLiteral("%1\nThe folder does not exist.").arg(QDir::toNativeSeparators(chosen.absolutePath())));
        return;
      }
    }
    QFileDialog::accept();
  }
};

std::optional<QString> RunFileDialog(QWidget* parent, const FileDialogSettings& settings,
                                     QFileDialog::AcceptMode mode) {
  ListFileDialog dialog(parent, settings.title);
  dialog.setAcceptMode(mode);
  dialog.setFileMode(settings.fileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  QStringList filters;
  for (const QString& pattern : settings.filters) {
    filters.push_back(NameFilterOf(pattern));
  }
  // The list shows each filter by its pattern alone, "*.*" included, whatever it matches underneath.
  dialog.setOption(QFileDialog::HideNameFilterDetails, true);
  dialog.setNameFilters(filters);
  dialog.setDefaultSuffix(settings.defaultSuffix);
  // Replacing an existing file is what the user asked for by naming it. (Qt's dialog has no read-only check box
  // to hide.)
  dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
  dialog.setSizeGripEnabled(true);
  if (!settings.fileName.isEmpty()) {
    dialog.selectFile(settings.fileName);
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
    return std::nullopt;
  }
  return dialog.selectedFiles().constFirst();
}

}  // namespace

QString NameFilterOf(const QString& pattern) {
  return pattern == QStringLiteral("*.*") ? QStringLiteral("*.* (*)") : QStringLiteral("%1 (%1)").arg(pattern);
}

void QtDialogs::ShowError(const QString& title, const QString& message) {
  QMessageBox box(QMessageBox::Critical, title, message, QMessageBox::Ok, m_parent);
  box.exec();
}

void QtDialogs::ShowMessage(const QString& title, const QString& text) {
  // No parent: the box is centred on the screen rather than on the window.
  QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok);
  box.setWindowModality(Qt::ApplicationModal);
  box.adjustSize();
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect frame = box.frameGeometry();
    frame.moveCenter(screen->geometry().center());
    box.move(frame.topLeft());
  }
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
