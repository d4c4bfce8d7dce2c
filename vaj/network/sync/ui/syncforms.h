#pragma once

#include <QtPlugin>

class QWidget;

namespace vaj::network::sync::ui {

// Hands out the sync plug-in's embeddable account forms. The caller's parent owns the widget;
// cast it to LoginForm or CreateAccountForm with qobject_cast.
class SyncForms
{
public:
    enum FormType { CreateAccountFormType = 0, LoginFormType = 1 };

    virtual ~SyncForms() = default;
    // A new form of that type, or null for an unknown type.
    virtual QWidget* createForm(int formType, QWidget* parent) = 0;
};

} // namespace vaj::network::sync::ui

Q_DECLARE_INTERFACE(vaj::network::sync::ui::SyncForms, "vaj.network.sync.ui.SyncForms")
