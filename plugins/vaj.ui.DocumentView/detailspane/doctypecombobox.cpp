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

QRect DocTypeComboBox::textRect(const QStyleOptionComboBox& option) const
{
    const QRect field
        = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    const int icon = option.currentIcon.isNull() ? 0 : option.iconSize.width() + IconSpacing;
    return field.adjusted(icon, 0, 0, 0);
}

QString DocTypeComboBox::shownText() const
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QRect room = textRect(option);
    const QString& text = option.currentText;
    const QFontMetrics metrics = fontMetrics();
    // A long name ("Unknown Document-Type") takes a second line beside its picture, which is
    // higher than two lines, before it is cut.
    const QRect wrapped
        = metrics.boundingRect(room, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, text);
    if (wrapped.width() <= room.width() && wrapped.height() <= room.height())
        return text;
    return metrics.elidedText(text, Qt::ElideRight, qMax(0, room.width()));
}

void DocTypeComboBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QString text = shownText();
    // The style draws the picture; the text is drawn here, where it may wrap.
    option.currentText.clear();
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
    painter.drawText(textRect(option), int(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap), text);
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
