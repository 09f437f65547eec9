/*
 * Checks how controls agree on their size, lay out their children, take over settings from a
 * parent, report the mouse and go away, and how the application object reports errors. The tests
 * call the controls or send Qt events and compare bounds, flags, widgets and logged calls. A
 * control has two separate relations: an owner that deletes it and a parent that shows it and
 * takes it along when destroyed. The ownership tests take these relations apart in different
 * orders, and some tests use a host window for visibility and focus.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>
#include <vector>

#include "DialogAnswers.h"
#include "HostWindow.h"
#include "vcl/Buttons.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

namespace korvane {
namespace {

using testing::TMessageLog;

// A panel that lays out two children in CanResize, as a panel holding two
// edits with its caption between them does: the edits share the width left
// by the caption, and a width too small is enlarged.
class TLayoutPanel : public TPanel {
 public:
  explicit TLayoutPanel(TComponent* AOwner) : TPanel(AOwner) {
    // Inside this constructor the override of CanResize below is already the one called, at a time
    // when both edits are still null. Its null check is there for this call.
    SetBounds(0, 0, 153, 21);
    Edit1 = new TEdit(this);
    Edit1->SetParent(this);
    Edit1->SetWidth(64);
    Edit2 = new TEdit(this);
    Edit2->SetParent(this);
    // 89 + 64 = 153 puts the edit flush with the panel's right edge, and the right anchor set next
    // ties it to that edge.
    Edit2->SetBounds(89, 0, 64, 21);
    Edit2->SetAnchors(TAnchors{akTop, akRight});
  }
  TEdit* Edit1 = nullptr;
  TEdit* Edit2 = nullptr;
  // The sizes as they were asked for, stored before CanResize changes them, so a test can count
  // the requests and see their values.
  std::vector<std::pair<int32_t, int32_t>> Proposed;
  int MinWidth = 0;

  // Splits the width left by the caption. With a caption 25 wide and a request of 253, each edit
  // gets (253 - 25) / 2 = 114, the second one starts at 253 - 114 = 139, and 25 + 114 just fits
  // before it. A request of 254 also gives 114 and leaves one spare pixel before the second edit.
  bool CanResize(int32_t& NewWidth, int32_t& NewHeight) override {
    Proposed.emplace_back(NewWidth, NewHeight);
    if (Edit1 == nullptr || Edit2 == nullptr) return TPanel::CanResize(NewWidth, NewHeight);
    const int32_t w = Canvas()->TextWidth(Caption());
    Edit1->SetWidth((NewWidth - w) / 2);
    // Reads the width back instead of repeating the calculation, so both edits match even if the
    // first one settled on another width.
    Edit2->SetWidth(Edit1->Width());
    Edit2->SetLeft(NewWidth - Edit2->Width());
    // Caption and first edit would reach into the second edit. It is pushed to the right, and the
    // panel's width is enlarged through the reference parameter to end where that edit ends.
    if (w + Edit1->Width() > Edit2->Left()) {
      Edit2->SetLeft(w + Edit1->Width());
      NewWidth = Edit2->Left() + Edit2->Width();
    }
    if (NewWidth < MinWidth) NewWidth = MinWidth;
    // Called last, so the OnCanResize hook sees the adjusted size and can still refuse it.
    return TPanel::CanResize(NewWidth, NewHeight);
  }
};

TEST(Panel, CanResizeDecidesTheSizeAndChildrenStayWhereItPutThem) {
  EnsureQtApplication();
  TLayoutPanel p(nullptr);
  p.SetCaption(" +_i* ");
  const int32_t w = p.Canvas()->TextWidth(" +_i* ");
  EXPECT_EQ(w, QFontMetrics(p.Font()->ToQFont()).horizontalAdvance(" +_i* "));
  EXPECT_GT(w, 0);

  // Drops the requests made during construction, so the count below belongs to this one SetWidth.
  p.Proposed.clear();
  p.SetWidth(253);
  ASSERT_EQ(p.Proposed.size(), 1u);
  EXPECT_EQ(p.Proposed[0], (std::pair<int32_t, int32_t>{253, 21}));
  EXPECT_EQ(p.Width(), 253);
  EXPECT_EQ(p.Edit1->Width(), (253 - w) / 2);
  // Placed in CanResize, the anchored edit is not moved a second time.
  EXPECT_EQ(p.Edit2->Left(), 253 - p.Edit2->Width());

  // Too narrow: the answer enlarges the panel.
  p.SetWidth(20);
  EXPECT_EQ(p.Width(), p.Edit2->Left() + p.Edit2->Width());
  EXPECT_EQ(p.Edit2->Left(), w + p.Edit1->Width());

  // Refused, the size stays; OnCanResize takes part through the base.
  p.OnCanResize = [](TObject*, int32_t&, int32_t&, bool& Resize) { Resize = false; };
  const int32_t before = p.Width();
  // Position and size are treated separately: the hook refuses 300 x 40, but the panel still moves
  // to its new place.
  p.SetBounds(5, 6, 300, 40);
  EXPECT_EQ(p.Width(), before);
  EXPECT_EQ(p.Height(), 21);
  EXPECT_EQ(p.Left(), 5);  // the move itself happens
  p.OnCanResize = nullptr;

  // The same size asks nothing.
  p.Proposed.clear();
  p.SetBounds(5, 6, p.Width(), p.Height());
  EXPECT_TRUE(p.Proposed.empty());
}

TEST(Panel, ConstraintsLimitTheAnsweredSize) {
  EnsureQtApplication();
  TPanel p(nullptr);
  p.Constraints()->SetMinWidth(50);
  p.Constraints()->SetMaxHeight(30);
  // The width of 10 is raised to the minimum of 50, and the height of 100 is cut to the maximum of
  // 30.
  p.SetBounds(0, 0, 10, 100);
  EXPECT_EQ(p.Width(), 50);
  EXPECT_EQ(p.Height(), 30);
}

// Columns of the grabbed widget that hold dark (text) pixels.
std::pair<int, int> InkColumns(const QImage& Img) {
  // Both stay at -1 when no column holds ink, and the caller tests for that before it uses them.
  int first = -1, last = -1;
  for (int x = 0; x < Img.width(); ++x) {
    // Two rows at the top and bottom are left out, so the horizontal lines of the bevel do not
    // count as text.
    for (int y = 2; y < Img.height() - 2; ++y) {
      // The sides of the bevel are scanned too, so this limit has to stay below the grey of the
      // shadow colour; otherwise column 152 would count as ink.
      if (qGray(Img.pixel(x, y)) < 100) {
        if (first < 0) first = x;
        last = x;
        break;
      }
    }
  }
  return {first, last};
}

TEST(Panel, CaptionIsDrawnCentredWithTheBevel) {
  EnsureQtApplication();
  TPanel p(nullptr);
  p.SetBounds(0, 0, 153, 21);
  p.SetCaption("MMMM");
  const QImage shot = p.Handle()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const auto [first, last] = InkColumns(shot);
  ASSERT_GE(first, 0);
  EXPECT_NEAR((first + last) / 2.0, 153 / 2.0, 2.0);
  // The ink lies within the advance width, less the side bearings.
  EXPECT_LE(last - first + 1, p.Canvas()->TextWidth("MMMM"));
  EXPECT_GE(last - first + 1, p.Canvas()->TextWidth("MMMM") - 5);
  // Raised outer bevel: light top-left, shadow bottom-right.
  EXPECT_EQ(shot.pixel(0, 10), ColorToQColor(clBtnHighlight).rgb());
  EXPECT_EQ(shot.pixel(152, 10), ColorToQColor(clBtnShadow).rgb());
  EXPECT_EQ(shot.pixel(40, 10), ColorToQColor(clBtnFace).rgb());
  p.SetBevelOuter(bvLowered);
  // The first grab is a snapshot, so the changed bevel needs a new one.
  const QImage lowered = p.Handle()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(lowered.pixel(0, 10), ColorToQColor(clBtnShadow).rgb());
}

TEST(Panel, ClicksAndDoubleClicksReachTheHooks) {
  EnsureQtApplication();
  TPanel p(nullptr);
  std::vector<std::string> log;
  p.OnClick = [&](TObject*) { log.push_back("click"); };
  p.OnDblClick = [&](TObject*) { log.push_back("dblclick"); };
  p.OnMouseDown = [&](TObject*, TMouseButton, TShiftState S, int32_t X, int32_t Y) {
    log.push_back(std::string(S.Contains(ssDouble) ? "down2 " : "down ") + std::to_string(X) + "," +
                  std::to_string(Y));
  };
  p.OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int32_t, int32_t) { log.push_back("up"); };
  auto send = [&](QEvent::Type T) {
    // Qt reports the buttons still held after the event, so a release carries none.
    QMouseEvent e(T, QPointF(10, 12), QPointF(10, 12), Qt::LeftButton,
                  T == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(p.Handle(), &e);
  };
  send(QEvent::MouseButtonPress);
  send(QEvent::MouseButtonRelease);
  // Qt sends a double click in place of the second press, so the sequence is press, release,
  // double click, release.
  send(QEvent::MouseButtonDblClick);
  send(QEvent::MouseButtonRelease);
  // The click is reported on release, before OnMouseUp. The double click comes before its
  // OnMouseDown, which carries ssDouble, and the second release reports no further click.
  EXPECT_EQ(log, (std::vector<std::string>{"down 10,12", "click", "up", "dblclick", "down2 10,12",
                                           "up"}));
}

TEST(Layout, AnchorsFollowTheParentsEdges) {
  EnsureQtApplication();
  TPanel parent(nullptr);
  parent.SetBounds(0, 0, 200, 100);
  auto* right = new TPanel(&parent);
  right->SetParent(&parent);
  right->SetBounds(150, 10, 40, 20);
  right->SetAnchors(TAnchors{akTop, akRight});
  auto* stretch = new TPanel(&parent);
  stretch->SetParent(&parent);
  stretch->SetBounds(10, 40, 180, 20);
  stretch->SetAnchors(TAnchors{akLeft, akTop, akRight, akBottom});
  auto* fixed = new TPanel(&parent);
  fixed->SetParent(&parent);
  fixed->SetBounds(10, 70, 20, 20);

  // The parent grows by 100 x 50. The right panel keeps its distance of 10 to the right edge and
  // moves from 150 to 250. The stretched one keeps its distances on four sides and grows to 280 x
  // 70. The fixed one, with its anchors unchanged, stays where it is.
  parent.SetBounds(0, 0, 300, 150);
  EXPECT_EQ(right->BoundsRect(), Rect(250, 10, 290, 30));
  EXPECT_EQ(stretch->BoundsRect(), Rect(10, 40, 290, 110));
  EXPECT_EQ(fixed->BoundsRect(), Rect(10, 70, 30, 90));
  parent.SetWidth(100);
  EXPECT_EQ(right->Left(), 50);
  EXPECT_EQ(stretch->Width(), 80);
  parent.SetWidth(200);
  EXPECT_EQ(right->Left(), 150);  // no drift back and forth
  EXPECT_EQ(right->Handle()->geometry(), QRect(150, 10, 40, 20));
}

TEST(Layout, TopAndClientAlignmentShareTheParent) {
  EnsureQtApplication();
  TPanel frame(nullptr);
  frame.SetBounds(0, 0, 353, 288);
  // Without a bevel the aligned children get the full area; the end of the test covers the area
  // with one.
  frame.SetBevelOuter(bvNone);
  auto* bar = new TPanel(&frame);
  bar->SetParent(&frame);
  bar->SetHeight(33);
  bar->SetAlign(alTop);
  auto* image = new TImage(&frame);
  image->SetParent(&frame);
  image->SetAlign(alClient);
  EXPECT_EQ(bar->BoundsRect(), Rect(0, 0, 353, 33));
  EXPECT_EQ(image->BoundsRect(), Rect(0, 33, 353, 288));
  // The picture follows the control: 288 - 33 = 255 rows are left below the bar.
  EXPECT_EQ(image->Picture().size(), QSize(353, 255));
  frame.SetBounds(0, 0, 609, 441);
  EXPECT_EQ(bar->Width(), 609);
  EXPECT_EQ(image->BoundsRect(), Rect(0, 33, 609, 441));
  bar->Hide();
  // A hidden control takes no part in the alignment, so the image moves up into the space of the
  // bar.
  EXPECT_EQ(image->Top(), 0);
  // A bevel narrows the area of aligned children.
  frame.SetBevelOuter(bvRaised);
  EXPECT_EQ(image->BoundsRect(), Rect(1, 1, 608, 440));
}

TEST(Layout, FontColourAndHintsComeFromTheParentUntilSet) {
  EnsureQtApplication();
  TPanel parent(nullptr);
  auto* child = new TEdit(&parent);
  child->SetParent(&parent);
  parent.Font()->SetName("Times New Roman");
  parent.Font()->SetHeight(-13);
  EXPECT_EQ(child->Font()->Name(), "Times New Roman");
  EXPECT_TRUE(child->ParentFont());
  // Changing the child's own font switches ParentFont off, so the parent's next change no longer
  // reaches it.
  child->Font()->SetHeight(-20);
  EXPECT_FALSE(child->ParentFont());
  parent.Font()->SetHeight(-9);
  EXPECT_EQ(child->Font()->Height(), -20);
  // Switching back takes over the parent's current font at once, without waiting for its next
  // change.
  child->SetParentFont(true);
  EXPECT_EQ(child->Font()->Height(), -9);
  EXPECT_EQ(child->Handle()->font().pixelSize(), 9);

  auto* sub = new TPanel(&parent);
  sub->SetParent(&parent);
  sub->SetParentColor(true);
  parent.SetColor(clRed);
  EXPECT_EQ(sub->Color(), clRed);
  // The edit was not told to follow the parent's colour, so it keeps the window colour.
  EXPECT_EQ(child->Color(), clWindow);

  auto* button = new TSpeedButton(&parent);
  button->SetParent(&parent);
  button->SetHint("Save PS|Save Graph Image to PostScript file");
  EXPECT_EQ(button->Handle()->toolTip(), "");  // hints are off until switched on
  parent.SetShowHint(true);
  EXPECT_TRUE(button->ShowHint());
  // The part of the hint before the bar becomes the tool tip; the part after it is the long hint.
  EXPECT_EQ(button->Handle()->toolTip(), "Save PS");
  // The application's switch suppresses the tool tip while the hint stays stored, so switching on
  // again brings it back. The application object is shared by the tests, so it has to be left
  // switched on.
  Application->SetShowHint(false);
  EXPECT_EQ(button->Handle()->toolTip(), "");
  Application->SetShowHint(true);
  EXPECT_EQ(button->Handle()->toolTip(), "Save PS");
  EXPECT_EQ(GetLongHint(button->Hint()), "Save Graph Image to PostScript file");
  EXPECT_EQ(GetShortHint("Print|"), "Print");
  // Nothing follows the bar, so the long hint is empty and does not fall back to the short one.
  EXPECT_EQ(GetLongHint("Print|"), "");
}

TEST(Layout, VisibilityNeedsAParent) {
  testing::THostWindow host;
  auto* e = new TEdit(nullptr);
  EXPECT_TRUE(e->Visible());
  EXPECT_FALSE(e->Showing());  // no parent: no window of its own
  e->SetParent(host.Host.get());
  EXPECT_TRUE(e->Showing());
  e->Hide();
  EXPECT_FALSE(e->Showing());
  e->Show();
  // Leaving the parent takes the edit off the parent's list. It has no owner either, so the test
  // deletes it by hand.
  e->SetParent(nullptr);
  EXPECT_FALSE(e->Showing());
  EXPECT_EQ(host.Host->ControlCount(), 0);
  delete e;
  TPanel p(nullptr);
  // A control may be neither its own parent nor the child of one of its descendants; either would
  // close the chain of parents into a ring.
  EXPECT_THROW(p.SetParent(&p), EInvalidOperation);
  auto* inner = new TPanel(&p);
  inner->SetParent(&p);
  EXPECT_THROW(p.SetParent(inner), EInvalidOperation);
}

TEST(SpeedButton, ClickAndGlyph) {
  EnsureQtApplication();
  TSpeedButton b(nullptr);
  b.SetBounds(36, 4, 25, 25);
  int clicks = 0;
  b.OnClick = [&](TObject*) { ++clicks; };
  QImage glyph(32, 16, QImage::Format_RGB32);
  glyph.fill(Qt::green);
  b.SetGlyph(glyph);
  b.SetNumGlyphs(2);
  auto* tool = static_cast<QToolButton*>(b.Handle());
  // The picture holds two glyphs side by side, so each one is 32 / 2 = 16 wide.
  EXPECT_EQ(tool->iconSize(), QSize(16, 16));
  EXPECT_FALSE(tool->icon().isNull());
  tool->click();
  QTest::mouseClick(tool, Qt::LeftButton);
  // One click from the program and one from the mouse each reach the hook exactly once.
  EXPECT_EQ(clicks, 2);
  // Without a focus policy, clicking the button leaves the keyboard focus where it was.
  EXPECT_EQ(tool->focusPolicy(), Qt::NoFocus);
}

// --- ownership and destruction orders -----------------------------------

struct TWatch : TComponent {
  explicit TWatch(TComponent* AOwner) : TComponent(AOwner) {}
  std::vector<TComponent*> Gone;
  // Notes each component reported as removed, then passes the call on so that the base class still
  // does its own part. The noted pointers belong to components that are going away, so they must
  // not be dereferenced later.
  void Notification(TComponent* C, TOperation Op) override {
    if (Op == opRemove) Gone.push_back(C);
    TComponent::Notification(C, Op);
  }
};

TEST(Ownership, ParentDestroyedBeforeTheOwnerTakesItsChildren) {
  EnsureQtApplication();
  auto owner = std::make_unique<TWatch>(nullptr);
  auto* panel = new TPanel(owner.get());
  auto* edit = new TEdit(owner.get());
  edit->SetParent(panel);
  auto* inner = new TPanel(owner.get());
  inner->SetParent(panel);
  auto* deep = new TEdit(inner);
  deep->SetParent(inner);
  // The panel, the edit and the inner panel. The deepest edit is owned by the inner panel, so it
  // is not counted here.
  EXPECT_EQ(owner->ComponentCount(), 3);
  delete panel;  // its child controls go with it
  // The children deleted along with the panel also have to leave their owner's list; otherwise
  // resetting the owner would delete them a second time.
  EXPECT_EQ(owner->ComponentCount(), 0);
  owner.reset();
}

TEST(Ownership, OwnerDestroyedBeforeTheParentRemovesTheControls) {
  EnsureQtApplication();
  TPanel parent(nullptr);
  auto owner = std::make_unique<TComponent>(nullptr);
  auto* a = new TEdit(owner.get());
  a->SetParent(&parent);
  auto* b = new TPanel(owner.get());
  b->SetParent(&parent);
  auto* c = new TImage(owner.get());
  c->SetParent(b);
  // Direct children only: the image sits in the second control and is counted there.
  EXPECT_EQ(parent.ControlCount(), 2);
  owner.reset();
  EXPECT_EQ(parent.ControlCount(), 0);
  // The Qt widgets must be gone as well as the entries in the control list.
  EXPECT_TRUE(parent.Handle()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty());
}

TEST(Ownership, OwnerIsTheParentInEitherCreationOrder) {
  EnsureQtApplication();
  for (int order = 0; order < 2; ++order) {
    SCOPED_TRACE(order == 0 ? "the edit owned by its frame" : "the edit owned by the form");
    auto form = std::make_unique<TPanel>(nullptr);
    auto* frame = new TPanel(form.get());
    frame->SetParent(form.get());
    auto* edit = new TEdit(order == 0 ? static_cast<TComponent*>(frame) : form.get());
    edit->SetParent(frame);
    auto* later = new TPanel(form.get());  // created after the edit, becomes its parent
    // The edit moves into a panel that has no parent itself yet, and the pair is then placed into
    // the frame together.
    edit->SetParent(later);
    later->SetParent(frame);
    EXPECT_EQ(edit->Parent(), later);
    EXPECT_EQ(later->Parent(), frame);
    EXPECT_EQ(frame->ControlCount(), 1);
    EXPECT_EQ(later->ControlCount(), 1);
    // Changing the parent does not change the owner. In the first order the frame owns the edit
    // and the form owns two panels; in the second the form owns all three.
    EXPECT_EQ(frame->ComponentCount(), order == 0 ? 1 : 0);
    EXPECT_EQ(form->ComponentCount(), order == 0 ? 2 : 3);
    // A QPointer becomes null when its widget is destroyed, so the widgets can still be checked
    // after their controls are gone.
    const QPointer<QWidget> frameWidget = frame->Handle();
    const QPointer<QWidget> laterWidget = later->Handle();
    const QPointer<QWidget> editWidget = edit->Handle();
    if (order == 1) {
      delete frame;  // takes its child controls along, and out of the form
      EXPECT_TRUE(laterWidget.isNull());
      EXPECT_TRUE(editWidget.isNull());
      EXPECT_EQ(form->ComponentCount(), 0);
    }
    form.reset();
    EXPECT_TRUE(frameWidget.isNull());
    EXPECT_TRUE(laterWidget.isNull());
    EXPECT_TRUE(editWidget.isNull());
  }
}

TEST(Ownership, AQtParentDestroyedFirstLeavesTheControlWhole) {
  // A control placed into an ordinary widget, directly or through a layout,
  // whose widget goes first, as Qt ownership has it: the control keeps its
  // handle, every call stays safe, and destroying it later is clean.
  EnsureQtApplication();
  for (int viaLayout = 0; viaLayout < 2; ++viaLayout) {
    auto* host = new QWidget;
    auto panel = std::make_unique<TPanel>(nullptr);
    auto* edit = new TEdit(panel.get());
    edit->SetParent(panel.get());
    if (viaLayout != 0) {
      auto* layout = new QVBoxLayout(host);
      // Adding the widget to the layout makes the host its Qt parent without a call to the
      // control, unlike SetParentWidget below.
      layout->addWidget(panel->Handle());
    } else {
      panel->SetParentWidget(host);
    }
    host->show();
    // Qt deletes child widgets along with their parent, so the panel's widget has to be detached
    // in time to survive this.
    delete host;
    EXPECT_EQ(panel->ParentWidget(), nullptr);
    EXPECT_EQ(panel->Handle()->parentWidget(), nullptr);
    EXPECT_FALSE(panel->Handle()->isVisible());
    panel->SetBounds(1, 2, 30, 40);
    panel->SetCaption("still here");
    edit->SetText("12");
    EXPECT_EQ(edit->Text(), "12");
    auto* again = new QWidget;
    panel->SetParentWidget(again);
    EXPECT_EQ(panel->Handle()->parentWidget(), again);
    panel.reset();
    // Destroying the panel removes its widget from the new parent, so nothing is left there to be
    // deleted twice.
    EXPECT_TRUE(again->findChildren<QWidget*>().isEmpty());
    delete again;
  }
}

TEST(Ownership, DestroyingAShownTreeWithFocusIsClean) {
  TMessageLog log;
  testing::THostWindow host;
  // Focus can be given only in an active window, so the rest would prove nothing without one.
  ASSERT_TRUE(host.Active);
  auto* panel = new TPanel(nullptr);
  panel->SetParent(host.Host.get());
  auto* a = new TEdit(panel);
  a->SetParent(panel);
  auto* b = new TEdit(panel);
  b->SetParent(panel);
  int hooks = 0;
  a->OnExit = [&](TObject*) { ++hooks; };
  b->OnEnter = [&](TObject*) { ++hooks; };
  a->OnChange = [&](TObject*) { ++hooks; };
  // The OnEnter hook of this edit is not set, so the count is still 0 afterwards and a later call
  // can come only from the destruction.
  a->SetFocus();
  ASSERT_TRUE(a->Focused());
  delete panel;  // the panel's own destruction calls no hook of its children
  EXPECT_EQ(hooks, 0);
  EXPECT_TRUE(log.Requests.empty());
}

// --- application, screen, beep ------------------------------------------

TEST(ApplicationObject, ErrorReportBeepAndScreen) {
  TMessageLog log;
  // The title serves as the caption of the error box. It is put back below because the application
  // object outlives the test.
  Application->SetTitle("Test");
  Application->HandleException(EConvertError("'abc' is not a valid floating point value"));
  ASSERT_EQ(log.Requests.size(), 1u);
  EXPECT_EQ(log.Requests[0].Text, "'abc' is not a valid floating point value");
  EXPECT_EQ(log.Requests[0].Caption, "Test");
  EXPECT_EQ(log.Requests[0].Type, mtError);
  Application->SetTitle("Korvane");

  // A throwing report does not escape.
  auto previous = SetMessageBoxHandler(
      [](const TMessageBoxRequest&) -> TModalResult { throw std::runtime_error("box failed"); });
  EXPECT_NO_THROW(Application->HandleException(std::runtime_error("x")));
  // Puts the log's handler back; the MessageDlg call below depends on it.
  SetMessageBoxHandler(previous);

  // The answer comes from the handler and not from the buttons, so mrOk is returned although Yes
  // and No are offered.
  EXPECT_EQ(MessageDlg("Overwrite?", mtConfirmation, TMsgDlgButtons{mbYes, mbNo}), mrOk);
  EXPECT_EQ(log.Requests.back().Caption, "Confirm");
  EXPECT_TRUE(log.Requests.back().Buttons.Contains(mbNo));

  int sounds = 0;
  auto oldBeep = SetBeepHandler([&] { ++sounds; });
  // The counter belongs to the whole process, so the test compares the difference and not the
  // value.
  const uint64_t before = BeepCount();
  Beep();
  Beep();
  EXPECT_EQ(BeepCount() - before, 2u);
  EXPECT_EQ(sounds, 2);
  // The handler refers to a local variable and has to be replaced before this function ends.
  SetBeepHandler(oldBeep);

  EXPECT_EQ(Screen->Width(), QGuiApplication::primaryScreen()->geometry().width());
  EXPECT_GT(Screen->Width(), 0);
  EXPECT_EQ(Screen->PixelsPerInch(), 96);
}

TEST(Frame, StartsWithItsOwnSettings) {
  EnsureQtApplication();
  TFrame f(nullptr);
  f.SetBounds(0, 0, 353, 288);
  f.Font()->SetName("Times New Roman");
  f.Font()->SetHeight(-13);
  f.Hide();
  // Setting the font above has already switched ParentFont off, so the host's font cannot replace
  // it later.
  EXPECT_FALSE(f.ParentFont());
  TPanel host(nullptr);
  host.Font()->SetHeight(-30);
  f.SetParent(&host);
  EXPECT_EQ(f.Font()->Height(), -13);  // its own font is kept
  // The host itself is not shown, so the test asks whether the frame would be visible together
  // with it.
  EXPECT_FALSE(f.Handle()->isVisibleTo(host.Handle()));
  f.Show();
  EXPECT_TRUE(f.Handle()->isVisibleTo(host.Handle()));
  // The host was declared later and is destroyed first, taking its child controls along. The frame
  // is a local object and must leave it before that.
  f.SetParent(nullptr);
}

}  // namespace
}  // namespace korvane
