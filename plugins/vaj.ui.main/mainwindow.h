#pragma once

#include "vaj/core/logging/logger.h"
#include "vaj/core/plugincontext.h"
#include "vaj/ui/navigationeventshandler.h"

#include <QItemSelection>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QSettings>
#include <QSharedPointer>
#include <QUrl>
#include <functional>
#include <memory>

class QAbstractButton;
class QButtonGroup;
class QCompleter;
class QComboBox;
class QLineEdit;
class QMenu;
class QMenuBar;
class QScrollArea;
class QTreeWidget;

namespace vaj::ui {

class ModelProvider;
class ProgressNotificationWidget;
class SelectionProvider;
class SuggestionHandler;
class ViewDescriptor;
struct MainWindowForm;

namespace mainwindow {
class TaskbarProgressAdapter;
}

// The application's one main window: shows one page at a time, chosen by URL among the views
// that plug-ins register, with browser-like history. Lives on the user-interface thread; it is
// made on demand and destroyed when it closes (its state is kept in the roaming settings).
class MainWindow : public QMainWindow, public NavigationEventsHandlerT<MainWindow>
{
    Q_OBJECT
public:
    // What the close question was answered with.
    enum class CloseAnswer { Exit, RunInBackground, Cancel };
    struct CloseQuestionResult
    {
        CloseAnswer answer = CloseAnswer::Cancel;
        bool always = false; // "Always do that" was checked
    };
    // What closing needs of the desktop; tests replace them.
    struct CloseHooks
    {
        std::function<bool()> controlHeld;
        std::function<bool()> trayAvailable;
        std::function<CloseQuestionResult()> askExitOrBackground;
        std::function<void()> quitApplication;
    };

    explicit MainWindow(const core::PluginContextPtr& context, QWidget* parent = nullptr);
    ~MainWindow() override;

    QTreeWidget* sidebarTree() const;
    // Members left empty keep the desktop's own.
    void setCloseHooks(const CloseHooks& hooks);

    // The window's own menu bar in its header (not QMainWindow's).
    QMenuBar* headerMenuBar() const { return m_menuBar; }
    QUrl startUrl() const { return m_startUrl; }
    QList<QUrl> history() const { return m_history; }
    int historyIndex() const { return m_historyIndex; }
    QObject* currentView() const { return m_currentView; }
    QWidget* currentPage() const { return m_currentPage; }
    QLineEdit* searchBox() const;
    QCompleter* completer() const { return m_completer; }
    QComboBox* sortBox() const;
    QWidget* sortContainer() const;
    QScrollArea* detailsArea() const;
    QAbstractButton* iconModeButton() const;
    QAbstractButton* listModeButton() const;
    mainwindow::TaskbarProgressAdapter* taskbarProgress() const { return m_taskbarProgress; }

    // Whether the descriptor's route serves url: the URL text starts with the route, which is
    // followed by the end, "/" or "?".
    static bool routeMatches(const QString& route, const QUrl& url);
    // The class info "route" of the object's class; empty when it has none.
    static QString routeOf(const QObject* descriptor);

public Q_SLOTS:
    // True when a page for url is shown, or for an "app:" URL the result of its dispatch.
    bool navigateTo(const QUrl& url, bool saveInHistory = true);
    void navigateBack();
    void navigateForward();
    void onDocumentViewReady(const char* clazz, QObject* service);
    void onSidebarUrlActivated(const QUrl& url);
    void onActionTriggered();
    void displayErrorView(const QString& message, const QUrl& url);
    void restore();
    void onMenuServiceEntry(const char* clazz, QObject* service);
    void onDeveloperMenuProviderRegistered(const char* clazz, QObject* service);
    void bindDebugAction(const char* clazz, QObject* service);

    void onSearch();
    void onQueryTextChanged();
    void onSuggestionActivated(const QModelIndex& index);
    void setSearchQueryText(const QString& text);
    void onSortActivated(int index);
    void toggleSortControls();
    void onViewModeChanged(QAbstractButton* button);
    void onDocumentViewSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
    void onViewSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
    void onHideDetailsPanelClicked();
    void onShowDetailsPanelClicked();
    void onDocumentItemClicked(const QModelIndex& index);

Q_SIGNALS:
    void navigated(const QUrl& url);
    void detailsPanelChangedByDragging(bool shown);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void createMenus();
    QMenu* developerMenu();
    QObject* descriptorFor(const QUrl& url) const;
    bool buildView(QObject* descriptorObject, ViewDescriptor* descriptor, const QUrl& url);
    void installPage(QWidget* page);
    void refreshDetails();
    void releaseCurrentView();
    void saveWindowState();
    bool navigateToHistoryEntry(int index);
    void trace(const QString& message) const;

    core::PluginContextPtr m_context;
    core::logging::LoggerPtr m_logger;
    QSharedPointer<QSettings> m_settings;
    std::unique_ptr<MainWindowForm> m_form;
    QMenuBar* m_menuBar = nullptr;
    QCompleter* m_completer = nullptr;
    QButtonGroup* m_viewModeButtons = nullptr;
    std::unique_ptr<ProgressNotificationWidget> m_progressWidget;
    mainwindow::TaskbarProgressAdapter* m_taskbarProgress = nullptr;
    CloseHooks m_closeHooks;

    QPointer<QObject> m_currentDescriptor;
    QPointer<QObject> m_currentView;
    QPointer<QWidget> m_currentPage;
    // Interface pointers are only used while their objects, guarded beside them, are alive.
    SelectionProvider* m_selectionProvider = nullptr;
    QPointer<QObject> m_selectionProviderObject;
    ModelProvider* m_modelProvider = nullptr;
    SuggestionHandler* m_suggestionHandler = nullptr;
    QPointer<QObject> m_suggestionHandlerObject;
    QPointer<QObject> m_detailView;
    bool m_viewTextSet = false;
    QList<QUrl> m_history;
    int m_historyIndex = -1;
    QUrl m_startUrl;
};

} // namespace vaj::ui
