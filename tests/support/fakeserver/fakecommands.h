#pragma once

#include "tests/support/fakeserver/fakeaggregates.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QSet>
#include <functional>

namespace vaj::test {

// The API server's write routes over a FakeAggregates store, signed and for a user's token only:
//   POST "/ids?count=n" (empty body, 1 ≤ n ≤ 1,000): n fresh signed ids, [{"id", "signature"}].
//   POST "/command": one command. "_command" must be known; "_aggregate" an existing aggregate
//   of the user (or, for a create, {"id", "signature"} of an issued, unused id); "_order" 0 for a
//   create, the aggregate's position + 1 for an existing one, the user's graph position for an
//   edge; "_timestamp" a number; only facts known for the command. A deleted aggregate is a
//   conflict (409). It answers {"_aggregate": id}, moves the position on and appends edges to the
//   user's graph. A create repeated with the same signed id and the same facts (a client that
//   lost the answer) creates nothing and is refused 409 "aggregate_exists" naming the aggregate
//   in "_aggregate" (or as setRepeatedIdAnswer() says); with other facts the id counts as used
//   before.
// Anything else is refused (and recorded by the server). Answers can be planned on request.
class FakeCommands : public QObject
{
    Q_OBJECT
public:
    static constexpr int MaxIds = 1000;

    // How a create repeated under its signed id is refused: the fake's own form, or the bare
    // forms any server may give to an id it holds.
    enum class RepeatedIdAnswer { AggregateExists, Conflict, BadRequest };

    // What a command does. Creates make an aggregate of the domain; the other commands change
    // one of the domain (any domain when empty, with that domain's facts).
    struct Rule
    {
        QString domain;
        bool creates = false;
        // Checks the facts; an empty answer accepts them, anything else is the refusal's reason.
        std::function<QString(const QString& domain, const QJsonObject& facts)> checkFacts;
        // A change without facts that marks the aggregate deleted.
        bool deletes = false;
        // What an accepted change stores of its facts (when set; else the facts themselves).
        std::function<QJsonObject(const QJsonObject& facts)> factsToStore;
    };

    FakeCommands(FakeServer* server, FakeAggregates* aggregates);

    // Further commands (document and company commands add theirs).
    void addRule(const QString& command, const Rule& rule) { m_rules.insert(command, rule); }
    // The facts a domain knows, with a check of each value (empty answer: the value is fine).
    using FactCheck = std::function<QString(const QJsonValue&)>;
    void addDomainFacts(const QString& domain, const QHash<QString, FactCheck>& facts);
    // Checks facts against their domain's table.
    QString checkDomainFacts(const QString& domain, const QJsonObject& facts) const;

    void setRepeatedIdAnswer(RepeatedIdAnswer answer) { m_repeatedIdAnswer = answer; }

    // Lenient: "_order" is not checked (for runs that only care about the outcome).
    void setLenientOrder(bool lenient) { m_lenientOrder = lenient; }

    // The next answers of a route, in order, instead of the real work (status, JSON body).
    void planIdsAnswer(int status, const QByteArray& body) { m_plannedIds.append({ status, body }); }
    void planCommandAnswer(int status, const QByteArray& body) { m_plannedCommands.append({ status, body }); }
    // The next accepted command of that name is applied, but its answer is lost: answered with
    // status instead (0: never answered, as when the device dies while it waits; CutConnection:
    // the connection is cut).
    static constexpr int CutConnection = -1;
    void loseNextAnswer(const QString& command, int status) { m_lostAnswers.append({ command, status }); }
    // Answers held back so far.
    int heldAnswers() const { return m_heldAnswers; }

    // Every command accepted, in order, as received.
    QList<QJsonObject> acceptedCommands() const { return m_accepted; }
    // Every command received (also refused and planned ones), in order.
    QList<QJsonObject> receivedCommands() const { return m_received; }
    int idRequests() const { return m_idRequests; }
    QList<int> idCounts() const { return m_idCounts; }
    bool isIssued(const QString& id) const { return m_issued.contains(id); }
    // Every id handed out, in the order of the answers.
    QStringList issuedIds() const { return m_issuedOrder; }
    bool isUsed(const QString& id) const { return m_used.contains(id); }

Q_SIGNALS:
    // Before the command is answered, so a test can act while the client waits.
    void commandReceived(QJsonObject command);

private:
    struct Planned
    {
        int status;
        QByteArray body;
    };

    void ids(const FakeServer::SignedRequest& request, const FakeServer::Respond& respond);
    void command(const FakeServer::SignedRequest& request, const FakeServer::Respond& respond);
    // Empty when accepted (and *answerId set), else the refusal as status and reason.
    QPair<int, QString> apply(const QString& user, const QJsonObject& command, QString* answerId);
    QPair<int, QString> applyEdge(const QString& user, const QString& name, const QJsonObject& command);
    QPair<int, QString> applyCreate(const QString& user, const Rule& rule, const QJsonObject& command,
        const QJsonObject& facts, QString* answerId);
    QPair<int, QString> applyChange(const QString& user, const Rule& rule, const QJsonObject& command,
        const QJsonObject& facts, QString* answerId);

    FakeServer* const m_server;
    FakeAggregates* const m_aggregates;
    QHash<QString, Rule> m_rules;
    QHash<QString, QHash<QString, FactCheck>> m_domainFacts;
    bool m_lenientOrder = false;
    QList<Planned> m_plannedIds;
    QList<Planned> m_plannedCommands;
    struct LostAnswer
    {
        QString command;
        int status;
    };
    QList<LostAnswer> m_lostAnswers;
    int m_heldAnswers = 0;
    // The facts each create was accepted with, by signed id.
    QHash<QString, QJsonObject> m_createdFacts;
    // The error and further members of the refusal apply() gave last (empty: the default).
    QString m_refusalError;
    QJsonObject m_refusalExtra;
    RepeatedIdAnswer m_repeatedIdAnswer = RepeatedIdAnswer::AggregateExists;
    QHash<QString, QString> m_issued; // id → signature
    QStringList m_issuedOrder;
    QSet<QString> m_used;
    QList<QJsonObject> m_accepted;
    QList<QJsonObject> m_received;
    int m_idRequests = 0;
    QList<int> m_idCounts;
};

} // namespace vaj::test
