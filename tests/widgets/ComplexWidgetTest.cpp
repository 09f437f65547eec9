// The complex-number widget in a form layout: its edits get a line edit's
// height, typing and Enter signal the value, reading never switches the
// display, and the display switches as the panel's rules say.
#include <QFormLayout>
#include <QLineEdit>
#include <QSignalSpy>
#include <cmath>
#include <numbers>

#include "WidgetTestSupport.h"
#include "complex/panels/ComplexKinds.h"
#include "widgets/ComplexWidget.h"
#include "widgets/RealEditWidget.h"

namespace korvane {
namespace {

class ComplexWidgetTest : public testing::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    auto* form = new QFormLayout(Window.get());
    Z = new ComplexWidget;
    After = new RealEditWidget;
    form->addRow("z", Z);
    form->addRow("next", After);
    Show();
  }
  TComplex* Panel() const { return testing::ComponentOf<TComplex>(*Z); }
  QWidget* First() const { return Panel()->Edit1()->Handle(); }
  QWidget* Second() const { return Panel()->Edit2()->Handle(); }

  ComplexWidget* Z = nullptr;
  RealEditWidget* After = nullptr;
};

TEST_F(ComplexWidgetTest, InAFormLayoutTheEditsKeepALineEditsHeightAndDoNotOverlap) {
  QLineEdit plain;
  plain.setFont(First()->font());
  const int lineHeight = plain.sizeHint().height();
  for (const QSize window : {QSize(400, 300), QSize(220, 300), QSize(900, 300)}) {
    Window->resize(window);
    QApplication::processEvents();
    EXPECT_EQ(Z->height(), Z->sizeHint().height());
    EXPECT_GE(First()->height(), lineHeight - 2) << window.width();
    EXPECT_EQ(Second()->height(), First()->height());
    EXPECT_EQ(First()->x(), 0);
    EXPECT_GT(Second()->x(), First()->geometry().right()) << "the caption stands between them";
    EXPECT_LE(Second()->geometry().right(), Z->width() - 1) << window.width();
  }
  EXPECT_GE(Z->minimumSizeHint().width(), Panel()->Canvas()->TextWidth(Panel()->Caption()));
}

TEST_F(ComplexWidgetTest, TypingBothPartsAndEnterSignalsTheNumber) {
  QSignalSpy changed(Z, &ComplexWidget::valueChanged);
  QSignalSpy finished(Z, &ComplexWidget::editingFinished);
  First()->setFocus();
  QTest::keyClicks(First(), "3");
  QTest::keyClick(First(), Qt::Key_Return);  // on to the second edit
  EXPECT_TRUE(Second()->hasFocus());
  EXPECT_EQ(finished.count(), 0);
  QTest::keyClicks(Second(), "4");
  QTest::keyClick(Second(), Qt::Key_Return);
  ASSERT_GE(changed.count(), 1);
  EXPECT_DOUBLE_EQ(changed.last().at(0).toDouble(), 3);
  EXPECT_DOUBLE_EQ(changed.last().at(1).toDouble(), 4);
  EXPECT_EQ(finished.count(), 1);
  // Reading the polar form computes it without switching the display.
  EXPECT_DOUBLE_EQ(Z->norm(), 5);
  EXPECT_NEAR(Z->arg(), std::atan2(4.0, 3.0), 1e-15);
  EXPECT_FALSE(Z->polarView());
  // Leaving the widget after a change finishes it; moving between its
  // edits does not.
  QTest::keyClicks(Second(), "0");
  First()->setFocus();
  EXPECT_EQ(finished.count(), 1);
  After->setFocus();
  EXPECT_EQ(finished.count(), 2);
  EXPECT_DOUBLE_EQ(Z->im(), 40);
}

TEST_F(ComplexWidgetTest, TheDisplaySwitchesByPropertyDoubleClickAndTheFormSet) {
  QSignalSpy view(Z, &ComplexWidget::polarViewChanged);
  QSignalSpy value(Z, &ComplexWidget::valueChanged);
  QSignalSpy polar(Z, &ComplexWidget::polarValueChanged);
  QSignalSpy shown(Z, &ComplexWidget::textChanged);
  Z->setPrecision(4);
  Z->setValue(3, 4);
  EXPECT_EQ(Z->text(), QString("3 +_i* 4"));
  EXPECT_EQ(value.count(), 1);
  EXPECT_EQ(polar.count(), 1);
  EXPECT_EQ(Z->polar(), (PolarValue{5, std::atan2(4.0, 3.0)}));
  // Both edits and the caption change; the text is told once, as it ends.
  shown.clear();
  Z->setPolarView(true);
  EXPECT_EQ(Z->text(), QString("5 e^i* 0.9273"));
  ASSERT_EQ(view.count(), 1);
  EXPECT_TRUE(view.at(0).at(0).toBool());
  ASSERT_EQ(shown.count(), 1);
  EXPECT_EQ(shown.at(0).at(0).toString(), Z->text());
  EXPECT_EQ(value.count(), 1) << "the same number in another form";
  // A double click between the edits switches back.
  const QPoint gap((First()->geometry().right() + Second()->x()) / 2, Z->height() / 2);
  QTest::mouseDClick(Panel()->Handle(), Qt::LeftButton, Qt::NoModifier, gap);
  EXPECT_FALSE(Z->polarView());
  EXPECT_EQ(view.count(), 2);
  EXPECT_EQ(shown.count(), 2);
  EXPECT_EQ(Z->text(), QString("3 +_i* 4"));
  // Setting a polar value shows the polar form.
  Z->setPolarValue(2, std::numbers::pi / 2);
  EXPECT_TRUE(Z->polarView());
  EXPECT_NEAR(Z->re(), 0, 1e-15);
  EXPECT_DOUBLE_EQ(Z->im(), 2);
  EXPECT_TRUE(Z->polarView()) << "reading the Cartesian parts keeps the polar display";
  // A form sets the parts first and the display last.
  ComplexWidget loaded;
  loaded.setProperty("re", 1.0);
  loaded.setProperty("im", 1.0);
  loaded.setProperty("polarView", true);
  EXPECT_TRUE(loaded.polarView());
  EXPECT_DOUBLE_EQ(loaded.norm(), std::sqrt(2.0));
}

}  // namespace
}  // namespace korvane
