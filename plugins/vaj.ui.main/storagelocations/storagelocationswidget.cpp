/*
 * Builds the storage-locations page and keeps its two groups in step with each location's status.
 * setupUi lays out the heading, the Add link and the tree, and the constructor adds the Known and
 * Recommended group items. Each registered location gets a row under the group for its status.
 * Every later statusChanged() moves, refreshes or drops that row, after which a group with no
 * children is hidden. A row's location sits in Qt::UserRole, and its look comes from a
 * StorageLocationViewItem set as the item widget.
 */
#include "storagelocationswidget.h"

#include "plugins/vaj.ui.main/owntext.h"
#include "storagelocationviewitem.h"
#include "vaj/core/storagelocation.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSpacerItem>
#include <QTreeWidget>

using vaj::core::StorageLocation;

namespace vaj::ui {

namespace {

// Plain item text is transparent because each row shows its own widget; group headers, which have
// children, stay readable in grey.
const char treeStyleSheet[] = "QTreeWidget {\n"
                              "        outline: 0;\n"
                              "        border-width: 0px;\n"
                              "        border-style: solid;\n"
                              "        border-color: transparent;\n"
                              "    /* Hide the Qt::DisplayRole text in default delegate */\n"
                              "    color: transparent;\n"
                              "}\n"
                              " QTreeWidget::item:has-children {\n"
                              "        color: #777777;\n"
                              " }\n"
                              "\n"
                              " QTreeWidget::item:selected:!has-children {\n"
                              "     border: 1px solid #567dbc;\n"
                              "        color: transparent;\n"
                              " }\n"
                              "\n"
                              " QTreeWidget::item:selected:active{\n"
                              "        background: #C1DFED;\n"
                              "        border: 1px solid #1268A7;\n"
                              " }";

// Sets the object name and hands the same pointer back, so a widget is created, named and stored
// in one expression.
template <class W> W* named(W* object, const char* name)
{
    object->setObjectName(QString::fromLatin1(name));
    return object;
}

StorageLocation* locationOf(QTreeWidgetItem* item)
{
    // Reads the pointer that setupItem stores; a group header holds none and yields null.
    return item->data(0, Qt::UserRole).value<StorageLocation*>();
}

} // namespace

void StorageLocationsForm::setupUi(QWidget* page)
{
    page->setObjectName(QStringLiteral("StorageLocationsForm"));
    page->resize(774, 483);
    page->setWindowTitle(QString());
    page->setStyleSheet(QString());
    // Grid rows from the top: title, subtitle, a fixed 26-pixel gap, the Add row and the tree.
    auto* gridLayout = named(new QGridLayout(page), "gridLayout");

    title = named(new QLabel(page), "title");
    title->setProperty("class", QStringLiteral("title"));
    gridLayout->addWidget(title, 0, 0);
    subtitle = named(new QLabel(page), "subtitle");
    subtitle->setProperty("class", QStringLiteral("subtitle"));
    gridLayout->addWidget(subtitle, 1, 0);
    gridLayout->addItem(new QSpacerItem(20, 26, QSizePolicy::Minimum, QSizePolicy::Fixed), 2, 0);

    auto* horizontalLayout = named(new QHBoxLayout(), "horizontalLayout");
    txtConnectNew = named(new QLabel(page), "txtConnectNew");
    txtConnectNew->setStyleSheet(QStringLiteral("QLabel {\n\tfont-size: 9.75pt;\n\tcolor: #777777;\n}"));
    horizontalLayout->addWidget(txtConnectNew);
    label = named(new QLabel(page), "label");
    label->setFixedSize(10, 8);
    label->setPixmap(
        QPixmap(QStringLiteral(":/vaj.ui.main/images/ui_settings_arrow_storage_locations.scale-125.png")));
    horizontalLayout->addWidget(label);
    horizontalLayout->addItem(new QSpacerItem(20, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    addFolder = named(new QPushButton(page), "addFolder");
    addFolder->setCursor(Qt::PointingHandCursor);
    addFolder->setIcon(QIcon(QStringLiteral(":/vaj.ui.main/images/ui_ico_addfolder.scale-100.png")));
    addFolder->setProperty("class", QStringLiteral("link"));
    horizontalLayout->addWidget(addFolder);
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    gridLayout->addLayout(horizontalLayout, 3, 0);

    storageLocationsTreeWidget = named(new QTreeWidget(page), "storageLocationsTreeWidget");
    storageLocationsTreeWidget->setHeaderHidden(true);
    storageLocationsTreeWidget->setIndentation(5);
    storageLocationsTreeWidget->setAnimated(true);
    storageLocationsTreeWidget->setStyleSheet(QLatin1String(treeStyleSheet));
    gridLayout->addWidget(storageLocationsTreeWidget, 4, 0);
}

StorageLocationsWidget::StorageLocationsWidget(QWidget* parent, const StorageLocationPromptsPtr& prompts)
    : QWidget(parent)
    , m_prompts(prompts ? prompts : StorageLocationPromptsPtr(new MessageBoxPrompts))
{
    m_form.setupUi(this);
    //% "Where are your documents?"
    m_form.title->setText(qtTrId("FolderConnectTitle"));
    //% "For the best experience, let vaj know all the locations on your computer where you have documents
    // stored."
    m_form.subtitle->setText(mainui::ownText("FolderConnectSubtitle"));
    //% "Add"
    m_form.txtConnectNew->setText(qtTrId("ConnectNew"));
    //% "Local Folder"
    m_form.addFolder->setText(qtTrId("Folder"));

    QTreeWidget* tree = m_form.storageLocationsTreeWidget;
    // Known Locations is created first and so sits above Recommended Locations; both stay hidden
    // until updateGroupVisibility finds a child.
    m_addedGroup = new QTreeWidgetItem(tree);
    //% "Known Locations"
    m_addedGroup->setText(0, qtTrId("Added"));
    m_recommendedGroup = new QTreeWidgetItem(tree);
    //% "Recommended Locations"
    m_recommendedGroup->setText(0, qtTrId("Recommended"));
    m_addedGroup->setHidden(true);
    m_recommendedGroup->setHidden(true);

    // A signal-to-signal connection: a click is passed on as folderAdded for the page's owner to
    // act on.
    connect(m_form.addFolder, &QPushButton::clicked, this, &StorageLocationsWidget::folderAdded);
}

StorageLocationsWidget::~StorageLocationsWidget() = default;

void StorageLocationsWidget::onStorageLocationRegistered(const char*, QObject* service)
{
    auto* location = service ? qobject_cast<StorageLocation*>(service) : nullptr;
    if (!location)
        return;
    // Available goes to Recommended, and Active and Erroneous go to Known; other statuses get no
    // row yet.
    switch (location->status()) {
    case StorageLocation::Available:
        addItem(m_recommendedGroup, location);
        break;
    case StorageLocation::Active:
    case StorageLocation::Erroneous:
        addItem(m_addedGroup, location);
        break;
    default:
        break;
    }
    // Also for a disconnected location: choosing its folder again brings it back.
    connect(
        location->asQObject(), SIGNAL(statusChanged()), this, SLOT(onStatusChanged()), Qt::UniqueConnection);
    updateGroupVisibility();
}

void StorageLocationsWidget::onStatusChanged()
{
    QObject* source = sender();
    auto* location = source ? qobject_cast<StorageLocation*>(source) : nullptr;
    if (!location)
        return;
    const int status = location->status();
    // The Known group is searched first, then Recommended; group stays null when neither holds the
    // location.
    QTreeWidgetItem* item = itemOf(m_addedGroup, location);
    QTreeWidgetItem* group = item ? m_addedGroup : nullptr;
    if (!item) {
        item = itemOf(m_recommendedGroup, location);
        group = item ? m_recommendedGroup : nullptr;
    }
    if (item) {
        // Disconnected drops a Known row, and Active lifts a Recommended row to the top of Known.
        // Available sends a Known row to the top of Recommended, and Erroneous only refreshes the
        // row in place. Any other pairing, such as Disconnected while in Recommended, leaves the
        // row where it is.
        switch (status) {
        case StorageLocation::Disconnected:
            if (group == m_addedGroup)
                delete m_addedGroup->takeChild(m_addedGroup->indexOfChild(item));
            break;
        case StorageLocation::Active:
            if (group == m_recommendedGroup)
                moveToTop(item, m_addedGroup, location);
            break;
        case StorageLocation::Available:
            if (group == m_addedGroup)
                moveToTop(item, m_recommendedGroup, location);
            break;
        case StorageLocation::Erroneous:
            setupItem(item, location);
            break;
        default:
            break;
        }
    } else if (status == StorageLocation::Active) {
        // A folder chosen again shows at the top, as one just put to use does.
        addItem(m_addedGroup, location, 0);
        m_addedGroup->setExpanded(true);
    } else if (status == StorageLocation::Available) {
        // Becoming Available without a row puts the location at the top of Recommended; any other
        // status without a row adds nothing.
        addItem(m_recommendedGroup, location, 0);
        m_addedGroup->setExpanded(true);
    }
    updateGroupVisibility();
}

QTreeWidgetItem* StorageLocationsWidget::itemOf(QTreeWidgetItem* group, StorageLocation* location) const
{
    // Linear search by the stored location pointer, over direct children of group only.
    for (int i = 0; i < group->childCount(); ++i) {
        if (locationOf(group->child(i)) == location)
            return group->child(i);
    }
    return nullptr;
}

QTreeWidgetItem* StorageLocationsWidget::addItem(QTreeWidgetItem* group, StorageLocation* location, int row)
{
    auto* item = new QTreeWidgetItem();
    // Inserted before setupItem so the item already belongs to the tree when its row widget is
    // attached. Row -1 appends, for example at index 2 after two children.
    group->insertChild(row < 0 ? group->childCount() : row, item);
    setupItem(item, location);
    return item;
}

void StorageLocationsWidget::moveToTop(
    QTreeWidgetItem* item, QTreeWidgetItem* group, StorageLocation* location)
{
    QTreeWidgetItem* from = item->parent();
    // The item is taken out before inserting, since a tree item has one parent; setupItem then
    // attaches a row widget if the item has none in its new place.
    from->takeChild(from->indexOfChild(item));
    group->insertChild(0, item);
    setupItem(item, location);
    group->setExpanded(true);
}

void StorageLocationsWidget::setupItem(QTreeWidgetItem* item, StorageLocation* location)
{
    item->setData(0, Qt::UserRole, QVariant::fromValue(location));
    QTreeWidget* tree = m_form.storageLocationsTreeWidget;
    // The row widget is made once per item; later calls only store the location again.
    if (!tree->itemWidget(item, 0))
        tree->setItemWidget(item, 0, new StorageLocationViewItem(item, location, m_prompts));
}

void StorageLocationsWidget::updateGroupVisibility()
{
    // Run after every change, so an emptied group disappears and a filled one shows.
    m_addedGroup->setHidden(m_addedGroup->childCount() == 0);
    m_recommendedGroup->setHidden(m_recommendedGroup->childCount() == 0);
}

} // namespace vaj::ui
