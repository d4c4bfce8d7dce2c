/*
 * Implements the document details view-model. It loads a document with its persons, companies,
 * locations and labels on the global pool, sends edits and tag bindings through the domain model's
 * asynchronous calls, and runs four tag-suggestion searches whose results fill the
 * possible-properties model as each one ends. DocumentPrivate holds the lists and watchers;
 * requestedId records the newest document asked for, and every reload caused by a domain-model
 * signal or a failed write is checked against it. Searches run at most once per 150 ms, and each
 * new one marks the previous one superseded through a shared atomic flag.
 */
#include "document_p.h"
#include "findpossibledocumenttag.h"
#include "model/dbconnectionprovider.h"
#include "model/domainmodel.h"
#include "plugins/vaj.ui.DocumentView/details/documentviewlog.h"

#include <QThread>
#include <QtConcurrent>

namespace vaj::ui {

using vaj::model::DomainModel;
using vaj::model::TagType;
using vaj::search::PossibleDocumentPropertyPtrs;

namespace {

// Every write of the pane: recorded in the change log, a user action, issued by the pane.
vaj::model::Parameters origin()
{
    return { 0, vaj::model::TriggeredBy::User, QStringLiteral("ui.user") };
}

// Runs on a pool thread; a missing document gives a snapshot with a null document and empty lists,
// which onFinishGettingDocument still applies, clearing the pane.
DocumentSnapshot loadDocument(DomainModel* domainModel, qulonglong documentId)
{
    DocumentSnapshot snapshot;
    snapshot.document = domainModel->getDocumentById(documentId);
    if (snapshot.document) {
        snapshot.persons = domainModel->getPersonsForDocument(*snapshot.document);
        snapshot.companies = domainModel->getCompaniesForDocument(*snapshot.document);
        snapshot.locations = domainModel->getLocationsForDocument(*snapshot.document);
        snapshot.labels = domainModel->getLabelsForDocument(*snapshot.document);
    }
    return snapshot;
}

using SearchFunction = PossibleDocumentPropertyPtrs (*)(
    quint64, const QString&, const vaj::search::PossibleTagQueries::ConnectionSource&);

struct SearchFunctionEntry
{
    SearchFunction function;
    // Passed to the connection provider as the name of the caller.
    const char* callerTag;
};

// One of the four searches for one query, on a pool thread. Takes the database lock for each of
// its steps, and stops before the next step once a newer search has begun.
struct SearchTask
{
    using result_type = PossibleDocumentPropertyPtrs;

    qulonglong documentId;
    QString queryText;
    vaj::model::DbConnectionProvider* provider;
    // Each task holds its own reference, so the flag outlives the pane.
    QSharedPointer<std::atomic<bool>> superseded;

    PossibleDocumentPropertyPtrs operator()(const SearchFunctionEntry& search) const
    {
        // The search function asks for a connection through this; the flag is read at each
        // request, not only when the task starts.
        const auto connect = [this, &search]() -> QSharedPointer<QSqlDatabase> {
            if (superseded->load())
                return {};
            return provider->connection(search.callerTag);
        };
        return search.function(documentId, queryText, connect);
    }
};

// Keystrokes closer together than this share one search.
constexpr int searchIntervalMs = 150;

} // namespace

DocumentPrivate::DocumentPrivate()
{
    // Single-shot: the timeout handler restarts it only after it has run a pending search.
    searchThrottle.setSingleShot(true);
    searchThrottle.setInterval(searchIntervalMs);
    companiesWithLogos.setSourceModel(&companies);
    possiblePropertiesWithLogos.setSourceModel(&possibleProperties);
    // The watcher emits on this object's thread, so the snapshot is applied on the user-interface
    // thread.
    connect(&loadWatcher, &QFutureWatcherBase::started, this, &DocumentPrivate::onStartGettingDocument);
    connect(&loadWatcher, &QFutureWatcherBase::finished, this, &DocumentPrivate::onFinishGettingDocument);
}

void DocumentPrivate::onStartGettingDocument()
{
    emit q->startedFetchingItem();
}

void DocumentPrivate::onFinishGettingDocument()
{
    // Without a result the shown document and lists stay as they were.
    if (loadWatcher.isCanceled() || loadWatcher.future().resultCount() == 0)
        return;
    DocumentSnapshot snapshot = loadWatcher.result();
    document = snapshot.document;
    persons.setItems(snapshot.persons);
    companies.setItems(snapshot.companies);
    labels.setItems(snapshot.labels);
    locations.setItems(snapshot.locations);
    emit q->itemChanged();
}

void DocumentPrivate::reloadIfWriteFails(const QFuture<bool>& write, qulonglong documentId)
{
    // One watcher per write, parented to this object and deleted once the write reports.
    auto* watcher = new QFutureWatcher<bool>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, documentId] {
        const QFuture<bool> future = watcher->future();
        // A future without a result counts as a failed write.
        const bool written = future.resultCount() > 0 && future.result();
        watcher->deleteLater();
        // The reload brings back the stored values after flag() or type() changed the shown copy;
        // it is skipped once another document has been asked for.
        if (!written && requestedId == documentId)
            q->getById(documentId);
    });
    watcher->setFuture(write);
}

Document::Document(QObject* parent)
    : QObject(parent)
    , d(new DocumentPrivate)
{
    vaj::model::registerMetaTypes();
    d->q = this;
    connect(&d->possiblePropertiesWatcher, &QFutureWatcherBase::resultReadyAt, this,
        &Document::onPossibaleTagsReady);
    // A burst of keystrokes gives one search per interval, always with the latest text; a timeout
    // with nothing pending lets the timer stop.
    connect(&d->searchThrottle, &QTimer::timeout, this, [this] {
        if (!d->searchPending)
            return;
        d->searchPending = false;
        applyPossiblePropertySearch(possiblePropertyQuery);
        d->searchThrottle.start();
    });
}

Document::~Document()
{
    // Running searches end at their next step and queued ones are cancelled; the tasks hold the
    // provider and their own flag, not this object.
    d->searchSuperseded->store(true);
    d->possiblePropertiesWatcher.future().cancel();
    d.reset();
}

void Document::setDomainModel(DomainModel* domainModel)
{
    d->domainModel = domainModel;
    if (!domainModel)
        return;
    using vaj::model::DomainModelSignals;
    DomainModelSignals* source = domainModel->object();
    // && stops at the first connection that fails, so the later ones are not made.
    const bool connected
        = connect(source, &DomainModelSignals::documentUpdated, this, &Document::onUpdateDocument)
        && connect(source, &DomainModelSignals::tagBoundToDocument, this, &Document::onTagBoundToDocument)
        && connect(
            source, &DomainModelSignals::tagUnboundFromDocument, this, &Document::onTagUnboundFromDocument);
    if (!connected)
        qCWarning(lcDocumentView,
            "vaj::ui::Document: the domain model lacks a change signal; the pane will not follow changes");
}

void Document::setDbConnectionProvider(vaj::model::DbConnectionProvider* provider)
{
    d->dbConnectionProvider = provider;
}

void Document::setDocumentId(qulonglong documentId)
{
    Q_ASSERT_X(QThread::currentThread() == thread(), "document.cpp",
        "the details view-model is used on the user-interface thread only");
    // Compared with the document asked for last, not the one loaded: A, B, A before B has
    // loaded must end showing A.
    if (d->requestedId != 0 && d->requestedId == documentId)
        return;
    getById(documentId);
}

void Document::getById(qulonglong documentId)
{
    Q_ASSERT_X(QThread::currentThread() == thread(), "document.cpp",
        "the details view-model is used on the user-interface thread only");
    // Id 0 is never loaded, and requestedId keeps its old value.
    if (documentId == 0 || !d->domainModel)
        return;
    // Set before the load starts, so domain-model signals for this id trigger reloads while it
    // runs.
    d->requestedId = documentId;
    // The watcher follows only the newest load; an older one's result is dropped.
    d->loadWatcher.setFuture(QtConcurrent::run(loadDocument, d->domainModel, documentId));
}

QSharedPointer<vaj::model::Document> Document::document() const
{
    return d->document;
}

void Document::flag(int value)
{
    // Writes only a changed value: flag(2) on a document already flagged 2 does nothing.
    if (!d->document || !d->domainModel || value == int(d->document->flag()))
        return;
    // The domain model writes into the object it is given, on a pool thread: give it a copy and
    // change the shown one here.
    auto copy = QSharedPointer<vaj::model::Document>::create(*d->document);
    d->reloadIfWriteFails(
        d->domainModel->updateDocumentAsync(copy, { { QStringLiteral("flag"), value } }, origin()),
        d->document->id());
    // Changed right after the write is queued, so the pane shows the new value at once.
    d->document->setFlag(static_cast<vaj::model::Document::Flag>(value));
}

void Document::type(QString value)
{
    if (!d->document || !d->domainModel || value == d->document->type())
        return;
    auto copy = QSharedPointer<vaj::model::Document>::create(*d->document);
    d->reloadIfWriteFails(
        d->domainModel->updateDocumentAsync(copy, { { QStringLiteral("type"), value } }, origin()),
        d->document->id());
    d->document->setType(value);
}

void Document::addPerson(QString name)
{
    // Trimmed first, so a name of only spaces is ignored.
    name = name.trimmed();
    if (!d->document || name.isEmpty() || !d->domainModel)
        return;
    auto person = QSharedPointer<vaj::model::Person>::create();
    person->setName(name);
    d->domainModel->bindPersonToDocumentAsync(d->document, person, origin());
}

void Document::addCompany(QString companyName)
{
    companyName = companyName.trimmed();
    if (!d->document || companyName.isEmpty() || !d->domainModel)
        return;
    auto company = QSharedPointer<vaj::model::Company>::create();
    company->setDisplayName(companyName);
    // Companies and locations created here carry "ui.user" as origin id; persons and labels get
    // none.
    company->setOriginId(QStringLiteral("ui.user"));
    d->domainModel->bindCompanyToDocumentAsync(d->document, company, origin());
}

void Document::addLocation(QString name)
{
    name = name.trimmed();
    if (!d->document || name.isEmpty() || !d->domainModel)
        return;
    auto location = QSharedPointer<vaj::model::Location>::create();
    location->setName(name);
    location->setOriginId(QStringLiteral("ui.user"));
    d->domainModel->bindLocationToDocumentAsync(d->document, location, origin());
}

void Document::addLabel(QString value)
{
    value = value.trimmed();
    if (!d->document || value.isEmpty() || !d->domainModel)
        return;
    auto label = QSharedPointer<vaj::model::Label>::create();
    label->setName(value);
    d->domainModel->bindLabelToDocumentAsync(d->document, label, origin());
}

void Document::bindDocumentProperty(const vaj::search::IPossibleDocumentProperty& property)
{
    // The clone is owned by the shared pointer and freed on return.
    const QSharedPointer<vaj::search::IPossibleDocumentProperty> item(property.clone());
    if (!d->document || !d->domainModel)
        return;
    const qulonglong documentId = d->document->id();
    if (item->tagType() == TagType::Company && item->id() == 0) {
        // Known only from the provisioned list: the domain model adopts it by its server id.
        if (!item->aggregateId().isEmpty())
            d->domainModel->bindTagToDocumentAsync(
                documentId, item->tagType(), item->aggregateId(), origin());
        // Returns either way, so an item with id 0 never reaches the id-based call.
        return;
    }
    d->domainModel->bindTagToDocumentAsync(documentId, item->tagType(), qulonglong(item->id()), origin());
}

void Document::bindDocumentProperty(QModelIndex modelIndex)
{
    if (!modelIndex.isValid())
        return;
    // The index may come from the logo proxy in front of the model, which keeps the rows.
    const QModelIndex index = d->possibleProperties.index(modelIndex.row(), modelIndex.column());
    if (!index.isValid())
        return;
    // Each row of the possible-properties model carries its item as the internal pointer; the
    // proxy's index would not.
    const auto* item = static_cast<const vaj::search::IPossibleDocumentProperty*>(index.internalPointer());
    bindDocumentProperty(*item);
}

void Document::setPossiblePropertyQuery(const QString& queryText)
{
    Q_ASSERT_X(QThread::currentThread() == thread(), "document.cpp",
        "the details view-model is used on the user-interface thread only");
    // Stored before the throttle check, so the timeout handler and later tag changes search with
    // the latest text.
    possiblePropertyQuery = queryText;
    if (d->searchThrottle.isActive()) {
        d->searchPending = true;
        return;
    }
    applyPossiblePropertySearch(queryText);
    d->searchThrottle.start();
}

void Document::applyPossiblePropertySearch(QString queryText)
{
    // A null query means none has been set yet; an empty but non-null one still searches.
    if (!d->dbConnectionProvider || !d->document || queryText.isNull())
        return;
    using vaj::search::PossibleTagQueries;
    // QtConcurrent::mapped runs the task once per entry and reports each result at that entry's
    // index.
    static const QList<SearchFunctionEntry> searches = {
        { PossibleTagQueries::people, "vaj::ui::Document::applyPossiblePropertySearch findPossiblePeople" },
        { PossibleTagQueries::companies,
            "vaj::ui::Document::applyPossiblePropertySearch findPossibleCompanies" },
        { PossibleTagQueries::locations,
            "vaj::ui::Document::applyPossiblePropertySearch findPossibleLocations" },
        { PossibleTagQueries::labels, "vaj::ui::Document::applyPossiblePropertySearch findPossibleLabels" },
    };
    // Superseded searches stop: those not started are dropped, running ones end at their next
    // step. Their results never show.
    d->searchSuperseded->store(true);
    // A fresh flag for the new search; the old one stays set for the tasks that still hold it.
    d->searchSuperseded = QSharedPointer<std::atomic<bool>>::create(false);
    d->possiblePropertiesWatcher.future().cancel();
    const SearchTask task { d->document->id(), queryText, d->dbConnectionProvider, d->searchSuperseded };
    // Called before setFuture, so no result of the new search can arrive before its set is begun.
    d->possibleProperties.startNewSet();
    d->possiblePropertiesWatcher.setFuture(QtConcurrent::mapped(searches, task));
}

void Document::removeDocumentPropertyById(TagType tagType, qulonglong id)
{
    // Id 0 is no tag, so nothing is unbound.
    if (id == 0 || !d->domainModel || !d->document)
        return;
    d->domainModel->unbindTagFromDocumentAsync(d->document->id(), tagType, id, origin());
}

void Document::onUpdateDocument(qulonglong documentId)
{
    // The document asked for last: an update of the shown one must not re-point a newer load.
    if (documentId != 0 && d->requestedId == documentId)
        getById(documentId);
}

void Document::onTagBoundToDocument(qulonglong, TagType, qulonglong documentId)
{
    Q_ASSERT_X(QThread::currentThread() == thread(), "document.cpp",
        "the details view-model is used on the user-interface thread only");
    if (documentId == 0 || d->requestedId != documentId)
        return;
    getById(documentId);
    // The suggestions are searched again with the last query, at once and outside the throttle.
    applyPossiblePropertySearch(possiblePropertyQuery);
}

void Document::onTagUnboundFromDocument(qulonglong derivedId, TagType type, qulonglong documentId)
{
    // Both changes need the same reload and search, so the arguments are passed on unchanged.
    onTagBoundToDocument(derivedId, type, documentId);
}

void Document::onPossibaleTagsReady(int index)
{
    // index is the search's position in the list; results are added in the order the searches
    // finish.
    d->possibleProperties.addItems(d->possiblePropertiesWatcher.resultAt(index));
}

QAbstractItemModel* Document::personsModel() const
{
    return &d->persons;
}
QAbstractItemModel* Document::companiesModel() const
{
    // The logo proxy goes out here; the persons, locations and labels lists go out as they are.
    return &d->companiesWithLogos;
}
QAbstractItemModel* Document::locationsModel() const
{
    return &d->locations;
}
QAbstractItemModel* Document::labelsModel() const
{
    return &d->labels;
}
QAbstractItemModel* Document::possiblePropertiesModel() const
{
    return &d->possiblePropertiesWithLogos;
}

} // namespace vaj::ui
