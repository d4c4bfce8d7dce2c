/*
 * Builds sidebar tree items from registered contribution services and keeps them current. Each
 * item carries its entry pointer in Qt::UserRole, and m_items maps each entry to its item. That
 * lets the entry's change signals, identified through sender(), find their item. Clicks emit
 * itemSelected with the entry's url, and selectForPage marks the entries that match a page.
 */
#include "sidebarwidgetcontroller.h"

#include <QTreeWidget>

namespace vaj::ui {

SidebarWidgetController::SidebarWidgetController(QTreeWidget* tree, QObject* parent)
    : QObject(parent)
    , m_tree(tree)
{
    // Registers the pointer type under the full name used in the string-based connections in
    // createItem.
    qRegisterMetaType<SideBarContribution*>("vaj::ui::SideBarContribution*");
    m_tree->setHeaderLabel(QStringLiteral("Location"));
    connect(m_tree, &QTreeWidget::itemClicked, this, &SidebarWidgetController::onItemActivated);
    connect(m_tree, &QTreeWidget::itemSelectionChanged, this, &SidebarWidgetController::onSelectionChanged);
}

SideBarContribution* SidebarWidgetController::entryOf(const QTreeWidgetItem* item)
{
    return item ? item->data(0, Qt::UserRole).value<SideBarContribution*>() : nullptr;
}

QTreeWidgetItem* SidebarWidgetController::createItem(SideBarContribution* entry)
{
    auto* item = new QTreeWidgetItem(0);
    item->setText(0, entry->text());
    item->setToolTip(0, entry->tooltip());
    item->setData(0, Qt::UserRole, QVariant::fromValue(entry));
    item->setIcon(0, entry->icon());
    m_items.insert(entry, item);

    QObject* object = entry->asQObject();
    // String-based connections, because the signals live on the entry's QObject. UniqueConnection
    // keeps an entry whose item is made again from connecting twice, while m_items then points at
    // the newest item.
    connect(object, SIGNAL(childAdded(vaj::ui::SideBarContribution*, int)), this,
        SLOT(onChildAdded(vaj::ui::SideBarContribution*, int)), Qt::UniqueConnection);
    connect(object, SIGNAL(childRemoved(vaj::ui::SideBarContribution*)), this,
        SLOT(onChildRemoved(vaj::ui::SideBarContribution*)), Qt::UniqueConnection);
    connect(object, SIGNAL(textChanged()), this, SLOT(onTextChanged()), Qt::UniqueConnection);
    connect(object, SIGNAL(iconChanged()), this, SLOT(onIconChanged()), Qt::UniqueConnection);
    connect(object, SIGNAL(tooltipChanged()), this, SLOT(onTooltipChanged()), Qt::UniqueConnection);
    return item;
}

void SidebarWidgetController::onSidebarContributionRegistered(const char*, QObject* service)
{
    auto* entry = qobject_cast<SideBarContribution*>(service);
    if (!entry)
        return;
    QTreeWidgetItem* item = createItem(entry);
    const QList<SideBarContribution*> children = entry->children();
    // Only the first level of children is built here; later children arrive through childAdded.
    for (SideBarContribution* child : children) {
        if (child)
            item->addChild(createItem(child));
    }
    // Equal orders keep their registration order.
    const qint16 order = entry->order();
    // The item goes before the first top-level entry with a larger order. With existing orders 1,
    // 3, 3, a new 3 lands at row 3 and a new 2 at row 1. Rows that carry no entry are passed over.
    int row = 0;
    for (; row < m_tree->topLevelItemCount(); ++row) {
        SideBarContribution* existing = entryOf(m_tree->topLevelItem(row));
        if (existing && existing->order() > order)
            break;
    }
    m_tree->insertTopLevelItem(row, item);
}

void SidebarWidgetController::onItemActivated(QTreeWidgetItem* item, int)
{
    if (SideBarContribution* entry = entryOf(item))
        emit itemSelected(entry->url());
}

void SidebarWidgetController::selectForPage(const QUrl& url)
{
    // Keeps only the path, so an incoming url with a scheme or query, such as one carrying a
    // referrer, is compared as its bare path against each entry's url.
    const QUrl page(url.path(QUrl::FullyDecoded));
    if (m_logger && m_logger->isTraceEnabled())
        m_logger->trace(QStringLiteral("Selecting sidebar item for ") + page.toString());
    for (auto it = m_items.cbegin(); it != m_items.cend(); ++it) {
        // Items no longer in a tree are left alone.
        if (it.value()->treeWidget())
            it.value()->setSelected(it.key()->url() == page);
    }
}

QTreeWidgetItem* SidebarWidgetController::itemOfSender() const
{
    auto* entry = qobject_cast<SideBarContribution*>(sender());
    return entry ? m_items.value(entry) : nullptr;
}

void SidebarWidgetController::onChildAdded(SideBarContribution* child, int position)
{
    QTreeWidgetItem* parentItem = itemOfSender();
    if (!parentItem || !child)
        return;
    parentItem->insertChild(position, createItem(child));
}

void SidebarWidgetController::onChildRemoved(SideBarContribution* child)
{
    QTreeWidgetItem* item = m_items.value(child);
    // Only child items are removed; a top-level entry announced as removed stays.
    if (!item || !item->parent())
        return;
    item->parent()->removeChild(item);
    m_items.remove(child);
    // Taken out of the tree, the item belongs to nobody.
    delete item;
}

void SidebarWidgetController::onTextChanged()
{
    if (QTreeWidgetItem* item = itemOfSender())
        item->setText(0, entryOf(item)->text());
}

void SidebarWidgetController::onIconChanged()
{
    if (QTreeWidgetItem* item = itemOfSender())
        item->setIcon(0, entryOf(item)->icon());
}

void SidebarWidgetController::onTooltipChanged()
{
    if (QTreeWidgetItem* item = itemOfSender())
        item->setToolTip(0, entryOf(item)->tooltip());
}

void SidebarWidgetController::onSelectionChanged()
{
    // Only top-level icons are read again after a selection change; children keep theirs.
    for (int row = 0; row < m_tree->topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = m_tree->topLevelItem(row);
        if (SideBarContribution* entry = entryOf(item))
            item->setIcon(0, entry->icon());
    }
}

} // namespace vaj::ui
