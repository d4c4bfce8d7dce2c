#pragma once

#include "vaj/core/logging/logger.h"
#include "vaj/core/pluginactivator.h"

#include <QObject>
#include <QSharedPointer>

class QAction;

namespace vaj::ui {
class DocumentViewDescriptor;
namespace documents {
class SidebarContribution;
}
} // namespace vaj::ui

// The documents plug-in: the sidebar entry, the documents view (offered by its descriptor once a
// searcher provider is there) and the View-menu entries. Everything runs on the user-interface
// thread.
class DocumentViewPlugin : public QObject, public vaj::core::PluginActivator
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "vaj.ui.DocumentView" FILE "documentview.json")
    Q_INTERFACES(vaj::core::PluginActivator)
public:
    DocumentViewPlugin();
    ~DocumentViewPlugin() override;

    void activate(const vaj::core::PluginContextPtr& context) override;
    // Every object and registration stays until the plug-in object goes.
    void deactivate() override { }

private:
    void registerSidebarEntry();
    void makeDescriptor();
    QAction* makeMenuEntry(const QString& location, const QString& href, const QString& text);

    vaj::core::PluginContextPtr m_context;
    QSharedPointer<vaj::ui::DocumentViewDescriptor> m_descriptor;
    QSharedPointer<vaj::ui::documents::SidebarContribution> m_sidebarContribution;
    vaj::core::logging::LoggerPtr m_logger;
};
