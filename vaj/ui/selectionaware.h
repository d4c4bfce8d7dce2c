#pragma once

#include <QModelIndexList>
#include <QtPlugin>

namespace vaj::ui {

// A context action that works out its own state from the selected rows, instead of the
// "selection.*" properties.
class SelectionAware
{
public:
    virtual ~SelectionAware() = default;
    virtual void setSelection(const QModelIndexList& selectedRows) = 0;
};

} // namespace vaj::ui

Q_DECLARE_INTERFACE(vaj::ui::SelectionAware, "vaj.ui.SelectionAware")
