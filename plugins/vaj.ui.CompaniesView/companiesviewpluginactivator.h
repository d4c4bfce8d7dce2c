#pragma once

#include "vaj/core/pluginactivator.h"

#include <QDeadlineTimer>
#include <QObject>
#include <memory>

namespace vaj::ui {

class CompaniesSidebarContribution;
class CompaniesViewDescriptor;
class TaskGroup;

// The companies plug-in: the view of "/companies", its View-menu entry and its sidebar entry.
// Everything runs on the user-interface thread.
class CompaniesViewPluginActivator : public QObject, public vaj::core::PluginActivator
{
    Q_OBJECT
    // Nothing reads the IID; the host names the plug-in after its folder.
    Q_PLUGIN_METADATA(IID "vaj.ui.CompanyView" FILE "companiesview.json")
    Q_INTERFACES(vaj::core::PluginActivator)
public:
    CompaniesViewPluginActivator();
    ~CompaniesViewPluginActivator() override;

    void activate(const vaj::core::PluginContextPtr& context) override;
    void requestStop(const QDeadlineTimer& deadline) override;
    // Registrations stay; waits for the companies fetches still running, until the stop's deadline.
    void deactivate() override;

private:
    vaj::core::PluginContextPtr m_context;
    std::shared_ptr<TaskGroup> m_tasks;
    QDeadlineTimer m_stopDeadline { QDeadlineTimer::Forever };
    std::unique_ptr<CompaniesViewDescriptor> m_descriptor;
    CompaniesSidebarContribution* m_sidebarContribution = nullptr;
};

} // namespace vaj::ui
