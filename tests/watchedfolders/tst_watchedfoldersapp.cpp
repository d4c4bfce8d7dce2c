// Runs the real `vaj` with its own HOME and XDG folders and a watched root folder stored in its
// database: every file of the tree becomes a document, and changes made while it runs reach the
// database.
#include "plugins/vaj.core.datasource/databasesetup.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>
#include <csignal>
#include <sqlite3.h>
#include <sys/stat.h>

namespace {

void writeFile(const QString& path, const QByteArray& data)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    file.write(data);
}

} // namespace

namespace QTest {
// So that a comparison of the documents that fails shows both sides.
template <> char* toString(const QMap<QString, qint64>& documents)
{
    QStringList entries;
    for (auto it = documents.cbegin(); it != documents.cend(); ++it)
        entries.append(it.key() + QLatin1Char('=') + QString::number(it.value()));
    return qstrdup(qPrintable(QLatin1Char('{') + entries.join(QStringLiteral(", ")) + QLatin1Char('}')));
}
} // namespace QTest

class tst_WatchedFoldersApp : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void followsTheStoredRootFolder();
    void rootRenamedAwayAndBackKeepsItsDocuments();
    void startsWhileAnotherProgramHoldsTheDatabase();
    void rotationsThroughATemporaryNameFollowTheBytes();

private:
    QString dataFolder() const { return m_sandbox->path() + "/data/vaj/vaj"; }
    QString root() const { return m_sandbox->path() + "/home/watched"; }
    // Live documents as "relative path" to "id", read by a connection of our own.
    QMap<QString, qint64> documents();
    void start();
    void stop();
    // Lines of the application's log files that contain text.
    QStringList logLines(const QString& text) const;

    std::unique_ptr<QTemporaryDir> m_sandbox;
    QProcess m_vaj;
    QString m_connection;
};

void tst_WatchedFoldersApp::init()
{
    // On disk below the test's home, where the files' marks (extended attributes) are kept.
    m_sandbox = std::make_unique<QTemporaryDir>(QDir::homePath() + "/app-XXXXXX");
    QVERIFY(m_sandbox->isValid());
    for (const char* folder : { "/home", "/config", "/cache", "/run" })
        QVERIFY(QDir().mkpath(m_sandbox->path() + folder));
    ::chmod(QFile::encodeName(m_sandbox->path() + "/run").constData(), 0700);
    // The update check at start asks a closed port on loopback, never a real server.
    QSettings host(m_sandbox->path() + "/config/vaj/vaj/vaj.ini", QSettings::IniFormat);
    host.setValue("updateCheck/server", "https://127.0.0.1:9");
    host.sync();

    writeFile(root() + "/letter.pdf", "a letter");
    writeFile(root() + "/tax/2024/return.docx", "a return");
    writeFile(root() + "/notes.tmp", "not a document type");
    writeFile(root() + "/.hidden/secret.pdf", "hidden");

    // The database as an earlier run left it, with the watched folder as a root folder.
    {
        const auto setup = vaj::datasource::openDatabase(dataFolder(), "tst_watchedfoldersapp-setup");
        QVERIFY2(bool(setup), qPrintable(setup.errorString()));
        auto handle = setup.value()->connection("test");
        QSqlQuery insert(*handle);
        QVERIFY(insert.prepare("INSERT INTO [Folders] ([name], [fullPath]) VALUES (?, ?)"));
        insert.addBindValue("watched");
        insert.addBindValue(root());
        QVERIFY2(insert.exec(), qPrintable(insert.lastError().text()));
    }
    QSqlDatabase::removeDatabase("tst_watchedfoldersapp-setup");

    m_connection = "tst_watchedfoldersapp-read";
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", m_connection);
    db.setDatabaseName(dataFolder() + "/vaj.sqlite");
    db.setConnectOptions("QSQLITE_OPEN_READONLY");
    QVERIFY(db.open());
}

void tst_WatchedFoldersApp::cleanup()
{
    if (m_vaj.state() != QProcess::NotRunning) {
        m_vaj.kill();
        m_vaj.waitForFinished();
    }
    if (QTest::currentTestFailed()) {
        // Kept with its database and logs for a look at what the watcher made of the files.
        m_sandbox->setAutoRemove(false);
        qWarning("Sandbox kept: %s", qPrintable(m_sandbox->path()));
        // The watcher's lines (marks, moves, copies, replaced files, deletions) and the starts and
        // stops, in the order of their time stamps.
        QStringList lines = logLines(QStringLiteral("[vaj.core.filesystemwatcher - ")) + logLines("[app - ");
        lines.sort();
        for (const QString& line : qAsConst(lines))
            qWarning("%s", qPrintable(line));
    }
    QSqlDatabase::database(m_connection, false).close();
    QSqlDatabase::removeDatabase(m_connection);
    m_sandbox.reset();
}

void tst_WatchedFoldersApp::start()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", m_sandbox->path() + "/home");
    env.insert("XDG_DATA_HOME", m_sandbox->path() + "/data");
    env.insert("XDG_CONFIG_HOME", m_sandbox->path() + "/config");
    env.insert("XDG_CACHE_HOME", m_sandbox->path() + "/cache");
    env.insert("XDG_RUNTIME_DIR", m_sandbox->path() + "/run");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    m_vaj.setProcessEnvironment(env);
    m_vaj.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The analysis engine has no part in this and would only add load.
    m_vaj.start(VAJ_OUTPUT_DIR "/vaj", { "/DisablePlugin", "vaj.kelo.processing" });
    QVERIFY2(m_vaj.waitForStarted(), qPrintable(m_vaj.errorString()));
}

QMap<QString, qint64> tst_WatchedFoldersApp::documents()
{
    QMap<QString, qint64> found;
    QSqlQuery query(QSqlDatabase::database(m_connection));
    if (!query.exec("SELECT [id], [blobUrl] FROM [Documents] WHERE [deletedAt] IS NULL"))
        return found;
    while (query.next()) {
        const QString path = QUrl(query.value(1).toString()).toLocalFile();
        found.insert(
            path.startsWith(root() + "/") ? path.mid(root().size() + 1) : path, query.value(0).toLongLong());
    }
    return found;
}

void tst_WatchedFoldersApp::followsTheStoredRootFolder()
{
    start();
    QTRY_COMPARE_WITH_TIMEOUT(
        documents().keys(), (QStringList { "letter.pdf", "tax/2024/return.docx" }), 20000);

    writeFile(root() + "/tax/invoice.pdf", "an invoice");
    QTRY_VERIFY_WITH_TIMEOUT(documents().contains("tax/invoice.pdf"), 10000);
    const qint64 invoice = documents().value("tax/invoice.pdf");

    // A rename keeps the document.
    QVERIFY(QFile::rename(root() + "/tax/invoice.pdf", root() + "/tax/paid.pdf"));
    QTRY_VERIFY_WITH_TIMEOUT(documents().contains("tax/paid.pdf"), 10000);
    QCOMPARE(documents().value("tax/paid.pdf"), invoice);
    QVERIFY(!documents().contains("tax/invoice.pdf"));

    QVERIFY(QFile::remove(root() + "/letter.pdf"));
    QTRY_COMPARE_WITH_TIMEOUT(
        documents().keys(), (QStringList { "tax/2024/return.docx", "tax/paid.pdf" }), 10000);

    ::kill(static_cast<pid_t>(m_vaj.processId()), SIGTERM);
    QVERIFY(m_vaj.waitForFinished(20000));
    QCOMPARE(m_vaj.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_vaj.exitCode(), 0);
}

void tst_WatchedFoldersApp::stop()
{
    ::kill(static_cast<pid_t>(m_vaj.processId()), SIGTERM);
    QVERIFY(m_vaj.waitForFinished(20000));
    QCOMPARE(m_vaj.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_vaj.exitCode(), 0);
}

QStringList tst_WatchedFoldersApp::logLines(const QString& text) const
{
    QStringList found;
    const QDir logs(dataFolder() + "/logs");
    for (const QString& name : logs.entryList({ "*.log" }, QDir::Files)) {
        QFile log(logs.filePath(name));
        if (log.open(QIODevice::ReadOnly))
            found += QString::fromUtf8(log.readAll()).split('\n').filter(text);
    }
    return found;
}

// The watched folder renamed away while `vaj` runs, and still away at the next start: its
// location and documents stay; once it is back it is watched again with the same documents.
void tst_WatchedFoldersApp::rootRenamedAwayAndBackKeepsItsDocuments()
{
    start();
    QTRY_COMPARE_WITH_TIMEOUT(
        documents().keys(), (QStringList { "letter.pdf", "tax/2024/return.docx" }), 20000);
    const QMap<QString, qint64> before = documents();
    const QString away = m_sandbox->path() + "/home/away";
    QVERIFY(QDir().rename(root(), away));
    QTRY_VERIFY_WITH_TIMEOUT(!logLines("The watched folder is gone").isEmpty(), 20000);
    stop();
    QCOMPARE(documents(), before);

    start();
    QTRY_VERIFY_WITH_TIMEOUT(!logLines("Tried activating an erroneous folder: " + root()).isEmpty(), 20000);
    QCOMPARE(documents(), before);
    QVERIFY(QDir().rename(away, root()));
    QTRY_VERIFY_WITH_TIMEOUT(!logLines("The watched folder is back").isEmpty(), 20000);
    writeFile(root() + "/tax/invoice.pdf", "an invoice");
    QTRY_VERIFY_WITH_TIMEOUT(documents().contains("tax/invoice.pdf"), 10000);
    QMap<QString, qint64> after = documents();
    after.remove("tax/invoice.pdf");
    QCOMPARE(after, before);
    QVERIFY(logLines("Did not encounter folder").isEmpty());
    stop();
}

// After a crash another program may hold the database for a while; the start waits for it.
void tst_WatchedFoldersApp::startsWhileAnotherProgramHoldsTheDatabase()
{
    sqlite3* other = nullptr;
    QCOMPARE(sqlite3_open(QFile::encodeName(dataFolder() + "/vaj.sqlite").constData(), &other), SQLITE_OK);
    auto closeOther = qScopeGuard([&] { sqlite3_close(other); });
    QCOMPARE(sqlite3_exec(other,
                 "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; SELECT count(*) FROM [Folders]", nullptr,
                 nullptr, nullptr),
        SQLITE_OK);
    start();
    QTRY_VERIFY_WITH_TIMEOUT(!logLines("is in use by another program").isEmpty(), 20000);
    QCOMPARE(m_vaj.state(), QProcess::Running);
    QCOMPARE(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    closeOther.dismiss();
    QCOMPARE(sqlite3_close(other), SQLITE_OK);
    QTRY_COMPARE_WITH_TIMEOUT(
        documents().keys(), (QStringList { "letter.pdf", "tax/2024/return.docx" }), 20000);
    stop();
}

// Files rotated through a temporary name while `vaj` runs, and swapped while it is stopped: each
// document goes with the file it was made for.
void tst_WatchedFoldersApp::rotationsThroughATemporaryNameFollowTheBytes()
{
    const QStringList names { "r0.md", "r1.md", "r2.md" };
    for (const QString& name : names)
        writeFile(root() + "/" + name, name.toUtf8());
    start();
    QTRY_COMPARE_WITH_TIMEOUT(documents().size(), 5, 20000);
    QMap<QString, qint64> expected = documents();
    const auto rename = [this](const QString& from, const QString& to) {
        QVERIFY(::rename(QFile::encodeName(root() + "/" + from).constData(),
                    QFile::encodeName(root() + "/" + to).constData())
            == 0);
    };
    const auto rotate = [&](const QStringList& files, int gapMs) {
        const QMap<QString, qint64> before = expected;
        rename(files.first(), "tmp.md");
        for (int i = 1; i < files.size(); ++i) {
            QThread::msleep(gapMs);
            rename(files.at(i), files.at(i - 1));
            expected.insert(files.at(i - 1), before.value(files.at(i)));
        }
        QThread::msleep(gapMs);
        rename("tmp.md", files.last());
        expected.insert(files.last(), before.value(files.first()));
    };
    rotate(names, 10);
    QTRY_COMPARE_WITH_TIMEOUT(documents(), expected, 20000);
    stop();
    QCOMPARE(documents(), expected);

    rotate({ "r0.md", "r2.md" }, 0);
    start();
    QTRY_COMPARE_WITH_TIMEOUT(documents(), expected, 20000);
    stop();
    QCOMPARE(documents(), expected);
}

QTEST_GUILESS_MAIN(tst_WatchedFoldersApp)
#include "tst_watchedfoldersapp.moc"
