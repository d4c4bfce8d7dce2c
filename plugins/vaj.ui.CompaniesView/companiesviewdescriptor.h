#pragma once

#include "vaj/core/plugincontext.h"
#include "vaj/ui/viewdescriptor.h"

#include <QObject>
#include <memory>

namespace vaj::ui {

class TaskGroup;

// Offers the route "/companies": a new companies view, child of the descriptor, on every call.
class CompaniesViewDescriptor : public QObject, public ViewDescriptor
{
    Q_OBJECT
    Q_CLASSINFO("route", "/companies")
    Q_INTERFACES(vaj::ui::ViewDescriptor)
public:
    CompaniesViewDescriptor(const vaj::core::PluginContextPtr& context, std::shared_ptr<TaskGroup> tasks);

    View* createView() override;

private:
    vaj::core::PluginContextPtr m_context;
    std::shared_ptr<TaskGroup> m_tasks;
};

} // namespace vaj::ui
