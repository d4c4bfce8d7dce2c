/*
 * Keeps the signed-in user's facts in a shared QSettings object, and keeps the up and down graph
 * positions either there or in the database. The getters read settings keys, and process()
 * overwrites every user key from a "user" aggregate and flushes them to disk. Once a database
 * connection provider is set, any positions still in the settings are moved into the database one
 * time. After that, graphPosition, setGraphPosition and storeGraphPosition take the database path.
 * On both paths, storing a down position past the up one raises the up position to match.
 */
#include "syncuserimpl.h"

#include "syncqueries.h"
#include "util/db/util/helper.h"
#include "util/db/util/transaction.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QVector>

namespace vaj::network::sync {

namespace {

// newsletter() reads this key as a bool. process() writes it first as member text, then as "true"
// or "false" when the member is a JSON boolean.
const char* const NewsletterKey = "user/newsletter";

// Pairs a settings key with the aggregate member that process() copies into it.
struct UserFact
{
    const char* key;
    const char* member;
};

// Setting key and the member of the user aggregate it is taken from, in key order.
const QVector<UserFact>& userFacts()
{
    // Built once, on the first call. The order only decides the order of the setValue calls in
    // process().
    static const QVector<UserFact> facts = {
        { "user/email", "contact/email" },
        { "user/firstName", "person/first-name" },
        { "user/graphUuid", "graph/document-tags" },
        { "user/lastName", "person/last-name" },
        { "user/login", "user/identifier" },
        { NewsletterKey, "user/accept-newsletter" },
        { "user/title", "person/title" },
        { "user/uuid", "_id" },
    };
    return facts;
}

// A member that is missing, or is not a JSON string, yields empty text, so process() overwrites
// the key instead of leaving an older value. For example, a numeric "_id" stores "" under
// "user/uuid".
QString memberText(const QJsonObject& aggregate, const char* member)
{
    const QJsonValue value = aggregate.value(QLatin1String(member));
    return value.isString() ? value.toString() : QString(QLatin1String(""));
}

} // namespace

SyncUserImpl::SyncUserImpl(const QSharedPointer<QSettings>& settings, QObject* parent)
    : QObject(parent)
    , m_settings(settings)
{
}

// A missing key gives an empty QString through QVariant::toString. Every plain text getter reads
// through here.
QString SyncUserImpl::text(const char* key) const
{
    return m_settings->value(QLatin1String(key)).toString();
}

QString SyncUserImpl::login() const
{
    return text("user/login");
}

QUuid SyncUserImpl::uuid() const
{
    return helper::uuidFromText(text("user/uuid"));
}

QString SyncUserImpl::email() const
{
    return text("user/email");
}

QString SyncUserImpl::firstName() const
{
    return text("user/firstName");
}

QString SyncUserImpl::lastName() const
{
    return text("user/lastName");
}

QString SyncUserImpl::title() const
{
    return text("user/title");
}

QLocale SyncUserImpl::locale() const
{
    // Falls back to the default QLocale until process() has stored one.
    return m_settings->value(QStringLiteral("user/locale"), QLocale()).toLocale();
}

bool SyncUserImpl::newsletter() const
{
    // A missing key reads as false. So does empty text, which is what process() writes for a
    // missing member, because QVariant treats empty, "0" and "false" text as false.
    return m_settings->value(QLatin1String(NewsletterKey), false).toBool();
}

QUuid SyncUserImpl::graphUuid() const
{
    return helper::uuidFromText(text("user/graphUuid"));
}

// Every position path checks for an empty result first, so a direction other than Up or Down
// stores nothing and reads 0. The critical message is logged on each such call.
QString SyncUserImpl::getSettingsKey(SyncDirection direction)
{
    switch (direction) {
    case Up:
        return QStringLiteral("user/graphPosUp");
    case Down:
        return QStringLiteral("user/graphPosDown");
    }
    QMessageLogger("SyncUserImpl", 0, Q_FUNC_INFO).critical("Invalid sync direction");
    return QString();
}

// Tries three cases in order: no key gives 0; no provider reads the settings; otherwise it reads
// the database row of the current graphUuid(). A missing connection, a failed query and an absent
// row all read as 0, the same as a fresh graph.
qint64 SyncUserImpl::graphPosition(SyncDirection direction) const
{
    const QString key = getSettingsKey(direction);
    if (key.isEmpty())
        return 0;
    if (!m_dbConnectionProvider)
        return qint64(m_settings->value(key, 0).toULongLong());
    const model::DbHandle db = m_dbConnectionProvider->connection("SyncUserImpl::graphPosition");
    if (!db)
        return 0;
    // The direction reaches the query as its int value, and the row is looked up under the graph
    // aggregate currently in the settings.
    const util::Result<std::optional<qint64>> position = readGraphPosition(*db, graphUuid(), int(direction));
    return position ? position->value_or(0) : 0;
}

bool SyncUserImpl::setGraphPosition(SyncDirection direction, qint64 position)
{
    const QString key = getSettingsKey(direction);
    if (key.isEmpty())
        return false;
    if (!m_dbConnectionProvider)
        return storeInSettings(direction, position);
    const model::DbHandle db = m_dbConnectionProvider->connection("SyncUserImpl::setGraphPosition");
    if (!db)
        return false;
    helper::Transaction transaction(*db);
    // Short-circuit order: nothing is stored without an active transaction, and nothing is
    // committed after a failed store. The error text is not collected here (nullptr).
    return transaction.isActive() && storeGraphPosition(*db, direction, position, nullptr)
        && transaction.commit();
}

bool SyncUserImpl::storeInSettings(SyncDirection direction, qint64 position)
{
    // sync() flushes to disk so that status() reports this write. Example: storing Down 12 while
    // Up is 7 writes 12 under both keys.
    m_settings->setValue(getSettingsKey(direction), quint64(position));
    if (direction == Down && position > qint64(m_settings->value(getSettingsKey(Up), 0).toULongLong()))
        m_settings->setValue(getSettingsKey(Up), quint64(position));
    m_settings->sync();
    return m_settings->status() == QSettings::NoError;
}

bool SyncUserImpl::storeGraphPosition(
    QSqlDatabase& db, SyncDirection direction, qint64 position, QString* error)
{
    // Works inside the caller's transaction on db and never commits. Without a provider it ignores
    // db and writes the settings instead.
    if (getSettingsKey(direction).isEmpty())
        return false;
    if (!m_dbConnectionProvider)
        return storeInSettings(direction, position);
    const QUuid graph = graphUuid();
    // Copies the failure text into *error when the caller asked for it, and yields false, so each
    // failing step is a single return.
    const auto failed = [error](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    const util::Result<> written = writeGraphPosition(db, graph, int(direction), position);
    if (!written)
        return failed(written.errorString());
    if (direction != Down)
        return true;
    // Graph events read down were made by others too: the next graph command follows them, or
    // the server refuses its order.
    const util::Result<std::optional<qint64>> up = readGraphPosition(db, graph, int(Up));
    if (!up)
        return failed(up.errorString());
    // Example: down 12 with up 7 raises up to 12, while down 5 with up 7 leaves up alone. An
    // absent up row counts as 0, so any positive down position creates it.
    if (position <= up->value_or(0))
        return true;
    const util::Result<> raised = writeGraphPosition(db, graph, int(Up), position);
    return raised || failed(raised.errorString());
}

void SyncUserImpl::setDbConnectionProvider(model::DbConnectionProvider* provider)
{
    // A null provider only switches the object back to the settings path. A non-null one starts
    // the one-time move at once.
    m_dbConnectionProvider = provider;
    if (provider)
        movePositionsIntoDatabase();
}

void SyncUserImpl::movePositionsIntoDatabase()
{
    const QString upKey = getSettingsKey(Up);
    const QString downKey = getSettingsKey(Down);
    // Runs only while at least one key is still in the settings, so later calls return here
    // without touching the database.
    if (!m_settings->contains(upKey) && !m_settings->contains(downKey))
        return;
    const model::DbHandle db = m_dbConnectionProvider->connection("SyncUserImpl::movePositionsIntoDatabase");
    if (!db)
        return;
    const QUuid graph = graphUuid();
    bool ok = true;
    {
        helper::Transaction transaction(*db);
        ok = transaction.isActive();
        // A position the database holds already is newer than the one left in the settings.
        for (const SyncDirection item : { Up, Down }) {
            const QString key = getSettingsKey(item);
            if (!ok)
                break;
            const util::Result<std::optional<qint64>> stored = readGraphPosition(*db, graph, int(item));
            ok = bool(stored);
            if (ok && !stored->has_value() && m_settings->contains(key))
                ok = bool(
                    writeGraphPosition(*db, graph, int(item), qint64(m_settings->value(key).toULongLong())));
        }
        // The commit runs only when every read and write succeeded.
        ok = ok && transaction.commit();
    }
    // On failure both settings keys stay, so the next provider set tries the move again.
    if (!ok)
        return;
    // Both keys go, including one that was not copied because the database already had a row for
    // its direction.
    m_settings->remove(upKey);
    m_settings->remove(downKey);
    m_settings->sync();
}

bool SyncUserImpl::process(const QJsonObject& aggregate)
{
    // Every user key is overwritten, even with empty text, so a member the server no longer sends
    // clears the stored value.
    for (const UserFact& fact : userFacts())
        m_settings->setValue(QLatin1String(fact.key), memberText(aggregate, fact.member));
    // The server may send the choice as a JSON boolean as well as text.
    const QJsonValue newsletter = aggregate.value(QLatin1String("user/accept-newsletter"));
    if (newsletter.isBool())
        m_settings->setValue(QLatin1String(NewsletterKey), newsletter.toBool() ? "true" : "false");
    // Example: locale "de" and country "AT" give QLocale("de_AT"). When both are missing, the name
    // is "_".
    const QString localeName = QStringLiteral("%1_%2").arg(
        memberText(aggregate, "user/locale"), memberText(aggregate, "user/country"));
    m_settings->setValue(QStringLiteral("user/locale"), QLocale(localeName));
    // The whole aggregate is also kept under "user/raw" as compact JSON.
    m_settings->setValue(QStringLiteral("user/raw"), QJsonDocument(aggregate).toJson(QJsonDocument::Compact));
    m_settings->sync();
    // The result ignores the settings status after sync().
    return true;
}

} // namespace vaj::network::sync
