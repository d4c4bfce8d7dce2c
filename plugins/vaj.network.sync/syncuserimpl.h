#pragma once

#include "downsyncaggregateprocessor.h"
#include "model/dbconnectionprovider.h"
#include "user.h"

#include <QObject>
#include <QSettings>
#include <QSharedPointer>

namespace vaj::network::sync {

// The signed-in user, kept in the sync plug-in's local settings under "user/". It is also the
// processor of "user" aggregates, which write those settings. Several objects may share one
// settings object: what one writes, the others read. Used on the sync thread.
class SyncUserImpl : public QObject, public User, public DownSyncAggregateProcessor
{
    Q_OBJECT
    Q_INTERFACES(vaj::network::sync::User vaj::network::sync::DownSyncAggregateProcessor)

public:
    SyncUserImpl(const QSharedPointer<QSettings>& settings, QObject* parent = nullptr);

    // User
    QString login() const override;
    QUuid uuid() const override;
    QString email() const override;
    QString firstName() const override;
    QString lastName() const override;
    QString title() const override;
    QLocale locale() const override;
    bool newsletter() const override;
    QUuid graphUuid() const override;
    qint64 graphPosition(SyncDirection direction) const override;
    Plan plan() const override { return {}; }
    QStringList devices() const override { return {}; }
    QStringList groups() const override { return {}; }
    QStringList permissions() const override { return {}; }

    // Stores the position (a down position past the up one moves that too) and writes it to
    // disk; false when that failed.
    bool setGraphPosition(SyncDirection direction, qint64 position);
    // The same inside a transaction the caller holds on db, so the position moves together with
    // the rest of that write.
    bool storeGraphPosition(QSqlDatabase& db, SyncDirection direction, qint64 position, QString* error);
    // The settings key of the direction's position; empty, with a critical message, for a value
    // that names no direction.
    static QString getSettingsKey(SyncDirection direction);

    // With a database the graph positions live in it, per graph aggregate, so they are written in
    // the same transaction as the events they count; positions still in the settings move there
    // once. Without one they stay in the settings.
    void setDbConnectionProvider(model::DbConnectionProvider* provider);

    // DownSyncAggregateProcessor
    QObject* asQObject() override { return this; }
    QString domain() const override { return QStringLiteral("user"); }
    // Stores the user's facts (a member missing or of another type as empty text); always true.
    bool process(const QJsonObject& aggregate) override;

private:
    QString text(const char* key) const;
    void movePositionsIntoDatabase();
    bool storeInSettings(SyncDirection direction, qint64 position);

    QSharedPointer<QSettings> m_settings;
    model::DbConnectionProvider* m_dbConnectionProvider = nullptr;
};

} // namespace vaj::network::sync
