// 1,000 small text documents: analysed end to end (driver thread, database, domain model, blob
// storage, notifications and our engine) against our engine alone, fed the same files one
// request at a time through the same framed protocol by a bare server.
#include "bareengineserver.h"
#include "driverrun.h"
#include "plugins/vaj.core.datasource/databasesetup.h"
#include "provisioned.h"
#include "tests/analysis/analysisfixtures.h"
#include "util/kelo/messagedispatcher.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonObject>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QSqlQuery>
#include <QTextStream>
#include <QTimer>
#include <QTranslator>

using namespace vaj;

namespace {

constexpr int DocumentCount = 1000;
const QString engineFile = QStringLiteral(VAJ_OUTPUT_DIR "/plugins/vaj.kelo.processing/dizez");

QStringList makeFiles(const QString& folder)
{
    QStringList paths;
    for (int i = 0; i < DocumentCount; ++i) {
        const QString path = QStringLiteral("%1/note-%2.txt").arg(folder).arg(i, 4, 10, QLatin1Char('0'));
        const QString text = QStringLiteral(
            "Rechnung Nr. %1\nSehr geehrte Damen und Herren, anbei erhalten Sie die Rechnung der Muster "
            "Handel "
            "GmbH aus Berlin über %2 Euro. Bitte überweisen Sie den Betrag innerhalb von 14 Tagen.\n")
                                 .arg(i)
                                 .arg(100 + i);
        testing::writeFile(path, text.toUtf8());
        paths << path;
    }
    return paths;
}

int analysedCount(model::DbConnectionProvider* provider)
{
    const auto db = provider->connection("bench");
    QSqlQuery query(*db);
    return query.exec(QStringLiteral("SELECT COUNT(*) FROM [Documents] WHERE [keloKitStatus] <> 0"))
            && query.next()
        ? query.value(0).toInt()
        : -1;
}

// One run through the driver on a fresh database; -1 when the database cannot be opened.
qint64 runThroughDriver(const QString& folder, const QStringList& paths, QString* error)
{
    auto setup = datasource::openDatabase(folder + QStringLiteral("/data"));
    if (!setup) {
        *error = setup.errorString();
        return -1;
    }
    bench::DriverRun driver(setup.value().data(), paths);
    return driver
        .analyse(engineFile, folder + QStringLiteral("/socket"), 5,
            // the end is seen within 5 ms of the last write
            [&] { return analysedCount(setup.value().data()) >= DocumentCount; })
        .endedNs;
}

} // namespace

// Usage: bench_analysis [rounds]. Each round runs the engine alone and then the driver, so both
// see about the same load on the machine; the best of each is compared.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    model::registerMetaTypes();
    QTranslator catalogue;
    if (catalogue.load(QStringLiteral(KELO_CATALOGUE)))
        QCoreApplication::installTranslator(&catalogue);
    const int rounds = argc > 1 ? qMax(1, QString::fromLocal8Bit(argv[1]).toInt()) : 3;
    QTemporaryDir dir;
    const QStringList paths = makeFiles(dir.path());
    // The provisioned companies the driver hands the engine, for the engine alone too.
    QString openError;
    const QString provisioned = bench::provisionedPath(dir.filePath("reference"), &openError);
    if (!openError.isEmpty()) {
        out << "cannot open the database: " << openError << '\n';
        return 1;
    }

    auto rate = [](qint64 ns) { return DocumentCount / (ns / 1e9); };
    qint64 bestEngine = 0;
    qint64 bestDriver = 0;
    for (int round = 1; round <= rounds; ++round) {
        const qint64 engineNs
            = bench::BareServer(engineFile, paths).run(dir.filePath("bare-socket"), provisioned);
        if (engineNs < 0) {
            out << "engine alone: cannot listen\n";
            return 1;
        }
        QString error;
        const qint64 driverNs
            = runThroughDriver(dir.filePath(QStringLiteral("round-%1").arg(round)), paths, &error);
        if (driverNs < 0) {
            out << "cannot open the database: " << error << '\n';
            return 1;
        }
        bestEngine = bestEngine == 0 ? engineNs : qMin(bestEngine, engineNs);
        bestDriver = bestDriver == 0 ? driverNs : qMin(bestDriver, driverNs);
        out << QStringLiteral(
            "round %1: engine alone %2 documents/s, through driver %3 documents/s, ratio %4\n")
                   .arg(round)
                   .arg(rate(engineNs), 0, 'f', 1)
                   .arg(rate(driverNs), 0, 'f', 1)
                   .arg(double(driverNs) / engineNs, 0, 'f', 2);
        out.flush();
    }

    out << QStringLiteral("engine alone:   %1 documents/s (best of %2)\n")
               .arg(rate(bestEngine), 0, 'f', 1)
               .arg(rounds);
    out << QStringLiteral("through driver: %1 documents/s (best of %2)\n")
               .arg(rate(bestDriver), 0, 'f', 1)
               .arg(rounds);
    out << QStringLiteral("ratio driver/engine time: %1 (overhead %2%, goal under 20%)\n")
               .arg(double(bestDriver) / bestEngine, 0, 'f', 2)
               .arg((double(bestDriver) / bestEngine - 1) * 100, 0, 'f', 1);
    return 0;
}
