#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <string_view>

class QWidget;

namespace segcode {

/// What a file dialog is set up with. The dialog itself keeps nothing: a caller that wants a confirmed path proposed
/// again stores it in `fileName`.
struct FileDialogSettings {
  QString title;
  QStringList filters;  // each filter as the user reads it, a pattern ("*.txt"); the first one selected
  QString defaultSuffix;
  QString fileName;  // the name proposed when the dialog opens
  bool fileMustExist = false;
};

/// The Qt name filter for a filter the user reads as `pattern`. "*.*" means every file, also the names without a
/// dot that the pattern itself would hide on this system.
QString NameFilterOf(const QString& pattern);

/// Everything modal the window does goes through this, so tests answer it without a nested event loop.
class Dialogs {
 public:
  virtual ~Dialogs() = default;

  /// The error box: stop icon, one OK button.
  virtual void ShowError(const QString& title, const QString& message) = 0;
  /// The plain message box: no icon, one OK button, centred on the screen.
  virtual void ShowMessage(const QString& title, const QString& text) = 0;
  /// The system's default beep.
  virtual void Beep() = 0;
  /// The chosen path, or nullopt when the user cancels.
  virtual std::optional<QString> GetOpenFileName(const FileDialogSettings& settings) = 0;
  virtual std::optional<QString> GetSaveFileName(const FileDialogSettings& settings) = 0;
};

/// The real dialogs, owned by `parent` for placement only.
class QtDialogs final : public Dialogs {
 public:
  explicit QtDialogs(QWidget* parent = nullptr) : m_parent(parent) {}
  void SetParent(QWidget* parent) { m_parent = parent; }

  void ShowError(const QString& title, const QString& message) override;
  void ShowMessage(const QString& title, const QString& text) override;
  void Beep() override;
  std::optional<QString> GetOpenFileName(const FileDialogSettings& settings) override;
  std::optional<QString> GetSaveFileName(const FileDialogSettings& settings) override;

 private:
  QWidget* m_parent;
};

/// An error's message as the error box shows it: "." appended when the last byte sorts above ".".
std::string ErrorBoxText(std::string_view message);

}  // namespace segcode
