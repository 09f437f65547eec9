// The number edit widget in a form layout: its signals on typing, Enter and
// leaving, its format properties and shared formats, and its size.
#include <QClipboard>
#include <QFormLayout>
#include <QLineEdit>
#include <QSignalSpy>
#include <memory>

#include "WidgetTestSupport.h"
#include "realedit/RealEdit.h"
#include "widgets/NumberFormat.h"
#include "widgets/NumberFormatPrivate.h"
#include "widgets/RealEditWidget.h"

namespace korvane {
namespace {

using testing::ComponentOf;

// Sends key events, pastes and focus moves to a number edit in a shown window and checks what it
// signals, shows and holds. Each test gets a new window with two edits; the second is where the
// focus goes on leaving, or another holder of a shared format. Typed text stays pending until
// Enter, loss of focus or interpretText() takes it over, so tests compare spy counts before and
// after that step. Where the widget's own getters do not reach, ComponentOf gives the component
// inside it.
class RealEditWidgetTest : public testing::WidgetTest {
 protected:
  // The order matters: the base class creates Window, the layout then hands it ownership of both
  // edits, and the focus is set once Show() has made the window active, without which hasFocus()
  // would be false.
  void SetUp() override {
    WidgetTest::SetUp();
    auto* form = new QFormLayout(Window.get());
    Edit = new RealEditWidget;
    Other = new RealEditWidget;
    form->addRow("x", Edit);
    form->addRow("y", Other);
    Show();
    Edit->setFocus();
    ASSERT_TRUE(Line()->hasFocus());
  }
  // Key events must go to the inner line edit, which takes the focus when the outer widget is
  // given it.
  QWidget* Line() const { return Edit->findChild<QLineEdit*>(); }
  // Pastes Text (nullptr: nothing) at the caret, with Ctrl+V as a person.
  void Paste(const char* Text) const {
    if (Text == nullptr) return;
    QApplication::clipboard()->setText(Text);
    QTest::keyClick(Line(), Qt::Key_V, Qt::ControlModifier);
  }

  RealEditWidget* Edit = nullptr;
  RealEditWidget* Other = nullptr;
};

TEST_F(RealEditWidgetTest, EnterTakesWhatPeopleTypeOrPasteOverAndSignalsTheValue) {
  struct Case {
    const char* Keys;
    bool Pasted;  // the keys let no "^" in; pasted text may hold one
    double Value;
    const char* Shown;
  };
  // Either decimal point, exponent letters, the power form, grouping.
  const Case cases[] = {{"1,5", false, 1.5, "1.5"},
                        {"1d3", false, 1000, "1E3"},
                        {"10^3", true, 1000, "10^3"},
                        {"1 000.5", false, 1000.5, "1 000.5"},
                        {"-2.5e-1", false, -0.25, "-2.5E-1"}};
  for (const Case& c : cases) {
    // Set before the spies exist, so this change is not counted. 7 differs from every expected
    // value, so Enter brings a change each time, even for the two neighbouring cases that both
    // give 1000.
    Edit->setValue(7);
    QSignalSpy changed(Edit, &RealEditWidget::valueChanged);
    QSignalSpy finished(Edit, &RealEditWidget::editingFinished);
    QSignalSpy failed(Edit, &RealEditWidget::conversionFailed);
    // Selects the "7", so that the new text replaces it instead of joining it.
    QTest::keyClick(Line(), Qt::Key_A, Qt::ControlModifier);
    Paste(c.Pasted ? c.Keys : nullptr);
    if (!c.Pasted) QTest::keyClicks(Line(), c.Keys);
    EXPECT_EQ(changed.count(), 0) << c.Keys << ": nothing is taken over while typing";
    QTest::keyClick(Line(), Qt::Key_Return);
    ASSERT_EQ(changed.count(), 1) << c.Keys;
    EXPECT_DOUBLE_EQ(changed.at(0).at(0).toDouble(), c.Value) << c.Keys;
    EXPECT_EQ(finished.count(), 1) << c.Keys;
    EXPECT_EQ(failed.count(), 0) << c.Keys;
    // The number keeps the form it was entered in: "1d3" becomes "1E3", not "1000", while the
    // comma of "1,5" becomes the system's ".".
    EXPECT_EQ(Edit->text(), QString(c.Shown)) << c.Keys;
    EXPECT_DOUBLE_EQ(Edit->value(), c.Value);
    EXPECT_EQ(changed.count(), 1) << c.Keys << ": reading takes nothing over twice";
  }
}

TEST_F(RealEditWidgetTest, TextThatIsNoNumberIsRevertedAndReported) {
  // Both ways of finishing must treat bad text alike. The spies are made anew in each round, so
  // their counts start at 0.
  for (const bool byEnter : {true, false}) {
    Edit->setValue(2);
    Edit->setFocus();
    QSignalSpy changed(Edit, &RealEditWidget::valueChanged);
    QSignalSpy failed(Edit, &RealEditWidget::conversionFailed);
    QSignalSpy finished(Edit, &RealEditWidget::editingFinished);
    // Puts the caret behind the "2" and drops any selection, so the paste appends to the number.
    QTest::keyClick(Line(), Qt::Key_End);
    Paste("x1");  // "2X1"
    if (byEnter)
      QTest::keyClick(Line(), Qt::Key_Return);
    else
      Other->setFocus();
    ASSERT_EQ(failed.count(), 1) << byEnter;
    EXPECT_EQ(failed.at(0).at(0).toString(), QString("2X1")) << "in the edit's upper case";
    // The revert goes back to the 2 already held, so there is no change of value to tell.
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(Edit->text(), QString("2"));
    EXPECT_DOUBLE_EQ(Edit->value(), 2);
    EXPECT_EQ(failed.count(), 1) << "reported once";
  }
}

TEST_F(RealEditWidgetTest, LeavingAfterTypingTakesTheTextOverLeavingUntouchedDoesNot) {
  QSignalSpy changed(Edit, &RealEditWidget::valueChanged);
  QSignalSpy finished(Edit, &RealEditWidget::editingFinished);
  QTest::keyClicks(Line(), "42");
  Other->setFocus();
  ASSERT_EQ(changed.count(), 1);
  EXPECT_DOUBLE_EQ(changed.at(0).at(0).toDouble(), 42);
  EXPECT_EQ(finished.count(), 1);
  // In and out again without typing: nothing to tell.
  Edit->setFocus();
  Other->setFocus();
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(finished.count(), 1);
  // A program's value is a change too, told once.
  Edit->setValue(5);
  // Repeats the value already held and must stay silent: one signal from the typed 42 and one from
  // the first 5 make 2.
  Edit->setValue(5);
  EXPECT_EQ(changed.count(), 2);
}

TEST_F(RealEditWidgetTest, ReadingTakesNothingOverInterpretTextDoes) {
  Edit->setValue(2);
  QSignalSpy changed(Edit, &RealEditWidget::valueChanged);
  QSignalSpy finished(Edit, &RealEditWidget::editingFinished);
  // Created after setValue(2), so it counts the keys alone: "4", "4," and "4,5" give three
  // signals.
  QSignalSpy shown(Edit, &RealEditWidget::textChanged);
  QTest::keyClick(Line(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(Line(), "4,5");
  EXPECT_EQ(shown.count(), 3) << "each key shows";
  const RealEditWidget& reader = *Edit;
  EXPECT_DOUBLE_EQ(reader.value(), 2) << "typed, not yet taken over";
  EXPECT_EQ(changed.count(), 0);
  Edit->interpretText();
  ASSERT_EQ(changed.count(), 1);
  EXPECT_DOUBLE_EQ(reader.value(), 4.5);
  EXPECT_EQ(finished.count(), 0) << "taking over is not finishing";
  EXPECT_TRUE(Line()->hasFocus());
  // Text that is no number: reverted, reported, the value stays.
  QSignalSpy failed(Edit, &RealEditWidget::conversionFailed);
  Paste("x");
  Edit->interpretText();
  EXPECT_EQ(failed.count(), 1);
  EXPECT_EQ(Edit->text(), QString("4.5"));
  // Still the one signal from taking over 4.5; the revert adds none.
  EXPECT_EQ(changed.count(), 1);
}

TEST_F(RealEditWidgetTest, FormatPropertiesShowTheValueAtOnce) {
  Edit->setExtendedValue(1.0L / 3);
  Edit->setPrecision(4);
  EXPECT_EQ(Edit->text(), QString("0.3333"));
  // Compared exactly on purpose: had the shown "0.3333" been read back as the value, this would
  // fail.
  EXPECT_EQ(Edit->extendedValue(), 1.0L / 3) << "the value keeps all its digits";
  Edit->setDecimalSeparator(",");
  EXPECT_EQ(Edit->text(), QString("0,3333"));
  // Choosing a separator of one's own switches the system's off; switching it on again below
  // brings back the fixture's ".".
  EXPECT_FALSE(Edit->systemSeparator());
  Edit->setFormatType(NumberFormat::Fixed);
  Edit->setPrecision(2);
  EXPECT_EQ(Edit->text(), QString("0,33"));
  Edit->setSystemSeparator(true);
  EXPECT_EQ(Edit->text(), QString("0.33"));
  // A refused separator changes nothing.
  Edit->setDecimalSeparator("E");
  EXPECT_EQ(Edit->decimalSeparator(), QString("."));
  // The properties are the meta-object's, as a form designer sets them.
  EXPECT_TRUE(Edit->setProperty("precision", 3));
  EXPECT_EQ(Edit->property("precision").toInt(), 3);
  EXPECT_TRUE(Edit->setProperty("formatType", QVariant::fromValue(NumberFormat::Exponent)));
  EXPECT_EQ(ComponentOf<TRealEdit>(*Edit)->StringFormat()->FormatType(), ffExponent);
}

TEST_F(RealEditWidgetTest, ASharedFormatReachesEveryLinkedEditAndOutlivesNobody) {
  // Held by pointer so that the format can be destroyed in mid-test while both edits live on.
  auto format = std::make_unique<NumberFormat>();
  Edit->linkFormat(format.get());
  Other->linkFormat(Edit);  // the controller of Edit: the format's component
  EXPECT_EQ(ComponentOf<TRealEdit>(*Other)->FormatControl(),
            NumberFormatPrivate::Component(*format));
  // A change through any holder is told by every one, once.
  QSignalSpy formatTold(format.get(), &NumberFormat::precisionChanged);
  QSignalSpy editTold(Edit, &RealEditWidget::precisionChanged);
  QSignalSpy otherTold(Other, &RealEditWidget::precisionChanged);
  QSignalSpy anyTold(format.get(), &NumberFormat::changed);
  // Set through an edit, then below on the format itself: each of the four spies must gain exactly
  // one signal per change, whichever holder made it.
  Other->setPrecision(5);
  EXPECT_EQ(format->precision(), 5);
  for (QSignalSpy* spy : {&formatTold, &editTold, &otherTold, &anyTold}) EXPECT_EQ(spy->count(), 1);
  format->setPrecision(3);
  for (QSignalSpy* spy : {&formatTold, &editTold, &otherTold, &anyTold}) EXPECT_EQ(spy->count(), 2);
  EXPECT_EQ(editTold.last().at(0).toInt(), 3);
  Edit->setExtendedValue(1.0L / 3);
  Other->setExtendedValue(2.0L / 3);
  EXPECT_EQ(Edit->text(), QString("0.333"));
  EXPECT_EQ(Other->text(), QString("0.667"));
  format.reset();
  // Each edit keeps a copy of the last settings.
  EXPECT_EQ(ComponentOf<TRealEdit>(*Edit)->FormatControl(), nullptr);
  // The copies are separate objects, so the edits no longer share settings once the format is
  // gone.
  EXPECT_NE(ComponentOf<TRealEdit>(*Edit)->StringFormat(),
            ComponentOf<TRealEdit>(*Other)->StringFormat());
  EXPECT_EQ(Edit->precision(), 3);
  Other->setValue(0.125);
  EXPECT_EQ(Other->text(), QString("0.125"));
}

TEST_F(RealEditWidgetTest, LaysOutAsALineEditAndTheEditFillsIt) {
  // A bare line edit in the same font, never shown, as the measure for the height.
  QLineEdit plain;
  plain.setFont(Edit->font());
  EXPECT_EQ(Edit->height(), Edit->sizeHint().height());
  EXPECT_GE(Edit->height(), plain.sizeHint().height() - 2);
  EXPECT_EQ(Edit->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
  EXPECT_EQ(Line()->geometry(), Edit->rect());
  Window->resize(600, 300);
  // Lets the layout act on the new window size before the geometry is read.
  QApplication::processEvents();
  EXPECT_EQ(Line()->geometry(), Edit->rect());
  EXPECT_GT(Edit->width(), 400);
  // The edit writes in the widget's font.
  QFont big = Edit->font();
  big.setPixelSize(24);
  Edit->setFont(big);
  // QFontInfo tells the font really in use, not merely the one asked for.
  EXPECT_EQ(QFontInfo(Line()->font()).pixelSize(), 24);
  // The plain edit still has the old font, so the widget's hint must have grown past it.
  EXPECT_GT(Edit->sizeHint().height(), plain.sizeHint().height());
}

}  // namespace
}  // namespace korvane
