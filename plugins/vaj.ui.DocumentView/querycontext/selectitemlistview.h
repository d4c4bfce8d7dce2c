#pragma once

#include <QListView>

namespace vaj::ui {

// A list that shows a pointing hand over rows that have a text.
class SelectItemListView : public QListView
{
    Q_OBJECT

public:
    explicit SelectItemListView(QWidget* parent = nullptr);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
};

} // namespace vaj::ui
