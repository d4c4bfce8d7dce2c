#pragma once

#include <QtPlugin>

class QProgressBar;

namespace vaj::ui {

// The view receives the window's thin view progress bar and drives it.
class ProgressProvider
{
public:
    virtual ~ProgressProvider() = default;
    virtual void setProgressBar(QProgressBar* bar) = 0;
};

} // namespace vaj::ui

Q_DECLARE_INTERFACE(vaj::ui::ProgressProvider, "vaj.ui.ProgressProvider")
