// Date and time pickers that are one stop of the keyboard's Tab cycle: Tab and Shift+Tab
// leave the picker, Left and Right move from field to field, Up and Down change the field, a
// typed separator goes on to the next field, and F4 or Alt+Down open a date picker's calendar.
#pragma once

#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <utility>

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
    const bool stepped = std::exchange(fStepped, false);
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
    const QString text = Event->text();
    const bool typed = text.size() == 1 && text.at(0).isPrint();
    const bool separator = typed && !text.at(0).isLetterOrNumber();
    // The editor leaves a field on its own once no further digit could follow ("14" of an
    // hour, "7" of a month); the separator the user types after it ends that same field and
    // goes nowhere, or it would skip the next one.
    if (separator && stepped) {
      Event->accept();
      return;
    }
    const int field = this->currentSectionIndex();
    {
      // Typing is told from Tab here: the editor asks the same function for both.
      const bool tab = Event->key() == Qt::Key_Tab || Event->key() == Qt::Key_Backtab;
      const QScopedValueRollback<bool> typing(fTyping, !tab);
      Base::keyPressEvent(Event);
    }
    fStepped = typed && !separator && this->currentSectionIndex() != field;
  }

  bool focusNextPrevChild(bool Next) override {
    // Tab, and anyone else moving the focus, goes straight on to the next control; the
    // editor's own version would walk its fields first.
    if (!fTyping) return QWidget::focusNextPrevChild(Next);
    // A typed separator: the editor goes on to its next field; from its last it would leave
    // the picker, and the next space typed would tick the box beside it, so it stays.
    const int next = this->currentSectionIndex() + (Next ? 1 : -1);
    if (next < 0 || next >= this->sectionCount()) return true;
    return Base::focusNextPrevChild(Next);
  }

 private:
  bool fTyping = false;   // inside a key press other than Tab
  bool fStepped = false;  // the last key typed a character that ended its field
};

}  // namespace vindrel::ui
