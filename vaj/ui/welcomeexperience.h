#pragma once

#include <QtPlugin>

class QObject;

namespace vaj::ui {

// The first-run welcome wizard. The object behind it signals done() once the wizard window is
// gone, after the welcome plug-in has stored "done" = true in its roaming settings.
class WelcomeExperience
{
public:
    // Opens the wizard as a top-level window and returns at once.
    virtual void show() = 0;
    virtual ~WelcomeExperience() = default;
    virtual QObject* asQObject() = 0;
};

} // namespace vaj::ui

Q_DECLARE_INTERFACE(vaj::ui::WelcomeExperience, "vaj.ui.WelcomeExperience")
