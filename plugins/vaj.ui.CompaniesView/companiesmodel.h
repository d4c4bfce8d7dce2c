#pragma once

#include "companiesquery.h"
#include "vaj/core/logging/logger.h"

#include <QAbstractListModel>
#include <QFutureWatcher>
#include <QList>
#include <QSqlRecord>
#include <memory>

namespace vaj::model {
class DbConnectionProvider;
}

namespace vaj::ui {

class TaskGroup;

// The companies of the library (those tagged on at least one of its documents) with their
// directory data, in five columns: name, website, e-mail, phone, fax. The rows are read on the
// global pool, one fetch at a time, and replace the shown rows in one reset; a change of the
// domain model during a fetch is answered by one more fetch, whose rows alone are shown. A failed
// fetch is logged and keeps the rows shown. The model never waits for a fetch: a fetch holds
// nothing of it, and one that ends after the model is gone is dropped.
class CompaniesModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role {
        IdRole = Qt::UserRole,
        TagTypeRole = Qt::UserRole + 2,
        AggregateIdRole = Qt::UserRole + 10,
        WebsiteRole = Qt::UserRole + 12,
        EmailRole = Qt::UserRole + 13,
        PhoneRole = Qt::UserRole + 14,
    };
    static constexpr int ColumnCount = 5;

    // tasks, when given, tracks every fetch so that the plug-in can wait for them.
    explicit CompaniesModel(QObject* parent = nullptr, std::shared_ptr<TaskGroup> tasks = {},
        vaj::core::logging::LoggerPtr logger = {});
    ~CompaniesModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Whether a fetch is running (for tests and the benchmark).
    bool isFetching() const { return m_fetching; }

public Q_SLOTS:
    void bindConnectionProvider(const char* serviceId, QObject* service);
    void bindDomainModel(const char* serviceId, QObject* service);

private Q_SLOTS:
    void onItemsFetched();
    void onDomainModelUpdated();

private:
    void fetch();

    QList<QSqlRecord> m_records;
    QFutureWatcher<CompaniesFetch> m_watcher;
    vaj::model::DbConnectionProvider* m_provider = nullptr;
    std::shared_ptr<TaskGroup> m_tasks;
    vaj::core::logging::LoggerPtr m_logger;
    bool m_fetching = false;
    // A change came while a fetch ran: that fetch's rows are stale.
    bool m_dirty = false;
};

} // namespace vaj::ui
