/*
 * Builds the models one documents view shows and re-emits the searcher's state signals under its
 * own names. setSearcher points the result model at the searcher's found items and puts the
 * thumbnail proxy on top, so viewModel() gives found rows plus kept ones with pictures. Keeping a
 * selection takes three calls: clearKept() and keep() over the old rows, then applyKept().
 */
#include "plugins/vaj.ui.DocumentView/documents/documentstablemodel.h"

#include "model/searcher.h"
#include "search/querycontext.h"

namespace vaj::ui {

DocumentsTableModel::DocumentsTableModel(QObject* parent)
    : QObject(parent)
{
    // Every integer from Name to BestMatchQuery becomes one item, so the list's rows follow the
    // enum's order.
    for (int value = vaj::search::Name; value <= vaj::search::BestMatchQuery; ++value) {
        auto* item = new QStandardItem(vaj::search::sortByDisplayName(vaj::search::SortBy(value)));
        item->setData(value, SortByRole);
        item->setEditable(false);
        m_sortOptions.appendRow(item);
    }
}

DocumentsTableModel::~DocumentsTableModel() = default;

void DocumentsTableModel::setSearcher(const QSharedPointer<vaj::model::Searcher>& searcher)
{
    m_searcher = searcher;
    // With a null searcher only the stored pointer changes; the result model and earlier
    // connections are left as they were.
    if (!searcher)
        return;
    m_resultModel.setSourceModel(searcher->foundItemsModel());
    m_imageProxy.setSourceModel(&m_resultModel);
    QObject* object = searcher->asQObject();
    // String-based signal-to-signal connections, since the searcher is reached only as a QObject;
    // a signature mismatch shows only as a runtime warning.
    connect(object, SIGNAL(firstPageReady()), this, SIGNAL(firstPageShown()));
    connect(object, SIGNAL(finished()), this, SIGNAL(searchFinished()));
    connect(object, SIGNAL(progressRangeChanged(int, int)), this, SIGNAL(progressRangeSet(int, int)));
    connect(object, SIGNAL(progressValueChanged(int)), this, SIGNAL(progressValueSet(int)));
    connect(object, SIGNAL(aboutToApplyQuery()), this, SIGNAL(aboutToApplyQuery()));
}

void DocumentsTableModel::setThumbnailService(vaj::ui::ThumbnailService* service)
{
    m_imageProxy.setThumbnailService(service);
}

QAbstractItemModel* DocumentsTableModel::viewModel()
{
    return &m_imageProxy;
}

QAbstractItemModel* DocumentsTableModel::sortOptionsModel()
{
    return &m_sortOptions;
}

QAbstractItemModel* DocumentsTableModel::documentFlagsModel() const
{
    return m_searcher ? m_searcher->documentFlagsModel() : nullptr;
}

QAbstractItemModel* DocumentsTableModel::personsModel() const
{
    return m_searcher ? m_searcher->personsModel() : nullptr;
}

QAbstractItemModel* DocumentsTableModel::labelsModel() const
{
    return m_searcher ? m_searcher->labelsModel() : nullptr;
}

QAbstractItemModel* DocumentsTableModel::locationsModel() const
{
    return m_searcher ? m_searcher->locationsModel() : nullptr;
}

QAbstractItemModel* DocumentsTableModel::documentTypesModel() const
{
    return m_searcher ? m_searcher->documentTypesModel() : nullptr;
}

QAbstractItemModel* DocumentsTableModel::storageLocationsModel() const
{
    return m_searcher ? m_searcher->storageLocationsModel() : nullptr;
}

QAbstractItemModel* DocumentsTableModel::companiesModel() const
{
    return m_searcher ? m_searcher->companiesModel() : nullptr;
}

QAbstractItemModel* DocumentsTableModel::suggestionsModel() const
{
    return m_searcher ? m_searcher->suggestionsModel() : nullptr;
}

void DocumentsTableModel::clearKept()
{
    m_pendingKept.clear();
}

void DocumentsTableModel::keep(const QModelIndex& index)
{
    // The whole record is read through RecordRole; an invalid index, or a model without that role,
    // gives an invalid variant and is skipped.
    const QVariant value = index.data(DocumentsResultModel::RecordRole);
    if (value.isValid() && value.canConvert<vaj::model::DocumentOnRecord>())
        m_pendingKept.append(value.value<vaj::model::DocumentOnRecord>());
}

void DocumentsTableModel::applyKept()
{
    // The pending list is not cleared here, so a second applyKept() without clearKept() hands over
    // the same records again.
    m_resultModel.setKeptDocuments(m_pendingKept);
}

} // namespace vaj::ui
