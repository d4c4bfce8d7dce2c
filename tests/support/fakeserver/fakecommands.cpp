/*
 * Implements the fake API server's write side. The constructor fills the rule and fact tables and
 * registers the "/ids" and "/command" routes. ids() hands out signed ids that a later create must
 * present. command() validates each posted command through apply(), which checks the envelope and
 * then hands it to applyEdge(), applyCreate() or applyChange() according to the command's rule.
 * Those three change the shared FakeAggregates store only after every check has passed, so a
 * refused command leaves no trace there, while planned answers, lost answers and the repeated-id
 * mode are test switches the routes consult before or after that work.
 */
#include "tests/support/fakeserver/fakecommands.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>
#include <QUuid>

namespace vaj::test {

namespace {

using Refusal = QPair<int, QString>;

// Status 0 marks acceptance; every refusal carries an HTTP status of 400 or more together with a
// reason.
const Refusal Accepted { 0, QString() };

Refusal badRequest(const QString& reason)
{
    return { 400, reason };
}

// Accepts only the lowercase, brace-less 8-4-4-4-12 hex form that ids() issues with
// QUuid::WithoutBraces; an uppercase or braced id fails and is treated as unknown.
bool isPlainId(const QString& text)
{
    static const QRegularExpression id(
        QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"));
    return id.match(text).hasMatch();
}

// Each fact check returns an empty string for a valid value and the refusal reason otherwise.
QString text(const QJsonValue& value)
{
    return value.isString() ? QString() : QStringLiteral("a text expected");
}

// Accepts either JSON type, so a population of 5000 and one of "5000" both pass.
QString textOrNumber(const QJsonValue& value)
{
    return value.isString() || value.isDouble() ? QString() : QStringLiteral("a text or number expected");
}

// Requires exactly the two members lat and lon, both numbers; {"lat": 1, "lon": 2, "alt": 3} is
// refused because of its size.
QString coordinates(const QJsonValue& value)
{
    const QJsonObject object = value.toObject();
    const bool ok = value.isObject() && object.size() == 2 && object.value(QStringLiteral("lat")).isDouble()
        && object.value(QStringLiteral("lon")).isDouble();
    return ok ? QString() : QStringLiteral("{\"lat\": number, \"lon\": number} expected");
}

QString boolean(const QJsonValue& value)
{
    return value.isBool() ? QString() : QStringLiteral("true or false expected");
}

// Strips the envelope: every member whose key begins with an underscore is left out, and the rest
// are the command's facts.
QJsonObject factsOf(const QJsonObject& command)
{
    QJsonObject facts;
    for (auto it = command.constBegin(); it != command.constEnd(); ++it) {
        if (!it.key().startsWith(QLatin1Char('_')))
            facts.insert(it.key(), it.value());
    }
    return facts;
}

} // namespace

// Parented to the server, so the server's lifetime bounds this object's.
FakeCommands::FakeCommands(FakeServer* server, FakeAggregates* aggregates)
    : QObject(server)
    , m_server(server)
    , m_aggregates(aggregates)
{
    // Per-domain tables of known facts; checkDomainFacts() refuses any fact that is not listed
    // here for the domain it checks against.
    addDomainFacts(QStringLiteral("label"),
        { { QStringLiteral("label/name"), text }, { QStringLiteral("trash/trashed"), boolean } });
    addDomainFacts(QStringLiteral("person"),
        { { QStringLiteral("person/name"), text }, { QStringLiteral("person/first-name"), text },
            { QStringLiteral("person/last-name"), text }, { QStringLiteral("person/middle-name"), text },
            { QStringLiteral("person/nickname"), text }, { QStringLiteral("trash/trashed"), boolean } });
    addDomainFacts(QStringLiteral("project"),
        { { QStringLiteral("project/name"), text }, { QStringLiteral("project/icon-name"), text },
            { QStringLiteral("trash/trashed"), boolean } });
    addDomainFacts(QStringLiteral("location"),
        { { QStringLiteral("location/name"), text }, { QStringLiteral("location/city"), text },
            { QStringLiteral("location/country"), text }, { QStringLiteral("location/state"), text },
            { QStringLiteral("location/area-code"), text }, { QStringLiteral("location/zip-code"), text },
            { QStringLiteral("location/population"), textOrNumber },
            { QStringLiteral("location/coordinates"), coordinates } });
    const auto byDomain
        = [this](const QString& domain, const QJsonObject& facts) { return checkDomainFacts(domain, facts); };
    // Each of the four domains gets a "<domain>/create" rule, such as "label/create", whose facts
    // are checked against that domain's table.
    for (const char* domain : { "label", "person", "project", "location" })
        addRule(QLatin1String(domain) + QStringLiteral("/create"),
            Rule { QLatin1String(domain), true, byDomain });
    // An empty domain lets fact/assert change an aggregate of any domain; applyChange() then
    // checks the facts against that aggregate's own domain.
    addRule(QStringLiteral("fact/assert"), Rule { QString(), false, byDomain });
    // Edge commands reach applyEdge() through the "graph" domain and have no fact check.
    addRule(QStringLiteral("edge/add"), Rule { QStringLiteral("graph"), false, {} });
    addRule(QStringLiteral("edge/remove"), Rule { QStringLiteral("graph"), false, {} });

    server->addApiRoute("POST", QStringLiteral("/ids"),
        [this](const FakeServer::SignedRequest& request, const FakeServer::Respond& respond) {
            ids(request, respond);
        });
    server->addApiRoute("POST", QStringLiteral("/command"),
        [this](const FakeServer::SignedRequest& request, const FakeServer::Respond& respond) {
            command(request, respond);
        });
}

void FakeCommands::addDomainFacts(const QString& domain, const QHash<QString, FactCheck>& facts)
{
    m_domainFacts.insert(domain, facts);
}

// Stops at the first bad fact, in QJsonObject's key order. An empty facts object passes, and an
// unregistered domain has an empty table, so any fact sent to it is refused as unknown.
QString FakeCommands::checkDomainFacts(const QString& domain, const QJsonObject& facts) const
{
    const QHash<QString, FactCheck> known = m_domainFacts.value(domain);
    for (auto it = facts.constBegin(); it != facts.constEnd(); ++it) {
        const auto check = known.constFind(it.key());
        if (check == known.cend())
            return QStringLiteral("fact %1 is unknown to the domain %2").arg(it.key(), domain);
        const QString wrong = (*check)(it.value());
        if (!wrong.isEmpty())
            return QStringLiteral("fact %1: %2").arg(it.key(), wrong);
    }
    return QString();
}

void FakeCommands::ids(const FakeServer::SignedRequest& request, const FakeServer::Respond& respond)
{
    // Counts every request, refused ones included.
    ++m_idRequests;
    if (request.user.isEmpty())
        return m_server->refuse(
            request.http, respond, 403, QStringLiteral("forbidden"), QStringLiteral("no user token"));
    // Only the count query item is allowed: "/ids?count=5" passes, while "/ids?count=5&x=1",
    // count=0, count=1001 or a non-empty body is refused with 400.
    const QUrlQuery query(QUrl::fromEncoded(request.http.target).query());
    bool ok = false;
    const int count = query.queryItemValue(QStringLiteral("count")).toInt(&ok);
    if (query.queryItems().size() != 1 || !ok || count < 1 || count > MaxIds
        || !request.http.body.isEmpty()) {
        return m_server->refuseRequest(request.http, respond, 400,
            QStringLiteral("an empty body and a count from 1 to %1 expected").arg(MaxIds));
    }
    // The count is recorded before any planned answer is used, so idCounts() also lists requests
    // that got a planned answer.
    m_idCounts.append(count);
    if (!m_plannedIds.isEmpty()) {
        const Planned planned = m_plannedIds.takeFirst();
        return respond(FakeServer::json(planned.body, planned.status));
    }
    QJsonArray items;
    for (int i = 0; i < count; ++i) {
        const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        // Each id's signature is kept in m_issued, and applyCreate() later accepts the id only
        // together with this exact signature.
        const QString signature = m_server->issueSecret();
        m_issued.insert(id, signature);
        m_issuedOrder.append(id);
        items.append(
            QJsonObject { { QStringLiteral("id"), id }, { QStringLiteral("signature"), signature } });
    }
    respond(FakeServer::json(QJsonDocument(items).toJson(QJsonDocument::Compact)));
}

void FakeCommands::command(const FakeServer::SignedRequest& request, const FakeServer::Respond& respond)
{
    // A body that is not a JSON object yields an empty object, which has no "_command".
    const QJsonObject command = QJsonDocument::fromJson(request.http.body).object();
    // Recorded and signalled before the token check, so receivedCommands() and commandReceived
    // also see refused and planned commands.
    m_received.append(command);
    Q_EMIT commandReceived(command);
    if (request.user.isEmpty())
        return m_server->refuse(
            request.http, respond, 403, QStringLiteral("forbidden"), QStringLiteral("no user token"));
    if (!m_plannedCommands.isEmpty()) {
        const Planned planned = m_plannedCommands.takeFirst();
        return respond(FakeServer::json(planned.body, planned.status));
    }
    QString answerId;
    // Reset before apply() so that an error name or extra members set by an earlier refusal cannot
    // leak into this answer.
    m_refusalError.clear();
    m_refusalExtra = QJsonObject();
    const Refusal refusal = apply(request.user, command, &answerId);
    if (refusal.first != 0) {
        const QString error = m_refusalError.isEmpty() ? QStringLiteral("refused") : m_refusalError;
        // Only applyCreate() sets a specific error name; every other refusal goes out as
        // "refused".
        return m_server->refuse(request.http, respond, refusal.first, error, refusal.second, m_refusalExtra);
    }
    // From here on the command is applied and recorded; a lost answer changes only what the client
    // hears, not the stored state.
    m_accepted.append(command);
    const QString name = command.value(QStringLiteral("_command")).toString();
    for (int i = 0; i < m_lostAnswers.size(); ++i) {
        if (m_lostAnswers.at(i).command != name)
            continue;
        // takeAt removes only the first entry for this command name, so one planned loss affects
        // one command and later commands of that name are answered normally.
        const int status = m_lostAnswers.takeAt(i).status;
        if (status == 0) {
            // With status 0, respond is never called and the client waits with no reply;
            // heldAnswers() counts these.
            ++m_heldAnswers;
            return;
        }
        if (status == CutConnection) {
            FakeServer::Reply cut;
            cut.dropConnection = true;
            return respond(cut);
        }
        return respond(
            FakeServer::json(R"({"error":"unavailable","error_description":"answer lost"})", status));
    }
    respond(FakeServer::json(QJsonDocument(QJsonObject { { QStringLiteral("_aggregate"), answerId } })
                                 .toJson(QJsonDocument::Compact)));
}

Refusal FakeCommands::apply(const QString& user, const QJsonObject& command, QString* answerId)
{
    // The rule is looked up first, so an unknown "_command" is refused before any envelope member
    // is checked.
    const QString name = command.value(QStringLiteral("_command")).toString();
    const auto rule = m_rules.constFind(name);
    if (rule == m_rules.cend())
        return badRequest(QStringLiteral("unknown command \"%1\"").arg(name));
    static const QSet<QString> envelope { QStringLiteral("_command"), QStringLiteral("_aggregate"),
        QStringLiteral("_order"), QStringLiteral("_timestamp") };
    // Only four underscore members are allowed; "_foo" is refused with 400 even on a known
    // command.
    for (auto it = command.constBegin(); it != command.constEnd(); ++it) {
        if (it.key().startsWith(QLatin1Char('_')) && !envelope.contains(it.key()))
            return badRequest(QStringLiteral("unknown envelope member %1").arg(it.key()));
    }
    const QJsonValue timestamp = command.value(QStringLiteral("_timestamp"));
    // The timestamp must be a non-negative whole number: 1.5 becomes qint64 1, and 1.0 differs
    // from 1.5, so it is refused.
    if (!timestamp.isDouble() || timestamp.toDouble() != double(qint64(timestamp.toDouble()))
        || timestamp.toDouble() < 0)
        return badRequest(QStringLiteral("\"_timestamp\" must be milliseconds since the epoch"));
    if (!command.value(QStringLiteral("_order")).isDouble())
        return badRequest(QStringLiteral("\"_order\" must be a number"));
    // For an edge the answer names the user's graph aggregate, set only when the edge is accepted.
    if (rule->domain == QLatin1String("graph")) {
        const Refusal refusal = applyEdge(user, name, command);
        if (refusal.first == 0)
            *answerId = m_aggregates->graphId(user);
        return refusal;
    }
    const QJsonObject facts = factsOf(command);
    if (rule->creates)
        return applyCreate(user, *rule, command, facts, answerId);
    return applyChange(user, *rule, command, facts, answerId);
}

Refusal FakeCommands::applyEdge(const QString& user, const QString& name, const QJsonObject& command)
{
    // Edges only go to the sender's own graph aggregate, named by its id in "_aggregate".
    if (command.value(QStringLiteral("_aggregate")).toString() != m_aggregates->graphId(user))
        return badRequest(QStringLiteral("an edge goes to the user's graph aggregate"));
    const QJsonObject facts = factsOf(command);
    // keys() returns the keys sorted, so this demands exactly source and target, with no other
    // fact and neither one missing.
    if (facts.keys() != QStringList { QStringLiteral("source"), QStringLiteral("target") })
        return badRequest(QStringLiteral("an edge has exactly a source and a target"));
    const QString source = facts.value(QStringLiteral("source")).toString();
    const QString target = facts.value(QStringLiteral("target")).toString();
    const auto sourceAggregate = m_aggregates->aggregate(source);
    const auto targetAggregate = m_aggregates->aggregate(target);
    // Checks run from missing ends (404) to wrong domains (400) to deleted ends (409); this order
    // decides which status a client sees when several of them apply.
    if (!sourceAggregate || !targetAggregate)
        return { 404, QStringLiteral("an end of the edge is no aggregate") };
    if (sourceAggregate->domain != QLatin1String("document"))
        return badRequest(QStringLiteral("an edge starts at a document"));
    static const QSet<QString> tags { QStringLiteral("label"), QStringLiteral("person"),
        QStringLiteral("company"), QStringLiteral("location"), QStringLiteral("project") };
    if (!tags.contains(targetAggregate->domain))
        return badRequest(QStringLiteral("an edge ends at a tag"));
    if (sourceAggregate->deleted || targetAggregate->deleted)
        return { 409, QStringLiteral("an end of the edge is deleted") };
    const qint64 order = qint64(command.value(QStringLiteral("_order")).toDouble());
    // Unlike applyChange(), the order must equal the graph position itself, not the position plus
    // one.
    if (!m_lenientOrder && order != m_aggregates->graphPosition(user)) {
        return { 409,
            QStringLiteral("graph order %1, expected %2").arg(order).arg(m_aggregates->graphPosition(user)) };
    }
    m_aggregates->appendEdgeEvent(user, name, source, target);
    return Accepted;
}

Refusal FakeCommands::applyCreate(const QString& user, const Rule& rule, const QJsonObject& command,
    const QJsonObject& facts, QString* answerId)
{
    // A create names its aggregate with the signed object {"id", "signature"} instead of a plain
    // id string.
    const QJsonObject signedId = command.value(QStringLiteral("_aggregate")).toObject();
    const QString id = signedId.value(QStringLiteral("id")).toString();
    // Needs exactly two members, a well-formed id that ids() issued, and the signature issued with
    // that id.
    if (signedId.size() != 2 || !isPlainId(id) || !m_issued.contains(id)
        || m_issued.value(id) != signedId.value(QStringLiteral("signature")).toString()) {
        return badRequest(QStringLiteral("a create needs an id and signature this server issued"));
    }
    // A retry with the same id and identical facts gets the configured answer before the used-id
    // check; with different facts it falls through to the 409 below.
    if (m_createdFacts.contains(id) && m_createdFacts.value(id) == facts) {
        switch (m_repeatedIdAnswer) {
        case RepeatedIdAnswer::AggregateExists:
            m_refusalError = QStringLiteral("aggregate_exists");
            // The extra "_aggregate" member tells the client which aggregate already holds its
            // facts.
            m_refusalExtra = QJsonObject { { QStringLiteral("_aggregate"), id } };
            return { 409, QStringLiteral("the aggregate %1 exists").arg(id) };
        case RepeatedIdAnswer::Conflict:
            m_refusalError = QStringLiteral("conflict");
            return { 409, QStringLiteral("the id %1 is taken").arg(id) };
        case RepeatedIdAnswer::BadRequest:
            m_refusalError = QStringLiteral("bad_request");
            return { 400, QStringLiteral("the id %1 is taken").arg(id) };
        }
    }
    // Also refuses ids that FakeAggregates already holds.
    if (m_used.contains(id) || m_aggregates->contains(id))
        return { 409, QStringLiteral("the signed id %1 was used before").arg(id) };
    // A new aggregate starts at order 0, and each later change must then carry its position + 1.
    if (command.value(QStringLiteral("_order")).toDouble() != 0)
        return { 409, QStringLiteral("a create has order 0") };
    if (rule.checkFacts) {
        const QString wrong = rule.checkFacts(rule.domain, facts);
        if (!wrong.isEmpty())
            return badRequest(wrong);
    }
    // The aggregate is created only after every check has passed; the id is then marked used and
    // its facts are kept so that a later retry can be recognised.
    m_aggregates->create(id, user, rule.domain, facts);
    m_used.insert(id);
    m_createdFacts.insert(id, facts);
    *answerId = id;
    return Accepted;
}

Refusal FakeCommands::applyChange(const QString& user, const Rule& rule, const QJsonObject& command,
    const QJsonObject& facts, QString* answerId)
{
    const QString id = command.value(QStringLiteral("_aggregate")).toString();
    const auto aggregate = m_aggregates->aggregate(id);
    // A malformed id and an unknown aggregate both get 404.
    if (!isPlainId(id) || !aggregate)
        return { 404, QStringLiteral("no aggregate %1").arg(id) };
    // Ownership is checked before domain and deletion, so another user's aggregate gives 403
    // whatever its state.
    if (aggregate->owner != user)
        return { 403, QStringLiteral("the aggregate belongs to somebody else") };
    if (!rule.domain.isEmpty() && aggregate->domain != rule.domain)
        return badRequest(QStringLiteral("the command does not apply to a %1").arg(aggregate->domain));
    if (aggregate->deleted)
        return { 409, QStringLiteral("the aggregate %1 is deleted").arg(id) };
    const qint64 order = qint64(command.value(QStringLiteral("_order")).toDouble());
    // With position 3 the next change must carry order 4; lenient mode skips this check.
    if (!m_lenientOrder && order != aggregate->position + 1)
        return { 409, QStringLiteral("order %1, expected %2").arg(order).arg(aggregate->position + 1) };
    // A deleting rule takes no facts and only marks the aggregate deleted.
    if (rule.deletes) {
        if (!facts.isEmpty())
            return badRequest(QStringLiteral("a deletion carries no facts"));
        m_aggregates->markDeleted(id);
        *answerId = id;
        return Accepted;
    }
    if (facts.isEmpty())
        return badRequest(QStringLiteral("a change without facts"));
    if (rule.checkFacts) {
        // Checked against the aggregate's own domain, which matters for rules with an empty domain
        // such as fact/assert.
        const QString wrong = rule.checkFacts(aggregate->domain, facts);
        if (!wrong.isEmpty())
            return badRequest(wrong);
    }
    // factsToStore, when set, transforms the facts before they are stored.
    m_aggregates->setFacts(id, rule.factsToStore ? rule.factsToStore(facts) : facts);
    *answerId = id;
    return Accepted;
}

} // namespace vaj::test
