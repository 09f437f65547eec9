/*
 * Keeps a tree of controls in step with the Qt widgets that carry them. A control owns one widget,
 * its handle: property changes are recorded in the control and pushed to the handle, while Qt
 * events come back through TControlBridge, which withholds them from controls being torn down.
 * Size changes pass through SetBoundsInternal, which asks the hooks, updates the handle and lets a
 * parent move its anchored children and lay out its aligned ones. Font, colour and hint settings
 * travel down to the children that follow their parent. Teardown cuts the link to the handle first
 * and destroys children before their parent's handle.
 */
#include "vcl/Controls.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QWidget>
#include <algorithm>
#include <utility>

#include "vcl/Environment.h"
#include "vcl/Latin1Text.h"
#include "vcl/WidgetHandle.h"

namespace korvane {

namespace {

using TPlainHandle = TWidgetHandle<QWidget>;

// Handle that hands its paint events to the control. The cast below is unchecked, so this handle
// may be linked to a TCustomControl only, whose constructor is where it is made.
class TPaintHandle : public TWidgetHandle<QFrame> {
 protected:
  void paintEvent(QPaintEvent* Event) override {
    QFrame::paintEvent(Event);
    // The linked control is null once teardown has detached it; the frame is then still drawn, but
    // no hook runs.
    if (auto* c = static_cast<TCustomControl*>(LinkedControl())) TControlBridge::Paint(c, this);
  }
};

TShiftState ShiftOf(Qt::KeyboardModifiers Mods, Qt::MouseButtons Buttons) {
  TShiftState s;
  if (Mods & Qt::ShiftModifier) s.Include(ssShift);
  if (Mods & Qt::AltModifier) s.Include(ssAlt);
  if (Mods & Qt::ControlModifier) s.Include(ssCtrl);
  if (Buttons & Qt::LeftButton) s.Include(ssLeft);
  if (Buttons & Qt::RightButton) s.Include(ssRight);
  if (Buttons & Qt::MiddleButton) s.Include(ssMiddle);
  return s;
}

// Out is left unset when the result is false, so callers must test the result before they use it.
bool ButtonOf(Qt::MouseButton B, TMouseButton& Out) {
  switch (B) {
    case Qt::LeftButton: Out = mbLeft; return true;
    case Qt::RightButton: Out = mbRight; return true;
    case Qt::MiddleButton: Out = mbMiddle; return true;
    default: return false;
  }
}

// Per top-level window, the windowed control that was entered last: Enter
// and Exit follow moves of the focus inside a window, not the activation of
// windows.
struct TEnteredEntry {
  const QWidget* Window;
  TWinControl* Control;
};
std::vector<TEnteredEntry> GEntered;

// Finds the slot of a window, adding an empty one if needed. The reference points into the vector,
// so it is good only until the next call that adds or erases an entry; callers write through it
// before they run any hook.
TWinControl*& EnteredIn(const QWidget* Window) {
  for (auto& e : GEntered) {
    if (e.Window == Window) return e.Control;
  }
  GEntered.push_back(TEnteredEntry{Window, nullptr});
  return GEntered.back().Control;
}

// Must run before a control dies, or a later focus change would call DoExit on a dangling pointer.
// Empty slots are dropped on the same pass, which keeps the list from growing with windows long
// gone.
void ForgetEntered(const TWinControl* Control) {
  std::erase_if(GEntered, [Control](const TEnteredEntry& e) {
    return e.Control == Control || e.Control == nullptr;
  });
}

}  // namespace

// ---------------------------------------------------------------------------
// Bridge from Qt events into the hooks.

bool TControlBridge::Dispatchable(const TControl* Control) {
  return Control != nullptr && Control->CanDispatch();
}

// Last stop for exceptions raised in hooks: they must not travel on through Qt's event code, so
// even a failing report is swallowed.
void TControlBridge::Report(const std::exception& E) {
  try {
    Environment().HandleException(E);
  } catch (...) {
    // The report itself failed; nothing more can be done inside Qt.
  }
}

void TControlBridge::ReportUnknown() { Report(Exception("Unknown exception")); }

// Runs KeyDown or KeyUp before Qt handles the key. A true result means that the event is finished
// and the widget should not see it. Keys without a virtual key code skip the hooks and go straight
// to Qt.
bool TControlBridge::BeforeEvent(TControl* Control, QEvent* Event) {
  const QEvent::Type type = Event->type();
  if (type != QEvent::KeyPress && type != QEvent::KeyRelease) return false;
  auto* win = dynamic_cast<TWinControl*>(Control);
  if (win == nullptr || !Dispatchable(win)) return false;
  auto* ke = static_cast<QKeyEvent*>(Event);
  // The hook gets this variable by reference and can stop the key by setting it to 0.
  uint16_t key = VirtualKeyOf(ke->key());
  if (key == 0) return false;
  const uint16_t original = key;
  Safe([&] {
    if (type == QEvent::KeyPress) {
      win->KeyDown(key, ShiftOf(ke->modifiers(), Qt::NoButton));
    } else {
      win->KeyUp(key, ShiftOf(ke->modifiers(), Qt::NoButton));
    }
  });
  // A key stopped by KeyDown keeps only its character, if it types one.
  if (key == 0 && original != 0 && type == QEvent::KeyPress && ke->text().isEmpty()) {
    ke->accept();
    return true;
  }
  return false;
}

bool TControlBridge::AfterEvent(TControl* Control, QEvent* Event, bool QtResult) {
  if (!Dispatchable(Control)) return QtResult;
  // Starts with Qt's own answer, so that a hook that fails before it returns leaves that answer in
  // force.
  bool result = QtResult;
  Safe([&] { result = Control->QtEvent(Event, QtResult); });
  return result;
}

void TControlBridge::Paint(TCustomControl* Control, QWidget* Widget) {
  if (!Dispatchable(Control)) return;
  // The painter lives only for this call, so the canvas is attached to it just for the hook and
  // detached again before the painter is destroyed, also when the hook fails.
  QPainter painter(Widget);
  TCanvas* canvas = Control->Canvas();
  canvas->AttachPainter(&painter);
  Safe([&] { Control->Paint(); });
  canvas->DetachPainter();
}

// Qt deletes child widgets together with their parent. Taking the handle out first leaves it to
// its control, which deletes it in ~TControl; otherwise it would be deleted twice. A widget
// without a parent would be a window of its own, hence the hide.
void TControlBridge::ParentWidgetGoing(QWidget* Handle, QWidget* Parent, TControl* Control) {
  auto* win = dynamic_cast<TWinControl*>(Control);
  if (win != nullptr && win->FParentWidget == Parent) win->FParentWidget = nullptr;
  Handle->setParent(nullptr);
  Handle->hide();
}

void TControlBridge::KeyPress(TWinControl* Control, char& Key) {
  if (!Dispatchable(Control)) return;
  bool ok = false;
  Safe([&] {
    Control->KeyPress(Key);
    ok = true;
  });
  if (!ok) Key = 0;  // a failed hook swallows the key
}

void TControlBridge::Click(TControl* Control) {
  if (!Dispatchable(Control)) return;
  Safe([&] { Control->Click(); });
}

void TControlBridge::RefreshHint(TControl* Control) {
  if (Control != nullptr) Control->UpdateToolTip();
}

// ---------------------------------------------------------------------------

void TSizeConstraints::Changed() {
  if (OnChange) OnChange(this);
}
void TSizeConstraints::SetMaxHeight(int32_t Value) {
  if (Value == FMaxHeight) return;
  FMaxHeight = Value;
  Changed();
}
void TSizeConstraints::SetMaxWidth(int32_t Value) {
  if (Value == FMaxWidth) return;
  FMaxWidth = Value;
  Changed();
}
void TSizeConstraints::SetMinHeight(int32_t Value) {
  if (Value == FMinHeight) return;
  FMinHeight = Value;
  Changed();
}
void TSizeConstraints::SetMinWidth(int32_t Value) {
  if (Value == FMinWidth) return;
  FMinWidth = Value;
  Changed();
}
void TSizeConstraints::Assign(TPersistent* Source) {
  if (auto* c = As<TSizeConstraints>(Source)) {
    FMaxHeight = c->FMaxHeight;
    FMaxWidth = c->FMaxWidth;
    FMinHeight = c->FMinHeight;
    FMinWidth = c->FMinWidth;
    // One notification after all four limits are copied, so that the listener does not see a mix
    // of old and new limits, as it could with four setter calls.
    Changed();
    return;
  }
  TPersistent::Assign(Source);
}

// A hint may hold two texts parted by a bar: "Save|Writes the file" gives "Save" here and "Writes
// the file" from GetLongHint. Without a bar both return the whole hint; only the first bar counts.
std::string GetShortHint(const std::string& Hint) {
  const auto bar = Hint.find('|');
  return bar == std::string::npos ? Hint : Hint.substr(0, bar);
}

std::string GetLongHint(const std::string& Hint) {
  const auto bar = Hint.find('|');
  return bar == std::string::npos ? Hint : Hint.substr(bar + 1);
}

// ---------------------------------------------------------------------------
// TControl

TControl::TControl(TComponent* AOwner) : TControl(AOwner, NewHandle<TPlainHandle>()) {}

// Takes ownership of AHandle from the start, even when it throws: the destructor does not run for
// a control whose construction failed, so the handle is deleted here.
TControl::TControl(TComponent* AOwner, QWidget* AHandle) : TComponent(AOwner), FHandle(AHandle) {
  FLink = dynamic_cast<THandleLink*>(AHandle);
  if (FHandle == nullptr || FLink == nullptr) {
    delete AHandle;
    throw EInvalidOperation("A control needs a handle made for it");
  }
  FFont = std::make_unique<TFont>();
  FFont->OnChange = [this](TObject*) { FontObjectChanged(); };
  FConstraints = std::make_unique<TSizeConstraints>();
  FConstraints->OnChange = [this](TObject*) {
    SetBoundsInternal(FLeft, FTop, FWidth, FHeight, false);
  };
  FHandle->setFont(FFont->ToQFont());
  // Reads the font's colour, so it must follow the creation of FFont.
  TControl::ApplyPalette();
  FHandle->hide();
  // Linked last, so that events set off by the setup above do not reach a half-built control.
  FLink->AttachControl(this);
}

TControl::~TControl() {
  // Comes first: it stops event hooks and tells RemoveControl to leave the handle alone, since it
  // is deleted just below.
  BeginTeardown();
  if (FParent != nullptr) FParent->RemoveControl(this);
  delete FHandle;
  FHandle = nullptr;
}

void TControl::BeginTeardown() {
  FTearingDown = true;
  if (FLink != nullptr) FLink->DetachControl();
}

// The whole parent chain is checked, so a button on a form that is being destroyed gets no more
// events even while the button itself is still intact.
bool TControl::CanDispatch() const {
  for (const TControl* c = this; c != nullptr; c = c->FParent) {
    if (c->FTearingDown || c->HasState(csDestroying)) return false;
  }
  return true;
}

void TControl::SetParent(TWinControl* AParent) {
  if (AParent == FParent) return;
  if (AParent != nullptr) {
    // Walks up from the new parent, which also catches a control made its own parent. It runs
    // before the old parent is left, so a refused move changes nothing.
    for (const TControl* c = AParent; c != nullptr; c = c->FParent) {
      if (c == this) throw EInvalidOperation("A control cannot be placed inside itself");
    }
  }
  if (FParent != nullptr) FParent->RemoveControl(this);
  if (AParent != nullptr) AParent->InsertControl(this);
}

void TControl::ApplyGeometry() {
  // Only the handle's size is held at zero or more; the fields keep the value they were given.
  FHandle->setGeometry(FLeft, FTop, std::max(0, FWidth), std::max(0, FHeight));
}

// A handle with neither a parent control nor a host widget stays hidden whatever FVisible says,
// because Qt would show it as a separate window.
void TControl::ApplyVisibility() {
  bool hosted = FParent != nullptr;
  if (!hosted) {
    if (auto* w = dynamic_cast<const TWinControl*>(this)) hosted = w->FParentWidget != nullptr;
  }
  FHandle->setVisible(FVisible && hosted);
}

void TControl::SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) {
  SetBoundsInternal(ALeft, ATop, AWidth, AHeight, true);
}

// Moves made by a parent's layout do not record new anchor margins. If they did, rounding and
// clamping would build up from one resize to the next.
void TControl::SetBoundsFromParent(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) {
  SetBoundsInternal(ALeft, ATop, AWidth, AHeight, false);
}

// The single way in for bounds set by code. A changed size is first put to DoCanResize, which may
// alter or refuse it; a refusal keeps the old size, but the new position still applies. Fields are
// written before the handle, so that the Move and Resize events that Qt sends back find nothing
// left to do.
void TControl::SetBoundsInternal(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight,
                                 bool ByUser) {
  auto* win = dynamic_cast<TWinControl*>(this);
  if (AWidth != FWidth || AHeight != FHeight) {
    int32_t w = AWidth, h = AHeight;
    // Children placed while the size is being decided keep their places.
    if (win != nullptr) win->FInResize = true;
    bool ok = false;
    try {
      ok = DoCanResize(w, h);
    } catch (...) {
      // A flag left on would make children placed later wait for a resize that never comes.
      if (win != nullptr) win->FInResize = false;
      throw;
    }
    if (win != nullptr) win->FInResize = false;
    if (ok) {
      AWidth = w;
      AHeight = h;
    } else {
      AWidth = FWidth;
      AHeight = FHeight;
    }
  }
  const bool sized = AWidth != FWidth || AHeight != FHeight;
  const bool moved = ALeft != FLeft || ATop != FTop;
  if (win != nullptr && !sized) {
    // The size stays as it was, so the margins that children recorded while it was being decided
    // are already right.
    for (TControl* c : win->FControls) c->FAnchorRulesPending = false;
  }
  if (!sized && !moved) return;
  FLeft = ALeft;
  FTop = ATop;
  FWidth = AWidth;
  FHeight = AHeight;
  ApplyGeometry();
  if (ByUser) UpdateAnchorRules();
  if (sized) {
    if (win != nullptr) win->ResizeChildren();
    if (!HasState(csLoading)) Resize();
  }
  // An aligned control that changes may shift its siblings, so the parent lays them all out again.
  // While the parent is doing so itself, this is skipped.
  if (FParent != nullptr && FAlign != alNone && FParent->FAligning == 0) FParent->Realign();
}

TRect TControl::HandleBounds() const {
  const QRect g = FHandle->geometry();
  return TRect{g.x(), g.y(), g.x() + g.width(), g.y() + g.height()};
}

// Takes over a geometry that came from outside, such as the user dragging a window's edge. The
// comparison below also ends the echo of our own setGeometry calls, whose values the fields
// already hold.
void TControl::SyncFromWidget() {
  if (FParent != nullptr) return;  // children are only moved through SetBounds
  const TRect b = HandleBounds();
  const QRect g(b.Left, b.Top, b.Width(), b.Height());
  if (g.width() == FWidth && g.height() == FHeight && g.x() == FLeft && g.y() == FTop) return;
  int32_t w = g.width(), h = g.height();
  const bool sized = w != FWidth || h != FHeight;
  // A refused size is put back further down, while the new position is accepted.
  if (sized && !DoCanResize(w, h)) {
    w = FWidth;
    h = FHeight;
  }
  FLeft = g.x();
  FTop = g.y();
  const bool changed = w != FWidth || h != FHeight;
  FWidth = w;
  FHeight = h;
  if (w != g.width() || h != g.height()) ApplyGeometry();  // the answer differs: put it back
  if (changed) {
    if (auto* win = dynamic_cast<TWinControl*>(this)) win->ResizeChildren();
    Resize();
  }
}

bool TControl::CanResize(int32_t& NewWidth, int32_t& NewHeight) {
  bool result = true;
  if (OnCanResize) OnCanResize(this, NewWidth, NewHeight, result);
  return result;
}

void TControl::ConstrainedResize(int32_t& MinWidth, int32_t& MinHeight, int32_t& MaxWidth,
                                 int32_t& MaxHeight) {
  if (OnConstrainedResize) OnConstrainedResize(this, MinWidth, MinHeight, MaxWidth, MaxHeight);
}

// The OnCanResize handler sees the raw request first, then the limits are applied. A limit of 0 or
// less means none. The minimum is tested after the maximum and so wins: with a maximum of 50 and a
// minimum of 80, the result is 80.
bool TControl::DoCanResize(int32_t& NewWidth, int32_t& NewHeight) {
  if (!CanResize(NewWidth, NewHeight)) return false;
  int32_t minW = FConstraints->MinWidth(), minH = FConstraints->MinHeight();
  int32_t maxW = FConstraints->MaxWidth(), maxH = FConstraints->MaxHeight();
  ConstrainedResize(minW, minH, maxW, maxH);
  if (maxW > 0 && NewWidth > maxW) NewWidth = maxW;
  if (minW > 0 && NewWidth < minW) NewWidth = minW;
  if (maxH > 0 && NewHeight > maxH) NewHeight = maxH;
  if (minH > 0 && NewHeight < minH) NewHeight = minH;
  return true;
}

// Records the margins to each side of the parent's client area, from which later resizes are
// worked out. At Left 20 and Width 100 in a parent 200 wide, FAnchorRight is 200 - 120 = 80.
void TControl::UpdateAnchorRules() {
  if (FParent == nullptr) return;
  const TRect pc = FParent->ClientRect();
  FAnchorParentWidth = pc.Width();
  FAnchorParentHeight = pc.Height();
  FAnchorLeft = FLeft;
  FAnchorTop = FTop;
  FAnchorRight = FAnchorParentWidth - (FLeft + FWidth);
  FAnchorBottom = FAnchorParentHeight - (FTop + FHeight);
  // Placed while the parent's size is still open: the margins belong to the old size and are taken
  // again in ResizeChildren.
  FAnchorRulesPending = FParent->FInResize;
}

// Works from the recorded margins rather than the current bounds, so a child squeezed to nothing
// by a small parent gets its size back when the parent grows. Aligned controls are skipped, as
// Realign places them.
void TControl::AnchorToParent(int32_t ParentWidth, int32_t ParentHeight) {
  if (FAlign != alNone) return;
  if (FAnchors == TAnchors{akLeft, akTop}) {
    // Left and top never move here, but the margins to the right and bottom do change with the
    // parent, so they are recorded afresh.
    UpdateAnchorRules();
    return;
  }
  int32_t l = FLeft, t = FTop, w = FWidth, h = FHeight;
  bool rerecord = false;
  if (FAnchorParentWidth > 0) {
    const bool al = FAnchors.Contains(akLeft), ar = FAnchors.Contains(akRight);
    if (al && ar) {
      // Recorded at Left 20, Width 100 in a parent 200 wide, then resized to 300: anchored on both
      // sides the width becomes 300 - 20 - 80 = 200; on the right alone the left edge becomes 300
      // - 80 - 100 = 120.
      l = FAnchorLeft;
      w = ParentWidth - FAnchorLeft - FAnchorRight;
    } else if (ar) {
      l = ParentWidth - FAnchorRight - w;
    } else if (!al) {
      // With neither side anchored, the centre keeps its relative place: 20 + 50 = 70 of 200
      // becomes 105 of 300, and the left edge 105 - 50 = 55.
      const int32_t oldW = FAnchorParentWidth - FAnchorLeft - FAnchorRight;
      l = MulDiv(FAnchorLeft + oldW / 2, ParentWidth, FAnchorParentWidth) - w / 2;
    }
  } else {
    // A parent that had no width when the margins were taken gives nothing to scale or measure
    // from, so the child stays and is recorded against the present size.
    rerecord = true;
  }
  if (FAnchorParentHeight > 0) {
    const bool at = FAnchors.Contains(akTop), ab = FAnchors.Contains(akBottom);
    if (at && ab) {
      t = FAnchorTop;
      h = ParentHeight - FAnchorTop - FAnchorBottom;
    } else if (ab) {
      t = ParentHeight - FAnchorBottom - h;
    } else if (!at) {
      const int32_t oldH = FAnchorParentHeight - FAnchorTop - FAnchorBottom;
      t = MulDiv(FAnchorTop + oldH / 2, ParentHeight, FAnchorParentHeight) - h / 2;
    }
  } else {
    rerecord = true;
  }
  SetBoundsFromParent(l, t, std::max(0, w), std::max(0, h));
  if (rerecord) UpdateAnchorRules();
}

void TControl::SetVisible(bool Value) {
  if (Value == FVisible) return;
  FVisible = Value;
  ApplyVisibility();
  // AlignControls passes over hidden controls, so showing or hiding an aligned one changes the
  // room for its siblings.
  if (FParent != nullptr && FAlign != alNone) FParent->Realign();
}

// Asks Qt rather than FVisible: a visible control on a hidden parent is not showing.
bool TControl::Showing() const { return FHandle->isVisible(); }

void TControl::SetEnabled(bool Value) {
  if (Value == FEnabled) return;
  FEnabled = Value;
  FHandle->setEnabled(Value);
}

// A change made to the font directly means that the control now has its own font. FUpdatingFont
// marks the change as one copied from the parent, which must leave FParentFont on.
void TControl::FontObjectChanged() {
  if (!FUpdatingFont) FParentFont = false;
  FontChanged();
}

void TControl::FontChanged() {
  FHandle->setFont(FFont->ToQFont());
  // The text colour belongs to the font, so the palette has to follow it.
  ApplyPalette();
}

void TControl::SetParentFont(bool Value) {
  FParentFont = Value;
  if (Value) ParentFontChanged();
}

void TControl::ParentFontChanged() {
  if (!FParentFont || FParent == nullptr) return;
  // The assignment calls back into FontObjectChanged; the flag has to be reset on failure too, or
  // later own changes would pass for inherited ones.
  FUpdatingFont = true;
  try {
    FFont->Assign(FParent->Font());
  } catch (...) {
    FUpdatingFont = false;
    throw;
  }
  FUpdatingFont = false;
}

void TControl::SetColor(TColor Value) {
  // Cleared before the comparison: choosing the very colour that the parent has still ends the
  // inheritance.
  FParentColor = false;
  if (Value == FColor) return;
  FColor = Value;
  ColorChanged();
}

void TControl::SetParentColor(bool Value) {
  FParentColor = Value;
  if (Value) ParentColorChanged();
}

void TControl::ParentColorChanged() {
  if (!FParentColor || FParent == nullptr) return;
  // An equal colour stops the walk down the tree here, since ColorChanged is what passes it on to
  // the children.
  if (FColor == FParent->FColor) return;
  FColor = FParent->FColor;
  ColorChanged();
}

void TControl::ColorChanged() { ApplyPalette(); }

void TControl::ApplyPalette() {
  // Starts from the present palette, so that the roles not set here are kept.
  QPalette pal = FHandle->palette();
  const QColor back = ColorToQColor(FColor);
  const QColor text = ColorToQColor(FFont->Color());
  pal.setColor(QPalette::Window, back);
  pal.setColor(QPalette::WindowText, text);
  pal.setColor(QPalette::ButtonText, text);
  pal.setColor(QPalette::Text, text);
  FHandle->setPalette(pal);
}

void TControl::SetHint(const std::string& Value) {
  if (Value == FHint) return;
  FHint = Value;
  UpdateToolTip();
}

void TControl::SetShowHint(bool Value) {
  FParentShowHint = false;
  if (Value == FShowHint) return;
  FShowHint = Value;
  UpdateToolTip();
  if (auto* w = dynamic_cast<TWinControl*>(this)) w->UpdateChildrenShowHint();
}

void TControl::SetParentShowHint(bool Value) {
  FParentShowHint = Value;
  if (Value) ParentShowHintChanged();
}

void TControl::ParentShowHintChanged() {
  if (!FParentShowHint || FParent == nullptr) return;
  if (FShowHint == FParent->FShowHint) return;
  FShowHint = FParent->FShowHint;
  UpdateToolTip();
  if (auto* w = dynamic_cast<TWinControl*>(this)) w->UpdateChildrenShowHint();
}

// The text appears only if the control's flag and the application-wide switch are both on; an
// empty text removes the tooltip.
void TControl::UpdateToolTip() {
  const bool show = FShowHint && Environment().ShowHint();
  FHandle->setToolTip(show ? Latin1(GetShortHint(FHint)) : QString());
}

void TControl::SetAnchors(TAnchors Value) {
  if (Value == FAnchors) return;
  FAnchors = Value;
  // The newly chosen sides are to be held from where the control stands now, so old margins must
  // not be used.
  UpdateAnchorRules();
}

void TControl::SetAlign(TAlign Value) {
  if (Value == FAlign) return;
  FAlign = Value;
  // Layout moves do not record margins, so a control released from alignment takes them from the
  // place it was last given.
  if (Value == alNone) UpdateAnchorRules();
  if (FParent != nullptr) FParent->Realign();
}

void TControl::Invalidate() { FHandle->update(); }
void TControl::Repaint() { FHandle->repaint(); }
void TControl::BringToFront() { FHandle->raise(); }

TPoint TControl::ClientToScreen(TPoint P) const {
  const QPoint q = FHandle->mapToGlobal(QPoint(P.X, P.Y));
  return TPoint{q.x(), q.y()};
}

TPoint TControl::ScreenToClient(TPoint P) const {
  const QPoint q = FHandle->mapFromGlobal(QPoint(P.X, P.Y));
  return TPoint{q.x(), q.y()};
}

// The menu is not owned. The free notification lets Notification clear the pointer when the menu
// is destroyed first.
void TControl::SetPopupMenu(TComponent* Value) {
  if (Value == FPopupMenu) return;
  if (FPopupMenu != nullptr) RemoveFreeNotification(FPopupMenu);
  FPopupMenu = Value;
  if (Value != nullptr) FreeNotification(Value);
}

void TControl::Notification(TComponent* AComponent, TOperation Operation) {
  if (Operation == opRemove && AComponent == FPopupMenu) FPopupMenu = nullptr;
  TComponent::Notification(AComponent, Operation);
}

// When loading starts, a control without a parent is placed on its owner, provided that the owner
// is a windowed control being read itself.
void TControl::SetLoading(bool On) {
  TComponent::SetLoading(On);
  if (!On || FParent != nullptr) return;
  if (auto* owner = dynamic_cast<TWinControl*>(Owner()); owner != nullptr && owner->HasState(csReading)) {
    SetParent(owner);
  }
}

void TControl::DoContextPopup(TPoint MousePos, bool& Handled) {
  if (OnContextPopup) OnContextPopup(this, MousePos, Handled);
}

void TControl::Click() {
  if (OnClick) OnClick(this);
}
void TControl::DblClick() {
  if (OnDblClick) OnDblClick(this);
}
void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  if (OnMouseDown) OnMouseDown(this, Button, Shift, X, Y);
}
void TControl::MouseMove(TShiftState Shift, int32_t X, int32_t Y) {
  if (OnMouseMove) OnMouseMove(this, Shift, X, Y);
}
void TControl::MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  if (OnMouseUp) OnMouseUp(this, Button, Shift, X, Y);
}
void TControl::Resize() {
  if (OnResize) OnResize(this);
}

bool TControl::QtEvent(QEvent* Event, bool QtResult) {
  switch (Event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
      auto* me = static_cast<QMouseEvent*>(Event);
      me->accept();  // the control under the mouse alone gets it
      TMouseButton button;
      // Other buttons have no counterpart here; they are consumed without calling a hook.
      if (!ButtonOf(me->button(), button)) return true;
      const QPoint p = me->position().toPoint();
      TShiftState shift = ShiftOf(me->modifiers(), me->buttons());
      if (Event->type() == QEvent::MouseButtonPress) {
        // Armed by a left press and settled on release: letting go outside the control is no
        // click.
        FClicked = button == mbLeft && FControlStyle.Contains(csClickEvents);
        MouseDown(button, shift, p.x(), p.y());
      } else if (Event->type() == QEvent::MouseButtonDblClick) {
        // Qt sends press, release, double click, release. Disarming here keeps the last release
        // from counting as a second click, so the hooks run as MouseDown, Click, MouseUp,
        // DblClick, MouseDown with ssDouble, MouseUp.
        FClicked = false;
        if (button == mbLeft && FControlStyle.Contains(csDoubleClicks)) DblClick();
        MouseDown(button, shift.Include(ssDouble), p.x(), p.y());
      } else {
        const bool click = FClicked && button == mbLeft && FHandle->rect().contains(p);
        FClicked = false;
        if (click) Click();
        MouseUp(button, shift, p.x(), p.y());
      }
      return true;
    }
    case QEvent::MouseMove: {
      auto* me = static_cast<QMouseEvent*>(Event);
      me->accept();
      const QPoint p = me->position().toPoint();
      MouseMove(ShiftOf(me->modifiers(), me->buttons()), p.x(), p.y());
      return true;
    }
    case QEvent::Resize:
    case QEvent::Move:
      SyncFromWidget();
      return QtResult;
    case QEvent::ContextMenu: {
      auto* ce = static_cast<QContextMenuEvent*>(Event);
      const bool byMouse = ce->reason() == QContextMenuEvent::Mouse;
      bool handled = false;
      // The point (-1, -1) tells the handler that the menu was asked for without the mouse, so
      // there is no position to use.
      DoContextPopup(byMouse ? TPoint{ce->pos().x(), ce->pos().y()} : TPoint{-1, -1}, handled);
      if (handled) ce->accept();
      return QtResult || handled;
    }
    default:
      return QtResult;
  }
}

// ---------------------------------------------------------------------------
// TWinControl

TWinControl::TWinControl(TComponent* AOwner) : TWinControl(AOwner, NewHandle<TPlainHandle>()) {}

TWinControl::TWinControl(TComponent* AOwner, QWidget* AHandle) : TControl(AOwner, AHandle) {
  // Makes Qt fill the widget with the palette's Window colour, which is where ApplyPalette puts
  // the control's colour.
  Handle()->setAutoFillBackground(true);
  TWinControl::ApplyTabStop();
}

// Marks itself as torn down before the children go, so that their removal triggers no new layout.
TWinControl::~TWinControl() {
  BeginTeardown();
  ForgetEntered(this);
  // The children go first, whoever owns them, so that Qt never deletes a
  // widget that a control still holds.
  while (!FControls.empty()) {
    TControl* c = FControls.back();
    delete c;
    // The child normally takes itself off the list through RemoveControl; this makes sure that the
    // loop ends if it did not. Only the pointer is compared.
    if (!FControls.empty() && FControls.back() == c) FControls.pop_back();
  }
  // Takes the handle out of the foreign host widget before the base destructor deletes it.
  if (FParentWidget != nullptr) Handle()->setParent(nullptr);
}

// Finds controls at any depth, but a control does not contain itself.
bool TWinControl::ContainsControl(const TControl* Control) const {
  for (const TControl* c = Control; c != nullptr; c = c->Parent()) {
    if (c->Parent() == this) return true;
  }
  return false;
}

void TWinControl::InsertControl(TControl* AControl) {
  FControls.push_back(AControl);
  AControl->FParent = this;
  auto* win = dynamic_cast<TWinControl*>(AControl);
  if (win != nullptr) {
    win->FParentWidget = nullptr;
    FTabList.push_back(win);
  }
  // Qt moves a widget to (0, 0) and hides it when its parent changes, so geometry and visibility
  // are applied again afterwards. FParent is already set by then, because the inheritance steps
  // below read it.
  AControl->FHandle->setParent(ClientHandle());
  AControl->ApplyGeometry();
  AControl->ParentFontChanged();
  AControl->ParentColorChanged();
  AControl->ParentShowHintChanged();
  if (win != nullptr && win->FParentCtl3D) win->FCtl3D = FCtl3D;
  AControl->ApplyVisibility();
  AControl->UpdateAnchorRules();
  AControl->FAnchorRulesPending = false;
  if (win != nullptr) ApplyTabChain();
  if (AControl->FAlign != alNone) Realign();
}

// The handle is unparented and hidden only if the control lives on; one in teardown deletes its
// handle itself. When called from ~TControl, the control no longer counts as a TWinControl, which
// is why ~TWinControl forgets the entered control on its own.
void TWinControl::RemoveControl(TControl* AControl) {
  FControls.erase(std::remove(FControls.begin(), FControls.end(), AControl), FControls.end());
  FTabList.erase(std::remove(FTabList.begin(), FTabList.end(), AControl), FTabList.end());
  AControl->FParent = nullptr;
  if (!AControl->FTearingDown) {
    AControl->FHandle->setParent(nullptr);
    AControl->FHandle->hide();
  }
  if (auto* win = dynamic_cast<TWinControl*>(AControl)) ForgetEntered(win);
  if (AControl->FAlign != alNone && !FTearingDown) Realign();
}

int TWinControl::TabOrder() const {
  if (Parent() == nullptr) return -1;
  const auto& list = Parent()->FTabList;
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void TWinControl::SetTabOrder(int Value) {
  if (HasState(csLoading)) {
    // Siblings may not exist yet while a description is read, and a position clamped to a short
    // list would be wrong. The number is kept until Loaded.
    FLoadedTabOrder = Value;
    return;
  }
  MoveInTabOrder(Value);
}

void TWinControl::Loaded() {
  TControl::Loaded();
  // The children's orders first: they were all read before any Loaded runs.
  std::vector<TWinControl*> pending;
  // Collected into a separate list because MoveInTabOrder changes FTabList.
  for (TWinControl* c : FTabList) {
    if (c->FLoadedTabOrder >= 0) pending.push_back(c);
  }
  // Placing them in ascending order puts each at its final index without disturbing those before
  // it. Children A, B, C with orders 2, 0, 1 go through B A C and B C A to the result B C A.
  std::stable_sort(pending.begin(), pending.end(), [](const TWinControl* a, const TWinControl* b) {
    return a->FLoadedTabOrder < b->FLoadedTabOrder;
  });
  for (TWinControl* c : pending) {
    const int order = c->FLoadedTabOrder;
    // Reset so that the child's own Loaded does not move it a second time.
    c->FLoadedTabOrder = -1;
    c->MoveInTabOrder(order);
  }
  if (FLoadedTabOrder >= 0) {  // the parent was not being read
    const int order = FLoadedTabOrder;
    FLoadedTabOrder = -1;
    MoveInTabOrder(order);
  }
}

void TWinControl::MoveInTabOrder(int Value) {
  TWinControl* p = Parent();
  if (p == nullptr) return;
  auto& list = p->FTabList;
  auto it = std::find(list.begin(), list.end(), this);
  if (it == list.end()) return;
  list.erase(it);
  // Clamped after the control is taken out: among three siblings two are left, so 2 is the last
  // place. Too large a value means last, a negative one first.
  Value = std::clamp(Value, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + Value, this);
  p->ApplyTabChain();
}

// Qt builds its focus chain from pairs, so they are linked from first to last: a to b, then b to
// c.
void TWinControl::ApplyTabChain() {
  for (size_t i = 1; i < FTabList.size(); ++i) {
    QWidget::setTabOrder(FTabList[i - 1]->Handle(), FTabList[i]->Handle());
  }
}

void TWinControl::SetTabStop(bool Value) {
  if (Value == FTabStop) return;
  FTabStop = Value;
  ApplyTabStop();
}

// Without a tab stop the control takes no focus from a mouse click either, as NoFocus rules out
// both.
void TWinControl::ApplyTabStop() { Handle()->setFocusPolicy(FTabStop ? Qt::StrongFocus : Qt::NoFocus); }

void TWinControl::SetParentCtl3D(bool Value) {
  FParentCtl3D = Value;
  if (Value && Parent() != nullptr) FCtl3D = Parent()->FCtl3D;
}

// Qt's answers take the parents into account, so a control on a disabled or hidden parent cannot
// take the focus.
bool TWinControl::CanFocus() const { return Handle()->isVisible() && Handle()->isEnabled(); }

void TWinControl::SetFocus() { Handle()->setFocus(Qt::OtherFocusReason); }

bool TWinControl::Focused() const { return Handle()->hasFocus(); }

void TWinControl::SetParentWidget(QWidget* Value) {
  if (Value == FParentWidget) return;
  // A control sits on a parent control or in a foreign widget, not both; InsertControl clears the
  // widget for the same reason.
  if (Parent() != nullptr && Value != nullptr) {
    throw EInvalidOperation("A control on a parent control cannot be placed into a widget");
  }
  FParentWidget = Value;
  Handle()->setParent(Value);
  ApplyGeometry();
  ApplyVisibility();
}

// FAligning blocks re-entry: the moves made by the layout would otherwise start it again. It is
// counted down on failure as well, or this control would never align its children again.
void TWinControl::Realign() {
  if (FAligning != 0 || FTearingDown) return;
  ++FAligning;
  try {
    TRect r = ClientRect();
    AdjustClientRect(r);
    AlignControls(r);
  } catch (...) {
    --FAligning;
    throw;
  }
  --FAligning;
}

void TWinControl::AdjustClientRect(TRect& /*Rect*/) const {}

// Hands out the client area in the order top, bottom, left, right, and gives alClient the rest. In
// 200 by 100, a top control 20 high leaves 80, so a left control 50 wide gets (0, 20) with size 50
// by 80, and the client control starts at (50, 20) with 150 by 80.
void TWinControl::AlignControls(TRect& Rect) {
  for (TAlign kind : {alTop, alBottom, alLeft, alRight, alClient}) {
    std::vector<TControl*> list;
    for (TControl* c : FControls) {
      if (c->FAlign == kind && c->FVisible) list.push_back(c);
    }
    // Within one kind, the control nearest to its edge comes first, so moving a control past its
    // sibling swaps them. Ties keep the order of insertion.
    std::stable_sort(list.begin(), list.end(), [kind](TControl* a, TControl* b) {
      switch (kind) {
        case alTop: return a->FTop < b->FTop;
        case alBottom: return a->FTop + a->FHeight > b->FTop + b->FHeight;
        case alLeft: return a->FLeft < b->FLeft;
        case alRight: return a->FLeft + a->FWidth > b->FLeft + b->FWidth;
        default: return false;
      }
    });
    for (TControl* c : list) {
      const int32_t w = std::max(0, Rect.Width()), h = std::max(0, Rect.Height());
      switch (kind) {
        case alTop:
          c->SetBoundsFromParent(Rect.Left, Rect.Top, w, c->FHeight);
          // Reads the height again after the move, since constraints or a handler may have changed
          // it.
          Rect.Top += c->FHeight;
          break;
        case alBottom:
          c->SetBoundsFromParent(Rect.Left, Rect.Bottom - c->FHeight, w, c->FHeight);
          Rect.Bottom -= c->FHeight;
          break;
        case alLeft:
          c->SetBoundsFromParent(Rect.Left, Rect.Top, c->FWidth, h);
          Rect.Left += c->FWidth;
          break;
        case alRight:
          c->SetBoundsFromParent(Rect.Right - c->FWidth, Rect.Top, c->FWidth, h);
          Rect.Right -= c->FWidth;
          break;
        // Nothing is cut off Rect here, so several client controls all get the same area.
        default:
          c->SetBoundsFromParent(Rect.Left, Rect.Top, w, h);
          break;
      }
    }
  }
}

void TWinControl::ResizeChildren() {
  const TRect r = ClientRect();
  // Index loop: a child's resize handler may add or remove children.
  for (size_t i = 0; i < FControls.size(); ++i) {
    TControl* c = FControls[i];
    // This child was placed for the new size while that was being decided; moving it by its old
    // margins would shift it twice. It keeps its place and records new margins.
    if (c->FAnchorRulesPending) {
      c->FAnchorRulesPending = false;
      c->UpdateAnchorRules();
      c->FAnchorRulesPending = false;
    } else {
      c->AnchorToParent(r.Width(), r.Height());
    }
  }
  // Anchored children are done first; the aligned ones, which AnchorToParent skips, follow.
  Realign();
}

void TWinControl::FontChanged() {
  TControl::FontChanged();
  for (size_t i = 0; i < FControls.size(); ++i) FControls[i]->ParentFontChanged();
}

void TWinControl::ColorChanged() {
  TControl::ColorChanged();
  for (size_t i = 0; i < FControls.size(); ++i) FControls[i]->ParentColorChanged();
}

void TWinControl::UpdateChildrenShowHint() {
  for (size_t i = 0; i < FControls.size(); ++i) FControls[i]->ParentShowHintChanged();
}

void TWinControl::DoEnter() {
  if (OnEnter) OnEnter(this);
}
void TWinControl::DoExit() {
  if (OnExit) OnExit(this);
}
void TWinControl::KeyPress(char& Key) {
  if (OnKeyPress) OnKeyPress(this, Key);
}
void TWinControl::KeyDown(uint16_t& Key, TShiftState Shift) {
  if (OnKeyDown) OnKeyDown(this, Key, Shift);
}
void TWinControl::KeyUp(uint16_t& Key, TShiftState Shift) {
  if (OnKeyUp) OnKeyUp(this, Key, Shift);
}

// Letters give their capital whatever the Shift state, and Backtab gives the same code as Tab, so
// handlers tell these apart by the shift state. 0 means no counterpart, and BeforeEvent then calls
// no key hook.
uint16_t VirtualKeyOf(int QtKey) {
  if (QtKey >= Qt::Key_A && QtKey <= Qt::Key_Z) return static_cast<uint16_t>('A' + (QtKey - Qt::Key_A));
  if (QtKey >= Qt::Key_0 && QtKey <= Qt::Key_9) return static_cast<uint16_t>('0' + (QtKey - Qt::Key_0));
  if (QtKey >= Qt::Key_F1 && QtKey <= Qt::Key_F12) return static_cast<uint16_t>(VK_F1 + (QtKey - Qt::Key_F1));
  switch (QtKey) {
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab: case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Return: case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt: return VK_MENU;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    default: return 0;
  }
}

void TWinControl::FocusIn() {
  TWinControl*& entered = EnteredIn(Handle()->window());
  if (entered == this) return;
  TWinControl* previous = entered;
  // Written before any hook runs, because a handler that moves the focus would come back here and
  // could invalidate the reference.
  entered = this;
  // Within a window FocusOut has normally emptied the slot already. A control is still found here
  // when the window lost the focus and got it back on another control: its delayed exit runs now.
  // Back on the same control, neither hook runs.
  if (previous != nullptr && TControlBridge::Dispatchable(previous)) {
    TControlBridge::Safe([&] { previous->DoExit(); });
  }
  DoEnter();
}

void TWinControl::FocusOut(bool WindowChange) {
  if (WindowChange) return;  // another window became active: no exit
  TWinControl*& entered = EnteredIn(Handle()->window());
  if (entered != this) return;
  entered = nullptr;
  DoExit();
}

bool TWinControl::QtEvent(QEvent* Event, bool QtResult) {
  if (Event->type() == QEvent::FocusIn) {
    FocusIn();
    return QtResult;
  }
  if (Event->type() == QEvent::FocusOut) {
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(Event)->reason();
    // A popup, such as an opened menu, takes the focus only for a while and so counts like a
    // change of window.
    FocusOut(reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason);
    return QtResult;
  }
  return TControl::QtEvent(Event, QtResult);
}

// ---------------------------------------------------------------------------
// TCustomControl

TCustomControl::TCustomControl(TComponent* AOwner) : TCustomControl(AOwner, NewHandle<TPaintHandle>()) {
  // The cast holds because this constructor has just made the handle, a QFrame; the constructor
  // below accepts any widget and must not assume one.
  static_cast<QFrame*>(Handle())->setFrameShape(QFrame::NoFrame);
}

TCustomControl::TCustomControl(TComponent* AOwner, QWidget* AHandle)
    : TWinControl(AOwner, AHandle), FCanvas(std::make_unique<TCanvas>()) {
  FCanvas->Font()->Assign(Font());
}

TCustomControl::~TCustomControl() = default;

void TCustomControl::Paint() {}

// Keeps the canvas font in line with the control's font, including one inherited from the parent,
// so that Paint draws with it without setting it up.
void TCustomControl::FontChanged() {
  TWinControl::FontChanged();
  if (FCanvas) FCanvas->Font()->Assign(Font());
}

}  // namespace korvane
