// Two real vaj processes of one user, device A with a watched folder: what goes up and comes down
// for a file must be bytes the user left there, never a part of a file still being written, and a
// download never takes the place of a newer file on A's disk.
#include "tests/twoprocess/twoprocesscollections.h"

#include <QCryptographicHash>
#include <QDir>
#include <QRandomGenerator>
#include <QSettings>
#include <QSqlError>
#include <QTemporaryDir>
#include <QtTest>

using twoprocess::Collection;

class tst_TwoProcessFiles : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void fileWrittenInPiecesGoesUpOnlyWhole();

private:
    // A's watched folder, in its database before it starts; sync on in both.
    void prepare(vaj::test::TwoProcessHarness& harness, const QString& watched);
};

namespace {

QString sha512(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha512).toHex());
}

QString log(const QString& home)
{
    QString text;
    const QDir logs(home + QStringLiteral("/.local/share/vaj/vaj/logs"));
    for (const QString& name : logs.entryList({ QStringLiteral("*.log") }, QDir::Files)) {
        QFile file(logs.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            text += QString::fromUtf8(file.readAll());
    }
    return text;
}

// Every content hash the fake received from the devices, in order.
QStringList contentHashes(vaj::test::TwoProcessHarness& harness)
{
    QJsonObject state;
    twoprocess::fakeCollection(harness, &state);
    QStringList hashes;
    for (const QJsonValue& hash : state.value(QStringLiteral("contentHashes")).toArray())
        hashes << hash.toString();
    return hashes;
}

// A's log lines that tell of a look at the file's bytes (not only of its creation).
int readsLogged(const QString& home, const QString& path)
{
    int count = 0;
    for (const QString& line : log(home).split(QLatin1Char('\n')))
        count += line.contains(path) && !line.contains(QLatin1String("Item created"));
    return count;
}

QByteArray noise(int size, quint32 seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator generator(seed);
    generator.fillRange(reinterpret_cast<quint32*>(bytes.data()), size / int(sizeof(quint32)));
    return bytes;
}

bool addRootFolder(const QString& dataFolder, const QString& path, QString* error)
{
    const QString connection = QStringLiteral("twoprocessfiles-root");
    bool ok = false;
    {
        const auto setup = vaj::datasource::openDatabase(dataFolder, connection);
        if (!setup) {
            *error = setup.errorString();
            return false;
        }
        auto handle = setup.value()->connection("test");
        QSqlQuery insert(*handle);
        ok = insert.prepare(QStringLiteral("INSERT INTO [Folders] ([name], [fullPath]) VALUES (?, ?)"));
        insert.addBindValue(QFileInfo(path).fileName());
        insert.addBindValue(path);
        ok = ok && insert.exec();
        if (!ok)
            *error = insert.lastError().text();
    }
    QSqlDatabase::removeDatabase(connection);
    return ok;
}

} // namespace

void tst_TwoProcessFiles::prepare(vaj::test::TwoProcessHarness& harness, const QString& watched)
{
    harness.setSyncOn(true);
    // Without the analysis engine nothing else reads the files.
    harness.setArguments({ QStringLiteral("/DisablePlugin"), QStringLiteral("vaj.kelo.processing") });
    harness.beforeStart = [&harness, watched](vaj::test::TwoProcessHarness::Instance& instance, QString* error) {
        if (&instance != &harness.instance(0))
            return true;
        return addRootFolder(instance.home + QStringLiteral("/.local/share/vaj/vaj"), watched, error);
    };
}

void tst_TwoProcessFiles::fileWrittenInPiecesGoesUpOnlyWhole()
{
    vaj::test::TwoProcessHarness harness(QStringLiteral(VAJ_PROGRAM), QStringLiteral(FAKESERVER_PROGRAM));
    QTemporaryDir watched;
    QVERIFY(watched.isValid());
    prepare(harness, watched.path());
    QString error;
    QVERIFY2(harness.start(&error), qPrintable(error));
    const QString homeA = harness.instance(0).home;

    // Written as a copy writes: one open file, pieces with pauses in which A looks at it.
    const int pieces = 4;
    const int pieceSize = 8 * 1024 * 1024;
    const QByteArray content = noise(pieces * pieceSize, 55);
    const QString path = watched.filePath(QStringLiteral("scan.pdf"));
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly));
    for (int i = 0; i < pieces; ++i) {
        const int seen = readsLogged(homeA, path);
        const int sent = contentHashes(harness).size();
        QCOMPARE(out.write(content.mid(i * pieceSize, pieceSize)), qint64(pieceSize));
        QVERIFY(out.flush());
        if (i + 1 == pieces)
            break;
        // A read the part written so far (and said so), or sent something.
        QVERIFY2(QTest::qWaitFor(
                     [&] { return readsLogged(homeA, path) > seen || contentHashes(harness).size() > sent; },
                     120000),
            qPrintable(QStringLiteral("A never looked at the file after piece %1").arg(i + 1)));
    }
    out.close();

    const QString whole = sha512(content);
    QTRY_VERIFY_WITH_TIMEOUT(
        twoprocess::readCollection(harness.dataFolder(1)).files.value(QStringLiteral("scan")) == content,
        180000);
    const QStringList hashes = contentHashes(harness);
    QVERIFY(hashes.contains(whole));
    for (const QString& hash : hashes)
        QVERIFY2(hash == whole, qPrintable(QStringLiteral("a hash of a part went up: ") + hash));
    QCOMPARE(twoprocess::fileBytes(path), content);
    harness.stop();
    QVERIFY2(!harness.fakeErrors().contains(QLatin1String("refused")), qPrintable(harness.fakeErrors()));
}

QTEST_MAIN(tst_TwoProcessFiles)
#include "tst_twoprocessfiles.moc"
