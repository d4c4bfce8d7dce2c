// Two real vaj processes of one user, device A with a watched folder: what goes up and comes down
// for a file must be bytes the user left there, never a part of a file still being written, and a
// download never takes the place of a newer file on A's disk.
#include "tests/twoprocess/twoprocesscollections.h"

#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>
#include <QSettings>
#include <QSqlError>
#include <QTemporaryDir>
#include <QtTest>

using twoprocess::Collection;
using twoprocess::noise;
using twoprocess::sha512;

class tst_TwoProcessFiles : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void fileWrittenInPiecesGoesUpOnlyWhole();
    void downloadKeepsANewerLocalFile();
    void stalledTransfersEndWithWholeFiles();

private:
    // A's watched folder, in its database before it starts; sync on in both, with these values in
    // both devices' sync settings.
    void prepare(
        vaj::test::TwoProcessHarness& harness, const QString& watched, const QVariantMap& syncSettings = {});
};

namespace {

QString log(const QString& home)
{
    return vaj::test::logsText(vaj::test::logsFolderOfHome(home));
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

// A's log lines that tell of an event of the file that waits for a later run.
bool waitsLogged(const QString& home, const QString& path)
{
    for (const QString& line : log(home).split(QLatin1Char('\n'))) {
        if (line.contains(path) && line.contains(QLatin1String("stays unsent until a later run")))
            return true;
    }
    return false;
}

// A's log lines at level ERROR, and those of a sync run waiting for the server.
QStringList syncFailures(const QString& home)
{
    QStringList lines;
    for (const QString& line : log(home).split(QLatin1Char('\n'))) {
        if (line.contains(QLatin1String("ERROR] - ")) || line.contains(QLatin1String("Sync is waiting for")))
            lines << line;
    }
    return lines;
}

// The hash A's database holds for the named document.
QString documentHash(const QString& dataFolder, const QString& name)
{
    QString hash;
    twoprocess::readDatabase(dataFolder, [&](QSqlDatabase& db) {
        // Names compare under a collation only the program has: compared here.
        QSqlQuery query(db);
        bool ok = query.exec(QStringLiteral("SELECT name, hash FROM Documents"));
        while (ok && query.next()) {
            if (query.value(0).toString() == name)
                hash = query.value(1).toString();
        }
    });
    return hash;
}

// The bytes of a blob kept below the data folder under its hash, empty when there is none.
QByteArray storedBlob(const QString& dataFolder, const QString& hash)
{
    QDirIterator files(dataFolder + QStringLiteral("/blobs"), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        if (QFileInfo(file).fileName().startsWith(hash))
            return twoprocess::fileBytes(file);
    }
    return QByteArray();
}

// The content the fake's document of that name has now.
QString serverContent(vaj::test::TwoProcessHarness& harness, const QString& name)
{
    QJsonObject state;
    twoprocess::fakeCollection(harness, &state);
    for (const QJsonValue& value : state.value(QStringLiteral("aggregates")).toArray()) {
        const QJsonObject facts = value.toObject().value(QStringLiteral("facts")).toObject();
        if (facts.value(QStringLiteral("document/name")).toString() == name)
            return facts.value(QStringLiteral("document/content")).toString();
    }
    return QString();
}

// Files of the data folder that are not whole: a download's temporary file left behind, or a
// stored blob whose bytes do not have the hash it is stored under.
QStringList damagedFiles(const QString& dataFolder)
{
    static const QRegularExpression named(QStringLiteral("^([0-9a-f]{128})"));
    QStringList damaged;
    QDirIterator files(dataFolder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        const QString name = QFileInfo(file).fileName();
        const QRegularExpressionMatch hash = named.match(name);
        if (name.startsWith(QLatin1String("vaj_download."))
            || (hash.hasMatch() && file.contains(QLatin1String("/blobs/"))
                && sha512(twoprocess::fileBytes(file)) != hash.captured(1)))
            damaged << file;
    }
    return damaged;
}

} // namespace

void tst_TwoProcessFiles::prepare(
    vaj::test::TwoProcessHarness& harness, const QString& watched, const QVariantMap& syncSettings)
{
    harness.setSyncOn(true);
    // Without the analysis engine nothing else reads the files.
    harness.setArguments({ QStringLiteral("/DisablePlugin"), QStringLiteral("vaj.kelo.processing") });
    harness.beforeStart = [&harness, watched, syncSettings](
                              vaj::test::TwoProcessHarness::Instance& instance, QString* error) {
        if (!syncSettings.isEmpty()) {
            QSettings sync(instance.home + QStringLiteral("/.local/share/vaj/vaj/vaj.network.sync.ini"),
                QSettings::IniFormat);
            for (auto value = syncSettings.cbegin(); value != syncSettings.cend(); ++value)
                sync.setValue(value.key(), value.value());
            sync.sync();
            if (sync.status() != QSettings::NoError)
                return false;
        }
        if (&instance != &harness.instance(0))
            return true;
        return vaj::test::addRootFolder(
            instance.home + QStringLiteral("/.local/share/vaj/vaj"), watched, error);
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
    // A's up-sync met the file while it was written: it waits for it without any sync failure.
    const bool met
        = QTest::qWaitFor([&] { return waitsLogged(homeA, path) || !syncFailures(homeA).isEmpty(); }, 120000);
    QVERIFY2(syncFailures(homeA).isEmpty(), qPrintable(syncFailures(homeA).join(QLatin1Char('\n'))));
    QVERIFY2(met, "A's up-sync never met the file while it was written");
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
    QVERIFY2(syncFailures(homeA).isEmpty(), qPrintable(syncFailures(homeA).join(QLatin1Char('\n'))));
    harness.stop();
    QVERIFY2(!harness.fakeErrors().contains(QLatin1String("refused")), qPrintable(harness.fakeErrors()));
}

void tst_TwoProcessFiles::downloadKeepsANewerLocalFile()
{
    vaj::test::TwoProcessHarness harness(QStringLiteral(VAJ_PROGRAM), QStringLiteral(FAKESERVER_PROGRAM));
    QTemporaryDir watched;
    QVERIFY(watched.isValid());
    prepare(harness, watched.path(), { { QStringLiteral("outageRetryDelayMs"), 2000 } });
    const QString path = watched.filePath(QStringLiteral("report.pdf"));
    const QByteArray first("%PDF-1.4\n first version\n");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(first) == first.size());
    file.close();
    QString error;
    QVERIFY2(harness.start(&error), qPrintable(error));
    const QString name = QStringLiteral("report");
    QTRY_COMPARE_WITH_TIMEOUT(
        twoprocess::readCollection(harness.dataFolder(1)).files.value(name), first, 120000);

    // While A is away, another device stores a version and A's own file is changed too.
    QVERIFY(harness.stopInstance(0));
    const QByteArray other("%PDF-1.4\n another device's version\n");
    QTemporaryDir elsewhere;
    const QString otherPath = elsewhere.filePath(QStringLiteral("other.pdf"));
    QFile otherFile(otherPath);
    QVERIFY(otherFile.open(QIODevice::WriteOnly) && otherFile.write(other) == other.size());
    otherFile.close();
    const QString answer
        = harness.fakeCommand(QStringLiteral("put-version %1 %2 %3").arg(harness.email(), name, otherPath));
    QVERIFY2(answer.startsWith(QLatin1String("ok ")), qPrintable(answer));
    const QString otherHash = answer.mid(3);
    const QByteArray newer("%PDF-1.4\n the newer local version, written on A\n");
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(newer) == newer.size());
    file.close();

    // A takes its own change in first: the server cannot be reached until then.
    const QString clientA = harness.instance(0).clientId;
    QCOMPARE(harness.fakeCommand(QStringLiteral("cut-off %1 on").arg(clientA)), QStringLiteral("ok"));
    QVERIFY2(harness.startInstance(0, &error), qPrintable(error));
    QTRY_COMPARE_WITH_TIMEOUT(documentHash(harness.dataFolder(0), name), sha512(newer), 60000);
    QJsonObject state;
    QTRY_VERIFY_WITH_TIMEOUT(
        (twoprocess::fakeCollection(harness, &state), state.value(QStringLiteral("cutOff")).toInt() >= 1),
        60000);
    QCOMPARE(harness.fakeCommand(QStringLiteral("cut-off %1 off").arg(clientA)), QStringLiteral("ok"));

    // The other version comes down and meets the newer file: the file stays, its version goes up.
    QTRY_COMPARE_WITH_TIMEOUT(serverContent(harness, name), sha512(newer), 120000);
    QTRY_COMPARE_WITH_TIMEOUT(
        twoprocess::readCollection(harness.dataFolder(1)).files.value(name), newer, 120000);
    QCOMPARE(twoprocess::fileBytes(path), newer);
    QTRY_COMPARE_WITH_TIMEOUT(storedBlob(harness.dataFolder(0), otherHash), other, 60000);
    const QString logA = log(harness.instance(0).home);
    QVERIFY2(logA.contains(QLatin1String("WARN] - Kept the file of document")), qPrintable(logA));
    QCOMPARE(documentHash(harness.dataFolder(0), name), sha512(newer));
    harness.stop();
    // A's change of the file was sent before A had read the other version: refused as behind, once
    // or more, and sent again after the read.
    const QRegularExpression behind(
        QStringLiteral("^refused: 409 POST /command: order \\d+, expected \\d+$"));
    for (const QString& line : harness.fakeErrors().split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("refused")))
            QVERIFY2(behind.match(line.trimmed()).hasMatch(), qPrintable(line));
    }
}

// The blob server stalls every transfer in mid-run: the seeded document's download on both
// devices after half its bytes, and the upload of a file new on A after reading it. Each device
// gives up on the stall and tries again by its back-off; once the server answers again, every file
// arrives whole, with no trigger of the user's, nothing partial kept and nothing set aside.
void tst_TwoProcessFiles::stalledTransfersEndWithWholeFiles()
{
    vaj::test::TwoProcessHarness harness(QStringLiteral(VAJ_PROGRAM), QStringLiteral(FAKESERVER_PROGRAM));
    QTemporaryDir watched;
    QVERIFY(watched.isValid());
    prepare(harness, watched.path(),
        { { QStringLiteral("outageRetryDelayMs"), 2000 }, { QStringLiteral("transferStallLimitMs"), 3000 } });
    const QByteArray seeded = noise(2 * 1024 * 1024, 7);
    QTemporaryDir elsewhere;
    harness.setBeforeInstances([&](QString* why) {
        const QString path = elsewhere.filePath(QStringLiteral("shared.pdf"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(seeded) != seeded.size())
            return false;
        file.close();
        const QString answer
            = harness.fakeCommand(QStringLiteral("seed-document %1 Taxes %2").arg(harness.email(), path));
        *why = answer;
        return answer.startsWith(QLatin1String("ok"))
            && harness.fakeCommand(QStringLiteral("stall-transfers on")) == QLatin1String("ok");
    });
    QString error;
    QVERIFY2(harness.start(&error), qPrintable(error));
    // A has read the seeded document (its file stalls) before its new file goes up: a run whose
    // upload stalls reads nothing down.
    QTRY_VERIFY_WITH_TIMEOUT(
        twoprocess::readCollection(harness.dataFolder(0)).files.contains(QStringLiteral("shared")), 120000);
    const QByteArray content = noise(3 * 1024 * 1024, 8);
    const QString path = watched.filePath(QStringLiteral("scan.pdf"));
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly) && out.write(content) == content.size());
    out.close();

    // Both downloads and the upload stalled, and each device gave up on its stall.
    QJsonObject state;
    QTRY_VERIFY_WITH_TIMEOUT((twoprocess::fakeCollection(harness, &state),
                                 state.value(QStringLiteral("stalledDownloads")).toInt() >= 2
                                     && state.value(QStringLiteral("stalledUploads")).toInt() >= 1),
        120000);
    const auto gaveUp = [&](int instance, const char* what) {
        for (const QString& line : log(harness.instance(instance).home).split(QLatin1Char('\n'))) {
            if (line.contains(QLatin1String(what)) && line.contains(QLatin1String("made no progress")))
                return true;
        }
        return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(
        gaveUp(0, "Blob upload of ") && gaveUp(0, "Blob download of ") && gaveUp(1, "Blob download of "),
        120000);
    QVERIFY(twoprocess::readCollection(harness.dataFolder(1)).files.value(QStringLiteral("scan")).isEmpty());
    QCOMPARE(harness.fakeCommand(QStringLiteral("stall-transfers off")), QStringLiteral("ok"));

    for (int i = 0; i < 2; ++i) {
        QTRY_COMPARE_WITH_TIMEOUT(
            twoprocess::readCollection(harness.dataFolder(i)).files.value(QStringLiteral("shared")), seeded,
            120000);
        QTRY_COMPARE_WITH_TIMEOUT(
            twoprocess::readCollection(harness.dataFolder(i)).files.value(QStringLiteral("scan")), content,
            120000);
    }
    QCOMPARE(serverContent(harness, QStringLiteral("scan")), sha512(content));
    QCOMPARE(twoprocess::fileBytes(path), content);
    for (int i = 0; i < 2; ++i) {
        const Collection local = twoprocess::readCollection(harness.dataFolder(i));
        QCOMPARE(local.setAside, 0);
        QCOMPARE(local.documents, 2);
        const QStringList damaged = damagedFiles(harness.dataFolder(i));
        QVERIFY2(damaged.isEmpty(), qPrintable(damaged.join(QLatin1Char('\n'))));
        QStringList errors;
        for (const QString& line : log(harness.instance(i).home).split(QLatin1Char('\n')))
            if (line.contains(QLatin1String("ERROR] - ")))
                errors << line;
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
    }
    harness.stop();
    QVERIFY2(!harness.fakeErrors().contains(QLatin1String("refused")), qPrintable(harness.fakeErrors()));
}

QTEST_MAIN(tst_TwoProcessFiles)
#include "tst_twoprocessfiles.moc"
