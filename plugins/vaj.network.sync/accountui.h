#pragma once

#include "vaj/core/plugincontext.h"

#include <QObject>

class AccountView;
class QAction;

namespace vaj::network::sync {

class DeveloperMenuProvider;

namespace ui {
class SyncFormsImpl;
}

// The account side of the sync plug-in's start: registers the account page, the forms service,
// the "Sync" developer sub-menu and the File menu's "My Account", and hands the page the account
// client once that is registered. The plug-in's activator makes one and calls activate() on the
// user-interface thread.
class AccountUi : public QObject
{
    Q_OBJECT
public:
    explicit AccountUi(QObject* parent = nullptr);

    void activate(const core::PluginContextPtr& context);

    AccountView* accountView() const { return m_view; }
    QAction* menuEntry() const { return m_menuEntry; }

private Q_SLOTS:
    void onOAuth2ClientRegistered(const char* serviceId, QObject* service);

private:
    AccountView* m_view = nullptr;
    ui::SyncFormsImpl* m_forms = nullptr;
    DeveloperMenuProvider* m_developerMenu = nullptr;
    QAction* m_menuEntry = nullptr;
    bool m_clientBound = false;
};

} // namespace vaj::network::sync
