// Two real vaj processes of one user with sync on, against the fake server program: a file put
// into the first one's watched folder reaches the second with its bytes and tags, a flag and a
// label set on the second reach the first, a rename follows, and a change the server refuses for
// good is set aside without holding up later ones.
// With VAJ_SHOT_DISPLAYS=":N,:M" (two running X servers) each window goes to its display and
// VAJ_SHOT_DIR receives screenshots of both; with VAJ_SHOT_HOLD_UNTIL=<file> both keep running
// after the rename until that file exists.
#include "model/document.h"
#include "model/label.h"
#include "plugins/vaj.core.datasource/databasesetup.h"
#include "plugins/vaj.core.domainModel/domainmodelimpl.h"
#include "plugins/vaj.network.sync/upsyncrunner.h"
#include "tests/support/twoprocess/twoprocessharness.h"
#include "util/hash/sha512.h"

#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUrl>
#include <QtTest>
#include <functional>

class tst_FilesInSync : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void fileTagsFlagLabelAndRenameReachOtherDevice();
    void refusedChangeIsSetAsideAndBlocksNothing();
};

namespace {

QString dataFolder(const QString& home)
{
    return home + QStringLiteral("/.local/share/vaj/vaj");
}

QString log(const QString& home)
{
    QString text;
    const QDir logs(dataFolder(home) + QStringLiteral("/logs"));
    for (const QString& name : logs.entryList({ QStringLiteral("*.log") }, QDir::Files)) {
        QFile file(logs.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            text += QString::fromUtf8(file.readAll());
    }
    return text;
}

// The log without the lines every start writes the same.
QString telling(const QString& log)
{
    QStringList kept;
    for (const QString& line : log.split(QLatin1Char('\n')))
        if (!line.contains(QLatin1String("Loading plugin"))
            && !line.contains(QLatin1String("propagateSizeHints")))
            kept << line;
    return kept.join(QLatin1Char('\n'));
}

// A one-page PDF with a line of text.
QByteArray pdf(const QByteArray& line)
{
    const QByteArray text = "BT /F1 18 Tf 72 720 Td (" + line + ") Tj ET";
    QList<QByteArray> objects {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R /Resources << /Font << /F1 5 0 "
        "R "
        ">> >> >>",
        "<< /Length " + QByteArray::number(text.size()) + " >>\nstream\n" + text + "\nendstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
    };
    QByteArray out = "%PDF-1.4\n";
    QList<int> offsets;
    for (int i = 0; i < objects.size(); ++i) {
        offsets << out.size();
        out += QByteArray::number(i + 1) + " 0 obj\n" + objects.at(i) + "\nendobj\n";
    }
    const int xref = out.size();
    out += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (int offset : offsets)
        out += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    out += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n"
        + QByteArray::number(xref) + "\n%%EOF\n";
    return out;
}

// Every value of the first column, read beside the running vaj.
QVariantList rows(const QString& home, const QString& sql, const QVariantList& values)
{
    const QString name = QStringLiteral("peek-") + home;
    QVariantList result;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(dataFolder(home) + QStringLiteral("/vaj.sqlite"));
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=2000"));
        if (db.open()) {
            QSqlQuery query(db);
            query.prepare(sql);
            for (const QVariant& value : values)
                query.addBindValue(value);
            if (query.exec())
                while (query.next())
                    result << query.value(0);
        }
    }
    QSqlDatabase::removeDatabase(name);
    return result;
}

// The first row's value; invalid when there is none.
QVariant scalar(const QString& home, const QString& sql, const QVariantList& values)
{
    return rows(home, sql, values).value(0);
}

// The values as sorted text.
QStringList column(const QString& home, const QString& sql, const QVariantList& values)
{
    QStringList result;
    for (const QVariant& value : rows(home, sql, values))
        result << value.toString();
    result.sort();
    return result;
}

// Pictures of both windows, when the run was given displays and a folder for them.
void screenshots(const QStringList& displays, const QString& suffix)
{
    const QString shots = qEnvironmentVariable("VAJ_SHOT_DIR");
    for (int i = 0; i < displays.size() && !shots.isEmpty(); ++i)
        QProcess::execute(QStringLiteral("import"),
            { "-window", "root", "-display", displays.at(i),
                shots + QStringLiteral("/device%1%2.png").arg(i + 1).arg(suffix) });
}

QString fileHash(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? vaj::helper::sha512Hex(file) : QString();
}

const QString byHash = QStringLiteral("SELECT %1 FROM Documents WHERE hash = ?");
const QString tagsByHash = QStringLiteral(
    "SELECT t.name FROM DocumentsTags dt JOIN Tags t ON t.id = dt.tagId JOIN Documents d ON d.id = "
    "dt.documentId WHERE d.hash = ?");

// The path of a document's file in an instance's blob storage.
QString blobPath(const QString& home, const QString& hash)
{
    return QUrl(scalar(home, byHash.arg("blobUrl"), { hash }).toString()).toLocalFile();
}

// The fake's state of the user (see fakecontrol.h).
QJsonObject fakeState(vaj::test::TwoProcessHarness& harness)
{
    const QString answer = harness.fakeCommand(QStringLiteral("state ") + harness.email());
    return answer.startsWith(QLatin1String("ok ")) ? QJsonDocument::fromJson(answer.mid(3).toUtf8()).object()
                                                   : QJsonObject();
}

// The fake's aggregate of a domain whose name fact is the name; empty when there is none.
QJsonObject fakeAggregate(vaj::test::TwoProcessHarness& harness, const QString& domain, const QString& name)
{
    for (const QJsonValue& value : fakeState(harness).value(QStringLiteral("aggregates")).toArray()) {
        const QJsonObject aggregate = value.toObject();
        if (aggregate.value(QStringLiteral("domain")).toString() == domain
            && aggregate.value(QStringLiteral("facts")).toObject().value(domain + QStringLiteral("/name"))
                == name)
            return aggregate;
    }
    return {};
}

// True once both devices have analysed the document (its results wait for a quiet moment after it
// came) and sent every change, and the second holds the document at the server's position: a
// change made on the second device before that would carry a stale order, which the server refuses.
bool upToDate(vaj::test::TwoProcessHarness& harness, const QString& hash)
{
    for (int i = 0; i < 2; ++i) {
        const QString home = harness.instance(i).home;
        const QVariant status = scalar(home, "SELECT keloKitStatus FROM Documents WHERE hash = ?", { hash });
        if (status.isNull() || status.toInt() == 0
            || scalar(home, "SELECT count(*) FROM HistoryEvents WHERE synced = 0", {}).toInt() != 0)
            return false;
    }
    const QString bySyncInfo = QStringLiteral("SELECT s.%1 FROM SyncInfo s JOIN Documents d ON d.id = "
                                              "s.modelId AND s.modelType = 1 WHERE d.hash = ?");
    const QString second = harness.instance(1).home;
    const QString id = scalar(second, bySyncInfo.arg("aggregateId"), { hash }).toString();
    for (const QJsonValue& value : fakeState(harness).value(QStringLiteral("aggregates")).toArray())
        if (value.toObject().value(QStringLiteral("id")).toString() == id)
            return value.toObject().value(QStringLiteral("position")).toInt()
                == scalar(second, bySyncInfo.arg("aggregatePos"), { hash }).toInt();
    return false;
}

// Changes a stopped instance's collection through its domain model, as the running program would
// on a user's action.
bool changeStopped(const QString& home, const std::function<bool(vaj::model::DomainModel&)>& change)
{
    auto setup = vaj::datasource::openDatabase(dataFolder(home), QStringLiteral("change-stopped"));
    if (!setup)
        return false;
    vaj::model::DomainModelImpl model({});
    model.setDbConnectionProvider(setup.value().data());
    const bool ok = change(model);
    model.shutdown();
    return ok;
}

const vaj::model::Parameters byUser { 0, vaj::model::TriggeredBy::User, QStringLiteral("test") };

bool addLabel(vaj::model::DomainModel& model, const QString& name, const QString& documentHash = {})
{
    vaj::model::Label label;
    label.setName(name);
    if (!model.addLabel(label, byUser, false))
        return false;
    if (documentHash.isEmpty())
        return true;
    for (const auto& document : model.getDocuments())
        if (document->hash() == documentHash)
            return model.bindLabelToDocument(*document, label, byUser);
    return false;
}

bool setFlag(vaj::model::DomainModel& model, const QString& documentHash, vaj::model::Document::Flag flag)
{
    for (const auto& document : model.getDocuments())
        if (document->hash() == documentHash)
            return model.updateDocument(document->id(), { { QStringLiteral("flag"), int(flag) } }, byUser);
    return false;
}

// Both devices signed in and syncing; the first watches a folder of its own.
class Devices
{
public:
    Devices()
        : harness(QStringLiteral(VAJ_PROGRAM), QStringLiteral(FAKESERVER_PROGRAM))
        , displays(qEnvironmentVariable("VAJ_SHOT_DISPLAYS").split(',', Qt::SkipEmptyParts))
    {
    }
    ~Devices()
    {
        if (!QTest::currentTestFailed())
            return;
        screenshots(displays, QStringLiteral("-failed"));
        for (const QString& home : { first, second })
            if (!home.isEmpty())
                qWarning("log of %s:\n%s", qPrintable(home), qPrintable(telling(log(home)).right(6000)));
        qWarning("fake:\n%s\n%s", qPrintable(harness.fakeErrors().right(3000)),
            qPrintable(QJsonDocument(fakeState(harness)).toJson().right(6000)));
    }

    // Marks a step with the time since the start, and takes the pictures of it, so that a slow
    // or failed run shows where its time went.
    void reached(const char* step)
    {
        qInfo("%6lld ms: %s", clock.elapsed(), step);
        screenshots(displays, QLatin1Char('-') + QLatin1String(step));
    }

    bool start(QString* error)
    {
        clock.start();
        harness.setSyncOn(true);
        int prepared = 0;
        harness.beforeStart = [&](vaj::test::TwoProcessHarness::Instance& instance, QString* error) {
            const int index = prepared++;
            if (index < displays.size()) {
                instance.environment.insert(QStringLiteral("DISPLAY"), displays.at(index));
                instance.environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
            }
            return index != 0 || watchFolder(instance.home, error);
        };
        if (!harness.start(error))
            return false;
        first = harness.instance(0).home;
        second = harness.instance(1).home;
        return true;
    }

    bool signedIn(int index)
    {
        return log(harness.instance(index).home).contains(QStringLiteral("signed in"));
    }

    // Puts a PDF into the first device's watched folder; its SHA-512.
    QString putPdf(const QString& fileName, const QByteArray& text)
    {
        const QByteArray bytes = pdf(text);
        QFile file(watched + QLatin1Char('/') + fileName);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return {};
        return vaj::helper::sha512Hex(bytes);
    }

    bool restartSecond(const std::function<bool(vaj::model::DomainModel&)>& change, QString* error)
    {
        if (!harness.stopInstance(1) || !changeStopped(second, change)) {
            *error = QStringLiteral("could not change the second device's collection");
            return false;
        }
        return harness.startInstance(1, error);
    }

    vaj::test::TwoProcessHarness harness;
    QStringList displays;
    QElapsedTimer clock;
    QString watched;
    QString first;
    QString second;

private:
    // The first device's database is made ahead with the folder as a root.
    bool watchFolder(const QString& home, QString* error)
    {
        watched = home + QStringLiteral("/Documents/Watched");
        QDir().mkpath(watched);
        const auto setup = vaj::datasource::openDatabase(dataFolder(home), QStringLiteral("prepare-first"));
        if (!setup) {
            *error = setup.errorString();
            return false;
        }
        QSqlQuery insert(*setup.value()->connection("tst_FilesInSync"));
        insert.prepare(QStringLiteral("INSERT INTO Folders (parentId, name, fullPath) VALUES (NULL, ?, ?)"));
        insert.addBindValue(QStringLiteral("Watched"));
        insert.addBindValue(watched);
        if (!insert.exec()) {
            *error = QStringLiteral("could not add the watched folder");
            return false;
        }
        return true;
    }
};

} // namespace

void tst_FilesInSync::fileTagsFlagLabelAndRenameReachOtherDevice()
{
    Devices devices;
    QString error;
    QVERIFY2(devices.start(&error), qPrintable(error));
    const QString first = devices.first;
    const QString second = devices.second;
    for (int i = 0; i < 2; ++i)
        QTRY_VERIFY_WITH_TIMEOUT(devices.signedIn(i), 60000);
    devices.reached("signed-in");

    const QString hash = devices.putPdf(QStringLiteral("invoice.pdf"), "Invoice 4711 from ACME GmbH, Berlin");
    QVERIFY(!hash.isEmpty());

    // Sent by the first device: its create accepted, its file recorded as the server's.
    QTRY_VERIFY_WITH_TIMEOUT(!scalar(first, byHash.arg("id"), { hash }).isNull(), 60000);
    const qint64 id = scalar(first, byHash.arg("id"), { hash }).toLongLong();
    QTRY_COMPARE_WITH_TIMEOUT(
        scalar(first, "SELECT synced FROM HistoryEvents WHERE type = 'document/create' AND documentId = ?",
            { id })
            .toInt(),
        1, 60000);
    QTRY_COMPARE_WITH_TIMEOUT(
        scalar(
            first, "SELECT value FROM DocumentData WHERE documentId = ? AND key = 'lastUploadedHash'", { id })
            .toString(),
        hash, 60000);
    devices.reached("sent");

    // On the second device: the document, its file in the blob storage with the same bytes, and
    // the tags the first device's analysis gave it.
    QTRY_VERIFY_WITH_TIMEOUT(!scalar(second, byHash.arg("id"), { hash }).isNull(), 120000);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(blobPath(second, hash)), 60000);
    QTRY_COMPARE_WITH_TIMEOUT(fileHash(blobPath(second, hash)), hash, 60000);
    QCOMPARE(scalar(second, byHash.arg("name"), { hash }).toString(), QString("invoice"));
    QTRY_VERIFY_WITH_TIMEOUT(!column(first, tagsByHash, { hash }).isEmpty(), 120000);
    QTRY_COMPARE_WITH_TIMEOUT(
        column(second, tagsByHash, { hash }), column(first, tagsByHash, { hash }), 120000);
    qInfo("tags on both devices: %s", qPrintable(column(first, tagsByHash, { hash }).join(", ")));
    devices.reached("arrived");
    QTRY_VERIFY_WITH_TIMEOUT(upToDate(devices.harness, hash), 120000);

    // A flag and a label set on the second device reach the first.
    QVERIFY2(devices.restartSecond(
                 [&](vaj::model::DomainModel& model) {
                     return setFlag(model, hash, vaj::model::Document::green)
                         && addLabel(model, QStringLiteral("Paid"), hash);
                 },
                 &error),
        qPrintable(error));
    QTRY_COMPARE_WITH_TIMEOUT(
        scalar(first, byHash.arg("flag"), { hash }).toInt(), int(vaj::model::Document::green), 120000);
    QTRY_VERIFY_WITH_TIMEOUT(column(first, tagsByHash, { hash }).contains(QStringLiteral("Paid")), 120000);

    // A rename on the first device renames the document on the second.
    QVERIFY(QFile::rename(devices.watched + QStringLiteral("/invoice.pdf"),
        devices.watched + QStringLiteral("/Rechnung März.pdf")));
    QTRY_COMPARE_WITH_TIMEOUT(
        scalar(second, byHash.arg("name"), { hash }).toString(), QString("Rechnung März"), 180000);
    devices.reached("renamed");
    QVERIFY2(!devices.harness.fakeErrors().contains(QLatin1String("refused")),
        qPrintable(devices.harness.fakeErrors()));
    // For a look at both windows, and a hand on them: both stay until the named file appears.
    const QString holdUntil = qEnvironmentVariable("VAJ_SHOT_HOLD_UNTIL");
    if (!holdUntil.isEmpty()) {
        qInfo("holding; first %s, second %s", qPrintable(first), qPrintable(second));
        QVERIFY(QTest::qWaitFor([&] { return QFile::exists(holdUntil); }, 1800000));
    }
    devices.harness.stop();
}

void tst_FilesInSync::refusedChangeIsSetAsideAndBlocksNothing()
{
    Devices devices;
    QString error;
    QVERIFY2(devices.start(&error), qPrintable(error));
    const QString first = devices.first;
    const QString second = devices.second;
    vaj::test::TwoProcessHarness& harness = devices.harness;
    for (int i = 0; i < 2; ++i)
        QTRY_VERIFY_WITH_TIMEOUT(devices.signedIn(i), 60000);
    devices.reached("signed-in");
    const QString hash = devices.putPdf(QStringLiteral("contract.pdf"), "Contract 0815 with ACME GmbH");
    QVERIFY(!hash.isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(fileHash(blobPath(second, hash)), hash, 120000);
    QTRY_VERIFY_WITH_TIMEOUT(upToDate(harness, hash), 120000);
    devices.reached("up-to-date");
    const qint64 onSecond = scalar(second, byHash.arg("id"), { hash }).toLongLong();

    // Cut off, the second device flags the document: the server answers 503, the flag waits.
    const QString cutOff = QStringLiteral("cut-off %1 %2").arg(harness.instance(1).clientId);
    QCOMPARE(harness.fakeCommand(cutOff.arg("on")), QStringLiteral("ok"));
    QVERIFY2(
        devices.restartSecond(
            [&](vaj::model::DomainModel& model) { return setFlag(model, hash, vaj::model::Document::red); },
            &error),
        qPrintable(error));
    QTRY_VERIFY_WITH_TIMEOUT(fakeState(harness).value(QStringLiteral("cutOff")).toInt() >= 1, 60000);
    devices.reached("cut-off");
    const QString flagEvent = QStringLiteral("SELECT synced FROM HistoryEvents WHERE type = "
                                             "'document/update' AND documentId = ? ORDER BY id DESC");
    QCOMPARE(scalar(second, flagEvent, { onSecond }).toInt(), 0);

    // Meanwhile the first device deletes it.
    QVERIFY(QFile::remove(devices.watched + QStringLiteral("/contract.pdf")));
    QTRY_VERIFY_WITH_TIMEOUT(fakeAggregate(harness, QStringLiteral("document"), QStringLiteral("contract"))
                                 .value(QStringLiteral("deleted"))
                                 .toBool(),
        60000);
    devices.reached("deleted");

    // Back online with a later change: the flag is refused for good and set aside, the label
    // still goes up, and the file stays in the second device's blob storage.
    QCOMPARE(harness.fakeCommand(cutOff.arg("off")), QStringLiteral("ok"));
    QVERIFY2(
        devices.restartSecond(
            [&](vaj::model::DomainModel& model) { return addLabel(model, QStringLiteral("Later")); }, &error),
        qPrintable(error));
    QTRY_VERIFY_WITH_TIMEOUT(
        !fakeAggregate(harness, QStringLiteral("label"), QStringLiteral("Later")).isEmpty(), 120000);
    QCOMPARE(scalar(second, flagEvent, { onSecond }).toInt(), 2);
    QCOMPARE(fileHash(blobPath(second, hash)), hash);
    devices.reached("conflict");
    harness.stop();
    // The refusals are the flag's, for the deleted document: once, and once more after each read
    // of the server's changes that moved the device's graph position (this device's own label
    // moves it too), within the bound of reads before a change is set aside.
    const QStringList refusals = harness.fakeErrors().split('\n', Qt::SkipEmptyParts);
    QVERIFY2(refusals.size() >= 2 && refusals.size() <= 2 + vaj::network::sync::UpSyncRunner::MaxBehindReads,
        qPrintable(refusals.join('\n')));
    for (const QString& refusal : refusals)
        QVERIFY2(refusal.contains(QLatin1String("409")) && refusal.contains(QLatin1String("is deleted")),
            qPrintable(refusal));
}

QTEST_MAIN(tst_FilesInSync)
#include "tst_filesinsync.moc"
