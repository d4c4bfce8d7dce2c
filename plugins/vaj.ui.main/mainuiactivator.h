#pragma once

#include "vaj/core/logging/logger.h"
#include "vaj/core/pluginactivator.h"

#include <QObject>
#include <QPointer>

class QWidget;

namespace vaj::ui {
class ContextMenu;
}

// The root object of the main-window plug-in: registers the window's navigator, the about pages,
// the thumbnail service, menu entries, the storage-locations entry and view and the document
// context actions, brings the window forward when the program is started again, and watches all
// widgets for link buttons and style-class changes. User-interface thread only.
class MainUIActivator : public QObject, public vaj::core::PluginActivator
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "vaj.ui.MainWindow" FILE "mainui.json")
    Q_INTERFACES(vaj::core::PluginActivator)
public:
    MainUIActivator() = default;
    ~MainUIActivator() override;

    void activate(const vaj::core::PluginContextPtr& context) override;
    // Everything made by activate stays until the activator goes.
    void deactivate() override { }

    bool eventFilter(QObject* watched, QEvent* event) override;

    // What a thumbnail-cache size setting gives: 100 when missing or not a number, at least 1.
    static int thumbnailCacheSize(const QVariant& setting);

private Q_SLOTS:
    // Another start of the program asked this one to show itself.
    void onActivationRequested();

private:
    vaj::core::PluginContextPtr m_context;
    QPointer<vaj::ui::ContextMenu> m_contextMenu;
    vaj::core::logging::LoggerPtr m_logger;
};
