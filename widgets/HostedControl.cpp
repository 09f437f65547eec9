/*
 * Carries a widget's font, colours and size over to the control it holds and places that control
 * inside it. Font, colours and size are copied as they are at the call, so a later change needs
 * another call.
 */
#include "widgets/HostedControl.h"

#include <QFontInfo>
#include <QWidget>

#include "vcl/Controls.h"
#include "vcl/Graphics.h"
#include "vcl/Latin1Text.h"

namespace korvane {

void AssignQtFont(TFont& Target, const QFont& Font) {
  Target.SetName(FromQt(Font.family()));
  // QFontInfo gives pixels also for a font set in points, where QFont::pixelSize() is -1; 16
  // pixels become a height of -16.
  Target.SetHeight(-QFontInfo(Font).pixelSize());
  TFontStyles style;
  if (Font.bold()) style.Include(fsBold);
  if (Font.italic()) style.Include(fsItalic);
  if (Font.underline()) style.Include(fsUnderline);
  if (Font.strikeOut()) style.Include(fsStrikeOut);
  Target.SetStyle(style);
}

void AssignQtColors(TControl& Control, const QPalette& Palette, QPalette::ColorRole Back,
                    QPalette::ColorRole Text) {
  Control.SetColor(QColorToColor(Palette.color(QPalette::Active, Back)));
  Control.Font()->SetColor(QColorToColor(Palette.color(QPalette::Active, Text)));
}

void InheritPalette(QWidget& Handle) {
  // A default palette sets no role, so the widget takes its parent's colours again; findChildren
  // also reaches nested widgets.
  Handle.setPalette(QPalette());
  for (QWidget* w : Handle.findChildren<QWidget*>()) w->setPalette(QPalette());
}

void HostControl(TWinControl& Control, QWidget& Host) {
  Control.SetParentWidget(&Host);
  FillHost(Control, Host);
}

void FillHost(TControl& Control, const QWidget& Host) {
  Control.SetBounds(0, 0, Host.width(), Host.height());
}

}  // namespace korvane
