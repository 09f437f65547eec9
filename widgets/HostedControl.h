// What the widgets do alike for the control they hold: the control's font
// follows the widget's, and the control fills the widget. The widgets' own
// helpers; not installed.
#pragma once

#include <QFont>

class QWidget;

namespace korvane {

class TControl;
class TFont;
class TWinControl;

// Name, pixel height and style of Font in the control font's terms.
void AssignQtFont(TFont& Target, const QFont& Font);

// Puts Control's widget into Host, covering it (a control without a parent
// control, placed into a foreign widget).
void HostControl(TWinControl& Control, QWidget& Host);

// Sizes the control to its host.
void FillHost(TControl& Control, const QWidget& Host);

}  // namespace korvane
