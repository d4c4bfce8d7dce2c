#pragma once

#include "model/documentonrecord.h"
#include "plugins/vaj.ui.DocumentView/documents/documentsresultmodel.h"
#include "util/ui/util/listmodelimageproviderproxy.h"

#include <QList>
#include <QObject>
#include <QSharedPointer>
#include <QStandardItemModel>

namespace vaj::model {
class Searcher;
}
namespace vaj::ui {
class ThumbnailService;
}

namespace vaj::ui {

// The result models of one documents view: the searcher's found documents with the kept
// selection and thumbnails (the view model), the sort options, the searcher's filter and
// suggestion models, and its state signals. User-interface thread only.
class DocumentsTableModel : public QObject
{
    Q_OBJECT
public:
    static constexpr int SortByRole = Qt::UserRole + 3;

    explicit DocumentsTableModel(QObject* parent = nullptr);
    ~DocumentsTableModel() override;

    // Set once, right after construction.
    void setSearcher(const QSharedPointer<vaj::model::Searcher>& searcher);
    QSharedPointer<vaj::model::Searcher> searcher() const { return m_searcher; }
    void setThumbnailService(vaj::ui::ThumbnailService* service);

    QAbstractItemModel* viewModel();
    QAbstractItemModel* sortOptionsModel();
    // The searcher's models; null while no searcher is set.
    QAbstractItemModel* documentFlagsModel() const;
    QAbstractItemModel* personsModel() const;
    QAbstractItemModel* labelsModel() const;
    QAbstractItemModel* locationsModel() const;
    QAbstractItemModel* documentTypesModel() const;
    QAbstractItemModel* storageLocationsModel() const;
    QAbstractItemModel* companiesModel() const;
    QAbstractItemModel* suggestionsModel() const;

    // The selection over a new result: clearKept() and keep() while the old result is still
    // shown, applyKept() once the new one is in.
    void clearKept();
    void keep(const QModelIndex& index);
    void applyKept();

Q_SIGNALS:
    void aboutToApplyQuery();
    // The search has ended; its list is whole.
    void searchFinished();
    // A search's first page is shown; a long list's rest follows before searchFinished().
    void firstPageShown();
    void progressRangeSet(int minimum, int maximum);
    void progressValueSet(int value);

private:
    DocumentsResultModel m_resultModel;
    vaj::ui::util::ListModelImageProviderProxy m_imageProxy;
    QStandardItemModel m_sortOptions;
    QSharedPointer<vaj::model::Searcher> m_searcher;
    QList<vaj::model::DocumentOnRecord> m_pendingKept;
};

} // namespace vaj::ui
