/*
 * Implements the prompt interface with modal Qt dialogs: confirm is true only for Yes, critical
 * shows an Ok-only error, and chooseFolder returns the picked directory or an empty string.
 */
#include "storagelocationprompts.h"

#include <QFileDialog>
#include <QMessageBox>

namespace vaj::ui {

bool MessageBoxPrompts::confirm(QWidget* parent, const QString& title, const QString& text)
{
    return QMessageBox::warning(parent, title, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void MessageBoxPrompts::critical(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox::critical(parent, title, text, QMessageBox::Ok);
}

QString MessageBoxPrompts::chooseFolder(QWidget* parent, const QString& caption)
{
    return QFileDialog::getExistingDirectory(parent, caption, QString(), QFileDialog::ShowDirsOnly);
}

} // namespace vaj::ui
