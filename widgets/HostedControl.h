// What the widgets do alike for the control they hold: the control's font
// and colours follow the widget's, and the control fills the widget. The
// widgets' own helpers; not installed.
#pragma once

#include <QFont>
#include <QPalette>

class QWidget;

namespace korvane {

class TControl;
class TFont;
class TWinControl;

// Name, pixel height and style of Font in the control font's terms.
void AssignQtFont(TFont& Target, const QFont& Font);

// The control's colour and its font's colour become the plain colours of
// the palette's roles Back and Text (of the active group), for what the
// control paints itself.
void AssignQtColors(TControl& Control, const QPalette& Palette, QPalette::ColorRole Back,
                    QPalette::ColorRole Text);

// Handle and the widgets within it set no palette of their own: they
// inherit their parent's in every colour group, as plain Qt widgets do.
void InheritPalette(QWidget& Handle);

// Puts Control's widget into Host, covering it (a control without a parent
// control, placed into a foreign widget).
void HostControl(TWinControl& Control, QWidget& Host);

// Sizes the control to its host.
void FillHost(TControl& Control, const QWidget& Host);

}  // namespace korvane
