#pragma once

class QLabel;
class QProgressBar;
class QWidget;

namespace vaj::network::sync::ui {

// How long an error takes to fade in.
inline constexpr int ErrorFadeInMs = 250;

// A thin busy bar, hidden until a request runs.
QProgressBar* createBusyIndicator(QWidget* parent);
// An error label of the style class "error": plain text only, so a message that comes from the
// server can neither carry markup nor a link.
QLabel* createErrorLabel(const char* objectName, QWidget* parent);

} // namespace vaj::network::sync::ui
