#include "handler_guard.h"

#include <QByteArray>
#include <QFile>
#include <exception>
#include <string>

#include "storage/storage_error.h"
#include "widgets/text_codec.h"

namespace segcode {

HandlerGuard::HandlerGuard(Dialogs& dialogs, QString applicationTitle)
    : m_dialogs(dialogs), m_applicationTitle(std::move(applicationTitle)) {}

bool HandlerGuard::Run(const std::function<void()>& handler) {
  std::string message;
  bool fileSystemText = false;
  try {
    handler();
    return true;
  } catch (const StorageError& error) {
    // Storage messages carry paths, which are file-system bytes rather than 8-bit text.
    message = error.what();
    fileSystemText = true;
  } catch (const std::exception& error) {
    message = error.what();
  } catch (...) {
    message = "Unknown error";
  }
  try {
    const std::string text = ErrorBoxText(message);
    m_dialogs.ShowError(m_applicationTitle,
                        fileSystemText ? QFile::decodeName(QByteArray::fromStdString(text)) : ToQString(text));
  } catch (...) {
    // Nothing may unwind into the event loop, not even from the error box.
  }
  return false;
}

}  // namespace segcode
