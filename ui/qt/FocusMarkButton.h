// A push button that shows when it has the keyboard focus, also when it is the default button
// (which the style already draws in its focus colour).
#pragma once

#include <QPushButton>

namespace vindrel::ui {

class TFocusMarkButton : public QPushButton {
 public:
  using QPushButton::QPushButton;

 protected:
  void paintEvent(QPaintEvent* Event) override;
};

}  // namespace vindrel::ui
