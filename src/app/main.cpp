#include <QApplication>
#include <QByteArray>
#include <QMessageLogContext>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "ui/dialogs.h"
#include "ui/form1.h"
#include "ui/window_context.h"

namespace {

constexpr std::string_view kHelpText =
    "Usage: segcode [--help | --version]\n"
    "Opens the window that draws seven-segment patterns, keeps them in a list and writes their C text.\n"
    "The list and the wiring (ListLEDstste.txt, SEGCODE.ini) lie beside the executable when its folder is yours\n"
    "to write, else in $XDG_DATA_HOME/segcode/ and $XDG_CONFIG_HOME/segcode/. segcode-gen(1) writes the same\n"
    "C text from the command line.\n"
    "\n"
    "  -h, --help     show this help and exit\n"
    "      --version  show the version and exit\n";

// Qt ends the process with its own abort when no display can be opened; the platform's warnings that come before it
// are held back while the application object is made, so that a run without one says so in a single line.
QtMessageHandler g_previousHandler = nullptr;
std::vector<QByteArray> g_heldPlatformMessages;

void StartupMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtFatalMsg) {
    std::fputs("segcode: a graphical session is needed: no display could be opened\n", stderr);
    std::fflush(stderr);
    std::_Exit(1);
  }
  if (context.category != nullptr && std::string_view(context.category).starts_with("qt.qpa")) {
    g_heldPlatformMessages.push_back(message.toLocal8Bit());
    return;
  }
  if (g_previousHandler != nullptr) g_previousHandler(type, context, message);
}

// --help and --version answer without a display, before Qt is started. Every other argument is Qt's.
bool AnswerCommandLine(int argc, char* argv[]) {
  for (int index = 1; index < argc; ++index) {
    const std::string_view arg = argv[index];
    if (arg == "--help" || arg == "-h") {
      std::fwrite(kHelpText.data(), 1, kHelpText.size(), stdout);
      return true;
    }
    if (arg == "--version") {
      std::fputs("segcode " SEGCODE_VERSION "\n", stdout);
      return true;
    }
  }
  return false;
}

}  // namespace

int main(int argc, char* argv[]) {
  // Past a file-size limit a write then fails with EFBIG and is reported, instead of the signal ending the program
  // with the user's changes unsaved.
  std::signal(SIGXFSZ, SIG_IGN);
  if (AnswerCommandLine(argc, argv)) return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
  g_previousHandler = qInstallMessageHandler(StartupMessageHandler);
  QApplication application(argc, argv);
  qInstallMessageHandler(g_previousHandler);
  for (const QByteArray& message : g_heldPlatformMessages) std::fprintf(stderr, "%s\n", message.constData());
  g_heldPlatformMessages.clear();

  segcode::QtDialogs dialogs;
  segcode::TForm1 form1(dialogs, segcode::WindowContextOf(QCoreApplication::applicationFilePath()));
  dialogs.SetParent(&form1);
  form1.show();
  QApplication::exec();
  return 0;
}
