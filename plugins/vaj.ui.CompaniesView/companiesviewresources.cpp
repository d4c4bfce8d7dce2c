#include "companiesviewresources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must be used outside any namespace.
static void initResources()
{
    Q_INIT_RESOURCE(companiesview);
}

namespace vaj::ui {

void initCompaniesViewResources()
{
    static const bool done = (initResources(), true);
    Q_UNUSED(done)
}

} // namespace vaj::ui
