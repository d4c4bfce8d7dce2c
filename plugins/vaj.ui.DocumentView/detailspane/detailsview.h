#pragma once

#include "plugins/vaj.ui.DocumentView/details/document.h"
#include "vaj/core/plugincontext.h"

#include <QHash>
#include <QImage>
#include <QModelIndex>
#include <QPixmap>
#include <QPointer>
#include <QUuid>
#include <QWidget>
#include <memory>

namespace vaj::model {
class DbConnectionProvider;
class DomainModel;
} // namespace vaj::model

namespace vaj::ui {

class AddDialog;
class DocumentTagsModel;
class ThumbnailService;
struct DetailsViewForm;

// The details pane's page of one document: title, thumbnail, open and reveal links, the colour
// flag, the document type, the bound tags and the file facts. Every change goes to the document
// view-model, which writes through the domain model and reloads; this page never touches the
// database. User-interface thread only.
class DetailsView : public QWidget
{
    Q_OBJECT

public:
    enum FlagPictureState { On = 0, Off = 1, Remove = 2 };

    explicit DetailsView(QWidget* parent = nullptr);
    ~DetailsView() override;

    void setDocumentId(qulonglong documentId);
    void setThumbnailService(ThumbnailService* service);

    // The 41 document types the user can choose, as message ids ("document.type/invoice").
    static const QStringList& documentTypeIds();

public slots:
    void bindDomainModel(vaj::model::DomainModel* domainModel);
    void bindDbConnectionProvider(vaj::model::DbConnectionProvider* dbConnectionProvider);
    void bindPluginContext(vaj::core::PluginContextPtr pluginContext);
    void clearView();
    void showProgress();
    void hideProgress();
    void openActionInvoked();
    void onDocTypePopupHidden();
    void unprocessedDocTypeButtonClicked();
    void onSelectedDocTypeChanged(const QString& docType);
    void onRemoveDocumentProperty(const QModelIndex& index);
    void onDocumentUpdate();
    void onStartedFetchingDocument();
    void onThumbnailUpdated(qulonglong documentId, const QImage& image, const QUuid& clientId);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void retranslate();
    void setupFlags();
    void setupDocumentTypes();
    QPixmap documentTypeIcon(const QPixmap& picture) const;
    QPixmap flagPixmap(FlagPictureState state, int flag) const;
    void updateView();
    void openAddDialog();
    void selectDocumentType(const QString& type);

    std::unique_ptr<DetailsViewForm> form;
    QHash<int, QString> colours;
    QHash<QString, QString> types;
    Document viewModel;
    DocumentTagsModel* tagModel = nullptr;
    QPointer<AddDialog> addDialog;
    ThumbnailService* thumbnailService = nullptr;
    vaj::core::PluginContextPtr pluginContext;
    QUuid clientId;
    // Whether the view-model can write: it ignores edits without a domain model.
    vaj::model::DomainModel* domainModel = nullptr;
};

} // namespace vaj::ui
