/*
 * Holds the aggregates a fake API server serves to tests and answers the aggregate routes from
 * them. Each user, created on first request, owns a user aggregate and a graph aggregate. The
 * graph's content is the user's edge list and event log, kept in the User record rather than in
 * the graph's facts. Tests change state through create, setFacts, markDeleted, advancePosition and
 * the edge calls, each of which stamps the server time; handlers then filter by owner and graph
 * references. Every handler runs intercept after the user check (single does so once it has looked
 * up the id), which counts requests and plays queued failures or a held graph read.
 */
#include "tests/support/fakeserver/fakeaggregates.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <QUrlQuery>
#include <QUuid>

namespace vaj::test {

namespace {

bool isPlainId(const QString& text)
{
    // Only the 36-character lower-case form passes; upper case or braces fail.
    static const QRegularExpression id(
        QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"));
    return id.match(text).hasMatch();
}

QString newId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QByteArray compact(const QJsonArray& array)
{
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

QByteArray compact(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// The id segment of "/<id>" or "/<id>/events".
QString idSegment(const HttpRequest& request)
{
    // Section 1 of "/abc/events" is "abc".
    return QString::fromLatin1(request.path()).section(QLatin1Char('/'), 1, 1);
}

} // namespace

FakeAggregates::FakeAggregates(FakeServer* server)
    : QObject(server)
    , m_server(server)
{
    // Registering Route lets it travel through queued signal connections.
    qRegisterMetaType<vaj::test::FakeAggregates::Route>();
    // Wraps a member handler into the callable addApiRoute takes, capturing this.
    const auto route = [this](void (FakeAggregates::*handler)(
                           const FakeServer::SignedRequest&, const FakeServer::Respond&)) {
        return [this, handler](const FakeServer::SignedRequest& r, const FakeServer::Respond& respond) {
            (this->*handler)(r, respond);
        };
    };
    server->addApiRoute("GET", QStringLiteral("/me/aggregates"), route(&FakeAggregates::list));
    server->addApiRoute("POST", QStringLiteral("/aggregates/bulk"), route(&FakeAggregates::bulk));
    server->addApiRoute("GET", QStringLiteral("/identity"), route(&FakeAggregates::identity));
    server->addApiRoute("GET", QStringLiteral("/{id}"), route(&FakeAggregates::single));
    server->addApiRoute("GET", QStringLiteral("/{id}/events"), route(&FakeAggregates::graphEvents));
}

QString FakeAggregates::addUser(const QString& user)
{
    // Repeat calls return the same aggregate id and leave the record unchanged.
    if (m_users.contains(user))
        return m_users.value(user).aggregateId;
    User record;
    record.aggregateId = newId();
    record.graphId = newId();
    // The graph starts with empty facts; what it serves comes from graphJson.
    create(record.graphId, user, QStringLiteral("graph"), QJsonObject());
    create(record.aggregateId, user, QStringLiteral("user"),
        QJsonObject { { QStringLiteral("user/identifier"), user }, { QStringLiteral("contact/email"), user },
            { QStringLiteral("graph/document-tags"), record.graphId } });
    m_users.insert(user, record);
    return record.aggregateId;
}

std::optional<FakeAggregates::Aggregate> FakeAggregates::aggregate(const QString& id) const
{
    // Returns a copy, so changing it does not touch the stored aggregate.
    const auto found = m_aggregates.constFind(id);
    if (found == m_aggregates.cend())
        return std::nullopt;
    return *found;
}

QString FakeAggregates::create(const QString& owner, const QString& domain, const QJsonObject& facts)
{
    const QString id = newId();
    create(id, owner, domain, facts);
    return id;
}

bool FakeAggregates::create(
    const QString& id, const QString& owner, const QString& domain, const QJsonObject& facts)
{
    // A malformed or already used id makes create return false. The overload above ignores that
    // result for its fresh uuid.
    if (!isPlainId(id) || m_aggregates.contains(id))
        return false;
    Aggregate aggregate;
    aggregate.id = id;
    aggregate.domain = domain;
    aggregate.owner = owner;
    aggregate.facts = facts;
    touch(aggregate);
    m_aggregates.insert(id, aggregate);
    return true;
}

bool FakeAggregates::setFacts(const QString& id, const QJsonObject& facts)
{
    const auto found = m_aggregates.find(id);
    if (found == m_aggregates.end())
        return false;
    for (auto fact = facts.begin(); fact != facts.end(); ++fact) {
        // A null value removes the fact, and any other value inserts or replaces it. A single call
        // advances the position by one, however many facts it carries.
        if (fact.value().isNull())
            found->facts.remove(fact.key());
        else
            found->facts.insert(fact.key(), fact.value());
    }
    found->position += 1;
    touch(*found);
    return true;
}

bool FakeAggregates::advancePosition(const QString& id, qint64 steps)
{
    const auto found = m_aggregates.find(id);
    // Negative steps are refused; zero still re-stamps modifiedMs.
    if (found == m_aggregates.end() || steps < 0)
        return false;
    found->position += steps;
    touch(*found);
    return true;
}

bool FakeAggregates::markDeleted(const QString& id)
{
    const auto found = m_aggregates.find(id);
    if (found == m_aggregates.end())
        return false;
    // A deleted aggregate stays stored and listed, and is served with "_deleted": true.
    found->deleted = true;
    found->position += 1;
    touch(*found);
    return true;
}

bool FakeAggregates::appendEdgeEvent(const QString& user, const QString& type, const QString& source,
    const QString& target, const QJsonValue& issuer, const QJsonValue& version)
{
    const auto found = m_users.find(user);
    if (found == m_users.end())
        return false;
    QVector<QPair<QString, QString>>& edges = found->edges;
    QSet<QPair<QString, QString>>& index = found->edgeIndex;
    const QPair<QString, QString> edge(source, target);
    if (type == QLatin1String("edge/add")) {
        // Adding an existing edge leaves the list unchanged but still logs an event.
        if (!index.contains(edge)) {
            edges.append(edge);
            index.insert(edge);
        }
    } else if (type == QLatin1String("edge/remove")) {
        edges.removeAll(edge);
        index.remove(edge);
    } else if (type == QLatin1String("edge/rewire")) {
        // Every binding of the source tag moves to the target tag.
        QVector<QPair<QString, QString>> rewired;
        // The index is rebuilt from scratch, and duplicates the move creates collapse to their
        // first occurrence. For example, edges (d1,a) and (d1,b) rewired from a to b become just
        // (d1,b).
        index.clear();
        for (const auto& e : qAsConst(edges)) {
            const QPair<QString, QString> moved(e.first, e.second == source ? target : e.second);
            if (!index.contains(moved)) {
                rewired.append(moved);
                index.insert(moved);
            }
        }
        edges = rewired;
    } else {
        // An unknown type changes nothing and logs no event.
        return false;
    }
    QJsonObject event { { QStringLiteral("_event"), type }, { QStringLiteral("source"), source },
        { QStringLiteral("target"), target } };
    // Undefined means the key is left out; a JSON null is written as null.
    if (!issuer.isUndefined())
        event.insert(QStringLiteral("_issuer"), issuer);
    if (!version.isUndefined())
        event.insert(QStringLiteral("_issuer/version"), version);
    return appendRawGraphEvent(user, event);
}

bool FakeAggregates::appendRawGraphEvent(const QString& user, const QJsonObject& event)
{
    const auto found = m_users.find(user);
    if (found == m_users.end())
        return false;
    found->events.append(event);
    // The position of the graph aggregate always equals the number of logged events.
    Aggregate& graph = m_aggregates[found->graphId];
    graph.position = found->events.size();
    touch(graph);
    return true;
}

qint64 FakeAggregates::graphPosition(const QString& user) const
{
    // An unknown user gives 0.
    return m_users.value(user).events.size();
}

QVector<QPair<QString, QString>> FakeAggregates::edges(const QString& user) const
{
    return m_users.value(user).edges;
}

void FakeAggregates::failRequest(Route route, int skip, int status)
{
    // Failures queue per route in call order. Each one lets `skip` requests pass, then answers a
    // single request with its status.
    m_failures[route].append(Failure { skip, status });
}

bool FakeAggregates::intercept(Route route, const FakeServer::Respond& respond)
{
    // Counting and the signal happen before any hold or failure, so intercepted requests are
    // counted too.
    m_requestCounts[route] += 1;
    Q_EMIT requestReceived(route);
    // A hold swallows one graph or graph-events request: no response is sent and m_held grows. The
    // flag resets, so only one request is held.
    if (m_holdGraphRead && (route == Route::Graph || route == Route::GraphEvents)) {
        m_holdGraphRead = false;
        ++m_held;
        return true;
    }
    QList<Failure>& failures = m_failures[route];
    if (failures.isEmpty())
        return false;
    // For example, failRequest(List, 2, 503) lets the first two list requests pass, answers the
    // third with 503, and lets the fourth pass again.
    if (failures.first().skip > 0) {
        failures.first().skip -= 1;
        return false;
    }
    const Failure failure = failures.takeFirst();
    respond(FakeServer::jsonError(
        failure.status, QStringLiteral("unavailable"), QStringLiteral("failure asked for")));
    return true;
}

FakeAggregates::User* FakeAggregates::userOf(
    const FakeServer::SignedRequest& request, const FakeServer::Respond& respond)
{
    // A device token has no user, hence no aggregates of its own.
    if (request.user.isEmpty()) {
        m_server->refuse(
            request.http, respond, 403, QStringLiteral("forbidden"), QStringLiteral("no user token"));
        return nullptr;
    }
    // Any signed user gets a user and graph aggregate on their first request.
    addUser(request.user);
    return &m_users[request.user];
}

bool FakeAggregates::mayRead(const QString& user, const QSet<QString>& referenced, const Aggregate& aggregate)
{
    // Aggregates without an owner are readable by every user.
    return aggregate.owner.isEmpty() || aggregate.owner == user || referenced.contains(aggregate.id);
}

QSet<QString> FakeAggregates::graphReferences(const User& user) const
{
    QSet<QString> ids;
    // Both the source and the target of each edge count as referenced.
    for (const auto& edge : user.edges) {
        ids.insert(edge.first);
        ids.insert(edge.second);
    }
    return ids;
}

QJsonObject FakeAggregates::toJson(const Aggregate& aggregate) const
{
    if (aggregate.domain == QLatin1String("graph")) {
        const QString user = userOfGraph(aggregate.id);
        if (!user.isEmpty()) {
            // Facts set on the graph stand over what it serves, for answers a test breaks.
            QJsonObject json = graphJson(m_users.value(user));
            for (auto fact = aggregate.facts.begin(); fact != aggregate.facts.end(); ++fact)
                json.insert(fact.key(), fact.value());
            return json;
        }
    }
    // The four underscore keys are set over the facts, so a fact named "_id" is replaced.
    QJsonObject json = aggregate.facts;
    json.insert(QStringLiteral("_id"), aggregate.id);
    json.insert(QStringLiteral("_domain"), aggregate.domain);
    json.insert(QStringLiteral("_pos"), aggregate.position);
    json.insert(QStringLiteral("_deleted"), aggregate.deleted);
    return json;
}

QJsonObject FakeAggregates::graphJson(const User& user) const
{
    QJsonArray edges;
    for (const auto& edge : user.edges)
        edges.append(QJsonArray { edge.first, edge.second });
    return QJsonObject { { QStringLiteral("_id"), user.graphId },
        { QStringLiteral("_domain"), QStringLiteral("graph") },
        { QStringLiteral("_pos"), user.events.size() }, { QStringLiteral("_deleted"), false },
        { QStringLiteral("edges"), edges } };
}

void FakeAggregates::touch(Aggregate& aggregate)
{
    // Stamps use server time, so a test that controls serverTime also controls modified-since
    // filtering.
    aggregate.modifiedMs = m_server->serverTime().toMSecsSinceEpoch();
}

QString FakeAggregates::userOfGraph(const QString& graphId) const
{
    for (auto user = m_users.cbegin(); user != m_users.cend(); ++user) {
        if (user->graphId == graphId)
            return user.key();
    }
    return QString();
}

void FakeAggregates::list(const FakeServer::SignedRequest& request, const FakeServer::Respond& respond)
{
    User* user = userOf(request, respond);
    if (!user || intercept(Route::List, respond))
        return;
    // Only "modified-since" may appear, once, as a non-negative integer. With no query, since
    // stays -1 and everything listable is returned. For example, since=1000 lists aggregates
    // modified at or after 1000 ms.
    const QUrlQuery query(QUrl::fromEncoded(request.http.target).query());
    const auto items = query.queryItems(QUrl::FullyDecoded);
    qint64 since = -1;
    if (!items.isEmpty()) {
        bool ok = false;
        since = query.queryItemValue(QStringLiteral("modified-since")).toLongLong(&ok);
        if (items.size() != 1 || !ok || since < 0) {
            m_server->refuse(request.http, respond, 400, QStringLiteral("bad_request"),
                QStringLiteral("only a decimal \"modified-since\" is understood"));
            return;
        }
    }
    m_listSince << since;
    // The user's own aggregates and those the graph references; the graph itself is read apart.
    const QSet<QString> referenced = graphReferences(*user);
    QJsonArray ids;
    for (const Aggregate& aggregate : qAsConst(m_aggregates)) {
        const bool listed = aggregate.owner == request.user || referenced.contains(aggregate.id);
        if (listed && aggregate.id != user->graphId && aggregate.modifiedMs >= since)
            ids.append(aggregate.id);
    }
    respond(FakeServer::json(compact(ids)));
}

void FakeAggregates::bulk(const FakeServer::SignedRequest& request, const FakeServer::Respond& respond)
{
    User* user = userOf(request, respond);
    if (!user || intercept(Route::Bulk, respond))
        return;
    const auto bad = [&](const QString& reason) {
        m_server->refuse(request.http, respond, 400, QStringLiteral("bad_request"), reason);
    };
    const QJsonDocument body = QJsonDocument::fromJson(request.http.body);
    if (!body.isArray() || body.array().isEmpty())
        return bad(QStringLiteral("a non-empty array of ids expected"));
    const QJsonArray ids = body.array();
    // A request with more than MaxBulkIds ids is refused as a whole.
    if (ids.size() > MaxBulkIds)
        return bad(QStringLiteral("%1 ids, at most %2 allowed").arg(ids.size()).arg(MaxBulkIds));
    QStringList asked;
    for (const QJsonValue& id : ids) {
        // A single malformed id refuses the whole request.
        if (!id.isString() || !isPlainId(id.toString()))
            return bad(QStringLiteral("id not in 36 lower-case characters"));
        asked << id.toString();
    }
    // Recorded only after validation, so refused requests are not kept.
    m_bulkRequests << asked;
    // Unknown ids and those of other users are left out, as the real server does.
    const QSet<QString> referenced = graphReferences(*user);
    QJsonArray aggregates;
    // The answer follows the order asked, and a duplicated id yields a duplicated entry.
    for (const QString& id : qAsConst(asked)) {
        const auto found = m_aggregates.constFind(id);
        if (found != m_aggregates.cend() && mayRead(request.user, referenced, *found))
            aggregates.append(toJson(*found));
    }
    respond(FakeServer::json(compact(aggregates)));
}

void FakeAggregates::identity(const FakeServer::SignedRequest& request, const FakeServer::Respond& respond)
{
    User* user = userOf(request, respond);
    if (!user || intercept(Route::Identity, respond))
        return;
    respond(FakeServer::json(compact(QJsonObject { { QStringLiteral("identity"), user->aggregateId } })));
}

void FakeAggregates::single(const FakeServer::SignedRequest& request, const FakeServer::Respond& respond)
{
    User* user = userOf(request, respond);
    if (!user)
        return;
    const QString id = idSegment(request.http);
    const auto found = m_aggregates.constFind(id);
    // The route that is counted and intercepted depends on whether the id names a graph aggregate;
    // unknown ids count as Aggregate.
    const bool isGraph = found != m_aggregates.cend() && found->domain == QLatin1String("graph");
    if (intercept(isGraph ? Route::Graph : Route::Aggregate, respond))
        return;
    // An existing aggregate the user may not read also gets 404.
    if (found == m_aggregates.cend() || !mayRead(request.user, graphReferences(*user), *found)) {
        respond(FakeServer::jsonError(404, QStringLiteral("not_found"), QStringLiteral("no such aggregate")));
        return;
    }
    respond(FakeServer::json(compact(toJson(*found))));
}

void FakeAggregates::graphEvents(const FakeServer::SignedRequest& request, const FakeServer::Respond& respond)
{
    User* user = userOf(request, respond);
    if (!user || intercept(Route::GraphEvents, respond))
        return;
    // Only the requesting user's own graph id is served.
    if (idSegment(request.http) != user->graphId) {
        respond(FakeServer::jsonError(404, QStringLiteral("not_found"), QStringLiteral("no such graph")));
        return;
    }
    const QUrlQuery query(QUrl::fromEncoded(request.http.target).query());
    bool ok = false;
    const qint64 from = query.queryItemValue(QStringLiteral("from")).toLongLong(&ok);
    // "from" must be the only query item. A from past the event count gives an empty array; for
    // example, from=2 with 5 events returns events 2, 3 and 4.
    if (!ok || from < 0 || query.queryItems().size() != 1) {
        m_server->refuse(request.http, respond, 400, QStringLiteral("bad_request"),
            QStringLiteral("a decimal \"from\" expected"));
        return;
    }
    QJsonArray events;
    for (qint64 i = from; i < user->events.size(); ++i)
        events.append(user->events.at(int(i)));
    respond(FakeServer::json(compact(events)));
}

} // namespace vaj::test
