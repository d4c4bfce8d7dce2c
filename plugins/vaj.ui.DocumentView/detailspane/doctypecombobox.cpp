#include "doctypecombobox.h"

DocTypeComboBox::DocTypeComboBox(QWidget* parent)
    : QComboBox(parent)
{
}

void DocTypeComboBox::hidePopup()
{
    QComboBox::hidePopup();
    emit popupHidden();
}
