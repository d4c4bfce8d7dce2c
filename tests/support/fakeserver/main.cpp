// Serves the fake account and API servers on loopback until its standard input closes, for runs
// of real vaj processes against it. Prints what those processes need, one item a line:
//   origin https://localhost:<port>
//   ca <file of the CA certificate to trust>
//   client <id> <secret>
// Options: --ca-file FILE (where to put the CA certificate), --account EMAIL:PASSWORD (an active
// account of the login form; may be repeated). Lines on standard input are commands (see
// fakecontrol.h), each answered with one line.
#include "tests/support/fakeserver/accountroutes.h"
#include "tests/support/fakeserver/fakeaggregates.h"
#include "tests/support/fakeserver/fakeblobs.h"
#include "tests/support/fakeserver/fakecommandpush.h"
#include "tests/support/fakeserver/fakecommands.h"
#include "tests/support/fakeserver/fakecontrol.h"
#include "tests/support/fakeserver/fakedocumentcommands.h"
#include "tests/support/fakeserver/fakeserver.h"
#include "tests/support/fakeserver/pushroutes.h"

#include <QCoreApplication>
#include <QFile>
#include <QSocketNotifier>
#include <QTextStream>
#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    vaj::test::TestCertificates certificates;
    if (!certificates.isValid()) {
        std::fprintf(stderr, "could not make the test certificates with openssl\n");
        return 1;
    }
    const QStringList args = app.arguments();
    const int caOption = args.indexOf(QStringLiteral("--ca-file"));
    QString caFile = certificates.caFile();
    if (caOption > 0 && caOption + 1 < args.size()) {
        caFile = args.at(caOption + 1);
        QFile::remove(caFile);
        if (!QFile::copy(certificates.caFile(), caFile)) {
            std::fprintf(stderr, "could not write %s\n", qPrintable(caFile));
            return 1;
        }
    }
    vaj::test::FakeServer fake(certificates);
    if (!fake.isListening()) {
        std::fprintf(stderr, "could not listen on loopback\n");
        return 1;
    }
    auto* account = new vaj::test::FakeAccountRoutes(&fake);
    auto* aggregates = new vaj::test::FakeAggregates(&fake);
    auto* commands = new vaj::test::FakeCommands(&fake, aggregates);
    auto* blobs = new vaj::test::FakeBlobs(&fake);
    vaj::test::addDocumentCommands(commands, blobs);
    auto* push = new vaj::test::FakePushRoutes(&fake);
    push->expectSubKeyOf([account] { return account->pushSubKey(); });
    auto* commandPush = new vaj::test::FakeCommandPush(&fake, account, push);
    vaj::test::FakeControl control(&fake, aggregates, commands, blobs, commandPush);
    for (int i = args.indexOf(QStringLiteral("--account")); i > 0 && i + 1 < args.size();
         i = args.indexOf(QStringLiteral("--account"), i + 2)) {
        const QString pair = args.at(i + 1);
        account->addAccount(pair.section(QLatin1Char(':'), 0, 0), pair.section(QLatin1Char(':'), 1));
    }
    QObject::connect(&fake, &vaj::test::FakeServer::refused,
        [](const QString& refusal) { std::fprintf(stderr, "refused: %s\n", qPrintable(refusal)); });

    QTextStream out(stdout);
    out << "origin " << fake.origin() << "\nca " << caFile << "\nclient " << fake.defaultClient().id << ' '
        << fake.defaultClient().secret << '\n';
    out.flush();

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QByteArray pending;
    QObject::connect(&input, &QSocketNotifier::activated, [&input, &pending, &control, &out] {
        char buffer[4096];
        const ssize_t count = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (count <= 0) {
            input.setEnabled(false);
            QCoreApplication::quit();
            return;
        }
        pending.append(buffer, int(count));
        for (int end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n')) {
            const QString line = QString::fromUtf8(pending.left(end)).trimmed();
            pending.remove(0, end + 1);
            if (!line.isEmpty()) {
                out << control.handle(line) << '\n';
                out.flush();
            }
        }
    });
    return app.exec();
}
