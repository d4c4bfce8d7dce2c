#pragma once

// What a vaj database and the fake hold of the synced collection, in the same terms, for tests
// that compare two devices and the server.
#include "model/company.h"
#include "model/document.h"
#include "model/label.h"
#include "model/location.h"
#include "plugins/vaj.core.datasource/databasesetup.h"
#include "plugins/vaj.core.domainModel/domainmodelimpl.h"
#include "tests/support/twoprocess/stoppedinstance.h"
#include "tests/support/twoprocess/twoprocessharness.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QRandomGenerator>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUrl>
#include <QUuid>
#include <functional>

namespace twoprocess {

struct Collection
{
    bool read = false;
    // Document name → bytes of its file (empty until it arrived).
    QMap<QString, QByteArray> files;
    // Documents recorded, also those of one name (which files holds once).
    int documents = 0;
    // "document name|tag name"
    QSet<QString> bindings;
    // Labels and locations.
    QSet<QString> tags;
    // History events set aside as never to be sent.
    int setAside = 0;
};

inline QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline QString sha512(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha512).toHex());
}

// Random bytes, the same for a seed at every run.
inline QByteArray noise(int size, quint32 seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator generator(seed);
    generator.fillRange(reinterpret_cast<quint32*>(bytes.data()), size / int(sizeof(quint32)));
    return bytes;
}

// Runs the reads on a connection of their own to an instance's database, read-only and waiting
// out the program's writes; nothing is read when the database cannot be opened.
inline void readDatabase(const QString& dataFolder, const std::function<void(QSqlDatabase& db)>& read)
{
    const QString name = QUuid::createUuid().toString();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(dataFolder + QStringLiteral("/vaj.sqlite"));
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000"));
        if (db.open())
            read(db);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

inline Collection readCollection(const QString& dataFolder)
{
    Collection collection;
    readDatabase(dataFolder, [&](QSqlDatabase& db) {
        QSqlQuery query(db);
        bool ok = query.exec(QStringLiteral("SELECT name, downloaded, blobUrl FROM Documents"));
        while (ok && query.next()) {
            const QByteArray bytes = query.value(1).isNull()
                ? QByteArray()
                : fileBytes(QUrl(query.value(2).toString()).toLocalFile());
            collection.files.insert(query.value(0).toString(), bytes);
            ++collection.documents;
        }
        ok = ok
            && query.exec(QStringLiteral("SELECT d.name, t.name FROM DocumentsTags dt JOIN Documents d "
                                         "ON d.id = dt.documentId JOIN Tags t ON t.id = dt.tagId"));
        while (ok && query.next())
            collection.bindings.insert(
                query.value(0).toString() + QLatin1Char('|') + query.value(1).toString());
        ok = ok
            && query.exec(QStringLiteral(
                "SELECT name FROM Tags WHERE id IN (SELECT tagId FROM Locations UNION SELECT id FROM "
                "Tags WHERE id NOT IN (SELECT tagId FROM Locations UNION SELECT tagId FROM Companies "
                "UNION SELECT tagId FROM People UNION SELECT tagId FROM Projects))"));
        while (ok && query.next())
            collection.tags.insert(query.value(0).toString());
        ok = ok && query.exec(QStringLiteral("SELECT count(*) FROM HistoryEvents WHERE synced=2"))
            && query.next();
        collection.setAside = ok ? query.value(0).toInt() : -1;
        collection.read = ok;
    });
    return collection;
}

// The user's collection as the fake keeps it; *state gets the fake's whole answer.
inline Collection fakeCollection(vaj::test::TwoProcessHarness& harness, QJsonObject* state)
{
    Collection collection;
    const QString answer = harness.fakeCommand(QStringLiteral("state ") + harness.email());
    if (!answer.startsWith(QLatin1String("ok ")))
        return collection;
    *state = QJsonDocument::fromJson(answer.mid(3).toUtf8()).object();
    QHash<QString, QString> names;
    for (const QJsonValue& value : state->value(QStringLiteral("aggregates")).toArray()) {
        const QJsonObject aggregate = value.toObject();
        const QString domain = aggregate.value(QStringLiteral("domain")).toString();
        const QJsonObject facts = aggregate.value(QStringLiteral("facts")).toObject();
        const QString name = facts.value(domain + QStringLiteral("/name")).toString();
        names.insert(aggregate.value(QStringLiteral("id")).toString(), name);
        if (domain == QLatin1String("label") || domain == QLatin1String("location"))
            collection.tags.insert(name);
        if (domain == QLatin1String("document")) {
            collection.files.insert(name, QByteArray());
            ++collection.documents;
        }
    }
    for (const QJsonValue& edge : state->value(QStringLiteral("edges")).toArray())
        collection.bindings.insert(names.value(edge.toArray().at(0).toString()) + QLatin1Char('|')
            + names.value(edge.toArray().at(1).toString()));
    collection.read = true;
    return collection;
}

// How many aggregates of that domain the fake holds under that name.
inline int aggregatesNamed(const QJsonObject& state, const QString& domain, const QString& name)
{
    int count = 0;
    for (const QJsonValue& value : state.value(QStringLiteral("aggregates")).toArray()) {
        const QJsonObject aggregate = value.toObject();
        count += aggregate.value(QStringLiteral("domain")).toString() == domain
            && aggregate.value(QStringLiteral("facts")).toObject().value(domain + QStringLiteral("/name"))
                == name;
    }
    return count;
}

// In a stopped instance's own database, through the domain model as the running program would:
// the change, made by the user; false with *error (failure when the change fails) when it cannot.
inline bool changeWhileStopped(const QString& dataFolder, const QString& failure, QString* error,
    const std::function<bool(vaj::model::DomainModelImpl& model, const vaj::model::Parameters& byUser)>&
        change)
{
    auto setup = vaj::datasource::openDatabase(dataFolder, QStringLiteral("stopped-instance"));
    if (!setup) {
        *error = setup.errorString();
        return false;
    }
    bool ok = false;
    {
        vaj::model::DomainModelImpl model({});
        model.setDbConnectionProvider(setup.value().data());
        const vaj::model::Parameters byUser { 0, vaj::model::TriggeredBy::User, QStringLiteral("test") };
        ok = change(model, byUser);
        model.shutdown();
    }
    if (!ok)
        *error = failure;
    return ok;
}

// A new label bound to the named document, and a location when one is named, while stopped.
inline bool tagWhileStopped(const QString& dataFolder, const QString& documentName, const QString& labelName,
    const QString& locationName, QString* error)
{
    return changeWhileStopped(dataFolder, QStringLiteral("could not change the collection"), error,
        [&](vaj::model::DomainModelImpl& model, const vaj::model::Parameters& byUser) {
            vaj::model::Label label;
            label.setName(labelName);
            QSharedPointer<vaj::model::Document> document;
            for (const auto& candidate : model.getDocuments())
                if (candidate->name() == documentName)
                    document = candidate;
            bool ok = document && model.addLabel(label, byUser, false)
                && model.bindLabelToDocument(*document, label, byUser);
            if (ok && !locationName.isEmpty()) {
                vaj::model::Location location;
                location.setName(locationName);
                ok = model.addLocation(location, byUser, false);
            }
            return ok;
        });
}

// A new document of the file, with a new label, company and location bound to it, while stopped.
inline bool addTaggedDocumentWhileStopped(const QString& dataFolder, const QString& path,
    const QString& labelName, const QString& companyName, const QString& locationName, QString* error)
{
    return changeWhileStopped(dataFolder, QStringLiteral("could not add the document"), error,
        [&](vaj::model::DomainModelImpl& model, const vaj::model::Parameters& byUser) {
            vaj::model::Document document { QFileInfo(path) };
            document.setHash(sha512(fileBytes(path)));
            vaj::model::Label label;
            label.setName(labelName);
            vaj::model::Company company;
            company.setName(companyName);
            company.setDisplayName(companyName);
            vaj::model::Location location;
            location.setName(locationName);
            return model.addDocument(document, byUser) && model.addLabel(label, byUser, false)
                && model.bindLabelToDocument(document, label, byUser)
                && model.addCompany(company, byUser, false)
                && model.bindCompanyToDocument(document, company, byUser)
                && model.addLocation(location, byUser, false)
                && model.bindLocationToDocument(document, location, byUser);
        });
}

} // namespace twoprocess
