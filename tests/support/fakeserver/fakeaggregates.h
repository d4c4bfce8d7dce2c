#pragma once

#include "tests/support/fakeserver/fakeserver.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QSet>
#include <QVector>
#include <optional>

namespace vaj::test {

// The API server's aggregates on a FakeServer: every aggregate with its domain, facts, position
// ("_pos"), deletion mark, owner and the server time of its last change, and per user the user's
// own aggregate and tag graph with its event log. The read routes are signed and need a user's
// token: GET "/me/aggregates" (with "modified-since"), POST "/aggregates/bulk" (at most 2,000
// ids), GET "/identity", GET "/<id>" and GET "/<graph>/events?from=n". Every answer carries the
// server's Date. Routes can be made to fail on request; requests are counted per route.
// Lives on the thread of its server.
class FakeAggregates : public QObject
{
    Q_OBJECT
public:
    enum class Route { List, Bulk, Identity, Aggregate, Graph, GraphEvents };
    static constexpr int MaxBulkIds = 2000;

    struct Aggregate
    {
        QString id;
        QString domain;
        // The user's login; empty for a public aggregate anyone may read.
        QString owner;
        QJsonObject facts;
        qint64 position = 0;
        bool deleted = false;
        // Server clock, milliseconds since the epoch.
        qint64 modifiedMs = 0;
    };

    explicit FakeAggregates(FakeServer* server);

    // The user's own aggregate and graph, made on first call; gives the user aggregate's id.
    QString addUser(const QString& user);
    QString userAggregateId(const QString& user) const { return m_users.value(user).aggregateId; }
    QString graphId(const QString& user) const { return m_users.value(user).graphId; }

    std::optional<Aggregate> aggregate(const QString& id) const;
    // The aggregates the user owns, deleted ones included, in no particular order.
    QList<Aggregate> aggregatesOf(const QString& owner) const
    {
        QList<Aggregate> owned;
        for (const Aggregate& aggregate : m_aggregates)
            if (aggregate.owner == owner)
                owned << aggregate;
        return owned;
    }
    bool contains(const QString& id) const { return m_aggregates.contains(id); }
    // A new aggregate under a fresh id, which it returns.
    QString create(const QString& owner, const QString& domain, const QJsonObject& facts);
    // A new aggregate under the given id; false when the id is taken or not 36 lower-case
    // characters.
    bool create(const QString& id, const QString& owner, const QString& domain, const QJsonObject& facts);
    // Merges the facts in (a null value removes one); one step further, changed now. Facts set
    // on a graph stand over the members it serves ("edges", "_pos").
    bool setFacts(const QString& id, const QJsonObject& facts);
    bool advancePosition(const QString& id, qint64 steps = 1);
    // Deleted aggregates are still listed and read, with "_deleted" true.
    bool markDeleted(const QString& id);

    // Appends an "edge/add", "edge/remove" or "edge/rewire" event to the user's graph log and
    // applies it to the graph's edges; issuer and version go out as "_issuer" and
    // "_issuer/version" when not undefined. False for an unknown user or type.
    bool appendEdgeEvent(const QString& user, const QString& type, const QString& source,
        const QString& target, const QJsonValue& issuer = QJsonValue(QJsonValue::Undefined),
        const QJsonValue& version = QJsonValue(QJsonValue::Undefined));
    // Appends an event as it stands (for events no client knows), without touching the edges.
    bool appendRawGraphEvent(const QString& user, const QJsonObject& event);
    // The number of events in the user's graph log.
    qint64 graphPosition(const QString& user) const;
    QVector<QPair<QString, QString>> edges(const QString& user) const;

    int requestCount(Route route) const { return m_requestCounts.value(route); }
    // Lets `skip` requests of the route pass, then answers the next one with that status.
    void failRequest(Route route, int skip = 0, int status = 503);
    // The next read of a graph, whole or its events, is never answered (a device that dies while
    // it waits).
    void holdNextGraphRead() { m_holdGraphRead = true; }
    // Requests left unanswered so far.
    int heldRequests() const { return m_held; }
    // The ids of every bulk request answered, in order.
    QList<QStringList> bulkRequests() const { return m_bulkRequests; }
    // The "modified-since" of every list request answered (-1 without one), in order.
    QList<qint64> listSince() const { return m_listSince; }

Q_SIGNALS:
    // Before the request is answered, so a test can act while the client waits.
    void requestReceived(vaj::test::FakeAggregates::Route route);

private:
    struct User
    {
        QString aggregateId;
        QString graphId;
        QVector<QPair<QString, QString>> edges;
        QSet<QPair<QString, QString>> edgeIndex;
        QList<QJsonObject> events;
    };
    struct Failure
    {
        int skip;
        int status;
    };

    // Counts the request; true when a planned failure answered it.
    bool intercept(Route route, const FakeServer::Respond& respond);
    // Refuses a token without a user; gives the user's record otherwise.
    User* userOf(const FakeServer::SignedRequest& request, const FakeServer::Respond& respond);
    static bool mayRead(const QString& user, const QSet<QString>& referenced, const Aggregate& aggregate);
    QSet<QString> graphReferences(const User& user) const;
    QJsonObject toJson(const Aggregate& aggregate) const;
    QJsonObject graphJson(const User& user) const;
    void touch(Aggregate& aggregate);
    QString userOfGraph(const QString& graphId) const;

    void list(const FakeServer::SignedRequest& request, const FakeServer::Respond& respond);
    void bulk(const FakeServer::SignedRequest& request, const FakeServer::Respond& respond);
    void identity(const FakeServer::SignedRequest& request, const FakeServer::Respond& respond);
    void single(const FakeServer::SignedRequest& request, const FakeServer::Respond& respond);
    void graphEvents(const FakeServer::SignedRequest& request, const FakeServer::Respond& respond);

    FakeServer* const m_server;
    QHash<QString, Aggregate> m_aggregates;
    QHash<QString, User> m_users;
    QMap<Route, int> m_requestCounts;
    QMap<Route, QList<Failure>> m_failures;
    QList<QStringList> m_bulkRequests;
    QList<qint64> m_listSince;
    bool m_holdGraphRead = false;
    int m_held = 0;
};

} // namespace vaj::test

Q_DECLARE_METATYPE(vaj::test::FakeAggregates::Route)
