#pragma once

#include "util/ui/util/uiutil_export.h"

class QWidget;

namespace vaj::ui::util {

// Shows the widget and fades it in from transparent over msecs (in-cubic easing). A widget that
// already carries a graphics effect other than an opacity effect is left alone, so an effect set
// elsewhere is never replaced.
VAJ_UIUTIL_EXPORT void fadeIn(QWidget* widget, int msecs);

} // namespace vaj::ui::util
