/*
 * Runs a real TForm1 on a temporary folder with fake dialogs and checks when it reads and writes
 * its list file and its settings file. The first activation loads the list and then the settings;
 * later activations load nothing. Closing saves in the same order, and a failed write keeps the
 * window open. A test therefore puts its files in place before it activates the window, and reads
 * them back from the folder after the close. Error messages are collected by the fake dialogs.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QLineEdit>
#include <QListView>
#include <QRadioButton>
#include <QTest>
#include <filesystem>
#include <memory>
#include <string>

#include "storage/settings_file.h"
#include "support/fake_dialogs.h"
#include "support/temp_folder.h"
#include "support/test_support.h"
#include "ui/form1.h"
#include "ui/pattern_list_model.h"

namespace segcode {
namespace {

constexpr std::string_view kList = "ListLEDstste.txt";
constexpr std::string_view kIni = "SEGCODE.ini";

// Builds the settings text as the close writes it, so BIT1 with the value "a" becomes the line
// BIT1=a ended by CR LF. One test compares this with the whole written file, so key order and line
// ends count.
std::string Ini(const std::array<const char*, 8>& bits, bool invert, bool noInvert) {
  std::string text = "[PORT2CONFIG]\r\n";
  for (int i = 0; i < 8; ++i) {
    text += "BIT" + std::to_string(i) + "=" + bits[static_cast<std::size_t>(i)] + "\r\n";
  }
  text += std::string("[LED]\r\nInvert=") + (invert ? "1" : "0") + "\r\nNOInvert=" + (noInvert ? "1" : "0") + "\r\n";
  return text;
}

class LifeCycleTest : public ::testing::Test {
 protected:
  // Creates the window on the first call and returns the same one afterwards, so a test can write
  // files first. Closing does not clear m_form, so no later call makes a second window.
  TForm1& Form() {
    if (!m_form) {
      m_form = std::make_unique<TForm1>(m_dialogs, WindowContext{m_folder.ProgramFolder(), QStringLiteral("Segcode")});
    }
    return *m_form;
  }

  // Shows the window as a run does and waits for its first activation.
  void Start() {
    Form().show();
    // ASSERT_TRUE returns from the enclosing function, which must therefore be void; on a timeout
    // it ends Start, not the test that called it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Form()));
  }

  // Edit10 to Edit17 hold bits 0 to 7 in order, so Edit11 shows BIT1. The fields must keep these
  // names, as findChild returns null for a name it does not find.
  std::vector<std::string> WiringTexts() {
    std::vector<std::string> texts;
    for (int i = 10; i <= 17; ++i) {
      texts.push_back(Form().findChild<QLineEdit*>(QStringLiteral("Edit%1").arg(i))->text().toStdString());
    }
    return texts;
  }
  QRadioButton* Radio(const char* name) { return Form().findChild<QRadioButton*>(QString::fromLatin1(name)); }
  QListView* List() { return Form().findChild<QListView*>(QStringLiteral("ListBox1")); }
  int Count() { return List()->model()->rowCount(); }
  QStringList ListTexts() {
    QStringList texts;
    for (int i = 0; i < Count(); ++i) texts.push_back(List()->model()->index(i, 0).data().toString());
    return texts;
  }
  // An entry added as the editor adds it.
  void AddLine(const char* line) { qobject_cast<PatternListModel*>(List()->model())->Append(line); }

  // Members are destroyed in reverse order, so the window goes first, while the dialogs it reports
  // to and the folder it works in still exist.
  test::TempFolder m_folder;
  test::FakeDialogs m_dialogs;
  std::unique_ptr<TForm1> m_form;
};

// These are the field texts before any load, while kDefaultWiring is what a load without a
// settings file gives. They differ in every slot (Edit11 is "a" here and "b" there), so a
// comparison tells "not loaded" from "loaded with defaults".
const std::vector<std::string> kLayoutWiring = {"0", "a", "b", "c", "d", "e", "f", "g"};
const std::vector<std::string> kDefaultWiring = {"a", "b", "c", "d", "e", "f", "g", "h"};

TEST_F(LifeCycleTest, WithoutFilesTheFirstActivationGivesTheDefaultsAndTheCloseWritesBothFiles) {
  EXPECT_EQ(WiringTexts(), kLayoutWiring);  // nothing is read before the first activation
  Start();
  EXPECT_EQ(Count(), 0);
  EXPECT_EQ(WiringTexts(), kDefaultWiring);
  EXPECT_TRUE(Radio("RadioButtonNoInvert")->isChecked());
  EXPECT_FALSE(Radio("RadioButtonInvert")->isChecked());
  EXPECT_TRUE(m_dialogs.errors.empty());

  EXPECT_TRUE(Form().close());
  EXPECT_EQ(m_folder.Read(kList), "");  // an empty list is an empty file
  EXPECT_EQ(ReadSettings(m_folder.File(kIni)), StoredSettings{});
  EXPECT_EQ(m_folder.Read(kIni), Ini({"a", "b", "c", "d", "e", "f", "g", "h"}, false, true));
}

// Each case gets its own folder and window, because a window loads only on its first activation
// and could not take a second settings file.
TEST_F(LifeCycleTest, EachPolarityCombinationSelectsItsButtonsAndIsWrittenBackAsShown) {
  // NOInvert wins when both flags are set: 1 and 1 select only the NoInvert button and are saved
  // as Invert=0, NOInvert=1. With neither flag set no button is selected, and both are saved as 0.
  const struct {
    bool invert;
    bool noInvert;
    bool invertSelected;
    bool noInvertSelected;
  } cases[] = {
      {false, true, false, true},
      {true, false, true, false},
      {true, true, false, true},
      {false, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "Invert=" << c.invert << " NOInvert=" << c.noInvert);
    test::TempFolder folder;
    test::FakeDialogs dialogs;
    folder.Write(kIni, Ini({"0", "1", "a", "b", "c", "d", "e", "f"}, c.invert, c.noInvert));
    {
      TForm1 form(dialogs, {folder.ProgramFolder(), QStringLiteral("Segcode")});
      form.show();
      ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
      EXPECT_EQ(form.findChild<QRadioButton*>(QStringLiteral("RadioButtonInvert"))->isChecked(), c.invertSelected);
      EXPECT_EQ(form.findChild<QRadioButton*>(QStringLiteral("RadioButtonNoInvert"))->isChecked(), c.noInvertSelected);
      EXPECT_TRUE(form.close());
    }
    const StoredSettings written = ReadSettings(folder.File(kIni));
    EXPECT_EQ(written.Invert, c.invertSelected);
    EXPECT_EQ(written.NOInvert, c.noInvertSelected);
    EXPECT_EQ(written.bits, (std::array<std::string, 8>{"0", "1", "a", "b", "c", "d", "e", "f"}));
    EXPECT_TRUE(dialogs.errors.empty());
  }
}

TEST_F(LifeCycleTest, TheListAndLongOrEmptySlotsComeBackUnchangedByteForByte) {
  // Lines are taken as they stand, 8-bit bytes included.
  const std::string list = "048=11111100\r\n\xC0\xFF\x98=1\r\n049=01100000\r\nfree text\r\n049=01100000\r\n";
  m_folder.Write(kList, list);
  m_folder.Write(kIni, Ini({"a", "segment b", "", "\xE0", "e", "f", "g", "h"}, false, true));
  Start();
  // Bytes are shown as Windows-1251: 0xC0 becomes А and 0xFF becomes я. 0x98 has no letter there
  // and appears as U+0098, which lets the save turn it back into the same byte.
  EXPECT_EQ(ListTexts(), QStringList({"048=11111100", QString::fromUtf8("Ая\u0098=1"), "049=01100000", "free text",
                                      "049=01100000"}));
  EXPECT_EQ(Form().findChild<QLineEdit*>(QStringLiteral("Edit11"))->text(), QStringLiteral("segment b"));
  EXPECT_EQ(Form().findChild<QLineEdit*>(QStringLiteral("Edit12"))->text(), QString());
  EXPECT_EQ(Form().findChild<QLineEdit*>(QStringLiteral("Edit13"))->text(), QString::fromUtf8("а"));

  EXPECT_TRUE(Form().close());
  EXPECT_EQ(m_folder.Read(kList), list);
  const StoredSettings written = ReadSettings(m_folder.File(kIni));
  EXPECT_EQ(written.bits[1], "segment b");
  EXPECT_EQ(written.bits[2], "");
  EXPECT_EQ(written.bits[3], "\xE0");
}

// Seeds only the list, so the settings load as defaults. Both files are then overwritten from
// outside, and the window loses and regains activation, which must not load them.
TEST_F(LifeCycleTest, LaterActivationsDoNotReloadAndTheCloseWritesWhatTheWindowHolds) {
  m_folder.Write(kList, "001=01100000\r\n");
  Start();
  ASSERT_EQ(ListTexts(), QStringList({"001=01100000"}));

  // What another copy of the program or the user does to the files during the run is not read again.
  m_folder.Write(kList, "777=11111111\r\n");
  m_folder.Write(kIni, Ini({"1", "1", "1", "1", "1", "1", "1", "1"}, true, false));
  AddLine("002=11011010");
  QWidget other;
  other.show();
  other.activateWindow();  // no window manager does it under a bare X server
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  EXPECT_FALSE(Form().isActiveWindow());
  Form().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Form()));

  EXPECT_EQ(ListTexts(), QStringList({"001=01100000", "002=11011010"}));
  EXPECT_EQ(WiringTexts(), kDefaultWiring);
  EXPECT_TRUE(Radio("RadioButtonNoInvert")->isChecked());

  EXPECT_TRUE(Form().close());
  // The close saves from memory: the 777 line written meanwhile is lost, the loaded 001 and the
  // added 002 are kept, and the settings file returns to the defaults.
  EXPECT_EQ(m_folder.Read(kList), "001=01100000\r\n002=11011010\r\n");
  EXPECT_EQ(ReadSettings(m_folder.File(kIni)), StoredSettings{});
}

// Makes the first of the two writes fail. The settings file must then still hold the exact text
// seeded here, which shows that the save stopped at the list.
TEST_F(LifeCycleTest, AFailedListWriteShowsTheErrorKeepsTheWindowOpenAndLeavesTheSettingsAlone) {
  const std::string ini = Ini({"h", "g", "f", "e", "d", "c", "b", "a"}, true, false);
  m_folder.Write(kIni, ini);
  // A folder where the list file should be: not a file to load, and no file can replace it, not even for root.
  std::filesystem::create_directory(m_folder.File(kList));
  Start();
  EXPECT_TRUE(m_dialogs.errors.empty());
  AddLine("003=11110010");

  EXPECT_FALSE(Form().close());
  EXPECT_TRUE(Form().isVisible());
  ASSERT_EQ(m_dialogs.errors.size(), 1u);
  EXPECT_EQ(m_dialogs.errors[0].title, QStringLiteral("Segcode"));
  EXPECT_TRUE(m_dialogs.errors[0].text.startsWith(
      QStringLiteral("Cannot create file \"%1\"").arg(QString::fromStdString(m_folder.File(kList)))))
      << m_dialogs.errors[0].text.toStdString();
  EXPECT_TRUE(m_dialogs.errors[0].text.endsWith(QLatin1Char('.')));
  EXPECT_EQ(m_folder.Read(kIni), ini);

  // The window stays usable, and the next close runs the whole save again.
  AddLine("004=01100110");
  std::filesystem::remove(m_folder.File(kList));
  EXPECT_TRUE(Form().close());
  EXPECT_EQ(m_dialogs.errors.size(), 1u);
  // 003 was added before the failed close and 004 after it; both are saved, so the failure dropped
  // nothing from the window.
  EXPECT_EQ(m_folder.Read(kList), "003=11110010\r\n004=01100110\r\n");
  const StoredSettings written = ReadSettings(m_folder.File(kIni));
  EXPECT_TRUE(written.Invert);
  EXPECT_FALSE(written.NOInvert);
  EXPECT_EQ(written.bits[0], "h");
}

// Makes the second write fail instead. Nothing is rolled back: the list file already holds the new
// content when the window refuses to close.
TEST_F(LifeCycleTest, AFailedSettingsWriteShowsTheErrorAndKeepsTheWindowOpenWithTheListAlreadyWritten) {
  // A folder where the settings file should be: it reads as the defaults, and no file can replace it, not even for
  // root.
  std::filesystem::create_directory(m_folder.File(kIni));
  Start();
  EXPECT_TRUE(m_dialogs.errors.empty());
  EXPECT_EQ(WiringTexts(), kDefaultWiring);
  AddLine("006=10111110");

  EXPECT_FALSE(Form().close());
  EXPECT_TRUE(Form().isVisible());
  EXPECT_EQ(m_folder.Read(kList), "006=10111110\r\n");
  ASSERT_EQ(m_dialogs.errors.size(), 1u);
  EXPECT_EQ(m_dialogs.errors[0].title, QStringLiteral("Segcode"));
  EXPECT_EQ(m_dialogs.errors[0].text,
            QStringLiteral("Unable to write to %1.").arg(QString::fromStdString(m_folder.File(kIni))));

  // The next close writes both files again, the list first.
  AddLine("007=11100000");
  std::filesystem::remove(m_folder.File(kIni));
  EXPECT_TRUE(Form().close());
  EXPECT_EQ(m_dialogs.errors.size(), 1u);
  EXPECT_EQ(m_folder.Read(kList), "006=10111110\r\n007=11100000\r\n");
  EXPECT_EQ(ReadSettings(m_folder.File(kIni)), StoredSettings{});
}

// A desktop leaves a window that starts minimised inactive until the user restores it; the offscreen platform
// activates every window as it is shown, so this holds the activation back while the window is minimised.
class MinimisedWindowsStayInactive final : public QObject {
 public:
  // Returning true swallows the event, so a minimised window never gets it, while other windows
  // do. The cast relies on the filter being installed on widgets, and && keeps it from running for
  // other event types.
  bool eventFilter(QObject* watched, QEvent* event) override {
    return event->type() == QEvent::WindowActivate && static_cast<QWidget*>(watched)->isMinimized();
  }
};

TEST_F(LifeCycleTest, AWindowStartedMinimisedOrHiddenLoadsOnlyWhenItIsFirstActivated) {
  const struct {
    const char* start;
    void (*show)(QWidget&);
  } cases[] = {
      {"minimised", [](QWidget& window) { window.showMinimized(); }},
      {"hidden", [](QWidget&) {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start);
    test::TempFolder folder;
    test::FakeDialogs dialogs;
    folder.Write(kList, "008=11111110\r\n");
    folder.Write(kIni, Ini({"h", "g", "f", "e", "d", "c", "b", "a"}, true, false));
    TForm1 form(dialogs, {folder.ProgramFolder(), QStringLiteral("Segcode")});
    // Declared after the window it filters, so it is destroyed first; Qt drops a destroyed filter
    // object by itself.
    MinimisedWindowsStayInactive desktop;
    form.installEventFilter(&desktop);
    const auto listCount = [&] { return form.ListLines().size(); };
    const auto bit0 = [&] { return form.findChild<QLineEdit*>(QStringLiteral("Edit10"))->text(); };
    c.show(form);
    QWidget other;  // the user works in another window meanwhile
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_EQ(listCount(), 0U);
    // The slot reads "0" in the layout and "h" in the seeded file, so this text shows whether a
    // load has happened.
    EXPECT_EQ(bit0(), QStringLiteral("0"));

    // The user restores the window: its first activation loads both files.
    form.showNormal();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_EQ(listCount(), 1U);
    EXPECT_EQ(bit0(), QStringLiteral("h"));
    EXPECT_TRUE(form.findChild<QRadioButton*>(QStringLiteral("RadioButtonInvert"))->isChecked());
    EXPECT_TRUE(form.close());
    EXPECT_EQ(folder.Read(kList), "008=11111110\r\n");
    EXPECT_TRUE(dialogs.errors.empty());
  }
}

// Calls the close handler directly and then closes the window, as both ways must leave the files
// alone when nothing was loaded. The seeded text is not in settings form, so a save would not
// reproduce it.
TEST_F(LifeCycleTest, AWindowClosedBeforeItsFirstActivationWritesNothing) {
  m_folder.Write(kIni, "hand-written\r\n");
  Form().FormClose();
  EXPECT_TRUE(Form().close());
  EXPECT_FALSE(m_folder.Exists(kList));
  EXPECT_EQ(m_folder.Read(kIni), "hand-written\r\n");
  EXPECT_TRUE(m_dialogs.errors.empty());
}

// Makes the first step of the load fail. The window then keeps its layout texts, and closing it is
// allowed but saves nothing, so files that were never taken in are not overwritten.
TEST_F(LifeCycleTest, AListThatFailsToLoadSkipsTheRestOfTheLoadAndTheCloseWritesNothing) {
  // A regular file whose reading fails, for root too: the process's own memory at address 0.
  std::filesystem::create_symlink("/proc/self/mem", m_folder.File(kList));
  const std::string ini = Ini({"h", "g", "f", "e", "d", "c", "b", "a"}, true, false);
  m_folder.Write(kIni, ini);
  Start();
  ASSERT_EQ(m_dialogs.errors.size(), 1u);
  EXPECT_EQ(m_dialogs.errors[0].title, QStringLiteral("Segcode"));
  EXPECT_TRUE(m_dialogs.errors[0].text.startsWith(
      QStringLiteral("Cannot open file \"%1\"").arg(QString::fromStdString(m_folder.File(kList)))))
      << m_dialogs.errors[0].text.toStdString();
  EXPECT_EQ(Count(), 0);
  EXPECT_EQ(WiringTexts(), kLayoutWiring);
  EXPECT_TRUE(Radio("RadioButtonNoInvert")->isChecked());
  EXPECT_FALSE(Radio("RadioButtonInvert")->isChecked());

  // Coming back to the window does not try again.
  QWidget other;
  other.show();
  other.activateWindow();  // no window manager does it under a bare X server
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  Form().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Form()));
  EXPECT_EQ(m_dialogs.errors.size(), 1u);

  AddLine("005=10110110");
  EXPECT_TRUE(Form().close());
  EXPECT_EQ(m_folder.Read(kIni), ini);
  // Still a symlink, so no new file was put in its place, although a line had been added.
  EXPECT_TRUE(std::filesystem::is_symlink(m_folder.File(kList)));
}

// Gives the window separate paths for the list and the settings. Only config exists at the start,
// and its mode 0755 tells it from the folders the close makes with 0700: data, data/segcode and
// config/segcode.
TEST(FileLocations, TheFirstCloseMakesTheMissingFoldersForThisUserAloneAndTheNextRunReadsTheFiles) {
  test::TempFolder folder;
  const auto in = [&folder](std::string_view name) { return folder.File(name); };
  std::filesystem::create_directory(in("config"));
  ::chmod(in("config").c_str(), 0755);
  const WindowContext context(RunContext(in("data/segcode/ListLEDstste.txt"), in("config/segcode/SEGCODE.ini")),
                              QStringLiteral("Segcode"));
  test::FakeDialogs dialogs;
  {
    TForm1 form(dialogs, context);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    form.SetListLines({"048=11111100"});
    EXPECT_FALSE(folder.Exists("data"));  // nothing is made before the close
    EXPECT_TRUE(form.close());
  }
  EXPECT_TRUE(dialogs.errors.empty());
  EXPECT_EQ(test::ModeBits(in("data")), 0700);
  EXPECT_EQ(test::ModeBits(in("data/segcode")), 0700);
  EXPECT_EQ(test::ModeBits(in("config/segcode")), 0700);
  EXPECT_EQ(test::ModeBits(in("config")), 0755);  // a folder that was there is left as it was
  EXPECT_EQ(folder.Read("data/segcode/ListLEDstste.txt"), "048=11111100\r\n");
  EXPECT_TRUE(folder.Exists("config/segcode/SEGCODE.ini"));
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"config", "data"}));

  TForm1 next(dialogs, context);
  next.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&next));
  EXPECT_EQ(next.ListLines(), PatternList({"048=11111100"}));
  EXPECT_TRUE(next.close());
}

}  // namespace
}  // namespace segcode
