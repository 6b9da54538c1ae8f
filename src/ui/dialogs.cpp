#include "dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <utility>

namespace segcode {
namespace {

// Qt's file dialog adds its default suffix to every name without a dot, so a file such names could not be opened
// even where the "*.*" filter shows it, and its save dialog accepts a name in a folder that does not exist. This
// one adds the suffix only where the name as typed names no existing file to open, refuses a missing file or
// folder with a warning and stays open.
class ListFileDialog final : public QFileDialog {
 public:
  ListFileDialog(QWidget* parent, const QString& title, QString defaultSuffix)
      : QFileDialog(parent, title), m_defaultSuffix(std::move(defaultSuffix)) {}

  const QString& Chosen() const { return m_chosen; }

  void accept() override {
    const QStringList files = selectedFiles();
    if (files.isEmpty() || QFileInfo(files.constFirst()).isDir()) {
      QFileDialog::accept();  // Qt opens a folder that was typed or double-clicked
      return;
    }
    QString chosen = files.constFirst();
    const bool opening = acceptMode() == AcceptOpen;
    if (!m_defaultSuffix.isEmpty() && !QFileInfo(chosen).fileName().contains(QLatin1Char('.')) &&
        !(opening && QFileInfo::exists(chosen))) {
      chosen += QLatin1Char('.') + m_defaultSuffix;
    }
    const QFileInfo info(chosen);
    if (!QFileInfo(info.absolutePath()).isDir()) {
      Refuse(QStringLiteral("%1\nThe folder does not exist.").arg(QDir::toNativeSeparators(info.absolutePath())));
      return;
    }
    if (fileMode() == ExistingFile && !info.exists()) {
      Refuse(QStringLiteral("%1\nThe file does not exist.").arg(QDir::toNativeSeparators(info.absoluteFilePath())));
      return;
    }
    m_chosen = chosen;
    QDialog::accept();  // NOLINT(bugprone-parent-virtual-call): the checks above replace QFileDialog's own
  }

 private:
  void Refuse(const QString& text) { QMessageBox::warning(this, windowTitle(), text); }

  QString m_defaultSuffix;
  QString m_chosen;
};

std::optional<QString> RunFileDialog(QWidget* parent, const FileDialogSettings& settings,
                                     QFileDialog::AcceptMode mode) {
  ListFileDialog dialog(parent, settings.title, settings.defaultSuffix);
  dialog.setAcceptMode(mode);
  dialog.setFileMode(settings.fileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  QStringList filters;
  for (const QString& pattern : settings.filters) {
    filters.push_back(NameFilterOf(pattern));
  }
  // The list shows each filter by its pattern alone, "*.*" included, whatever it matches underneath.
  dialog.setOption(QFileDialog::HideNameFilterDetails, true);
  dialog.setNameFilters(filters);
  // Replacing an existing file is what the user asked for by naming it. (Qt's dialog has no read-only check box
  // to hide.)
  dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
  dialog.setSizeGripEnabled(true);
  if (!settings.fileName.isEmpty()) {
    dialog.selectFile(settings.fileName);
  }
  if (dialog.exec() != QDialog::Accepted || dialog.Chosen().isEmpty()) {
    return std::nullopt;
  }
  return dialog.Chosen();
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

QString NameFilterOf(const QString& pattern) {
  return pattern == QStringLiteral("*.*") ? QStringLiteral("*.* (*)") : QStringLiteral("%1 (%1)").arg(pattern);
}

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
