#include "companiesviewdescriptor.h"

#include "companiesview.h"

namespace vaj::ui {

CompaniesViewDescriptor::CompaniesViewDescriptor(
    const vaj::core::PluginContextPtr& context, std::shared_ptr<TaskGroup> tasks)
    : m_context(context)
    , m_tasks(std::move(tasks))
{
}

View* CompaniesViewDescriptor::createView()
{
    // The window deletes the view it replaces, so one view and one model live at a time.
    return new CompaniesView(m_context, m_tasks, this);
}

} // namespace vaj::ui
