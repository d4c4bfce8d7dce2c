/*
 * Sets up the main-window plug-in at activation. It creates the window's controller and registers
 * it as tray menu and as navigator. It then registers the about pages, a thumbnail service sized
 * from the roaming settings, two menu entries, the storage-locations sidebar entry and view, and
 * the context actions, all parented to the activator so they live until it is destroyed.
 * Afterwards it filters every event of the application: it underlines link-styled push buttons
 * under the mouse and re-polishes widgets whose "class" property changes. When the program is
 * started again, it raises the active window or asks the controller to show the main one.
 */
#include "mainuiactivator.h"

#include "aboutviews.h"
#include "contextactions.h"
#include "contextmenu.h"
#include "mainwindow.h"
#include "model/domainmodel.h"
#include "storagelocations/storagelocationsview.h"
#include "storagelocationssidebarcontribution.h"
#include "thumbnails/thumbnailserviceimpl.h"
#include "util/ui/util/styleclass.h"
#include "vaj/core/services.h"
#include "vaj/ui/contributions.h"
#include "vaj/ui/navigator.h"
#include "vaj/ui/sidebarcontribution.h"
#include "vaj/ui/thumbnailservice.h"
#include "vaj/ui/traycontextmenu.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QPushButton>
#include <QStyle>

namespace {

// Used both when the setting is missing and when it cannot be read as a number.
const int DefaultThumbnailCacheSize = 100;

} // namespace

MainUIActivator::~MainUIActivator()
{
    // Removes the filter only while the application object still exists, so a destructor that runs
    // after it has gone does not touch it.
    if (qApp)
        qApp->removeEventFilter(this);
    m_logger.reset();
}

void MainUIActivator::activate(const vaj::core::PluginContextPtr& context)
{
    // Gives the application-wide palette its link colour for every colour group before any widget
    // of the plug-in is made, so all of them inherit it.
    QPalette palette = QGuiApplication::palette();
    palette.setBrush(QPalette::All, QPalette::Link, QBrush(QColor(QStringLiteral("#1268a7"))));
    QApplication::setPalette(palette);

    m_context = context;
    m_logger = context->logger(QStringLiteral("ui"));

    // May open the main window at once; what is registered below still reaches it.
    m_contextMenu = new vaj::ui::ContextMenu(context, this);
    // Registers the same object under two interfaces, so it answers both tray-menu population and
    // navigation requests.
    vaj::core::registerService<vaj::ui::TrayContextMenu>(*context, m_contextMenu);
    vaj::core::registerService<vaj::ui::Navigator>(*context, m_contextMenu);

    // Registers each about page separately as a view service; all of them are parented to the
    // activator.
    const QList<AbstractAboutView*> aboutViews { new AboutView(context, this),
        new AboutAboutView(context, this), new AboutVersionView(context, this),
        new AboutCreditsView(context, this), new AboutServicesView(context, this),
        new AboutPluginsView(context, this), new AboutLicensesView(context, this) };
    for (AbstractAboutView* view : aboutViews)
        context->registerService(vaj::ui::ViewServiceId, view);

    // Worked values: a missing setting gives 100, "abc" gives 100, "0" or "-5" give 1, and "250"
    // gives 250.
    const int cacheSize
        = thumbnailCacheSize(context->roamingSettings()->value(QStringLiteral("thumbnailCacheSize")));
    auto* thumbnails
        = new ThumbnailServiceImpl(context->logger(QStringLiteral("thumbnails")), cacheSize, this);
    vaj::core::registerService<vaj::ui::ThumbnailService>(*context, thumbnails);
    // Binds the thumbnail service to the domain model whenever that service is tracked, so the
    // thumbnail service can exist before any model is there.
    vaj::core::trackService<vaj::model::DomainModel>(
        *context, thumbnails, &ThumbnailServiceImpl::bindDomainModel);

    //% "Add Documents"
    context->registerService(vaj::ui::MenuEntryServiceId,
        vaj::ui::createMenuEntry(this, QStringLiteral("menu:vaj.ui.main.file"),
            QStringLiteral("/storagelocations"), qtTrId("AddDocuments")));
    //% "About"
    context->registerService(vaj::ui::MenuEntryServiceId,
        vaj::ui::createMenuEntry(
            this, QStringLiteral("menu:vaj.ui.main.help"), QStringLiteral("about:"), qtTrId("About")));

    // The sidebar entry and the view it leads to are registered as separate services.
    vaj::core::registerService<vaj::ui::SideBarContribution>(
        *context, new vaj::ui::storagelocations::SidebarContribution(this));
    context->registerService(vaj::ui::ViewServiceId, new vaj::ui::StorageLocationsView(context, this));

    vaj::ui::createContextActions(this, context, m_logger);

    // The host's single-instance layer reports later starts of the program.
    if (auto* instance = qvariant_cast<QObject*>(qApp->property("singleInstance")))
        connect(instance, SIGNAL(activationRequested()), this, SLOT(onActivationRequested()));

    // Installed last, once every service exists. It sees the events of all objects in the process,
    // which is why eventFilter only acts on three event types.
    qApp->installEventFilter(this);
}

void MainUIActivator::onActivationRequested()
{
    // If any window of the program is active, that one is brought forward, and it may be a dialog
    // rather than the main window. Only when no window is active does the controller show the main
    // window.
    if (QWidget* active = QApplication::activeWindow()) {
        if (m_logger && m_logger->isInfoEnabled())
            m_logger->info(QStringLiteral("Another start asked for the window: raising \"%1\"")
                               .arg(active->windowTitle()));
        active->raise();
        active->activateWindow();
        return;
    }
    if (m_logger && m_logger->isInfoEnabled())
        m_logger->info(QStringLiteral("Another start asked for the window: showing the main window"));
    // The controller is held in a QPointer, so this test fails once the controller has been
    // destroyed.
    if (m_contextMenu)
        m_contextMenu->selected();
}

bool MainUIActivator::eventFilter(QObject* watched, QEvent* event)
{
    // Called for every event of the process: the type test comes first.
    switch (event->type()) {
    // A push button with the "link" style class is underlined while the mouse is over it, but only
    // while it is enabled; leaving removes the underline.
    case QEvent::Enter:
    case QEvent::Leave: {
        auto* button = qobject_cast<QPushButton*>(watched);
        if (button && vaj::ui::util::hasStyleClass(button, QStringLiteral("link"))) {
            QFont font = button->font();
            font.setUnderline(event->type() == QEvent::Enter && button->isEnabled());
            button->setFont(font);
        }
        break;
    }
    case QEvent::DynamicPropertyChange: {
        auto* change = static_cast<QDynamicPropertyChangeEvent*>(event);
        // Style sheets that select on the "class" property read it only when the widget is
        // polished, so a change made through setProperty needs an unpolish and a polish before the
        // new rules apply.
        if (change->propertyName() == "class" && watched && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            widget->style()->unpolish(widget);
            widget->style()->polish(widget);
            widget->update();
        }
        break;
    }
    default:
        break;
    }
    // No event is swallowed here; the base implementation returns false.
    return QObject::eventFilter(watched, event);
}

int MainUIActivator::thumbnailCacheSize(const QVariant& setting)
{
    if (!setting.isValid())
        return DefaultThumbnailCacheSize;
    bool ok = false;
    const int size = setting.toInt(&ok);
    // toInt fails for text such as "abc", which gives the default; "0" parses and is raised to 1.
    return ok ? qMax(1, size) : DefaultThumbnailCacheSize;
}
