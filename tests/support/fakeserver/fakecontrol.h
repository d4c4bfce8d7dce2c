#pragma once

#include <QObject>
#include <QString>

namespace vaj::test {

class FakeAggregates;
class FakeBlobs;
class FakeCommandPush;
class FakeCommands;
class FakeServer;

// Commands for the fake program, one a line on its standard input, each answered with one line
// "ok ..." or "error <reason>" on its standard output:
//   seed-document <user> <label name> <file>   a document aggregate of the file's bytes (its
//       blob served too), a label aggregate and the edge binding them: "ok <document> <label>"
//   fail-next-command <status>                 the next POST "/command" gets that status
//   cut-off <client id> on|off                 every signed request of that client gets 503
//   outage refused|server-errors|off           the whole server goes down: nothing listens on
//       its port, or a proxy answers every request 503; the open connections drop either way;
//       off serves again on the same port ("error port" when it cannot be had again)
//   lose-answer <command>                      the next accepted command of that name (say
//       "document/create") is applied but never answered
//   cut-after <command>                        the next accepted command of that name is applied
//       and its connection cut without an answer
//   repeated-id exists|conflict|bad-request    how a create repeated under its signed id is
//       refused from now on: 409 "aggregate_exists" naming it, a bare 409, or a 400
//   hold-graph-read                            the next read of the graph (whole or its events)
//       is never answered
//   stall-transfers on|off                     while on, every blob transfer stalls: a fetch
//       after half its bytes, an upload after it was read (and kept nowhere)
//   put-version <user> <document name> <file>  the file's bytes as the named document's next
//       version, stored as another device of the user would: "ok <hash>"
//   state <user>                               "ok <JSON>": the user's aggregates ("id",
//       "domain", "facts", "deleted", "position"), graph edges as [source, target], the names of the
//       accepted commands, the number of commands received, of pushes sent and of answers
//       to cut-off clients ("cutOff"), of answers in server-error outages ("outageAnswers") and
//       of answers held back ("held"), and every content
//       hash the devices sent, in blob uploads or in commands ("contentHashes"), and the
//       transfers stalled ("stalledDownloads", "stalledUploads")
class FakeControl : public QObject
{
    Q_OBJECT
public:
    FakeControl(FakeServer* server, FakeAggregates* aggregates, FakeCommands* commands, FakeBlobs* blobs,
        FakeCommandPush* push, QObject* parent = nullptr);

    QString handle(const QString& line);

private:
    QString seedDocument(const QStringList& words);
    QString putVersion(const QStringList& words);
    QString state(const QString& user) const;

    FakeServer* m_server;
    FakeAggregates* m_aggregates;
    FakeCommands* m_commands;
    FakeBlobs* m_blobs;
    FakeCommandPush* m_push;
};

} // namespace vaj::test
