#pragma once

#include <QString>
#include <deque>
#include <optional>
#include <vector>

#include "ui/dialogs.h"

namespace segcode::test {

/// Answers every modal question at once and records what was asked.
class FakeDialogs final : public Dialogs {
 public:
  struct Box {
    QString title;
    QString text;
  };

  void ShowError(const QString& title, const QString& message) override;
  void ShowMessage(const QString& title, const QString& text) override;
  void Beep() override;
  std::optional<QString> GetOpenFileName(const FileDialogSettings& settings) override;
  std::optional<QString> GetSaveFileName(const FileDialogSettings& settings) override;

  /// The answer of the next file dialog: a path, or nullopt for Cancel.
  void SetNextFileName(const std::optional<QString>& answer);

  std::vector<Box> errors;
  std::vector<Box> messages;
  int beeps = 0;
  std::vector<FileDialogSettings> fileDialogs;

 private:
  std::optional<QString> NextAnswer(const FileDialogSettings& settings);
  // Not a queue of optionals: GCC 12 at -O2 takes moving one out of the queue for a read of uninitialised members
  // (-Wmaybe-uninitialized).
  struct Answer {
    bool confirmed;
    QString path;
  };
  std::deque<Answer> m_answers;
};

}  // namespace segcode::test
