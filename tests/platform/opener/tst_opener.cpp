/*
 * Tests openWithDefaultProgram by putting a scripted xdg-open first on PATH. The script appends
 * its argument count and its first argument to the file named by VAJ_TEST_OPENED, then exits with
 * VAJ_TEST_OPEN_STATUS, or 0 when that is unset. initTestCase writes the script and changes PATH
 * once, init deletes the log before each test, and cleanupTestCase puts PATH back. The tests check
 * three things: the URL arrives as one argument, only a nonzero exit runs the failure callback and
 * only later, and a missing xdg-open also counts as a failure.
 */
#include "platform/opener/opener.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// A stand-in xdg-open early on PATH records its arguments and ends with the status it is told.
class tst_Opener : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_bin;
    QByteArray m_path;

    QString log() const { return m_bin.filePath(QStringLiteral("opened.log")); }
    // Gives an empty list while the log does not exist yet, so QTRY_COMPARE on its size keeps
    // polling until the script has run.
    QStringList logged() const
    {
        QFile file(log());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_bin.isValid());
        QFile script(m_bin.filePath(QStringLiteral("xdg-open")));
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" >> \"$VAJ_TEST_OPENED\"\n"
                     "exit \"${VAJ_TEST_OPEN_STATUS:-0}\"\n");
        script.close();
        QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        m_path = qgetenv("PATH");
        // The temporary folder goes first so its xdg-open is found before any installed one; the
        // old PATH is kept in m_path for cleanupTestCase and withoutXdgOpenItFails.
        qputenv("PATH", QFile::encodeName(m_bin.path()) + ':' + m_path);
        qputenv("VAJ_TEST_OPENED", QFile::encodeName(log()));
    }

    void cleanupTestCase() { qputenv("PATH", m_path); }

    // Deleting the log before each test and row keeps the expected line count at exactly 2.
    void init() { QFile::remove(log()); }

    void exitStatusDecides_data()
    {
        QTest::addColumn<QByteArray>("status");
        QTest::addColumn<bool>("failed");
        QTest::newRow("a program took it") << QByteArray("0") << false;
        QTest::newRow("no method available") << QByteArray("3") << true;
        QTest::newRow("the action failed") << QByteArray("4") << true;
    }

    void exitStatusDecides()
    {
        QFETCH(QByteArray, status);
        QFETCH(bool, failed);
        qputenv("VAJ_TEST_OPEN_STATUS", status);
        // Quotes, ";" and "$()" in a name are a file name, never shell words.
        const QString path = QStringLiteral("/srv/docs/it's \"x\"; rm -rf $(echo ~) `id`.eml");
        int failures = 0;
        vaj::platform::openWithDefaultProgram(QUrl::fromLocalFile(path), [&] { ++failures; });
        // The call returns before the answer comes.
        QCOMPARE(failures, 0);
        QTRY_COMPARE(logged().size(), 2);
        // "1" is the script's $#, so the whole URL, with its spaces and quotes, reached it as a
        // single argument.
        QCOMPARE(logged().at(0), QStringLiteral("1"));
        QCOMPARE(QUrl(logged().at(1)).toLocalFile(), path);
        QVERIFY(logged().at(1).startsWith(QLatin1String("file:///srv/docs/")));
        if (failed) {
            QTRY_COMPARE(failures, 1);
        } else {
            // The success is not reported: a failing opening started after it is the only one heard.
            qputenv("VAJ_TEST_OPEN_STATUS", "3");
            int later = 0;
            vaj::platform::openWithDefaultProgram(
                QUrl::fromLocalFile(QStringLiteral("/b")), [&] { ++later; });
            QTRY_COMPARE(later, 1);
            QCOMPARE(failures, 0);
        }
        qunsetenv("VAJ_TEST_OPEN_STATUS");
    }

    void withoutXdgOpenItFails()
    {
        // This PATH names a folder that does not exist, so no xdg-open can be found, yet the
        // failure callback must still run.
        qputenv("PATH", QFile::encodeName(QDir::temp().filePath(QStringLiteral("vaj-no-such-folder"))));
        int failures = 0;
        vaj::platform::openWithDefaultProgram(
            QUrl::fromLocalFile(QStringLiteral("/srv/a.pdf")), [&] { ++failures; });
        // PATH is put back before waiting, so a failing QTRY_COMPARE does not leave later tests
        // without the stub.
        qputenv("PATH", QFile::encodeName(m_bin.path()) + ':' + m_path);
        QTRY_COMPARE(failures, 1);
    }
};

QTEST_GUILESS_MAIN(tst_Opener)
#include "tst_opener.moc"
