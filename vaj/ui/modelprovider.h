#pragma once

#include <QtPlugin>

class QAbstractItemModel;

namespace vaj::ui {

// Answered by a page widget that shows a model.
class ModelProvider
{
public:
    virtual ~ModelProvider() = default;
    virtual QAbstractItemModel* model() = 0;
};

} // namespace vaj::ui

Q_DECLARE_INTERFACE(vaj::ui::ModelProvider, "vaj.ui.ModelProvider")
