#pragma once

#include "vaj/ui/view.h"

#include <QtPlugin>

class QUrl;
class QWidget;

namespace vaj::ui {

// A view that builds its own page.
class CustomView : public View
{
public:
    // The page for url (which already carries its "referrer" item); null fails the navigation.
    virtual QWidget* createWidget(QWidget* parent, const QUrl& url) = 0;
};

} // namespace vaj::ui

Q_DECLARE_INTERFACE(vaj::ui::CustomView, "vaj.ui.CustomView")
