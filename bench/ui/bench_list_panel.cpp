// The list panel's and the code pages' handlers on long lists, in the real window (offscreen unless a display is
// given), each against its floor measured in the same run:
//   Open of a 1e6-entry file into the list            at most 2 times ReadPatternListFile of the same file;
//   each Generate at 1e5 entries, to the text shown    at most 1.5 times setting the same text in one call;
//   Up or Down on the middle entry                     at 1e6 entries at most 2 times its cost at 1e3;
//   the close with a 1e6-entry list                    at most 1.5 times WritePatternListFile of the same lines.
#include <QApplication>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "bench_lists.h"
#include "storage/pattern_list_file.h"
#include "ui/dialogs.h"
#include "ui/form1.h"
#include "ui/pattern_list_view.h"

namespace {

using segcode::bench::Median;
using segcode::bench::TimeMs;

// Answers every file dialog with one path and reports any error box, which would spoil the figures.
class AnsweringDialogs final : public segcode::Dialogs {
 public:
  void ShowError(const QString&, const QString& message) override {
    std::fprintf(stderr, "error box: %s\n", qPrintable(message));
    std::exit(1);
  }
  void ShowMessage(const QString&, const QString&) override {}
  void Beep() override {}
  std::optional<QString> GetOpenFileName(const segcode::FileDialogSettings&) override { return answer; }
  std::optional<QString> GetSaveFileName(const segcode::FileDialogSettings&) override { return answer; }

  std::optional<QString> answer;
};

int failures = 0;

void Report(const char* what, double measured, const char* floorName, double floor, double goal) {
  const double ratio = measured / floor;
  std::printf("%-34s %9.2f ms   %-34s %9.2f ms   ratio %5.2f (goal at most %.2f): %s\n", what, measured, floorName,
              floor, ratio, goal, ratio <= goal ? "met" : "missed");
  if (ratio > goal) ++failures;
}

void Settle() {
  QCoreApplication::processEvents();
}

}  // namespace

int main(int argc, char* argv[]) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr && std::getenv("DISPLAY") == nullptr &&
      std::getenv("WAYLAND_DISPLAY") == nullptr) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  }
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
  // A second argument runs only the parts whose names it holds: open, generate, move, close.
  const std::string only = argc > 2 ? argv[2] : "open generate move close";
  const auto runs = [&only](const char* part) { return only.find(part) != std::string::npos; };
  QApplication application(argc, argv);
  const std::string folder = segcode::bench::MakeFolder();
  AnsweringDialogs dialogs;
  segcode::TForm1 form(dialogs, {folder, QStringLiteral("segcode")});
  form.show();
  Settle();
  form.FormActivate();
  auto* list = form.findChild<segcode::PatternListView*>(QStringLiteral("ListBox1"));
  auto* pages = form.findChild<QTabWidget*>(QStringLiteral("PageControl1"));
  const auto button = [&form](const char* name) { return form.findChild<QToolButton*>(QString::fromLatin1(name)); };
  std::printf("%d rounds each, medians, platform %s\n", rounds, qPrintable(QGuiApplication::platformName()));

  if (runs("open")) {
    const std::string path = folder + "open.txt";
    segcode::WritePatternListFile(path, segcode::bench::MakeList(1'000'000));
    dialogs.answer = QString::fromStdString(path);
    std::vector<double> opens;
    std::vector<double> reads;
    for (int round = 0; round < rounds; ++round) {
      // The list replaced by an open is freed within it; the floor frees its list as well.
      reads.push_back(TimeMs([&] { const segcode::PatternList lines = segcode::ReadPatternListFile(path); }));
      opens.push_back(TimeMs([&] {
        button("ToolButton13")->click();
        Settle();
        list->viewport()->repaint();
      }));
    }
    Report("Open, 1e6 entries", Median(opens), "ReadPatternListFile", Median(reads), 2.0);
  }

  if (runs("generate")) {
    form.SetListLines(segcode::bench::MakeList(100'000));
    const struct {
      const char* button;
      const char* memo;
      int page;
    } codePages[] = {{"ToolButton1", "Memo1", 0}, {"ToolButton7", "Memo3", 2}, {"ToolButton10", "Memo4", 3}};
    for (const auto& page : codePages) {
      pages->setCurrentIndex(page.page);
      auto* memo = form.findChild<QPlainTextEdit*>(QString::fromLatin1(page.memo));
      button(page.button)->click();
      const QString text = memo->toPlainText();
      std::vector<double> generates;
      std::vector<double> sets;
      for (int round = 0; round < rounds; ++round) {
        generates.push_back(TimeMs([&] {
          button(page.button)->click();
          Settle();
          memo->viewport()->repaint();
        }));
        sets.push_back(TimeMs([&] {
          memo->setPlainText(text);
          Settle();
          memo->viewport()->repaint();
        }));
      }
      const std::string what = std::string(page.button) + " Generate, 1e5 entries";
      Report(what.c_str(), Median(generates), "setPlainText of the same text", Median(sets), 1.5);
    }
  }

  if (runs("move")) {
    double perMove[2] = {};
    const int sizes[2] = {1'000, 1'000'000};
    constexpr int kPairs = 500;
    for (int s = 0; s < 2; ++s) {
      form.SetListLines(segcode::bench::MakeList(sizes[s]));
      list->SelectRow(sizes[s] / 2);
      Settle();
      std::vector<double> batches;
      for (int round = 0; round < rounds; ++round) {
        batches.push_back(TimeMs([&] {
                            for (int i = 0; i < kPairs; ++i) {
                              button("ToolButton4")->click();
                              Settle();
                              button("ToolButton5")->click();
                              Settle();
                            }
                          }) /
                          (2.0 * kPairs));
      }
      perMove[s] = Median(batches);
    }
    Report("Up or Down on the middle, 1e6", perMove[1], "the same at 1e3", perMove[0], 2.0);
  }

  if (runs("close")) {
    form.SetListLines(segcode::bench::MakeList(1'000'000));
    const std::string listFile = folder + "ListLEDstste.txt";
    std::vector<double> closes;
    std::vector<double> writes;
    for (int round = 0; round < rounds; ++round) {
      writes.push_back(TimeMs([&] { segcode::WritePatternListFile(listFile, form.ListLines()); }));
      closes.push_back(TimeMs([&] { form.FormClose(); }));
    }
    Report("the close, 1e6 entries", Median(closes), "WritePatternListFile", Median(writes), 1.5);
  }

  std::filesystem::remove_all(folder);
  return std::getenv("SEGCODE_BENCH_STRICT") != nullptr && failures > 0 ? 1 : 0;
}
