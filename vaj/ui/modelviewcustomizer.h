#pragma once

#include <QtPlugin>

class QAbstractItemView;

namespace vaj::ui {

// Called every time the window has made a new item view for a model view and set its model.
class ModelViewCustomizer
{
public:
    virtual ~ModelViewCustomizer() = default;
    virtual void customize(QAbstractItemView* view) = 0;
};

} // namespace vaj::ui

Q_DECLARE_INTERFACE(vaj::ui::ModelViewCustomizer, "vaj.ui.ModelViewCustomizer")
