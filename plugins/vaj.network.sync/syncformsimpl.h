#pragma once

#include "vaj/core/plugincontext.h"
#include "vaj/network/sync/ui/syncforms.h"

#include <QObject>

namespace vaj::network::sync::ui {

// Makes the login and registration forms for any plug-in, each bound to the account client
// registered at the time of the call (none while there is no client).
class SyncFormsImpl : public QObject, public SyncForms
{
    Q_OBJECT
    Q_INTERFACES(vaj::network::sync::ui::SyncForms)
public:
    SyncFormsImpl(const core::PluginContextPtr& context, QObject* parent = nullptr);

    QWidget* createForm(int formType, QWidget* parent) override;

private:
    const core::PluginContextPtr m_context;
};

} // namespace vaj::network::sync::ui
