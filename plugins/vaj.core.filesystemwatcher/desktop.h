#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace vaj::fswatch {

// The user's desktop as the watched-folder factory meets it: the folder dialog, error boxes and
// the default program for a file. Tests replace it, having no screen and no desktop. Called on
// the user-interface thread.
class Desktop
{
public:
    virtual ~Desktop() = default;
    // A folder the user picked, with "/" separators; a null string when the user cancelled.
    virtual QString chooseFolder(QWidget* parent, const QString& caption, const QString& start) = 0;
    // A critical message with an Ok button.
    virtual void showError(QWidget* parent, const QString& title, const QString& text) = 0;
    // Hands the file to the user's default program for its type and returns at once; failed is
    // called later, on this thread, when no program took it.
    virtual void openFile(const QString& path, std::function<void()> failed) = 0;
};

// Qt's folder dialog and message boxes, and the desktop's default programs (xdg-open).
class SystemDesktop : public Desktop
{
public:
    QString chooseFolder(QWidget* parent, const QString& caption, const QString& start) override;
    void showError(QWidget* parent, const QString& title, const QString& text) override;
    void openFile(const QString& path, std::function<void()> failed) override;
};

} // namespace vaj::fswatch
