/*
 * Backs the desktop interface with Qt's modal folder dialog, its critical message box and the
 * platform opener, which is handed a file URL built from the local path.
 */
#include "desktop.h"

#include "platform/opener/opener.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QUrl>

namespace vaj::fswatch {

QString SystemDesktop::chooseFolder(QWidget* parent, const QString& caption, const QString& start)
{
    // DontResolveSymlinks keeps a chosen symlinked folder under the path the user picked.
    return QFileDialog::getExistingDirectory(
        parent, caption, start, QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
}

void SystemDesktop::showError(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox::critical(parent, title, text, QMessageBox::Ok, QMessageBox::NoButton);
}

void SystemDesktop::openFile(const QString& path, std::function<void()> failed)
{
    platform::openWithDefaultProgram(QUrl::fromLocalFile(path), std::move(failed));
}

} // namespace vaj::fswatch
