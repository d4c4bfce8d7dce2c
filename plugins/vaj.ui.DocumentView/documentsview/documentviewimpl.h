#pragma once

#include "plugins/vaj.ui.DocumentView/documents/documentstablemodel.h"
#include "plugins/vaj.ui.DocumentView/querycontext/querycontext.h"
#include "search/querycontext.h"
#include "vaj/core/plugincontext.h"
#include "vaj/ui/customview.h"
#include "vaj/ui/inplacenavigationurlhandler.h"
#include "vaj/ui/progressprovider.h"
#include "vaj/ui/searchhandler.h"
#include "vaj/ui/suggestionhandler.h"

#include <QObject>
#include <QPointer>
#include <QProgressBar>
#include <QSharedPointer>

namespace vaj::model {
class Searcher;
}

namespace vaj::ui {

class HomeWidget;
class NavigateOnQueryContextChanged;

// The documents view: one search with its own searcher, result models and search context, shown
// on a HomeWidget. Every change of the context made on the page becomes a "/documents" URL that
// the main window hands back through handleUrl; the context the searcher then reports refills the
// page without navigating again. User-interface thread only.
class DocumentViewImpl : public QObject,
                         public vaj::ui::CustomView,
                         public vaj::ui::InPlaceNavigationUrlHandler,
                         public vaj::ui::SearchHandler,
                         public vaj::ui::ProgressProvider,
                         public vaj::ui::SuggestionHandler
{
    Q_OBJECT
    Q_INTERFACES(vaj::ui::CustomView vaj::ui::InPlaceNavigationUrlHandler vaj::ui::SearchHandler
            vaj::ui::ProgressProvider vaj::ui::SuggestionHandler)
public:
    explicit DocumentViewImpl(const vaj::core::PluginContextPtr& context);
    ~DocumentViewImpl() override;

    void setSearcher(const QSharedPointer<vaj::model::Searcher>& searcher);
    vaj::ui::DocumentsTableModel* tableModel() { return &m_tableModel; }
    vaj::ui::QueryContext* queryContext() { return &m_queryContext; }
    HomeWidget* page() const;

    // CustomView
    QString title() override;
    QObject* asQObject() override { return this; }
    QWidget* createWidget(QWidget* parent, const QUrl& url) override;
    // InPlaceNavigationUrlHandler
    void handleUrl(const QUrl& url) override;
    // SearchHandler
    void search(const QString& text) override;
    QString placeholderText() override;
    // ProgressProvider
    void setProgressBar(QProgressBar* progressBar) override;
    // SuggestionHandler
    void requestSuggestions(const QString& text) override;
    QAbstractItemModel* suggestionsModel() override;
    void activateSuggestion(const QVariant& data, bool controlHeld) override;

    // The ghost opacity to use for a stored setting: 0.3 when it is absent, not a number, or
    // outside (0, 1].
    static float ghostOpacityFromSetting(const QVariant& value);

Q_SIGNALS:
    void searchText(const QString& value);

public Q_SLOTS:
    void bindThumbnailService(const char* id, QObject* service);
    void onSearchQueryContextDataReady(const vaj::search::QueryContextData& queryContextData);

private:
    void wireProgress();
    void renewNavigator(QObject* parent);

    vaj::core::PluginContextPtr m_context;
    vaj::ui::DocumentsTableModel m_tableModel;
    vaj::ui::QueryContext m_queryContext;
    QPointer<HomeWidget> m_page;
    QPointer<QProgressBar> m_progressBar;
    QPointer<NavigateOnQueryContextChanged> m_navigator;
    QSharedPointer<vaj::model::Searcher> m_searcher;
};

} // namespace vaj::ui
