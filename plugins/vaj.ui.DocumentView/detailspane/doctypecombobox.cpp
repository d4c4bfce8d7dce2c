#include "doctypecombobox.h"

#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace {

// Between the icon and the text, as the style lays out a combo box label.
const int IconSpacing = 4;

} // namespace

DocTypeComboBox::DocTypeComboBox(QWidget* parent)
    : QComboBox(parent)
{
    connect(this, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &DocTypeComboBox::updateToolTip);
}

void DocTypeComboBox::hidePopup()
{
    QComboBox::hidePopup();
    emit popupHidden();
}

QString DocTypeComboBox::shownText() const
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QRect field
        = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    const int icon = option.currentIcon.isNull() ? 0 : option.iconSize.width() + IconSpacing;
    return fontMetrics().elidedText(option.currentText, Qt::ElideRight, qMax(0, field.width() - icon));
}

void DocTypeComboBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    option.currentText = shownText();
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

void DocTypeComboBox::resizeEvent(QResizeEvent* event)
{
    QComboBox::resizeEvent(event);
    updateToolTip();
}

void DocTypeComboBox::updateToolTip()
{
    setToolTip(shownText() == currentText() ? QString() : currentText());
}
