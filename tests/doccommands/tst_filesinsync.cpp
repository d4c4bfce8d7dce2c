// Two real vaj processes of one user with sync on, against the fake server program: a file put
// into the first one's watched folder reaches the second with its bytes, and a rename follows.
// With VAJ_SHOT_DISPLAYS=":N,:M" (two running X servers) each window goes to its display and
// VAJ_SHOT_DIR receives a screenshot of both once the file has arrived.
#include "plugins/vaj.core.datasource/databasesetup.h"
#include "tests/support/twoprocess/twoprocessharness.h"
#include "util/hash/sha512.h"

#include <QDir>
#include <QProcess>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUrl>
#include <QtTest>

class tst_FilesInSync : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void newFileAndRenameReachOtherDevice();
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

// A one-page PDF with a line of text.
QByteArray pdf()
{
    const QByteArray text = "BT /F1 18 Tf 72 720 Td (Invoice 4711 from ACME GmbH, Berlin) Tj ET";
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

// One value from an instance's database, read beside the running vaj.
QVariant scalar(const QString& home, const QString& sql, const QVariantList& values)
{
    const QString name = QStringLiteral("peek-") + home;
    QVariant result;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(dataFolder(home) + QStringLiteral("/vaj.sqlite"));
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=2000"));
        if (db.open()) {
            QSqlQuery query(db);
            query.prepare(sql);
            for (const QVariant& value : values)
                query.addBindValue(value);
            if (query.exec() && query.next())
                result = query.value(0);
        }
    }
    QSqlDatabase::removeDatabase(name);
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

} // namespace

void tst_FilesInSync::newFileAndRenameReachOtherDevice()
{
    vaj::test::TwoProcessHarness harness(QStringLiteral(VAJ_PROGRAM), QStringLiteral(FAKESERVER_PROGRAM));
    const QStringList displays = qEnvironmentVariable("VAJ_SHOT_DISPLAYS").split(',', Qt::SkipEmptyParts);
    QString watched;
    int prepared = 0;
    // Sync on, and the push service pointed at the fake: without it the second device hears of no
    // change after its first run.
    harness.setSyncOn(true);
    harness.beforeStart = [&](vaj::test::TwoProcessHarness::Instance& instance, QString* error) {
        const int index = prepared++;
        if (index < displays.size()) {
            instance.environment.insert(QStringLiteral("DISPLAY"), displays.at(index));
            instance.environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        }
        if (index != 0)
            return true;
        // The first device watches a folder: its database is made ahead with the folder as a root.
        watched = instance.home + QStringLiteral("/Documents/Watched");
        QDir().mkpath(watched);
        const auto setup
            = vaj::datasource::openDatabase(dataFolder(instance.home), QStringLiteral("prepare-first"));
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
    };
    QString error;
    QVERIFY2(harness.start(&error), qPrintable(error));
    const QString first = harness.instance(0).home;
    const QString second = harness.instance(1).home;
    // What the two devices wrote, when something did not arrive.
    struct LogsOnFailure
    {
        QStringList homes;
        QStringList displays;
        ~LogsOnFailure()
        {
            if (!QTest::currentTestFailed())
                return;
            screenshots(displays, QStringLiteral("-failed"));
            for (const QString& home : homes)
                qWarning("log of %s:\n%s", qPrintable(home), qPrintable(log(home).right(6000)));
        }
    } logsOnFailure { { first, second }, displays };
    for (const QString& home : { first, second })
        QTRY_VERIFY_WITH_TIMEOUT(log(home).contains(QStringLiteral("signed in")), 60000);

    const QByteArray bytes = pdf();
    const QString hash = vaj::helper::sha512Hex(bytes);
    QFile file(watched + QStringLiteral("/invoice.pdf"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();

    // On the second device: the document, and its file in the blob storage with the same bytes.
    const QString byHash = QStringLiteral("SELECT %1 FROM Documents WHERE hash = ?");
    QTRY_VERIFY_WITH_TIMEOUT(!scalar(first, byHash.arg("id"), { hash }).isNull(), 60000);
    qInfo("the first device has the document");
    // Sent: its create accepted, its file recorded as the server's.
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
    qInfo("the first device sent the document");
    screenshots(displays, QStringLiteral("-sent"));
    QTRY_VERIFY_WITH_TIMEOUT(!scalar(second, byHash.arg("id"), { hash }).isNull(), 120000);
    qInfo("the second device has the document");
    QTRY_VERIFY_WITH_TIMEOUT(
        QFile::exists(QUrl(scalar(second, byHash.arg("blobUrl"), { hash }).toString()).toLocalFile()), 60000);
    const QString copy = QUrl(scalar(second, byHash.arg("blobUrl"), { hash }).toString()).toLocalFile();
    QTRY_COMPARE_WITH_TIMEOUT(fileHash(copy), hash, 60000);
    QCOMPARE(scalar(second, byHash.arg("name"), { hash }).toString(), QString("invoice"));

    screenshots(displays, QStringLiteral("-arrived"));

    // A rename on the first device renames the document on the second.
    QVERIFY(QFile::rename(file.fileName(), watched + QStringLiteral("/Rechnung März.pdf")));
    QTRY_COMPARE_WITH_TIMEOUT(
        scalar(second, byHash.arg("name"), { hash }).toString(), QString("Rechnung März"), 180000);
    screenshots(displays, QStringLiteral("-renamed"));
    harness.stop();
}

QTEST_MAIN(tst_FilesInSync)
#include "tst_filesinsync.moc"
