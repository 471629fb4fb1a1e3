// Texts of the result list and the status bar in Qt's locales, and the animation frames as
// images.
#include <QColor>
#include <QLocale>
#include <QtTest>

#include "UiTestSupport.h"
#include "platform/DateTime.h"
#include "ui/ProgressFrames.h"
#include "ui/RowTexts.h"
#include "ui/qt/QtValues.h"

using namespace vindrel;
using namespace vindrel::ui;

namespace {

QString Q(const std::u16string& Text) {
  return ToQString(Text);
}

}  // namespace

// Qt Test runs initTestCase before the other slots, and each of those is a test of its own. The
// tests build their QLocale objects explicitly, so English and German texts can be compared side
// by side in one run, independent of the default locale set at the start.
class TextsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { test::UseEnglishLocale(); }

  void sizeTexts() {
    const TRowTexts english(FormatsOf(QLocale(QLocale::English, QLocale::UnitedStates)));
    const TRowTexts german(FormatsOf(QLocale(QLocale::German, QLocale::Germany)));
    struct Case {
      std::int64_t size;
      const char* english;
      const char* german;
    };
    // The unit is chosen from the byte count before rounding: 1048575 is one byte short of 1 MB,
    // so it stays in KB, and 1048575 / 1024 = 1023.999 rounds to 1,024.0 KB rather than turning
    // into 1.0 MB. 1280 / 1024 = 1.25 must give 1.3, so a half rounds up. GB is the largest unit,
    // hence 1,024.0 GB in the last row.
    const Case cases[] = {
        {0, "0 Bytes", "0 Bytes"},
        {1023, "1,023 Bytes", "1.023 Bytes"},
        {1024, "1.0 KB", "1,0 KB"},
        {1280, "1.3 KB", "1,3 KB"},
        {1048575, "1,024.0 KB", "1.024,0 KB"},
        {1048576, "1.0 MB", "1,0 MB"},
        {1073741823, "1,024.0 MB", "1.024,0 MB"},
        {1073741824, "1.0 GB", "1,0 GB"},
        {5 * std::int64_t{1073741824}, "5.0 GB", "5,0 GB"},
        {std::int64_t{1024} * 1073741824, "1,024.0 GB", "1.024,0 GB"},
    };
    for (const Case& c : cases) {
      QCOMPARE(Q(english.SizeText(platform::FILE_ATTRIBUTE_NORMAL, c.size)),
               QString::fromLatin1(c.english));
      QCOMPARE(Q(german.SizeText(platform::FILE_ATTRIBUTE_NORMAL, c.size)),
               QString::fromLatin1(c.german));
    }
    // A folder shows "Folder" whatever its entry's size.
    QCOMPARE(Q(english.SizeText(platform::FILE_ATTRIBUTE_DIRECTORY, 4096)),
             QStringLiteral("Folder"));
    // The folder bit has to be found among other bits, not by comparing the whole attribute value.
    // With size 0 a file would read "0 Bytes".
    QCOMPARE(Q(english.SizeText(
                 platform::FILE_ATTRIBUTE_DIRECTORY | platform::FILE_ATTRIBUTE_HIDDEN, 0)),
             QStringLiteral("Folder"));
  }

  void modifiedTexts() {
    const TRowTexts english(FormatsOf(QLocale(QLocale::English, QLocale::UnitedStates)));
    struct Case {
      platform::DateTimeParts when;
      const char* text;
    };
    // The fields run from year down to milliseconds. Hour 17 becomes 5 PM and hour 0 becomes 12
    // AM, and the year is cut to two digits, so 1999 shows as 99.
    const Case cases[] = {
        {{2021, 3, 4, 5, 6, 7, 0}, "3/4/21 5:06:07 AM"},
        {{2021, 3, 4, 17, 6, 7, 0}, "3/4/21 5:06:07 PM"},
        {{2021, 3, 4, 0, 0, 0, 0}, "3/4/21"},              // exactly midnight: the date alone
        {{2021, 3, 4, 0, 0, 0, 1}, "3/4/21 12:00:00 AM"},  // a millisecond past it is not
        {{1999, 12, 31, 23, 59, 59, 0}, "12/31/99 11:59:59 PM"},
    };
    for (const Case& c : cases)
      QCOMPARE(Q(english.ModifiedText(platform::EncodeDateTime(c.when))),
               QString::fromLatin1(c.text));
    // A time-zone field never appears: file times are local times.
    QVERIFY(!LongTimeFormatWithoutZone(QLocale(QLocale::English, QLocale::UnitedStates))
                 .contains(u't'));
    // In Qt's time patterns the letter t stands for the time zone, so the pattern itself is
    // searched; no particular time has to be formatted to prove the zone is gone.
    QVERIFY(!LongTimeFormatWithoutZone(QLocale(QLocale::German, QLocale::Germany)).contains(u't'));
  }

  void summaryTexts() {
    const TRowTexts english(FormatsOf(QLocale(QLocale::English, QLocale::UnitedStates)));
    const TRowTexts german(FormatsOf(QLocale(QLocale::German, QLocale::Germany)));
    struct Case {
      int folders, files;
      std::uint32_t ms;
      const char* english;
    };
    // Counts carry no digit grouping, unlike sizes: 1234567 stays as it is. The duration is
    // milliseconds / 1000 with three padded decimals, so 61005 gives 61.005. The last row is the
    // largest 32-bit unsigned value, which would turn negative if it passed through a signed int.
    const Case cases[] = {
        {3, 0, 250, "3 folder(s) searched and 0 file(s) found - 0.250 second(s)"},
        {12, 3, 532, "12 folder(s) searched and 3 file(s) found - 0.532 second(s)"},
        {0, 0, 0, "0 folder(s) searched and 0 file(s) found - 0.000 second(s)"},
        {15000, 1234567, 61005,
         "15000 folder(s) searched and 1234567 file(s) found - 61.005 second(s)"},
        {1, 1, 4294967295u, "1 folder(s) searched and 1 file(s) found - 4294967.295 second(s)"},
    };
    for (const Case& c : cases)
      QCOMPARE(Q(english.SummaryText(c.folders, c.files, c.ms)), QString::fromLatin1(c.english));
    QCOMPARE(Q(german.SummaryText(3, 0, 250)),
             QStringLiteral("3 folder(s) searched and 0 file(s) found - 0,250 second(s)"));
  }

  void progressFrames() {
    std::vector<QImage> frames;
    for (const TProgressFrame& frame : DrawProgressFrames()) frames.push_back(ToQImage(frame));
    QCOMPARE(frames.size(), std::size_t(12));
    // The darkest pixel of each frame moves round the ring, one step per frame.
    QPoint previous;
    for (int i = 0; i < 12; ++i) {
      const QImage& frame = frames[static_cast<std::size_t>(i)];
      QCOMPARE(frame.size(), QSize(100, 100));
      QCOMPARE(frame.depth(), 32);
      QCOMPARE(qAlpha(frame.pixel(50, 50)), 0);  // the panel's white shows in the middle
      QCOMPARE(qAlpha(frame.pixel(0, 0)), 0);
      // One above what an opaque pixel can reach (255 * 3 = 765), so the first opaque pixel
      // replaces it.
      int darkest = 256 * 3;
      QPoint where;
      for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
          const QRgb p = frame.pixel(x, y);
          // Partly transparent pixels, such as smoothed edges, are left out because their stored
          // colour is not the one seen on the panel.
          if (qAlpha(p) < 255) continue;
          const int sum = qRed(p) + qGreen(p) + qBlue(p);
          // A strict comparison keeps the first of equally dark pixels in row order, so the
          // position is the same on each run.
          if (sum < darkest) {
            darkest = sum;
            where = QPoint(x, y);
          }
        }
      // Had no opaque pixel been found, the sum would still be 768 and the test would end here,
      // before the next check reads a pixel at an unset position.
      QVERIFY(darkest < 300);                                         // a dark dot exists
      QVERIFY(qBlue(frame.pixel(where)) > qRed(frame.pixel(where)));  // and it is blue
      if (i > 0) QVERIFY2(where != previous, "the arc advances");
      previous = where;
      // The index wraps, so frame 11 is compared with frame 0: (11 + 1) % 12 = 0.
      QVERIFY(frame != frames[static_cast<std::size_t>((i + 1) % 12)]);
    }
    // After frame 11 the ring is back at frame 0.
    QCOMPARE(ToQImage(DrawProgressFrame(12)), frames[0]);
  }
};

// The Q_OBJECT class stands in a .cpp file, so moc's output is included below, after the class it
// refers to.
QTEST_MAIN(TextsTest)
#include "TextsTest.moc"
