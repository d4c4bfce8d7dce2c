#include "storagelocationprompts.h"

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

} // namespace vaj::ui
