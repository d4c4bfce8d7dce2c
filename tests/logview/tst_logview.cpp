/*
 * Checks the log viewer from end to end. LogFile cuts a log file into entries, optionally in
 * parallel parts. LogModel loads a file asynchronously and shows five text columns.
 * LevelFilterProxyModel filters rows by level boxes and search text and sorts them. LogView builds
 * pages that tie a file selector, a table and a progress bar to settings and the LogFiles service.
 * Each test gets an empty directory from init, writes its input with writeFile and reads it
 * through loaded, which waits for the load and publishes it before any row is read.
 */
#include "plugins/vaj.ui.logview/levelfilterproxymodel.h"
#include "plugins/vaj.ui.logview/logmodel.h"
#include "plugins/vaj.ui.logview/logview.h"
#include "tests/support/ui/fakeplugincontext.h"
#include "vaj/core/logging/logfiles.h"

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QFile>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>
#include <atomic>
#include <unistd.h>

using namespace vaj::ui::logview;

namespace {

// Every kind of line the view meets: ours (dotted and blank logger names, UTF-8 text, a level
// in other letter case, an empty message, a carriage return before the line end) and others.
const char Fixture[] = "2026-12-14 08:54:30.123 - [12][app - INFO] - Starting vaj 1.0\n"
                       "2026-12-14 08:54:30.200 - [12][vaj.model.DomainModel - DEBUG] - Loaded 3 documents\n"
                       "   continued on a second line\n"
                       "2026-12-14 08:54:31.001 - [9][Main Window - WARN] - Slow paint\n"
                       "2026-12-14 08:54:31.002 - [10][vaj.ui - ERROR] - Größe überschritten: Ärger\n"
                       "2026-12-14 08:54:31.003 - [10][kelo - Info] - mixed case level\n"
                       "2026-12-14 08:54:31.004 - [10][app - TRACE] - ends in CR\r\n"
                       "2026-12-14 08:54 - [10][app - INFO] - short time\n"
                       "2026-12-14 08:54:31.005 - [x][app - INFO] - no thread id\n"
                       "2026-12-14 08:54:31.006 - [11][a - b - FATAL] - no level of ours\n"
                       "2026-12-14 08:54:31.007 - [11][app - INFO] - \n"
                       "2026-12-14 08:54:31.008 - [11][app - INFO] - being written";

// Expected cells of one parsed line, in the model's column order: date, thread id, logger, level
// and message text.
struct Row
{
    QString date, thread, logger, level, text;
};

// The rows Fixture must yield, in file order. The continuation line, the short time, the
// non-numeric thread id and the unfinished last line give no row. A level outside ours still gives
// a row, with an empty level and the rest of the bracket as logger. The level Info is shown
// upper-cased, and a carriage return before the newline stays in the text.
const QList<Row> FixtureRows = {
    { "2026-12-14 08:54:30.123", "12", "app", "INFO", "Starting vaj 1.0" },
    { "2026-12-14 08:54:30.200", "12", "vaj.model.DomainModel", "DEBUG", "Loaded 3 documents" },
    { "2026-12-14 08:54:31.001", "9", "Main Window", "WARN", "Slow paint" },
    { "2026-12-14 08:54:31.002", "10", "vaj.ui", "ERROR", QString::fromUtf8("Größe überschritten: Ärger") },
    { "2026-12-14 08:54:31.003", "10", "kelo", "INFO", "mixed case level" },
    { "2026-12-14 08:54:31.004", "10", "app", "TRACE", "ends in CR\r" },
    { "2026-12-14 08:54:31.006", "11", "a - b", "", "no level of ours" },
    { "2026-12-14 08:54:31.007", "11", "app", "INFO", "" },
};

// Collects the display text of every column of one row, so a whole row can be compared as one
// list.
QStringList rowTexts(const QAbstractItemModel& model, int row)
{
    QStringList texts;
    for (int column = 0; column < model.columnCount(); ++column)
        texts << model.index(row, column).data().toString();
    return texts;
}

// Attaches the proxy and turns all five levels on, so a test starts from the widest view the level
// filter allows; levels are indexed 0 to 4.
void showAll(LevelFilterProxyModel& proxy, LogModel* model)
{
    proxy.setSourceModel(model);
    for (int level = 0; level < 5; ++level)
        proxy.setLevelShown(level, true);
}

// Stands in for the LogFiles service and reports the single path in file as the only current log
// file.
class FakeLogFiles : public QObject, public vaj::core::logging::LogFiles
{
    Q_OBJECT
    Q_INTERFACES(vaj::core::logging::LogFiles)
public:
    QStringList currentFiles() override { return { file }; }
    QString file;
};

} // namespace

class tst_LogView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void parsesEveryLineOurLoggingWrites();
    void refusesEveryOtherLineHead();
    void parsesALargeFileInParts();
    void showsTheCheckedLevels_data();
    void showsTheCheckedLevels();
    void searchesEveryColumn_data();
    void searchesEveryColumn();
    void colours();
    void sortsByTheColumnsTexts();
    void truncatedWhileShownDoesNotCrash();
    void readsPastTwoGibibytes();
    void pageLevelBoxesFollowTheSettings();
    void pageShowsTheCurrentFileAndEndsItsProgress();
    void pageReplacedDuringLoad();

private:
    QString writeFile(const QString& name, const QByteArray& content);
    // Loads synchronously: blocks on the asynchronous load, then publishes, the step after which
    // the tests read rows and cells.
    std::unique_ptr<LogModel> loaded(const QString& path);

    // Replaced by init before each test, so each test writes into its own empty directory, removed
    // when the next one replaces it.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_LogView::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

QString tst_LogView::writeFile(const QString& name, const QByteArray& content)
{
    const QString path = m_dir->filePath(name);
    QFile file(path);
    // A short write stops the whole run, since every test depends on its files holding exactly
    // these bytes.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

std::unique_ptr<LogModel> tst_LogView::loaded(const QString& path)
{
    auto model = std::make_unique<LogModel>();
    model->load(path).waitForFinished();
    model->publish();
    return model;
}

void tst_LogView::parsesEveryLineOurLoggingWrites()
{
    const auto model = loaded(writeFile("vaj.log", Fixture));
    QCOMPARE(model->rowCount(), FixtureRows.size());
    for (int row = 0; row < FixtureRows.size(); ++row) {
        const Row& expected = FixtureRows.at(row);
        QCOMPARE(rowTexts(*model, row),
            (QStringList { expected.date, expected.thread, expected.logger, expected.level, expected.text }));
    }
    // Row 4 was written with level Info. Its level column answers UserRole with LogView::INFO,
    // while row 6, whose level is not ours, answers -1.
    QCOMPARE(model->index(4, 3).data(Qt::UserRole).toInt(), int(LogView::INFO));
    QCOMPARE(model->index(6, 3).data(Qt::UserRole).toInt(), -1);
    QCOMPARE(model->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Text"));

    // A line longer than the pieces the file is read in.
    const QByteArray longText(5 << 20, 'x');
    // Five MiB of text on one line, then Fixture's first 61 bytes, which are exactly its first
    // line without the newline. So two rows must result, and the long text keeps every byte.
    const auto longLines = loaded(writeFile("long.log",
        "2026-12-14 08:54:30.123 - [1][app - INFO] - " + longText + "\n" + QByteArray(Fixture).left(61)
            + "\n"));
    QCOMPARE(longLines->rowCount(), 2);
    QCOMPARE(longLines->index(0, 4).data().toString().size(), longText.size());
    QCOMPARE(longLines->index(1, 4).data().toString(), QStringLiteral("Starting vaj 1.0"));

    // A file that is missing leaves an empty table.
    QCOMPARE(loaded(m_dir->filePath("missing.log"))->rowCount(), 0);
}

void tst_LogView::refusesEveryOtherLineHead()
{
    const QByteArray line = "2019-09-19 19:59:59.999 - [7][app - INFO] - nines";
    LogEntry entry;
    // A valid line first, so each refusal below comes only from the one byte that was changed.
    QVERIFY(LogFile::parseLine(line.constData(), line.size(), 0, &entry));
    // Every byte of the head changed to a neighbour of a digit, a letter, a byte of another
    // character, or another separator.
    const char others[] = { '/', ':', '?', 'a', ' ', '-', char(0xb0), char(0x39 + 0x80) };
    // Every position before LogEntry::ThreadOffset, the head up to the thread id, is tried with
    // every replacement; each changed line must be refused.
    for (int at = 0; at < LogEntry::ThreadOffset; ++at) {
        for (char other : others) {
            // A replacement equal to the byte already there would leave the valid line, so it is
            // skipped.
            if (line[at] == other)
                continue;
            QByteArray changed = line;
            changed[at] = other;
            QVERIFY2(
                !LogFile::parseLine(changed.constData(), changed.size(), 0, &entry), changed.constData());
        }
    }
}

void tst_LogView::parsesALargeFileInParts()
{
    // Parts long enough that their lines fill several blocks, so joining them moves lines
    // across block bounds; with lines that are no log lines, a line longer than a piece read at
    // once, and an unfinished last line.
    static const char* const levels[] = { "TRACE", "DEBUG", "Info", "WARN", "ERROR", "FATAL" };
    // 800000 lines of about 52 bytes each. Line lines/2 carries 300000 bytes of text, and every
    // thousandth line is followed by a continuation line that must give no row.
    const int lines = 800000;
    QByteArray content;
    content.reserve(lines * 52);
    for (int i = 0; i < lines; ++i) {
        // Thread ids cycle through 0 to 96 and levels through six names, so neighbouring entries
        // differ in the lengths compared below. Each text is its line number, so a lost, doubled
        // or moved row shows up.
        content += "2026-12-14 08:54:30.123 - [" + QByteArray::number(i % 97) + "][app - " + levels[i % 6]
            + "] - " + (i == lines / 2 ? QByteArray(300000, 'y') : QByteArray::number(i)) + "\n";
        if (i % 1000 == 0)
            content += "   continued\n";
    }
    // An unfinished last line: without its newline it gives no row, and progress ends at the
    // newline before it.
    content += "2026-12-14 08:54:31.008 - [11][app - INFO] - being written";
    const QString path = writeFile("large.log", content);

    // Loads the file in the given number of parallel parts and records the last progress value
    // reported; the cancel callback here never cancels.
    const auto load = [&](int parts, qint64* progressed) {
        auto file = std::make_unique<LogFile>();
        file->setParallelism(parts, 1);
        file->load(
            path, [](qint64) {}, [&](qint64 done) { *progressed = done; }, [] { return false; });
        return file;
    };
    qint64 progressed = 0;
    const auto whole = load(1, &progressed);
    QCOMPARE(whole->count(), lines);
    // Progress ends one byte past the last newline, so the unfinished line is not counted as read.
    QCOMPARE(progressed, qint64(content.lastIndexOf('\n') + 1));
    for (int row = 0; row < lines; ++row) {
        // Each row's text must equal its own number, which also shows that the continuation lines
        // added no row.
        if (row != lines / 2 && whole->cellBytes(row, LogFile::Text) != QByteArray::number(row))
            QFAIL(qPrintable(QStringLiteral("row %1 holds another line").arg(row)));
    }
    QCOMPARE(whole->cellBytes(lines / 2, LogFile::Text).size(), 300000);

    // Each split into 2, 3 or 7 parts must give entries equal to the single-part load in offset,
    // in every length and in level.
    for (int parts : { 2, 3, 7 }) {
        const auto split = load(parts, &progressed);
        QCOMPARE(split->count(), lines);
        QCOMPARE(progressed, qint64(content.lastIndexOf('\n') + 1));
        for (int row = 0; row < lines; ++row) {
            const LogEntry& a = whole->entry(row);
            const LogEntry& b = split->entry(row);
            if (a.start != b.start || a.threadLength != b.threadLength || a.loggerLength != b.loggerLength
                || a.levelLength != b.levelLength || a.level != b.level || a.textLength != b.textLength)
                QFAIL(qPrintable(QStringLiteral("row %1 differs in %2 parts").arg(row).arg(parts)));
        }
    }

    // Cancelled while every part runs: the load ends early, its lines still in the file's order.
    std::atomic<int> asked { 0 };
    // The cancel callback answers true from its thirteenth call on. The load stops short of all
    // lines, and the starts still rise, so parts joined after cancelling keep file order.
    LogFile cancelled;
    cancelled.setParallelism(3, 1);
    cancelled.load(
        path, [](qint64) {}, [](qint64) {}, [&] { return ++asked > 12; });
    QVERIFY(cancelled.count() < lines);
    for (int row = 1; row < cancelled.count(); ++row)
        QVERIFY(cancelled.entry(row - 1).start < cancelled.entry(row).start);

    // More parts than lines: each part still ends at a line end.
    const QString small = writeFile("vaj.log", Fixture);
    // Fifty parts over Fixture's twelve lines: every part must still begin and end at a line end,
    // giving the same rows and texts.
    LogFile fixture;
    fixture.setParallelism(50, 1);
    fixture.load(
        small, [](qint64) {}, [](qint64) {}, [] { return false; });
    QCOMPARE(fixture.count(), FixtureRows.size());
    for (int row = 0; row < FixtureRows.size(); ++row)
        QCOMPARE(fixture.cellText(row, LogFile::Text), FixtureRows.at(row).text);
}

// Levels run from 0 (TRACE) through DEBUG, INFO and WARN to 4 (ERROR), and rows are Fixture rows.
// Row 4, written as Info, counts as level 2. Row 6, whose level is not ours, stays hidden even
// with all five levels shown.
void tst_LogView::showsTheCheckedLevels_data()
{
    QTest::addColumn<QList<int>>("levels");
    QTest::addColumn<QList<int>>("rows");
    QTest::newRow("all") << QList<int> { 0, 1, 2, 3, 4 } << QList<int> { 0, 1, 2, 3, 4, 5, 7 };
    QTest::newRow("info, in any case") << QList<int> { 2 } << QList<int> { 0, 4, 7 };
    QTest::newRow("warn and error") << QList<int> { 3, 4 } << QList<int> { 2, 3 };
    QTest::newRow("none") << QList<int> {} << QList<int> {};
}

// Starts from all levels shown, sets each of the five to whether it is listed, and compares the
// source rows the proxy keeps, which stay in file order.
void tst_LogView::showsTheCheckedLevels()
{
    QFETCH(QList<int>, levels);
    QFETCH(QList<int>, rows);
    const auto model = loaded(writeFile("vaj.log", Fixture));
    LevelFilterProxyModel proxy;
    showAll(proxy, model.get());
    for (int level = 0; level < 5; ++level)
        proxy.setLevelShown(level, levels.contains(level));
    QList<int> shown;
    for (int row = 0; row < proxy.rowCount(); ++row)
        shown << proxy.mapToSource(proxy.index(row, 0)).row();
    QCOMPARE(shown, rows);
}

// A search matches inside one cell, ignores letter case, including non-ASCII letters, and looks at
// the level as shown, so info finds row 4 written as Info. The date text matches rows 2 to 7, but
// row 6 stays out by level. An empty search keeps every row the levels allow.
void tst_LogView::searchesEveryColumn_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("rows");
    QTest::newRow("logger with dots, other case") << "DOMAINMODEL" << QList<int> { 1 };
    QTest::newRow("thread id") << "9" << QList<int> { 2 };
    QTest::newRow("level name shown, not written") << "info" << QList<int> { 0, 4, 7 };
    QTest::newRow("level warn in the level column") << "Warn" << QList<int> { 2 };
    QTest::newRow("date") << "08:54:31.00" << QList<int> { 2, 3, 4, 5, 7 };
    QTest::newRow("non-ASCII, other case") << QString::fromUtf8("gRÖße") << QList<int> { 3 };
    QTest::newRow("non-ASCII") << QString::fromUtf8("ÄRGER") << QList<int> { 3 };
    QTest::newRow("not across cells") << "app - INFO" << QList<int> {};
    QTest::newRow("empty") << "" << QList<int> { 0, 1, 2, 3, 4, 5, 7 };
}

void tst_LogView::searchesEveryColumn()
{
    QFETCH(QString, text);
    QFETCH(QList<int>, rows);
    const auto model = loaded(writeFile("vaj.log", Fixture));
    LevelFilterProxyModel proxy;
    showAll(proxy, model.get());
    proxy.setSearchText(text);
    QList<int> shown;
    for (int row = 0; row < proxy.rowCount(); ++row)
        shown << proxy.mapToSource(proxy.index(row, 0)).row();
    QCOMPARE(shown, rows);
}

// The WARN row 2 is orange in all five columns, the ERROR row 3 red, and the INFO row 0 has no
// background at all.
void tst_LogView::colours()
{
    const auto model = loaded(writeFile("vaj.log", Fixture));
    for (int column = 0; column < 5; ++column) {
        QCOMPARE(model->index(2, column).data(Qt::BackgroundRole).value<QColor>(), QColor("orange"));
        QCOMPARE(model->index(3, column).data(Qt::BackgroundRole).value<QColor>(), QColor("red"));
        QVERIFY(!model->index(0, column).data(Qt::BackgroundRole).isValid());
    }
}

void tst_LogView::sortsByTheColumnsTexts()
{
    const auto model = loaded(writeFile("vaj.log", Fixture));
    LevelFilterProxyModel proxy;
    showAll(proxy, model.get());
    // Sorts the thread column in Qt's default ascending order, comparing the cells as texts.
    proxy.sort(1);
    QStringList threads;
    for (int row = 0; row < proxy.rowCount(); ++row)
        threads << proxy.index(row, 1).data().toString();
    // As texts: thread 10 before thread 9.
    QCOMPARE(threads, (QStringList { "10", "10", "10", "11", "12", "12", "9" }));
}

void tst_LogView::truncatedWhileShownDoesNotCrash()
{
#ifdef VAJ_THREAD_SANITIZER
    QSKIP("ThreadSanitizer's own signal handling does not pass SIGBUS on to the file's guard");
#endif
    // Enough copies that almost every row lies far past the 100 bytes left after truncation.
    const QString path = writeFile("vaj.log", QByteArray(Fixture).repeated(2000));
    const auto model = loaded(path);
    // Each copy's unfinished last line joins the next copy's first one.
    QCOMPARE(model->rowCount(), 2000 * FixtureRows.size());
    LevelFilterProxyModel proxy;
    showAll(proxy, model.get());
    // A shown table paints, and so reads cells from the mapped file after it shrinks below them.
    QTableView table;
    table.setModel(&proxy);
    table.resize(800, 400);
    table.show();

    // Shorter than one page: reading the rest of the mapping would raise SIGBUS.
    QVERIFY(::truncate(QFile::encodeName(path).constData(), 100) == 0);
    table.scrollToBottom();
    table.grab();
    // A cell past the new end of the file reads as empty text, while the first row, inside the
    // bytes kept, still reads its thread id.
    QCOMPARE(model->index(model->rowCount() - 1, 4).data().toString(), QString());
    QCOMPARE(model->index(0, 1).data().toString(), QStringLiteral("12"));
    // Searching and sorting read every cell, and words that lay past the cut now match no row.
    proxy.setSearchText("paint");
    QCOMPARE(proxy.rowCount(), 0);
    proxy.setSearchText(QString::fromUtf8("ärger"));
    proxy.sort(4);
    QCOMPARE(proxy.rowCount(), 0);
}

void tst_LogView::readsPastTwoGibibytes()
{
    // A sparse file: two GiB of nothing, then one line whose offsets need more than 31 bits.
    const QString path = m_dir->filePath("big.log");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // 2^31 + 4096 bytes is more than a signed 32-bit offset holds. Resizing to one byte less and
    // writing a newline there puts the log line exactly at start.
    const qint64 start = (qint64(1) << 31) + 4096;
    QVERIFY(file.resize(start - 1));
    QVERIFY(file.seek(start - 1));
    file.write("\n2026-12-14 08:54:30.123 - [7][far.away - ERROR] - past 2 GiB\n");
    file.close();

    const auto model = loaded(path);
    // The run of zero bytes before the newline is one line that does not parse, so only the far
    // line gives a row.
    QCOMPARE(model->rowCount(), 1);
    QCOMPARE(rowTexts(*model, 0),
        (QStringList { "2026-12-14 08:54:30.123", "7", "far.away", "ERROR", "past 2 GiB" }));
}

void tst_LogView::pageLevelBoxesFollowTheSettings()
{
    auto context = QSharedPointer<test::FakePluginContext>::create(QStringLiteral("vaj.ui.logview"));
    // DEBUG set to false in the roaming settings leaves the debug box unchecked on a new page and
    // level 1 out of the proxy.
    context->roamingSettings()->setValue("DEBUG", false);
    LogView view(context);
    std::unique_ptr<QWidget> page(view.createWidget(nullptr, QUrl("/logs")));
    QCOMPARE(view.currentProxy()->levels(), (QSet<int> { 0, 2, 3, 4 }));
    auto* debug = page->findChild<QCheckBox*>("debug");
    QVERIFY(debug && !debug->isChecked());

    auto* error = page->findChild<QCheckBox*>("error");
    // Unchecking a box changes the current proxy at once and stores false under the level's name
    // in the roaming settings.
    error->setChecked(false);
    QCOMPARE(view.currentProxy()->levels(), (QSet<int> { 0, 2, 3 }));
    QCOMPARE(context->roamingSettings()->value("ERROR").toBool(), false);

    // The next page keeps the choice; the earlier page's boxes act on its own proxy.
    LevelFilterProxyModel* firstProxy = view.currentProxy();
    std::unique_ptr<QWidget> next(view.createWidget(nullptr, QUrl("/logs")));
    QVERIFY(!next->findChild<QCheckBox*>("error")->isChecked());
    QVERIFY(!next->findChild<QCheckBox*>("debug")->isChecked());
    // The first page's trace box changes only its own proxy, which loses level 0, while the newer
    // page's proxy keeps it.
    page->findChild<QCheckBox*>("trace")->setChecked(false);
    QCOMPARE(firstProxy->levels(), (QSet<int> { 2, 3 }));
    QCOMPARE(view.currentProxy()->levels(), (QSet<int> { 0, 2, 3 }));
}

void tst_LogView::pageShowsTheCurrentFileAndEndsItsProgress()
{
    writeFile("vaj_2026-12-13.log", "2026-12-13 08:54:30.123 - [1][app - INFO] - yesterday\n");
    const QString today = writeFile("vaj_2026-12-14.log", Fixture);
    // A hidden file is not offered, so the selector lists only the two dated files.
    writeFile(".hidden.log", Fixture);
    auto context = QSharedPointer<test::FakePluginContext>::create(QStringLiteral("vaj.ui.logview"));
    FakeLogFiles files;
    files.file = today;
    // With the service registered, the page selects the file it reports as current.
    context->registerService(qobject_interface_iid<vaj::core::logging::LogFiles*>(), &files);
    LogView view(context);
    QProgressBar bar;
    view.setProgressBar(&bar);
    QCOMPARE(view.placeholderText(), QStringLiteral("Search for logger, text or thread id"));
    std::unique_ptr<QWidget> page(view.createWidget(nullptr, QUrl("/logs")));
    auto* selector = page->findChild<QComboBox*>("logFileSelector");
    QCOMPARE(selector->count(), 2);
    QCOMPARE(selector->currentText(), QStringLiteral("vaj_2026-12-14.log"));
    // The selector stays disabled while a load runs and is enabled when it ends; QTRY waits up to
    // 30 seconds for that.
    QVERIFY(!selector->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(selector->isEnabled(), 30000);
    auto* table = page->findChild<QTableView*>("list");
    // Seven rows: the eight parsed rows less the one whose level is not ours, which no level box
    // shows.
    QCOMPARE(table->model()->rowCount(), 7);
    // In the file's order until a header is clicked.
    QCOMPARE(table->model()->index(0, 4).data().toString(), QStringLiteral("Starting vaj 1.0"));
    QCOMPARE(view.currentProxy()->sortColumn(), -1);
    // A finished load leaves the bar back at zero.
    QCOMPARE(bar.value(), 0);
    QCOMPARE(bar.maximum(), 1); // the file's size in KiB

    // Searching through the view filters the current page's proxy.
    view.search("domainmodel");
    QCOMPARE(table->model()->rowCount(), 1);

    // Another file: a new model takes the earlier one's place, which is freed.
    QPointer<LogModel> first = view.currentModel();
    // Choosing the other file starts a new load, and the earlier model is freed afterwards, so
    // QTRY_VERIFY waits for its pointer to clear.
    selector->setCurrentIndex(0);
    QTRY_VERIFY_WITH_TIMEOUT(selector->isEnabled(), 30000);
    QTRY_VERIFY(first.isNull());
    // Clears the search set before, so the single row of the other file shows unfiltered.
    view.search("");
    QCOMPARE(table->model()->rowCount(), 1);
    QCOMPARE(table->model()->index(0, 4).data().toString(), QStringLiteral("yesterday"));
}

void tst_LogView::pageReplacedDuringLoad()
{
    // Big enough that the load is still running when the page goes.
    writeFile("vaj.log", QByteArray(Fixture).repeated(20000));
    auto context = QSharedPointer<test::FakePluginContext>::create(QStringLiteral("vaj.ui.logview"));
    FakeLogFiles files;
    files.file = m_dir->filePath("vaj.log");
    context->registerService(qobject_interface_iid<vaj::core::logging::LogFiles*>(), &files);
    LogView view(context);
    QProgressBar bar;
    view.setProgressBar(&bar);

    // A second page replaces the first while the first load still runs, and deleting the first
    // page frees its model at once, as the check right after delete shows.
    auto* first = view.createWidget(nullptr, QUrl("/logs"));
    QPointer<LogModel> firstModel = view.currentModel();
    QWidget* second = view.createWidget(nullptr, QUrl("/logs"));
    delete first; // as the window drops the page it replaced, before the first load ends
    QVERIFY(firstModel.isNull());
    auto* selector = second->findChild<QComboBox*>("logFileSelector");
    QTRY_VERIFY_WITH_TIMEOUT(selector->isEnabled(), 30000);
    // Seven shown rows per copy, because each copy's row whose level is not ours stays hidden.
    QCOMPARE(second->findChild<QTableView*>("list")->model()->rowCount(), 7 * 20000 + 0);

    // A page dropped while its load runs, with no page after it.
    view.onFileSelected(0);
    delete second;
    QCOMPARE(view.currentProxy(), nullptr);
    view.search("anything");
}

QTEST_MAIN(tst_LogView)
#include "tst_logview.moc"
