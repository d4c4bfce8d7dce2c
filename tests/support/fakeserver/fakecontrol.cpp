/*
 * Turns one-line text commands from a test driver into calls on the fake server's parts. handle()
 * splits the line on blanks and dispatches on the first word, either to configure FakeCommands,
 * FakeAggregates, FakeBlobs or FakeServer or to seed and read data. Every answer begins with "ok"
 * or "error", and state() returns a compact JSON snapshot of one user's data and of the fake's
 * counters.
 */
#include "tests/support/fakeserver/fakecontrol.h"

#include "tests/support/fakeserver/fakeaggregates.h"
#include "tests/support/fakeserver/fakeblobs.h"
#include "tests/support/fakeserver/fakecommandpush.h"
#include "tests/support/fakeserver/fakecommands.h"
#include "tests/support/fakeserver/fakeserver.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

namespace vaj::test {

// Stores plain pointers to the parts; they must outlive this object because every command
// dereferences them.
FakeControl::FakeControl(FakeServer* server, FakeAggregates* aggregates, FakeCommands* commands,
    FakeBlobs* blobs, FakeCommandPush* push, QObject* parent)
    : QObject(parent)
    , m_server(server)
    , m_aggregates(aggregates)
    , m_commands(commands)
    , m_blobs(blobs)
    , m_push(push)
{
}

QString FakeControl::handle(const QString& line)
{
    // Runs of blanks are skipped, so "state  alice" still gives two words; as a result, runs of
    // blanks inside a file path become single blanks when seedDocument() and putVersion() rejoin
    // it.
    const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QString command = words.value(0);
    if (command == QLatin1String("seed-document") && words.size() >= 4)
        return seedDocument(words);
    // Only 4xx and 5xx statuses can be planned; "fail-next-command 200" is refused.
    if (command == QLatin1String("fail-next-command") && words.size() == 2) {
        bool ok = false;
        const int status = words.at(1).toInt(&ok);
        if (!ok || status < 400 || status > 599)
            return QStringLiteral("error status");
        m_commands->planCommandAnswer(status, R"({"error":"unavailable","error_description":"asked for"})");
        return QStringLiteral("ok");
    }
    if (command == QLatin1String("lose-answer") && words.size() == 2) {
        // Status 0 means the accepted command gets no answer at all.
        m_commands->loseNextAnswer(words.at(1), 0);
        return QStringLiteral("ok");
    }
    if (command == QLatin1String("cut-after") && words.size() == 2) {
        m_commands->loseNextAnswer(words.at(1), FakeCommands::CutConnection);
        return QStringLiteral("ok");
    }
    if (command == QLatin1String("repeated-id") && words.size() == 2) {
        // Maps the word to a RepeatedIdAnswer; an unknown word leaves the mode unchanged.
        static const QHash<QString, FakeCommands::RepeatedIdAnswer> answers {
            { QStringLiteral("exists"), FakeCommands::RepeatedIdAnswer::AggregateExists },
            { QStringLiteral("conflict"), FakeCommands::RepeatedIdAnswer::Conflict },
            { QStringLiteral("bad-request"), FakeCommands::RepeatedIdAnswer::BadRequest }
        };
        if (!answers.contains(words.at(1)))
            return QStringLiteral("error exists, conflict or bad-request");
        m_commands->setRepeatedIdAnswer(answers.value(words.at(1)));
        return QStringLiteral("ok");
    }
    if (command == QLatin1String("hold-graph-read") && words.size() == 1) {
        m_aggregates->holdNextGraphRead();
        return QStringLiteral("ok");
    }
    // Expects "cut-off <name> on|off"; any third word other than on or off is refused before the
    // server is touched.
    if (command == QLatin1String("cut-off") && words.size() == 3) {
        if (words.at(2) != QLatin1String("on") && words.at(2) != QLatin1String("off"))
            return QStringLiteral("error on or off");
        m_server->setCutOff(words.at(1), words.at(2) == QLatin1String("on"));
        return QStringLiteral("ok");
    }
    if (command == QLatin1String("outage") && words.size() == 2) {
        // In the order of FakeServer::Outage.
        const QStringList kinds { QStringLiteral("off"), QStringLiteral("refused"),
            QStringLiteral("server-errors") };
        // The word's index is cast to FakeServer::Outage, so "off" is 0, "refused" is 1 and
        // "server-errors" is 2.
        const int kind = int(kinds.indexOf(words.at(1)));
        if (kind < 0)
            return QStringLiteral("error refused, server-errors or off");
        // If setOutage() fails, the answer is "error port".
        return m_server->setOutage(FakeServer::Outage(kind)) ? QStringLiteral("ok")
                                                             : QStringLiteral("error port");
    }
    if (command == QLatin1String("stall-transfers") && words.size() == 2) {
        if (words.at(1) != QLatin1String("on") && words.at(1) != QLatin1String("off"))
            return QStringLiteral("error on or off");
        m_blobs->setStallTransfers(words.at(1) == QLatin1String("on"));
        return QStringLiteral("ok");
    }
    // Expects the words put-version, the user, the document name and then the file path.
    if (command == QLatin1String("put-version") && words.size() >= 4)
        return putVersion(words);
    if (command == QLatin1String("state") && words.size() == 2)
        return state(words.at(1));
    return QStringLiteral("error unknown command");
}

QString FakeControl::seedDocument(const QStringList& words)
{
    // Words are seed-document, the user, the label name and then the file path.
    const QString user = words.at(1);
    const QString labelName = words.at(2);
    // The file path may hold blanks.
    const QString path = QStringList(words.mid(3)).join(QLatin1Char(' '));
    QFile file(path);
    // Adds the user only when it has no user aggregate yet; an existing user is reused.
    if (m_aggregates->userAggregateId(user).isEmpty() && m_aggregates->addUser(user).isEmpty())
        return QStringLiteral("error user");
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("error file");
    const QFileInfo info(path);
    // The file's bytes are stored as a blob, and the document refers to them by the returned hash.
    const QString hash = m_blobs->add(file.readAll());
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // Created directly in the store, bypassing the /command checks; for "a/report.v2.pdf" the name
    // is "report.v2", the file name is "report.v2.pdf" and the extension is "pdf".
    const QString document = m_aggregates->create(user, QStringLiteral("document"),
        QJsonObject { { QStringLiteral("document/name"), info.completeBaseName() },
            { QStringLiteral("file/name"), info.fileName() },
            { QStringLiteral("file/extension"), info.suffix() }, { QStringLiteral("document/content"), hash },
            { QStringLiteral("document/import-date"), now }, { QStringLiteral("modified-at"), now } });
    const QString label = m_aggregates->create(
        user, QStringLiteral("label"), QJsonObject { { QStringLiteral("label/name"), labelName } });
    if (document.isEmpty() || label.isEmpty()
        || !m_aggregates->appendEdgeEvent(user, QStringLiteral("edge/add"), document, label))
        return QStringLiteral("error aggregates");
    return QStringLiteral("ok %1 %2").arg(document, label);
}

QString FakeControl::putVersion(const QStringList& words)
{
    const QString user = words.at(1);
    const QString name = words.at(2);
    QFile file(QStringList(words.mid(3)).join(QLatin1Char(' ')));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("error file");
    QString document;
    // When several live documents share the name, the last one listed wins.
    for (const FakeAggregates::Aggregate& aggregate : m_aggregates->aggregatesOf(user)) {
        if (aggregate.domain == QLatin1String("document") && !aggregate.deleted
            && aggregate.facts.value(QStringLiteral("document/name")).toString() == name)
            document = aggregate.id;
    }
    if (document.isEmpty())
        return QStringLiteral("error no document named %1").arg(name);
    const QString hash = m_blobs->add(file.readAll());
    // Writes the new content hash and a fresh timestamp straight into the store, bypassing
    // /command and its order checks.
    if (!m_aggregates->setFacts(document,
            QJsonObject { { QStringLiteral("document/content"), hash },
                { QStringLiteral("modified-at"), QDateTime::currentMSecsSinceEpoch() } }))
        return QStringLiteral("error aggregates");
    // Answers "ok <hash>" with the new content's hash.
    return QStringLiteral("ok ") + hash;
}

QString FakeControl::state(const QString& user) const
{
    QJsonArray aggregates;
    // Lists every aggregate of the user, with deleted ones included and flagged.
    for (const FakeAggregates::Aggregate& aggregate : m_aggregates->aggregatesOf(user)) {
        aggregates.append(QJsonObject { { QStringLiteral("id"), aggregate.id },
            { QStringLiteral("domain"), aggregate.domain }, { QStringLiteral("facts"), aggregate.facts },
            { QStringLiteral("deleted"), aggregate.deleted },
            { QStringLiteral("position"), aggregate.position } });
    }
    QJsonArray edges;
    // Each edge becomes a two-element array [first, second].
    for (const auto& edge : m_aggregates->edges(user))
        edges.append(QJsonArray { edge.first, edge.second });
    QJsonArray commands;
    // Holds only the names of accepted commands, in the order they were accepted.
    for (const QJsonObject& accepted : m_commands->acceptedCommands())
        commands.append(accepted.value(QStringLiteral("_command")));
    QJsonArray contentHashes;
    for (const QString& hash : m_blobs->uploadedHashes())
        contentHashes.append(hash);
    // Adds the content hashes named in any received command, refused ones included, so a hash can
    // appear more than once.
    for (const QJsonObject& received : m_commands->receivedCommands()) {
        for (const char* fact : { "document/content", "content" }) {
            if (received.contains(QLatin1String(fact)))
                contentHashes.append(received.value(QLatin1String(fact)));
        }
    }
    // "received" counts every command, refused ones too; "held" adds the commands left unanswered
    // to the requests FakeAggregates held back.
    const QJsonObject state { { QStringLiteral("aggregates"), aggregates },
        { QStringLiteral("edges"), edges }, { QStringLiteral("commands"), commands },
        { QStringLiteral("received"), m_commands->receivedCommands().size() },
        { QStringLiteral("pushes"), m_push->pushedTo().size() },
        { QStringLiteral("cutOff"), m_server->cutOffAnswers() },
        { QStringLiteral("outageAnswers"), m_server->outageAnswers() },
        { QStringLiteral("held"), m_commands->heldAnswers() + m_aggregates->heldRequests() },
        { QStringLiteral("contentHashes"), contentHashes },
        { QStringLiteral("stalledDownloads"), m_blobs->stalledDownloads() },
        { QStringLiteral("stalledUploads"), m_blobs->stalledUploads() } };
    // The answer is "ok " followed by the compact JSON, all on one line.
    return QStringLiteral("ok ") + QString::fromUtf8(QJsonDocument(state).toJson(QJsonDocument::Compact));
}

} // namespace vaj::test
