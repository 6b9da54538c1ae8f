/*
 * Stands in for the user at modal dialogs: boxes and beeps are recorded, and both file dialogs
 * take their answers from one first-in, first-out queue. A test queues its answers before the code
 * under test asks.
 */
#include "support/fake_dialogs.h"

namespace segcode::test {

void FakeDialogs::ShowError(const QString& title, const QString& message) {
  errors.push_back({title, message});
}

void FakeDialogs::ShowMessage(const QString& title, const QString& text) {
  messages.push_back({title, text});
}

void FakeDialogs::Beep() {
  ++beeps;
}

std::optional<QString> FakeDialogs::GetOpenFileName(const FileDialogSettings& settings) {
  return NextAnswer(settings);
}

std::optional<QString> FakeDialogs::GetSaveFileName(const FileDialogSettings& settings) {
  return NextAnswer(settings);
}

void FakeDialogs::SetNextFileName(const std::optional<QString>& answer) {
  m_answers.push_back({answer.has_value(), answer.value_or(QString())});
}

std::optional<QString> FakeDialogs::NextAnswer(const FileDialogSettings& settings) {
  fileDialogs.push_back(settings);
  // With nothing queued the dialog counts as cancelled, but its settings are already recorded.
  if (m_answers.empty()) {
    return std::nullopt;
  }
  const Answer answer = m_answers.front();
  m_answers.pop_front();
  if (!answer.confirmed) {
    return std::nullopt;
  }
  return answer.path;
}

}  // namespace segcode::test
