#pragma once

// The real domain model on a fresh database, the fake's aggregate and command routes with an
// account client signed in as one user, and the up-sync objects wired as the sync service wires
// them.
#include "model/syncinfo.h"
#include "plugins/vaj.network.sync/signeduuidmanager.h"
#include "plugins/vaj.network.sync/syncuserimpl.h"
#include "plugins/vaj.network.sync/upsyncrunner.h"
#include "tests/support/domainmodelfixture.h"
#include "tests/support/fakeserver/fakecommands.h"
#include "tests/syncdown/apifixture.h"
#include "util/db/util/helper.h"

#include <QJsonDocument>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

struct UpSyncFixture
{
    ApiFixture api;
    vaj::test::FakeCommands* commands = nullptr;
    std::unique_ptr<testing::ModelFixture> model;
    std::unique_ptr<QTemporaryDir> settingsDir;
    QSharedPointer<QSettings> settings;
    std::unique_ptr<vaj::network::sync::SyncUserImpl> user;
    std::unique_ptr<vaj::network::sync::SignedUuidManager> uuids;
    std::unique_ptr<vaj::network::sync::UpSyncRunner> runner;

    bool valid() const { return api.valid() && model && model->isOpen(); }

    void init()
    {
        api.init();
        commands = new vaj::test::FakeCommands(api.fake.get(), api.aggregates);
        model = std::make_unique<testing::ModelFixture>();
        settingsDir = std::make_unique<QTemporaryDir>();
        settings.reset(
            new QSettings(settingsDir->filePath(QStringLiteral("sync.ini")), QSettings::IniFormat));
        settings->setValue(QStringLiteral("user/graphUuid"), api.aggregates->graphId(api.user));
        user = std::make_unique<vaj::network::sync::SyncUserImpl>(settings);
        // As the sync service wires it: the positions live in the database.
        user->setDbConnectionProvider(model->provider());
        uuids = std::make_unique<vaj::network::sync::SignedUuidManager>(dependencies());
        uuids->setPrefetchCount(100);
        runner = std::make_unique<vaj::network::sync::UpSyncRunner>(dependencies());
    }

    // What the sync service hands the runner; the blob uploader is a test's own.
    vaj::network::sync::SyncDependencies dependencies(
        vaj::network::sync::BlobUploader* uploader = nullptr) const
    {
        vaj::network::sync::SyncDependencies made;
        made.dbConnectionProvider = model->provider();
        made.domainModel = model->model.get();
        made.logger = api.log;
        made.oauthClient = api.api.get();
        made.syncUser = user.get();
        made.signedUuidManager = uuids.get();
        made.blobUploader = uploader;
        return made;
    }

    // Runs up-sync to its end: empty when done, "read down" when it asked for a down-sync first,
    // else the error.
    QString runUpSync()
    {
        QSignalSpy done(runner.get(), &vaj::network::sync::UpSyncRunner::done);
        QSignalSpy failed(runner.get(), &vaj::network::sync::UpSyncRunner::error);
        QSignalSpy behind(runner.get(), &vaj::network::sync::UpSyncRunner::readDownNeeded);
        runner->run();
        if (!QTest::qWaitFor([&] { return done.count() + failed.count() + behind.count() > 0; }, 60000))
            return QStringLiteral("up-sync did not end");
        if (!behind.isEmpty())
            return QStringLiteral("read down");
        return failed.isEmpty() ? QString() : failed.first().first().toString();
    }

    void cleanup()
    {
        runner.reset();
        uuids.reset();
        user.reset();
        model.reset();
        settings.reset();
        settingsDir.reset();
        api.cleanup();
    }

    // A local row that is already on the server: its sync info and the fake's aggregate.
    QString addSynced(vaj::model::ModelType type, qulonglong modelId, const QString& domain, int position)
    {
        const QString id = api.aggregates->create(api.user, domain, {});
        api.aggregates->advancePosition(id, position);
        vaj::model::SyncInfo info;
        info.setModelType(int(type));
        info.setModelId(modelId);
        info.setAggregateId(vaj::helper::uuidFromText(id));
        info.setAggregatePos(position);
        model->model->saveSyncInfo(info);
        return id;
    }

    int aggregatePos(vaj::model::ModelType type, qulonglong modelId) const
    {
        const auto info = model->model->getSyncInfoById(type, modelId);
        return info ? info->aggregatePos() : -2;
    }

    void markAllSent() { model->exec(QStringLiteral("UPDATE HistoryEvents SET synced=1")); }
    // The synced column of every event, in log order.
    QList<int> syncStates()
    {
        QList<int> states;
        const QString all
            = model
                  ->scalar(QStringLiteral("SELECT group_concat(synced) FROM (SELECT synced FROM "
                                          "HistoryEvents ORDER BY id)"))
                  .toString();
        for (const QString& state : all.split(QLatin1Char(','), Qt::SkipEmptyParts))
            states << state.toInt();
        return states;
    }
    qint64 timestampOf(qulonglong eventId)
    {
        return model
            ->scalar(QStringLiteral("SELECT timestamp FROM HistoryEvents WHERE id=?"), { qint64(eventId) })
            .toLongLong();
    }
    // Adds an event row as the domain model writes it.
    qulonglong addEvent(const QString& type, qulonglong documentId, qulonglong tagId,
        const QJsonObject& changes, qint64 timestamp = QDateTime::currentMSecsSinceEpoch())
    {
        model->exec(QStringLiteral(
                        "INSERT INTO HistoryEvents (type, timestamp, documentId, tagId, changeData, synced) "
                        "VALUES (?, ?, ?, ?, ?, 0)"),
            { type, timestamp, qint64(documentId), qint64(tagId),
                QString::fromUtf8(QJsonDocument(changes).toJson(QJsonDocument::Compact)) });
        return model->lastHistoryId();
    }
};
