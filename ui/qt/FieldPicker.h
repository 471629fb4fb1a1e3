// Date and time pickers that are one stop of the keyboard's Tab cycle: Tab and Shift+Tab
// leave the picker, Left and Right move from field to field, Up and Down change the field, and
// F4 or Alt+Down open a date picker's calendar.
#pragma once

#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionComboBox>

#include "ui/Keys.h"
#include "ui/qt/QtValues.h"

namespace vindrel::ui {

// `Base` is QDateEdit or QTimeEdit, so the pickers stay what they are to everyone else.
template <typename Base>
class TFieldPicker : public Base {
 public:
  using Base::Base;

 protected:
  void keyPressEvent(QKeyEvent* Event) override {
    if (this->calendarPopup() && OpensCalendar(KeyPressOf(*Event))) {
      // The editor opens its calendar only for a click on its arrow: give it that click.
      QStyleOptionComboBox option;
      option.initFrom(this);
      option.editable = true;
      option.subControls = QStyle::SC_All;
      const QPoint arrow =
          this->style()
              ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, this)
              .center();
      QMouseEvent press(QEvent::MouseButtonPress, arrow, this->mapToGlobal(arrow), Qt::LeftButton,
                        Qt::LeftButton, Qt::NoModifier);
      this->mousePressEvent(&press);
      Event->accept();
      return;
    }
    const bool plain = (Event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && (Event->key() == Qt::Key_Left || Event->key() == Qt::Key_Right)) {
      const int next = this->currentSectionIndex() + (Event->key() == Qt::Key_Right ? 1 : -1);
      if (next >= 0 && next < this->sectionCount()) this->setCurrentSectionIndex(next);
      this->setSelectedSection(this->currentSection());
      Event->accept();
      return;
    }
    Base::keyPressEvent(Event);
  }

  // The editor's own version walks its fields first; here Tab goes straight on.
  bool focusNextPrevChild(bool Next) override { return QWidget::focusNextPrevChild(Next); }
};

}  // namespace vindrel::ui
