#pragma once

#include "vaj/ui/view.h"

#include <QtPlugin>

class QAbstractItemModel;

namespace vaj::ui {

// A view whose page the window builds itself, as an icon list or a table over model().
class ModelView : public View
{
public:
    virtual QAbstractItemModel* model() = 0;
};

} // namespace vaj::ui

Q_DECLARE_INTERFACE(vaj::ui::ModelView, "vaj.ui.ModelView")
