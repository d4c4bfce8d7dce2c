#pragma once

#include "model/document.h"
#include "plugins/vaj.core.domainModel/domainmodelimpl.h"
#include "tests/support/recordinglogger.h"
#include "tests/support/testdatabase.h"

#include <QObject>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <mutex>

namespace testing {

// Every change signal of the model as one line, in the order sent.
class SignalLog : public QObject
{
public:
    explicit SignalLog(vaj::model::DomainModelImpl* model);
    QStringList take();
    QStringList lines() const;

private:
    void add(const QString& line);
    mutable std::mutex m_lock;
    QStringList m_lines;
};

// A document the schema accepts: name and file name set.
void fillDocument(vaj::model::Document& document, const QString& name = QStringLiteral("doc"));
QSharedPointer<vaj::model::Document> newDocument(const QString& name = QStringLiteral("doc"));

struct HistoryRow
{
    QString type;
    qulonglong documentId = 0;
    qulonglong tagId = 0;
    qulonglong folderId = 0;
    QString changeData;
    QString issuer;
    bool synced = false;
};

// A current database in a temporary folder with a domain model on it.
class ModelFixture
{
public:
    ModelFixture();
    ~ModelFixture();
    bool isOpen() const { return model != nullptr; }

    QVariant scalar(const QString& sql, const QVariantList& values = {});
    bool exec(const QString& sql, const QVariantList& values = {});
    qulonglong lastHistoryId();
    QList<HistoryRow> historySince(qulonglong id);
    qulonglong addDocument(
        const QString& name, qulonglong folderId = 0, bool trashed = false, bool duplicate = false);
    qulonglong addFolder(const QString& fullPath, qulonglong parentId = 0);
    QString databasePath() const;
    vaj::model::DbConnectionProvider* provider() const { return database.provider(); }

    TestDatabase database { TestDatabase::Hold::Nothing };
    const QTemporaryDir& dir = database.dir();
    QSharedPointer<test::RecordingLogger> logger;
    std::unique_ptr<vaj::model::DomainModelImpl> model;
    std::unique_ptr<SignalLog> signalLog;
};

} // namespace testing
