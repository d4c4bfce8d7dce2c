#pragma once

#include "document.h"
#include "documentpropertymodel.h"
#include "taglistmodels.h"
#include "util/ui/util/companylogoproviderproxy.h"

#include <QFutureWatcher>
#include <QTimer>
#include <atomic>

namespace vaj::ui {

class DocumentPrivate : public QObject
{
    Q_OBJECT

public:
    DocumentPrivate();

    // Runs a document write; when it fails or is refused, the stored state is shown again
    // (flag and type are set on screen before the write ends).
    void reloadIfWriteFails(const QFuture<bool>& write, qulonglong documentId);

    QSharedPointer<vaj::model::Document> document;
    Document* q = nullptr;
    PersonListModel persons;
    CompanyListModel companies;
    // The company rows with their logos.
    vaj::ui::util::CompanyLogoProviderProxy companiesWithLogos;
    LocationListModel locations;
    LabelListModel labels;
    DocumentPropertyModel possibleProperties;
    // As companiesWithLogos, for the possible tags.
    vaj::ui::util::CompanyLogoProviderProxy possiblePropertiesWithLogos;
    QFutureWatcher<DocumentSnapshot> loadWatcher;
    QFutureWatcher<vaj::search::PossibleDocumentPropertyPtrs> possiblePropertiesWatcher;
    vaj::model::DomainModel* domainModel = nullptr;
    vaj::model::DbConnectionProvider* dbConnectionProvider = nullptr;
    // The document last asked for: shown, or on its way. 0 before the first load started.
    qulonglong requestedId = 0;
    // Typing runs at most one search per interval: the first text at once, the newest one when
    // the interval ends.
    QTimer searchThrottle;
    bool searchPending = false;
    // Raised when the running search is no longer wanted.
    QSharedPointer<std::atomic<bool>> searchSuperseded = QSharedPointer<std::atomic<bool>>::create(false);

public slots:
    void onFinishGettingDocument();
    void onStartGettingDocument();
};

} // namespace vaj::ui
