#pragma once

#include "downsyncaggregateprocessor.h"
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

    // Stores the position and writes the settings to disk.
    void setGraphPosition(SyncDirection direction, qint64 position);
    static QString getSettingsKey(SyncDirection direction);

    // DownSyncAggregateProcessor
    QObject* asQObject() override { return this; }
    QString domain() const override { return QStringLiteral("user"); }
    // Stores the user's facts (a member missing or of another type as empty text); always true.
    bool process(const QJsonObject& aggregate) override;

private:
    QString text(const char* key) const;

    QSharedPointer<QSettings> m_settings;
};

} // namespace vaj::network::sync
