/*
 * Supplies the application's Qt style sheets as strings: one broad sheet for the main window and
 * one small sheet for each part of the window's form. Each function builds its string afresh on
 * every call and keeps no state. The caller applies each sheet to its own widget with
 * setStyleSheet, and the window sheet cascades to every child. Selectors with a '#' match a
 * widget's objectName, so a widget is styled only while its object name matches the one written
 * here.
 */
#include "stylesheet.h"

namespace vaj::ui::stylesheet {

// Later rules for the same widget override earlier ones only where they are more specific. So
// QPushButton.link clears the border-image and min-width that the plain QPushButton rule sets, and
// "link" buttons turn flat.
QString window()
{
    // The raw string literal keeps the quotes around the font names unescaped. Images with a ':/'
    // URL come from compiled-in resources, so those resources must be registered before the sheet
    // is applied.
    return QStringLiteral(R"(
* { font-family: "Open Sans"; }
.title { color: #1268a7; font: 32px "Open Sans light"; }
QMessageBox { font-family: "Open Sans"; }
QProgressBar::chunk { background-color: #1268a7; }
QScrollArea { background: transparent; border: 0px solid transparent; }
QLabel { background: transparent; }
QWidget#mainDetailsView { background: #ebf3f7; border: 0px solid #ebf3f7; }
QWidget#detailsContent { background: #ebf3f7; }
QLabel#lblNumberOfDocuments { font: 18pt "Open Sans Light"; color: #a6b5c0; }
QLabel#lblTotalSize { color: #c2cdd7; }
QMenuBar { color: black; background: transparent; }
QMenuBar::item { spacing: 30px; padding: 1px 4px; padding-right: 10px; background: transparent; color: #a6b5c0; }
QMenuBar::item:selected { background: transparent; color: #1268a7; }
QMenuBar::item:pressed { background: #1268a7; color: white; }
QMenuBar::item:disabled { color: #dddddd; }
QAbstractItemView { border: 0px; }
QTableView { border: 0px solid; color: #a6b5c0; selection-background-color: #1268a7; selection-color: white; outline: none; }
QTableView::item::selected { background: #1268a7; color: white; }
QTableView::item { padding-top: 10px; padding-bottom: 10px; border-bottom: 1px solid #f5f5f5; }
QHeaderView, QHeaderView::section { color: #2d97de; border: 0px solid white; background: white; font: 10.5pt "Open Sans Bold"; }
#progress { border: 0px; background: transparent; }
QPushButton { font-family: "Open Sans Semibold"; border-image: url(:/vaj.ui.main/images/ui_bigbtn.png); color: white; border: 0px; min-width: 5em; min-height: 1.5em; padding: 0 0.5em; }
QPushButton:hover { border-image: url(:/vaj.ui.main/images/ui_bigbtn_over.png); }
QPushButton:pressed { border-image: url(:/vaj.ui.main/images/ui_bigbtn_down.png); }
QPushButton:disabled { border-image: url(:/vaj.ui.main/images/ui_btngrey.png); color: gray; }
QPushButton.link { font-size: 9.75pt; color: #1268a7; background: transparent; border: none; border-image: none; min-width: 0; padding: 0; text-align: left; }
QPushButton.link:hover, QPushButton.link:pressed { border-image: none; }
QPushButton.link:disabled { color: gray; }
QLabel.error { color: orange; }
QLabel.title { font-size: 24pt; color: #1268a7; }
QLabel.subtitle { font-size: 12pt; color: #242424; }
QLineEdit.error { border: 2px solid orange; }
QToolButton { font-size: 9pt; color: #1268a7; background: transparent; border: none; min-width: 0; padding: 0; text-align: left; }
QToolButton:hover { text-decoration: underline; }
)");
}

// Makes the handles between the panes transparent, so that only the splitter's white background
// shows between them.
QString splitter()
{
    return QStringLiteral("QSplitter { background: white; } QSplitter::handle { background: transparent; }");
}

// show-decoration-selected: 0 keeps the selection colour off the branch area. The padding-top of
// 25px pushes the first entry down from the top edge.
QString sidebar()
{
    return QStringLiteral(R"(
QTreeView { padding-top: 25px; show-decoration-selected: 0; outline: none; font: 10pt "Open Sans Semibold"; background: #ebf3f7; color: #385266; }
QTreeView::item { border-top: 1px solid transparent; border-bottom: 1px solid transparent; margin-top: 3px; margin-bottom: 3px; padding: 4px; font-weight: 900; color: #2d97de; }
QTreeView::item:selected, QTreeView::branch:selected { background: #1268a7; }
QTreeView::item:selected { color: white; border: none; }
)");
}

// The four 4s cut a 4-pixel border from each edge of the image. Only the middle stretches, so the
// corners keep their size as the header resizes.
QString headerContainer()
{
    return QStringLiteral("#headerContainer { border-image: url(:/vaj.ui.main/images/ui_head_bg.png) 4 4 4 4 "
                          "stretch stretch; }");
}

// The text colour changes once the edit takes focus, and returns to the first colour when focus
// leaves.
QString searchQueryEdit()
{
    return QStringLiteral(
        "QLineEdit { background: white; border: 1px solid #c7dded; font-size: 13.5pt; color: #b7cee0; }"
        " QLineEdit:focus { color: #385266; }");
}

// Matches only the widget whose objectName is viewContainer, not its children.
QString viewContainer()
{
    return QStringLiteral("#viewContainer { background: rgb(255, 255, 255); }");
}

// Holds the same rule as the window sheet's .title class, for a label set up on its own.
QString viewTitle()
{
    return QStringLiteral("QLabel { color: #1268a7; font: 32px \"Open Sans light\"; }");
}

} // namespace vaj::ui::stylesheet
