#pragma once

#include <QToolButton>

namespace vaj::ui {

// The small button that shows or hides the details pane. It keeps no state: its icon follows the
// last visibility it was told, including what the main window reports after a splitter drag.
class DetailPaneSwitcher : public QToolButton
{
    Q_OBJECT
public:
    explicit DetailPaneSwitcher(QWidget* parent = nullptr);

Q_SIGNALS:
    void toogleVisibility();

public Q_SLOTS:
    void onVisibilityChanged(bool isVisible);
};

} // namespace vaj::ui
