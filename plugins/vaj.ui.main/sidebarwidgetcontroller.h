#pragma once

#include "vaj/core/logging/logger.h"
#include "vaj/ui/sidebarcontribution.h"

#include <QMap>
#include <QObject>
#include <QUrl>

class QTreeWidget;
class QTreeWidgetItem;

namespace vaj::ui {

// Fills the main window's sidebar tree from the "vaj.ui.SideBarContribution" services, in the
// order they ask for, turns clicks into navigation requests and marks the entry a navigation
// came from. Lives on the user-interface thread, as a child of the window.
class SidebarWidgetController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(vaj::core::logging::LoggerPtr logger READ logger WRITE setLogger)
public:
    SidebarWidgetController(QTreeWidget* tree, QObject* parent);

    core::logging::LoggerPtr logger() const { return m_logger; }
    void setLogger(const core::logging::LoggerPtr& logger) { m_logger = logger; }

    // Selects every entry whose url is the path of the page shown; a referrer plays no part (a
    // company's documents are Documents, the log page is no entry's). No entry stays selected
    // when none matches.
    void selectForPage(const QUrl& url);

Q_SIGNALS:
    void itemSelected(QUrl url);

public Q_SLOTS:
    void onSidebarContributionRegistered(const char* clazz, QObject* service);
    void onItemActivated(QTreeWidgetItem* item, int column);

private Q_SLOTS:
    void onChildAdded(vaj::ui::SideBarContribution* child, int position);
    void onChildRemoved(vaj::ui::SideBarContribution* child);
    void onTextChanged();
    void onIconChanged();
    void onTooltipChanged();
    void onSelectionChanged();

private:
    QTreeWidgetItem* createItem(SideBarContribution* entry);
    QTreeWidgetItem* itemOfSender() const;
    static SideBarContribution* entryOf(const QTreeWidgetItem* item);

    QTreeWidget* m_tree;
    core::logging::LoggerPtr m_logger;
    QMap<SideBarContribution*, QTreeWidgetItem*> m_items;
};

} // namespace vaj::ui
