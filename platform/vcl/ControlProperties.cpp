/*
 * Builds the tables by which descriptions read and write components: the names of enumeration
 * values and colours, the properties of each class with their accessors and defaults, and the
 * classes themselves. Published ties a class to its base, Add or AddProperties then appends
 * properties in stored order, and RegisterClass follows for the classes that descriptions name.
 * RegisterControlProperties runs all of this through RunOnce, both at library load and when called
 * directly. The two glyph functions convert button pictures for the Glyph entries of the button
 * tables.
 */
#include "vcl/ControlProperties.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include "rtl/ClassRegistry.h"
#include "rtl/RunOnce.h"
#include "vcl/Dialogs.h"

namespace korvane {

// The PNG is written to memory and then encoded. A null picture gives an empty text, which
// TextToGlyph turns back into a null picture, so the two functions mirror each other.
std::string GlyphToText(const QImage& Glyph) {
  if (Glyph.isNull()) return std::string();
  QByteArray png;
  QBuffer buffer(&png);
  // QImage::save needs a device that is already open for writing; the bytes land in png.
  buffer.open(QIODevice::WriteOnly);
  Glyph.save(&buffer, "PNG");
  const QByteArray text = png.toBase64();
  return std::string(text.constData(), static_cast<size_t>(text.size()));
}

QImage TextToGlyph(const std::string& Text) {
  if (Text.empty()) return QImage();
  // By default Qt skips characters outside the base 64 alphabet; with this option a single one,
  // even a line break, makes the decoding fail.
  const QByteArray::FromBase64Result decoded = QByteArray::fromBase64Encoding(
      QByteArray(Text.data(), static_cast<qsizetype>(Text.size())),
      QByteArray::AbortOnBase64DecodingErrors);
  QImage image;
  // The order matters: the decoded bytes may be taken only after the result has been tested.
  if (!decoded || !image.loadFromData(*decoded, "PNG")) {
    throw EConvertError("Invalid picture data");
  }
  return image;
}

namespace {

// The value names of each enumeration in the order of its values, and the
// colour names: descriptions store these names, and sets store the names of
// their members.
void RegisterNames() {
  // A name gets its value from its place in the list, counted from 0: alNone is 0, alClient 5. A
  // value added in the middle of an enumeration needs its name at the same place here, or the
  // names after it stand for the wrong values.
  RegisterEnumNames<TAlign>({"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient"});
  RegisterEnumNames<TAnchorKind>({"akLeft", "akTop", "akRight", "akBottom"});
  RegisterEnumNames<TBorderStyle>({"bsNone", "bsSingle"});
  // bsNone and bsSingle also occur in the list above. Names are registered per enumeration type,
  // so one text may serve in several lists.
  RegisterEnumNames<TFormBorderStyle>(
      {"bsNone", "bsSingle", "bsSizeable", "bsDialog", "bsToolWindow", "bsSizeToolWin"});
  RegisterEnumNames<TEditCharCase>({"ecNormal", "ecUpperCase", "ecLowerCase"});
  RegisterEnumNames<TBevelCut>({"bvNone", "bvLowered", "bvRaised", "bvSpace"});
  // The centre comes last, as value 2; the list follows the values and not the position on screen.
  RegisterEnumNames<TAlignment>({"taLeftJustify", "taRightJustify", "taCenter"});
  // These are the members of the TFontStyles set, which a font stores under Style.
  RegisterEnumNames<TFontStyle>({"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"});
  RegisterEnumNames<TFontPitch>({"fpDefault", "fpVariable", "fpFixed"});
  RegisterEnumNames<TDragKind>({"dkDrag", "dkDock"});
  RegisterEnumNames<TDragMode>({"dmManual", "dmAutomatic"});
  RegisterEnumNames<TBorderIcon>({"biSystemMenu", "biMinimize", "biMaximize", "biHelp"});
  RegisterEnumNames<TFormStyle>({"fsNormal", "fsMDIChild", "fsMDIForm", "fsStayOnTop"});
  RegisterEnumNames<TPosition>({"poDesigned", "poDefault", "poDefaultPosOnly", "poDefaultSizeOnly",
                                "poScreenCenter", "poDesktopCenter", "poMainFormCenter",
                                "poOwnerFormCenter"});
  // The prefix po is shared with TPosition and TPrintDialogOption; the type of the property
  // decides which list applies.
  RegisterEnumNames<TPrintScale>({"poNone", "poProportional", "poPrintToFit"});
  RegisterEnumNames<TWindowState>({"wsNormal", "wsMinimized", "wsMaximized"});
  // Follows TBitBtnKind in Buttons.h, where bkClose is the seventh enumerator and so has the value
  // 6. A new kind also needs its cases in KindGlyph, KindCaption and KindModalResult.
  RegisterEnumNames<TBitBtnKind>({"bkCustom", "bkOK", "bkCancel", "bkHelp", "bkYes", "bkNo",
                                  "bkClose", "bkAbort", "bkRetry", "bkIgnore", "bkAll"});
  RegisterEnumNames<TButtonLayout>({"blGlyphLeft", "blGlyphRight", "blGlyphTop", "blGlyphBottom"});
  RegisterEnumNames<TOpenOption>(
      {"ofReadOnly", "ofOverwritePrompt", "ofHideReadOnly", "ofNoChangeDir", "ofShowHelp",
       "ofNoValidate", "ofAllowMultiSelect", "ofExtensionDifferent", "ofPathMustExist",
       "ofFileMustExist", "ofCreatePrompt", "ofShareAware", "ofNoReadOnlyReturn",
       "ofNoTestFileCreate", "ofNoNetworkButton", "ofNoLongNames", "ofOldStyleDialog",
       "ofNoDereferenceLinks", "ofEnableIncludeNotify", "ofEnableSizing", "ofDontAddToRecent",
       "ofForceShowHidden"});
  RegisterEnumNames<TPrintRange>({"prAllPages", "prSelection", "prPageNums"});
  RegisterEnumNames<TPrintDialogOption>({"poPrintToFile", "poPageNums", "poSelection", "poWarning",
                                         "poHelp", "poDisablePrintToFile"});

  // Here each entry carries its own value, so the order assigns nothing, unlike in the lists
  // above.
  RegisterColorIdents({
      {clBlack, "clBlack"},
      {clMaroon, "clMaroon"},
      {clGreen, "clGreen"},
      {clOlive, "clOlive"},
      {clNavy, "clNavy"},
      {clPurple, "clPurple"},
      {clTeal, "clTeal"},
      {clGray, "clGray"},
      {clSilver, "clSilver"},
      {clRed, "clRed"},
      {clLime, "clLime"},
      {clYellow, "clYellow"},
      {clBlue, "clBlue"},
      {clFuchsia, "clFuchsia"},
      {clAqua, "clAqua"},
      {clWhite, "clWhite"},
      {clMoneyGreen, "clMoneyGreen"},
      {clSkyBlue, "clSkyBlue"},
      {clCream, "clCream"},
      {clMedGray, "clMedGray"},
      {clScrollBar, "clScrollBar"},
      {clBackground, "clBackground"},
      {clActiveCaption, "clActiveCaption"},
      {clInactiveCaption, "clInactiveCaption"},
      {clMenu, "clMenu"},
      {clWindow, "clWindow"},
      {clWindowFrame, "clWindowFrame"},
      {clMenuText, "clMenuText"},
      {clWindowText, "clWindowText"},
      {clCaptionText, "clCaptionText"},
      {clActiveBorder, "clActiveBorder"},
      {clInactiveBorder, "clInactiveBorder"},
      {clAppWorkSpace, "clAppWorkSpace"},
      {clHighlight, "clHighlight"},
      {clHighlightText, "clHighlightText"},
      {clBtnFace, "clBtnFace"},
      {clBtnShadow, "clBtnShadow"},
      {clGrayText, "clGrayText"},
      {clBtnText, "clBtnText"},
      {clInactiveCaptionText, "clInactiveCaptionText"},
      {clBtnHighlight, "clBtnHighlight"},
      {cl3DDkShadow, "cl3DDkShadow"},
      {cl3DLight, "cl3DLight"},
      {clInfoText, "clInfoText"},
      {clInfoBk, "clInfoBk"},
      {clNone, "clNone"},
      {clDefault, "clDefault"},
  });
}

// Every list of properties from here on is in the order descriptions store
// them (see ControlProperties.h): the stored format, not to be sorted.
void RegisterGraphicsAndBases() {
  auto font = Published<TFont, TPersistent>();
  // TColor is a mere alias of int32_t, so the type cannot tell a colour from a number; AddColor
  // makes that difference.
  font.AddColor("Color", &TFont::Color, &TFont::SetColor);
  font.Add<int32_t>("Height", &TFont::Height, &TFont::SetHeight);
  // The font name is written whatever its value, so a description does not depend on the default
  // font of the system that reads it.
  font.Add<std::string>("Name", &TFont::Name, &TFont::SetName).AlwaysStored();
  font.Add<TFontPitch>("Pitch", &TFont::Pitch, &TFont::SetPitch).Default(fpDefault);
  font.Add<TFontStyles>("Style", &TFont::Style, &TFont::SetStyle);

  // The four limits share the default 0, so only those that were set appear in a description.
  auto size = Published<TSizeConstraints, TPersistent>();
  size.Add<int32_t>("MaxHeight", &TSizeConstraints::MaxHeight, &TSizeConstraints::SetMaxHeight)
      .Default(0);
  size.Add<int32_t>("MaxWidth", &TSizeConstraints::MaxWidth, &TSizeConstraints::SetMaxWidth)
      .Default(0);
  size.Add<int32_t>("MinHeight", &TSizeConstraints::MinHeight, &TSizeConstraints::SetMinHeight)
      .Default(0);
  size.Add<int32_t>("MinWidth", &TSizeConstraints::MinWidth, &TSizeConstraints::SetMinWidth)
      .Default(0);

  // A form stores its outer size or its client size (AutoScroll decides).
  auto outerSize = [](TControl& C) {
    // The pointer form of dynamic_cast gives null for a control that is not a form, and such a
    // control stores its size unconditionally. A form is asked through FormSizeStored.
    const auto* form = dynamic_cast<const TCustomForm*>(&C);
    return form == nullptr || form->FormSizeStored();
  };
  // Position, size and hint are registered once on TControl and inherited, which is why the lists
  // of the panels, images, buttons, frames and forms below do not name them.
  auto control = Published<TControl, TComponent>();
  control.Add<int32_t>("Left", &TControl::Left, &TControl::SetLeft);
  control.Add<int32_t>("Top", &TControl::Top, &TControl::SetTop);
  // Only Width and Height carry the condition; Left and Top are stored for forms as for other
  // controls.
  control.Add<int32_t>("Width", &TControl::Width, &TControl::SetWidth).StoredWhen(outerSize);
  control.Add<int32_t>("Height", &TControl::Height, &TControl::SetHeight).StoredWhen(outerSize);
  control.Add<std::string>("Hint", &TControl::Hint, &TControl::SetHint);

  // These classes add no properties here but form the links between the concrete classes and
  // TControl. TPanel, for example, reaches Left through TCustomPanel, TCustomControl and
  // TWinControl. Each base stands before the classes derived from it, and none of them is passed
  // to RegisterClass.
  Published<TWinControl, TControl>();
  Published<TCustomControl, TWinControl>();
  Published<TCustomEdit, TWinControl>();
  Published<TCustomPanel, TCustomControl>();
  Published<TCustomFrame, TWinControl>();
  Published<TCustomForm, TWinControl>();
}

// In stored order.
void RegisterControls() {
  auto edit = Published<TEdit, TCustomEdit>();
  AddCustomEditProperties(edit);
  RegisterClass<TEdit>();

  auto panel = Published<TPanel, TCustomPanel>();
  // The list selects properties by name and fixes their order; accessors and storing rules come
  // from property tables such as those in ButtonPropertyTable.h. A property of the class that is
  // missing from the list is not published. The last argument supplies the defaults that differ
  // between classes, and panels and frames share one set.
  AddProperties(panel,
                {"Align",        "Alignment",  "Anchors",     "BevelInner",    "BevelOuter",
                 "BevelWidth",   "BorderWidth", "Caption",    "Color",         "Constraints",
                 "Ctl3D",        "DragCursor", "DragKind",    "DragMode",      "Enabled",
                 "FullRepaint",  "Font",       "ParentColor", "ParentCtl3d",   "ParentFont",
                 "ParentShowHint", "PopupMenu", "ShowHint",   "TabOrder",      "TabStop",
                 "Visible",      "OnCanResize", "OnClick",    "OnConstrainedResize",
                 "OnContextPopup", "OnDblClick", "OnDragDrop", "OnDragOver",   "OnEndDock",
                 "OnEndDrag",    "OnEnter",    "OnExit",      "OnMouseDown",   "OnMouseMove",
                 "OnMouseUp",    "OnResize",   "OnStartDock", "OnStartDrag"},
                kPanelDefaults);
  RegisterClass<TPanel>();

  // TImage derives from TControl directly, not from TWinControl, so its list has no TabOrder,
  // TabStop, OnEnter or OnExit.
  auto image = Published<TImage, TControl>();
  AddProperties(image, {"Align", "Anchors", "Constraints", "DragCursor", "DragKind", "DragMode",
                        "Enabled", "IncrementalDisplay", "ParentShowHint", "PopupMenu",
                        "ShowHint", "Visible", "OnClick", "OnContextPopup", "OnDblClick",
                        "OnDragDrop", "OnDragOver", "OnEndDock", "OnEndDrag", "OnMouseDown",
                        "OnMouseMove", "OnMouseUp", "OnStartDock", "OnStartDrag"});
  RegisterClass<TImage>();

  auto speed = Published<TSpeedButton, TControl>();
  // Caption, Flat, Glyph and NumGlyphs come from the TSpeedButton table. There are no tab or key
  // entries, in keeping with a button that takes no focus.
  AddProperties(speed, {"Align", "Anchors", "Caption", "Constraints", "Enabled", "Flat", "Font",
                        "Glyph", "NumGlyphs", "ParentFont", "ParentShowHint", "PopupMenu",
                        "ShowHint", "Visible", "OnClick", "OnDblClick", "OnMouseDown",
                        "OnMouseMove", "OnMouseUp"});
  RegisterClass<TSpeedButton>();

  auto frame = Published<TFrame, TCustomFrame>();
  // A frame's list is close to a panel's but has no Alignment, bevel, border, Caption or
  // FullRepaint entries.
  AddProperties(frame,
                {"Align",       "Anchors",     "Color",        "Constraints",    "Ctl3D",
                 "DragCursor",  "DragKind",    "DragMode",     "Enabled",        "Font",
                 "ParentColor", "ParentCtl3d", "ParentFont",   "ParentShowHint", "PopupMenu",
                 "ShowHint",    "TabOrder",    "TabStop",      "Visible",        "OnCanResize",
                 "OnClick",     "OnConstrainedResize", "OnContextPopup", "OnDblClick",
                 "OnDragDrop",  "OnDragOver",  "OnEndDock",    "OnEndDrag",      "OnEnter",
                 "OnExit",      "OnMouseDown", "OnMouseMove",  "OnMouseUp",      "OnResize",
                 "OnStartDock", "OnStartDrag"},
                kPanelDefaults);
  RegisterClass<TFrame>();
}

// In stored order.
void RegisterForm() {
  // Designated initialisers must follow the order in which TPropertyDefaults declares its members;
  // members left out keep the values given there. With Visible false as the default, it is the
  // visible form that has to say so in its description.
  constexpr TPropertyDefaults form{.Color = clBtnFace,
                                   .ColorAlwaysStored = true,
                                   .TabStop = false,
                                   .ParentFont = false,
                                   .Visible = false};
  auto f = Published<TForm, TCustomForm>();
  // ClientHeight and ClientWidth are listed only for forms, as the counterpart of the conditional
  // Width and Height on TControl. ParentFont stands before Font here, while the other lists have
  // it after Font; keep both orders as they are.
  AddProperties(f,
                {"ActiveControl", "AutoScroll",   "BorderIcons", "BorderStyle",  "Caption",
                 "ClientHeight",  "ClientWidth",  "Color",       "Constraints",  "Ctl3D",
                 "DragKind",      "DragMode",     "Enabled",     "ParentFont",   "Font",
                 "FormStyle",     "KeyPreview",   "PopupMenu",   "Position",     "PrintScale",
                 "ShowHint",      "Visible",      "WindowState", "OnActivate",   "OnCanResize",
                 "OnClick",       "OnClose",      "OnCloseQuery", "OnConstrainedResize",
                 "OnContextPopup", "OnCreate",    "OnDblClick",  "OnDeactivate", "OnDragDrop",
                 "OnDragOver",    "OnEndDock",    "OnHide",      "OnKeyDown",    "OnKeyPress",
                 "OnKeyUp",       "OnMouseDown",  "OnMouseMove", "OnMouseUp",    "OnResize",
                 "OnShow",        "OnStartDock"},
                form);
  RegisterClass<TForm>();
}

// In stored order.
void RegisterButtonsAndSpinEdit() {
  constexpr TPropertyDefaults button{.Color = clBtnFace};
  // The array behind an initializer_list lives as long as this variable, so the names stay valid
  // for the AddProperties call below. Building the list in a helper and returning it would leave
  // it dangling.
  const std::initializer_list<std::string_view> buttonList = {
      "Anchors",    "Cancel",     "Caption",     "Constraints", "Default",     "DragCursor",
      "DragKind",   "DragMode",   "Enabled",     "Font",        "ModalResult", "ParentFont",
      "ParentShowHint", "PopupMenu", "ShowHint", "TabOrder",    "TabStop",     "Visible",
      "WordWrap",   "OnClick",    "OnContextPopup", "OnDragDrop", "OnDragOver", "OnEndDock",
      "OnEndDrag",  "OnEnter",    "OnExit",      "OnKeyDown",   "OnKeyPress",  "OnKeyUp",
      "OnMouseDown", "OnMouseMove", "OnMouseUp", "OnStartDock", "OnStartDrag"};
  auto b = Published<TButton, TWinControl>();
  AddProperties(b, buttonList, button);
  RegisterClass<TButton>();

  // The picture button's own properties follow the push button's.
  auto bb = Published<TBitBtn, TButton>();
  // Caption, Cancel, Default and ModalResult are inherited from TButton and therefore read before
  // Kind. TBitBtn::SetKind relies on this: when a description gives the caption "Save" and then
  // bkOK, the caption is no longer empty and stays. The other three are overwritten by the kind,
  // and the TButton table stores them only for bkCustom. An own Glyph also survives, since
  // UpdateIcon prefers it to the standard picture.
  AddProperties(bb, {"Glyph", "Kind", "Layout", "Margin", "NumGlyphs", "Spacing"}, button);
  RegisterClass<TBitBtn>();

  auto spin = Published<TSpinEdit, TWinControl>();
  // A spin edit is based on TWinControl and not on TCustomEdit, so the edit properties it offers
  // are all named here. MaxValue and MinValue precede Value, which means the limits are already
  // set when the value is read.
  AddProperties(spin,
                {"Anchors",     "AutoSelect",  "AutoSize",     "Color",         "Constraints",
                 "Ctl3D",       "DragCursor",  "DragMode",     "Enabled",       "EditorEnabled",
                 "Font",        "Increment",   "MaxLength",    "MaxValue",      "MinValue",
                 "ParentColor", "ParentCtl3d", "ParentFont",   "ParentShowHint", "PopupMenu",
                 "ReadOnly",    "ShowHint",    "TabOrder",     "TabStop",       "Value",
                 "Visible",     "OnChange",    "OnClick",      "OnDblClick",    "OnDragDrop",
                 "OnDragOver",  "OnEndDrag",   "OnEnter",      "OnExit",        "OnKeyDown",
                 "OnKeyPress",  "OnKeyUp",     "OnMouseDown",  "OnMouseMove",   "OnMouseUp",
                 "OnStartDrag"});
  RegisterClass<TSpinEdit>();
}

// In stored order.
void RegisterDialogs() {
  // Dialogs descend from TComponent and not from TControl, so they inherit no position, size or
  // hint. Their properties are added one by one with their accessors instead of being picked by
  // name.
  auto common = Published<TCommonDialog, TComponent>();
  // Getter and setter are overloads of one name, hence the same member twice; the parameter types
  // of Add pick the right one.
  common.Add<TNotifyEvent>("OnClose", &TCommonDialog::OnClose, &TCommonDialog::OnClose);
  common.Add<TNotifyEvent>("OnShow", &TCommonDialog::OnShow, &TCommonDialog::OnShow);

  auto open = Published<TOpenDialog, TCommonDialog>();
  open.Add<std::string>("DefaultExt", &TOpenDialog::DefaultExt, &TOpenDialog::SetDefaultExt);
  open.Add<std::string>("FileName", &TOpenDialog::FileName, &TOpenDialog::SetFileName);
  open.Add<std::string>("Filter", &TOpenDialog::Filter, &TOpenDialog::SetFilter);
  // The default is 1 and not 0, so a stored 0 is a deliberate setting.
  open.Add<int32_t>("FilterIndex", &TOpenDialog::FilterIndex, &TOpenDialog::SetFilterIndex)
      .Default(1);
  open.Add<std::string>("InitialDir", &TOpenDialog::InitialDir, &TOpenDialog::SetInitialDir);
  // The comparison is with the whole set: a dialog with only ofHideReadOnly differs from the
  // default and stores its Options.
  open.Add<TOpenOptions>("Options", &TOpenDialog::Options, &TOpenDialog::SetOptions)
      .Default(TOpenOptions{ofHideReadOnly, ofEnableSizing});
  open.Add<std::string>("Title", &TOpenDialog::Title, &TOpenDialog::SetTitle);
  open.Add<TNotifyEvent>("OnTypeChange", &TOpenDialog::OnTypeChange, &TOpenDialog::OnTypeChange);
  RegisterClass<TOpenDialog>();

  // A save dialog adds nothing to the open dialog's properties, but it needs its own registration
  // to be found under its own class name.
  Published<TSaveDialog, TOpenDialog>();
  RegisterClass<TSaveDialog>();

  auto print = Published<TPrintDialog, TCommonDialog>();
  print.Add<bool>("Collate", &TPrintDialog::Collate, &TPrintDialog::SetCollate).Default(false);
  print.Add<int32_t>("Copies", &TPrintDialog::Copies, &TPrintDialog::SetCopies).Default(0);
  print.Add<int32_t>("FromPage", &TPrintDialog::FromPage, &TPrintDialog::SetFromPage).Default(0);
  print.Add<int32_t>("MinPage", &TPrintDialog::MinPage, &TPrintDialog::SetMinPage).Default(0);
  print.Add<int32_t>("MaxPage", &TPrintDialog::MaxPage, &TPrintDialog::SetMaxPage).Default(0);
  // The default is the empty set, so a single chosen option is enough for Options to be stored.
  print.Add<TPrintDialogOptions>("Options", &TPrintDialog::Options, &TPrintDialog::SetOptions)
      .Default(TPrintDialogOptions{});
  print.Add<TPrintRange>("PrintRange", &TPrintDialog::PrintRange, &TPrintDialog::SetPrintRange)
      .Default(prAllPages);
  print.Add<bool>("PrintToFile", &TPrintDialog::PrintToFile, &TPrintDialog::SetPrintToFile)
      .Default(false);
  print.Add<int32_t>("ToPage", &TPrintDialog::ToPage, &TPrintDialog::SetToPage).Default(0);
  RegisterClass<TPrintDialog>();
}

// The order keeps bases ahead of their descendants: RegisterGraphicsAndBases must precede the
// controls, the form and the buttons, whose classes build on TControl and TWinControl. The names
// come first, so they are known before a property of such a type is added.
void RegisterOnce() {
  RegisterNames();
  RegisterGraphicsAndBases();
  RegisterControls();
  RegisterForm();
  RegisterButtonsAndSpinEdit();
  RegisterDialogs();
}

}  // namespace

// Code that runs during start-up, perhaps before the load-time object below is constructed, can
// call this itself; RunOnce keeps a second call from adding the lists again.
void RegisterControlProperties() {
  RunOnce([] { RegisterOnce(); });
}

namespace {
// Descriptions can be read as soon as the library is loaded.
const TRunAtLoad kRegisteredAtLoad(RegisterControlProperties);
}  // namespace

}  // namespace korvane
