/*
 * Keeps a table of companies read from the database away from the UI thread. Binding a connection
 * provider starts the first read, and each domain model update starts another. A read runs as a
 * task on a pool thread and reports through a future, which the watcher hands back to
 * onItemsFetched. Only one read runs at a time: a request made meanwhile marks the model dirty,
 * the running read's rows are dropped and a new read starts. A good read replaces all rows in one
 * reset, and a failed one keeps the rows already shown.
 */
#include "companiesmodel.h"

#include "model/dbconnectionprovider.h"
#include "model/domainmodel.h"
#include "model/modeltypes.h"
#include "taskgroup.h"
#include "vaj/core/logging/logstream.h"

#include <QFutureInterface>
#include <QIcon>
#include <QUrl>

namespace vaj::ui {

namespace {

// Passed to the provider with each connection request.
const char CallerTag[] = "CompaniesModel";

// On a pool thread: the one read, under a connection handle that is released before the result
// is reported.
CompaniesFetch fetchUnderLock(
    vaj::model::DbConnectionProvider* provider, const vaj::core::logging::LoggerPtr& logger)
{
    CompaniesFetch fetch;
    {
        // The handle lives only in this block, so it is released before the error is logged.
        const QSharedPointer<QSqlDatabase> db = provider->connection(CallerTag);
        if (!db)
            fetch.error = QStringLiteral("no database connection");
        else
            fetch = fetchCompanies(*db);
    }
    // Failures are logged here on the pool thread, so onItemsFetched only has to keep the old
    // rows.
    if (!fetch.ok) {
        VAJ_LOG(logger, Error) << QStringLiteral("Could not read the companies: ") << fetch.error;
    }
    return fetch;
}

QString columnField(int column)
{
    // The column indexes this array with no bounds check; data() calls it only after checking the
    // column against ColumnCount.
    static const char* const fields[] = { "name", "website", "email", "phone", "fax" };
    return QString::fromLatin1(fields[column]);
}

} // namespace

CompaniesModel::CompaniesModel(
    QObject* parent, std::shared_ptr<TaskGroup> tasks, vaj::core::logging::LoggerPtr logger)
    : QAbstractListModel(parent)
    , m_tasks(std::move(tasks))
    , m_logger(std::move(logger))
{
    // Every finished future set on the watcher comes back here, with a result or without one.
    connect(&m_watcher, &QFutureWatcherBase::finished, this, &CompaniesModel::onItemsFetched);
}

CompaniesModel::~CompaniesModel()
{
    // A fetch not yet begun skips its query; a running one ends on its own and is dropped.
    m_watcher.disconnect(this);
    // The watcher was disconnected just above, so a finish reported after this never calls into
    // the destroyed model.
    m_watcher.future().cancel();
}

int CompaniesModel::rowCount(const QModelIndex&) const
{
    return m_records.size();
}

int CompaniesModel::columnCount(const QModelIndex&) const
{
    return ColumnCount;
}

QVariant CompaniesModel::data(const QModelIndex& index, int role) const
{
    // Out-of-range indexes get an empty QVariant instead of reading past m_records or the field
    // table.
    if (!index.isValid() || index.row() < 0 || index.row() >= m_records.size() || index.column() < 0
        || index.column() >= ColumnCount)
        return QVariant();
    const QSqlRecord& record = m_records.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return record.value(columnField(index.column()));
    case Qt::DecorationRole:
        // Only the first column, the name, shows the icon.
        if (index.column() != 0)
            return QVariant();
        return QIcon(QStringLiteral(":/vaj.ui.DocumentView/images/ui_ico_inspector_tag_company.png"));
    case Qt::ToolTipRole:
        return record.value(QStringLiteral("name"));
    case IdRole:
        return record.value(QStringLiteral("id")).toULongLong();
    case TagTypeRole:
        return int(vaj::model::TagType::Company);
    case AggregateIdRole:
        return record.value(QStringLiteral("aggregateId")).toString();
    case WebsiteRole:
        // The stored string is wrapped in a QUrl, while the display role gives the raw value.
        return QUrl(record.value(QStringLiteral("website")).toString());
    case EmailRole:
        return record.value(QStringLiteral("email"));
    case PhoneRole:
        return record.value(QStringLiteral("phone"));
    default:
        return QVariant();
    }
}

QVariant CompaniesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= ColumnCount)
        return QVariant();
    // The message ids are the field names.
    switch (section) {
    case 0:
        return qtTrId("name");
    case 1:
        return qtTrId("website");
    case 2:
        return qtTrId("email");
    case 3:
        return qtTrId("phone");
    // Sections are already limited to below ColumnCount, so default serves the last column, fax.
    default:
        return qtTrId("fax");
    }
}

void CompaniesModel::bindConnectionProvider(const char*, QObject* service)
{
    auto* provider = qobject_cast<vaj::model::DbConnectionProvider*>(service);
    // A service of another type is ignored and leaves any earlier provider in place.
    if (!provider)
        return;
    m_provider = provider;
    fetch();
}

void CompaniesModel::bindDomainModel(const char*, QObject* service)
{
    auto* model = qobject_cast<vaj::model::DomainModel*>(service);
    // Without the signal object, no reread follows data changes; the rows come only from the read
    // at binding.
    if (!model || !model->object())
        return;
    connect(model->object(), &vaj::model::DomainModelSignals::domainModelUpdated, this,
        &CompaniesModel::onDomainModelUpdated);
}

void CompaniesModel::onDomainModelUpdated()
{
    fetch();
}

void CompaniesModel::fetch()
{
    // A request is dropped with no dirty mark when there is no provider or the task group no
    // longer accepts tasks.
    if (!m_provider || (m_tasks && !m_tasks->accepts()))
        return;
    // Requests are merged: three domain updates during one read set m_dirty once, and one more
    // read follows it.
    if (m_fetching) {
        m_dirty = true;
        return;
    }
    m_fetching = true;
    m_dirty = false;
    // The task gets the provider, the logger and the promise, never the model.
    QFutureInterface<CompaniesFetch> promise;
    // Started before the watcher gets it, so finished fires only once the task calls
    // reportFinished.
    promise.reportStarted();
    m_watcher.setFuture(promise.future());
    const vaj::tasks::Task task = vaj::tasks::Task::run(
        [promise, provider = m_provider, logger = m_logger](const vaj::tasks::CancellationToken&) mutable {
            if (!promise.isCanceled()) {
                const CompaniesFetch fetch = fetchUnderLock(provider, logger);
                promise.reportResult(fetch);
            }
            // Reported even when cancelled, so the future always finishes; a cancelled one carries
            // no result.
            promise.reportFinished();
        });
    if (m_tasks)
        m_tasks->add(task);
}

void CompaniesModel::onItemsFetched()
{
    // Cleared first so that fetch() below can start a new read.
    m_fetching = false;
    const QFuture<CompaniesFetch> future = m_watcher.future();
    if (m_dirty) {
        // Stale rows are never shown: the newer fetch's come next.
        fetch();
        return;
    }
    // A read cancelled before its query reported no result.
    if (future.resultCount() == 0)
        return;
    const CompaniesFetch fetched = future.result();
    if (!fetched.ok)
        return; // logged by the fetch; the rows shown stay
    beginResetModel();
    m_records = fetched.records;
    endResetModel();
}

} // namespace vaj::ui
