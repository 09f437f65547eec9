// Controls: the visual components. Every control owns one Qt widget, its
// handle, created with it and destroyed with it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "rtl/Component.h"
#include "rtl/Exceptions.h"
#include "vcl/Graphics.h"
#include "vcl/Sets.h"

class QEvent;
class QWidget;

namespace korvane {

// An operation that is not possible in the control's state (a control made
// its own parent, ...).
class EInvalidOperation : public Exception {
 public:
  using Exception::Exception;
};

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

enum TAnchorKind { akLeft, akTop, akRight, akBottom };
using TAnchors = TEnumSet<TAnchorKind>;

enum TMouseButton { mbLeft, mbRight, mbMiddle };

enum TShiftStateKind { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = TEnumSet<TShiftStateKind>;

enum TControlStyleKind { csClickEvents, csDoubleClicks, csCaptureMouse, csAcceptsControls };
using TControlStyle = TEnumSet<TControlStyleKind>;

// Border of an edit or panel; a form's border (vcl/Forms.h) continues it.
enum TBorderStyle { bsNone, bsSingle };

// Mouse cursors: the platform's numbers (crDefault 0, negative for the
// standard shapes).
using TCursor = int16_t;
constexpr TCursor crDefault = 0;
constexpr TCursor crNone = -1;
constexpr TCursor crArrow = -2;
constexpr TCursor crCross = -3;
constexpr TCursor crIBeam = -4;
constexpr TCursor crHourGlass = -11;
constexpr TCursor crDrag = -12;

// Dragging and docking. The controls keep these settings and events so that
// descriptions store them; nothing here starts a drag.
enum TDragMode { dmManual, dmAutomatic };
enum TDragKind { dkDrag, dkDock };
enum TDragState { dsDragEnter, dsDragLeave, dsDragMove };

using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift,
                                       int32_t X, int32_t Y)>;
using TMouseMoveEvent =
    std::function<void(TObject* Sender, TShiftState Shift, int32_t X, int32_t Y)>;
using TKeyPressEvent = std::function<void(TObject* Sender, char& Key)>;
// Key codes of KeyDown/KeyUp: letters and digits are their upper-case
// character codes; the others are these.
enum TVirtualKey : uint16_t {
  VK_BACK = 8,
  VK_TAB = 9,
  VK_RETURN = 13,
  VK_SHIFT = 16,
  VK_CONTROL = 17,
  VK_MENU = 18,
  VK_ESCAPE = 27,
  VK_SPACE = 32,
  VK_PRIOR = 33,
  VK_NEXT = 34,
  VK_END = 35,
  VK_HOME = 36,
  VK_LEFT = 37,
  VK_UP = 38,
  VK_RIGHT = 39,
  VK_DOWN = 40,
  VK_INSERT = 45,
  VK_DELETE = 46,
  VK_F1 = 112,
  VK_F12 = 123
};
using TKeyEvent = std::function<void(TObject* Sender, uint16_t& Key, TShiftState Shift)>;
// The key code of a Qt key (0 for keys without one).
uint16_t VirtualKeyOf(int QtKey);
using TCanResizeEvent =
    std::function<void(TObject* Sender, int32_t& NewWidth, int32_t& NewHeight, bool& Resize)>;
using TConstrainedResizeEvent = std::function<void(
    TObject* Sender, int32_t& MinWidth, int32_t& MinHeight, int32_t& MaxWidth, int32_t& MaxHeight)>;
// A context menu is asked for at MousePos (client coordinates; -1, -1 from
// the keyboard); Handled true stops the menu.
using TContextPopupEvent = std::function<void(TObject* Sender, TPoint MousePos, bool& Handled)>;
using TDragDropEvent = std::function<void(TObject* Sender, TObject* Source, int32_t X, int32_t Y)>;
using TDragOverEvent = std::function<void(TObject* Sender, TObject* Source, int32_t X, int32_t Y,
                                          TDragState State, bool& Accept)>;
// The end of a drag or a dock: Target is where it was dropped (nullptr: nowhere).
using TEndDragEvent = std::function<void(TObject* Sender, TObject* Target, int32_t X, int32_t Y)>;
// The start of a drag or a dock: the handler may supply the object dragged.
using TStartDragEvent = std::function<void(TObject* Sender, TObject*& DragObject)>;

// Smallest and largest size of a control; 0 means no limit.
class TSizeConstraints : public TPersistent {
  KORVANE_CLASS(TSizeConstraints)
 public:
  int32_t MaxHeight() const { return FMaxHeight; }
  void SetMaxHeight(int32_t Value);
  int32_t MaxWidth() const { return FMaxWidth; }
  void SetMaxWidth(int32_t Value);
  int32_t MinHeight() const { return FMinHeight; }
  void SetMinHeight(int32_t Value);
  int32_t MinWidth() const { return FMinWidth; }
  void SetMinWidth(int32_t Value);
  void Assign(TPersistent* Source) override;
  TNotifyEvent OnChange;

 private:
  void Changed();
  int32_t FMaxHeight = 0, FMaxWidth = 0, FMinHeight = 0, FMinWidth = 0;
};

class TWinControl;
class TControlBridge;
class THandleLink;

class TControl : public TComponent {
  KORVANE_CLASS(TControl)
 public:
  // A control with a plain widget as its handle.
  explicit TControl(TComponent* AOwner);
  ~TControl() override;

  // The Qt widget of this control. It lives exactly as long as the control.
  QWidget* Handle() const { return FHandle; }

  TWinControl* Parent() const { return FParent; }
  // Places the control on AParent (nullptr: on nothing; the widget is then
  // hidden). Raises EInvalidOperation for a parent inside the control itself.
  virtual void SetParent(TWinControl* AParent);

  int32_t Left() const { return FLeft; }
  void SetLeft(int32_t Value) { SetBounds(Value, FTop, FWidth, FHeight); }
  int32_t Top() const { return FTop; }
  void SetTop(int32_t Value) { SetBounds(FLeft, Value, FWidth, FHeight); }
  int32_t Width() const { return FWidth; }
  void SetWidth(int32_t Value) { SetBounds(FLeft, FTop, Value, FHeight); }
  int32_t Height() const { return FHeight; }
  void SetHeight(int32_t Value) { SetBounds(FLeft, FTop, FWidth, Value); }
  // Moves and sizes the control. A new size is first proposed to CanResize
  // (and the size constraints), whose answer decides it; then the children
  // follow their anchors and alignment, and Resize runs.
  virtual void SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight);
  TRect BoundsRect() const { return TRect{FLeft, FTop, FLeft + FWidth, FTop + FHeight}; }
  void SetBoundsRect(const TRect& R) { SetBounds(R.Left, R.Top, R.Width(), R.Height()); }
  // The client area in the control's own coordinates.
  virtual TRect ClientRect() const { return TRect{0, 0, FWidth, FHeight}; }
  int32_t ClientWidth() const { return ClientRect().Width(); }
  int32_t ClientHeight() const { return ClientRect().Height(); }

  // Called with the proposed size before a size change takes effect; may
  // change it. False keeps the old size. The base asks OnCanResize. It is
  // asked on every size change through SetBounds, also from constructors
  // (children may not exist yet then).
  virtual bool CanResize(int32_t& NewWidth, int32_t& NewHeight);

  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // Whether the widget is really on the screen (the control and all its
  // parents visible).
  bool Showing() const;

  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value);

  TFont* Font() const { return FFont.get(); }
  // Copies Value into the control's font (and clears ParentFont).
  void SetFont(TFont* Value) { FFont->Assign(Value); }
  bool ParentFont() const { return FParentFont; }
  void SetParentFont(bool Value);

  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  bool ParentColor() const { return FParentColor; }
  void SetParentColor(bool Value);

  // "Short|Long": the short part is the tooltip shown while hints are on.
  const std::string& Hint() const { return FHint; }
  void SetHint(const std::string& Value);
  bool ShowHint() const { return FShowHint; }
  void SetShowHint(bool Value);
  bool ParentShowHint() const { return FParentShowHint; }
  void SetParentShowHint(bool Value);

  TAnchors Anchors() const { return FAnchors; }
  void SetAnchors(TAnchors Value);
  TAlign Align() const { return FAlign; }
  void SetAlign(TAlign Value);

  TSizeConstraints* Constraints() const { return FConstraints.get(); }
  void SetConstraints(TSizeConstraints* Value) { FConstraints->Assign(Value); }

  int32_t HelpContext() const { return FHelpContext; }
  void SetHelpContext(int32_t Value) { FHelpContext = Value; }

  TControlStyle ControlStyle() const { return FControlStyle; }
  void SetControlStyle(TControlStyle Value) { FControlStyle = Value; }

  // Kept for descriptions; dragging itself is not offered.
  TCursor DragCursor() const { return FDragCursor; }
  void SetDragCursor(TCursor Value) { FDragCursor = Value; }
  TDragKind DragKind() const { return FDragKind; }
  void SetDragKind(TDragKind Value) { FDragKind = Value; }
  TDragMode DragMode() const { return FDragMode; }
  void SetDragMode(TDragMode Value) { FDragMode = Value; }

  // The component that serves as the control's context menu (nullptr:
  // none). It is let go of when it is destroyed.
  TComponent* PopupMenu() const { return FPopupMenu; }
  void SetPopupMenu(TComponent* Value);

  // A control that starts being read as an owned component of a windowed
  // control, without a parent of its own, is placed on that owner: in a
  // description, a control's parent is the windowed control it stands in.
  void SetLoading(bool On) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

  void Invalidate();
  void Repaint();
  void BringToFront();
  TPoint ClientToScreen(TPoint P) const;
  TPoint ScreenToClient(TPoint P) const;

  // Runs OnClick (public so that code can click a control).
  virtual void Click();

  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TMouseEvent OnMouseDown;
  TMouseMoveEvent OnMouseMove;
  TMouseEvent OnMouseUp;
  TNotifyEvent OnResize;
  TCanResizeEvent OnCanResize;
  TConstrainedResizeEvent OnConstrainedResize;
  TContextPopupEvent OnContextPopup;
  TDragDropEvent OnDragDrop;
  TDragOverEvent OnDragOver;
  TEndDragEvent OnEndDock;
  TEndDragEvent OnEndDrag;
  TStartDragEvent OnStartDock;
  TStartDragEvent OnStartDrag;

 protected:
  // For descendants with their own kind of widget: AHandle must be a
  // TWidgetHandle (vcl/WidgetHandle.h) made for this control.
  TControl(TComponent* AOwner, QWidget* AHandle);

  // A context menu is asked for; the base runs OnContextPopup.
  virtual void DoContextPopup(TPoint MousePos, bool& Handled);

  virtual void DblClick();
  virtual void MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
  virtual void MouseMove(TShiftState Shift, int32_t X, int32_t Y);
  virtual void MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
  virtual void Resize();
  virtual void ConstrainedResize(int32_t& MinWidth, int32_t& MinHeight, int32_t& MaxWidth,
                                 int32_t& MaxHeight);
  // CanResize, then the constraints.
  bool DoCanResize(int32_t& NewWidth, int32_t& NewHeight);

  // The font or colour changed: bring the widget up to date.
  virtual void FontChanged();
  virtual void ColorChanged();
  // Puts Color and Font.Color into the widget's palette.
  virtual void ApplyPalette();
  // The parent's font, colour or hint setting changed.
  virtual void ParentFontChanged();
  virtual void ParentColorChanged();
  virtual void ParentShowHintChanged();
  // The effective hint flag changed or the hint text did.
  void UpdateToolTip();

  // A Qt event of the handle after Qt's own handling; returns the answer to
  // give Qt. Turns mouse, resize and move events into the hooks.
  virtual bool QtEvent(QEvent* Event, bool QtResult);

  // False while the control or one of its parents is being destroyed: no
  // hook runs then.
  bool CanDispatch() const;
  // Marks the control as going away (its handle calls no more hooks).
  void BeginTeardown();

  // Bounds changed by anchoring or alignment, without new anchor rules.
  void SetBoundsFromParent(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight);

  // Puts Left/Top/Width/Height on the widget (a window overrides this to
  // place its frame).
  virtual void ApplyGeometry();
  // The bounds the widget has now, for sizes changed from outside (a window
  // resized by the user).
  virtual TRect HandleBounds() const;
  // Shows or hides the widget: visible when Visible and placed somewhere.
  virtual void ApplyVisibility();
  // The widget was resized or moved from outside: take its bounds over
  // (asking CanResize for a new size).
  void SyncFromWidget();

 private:
  friend class TWinControl;
  friend class TControlBridge;

  void UpdateAnchorRules();
  void AnchorToParent(int32_t ParentWidth, int32_t ParentHeight);
  void FontObjectChanged();
  void SetBoundsInternal(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight, bool ByUser);

  QWidget* FHandle = nullptr;
  THandleLink* FLink = nullptr;
  TWinControl* FParent = nullptr;
  int32_t FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
  bool FVisible = true;
  bool FEnabled = true;
  std::unique_ptr<TFont> FFont;
  bool FParentFont = true;
  bool FUpdatingFont = false;
  TColor FColor = clWindow;
  bool FParentColor = false;
  std::string FHint;
  bool FShowHint = false;
  bool FParentShowHint = true;
  TAnchors FAnchors{akLeft, akTop};
  TAlign FAlign = alNone;
  std::unique_ptr<TSizeConstraints> FConstraints;
  int32_t FHelpContext = 0;
  TControlStyle FControlStyle{csClickEvents, csDoubleClicks, csCaptureMouse};
  TCursor FDragCursor = crDrag;
  TDragKind FDragKind = dkDrag;
  TDragMode FDragMode = dmManual;
  TComponent* FPopupMenu = nullptr;
  bool FTearingDown = false;
  bool FClicked = false;
  // Anchor rules: distances to the parent's edges when they were recorded.
  int32_t FAnchorLeft = 0, FAnchorTop = 0, FAnchorRight = 0, FAnchorBottom = 0;
  int32_t FAnchorParentWidth = 0, FAnchorParentHeight = 0;
  bool FAnchorRulesPending = false;  // recorded while the parent was being resized
};

// A control that can hold other controls and take the keyboard focus.
class TWinControl : public TControl {
  KORVANE_CLASS(TWinControl)
 public:
  explicit TWinControl(TComponent* AOwner);
  // Destroys the child controls first (whoever owns them), then itself.
  ~TWinControl() override;

  int ControlCount() const { return static_cast<int>(FControls.size()); }
  TControl* Controls(int Index) const { return FControls.at(static_cast<size_t>(Index)); }
  bool ContainsControl(const TControl* Control) const;  // a child or a child's child ...

  // Position among the windowed siblings in the tab order; -1 without a parent.
  // The Qt focus chain follows it. While a description is read the value is
  // kept and applied once every sibling is there (when the parent or the
  // control has finished loading).
  int TabOrder() const;
  void SetTabOrder(int Value);
  bool TabStop() const { return FTabStop; }
  void SetTabStop(bool Value);

  bool CanFocus() const;
  // Gives the control the keyboard focus (once its window is active).
  void SetFocus();
  bool Focused() const;

  bool Ctl3D() const { return FCtl3D; }
  void SetCtl3D(bool Value) {
    FCtl3D = Value;
    FParentCtl3D = false;
  }
  bool ParentCtl3D() const { return FParentCtl3D; }
  void SetParentCtl3D(bool Value);

  // A control without a parent control can be placed into a foreign Qt
  // widget (which must outlive it, or be reset to nullptr first).
  QWidget* ParentWidget() const { return FParentWidget; }
  void SetParentWidget(QWidget* Value);

  // Lays out the aligned children again.
  void Realign();
  // Applies the tab orders read for the children, in ascending order.
  void Loaded() override;
  // The widget that holds the children's widgets.
  virtual QWidget* ClientHandle() const { return Handle(); }

  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;
  TKeyEvent OnKeyDown;
  TKeyPressEvent OnKeyPress;
  TKeyEvent OnKeyUp;

 protected:
  TWinControl(TComponent* AOwner, QWidget* AHandle);

  virtual void DoEnter();
  virtual void DoExit();
  // A key goes down, before anything else happens with it; 0 stops the
  // key's own effect (a typed character still reaches KeyPress). The base
  // runs OnKeyDown.
  virtual void KeyDown(uint16_t& Key, TShiftState Shift);
  // Every typed character: 0 swallows it, another character replaces it.
  // The base runs OnKeyPress.
  virtual void KeyPress(char& Key);
  virtual void KeyUp(uint16_t& Key, TShiftState Shift);
  // The area the aligned children share.
  virtual void AdjustClientRect(TRect& Rect) const;
  virtual void AlignControls(TRect& Rect);
  // Qt focus policy for the given TabStop.
  virtual void ApplyTabStop();

  bool QtEvent(QEvent* Event, bool QtResult) override;
  void FontChanged() override;
  void ColorChanged() override;
  void UpdateChildrenShowHint();

 private:
  friend class TControl;
  friend class TControlBridge;

  void InsertControl(TControl* AControl);
  void RemoveControl(TControl* AControl);
  void ResizeChildren();  // after this control's size changed
  void ApplyTabChain();
  void MoveInTabOrder(int Value);
  void FocusIn();
  void FocusOut(bool WindowChange);

  std::vector<TControl*> FControls;
  std::vector<TWinControl*> FTabList;
  bool FTabStop = false;
  int FLoadedTabOrder = -1;  // read from a description, not applied yet
  bool FCtl3D = true;
  bool FParentCtl3D = true;
  QWidget* FParentWidget = nullptr;
  int FAligning = 0;
  bool FInResize = false;
};

// A windowed control that paints itself on its canvas.
class TCustomControl : public TWinControl {
  KORVANE_CLASS(TCustomControl)
 public:
  explicit TCustomControl(TComponent* AOwner);
  ~TCustomControl() override;

  // Paints on the widget during Paint; at other times it measures with the
  // control's font.
  TCanvas* Canvas() const { return FCanvas.get(); }

 protected:
  friend class TControlBridge;
  // For descendants with their own kind of widget, whose paint event calls
  // TControlBridge::Paint.
  TCustomControl(TComponent* AOwner, QWidget* AHandle);
  // Draws the control; the canvas paints on the widget meanwhile.
  virtual void Paint();
  void FontChanged() override;

 private:
  std::unique_ptr<TCanvas> FCanvas;
};

// The short part of a hint ("Short|Long") and the long part (the whole hint
// when it has no bar).
std::string GetShortHint(const std::string& Hint);
std::string GetLongHint(const std::string& Hint);

}  // namespace korvane
