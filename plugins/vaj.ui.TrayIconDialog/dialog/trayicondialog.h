#pragma once

#include "relevantfiledetailsproxy.h"
#include "util/ui/util/listmodelimageproviderproxy.h"
#include "vaj/core/plugincontext.h"

#include <QCompleter>
#include <QDialog>
#include <QPointer>
#include <QSharedPointer>
#include <memory>

class QLineEdit;
class QListView;
class QPushButton;

namespace Ui {
class VajDialog;
}

namespace vaj::model {
class Searcher;
class SearcherProvider;
} // namespace vaj::model

namespace vaj::ui::internal {

class RelevantFileItemDelegate;

// The search window of the global hot key: a search line with suggestions, the found documents
// with thumbnails, and a button that shows the same search in the main window. Each showing has
// a searcher of its own, released again on close. It sits in the bottom-right corner of the
// primary screen. Services are looked up through the context when needed; user-interface thread
// only.
class TrayIconDialog : public QDialog
{
    Q_OBJECT
public:
    static constexpr int SuggestionParameterRole = Qt::UserRole + 17;
    // From the right and bottom edges of the screen's available area.
    static constexpr int ScreenMargin = 21;

    explicit TrayIconDialog(const vaj::core::PluginContextPtr& context, QWidget* parent = nullptr);
    ~TrayIconDialog() override;

    QLineEdit* searchLine() const;
    QPushButton* openButton() const;
    QListView* resultList() const;
    QCompleter* completer() const { return m_completer; }
    vaj::model::Searcher* searcher() const { return m_searcher.data(); }

private Q_SLOTS:
    void searchQueryChanged(const QString& text);
    void applyQuery();
    void onListItemDoubleClicked(const QModelIndex& index);
    void bindSearcherProvider(const char* clazz, QObject* service);
    void bindThumbnailService(const char*, QObject* service);
    void onCompletionActivated(const QModelIndex& completionIndex);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void placeOnScreen();
    void openInMainWindow();
    void setSearcher(const QSharedPointer<vaj::model::Searcher>& searcher);
    // Suggestions arrive after the line's own completion ran on the previous ones.
    void popUpSuggestions();

    std::unique_ptr<Ui::VajDialog> m_form;
    RelevantFileItemDelegate* m_delegate = nullptr;
    QPointer<QCompleter> m_completer;
    vaj::core::PluginContextPtr m_context;
    vaj::model::SearcherProvider* m_searcherProvider = nullptr;
    QPointer<QObject> m_searcherProviderObject;
    QSharedPointer<vaj::model::Searcher> m_searcher;
    RelevantFileDetailsProxy m_details;
    vaj::ui::util::ListModelImageProviderProxy m_thumbnails;
    bool m_awaitingSuggestions = false;
};

} // namespace vaj::ui::internal
