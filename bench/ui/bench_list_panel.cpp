// The list panel's and the code pages' handlers on long lists, in the real window (offscreen unless a display is
// given), each against its floor measured in the same run:
//   Open of a 1e6-entry file into the list            at most 2 times ReadPatternListFile of the same file;
//   each Generate at 1e5 entries, to the text shown    at most 1.5 times setting the same text in one call;
//   Up or Down on the middle entry                     at 1e6 entries at most 2 times its cost at 1e3;
//   one Add, to the list painted                       at 1e6 entries at most 2 times its cost at 1e3;
//   the close with a 1e6-entry list                    at most 1.5 times WritePatternListFile of the same lines.
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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

bool met = true;

// One row of the table: the medians of both sides for reading, the ratio pair by pair.
void Report(const std::string& what, const std::vector<double>& ours, const std::string& floorName,
            const std::vector<double>& floor, double goal) {
  std::vector<double> ratios;
  for (std::size_t i = 0; i < ours.size() && i < floor.size(); ++i) ratios.push_back(ours[i] / floor[i]);
  char times[64];
  std::snprintf(times, sizeof times, " (%.2f ms)", Median(ours));
  char floorTime[64];
  std::snprintf(floorTime, sizeof floorTime, " (%.2f ms)", Median(floor));
  met = segcode::bench::ReportRow(what + times, floorName + floorTime, ratios, goal) && met;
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
  // A second argument runs only the parts whose names it holds: open, generate, move, add, close.
  const std::string only = argc > 2 ? argv[2] : "open generate move add close";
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
    Report("Open, 1e6 entries, to the list painted", opens, "ReadPatternListFile", reads, 2.0);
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
      Report(std::string(page.button) + " Generate, 1e5 entries", generates, "setPlainText of the same text", sets,
             1.5);
    }
  }

  // The same handler at 1e3 and at 1e6 entries, a batch of each in turn per pair, each on a list loaded from a
  // file as the window loads one.
  const int sizes[2] = {1'000, 1'000'000};
  std::string sizedLists[2];
  for (int s = 0; s < 2; ++s) {
    sizedLists[s] = folder + "sized" + std::to_string(s) + ".txt";
    segcode::WritePatternListFile(sizedLists[s], segcode::bench::MakeList(sizes[s]));
  }
  const auto atBothSizes = [&](int batch, const std::function<void()>& prepare, const std::function<void()>& act) {
    std::vector<double> perAct[2];
    for (int round = 0; round < rounds; ++round) {
      for (int s = 0; s < 2; ++s) {
        form.SetListLines(segcode::ReadPatternListFile(sizedLists[s]));
        prepare();
        Settle();
        list->viewport()->repaint();
        perAct[s].push_back(TimeMs([&] {
                              for (int i = 0; i < batch; ++i) act();
                            }) /
                            batch);
      }
    }
    return std::pair{perAct[1], perAct[0]};
  };

  if (runs("move")) {
    const auto [large, small] = atBothSizes(
        250, [&] { list->SelectRow(list->model()->rowCount() / 2); },
        [&] {
          button("ToolButton4")->click();
          Settle();
          button("ToolButton5")->click();
          Settle();
        });
    Report("Up + Down on the middle, 1e6", large, "the same at 1e3", small, 2.0);
  }

  if (runs("add")) {
    auto* code = form.findChild<QWidget*>(QStringLiteral("SpinEdit1"))->findChild<QLineEdit*>();
    auto* add = form.findChild<QPushButton*>(QStringLiteral("BitBtn1"));
    const auto addOne = [&] {
      add->click();
      Settle();
      list->viewport()->repaint();
    };
    const auto [large, small] = atBothSizes(
        100, [&] { code->setText(QStringLiteral("65")); }, addOne);
    Report("one Add, 1e6, to the list painted", large, "the same at 1e3", small, 2.0);
    // The first Adds after a load, where the list, sized for what it holds, grows once: a figure, the growth of a
    // std::vector, which room reserved at every load would trade for a slower load.
    const auto [firstLarge, firstSmall] = atBothSizes(
        2, [&] { code->setText(QStringLiteral("65")); }, addOne);
    Report("the first two Adds after a load, 1e6, each", firstLarge, "the same at 1e3", firstSmall, 0);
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
    Report("the close, 1e6 entries", closes, "WritePatternListFile", writes, 1.5);
  }

  std::filesystem::remove_all(folder);
  return met ? 0 : 1;
}
